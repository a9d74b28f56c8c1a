#pragma once
// A day tab of the limited-time event (and of the seven-day quests): a day button with a shield
// over every day but the current one and a locked background over days not yet open.
#include "liveops/events/activity/ActivityGiftsItemUI.h"

class LimitedTimeQuestItemInfoUI : public ActivityGiftsItemUI {
public:
    engine::Ref<engine::Object> shieldGo, lockBgGo;

    static LimitedTimeQuestItemInfoUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position,
                                              engine::Vec2 size = {100, 56});

    // The day button's fill with `isPrevious` as its received mark (a past day shows it); the
    // shield unless the day is open and not past, the locked background unless open.
    void SetData(int dayIndex, const std::string& title, bool isPrevious, bool canReceive, bool isOpen,
                 std::function<void(int)> onClick) override;
};
