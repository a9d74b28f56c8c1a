#pragma once
// Small parts the seasonal views are built from (their claim buttons are EventButtons ones): a
// progress bar, a reward cell at a size, and the tab content a view controller fills.
#include <functional>
#include <string>

#include "data/items/GiftItem.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"

class RewardItemUI;

namespace SeasonalParts {
// A horizontal bar filled from the left; the fill image is returned (its back is "<name>Back").
engine::ui::Image* Bar(engine::Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position,
                       engine::Color fill = {0.95f, 0.75f, 0.2f, 1});
// A reward cell scaled to about `scale` of its size.
RewardItemUI* Cell(engine::Object* parent, const std::string& name, engine::Vec2 position, float scale);
// Shows `gift` in the cell (the event items' pictures too), or hides it when there is none.
void Show(RewardItemUI* cell, const LocalData::GiftItem* gift);
} // namespace SeasonalParts
