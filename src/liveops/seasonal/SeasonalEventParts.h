#pragma once
// Small parts the seasonal views are built from: a claim button that shows its state, a
// progress bar, a reward cell at a size, and the tab content a view controller fills.
#include <functional>
#include <string>

#include "data/items/GiftItem.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"

class RewardItemUI;
class StateReceiveButtonUI;

#include "foundation/widgets/TimeRemainUI.h"

// A claim button that keeps its face colour while it can be pressed (the plain state button
// paints its images white).
class SeasonalStateButtonUI : public StateReceiveButtonUI {
public:
    engine::Color face{0.2f, 0.55f, 0.3f, 1};
    void SetData(bool interactable, bool isReceived, const std::string& canClickBtnName, const std::string& receivedBtnName,
                 bool isShowOutlineWhenReceive) override;
};

namespace SeasonalParts {
// A button with a StateReceiveButtonUI on it (its label the state's name); `click` runs on a tap
// while it is interactable.
StateReceiveButtonUI* StateButton(engine::Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position,
                                  std::function<void()> click, engine::Color color = {0.2f, 0.55f, 0.3f, 1});
// A horizontal bar filled from the left; the fill image is returned (its back is "<name>Back").
engine::ui::Image* Bar(engine::Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position,
                       engine::Color fill = {0.95f, 0.75f, 0.2f, 1});
// A reward cell scaled to about `scale` of its size.
RewardItemUI* Cell(engine::Object* parent, const std::string& name, engine::Vec2 position, float scale);
// Shows `gift` in the cell (the event items' pictures too), or hides it when there is none.
void Show(RewardItemUI* cell, const LocalData::GiftItem* gift);
} // namespace SeasonalParts
