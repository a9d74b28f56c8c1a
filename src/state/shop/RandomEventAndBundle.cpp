/*
 * Decides when a battle end counts and when an offer may appear; the callers advance CountEndGame
 * and currTimeShowPopup, which these checks only read.
 */
#include "state/shop/RandomEventAndBundle.h"

#include "foundation/time/TimeManager.h"

RandomEventAndBundle::RandomEventAndBundle() : currTimeShowPopup(TimeManager::Instance().Now()) {}

bool RandomEventAndBundle::PeriodPassed() const {
    return (TimeManager::Instance().Now() - currTimeShowPopup) / 1000 >= periodOfTimeSecond_;
}

bool RandomEventAndBundle::CheckCanCount() const {
    // A rate of 0 or less must return before the modulo below, which would otherwise divide by
    // zero.
    if (rateShowEndGame <= 0) return true;
    if (CountEndGame <= 0 || CountEndGame % rateShowEndGame != 0) return true;
    return PeriodPassed();
}

// With rate 5, count 5 may show at once, count 10 only after the period, and counts 6 to 9 never.
bool RandomEventAndBundle::CheckCanShow(int levelCampaign) const {
    if (levelCampaign < limitLevelCampaign) return false;
    if (rateShowEndGame <= 0 || CountEndGame <= 0 || CountEndGame % rateShowEndGame != 0) return false;
    // The first due pop-up of a run does not wait for the period.
    return CountEndGame == rateShowEndGame || PeriodPassed();
}
