#pragma once
// The quest screen's row inside an event tab narrower than the quest screen: the row keeps its
// own layout and is scaled to the tab's width.
#include <string>

#include "engine/core/Object.h"

class QuestItemUI;

namespace QuestRows {
// The width the quest screen's row is laid out for.
inline constexpr float WIDTH = 1140;
// A list cell "name" holding a quest row of the quest screen, scaled to fit `width` together with
// `extra` width beside it (inside the cell's "Body"); the row is handed out through `row`.
engine::Object* Fitted(engine::Object* content, const std::string& name, float width, float extra, QuestItemUI** row);
} // namespace QuestRows
