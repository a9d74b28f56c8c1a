// The currency record: starting values, migration, refresh, VIP arithmetic, star budgets and
// affordability.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "tests/state/StateTestUtil.h"

using state_test::StateTest;

namespace {
// VIP level n needs 100 * n points.
void UseVipTable() {
    StateHooks& h = StateServices::Hooks();
    // The division is cut to a whole level and capped at 15: 250 points give level 2, 599 give 5.
    // The hook below goes back to the lowest points of a level, so 250 would return as 200.
    h.vipFromPoints = [](float p) { return std::min(15, static_cast<int>(p / 100)); };
    h.pointsFromVip = [](int v) { return 100.0f * static_cast<float>(v); };
}
} // namespace

TEST_F(StateTest, CurrencyStartsWithTheBuildsValuesAndRefreshesToWholeNumbers) {
    BaseUser& user = BaseUser::Instance();
    user.LoadData();
    Money& m = user.MoneyData();
    EXPECT_EQ(m.Gem(), 100);
    EXPECT_EQ(m.Crystal(), 1000);
    EXPECT_EQ(m.RuneKeyNumber(), 3);
    // The flag is still false after a fresh load although the 3 keys are there.
    EXPECT_FALSE(m.isInitRuneKey);
    EXPECT_EQ(m.vip, 0);
    // Written straight to the fields, past the setters, so the fractions stay until the refresh.
    m.gem = 10.7f;
    m.crystal = -2.5f;
    m.vipPoint = 99.9f;
    m.ancientCoin = 1.5f;
    user.RefreshData();
    EXPECT_EQ(m.gem, 10);
    // Cut towards zero, so -2.5 becomes -2 and not -3. Refreshing does not raise a negative amount
    // to 0; loading does, as the migration cases show.
    EXPECT_EQ(m.crystal, -2);
    EXPECT_EQ(m.vipPoint, 99);
    EXPECT_EQ(m.ancientCoin, 1.5f) << "ancient coins are not truncated";
    EXPECT_EQ(m.AncientCoin(), 2);
}

TEST_F(StateTest, CurrencyMigration) {
    struct Case {
        const char* name;
        std::string text;
        float gem, crystal, keys;
        bool initKeys;
        float worldmapVip;
    };
    // Member "1" holds the keys and "2" tells whether the starting keys were given. With false,
    // the saved 40 is replaced by 3 and the flag is set; with true, 40 stays, and a missing "1"
    // means 0 keys. Member "3" is the VIP level, which loading also copies to WorldmapVipCurrent.
    const Case cases[] = {
        {"keys never given: the starting keys once", R"({"g": 5, "0": 6, "1": 40, "2": false})", 5, 6, 3, true, 0},
        {"keys given before are kept", R"({"g": 5, "0": 6, "1": 40, "2": true})", 5, 6, 40, true, 0},
        {"negative gems and crystals load as 0", R"({"g": -30, "0": -1, "2": true, "3": 4})", 0, 0, 0, true, 4},
        {"derived members are ignored", R"({"g": 1, "HellStar": 99, "AncientCoin": 7, "2": true})", 1, 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseUser::ResetInstance();
        Store("money", c.text);
        BaseUser::Instance().LoadData();
        const Money& m = BaseUser::Instance().MoneyData();
        EXPECT_EQ(m.Gem(), c.gem);
        EXPECT_EQ(m.Crystal(), c.crystal);
        EXPECT_EQ(m.RuneKeyNumber(), c.keys);
        EXPECT_EQ(m.isInitRuneKey, c.initKeys);
        EXPECT_EQ(m.WorldmapVipCurrent, c.worldmapVip);
        // Ancient coins are read from member "5" only, so the 7 under "AncientCoin" has no effect.
        EXPECT_EQ(m.ancientCoin, 0);
    }
}

TEST_F(StateTest, CurrencyRoundTripsThroughItsText) {
    BaseUser::Instance().LoadData();
    Money& m = BaseUser::Instance().MoneyData();
    m.SetGem(12);
    m.SetCrystal(34);
    m.SetRuneKeyNumber(5);
    m.AddAncientCoin(6);
    m.vip = 2;
    m.vipPoint = 250;
    const auto j = nlohmann::json::parse(m.ToJsonText());
    // The last two members are worked out when writing and ignored when reading. The VIP points
    // stay at 250 because no refresh runs here.
    EXPECT_EQ(j, nlohmann::json::parse(
                     R"({"g": 12.0, "0": 34.0, "1": 5.0, "2": true, "3": 2.0, "4": 250.0, "5": 6.0, "HellStar": 0, "AncientCoin": 6})"));
    m.SaveData();
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    EXPECT_EQ(BaseUser::Instance().MoneyData().ToJsonText(), j.dump());
}

TEST_F(StateTest, CurrencySettersRaiseSpentEventsAndTellAnalytics) {
    std::vector<std::string> calls;
    StateHooks& h = StateServices::Hooks();
    h.spentGem = [&](int v) { calls.push_back("spentGem " + std::to_string(v)); };
    h.spentCrystal = [&](int v) { calls.push_back("spentCrystal " + std::to_string(v)); };
    h.analyticsSetGem = [&](float v) { calls.push_back("gem " + std::to_string(static_cast<int>(v))); };
    h.analyticsSetCrystal = [&](float v) { calls.push_back("crystal " + std::to_string(static_cast<int>(v))); };
    h.postUpdateData = [&] { calls.push_back("UpdateData"); };
    BaseUser::Instance().LoadData();
    Money& m = BaseUser::Instance().MoneyData();
    m.SetGem(40.4f);
    m.SetGem(50);
    m.SetCrystal(999);
    // Going from 100 to 40.4 is reported as 60 spent. The rise to 50 reports no spending but still
    // informs analytics and listeners. For each change the order is spending, analytics, then the
    // update event.
    EXPECT_EQ(calls, (std::vector<std::string>{"spentGem 60", "gem 40", "UpdateData", "gem 50", "UpdateData",
                                               "spentCrystal 1", "crystal 999", "UpdateData"}));
    EXPECT_FALSE(AutoSaveData::IsQueued("money")) << "the caller queues the save";
}

TEST_F(StateTest, VipPointsAndLevelFollowEachOther) {
    UseVipTable();
    struct Case {
        const char* name;
        float vip, points;
        float expectedVip, expectedPoints;
    };
    // In the first case 300 points are worth only level 3, so the points are raised to 500 and the
    // level is kept. In the second, 600 points lift level 5 to 6. In the last, level 2 fits 250
    // points, which are not cut down to 200.
    const Case cases[] = {
        {"stored level above the points: the points of the level", 5, 300, 5, 500},
        {"points above the stored level: the level of the points", 5, 600, 6, 600},
        {"equal", 2, 250, 2, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Money m;
        m.vip = c.vip;
        m.vipPoint = c.points;
        m.CalculatePointFromVip();
        EXPECT_EQ(m.vip, c.expectedVip);
        EXPECT_EQ(m.vipPoint, c.expectedPoints);
    }
    int changes = 0;
    StateServices::Hooks().vipChanged = [&] { ++changes; };
    Money m;
    m.SetVipPoint(150);
    EXPECT_EQ(m.VipCurrent(), 1);
    EXPECT_EQ(changes, 1);
    // Still level 1, so listeners are not told again.
    m.SetVipPoint(180);
    EXPECT_EQ(changes, 1);
    m.SetVip(4);
    EXPECT_EQ(m.vipPoint, 400);
    m.vip = 40;
    // Only the value read is limited; the field was set directly to 40.
    EXPECT_EQ(m.VipCurrent(), 15) << "clamped to the build's VIP levels";
    // Unlike SetVip, this leaves the points at 0 instead of the 300 that belong to level 3.
    m.SetVipEditor(3);
    EXPECT_EQ(m.vipPoint, 0);
}

TEST_F(StateTest, VipExchangeWithTheServerAtRefresh) {
    UseVipTable();
    std::vector<int> sent;
    StateServices::Hooks().sendVipToServer = [&](int v) { sent.push_back(v); };
    BaseUser& user = BaseUser::Instance();
    user.LoadData();
    // The fraction shows that the refresh cuts the level to 2 before sending it.
    user.MoneyData().vip = 2.7f;

    // With this preference at 1 the player's own level goes to the server; at 0 the refresh reads
    // the server's level instead.
    engine::PlayerPrefs::SetInt("check_force_update_vip", 1);
    engine::PlayerPrefs::SetInt("player_vip_current", 9);
    user.RefreshData();
    EXPECT_EQ(sent, std::vector<int>{2}) << "the level is sent, the server's level not read";
    EXPECT_EQ(user.MoneyData().vip, 2);

    engine::PlayerPrefs::SetInt("check_force_update_vip", 0);
    AutoSaveData::ClearStack();
    user.RefreshData();
    EXPECT_EQ(user.MoneyData().vip, 9);
    EXPECT_EQ(user.MoneyData().vipPoint, 900);
    // The level is used up by setting the entry to 0, so it is not applied twice. The default of
    // -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("player_vip_current", -1), 0);
    EXPECT_TRUE(AutoSaveData::IsQueued("money"));

    engine::PlayerPrefs::SetInt("player_vip_current", 4);
    user.RefreshData();
    EXPECT_EQ(user.MoneyData().vip, 9) << "a lower server level changes nothing";
}

TEST_F(StateTest, VipBadge) {
    BaseUser::Instance().LoadData();
    Money& m = BaseUser::Instance().MoneyData();
    Info& info = BaseUser::Instance().InfoData();
    m.vip = 2;
    // The badge shows when the level is above this last seen one, or when buying is enabled and
    // the notice has not been viewed.
    m.WorldmapVipCurrent = 2;
    EXPECT_FALSE(m.GetBadgeVip());
    StateServices::Limits().IsBuy = true;
    EXPECT_TRUE(m.GetBadgeVip()) << "the VIP notice is not viewed yet";
    info.ViewVipNotice();
    EXPECT_FALSE(m.GetBadgeVip());
    m.vip = 3;
    EXPECT_TRUE(m.GetBadgeVip());
}

TEST_F(StateTest, StarBudgetsAndOverspentTreesAreReset) {
    // Tree row i, level l costs l + 1 stars; row 4 of the gold tree is missing.
    StateServices::Content().upgradeStarCost = [](int table, int index, int level) -> std::optional<int> {
        if (table == StateContent::PowerUpUpgradeStar && index == 4) return std::nullopt;
        return level + 1;
    };
    BaseUser& user = BaseUser::Instance();
    user.LoadData();
    Info& info = user.InfoData();
    // With limits of 3, 6 and 9, a map's first three stars are normal, the next three nightmare
    // and the last three hell. Nine stars count 3 + 3 + 3 and five count 3 + 2 + 0, giving 6, 5
    // and 3 in total.
    info.Maps[0].Star = 9;
    info.Maps[1].Star = 5;
    info.TowerUpgrades[0].Level = 2;  // 1 + 2
    info.PowerUpUpgrades[4].Level = 3; // no row: nothing
    info.PowerUpUpgrades[1].Level = 1; // 1
    Money& m = user.MoneyData();
    m.RefreshData();
    EXPECT_EQ(m.Star(), 6);
    // 6 earned less 1 + 2 for the tower at level 2. The gold tree pays 1 out of 5, as its row
    // without a price costs nothing.
    EXPECT_EQ(m.StarUpgrade(), 3);
    EXPECT_EQ(m.NightmareStar(), 5);
    EXPECT_EQ(m.NightmareStarUpgrade(), 4);
    EXPECT_EQ(m.HellStar(), 3);
    EXPECT_EQ(m.HellStarUpgrade(), 3);
    // Ten maps with three normal stars each.
    EXPECT_EQ(m.MaxStar, 30);
    EXPECT_FALSE(m.CheckResetUpgrade());

    // Levels 1 to 5 cost 1 + 2 + 3 + 4 + 5 = 15, so 6 - 3 - 15 leaves -12.
    info.TowerUpgrades[1].Level = 5; // 15 more silver stars than earned
    engine::ConsoleCapture capture;
    AutoSaveData::ClearStack();
    m.RefreshData();
    EXPECT_TRUE(capture.Contains("[Upgrade] Remaining tower star upgrade: -12\nRemaining power up star upgrade: 4\n"
                                 "Total star normal: 6\nTotal star nightmare: 5"));
    for (const auto& u : info.TowerUpgrades) EXPECT_EQ(u.Level, 0);
    EXPECT_EQ(info.PowerUpUpgrades[1].Level, 0) << "all three trees are reset";
    EXPECT_EQ(m.StarUpgrade(), 6) << "the stars come back";
    // The upgrade levels live in the info record, so that one is queued although the currency
    // record was refreshed.
    EXPECT_TRUE(AutoSaveData::IsQueued("info"));
}

TEST_F(StateTest, AffordabilityOfPrices) {
    std::vector<std::string> popups;
    StateHooks& h = StateServices::Hooks();
    // Other keys come back unchanged, so the expected popups can name the key; only this text has
    // a place for the item's name.
    h.getText = [](const std::string& key) { return key == "popup/not_enough_item" ? std::string("need {0}") : key; };
    h.getItemName = [](const Data::BaseItem& item, bool) { return "item" + std::to_string(item.Type); };
    h.showNotifyPopup = [&](const std::string& t) { popups.push_back("notice " + t); };
    h.showRequirePopup = [&](const std::string& q, std::function<void(bool)> answer) {
        popups.push_back("require " + q);
        // Answers yes at once, so the shop opens within the call being tested.
        answer(true);
    };
    std::vector<int> shopTabs;
    h.goToShop = [&](int tab) { shopTabs.push_back(tab); };
    std::vector<std::string> notEnough;
    h.logNotEnoughSource = [&](const std::string& s, int id) { notEnough.push_back(s + ":" + std::to_string(id)); };
    h.valentinesHeart = [] { return 4; };

    BaseUser::Instance().LoadData();
    Money& m = BaseUser::Instance().MoneyData();
    m.gem = 49;
    m.crystal = 10;
    m.runeKeyNumber = 2;
    // Counted as 3 coins, enough for a price of 3.
    m.ancientCoin = 2.6f;
    namespace T = Data::ItemTypeId;
    struct Case {
        int type, quantity;
        bool enough;
        const char* popup;
        int tab; // -1: the shop is not opened
    };
    // The sign of a price does not matter: -50 gems and 11 crystals are both costs. 49 gems just
    // cover a price of 49 but not 50. Gems and crystals can be bought, so they lead to a question
    // and a shop tab, while keys, stars and hearts only show a notice.
    const Case cases[] = {
        {T::Gem, -50, false, "require popup/require_buy_gem", 0},
        {T::Gem, -49, true, nullptr, -1},
        {T::Crystal, 11, false, "require popup/require_buy_crystal", 1},
        {T::RuneKeyOpen, -2, true, nullptr, -1},
        {T::RuneKeyOpen, -3, false, "notice need item17", -1},
        {T::ANCIENT_COIN, -3, true, nullptr, -1},
        {T::StarHell, -1, false, "notice need item35", -1},
        {T::VALENTINES_HEART, -5, false, "notice need item98", -1},
        {T::VALENTINES_HEART, -4, true, nullptr, -1},
        {63, -1, false, "require ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.quantity));
        popups.clear();
        shopTabs.clear();
        // The first argument is the item's id, which returns as the 8 in the log entry at the end.
        Data::BaseItem price(8, c.quantity, c.type);
        EXPECT_EQ(m.CheckCanBuyItem(&price, false), c.enough);
        EXPECT_TRUE(popups.empty()) << "no popup when none is asked for";
        EXPECT_EQ(m.CheckCanBuyItem(&price, true), c.enough);
        const std::vector<std::string> expected = c.popup ? std::vector<std::string>{c.popup} : std::vector<std::string>{};
        EXPECT_EQ(popups, expected);
        EXPECT_EQ(shopTabs, c.tab < 0 ? std::vector<int>{} : std::vector<int>{c.tab});
    }
    // A null price counts as not affordable; the cast gives the null its pointer type.
    EXPECT_FALSE(m.CheckCanBuyItem(static_cast<const Data::BaseItem*>(nullptr)));

    Data::BaseItem price(8, -60, T::Gem);
    std::vector<int> answered;
    EXPECT_FALSE(m.CheckCanBuyItem(&price, true, [&](bool yes, int tab) { answered.push_back(yes ? tab : -1); }, "hero_room"));
    EXPECT_EQ(answered, std::vector<int>{0}) << "the caller's callback replaces opening the shop";
    // A single entry: the checks in the loop named no source and logged nothing.
    EXPECT_EQ(notEnough, std::vector<std::string>{"hero_room:8"});
}
