#include "state/records/AnalyticsData.h"
#include "state/framework/PlayerRecords.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "state/framework/StateClock.h"
#include "state/framework/StateJson.h"
#include "state/framework/StateServices.h"
#include "state/progress/Money.h"
#include "state/user/TutorialData.h"

namespace {
int64_t Whole(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int64_t>(std::clamp(v, -9.0e18, 9.0e18));
}
// Adds the change of a balance to the earned or the spent total; true when it rose.
template <class T>
int Track(T& seen, T value, T& earned, T& spent) {
    int change = 0;
    if (value > seen) {
        earned += value - seen;
        change = 1;
    } else if (value < seen) {
        spent += seen - value;
        change = -1;
    }
    seen = value;
    return change;
}
void Report(int change, const char* name, double earned, double spent) {
    StateHooks& h = StateServices::Hooks();
    if (change > 0) h.logMoneyAchieve(name, Whole(earned));
    else if (change < 0) h.logMoneySpend(name, Whole(spent));
}
} // namespace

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
    if (StateClock::Now() <= EndDayPlayedSeconds) return;
    EndDayPlayedSeconds = StateClock::EndOfDaySeconds();
    ++NumberDayPlay;
    AddStackSaveData();
}

void AnalyticsData::InsertData(const IChildrenData* data) {
    StartGameTime = StateClock::Now();
    StartMapCount = 0;
    auto* l = dynamic_cast<const AnalyticsData*>(data);
    if (!l) return;
    GemEarned = l->GemEarned;
    GemUse = l->GemUse;
    CrystalEarned = l->CrystalEarned;
    CrystalUse = l->CrystalUse;
    KeyEarned = l->KeyEarned;
    KeySpent = l->KeySpent;
    checkPlayedGame = l->checkPlayedGame;
    PassMapHeroNotDeads = l->PassMapHeroNotDeads;
    SessionNumber = l->SessionNumber;
    NumberClickRewardVideo = l->NumberClickRewardVideo;
    NumberWatchRewardVideo = l->NumberWatchRewardVideo;
    NumberDayPlay = l->NumberDayPlay;
    EndDayPlayedSeconds = l->EndDayPlayedSeconds;
    LogTextureFormat = l->LogTextureFormat;
    AncientCoinEarned = l->AncientCoinEarned;
    AncientCoinUse = l->AncientCoinUse;
    StartMapCount = l->StartMapCount;
    if (l->StartGameTime >= 1) StartGameTime = l->StartGameTime;
}

void AnalyticsData::RefreshData() {
    const Money& money = PlayerRecords::Get<Money>(RecordSlot::Money);
    auto reseed = [](float balance, float& earned, float& spent, bool floorZero) {
        if (earned == 0 || Whole(balance) != Whole(static_cast<double>(earned) - spent)) {
            earned = floorZero ? std::max(balance, 0.0f) : balance;
            spent = 0;
        }
    };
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
    if (PlayerRecords::Get<::TutorialData>(RecordSlot::TutorialData).IsCompletFirstTutorial()) checkPlayedGame = 1;
}

void AnalyticsData::ToJson(nlohmann::json& out) const {
    out["0"] = GemEarned;
    out["1"] = GemUse;
    out["2"] = firstOpenIAP;
    out["3"] = firstOpenTournament;
    out["4"] = numberPlayTournament;
    out["5"] = numberSelectTournament;
    out["6"] = firstUseGemUpLevelHero;
    out["00"] = CrystalEarned;
    out["01"] = CrystalUse;
    out["03"] = KeyEarned;
    out["04"] = KeySpent;
    out["05"] = checkPlayedGame;
    out["9"] = PassMapHeroNotDeads;
    out["10"] = timeUserOnline;
    out["11"] = numberMapCurrent;
    out["12"] = SessionNumber;
    out["13"] = NumberClickRewardVideo;
    out["14"] = NumberWatchRewardVideo;
    out["15"] = NumberDayPlay;
    out["16"] = EndDayPlayedSeconds;
    out["17"] = LogTextureFormat;
    out["18"] = AncientCoinEarned;
    out["19"] = AncientCoinUse;
    out["20"] = StartMapCount;
    out["21"] = StartGameTime;
}

void AnalyticsData::FromJson(const nlohmann::json& in) {
    using StateJson::Read;
    Read(in, "0", GemEarned);
    Read(in, "1", GemUse);
    Read(in, "2", firstOpenIAP);
    Read(in, "3", firstOpenTournament);
    Read(in, "4", numberPlayTournament);
    Read(in, "5", numberSelectTournament);
    Read(in, "6", firstUseGemUpLevelHero);
    Read(in, "00", CrystalEarned);
    Read(in, "01", CrystalUse);
    Read(in, "03", KeyEarned);
    Read(in, "04", KeySpent);
    Read(in, "05", checkPlayedGame);
    Read(in, "9", PassMapHeroNotDeads);
    Read(in, "10", timeUserOnline);
    Read(in, "11", numberMapCurrent);
    Read(in, "12", SessionNumber);
    Read(in, "13", NumberClickRewardVideo);
    Read(in, "14", NumberWatchRewardVideo);
    Read(in, "15", NumberDayPlay);
    Read(in, "16", EndDayPlayedSeconds);
    Read(in, "17", LogTextureFormat);
    Read(in, "18", AncientCoinEarned);
    Read(in, "19", AncientCoinUse);
    Read(in, "20", StartMapCount);
    Read(in, "21", StartGameTime);
}
