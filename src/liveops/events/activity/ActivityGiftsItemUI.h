#pragma once
// A day button of the event tabs: the day's title on its background, a selection frame, the
// received mark, the claim badge and the lock. The activity gifts, the limited-time event and the
// seven-day quests show their days in it.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"

class ActivityGiftsItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> dayLb;
    engine::Ref<engine::Object> selectGo, checkReceivedGo, badgeCanReceiveGo, lockDayGo;
    engine::Ref<engine::ui::Image> bgImg;
    std::function<void(int)> onClick;
    int dayIndex = 0;

    // A button of `size` under `parent`, its click wired to OnClickBtn.
    static ActivityGiftsItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position,
                                       engine::Vec2 size = {100, 56});

    // The received mark shows when received and open, the badge when claimable and open, the lock
    // when not open; the background keeps its colour at full alpha when open, half when locked.
    virtual void SetData(int dayIndex, const std::string& title, bool isReceived, bool canReceive, bool isOpen,
                         std::function<void(int)> onClick);
    void Select();
    void Deselect();
    void OnClickBtn();

protected:
    // Builds the parts of the button on `o` (its own object).
    void Build(engine::Object* o, engine::Vec2 size);
};
