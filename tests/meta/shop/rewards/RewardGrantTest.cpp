// The one road of granting: what each kind changes, which record it queues for saving (when the
// caller asks and when it does not), what it tells the analytics; spends, refused spends, bad ids
// and kinds changing nothing; the developer switches honoured only in a developer build.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "data/gifts/SpecialItem.h"
#include "data/hub/BaseData.h"
#include "data/hub/DataStorage.h"
#include "engine/core/Console.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/events/EventManager.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/daily/Daily.h"
#include "state/framework/AutoSaveData.h"
#include "state/framework/PlayerPrefsConstants.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/records/MineData.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"
#include "state/user/Guide.h"
#include "tests/state/StateTestUtil.h"

namespace {

using K = PlayerPrefsConstants;

// Sends items through RewardUtils::AddData and AddSpentData and compares the player's records, the
// names queued in AutoSaveData, the analytics entries and the console lines with tables of
// expected results. The user, the save queue and the hooks of RewardUtils are shared by the whole
// process, so SetUp puts them in a known state and the table loops renew what their rows touch.
// Analytics reach the tests through a sink that appends to entries, which has to be cleared before
// the next grant is counted. Most checks follow one path: prepare the user, clear the queue and
// the entries, grant, then compare.
class RewardGrantTest : public state_test::StateTest {
protected:
    // Filled by the sink from SetUp in the order sent. It only grows, so a test that counts the
    // entries of one grant clears it first.
    std::vector<RewardUtils::AnalyticsEntry> entries;

    static void SetUpTestSuite() {
        engine::Resources::SetRoot(GW_ASSETS_DIR);
        DataStorage().LoadData();
    }
    void SetUp() override {
        StateTest::SetUp();
        StateServices::Content().MaxNumberItem = 5;
        BaseUser::Instance().InitData();
        // Cleared after InitData, so that anything queued while the user was set up is not taken
        // for the work of a grant.
        AutoSaveData::ClearStack();
        RewardUtils::AnalyticsSink() = [this](const RewardUtils::AnalyticsEntry& e) { entries.push_back(e); };
        RewardUtils::DeveloperBuildForTest().reset();
        RewardUtils::ClearKindHandlers();
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, which gtest destroys after TearDown, so it
        // must be let go here.
        RewardUtils::AnalyticsSink() = nullptr;
        RewardUtils::DeveloperBuildForTest().reset();
        RewardUtils::ClearKindHandlers();
        StateTest::TearDown();
    }
    // Only the names listed here are looked at; a record outside the list could be queued
    // unnoticed. EVENT_DATA is in the list though no row of the grant table expects it, so a stray
    // event save shows up as a difference.
    static std::set<std::string> Queued() {
        std::set<std::string> out;
        for (std::string_view k : {K::INFO, K::MONEY, K::GUIDE, K::QUEST, K::SHOP_DATA, K::DAILY_DATA, K::CRYSTAL_MINE,
                                   K::ACCESSORIES_DATA, K::EVENT_DATA})
            if (AutoSaveData::IsQueued(k)) out.insert(std::string(k));
        return out;
    }
    static void Grant(int id, int q, ItemType t, bool save) {
        RewardUtils::AddData(Data::BaseItem(id, q, int(t)), save, "test", "7", false);
    }
};

// These fetch the record anew on each call. The table lambdas depend on that, because the loops
// replace the user between rows and a stored reference would belong to the earlier one.
Money& M() { return BaseUser::Instance().MoneyData(); }
Info& I() { return BaseUser::Instance().InfoData(); }
ShopData& S() { return BaseUser::Instance().ShopData(); }

TEST_F(RewardGrantTest, EveryGrantedKindChangesItsRecordAndQueuesItAsTheTableSays) {
    struct Case {
        ItemType kind;
        int id, q;
        // May be left empty, as in the None row, and the loop tests it before the call. The check
        // below it is called without a test and must be set.
        std::function<void()> prepare;
        std::function<void()> check;
        std::set<std::string> queuedIfAsked;  // with isSaveData true
        std::set<std::string> queuedAlways;   // with isSaveData false
        int analytics;                        // entries sent (-1: not checked)
    };
    const std::string mk = std::string(K::MONEY), in = std::string(K::INFO), qu = std::string(K::QUEST),
                      sh = std::string(K::SHOP_DATA), da = std::string(K::DAILY_DATA), ac = std::string(K::ACCESSORIES_DATA),
                      gu = std::string(K::GUIDE), mi = std::string(K::CRYSTAL_MINE);
    // Example: the Gem row starts at 10, grants 50 and expects 60 with one analytics entry; MONEY
    // is queued when saving is asked for and nothing is queued otherwise. The encyclopedia, purple
    // tower and crystal mine rows name the same record in both sets, as those kinds queue it
    // whatever the caller asks. The mine level is expected to stop at MineData::NumberLevels.
    const Case cases[] = {
        {ItemType::None, 0, 5, {}, [] {}, {}, {}, 0},
        {ItemType::Gem, 0, 50, [] { M().SetGem(10); }, [] { EXPECT_EQ(M().Gem(), 60); }, {mk}, {}, 1},
        {ItemType::Crystal, 0, 40, [] { M().SetCrystal(5); }, [] { EXPECT_EQ(M().Crystal(), 45); }, {mk}, {}, 1},
        {ItemType::RuneKeyOpen, 0, 2, [] { M().SetRuneKeyNumber(1); }, [] { EXPECT_EQ(M().RuneKeyNumber(), 3); }, {mk}, {}, 1},
        {ItemType::ANCIENT_COIN, 0, 9, [] {}, [] { EXPECT_EQ(M().AncientCoin(), 9); }, {mk}, {}, 1},
        {ItemType::VipPoint, 0, 30, [] {}, [] { EXPECT_EQ(M().VipPoint(), 30); }, {mk}, {}, 1},
        {ItemType::Power, 2, 3, [] { I().Items[2].Quantity = 1; }, [] { EXPECT_EQ(I().Items[2].Quantity, 4); }, {in, qu}, {}, 1},
        {ItemType::Hero, 1, 1, [] {}, [] { EXPECT_TRUE(I().CheckUnlockHero(1)); }, {in, qu}, {}, 1},
        {ItemType::UpLevelHero, 0, 5, [] { I().Heroes[0].Level = 3; },
         [] {
             // The quantity is the level to reach, not a number of levels to add: hero 0 goes from
             // 3 to 5, not to 8.
             EXPECT_EQ(I().Heroes[0].Level, 5);
             EXPECT_FLOAT_EQ(I().Heroes[0].Exp, 1250);
         },
         {in}, {}, 0},
        {ItemType::UnlockMap, 1, 3, [] {}, [] { EXPECT_EQ(I().Maps[1].Star, 3); }, {in}, {}, 1},
        {ItemType::UnlockMapTo, 4, 2, [] {},
         [] {
             // The id is the last map included: with id 4 and quantity 2, maps 0 to 4 get two
             // stars and map 5 keeps none.
             for (int m = 0; m <= 4; ++m) EXPECT_EQ(I().Maps[size_t(m)].Star, 2) << m;
             EXPECT_EQ(I().Maps[5].Star, 0);
         },
         {in}, {}, 1},
        {ItemType::UnlockEncylopedia, 0, 1, [] {}, [] { EXPECT_TRUE(BaseUser::Instance().GuideData().CheckUnlockEnemy(0)); }, {gu}, {gu}, 0},
        {ItemType::RuneResetTimeFree, 0, 1, [] { S().SetTimeFreeOpenRune(0); }, [] { EXPECT_GT(S().TimeFreeOpenRune(), 0); }, {sh}, {}, 0},
        {ItemType::Invest, 0, 30, [] {}, [] { EXPECT_EQ(S().NumberInvestRemain(), 30); }, {sh}, {}, 1},
        {ItemType::TimeEndSalebundleChampion, 0, 1234, [] {}, [] { EXPECT_EQ(S().TimeRemainSalebundleChampion(), 1234); }, {sh}, {}, 0},
        {ItemType::UnlockTowerPurple, 2, 1, [] {}, [] { EXPECT_TRUE(S().CheckUnlockTowerPurple(2)); }, {sh}, {sh}, 1},
        {ItemType::CrystalMineLevel, 0, 3, [] {}, [] { EXPECT_EQ(BaseUser::Instance().CrystalMine().level, std::min(3, MineData::NumberLevels())); }, {mi}, {mi}, 1},
        {ItemType::CrystalMineStorage, 0, 77, [] {}, [] { EXPECT_EQ(BaseUser::Instance().CrystalMine().currentStorage, 77); }, {mi}, {mi}, 0},
        {ItemType::ZedadSkin, 3, 1, [] {}, [] { EXPECT_TRUE(BaseUser::Instance().Accessories().CheckSkinOwner(2, 3)); }, {ac}, {}, 0},
        {ItemType::ZiriSkin, 1, 1, [] {}, [] { EXPECT_TRUE(BaseUser::Instance().Accessories().CheckSkinOwner(0, 1)); }, {ac}, {}, 0},
        {ItemType::SpecialItem, int(SpecialItemType::PowerUpPack), 1, [] {},
         [] {
             // The pack is spread over the battle items, so the check adds up all slots and does
             // not depend on which of them were filled. The -1 below leaves its analytics count
             // open for the same row.
             int total = 0;
             for (const auto& i : I().Items) total += i.Quantity;
             EXPECT_GT(total, 0);
         },
         {in, qu}, {}, -1},
    };
    for (bool save : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(RewardUtils::ItemTypeName(c.kind) + (save ? " saved" : " not saved"));
            // Each row gets a new user, so no row depends on what an earlier one granted and the
            // rows can be reordered.
            BaseUser::ResetInstance();
            BaseUser::Instance().InitData();
            if (c.prepare) c.prepare();
            // This has to follow prepare, whose setters may queue records themselves; only what
            // the grant queues should be left to compare.
            AutoSaveData::ClearStack();
            entries.clear();
            Grant(c.id, c.q, c.kind, save);
            c.check();
            // The sets must be equal, so a record queued without need fails as surely as one that
            // is missing.
            EXPECT_EQ(Queued(), save ? c.queuedIfAsked : c.queuedAlways);
            if (c.analytics >= 0) {
                EXPECT_EQ(int(entries.size()), c.analytics);
            }
        }
    }
}

TEST_F(RewardGrantTest, ARuneGrantAddsOneRunePerUnitAndAlwaysQueuesTheAccessories) {
    // Holding a reference is fine here because this test never replaces the user.
    auto& bag = BaseUser::Instance().Accessories().RuneData();
    const int before = bag.NumberBagCurrent();
    LocalData::GiftItem rune = LocalData::GiftItem::MakeRune(-1, 3, 2, 0);
    // Saving is not asked for, yet the accessories are expected in the queue below.
    RewardUtils::AddData(rune, false, "test", "1", false);
    EXPECT_EQ(bag.NumberBagCurrent(), before + 3);
    EXPECT_TRUE(AutoSaveData::IsQueued(K::ACCESSORIES_DATA));
    // Three runes make one entry with quantity 3, not three entries. The category is the rune's
    // star as text, and the id is sent as given, even when it is -1.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].category, "2");
    EXPECT_EQ(entries[0].branch, "Rune");
    EXPECT_EQ(entries[0].itemId, "-1");
    EXPECT_EQ(entries[0].quantity, 3);

    AutoSaveData::ClearStack();
    entries.clear();
    // A quantity of 0 adds no rune but still queues the record and sends an entry with quantity 0.
    // The queue and the entries were cleared above, so both come from this call.
    RewardUtils::AddData(LocalData::GiftItem::MakeRune(1, 0, 2, 0), false, "test", "1", false);
    EXPECT_EQ(bag.NumberBagCurrent(), before + 3);
    EXPECT_TRUE(AutoSaveData::IsQueued(K::ACCESSORIES_DATA));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].quantity, 0);
}

TEST_F(RewardGrantTest, SpendsLowerTheBalanceAndASpendBeyondItChangesNothing) {
    M().SetGem(100);
    I().Items[1].Quantity = 3;
    int spentEvent = 0;
    StateServices::Hooks().spentGem = [&](int v) { spentEvent += v; };
    // The amount to spend is passed as a positive number. Of 100 gems 50 remain; the spentGem hook
    // receives 50, while the analytics entry carries -50.
    RewardUtils::AddSpentData(Data::BaseItem(0, 50, int(ItemType::Gem)), true, "shop", "1", false);
    EXPECT_EQ(M().Gem(), 50);
    EXPECT_EQ(spentEvent, 50);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].quantity, -50);
    // Leaves 3 - 2 = 1 item, which the refused row "more than the 1 owned" relies on.
    RewardUtils::AddSpentData(Data::BaseItem(1, 2, int(ItemType::Power)), true, "shop", "1", false);
    EXPECT_EQ(I().Items[1].Quantity, 1);

    struct Refused {
        Data::BaseItem item;
        const char* line;
    };
    // Each amount is just past what is held at that point: 51 of 50 gems, 1 of 0 crystals, 2 of 1
    // battle item. VIP points differ, being refused as a kind and not for lack of balance.
    const Refused refused[] = {
        {{0, 51, int(ItemType::Gem)}, "more than the balance"},
        {{0, 1, int(ItemType::Crystal)}, "more than the balance"},
        {{1, 2, int(ItemType::Power)}, "more than the 1 owned"},
        {{0, 5, int(ItemType::VipPoint)}, "never taken away"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.line);
        // Set before the snapshot is taken, or this write itself would count as a change.
        M().SetCrystal(0);
        // Comparing the whole exported text catches a change in any record it holds, not just in
        // the balance the row names.
        const std::string before = BaseUser::Instance().GetDataCloud();
        // A new capture for each row keeps a line logged by an earlier row from satisfying this
        // one; two rows expect the same text.
        engine::ConsoleCapture capture;
        entries.clear();
        RewardUtils::AddSpentData(r.item, true, "shop", "1", false);
        EXPECT_TRUE(capture.Contains(r.line));
        EXPECT_TRUE(capture.Contains("[Reward]"));
        EXPECT_TRUE(entries.empty());
        EXPECT_EQ(BaseUser::Instance().GetDataCloud(), before);
    }
}

TEST_F(RewardGrantTest, BadIdsUnknownKindsAndUngrantedKindsAreLoggedAndChangeNothing) {
    struct Bad {
        // The type is a plain int so that a row can carry numbers without an enumerator, such as
        // 30 and 777.
        int id, q, type;
        const char* line;
    };
    // The rows cover ids outside the tables, numbers that are no known kind, known kinds that
    // cannot be granted directly, and kinds dropped for a reason of their own. An unknown kind is
    // logged by its number and a known one by its name. The last row needs the developer override
    // to be unset, as SetUp leaves it.
    const Bad bad[] = {
        {99, 1, int(ItemType::Power), "No battle item 99"},
        {-1, 1, int(ItemType::Power), "No battle item -1"},
        {99, 1, int(ItemType::Hero), "[Hero] Hero null: 99"},
        {99, 3, int(ItemType::UpLevelHero), "No hero 99"},
        {0, 1, 30, "[Reward] type not implement: 30"},
        {0, 1, 777, "[Reward] type not implement: 777"},
        {0, 1, int(ItemType::FLASH_SALE_PERSONAL), "[Reward] type not implement: FLASH_SALE_PERSONAL"},
        {0, 1, int(ItemType::SaleBundle), "[Reward] type not implement: SaleBundle"},
        {0, 1, int(ItemType::StarHell), "[Reward] type not implement: StarHell"},
        {0, 1, int(ItemType::RandomGem), "[Reward] type not implement: RandomGem"},
        {int(SpecialItemType::SelectedRune5Star), 1, int(ItemType::SpecialItem), "granted only after the player has chosen"},
        {98765, 1, int(ItemType::GiftRandom), "No random gift 98765"},
        {0, 5, int(ItemType::SnowFlakes), "No live-event record for SnowFlakes"},
        {0, 5, int(ItemType::VALENTINES_HEART), "No live-event record for VALENTINES_HEART"},
        {0, 0, int(ItemType::SetTimeInDaySeconds), "is a developer switch"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.line);
        const std::string before = BaseUser::Instance().GetDataCloud();
        AutoSaveData::ClearStack();
        engine::ConsoleCapture capture;
        entries.clear();
        // Saving is asked for on purpose: even so, a grant that fails must leave the queue empty.
        RewardUtils::AddData(Data::BaseItem(b.id, b.q, b.type), true, "code", "x", false);
        EXPECT_TRUE(capture.Contains(b.line));
        EXPECT_EQ(BaseUser::Instance().GetDataCloud(), before);
        EXPECT_TRUE(Queued().empty());
    }
    // An item that fails does not stop the items after it.
    M().SetGem(0);
    // The unknown kind 777 stands first, so the 5 gems arrive only if the list overload carries on
    // after a failure.
    RewardUtils::AddData(std::vector<Data::BaseItem>{{0, 1, 777}, {0, 5, int(ItemType::Gem)}}, true, "code", "x", false);
    EXPECT_EQ(M().Gem(), 5);
}

TEST_F(RewardGrantTest, TheDeveloperSwitchesRunOnlyInADeveloperBuild) {
    struct Switch {
        ItemType kind;
        int q;
        std::function<void()> prepare;
        // Must be false after prepare and true once the switch has run. That is why prepare plants
        // something to lose, such as the marker key, a backup count of 2 or a rune in the bag.
        std::function<bool()> changed;
    };
    const Switch switches[] = {
        {ItemType::Vip, 3, [] {}, [] { return int(M().VipCurrent()) == 3; }},
        {ItemType::ClearData, 1, [] { engine::PlayerPrefs::SetInt("marker", 1); }, [] { return !engine::PlayerPrefs::HasKey("marker"); }},
        {ItemType::SetTimeInDaySeconds, 600, [] {}, [] { return engine::PlayerPrefs::GetInt(K::TIME_IN_DAY_SECONDS, 0) == 600; }},
        {ItemType::UnlockLogInit, 1, [] {}, [] { return engine::PlayerPrefs::GetInt(K::UNLOCK_LOG_INIT, 0) == 1; }},
        {ItemType::ResetBackupRestore, 1, [] { BaseUser::Instance().Daily().BackupRestore().number_backup = 2; },
         [] { return BaseUser::Instance().Daily().BackupRestore().number_backup == 0; }},
        {ItemType::RuneClearAll, 1,
         [] { BaseUser::Instance().Accessories().RuneData().AddRune(Data::RuneItem(1, 1, 2, 0)); },
         [] { return BaseUser::Instance().Accessories().RuneData().NumberBagCurrent() == 0; }},
        {ItemType::ResetNewDay, 1, [] { BaseUser::Instance().Daily().SetNumberFreeTournament(7); },
         [] { return BaseUser::Instance().Daily().NumberFreeTournament() != 7; }},
    };
    // The normal pass has to come first. The developer pass writes preferences such as the 600
    // seconds, and the loop does not clear PlayerPrefs itself, so in the other order those values
    // could make a dropped switch look as if it had run.
    for (bool developer : {false, true}) {
        for (const Switch& s : switches) {
            SCOPED_TRACE(RewardUtils::ItemTypeName(s.kind) + (developer ? " developer" : " normal"));
            BaseUser::ResetInstance();
            BaseUser::Instance().InitData();
            s.prepare();
            RewardUtils::DeveloperBuildForTest() = developer;
            engine::ConsoleCapture capture;
            Grant(0, s.q, s.kind, true);
            // One comparison serves both passes: a normal build must leave the state alone and a
            // developer build must change it. The log line below is expected in exactly the
            // opposite case.
            EXPECT_EQ(s.changed(), developer);
            EXPECT_EQ(capture.Contains("is a developer switch; dropped"), !developer);
        }
    }
}

TEST_F(RewardGrantTest, HelpersNameKindsHeroesAndCategoriesAsTheTablesSay) {
    EXPECT_EQ(RewardUtils::GetHeroType(ItemType::ZiriSkin), HeroType::Ziri);
    EXPECT_EQ(RewardUtils::GetHeroType(ItemType::ZedadSkin), HeroType::Zedad);
    EXPECT_EQ(RewardUtils::GetHeroType(ItemType::DuvozevSkin), HeroType::Duvozev);
    // A skin without a hero of its own: the hero is None here, yet IsTypeHeroSkin is true below.
    // None therefore does not mean that a kind is no skin.
    EXPECT_EQ(RewardUtils::GetHeroType(ItemType::ArcanistSkin), HeroType::None);
    EXPECT_EQ(RewardUtils::GetHeroType(ItemType::Gem), HeroType::None);
    EXPECT_TRUE(RewardUtils::IsTypeHeroSkin(ItemType::ZiriSkin));
    EXPECT_TRUE(RewardUtils::IsTypeHeroSkin(ItemType::ArcanistSkin));
    EXPECT_FALSE(RewardUtils::IsTypeHeroSkin(ItemType::AutumnFestivalLantern));
    EXPECT_EQ(RewardUtils::GetAnalyticsCategory(0, ItemType::Gem, 0), "money");
    EXPECT_EQ(RewardUtils::GetAnalyticsCategory(0, ItemType::UnlockTowerPurple, 0), "items");
    EXPECT_EQ(RewardUtils::GetAnalyticsCategory(0, ItemType::Hero, 0), "character");
    // For a rune the category is the third argument as text, so star 4 gives "4"; the Gem, Hero
    // and skin rows give fixed words.
    EXPECT_EQ(RewardUtils::GetAnalyticsCategory(0, ItemType::Rune, 4), "4");
    EXPECT_EQ(RewardUtils::GetAnalyticsCategory(0, ItemType::DodaSkin, 0), "skin");
    EXPECT_EQ(RewardUtils::GetAnalyticsCategory(0, ItemType::ClearData, 0), "other");
    EXPECT_EQ(RewardUtils::ItemTypeName(ItemType::GOLD_DUST), "GOLD_DUST");
    // 75 lies in a gap of the enumeration, and a value without a name comes back as its digits.
    EXPECT_EQ(RewardUtils::ItemTypeName(static_cast<ItemType>(75)), "75");
    int known = 0;
    // The loop tries 106 values. The gaps 29 to 31, 56 and 71 to 79 take away 3 + 1 + 9 = 13,
    // which leaves 93. A kind added above 104 is not counted until this bound is raised as well.
    for (int t = -1; t <= 104; ++t) known += RewardUtils::IsKnownItemType(t) ? 1 : 0;
    // The listed values: -1 to 28, 32 to 55, 57 to 70 and 80 to 104.
    EXPECT_EQ(known, 93);
}

} // namespace
