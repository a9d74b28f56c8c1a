/*
 * Turns currency balances into running earned and spent totals and reports them through the
 * service hooks. A setter compares the new balance with the last one seen, so that balance must be
 * right before the first change comes in. RefreshData takes it from the Money record and restarts
 * totals that no longer agree with it. Loading, saving and copying share one member table.
 */
#include "state/records/AnalyticsData.h"
#include "state/framework/PlayerRecords.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "state/framework/StateClock.h"
#include "state/framework/SavedMembers.h"
#include "state/framework/StateJson.h"
#include "state/framework/StateServices.h"
#include "state/progress/Money.h"
#include "state/user/TutorialData.h"

namespace {
using namespace SavedMembers;
using A = AnalyticsData;
// Saved: read back by a load. Stored: written and read, but a load keeps this run's value.
const auto kMembers = List(
    Member("0", &A::GemEarned), Member("1", &A::GemUse), Member("2", &A::firstOpenIAP, Stored),
    Member("3", &A::firstOpenTournament, Stored), Member("4", &A::numberPlayTournament, Stored),
    Member("5", &A::numberSelectTournament, Stored), Member("6", &A::firstUseGemUpLevelHero, Stored),
    Member("00", &A::CrystalEarned), Member("01", &A::CrystalUse), Member("03", &A::KeyEarned),
    Member("04", &A::KeySpent), Member("05", &A::checkPlayedGame), Member("9", &A::PassMapHeroNotDeads),
    Member("10", &A::timeUserOnline, Stored), Member("11", &A::numberMapCurrent, Stored),
    Member("12", &A::SessionNumber), Member("13", &A::NumberClickRewardVideo), Member("14", &A::NumberWatchRewardVideo),
    Member("15", &A::NumberDayPlay), Member("16", &A::EndDayPlayedSeconds), Member("17", &A::LogTextureFormat),
    Member("18", &A::AncientCoinEarned), Member("19", &A::AncientCoinUse), Member("20", &A::StartMapCount),
    Member("21", &A::StartGameTime, Stored));

// Cuts the fraction off, so 12.9 becomes 12. The limits stay inside the int64_t range because
// converting a double beyond it is undefined; NaN and infinity give 0.
int64_t Whole(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int64_t>(std::clamp(v, -9.0e18, 9.0e18));
}
// Adds the change of a balance to the earned or the spent total; true when it rose.
template <class T>
int Track(T& seen, T value, T& earned, T& spent) {
    // The result is 1 for a rise, -1 for a fall and 0 for no change. From 100 to 130 adds 30 to
    // earned; from there to 110 adds 20 to spent.
    int change = 0;
    if (value > seen) {
        earned += value - seen;
        change = 1;
    } else if (value < seen) {
        spent += seen - value;
        change = -1;
    }
    // Moved last, since the differences above need the old balance.
    seen = value;
    return change;
}
// Sends the lifetime total, not the size of the change; a change of 0 sends nothing.
void Report(int change, const char* name, double earned, double spent) {
    StateHooks& h = StateServices::Hooks();
    if (change > 0) h.logMoneyAchieve(name, Whole(earned));
    else if (change < 0) h.logMoneySpend(name, Whole(spent));
}
} // namespace

// Gems are counted like the other currencies, but the direction is dropped and no report goes out.
void AnalyticsData::SetGem(float gem) { Track(Gem, gem, GemEarned, GemUse); }

void AnalyticsData::SetCrystal(float crystal) {
    const int change = Track(Crystal, crystal, CrystalEarned, CrystalUse);
    Report(change, "Crystal", CrystalEarned, CrystalUse);
}

void AnalyticsData::SetKey(float key) {
    const int change = Track(KeyOpenRune, key, KeyEarned, KeySpent);
    Report(change, "RuneKeyOpen", KeyEarned, KeySpent);
}

void AnalyticsData::SetAncientCoin(int64_t value) {
    const int change = Track(AncientCoin, value, AncientCoinEarned, AncientCoinUse);
    Report(change, "ANCIENT_COIN", static_cast<double>(AncientCoinEarned), static_cast<double>(AncientCoinUse));
}

void AnalyticsData::CheckAndSetDailyDay() {
    // EndDayPlayedSeconds is the end of the last day counted, so further calls within that day
    // stop here.
    if (StateClock::Now() <= EndDayPlayedSeconds) return;
    EndDayPlayedSeconds = StateClock::EndOfDaySeconds();
    ++NumberDayPlay;
    AddStackSaveData();
}

void AnalyticsData::InsertData(const IChildrenData* data) {
    // Set before the type check, so the start time is filled in even when there is no usable
    // record to copy.
    StartGameTime = StateClock::Now();
    StartMapCount = 0;
    auto* l = dynamic_cast<const AnalyticsData*>(data);
    if (!l) return;
    SavedMembers::Copy(*l, kMembers, *this);
    // The table marks this member Stored, so the copy leaves it alone and it is taken over by
    // hand. A value below 1 means no start was saved, and the current time stands.
    if (l->StartGameTime >= 1) StartGameTime = l->StartGameTime;
}

void AnalyticsData::RefreshData() {
    const Money& money = PlayerRecords::Get<Money>(RecordSlot::Money);
    auto reseed = [](float balance, float& earned, float& spent, bool floorZero) {
        // Whole units are compared so that fractions don't force a restart: earned 80, spent 30
        // and balance 50.4 agree at 50. With a balance of 70 they differ, and the totals become 70
        // and 0.
        if (earned == 0 || Whole(balance) != Whole(static_cast<double>(earned) - spent)) {
            earned = floorZero ? std::max(balance, 0.0f) : balance;
            spent = 0;
        }
    };
    // Without this the last seen balance would still be 0 after a start, and the first SetGem(500)
    // would count all 500 as earned.
    Gem = money.Gem();
    reseed(Gem, GemEarned, GemUse, true);
    Crystal = money.Crystal();
    reseed(Crystal, CrystalEarned, CrystalUse, true);
    KeyOpenRune = money.RuneKeyNumber();
    reseed(KeyOpenRune, KeyEarned, KeySpent, false);
    AncientCoin = Whole(money.ancientCoin);
    if (AncientCoinEarned == 0 || AncientCoin != AncientCoinEarned - AncientCoinUse) {
        AncientCoinEarned = AncientCoin;
        AncientCoinUse = 0;
    }
    numberPlayTournament = numberSelectTournament = 0;
    // Sets the flag for a player past the first tutorial, but doesn't clear it for others.
    if (PlayerRecords::Get<::TutorialData>(RecordSlot::TutorialData).IsCompletFirstTutorial()) checkPlayedGame = 1;
}

void AnalyticsData::ToJson(nlohmann::json& out) const { SavedMembers::Write(*this, kMembers, out); }

void AnalyticsData::FromJson(const nlohmann::json& in) { SavedMembers::Read(in, kMembers, *this); }
