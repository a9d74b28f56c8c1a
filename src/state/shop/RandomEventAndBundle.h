#pragma once
// The chooser of the random offer shown after some battles. It counts battle ends and allows a
// pop-up every `rateShowEndGame` ends, from campaign level `limitLevelCampaign` on, and no sooner
// than `periodOfTimeSecond` after the last one. The three limits come with defaults and can be
// replaced by the remote game settings (the title screen copies them in). Nothing here is saved:
// a new run starts counting again.
#include <cstdint>

#include "foundation/core/Singleton.h"
#include "foundation/time/DateTime.h"

class RandomEventAndBundle : public Singleton<RandomEventAndBundle> {
public:
    int CountEndGame = 0;
    DateTime currTimeShowPopup;  // the last offer pop-up; the creation time at first
    int rateShowEndGame = 5;
    int limitLevelCampaign = 4;

    int64_t PeriodOfTimeSecond() const { return periodOfTimeSecond_; }
    // Takes minutes; stored as seconds.
    void SetPeriodOfTimeSecond(int minutes) { periodOfTimeSecond_ = static_cast<int64_t>(minutes) * 60; }

    // Whether this battle end is counted: always until the first pop-up is due (a count of 0 or one
    // that is no multiple of the rate), then only once the period has passed.
    bool CheckCanCount() const;
    // Whether a pop-up may show after a battle of campaign level `levelCampaign` (map id + 1).
    bool CheckCanShow(int levelCampaign) const;

private:
    friend class Singleton<RandomEventAndBundle>;
    RandomEventAndBundle();
    bool PeriodPassed() const;
    int64_t periodOfTimeSecond_ = 300;
};
