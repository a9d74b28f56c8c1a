// The autumn festival, Valentines and Halloween: what each earns, what it spends and the limits
// of its shop.
#include "data/gifts/GiftData.h"
#include "data/shop/SaleBundleItemData.h"
#include "battle/core/StartGameData.h"
#include "foundation/events/EventManager.h"
#include "engine/ui/Graphic.h"
#include "tests/liveops/seasonal/SeasonalFixture.h"

namespace seasonaltest {
namespace {

class SmallEventsTest : public SeasonalTest {};

std::vector<std::shared_ptr<SaleBundleItemData>> Rows(LocalDataType t) { return Seasonal::Rows<SaleBundleItemData>(t); }

TEST_F(SmallEventsTest, AutumnLanternsAreEarnedUpToTheCapAndLitInCycles) {
    StartSeasonal(Schedule(21, kT0));
    AutumnFestivalData& r = Autumn::Record();
    ASSERT_TRUE(r.IsOpenEvent());
    // Drops by kind: a campaign battle from map 20 gives 3, a hero trial 2, a rune enhance 1.
    using Gameplay::StartGameData;
    StartGameData::ChooseMode(Data::GameMode::CAMPAIGN);
    StartGameData::ChooseMap(19);
    Post(EventID::COMPLETE_GAME_PLAY);
    EXPECT_EQ(r.lantern, 0) << "map 19 gives none";
    StartGameData::ChooseMap(20);
    Post(EventID::COMPLETE_GAME_PLAY);
    EXPECT_EQ(r.lantern, 3);
    Post(EventID::RUNE_ENHANCE);
    EXPECT_EQ(r.lantern, 4);
    // The daily cap of 30: the drop that passes it is paid in full, then nothing.
    r.dropLantern = 29;
    Post(EventID::COMPLETE_GAME_PLAY);
    EXPECT_EQ(r.lantern, 7);
    Post(EventID::COMPLETE_GAME_PLAY);
    EXPECT_EQ(r.lantern, 7);
    StartGameData::Reset();
    // Lighting costs 5 lanterns; every fifth lighting pays the cycle reward.
    Give(int(ItemType::AutumnFestivalLantern), 18);
    EXPECT_EQ(StateServices::Hooks().autumnLantern(), 25);
    const float before = Gems();
    int lit = 0;
    while (Autumn::Light()) ++lit;
    EXPECT_EQ(lit, 5);
    EXPECT_EQ(r.lantern, 0);
    EXPECT_EQ(r.numberLanternOpened, 5);
    EXPECT_EQ(r.indexLanternOpened, 0) << "the cycle starts again";
    EXPECT_FLOAT_EQ(Gems() - before, 100);
    EXPECT_EQ(r.mooncacke, 5);
    // The bonus of 10 lightings is not reached; the one of... none yet.
    EXPECT_FALSE(Autumn::ClaimBonus(0));
    r.numberLanternOpened = 10;
    EXPECT_TRUE(Autumn::ClaimBonus(0));
    EXPECT_FALSE(Autumn::ClaimBonus(0));
}

// The lantern tab reached from the world map: each lighting fades its lantern in, and the fifth
// of a cycle shows its reward only once the light has come up, then the cycle starts unlit.
TEST_F(SmallEventsTest, AutumnLanternsLightUpOneByOneAndTheCyclesRewardFollowsTheLight) {
    StartSeasonal(Schedule(21, kT0));
    const std::string scene = "AutumnFestivalScene";
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnAutumn"));
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(scene) && !mgr->IsBusy(); }));
    // The rules popup of the first opening.
    if (mgr->IsSceneActive("NotifyRequireLargePopupScene")) {
        mgr->Close();
        Settle();
    }
    ASSERT_TRUE(Press(scene, "Canvas/Panel/Tabs/Tab2"));
    Give(int(ItemType::AutumnFestivalLantern), 25);
    Ctrl<SeasonalScene>(scene)->Refresh();
    auto lantern = [&](int i) -> engine::ui::Image* {
        engine::Object* o = Widget(scene, "Canvas/Panel/Contents/Content2/Lanterns/Lantern" + std::to_string(i));
        return o ? o->GetComponent<engine::ui::Image>() : nullptr;
    };
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(lantern(i)) << i;
    EXPECT_FALSE(lantern(5)) << "one lantern per lighting of the cycle";
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Press(scene, "Canvas/Panel/Contents/Content2/BtnLight"));
        engine::ui::Image* lit = lantern(i);
        EXPECT_EQ(lit->sprite(), "UI/Autumn/lantern_lit");
        EXPECT_LT(lit->color().a, 1.0f) << "the light fades in";
        if (i == 4) {
            EXPECT_FALSE(mgr->IsSceneActive("RewardGiftPopupScene")) << "the reward waits for the light";
        }
        rt->RunFrames(40);
        EXPECT_FLOAT_EQ(lit->color().a, 1.0f);
        if (i < 4) {
            for (int k = 0; k < 5; ++k) {
                EXPECT_EQ(lantern(k)->sprite(), k <= i ? "UI/Autumn/lantern_lit" : "UI/Autumn/lantern_unlit") << k;
            }
        }
    }
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardGiftPopupScene"); }));
    for (int k = 0; k < 5; ++k) EXPECT_EQ(lantern(k)->sprite(), "UI/Autumn/lantern_unlit") << "a new cycle: " << k;
    EXPECT_EQ(Autumn::Record().numberLanternOpened, 5);
}

TEST_F(SmallEventsTest, AutumnShopFreeRowsOnceADayMooncakeRowsWhileAffordable) {
    StartSeasonal(Schedule(21, kT0));
    AutumnFestivalData& r = Autumn::Record();
    auto shop = Rows(LocalDataType::AUTUMN_FESTIVAL_SHOP_DATA);
    ASSERT_GE(shop.size(), 3u);
    EXPECT_TRUE(Autumn::TakeShopRow(*shop[0]));
    EXPECT_FALSE(Autumn::TakeShopRow(*shop[0])) << "taken today";
    EXPECT_EQ(r.mooncacke, 3);
    // The mooncake row costs 10; it has no limit.
    EXPECT_FALSE(Autumn::TakeShopRow(*shop[1])) << "3 of 10";
    Give(int(ItemType::AutumnFestivalMooncake), 27);
    EXPECT_TRUE(Autumn::TakeShopRow(*shop[1]));
    EXPECT_TRUE(Autumn::TakeShopRow(*shop[1]));
    EXPECT_TRUE(Autumn::TakeShopRow(*shop[1]));
    EXPECT_EQ(r.mooncacke, 0);
    EXPECT_EQ(r.GetOrCreateNumberBuy(shop[1]->Id()), 3);
    // After the end of the day the free row can be taken again.
    SetClock(Seasonal::EndOfCalendarDay() + 5);
    r.CheckResetReceiveLanternFree();
    EXPECT_TRUE(Autumn::TakeShopRow(*shop[0]));
}

TEST_F(SmallEventsTest, ValentinesHeartsBuyLimitedAndUnlimitedRows) {
    StartSeasonal(Schedule(43, kT0));
    ValentinesData& r = Valentines::Record();
    auto shop = Rows(LocalDataType::VALENTINES_SHOP);
    ASSERT_GE(shop.size(), 2u);
    const SaleBundleItemData& keys = *shop[0];  // 10 hearts, 5 in all
    const SaleBundleItemData& gold = *shop[1];  // 5 hearts, no limit
    ASSERT_LT(gold.LimitTotalNumber(), 0);
    auto buy = [](const SaleBundleItemData& row) {
        bool ok = false;
        Valentines::BuyShopRow(row, [&](bool done, const LocalData::GiftList&) { ok = done; });
        return ok;
    };
    EXPECT_FALSE(buy(keys)) << "no hearts";
    Give(int(ItemType::VALENTINES_HEART), 200);
    EXPECT_EQ(StateServices::Hooks().valentinesHeart(), 200);
    int n = 0;
    while (buy(keys)) ++n;
    EXPECT_EQ(n, 5);
    EXPECT_TRUE(r.IsPurchasedBundle(keys));
    EXPECT_EQ(r.Heart(), 150);
    n = 0;
    while (buy(gold)) ++n;
    EXPECT_EQ(n, 30) << "bought while affordable";
    EXPECT_FALSE(r.IsPurchasedBundle(gold));
    EXPECT_EQ(r.Heart(), 0);
    Reload();
    EXPECT_EQ(Valentines::Record().NumberPurchasedBundle(gold), 30);
}

TEST_F(SmallEventsTest, ValentinesCheckInsOneADayMakeCalendarDaysClaimable) {
    StartSeasonal(Schedule(43, kT0));
    ValentinesData& r = Valentines::Record();
    r.CheckIn();
    r.CheckIn();
    EXPECT_TRUE(r.HasCheckIn(0));
    EXPECT_FALSE(r.HasCheckIn(1)) << "one check-in a day";
    EXPECT_TRUE(Valentines::ClaimDay(0));
    EXPECT_FALSE(Valentines::ClaimDay(0));
    EXPECT_FALSE(Valentines::ClaimDay(1));
    Advance(3 * kDay);
    r.CheckIn();
    EXPECT_TRUE(Valentines::ClaimDay(1)) << "the second check-in, whatever day it falls on";
}

TEST_F(SmallEventsTest, HalloweenEarnsOneSignInDayADayAndPaysEachOnce) {
    StartSeasonal(Schedule(29, kT0));
    HalloweenEventData& r = Halloween::Record();
    EXPECT_EQ(r.numberSignIn, 1) << "the first world-map visit of the run";
    r.UpdateTimeSinIn();
    EXPECT_EQ(r.numberSignIn, 1) << "twice in one day: one day";
    SetClock(r.nextTimeSignInSeconds + 10);
    r.UpdateTimeSinIn();
    SetClock(r.nextTimeSignInSeconds + 10);
    r.UpdateTimeSinIn();
    EXPECT_EQ(r.numberSignIn, 3);
    for (int day : {2, 0, 1}) EXPECT_TRUE(Halloween::ClaimSignIn(day)) << day;
    for (int day : {0, 1, 2, 3}) EXPECT_FALSE(Halloween::ClaimSignIn(day)) << day;
    // A row bought with gems: the price spent and the keys given, never the real-money rows.
    auto shop = Rows(LocalDataType::HALLOWEEN_SHOP);
    ASSERT_GE(shop.size(), 3u);
    EXPECT_FALSE(Halloween::BuyWithItem(*shop[0]));
    BaseUser::Instance().MoneyData().SetGem(299);
    EXPECT_FALSE(Halloween::BuyWithItem(*shop[2]));
    BaseUser::Instance().MoneyData().SetGem(300);
    EXPECT_TRUE(Halloween::BuyWithItem(*shop[2]));
    EXPECT_FLOAT_EQ(Gems(), 0);
}

} // namespace
} // namespace seasonaltest
