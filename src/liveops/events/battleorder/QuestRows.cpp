/*
 * Wraps the quest screen's row in a list cell and shrinks it, with any extra space beside it, to
 * the width of the tab.
 */
#include "liveops/events/battleorder/QuestRows.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "meta/quests/quest/QuestScene.h"

using engine::Object;
namespace ui = engine::ui;

namespace QuestRows {
Object* Fitted(Object* content, const std::string& name, float width, float extra, QuestItemUI** row) {
    Object* holder = Object::Create(name, content);
    ui::RectTransform::Of(holder)->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    const float full = QuestRows::WIDTH + extra;
    // Capped at 1, so a wide tab never enlarges the row. A width of 860 with 170 extra gives 860 /
    // 1310, about 0.66.
    const float scale = std::min(1.0f, width / full);
    Object* body = Object::Create("Body", holder);
    ui::RectTransform::Of(body)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {full, 110});
    body->SetLocalScale({scale, scale});
    QuestItemUI* q = QuestItemUI::Create(body, "QuestItem", QuestRows::WIDTH);
    // Moving the row left by half the extra gathers all the free space on its right.
    ui::RectTransform::Of(q->gameObject())->SetAnchoredPosition({-extra / 2, 0});
    if (row) *row = q;
    return holder;
}
} // namespace QuestRows
