// The Great War: open while the player has stars to earn or something to claim; milestones of
// each star track claimed once when the stars are there; the track bonus by its conditions; the
// shop's free rows within their limits.
#include "data/shop/SaleBundleItemData.h"
#include "data/shop/ShopItemData.h"
#include "state/progress/Info.h"
#include "tests/liveops/seasonal/SeasonalFixture.h"

namespace seasonaltest {
namespace {

class GreatWarTest : public SeasonalTest {
public:
    // Stars on the first `maps` maps (3 normal, 6 with nightmare, 9 with challenge).
    void Stars(int maps, int star) {
        auto& m = BaseUser::Instance().InfoData().Maps;
        for (int i = 0; i < int(m.size()); ++i) m[size_t(i)].Star = i < maps ? star : 0;
    }
};

TEST_F(GreatWarTest, OpensWithStarsToEarnAndTakesOverTheCampaignAchievementsOnce) {
    StartSeasonal({});
    GreatWarEventData& r = GreatWar::Record();
    ASSERT_GT(BaseUser::Instance().InfoData().Maps.size(), 3u);
    EXPECT_TRUE(r.IsOpenEvent()) << "a new player has stars to earn";
    EXPECT_EQ(r.isConvertQuestFromCampaign, 1);
    EXPECT_EQ(r.GetIdStart(0), 0);
    // Its button is on the world map and opens the window.
    ASSERT_TRUE(Widget("WorldMap", "Canvas/Menu/BtnGreatWar") && Widget("WorldMap", "Canvas/Menu/BtnGreatWar")->activeSelf());
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnGreatWar"));
    EXPECT_TRUE(RunUntil([&] { return mgr->IsSceneActive("GreatWarEventScene") && !mgr->IsBusy(); }));
    EXPECT_TRUE(r.FirstOpened);
}

TEST_F(GreatWarTest, MilestonesAreClaimedOnceWhenTheirStarsAreThere) {
    StartSeasonal({});
    GreatWarEventData& r = GreatWar::Record();
    auto normal = GreatWarEventData::GetLocalData(0);
    ASSERT_GE(normal.size(), 3u);
    struct Step {
        const char* name;
        int maps, star, row;
        bool ok;
    };
    const Step steps[] = {
        {"no stars", 0, 0, 0, false},
        {"one map of three stars", 1, 3, 0, true},
        {"the same again", 1, 3, 0, false},
        {"the second needs six", 1, 3, 1, false},
        {"two maps", 2, 3, 1, true},
        {"nightmare stars do not count on the normal track", 2, 6, 2, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Stars(s.maps, s.star);
        EXPECT_EQ(GreatWar::ClaimMilestone(0, *normal[size_t(s.row)]), s.ok);
    }
    EXPECT_EQ(r.GetNumberReceivedCampaign(0), 2);
    EXPECT_EQ(r.GetProgress(0), 2 * 100 / int(normal.size()));
    // The nightmare track reads the nightmare stars.
    EXPECT_TRUE(GreatWar::ClaimMilestone(1, *GreatWarEventData::GetLocalData(1)[0]));
    // A start id past a row refuses it whatever the stars.
    r.SetIdStart(2, 5);
    Stars(10, 9);
    EXPECT_FALSE(r.CanReceiveCampaignMap(2, *GreatWarEventData::GetLocalData(2)[4], 100));
    EXPECT_TRUE(r.CanReceiveCampaignMap(2, *GreatWarEventData::GetLocalData(2)[5], 100));
    EXPECT_FALSE(r.CanReceiveCampaignMap(7)) << "no such track";
    Reload();
    EXPECT_EQ(GreatWar::Record().GetNumberReceivedCampaign(0), 2) << "saved";
}

TEST_F(GreatWarTest, TheBonusFollowsItsConditionsAndTheShopItsLimits) {
    StartSeasonal({});
    GreatWarEventData& r = GreatWar::Record();
    Stars(5, 3);
    EXPECT_FALSE(GreatWar::ClaimBonus(0)) << "30 normal stars needed";
    Stars(10, 3);
    const float before = Gems();
    EXPECT_TRUE(GreatWar::ClaimBonus(0));
    EXPECT_FLOAT_EQ(Gems() - before, 300);
    EXPECT_FALSE(GreatWar::ClaimBonus(0));
    auto shop = Seasonal::Rows<SaleBundleItemData>(LocalDataType::GREAT_WAR_SHOP);
    ASSERT_EQ(shop.size(), 4u);
    EXPECT_TRUE(r.CanReceiveShop());
    EXPECT_TRUE(GreatWar::TakeFreeShopRow(*shop[0]));
    EXPECT_FALSE(GreatWar::TakeFreeShopRow(*shop[0])) << "its limit is one";
    EXPECT_FALSE(GreatWar::TakeFreeShopRow(*shop[2])) << "a real-money row is not free";
}

TEST_F(GreatWarTest, ClosesWhenEverythingIsEarnedAndClaimed) {
    StartSeasonal({});
    GreatWarEventData& r = GreatWar::Record();
    auto& maps = BaseUser::Instance().InfoData().Maps;
    Stars(int(maps.size()), 9);
    for (int t = 0; t < 3; ++t) {
        GreatWar::ClaimBonus(t);
        for (const auto& row : GreatWarEventData::GetLocalData(t)) GreatWar::ClaimMilestone(t, *row);
    }
    for (const auto& row : Seasonal::Rows<SaleBundleItemData>(LocalDataType::GREAT_WAR_SHOP)) GreatWar::TakeFreeShopRow(*row);
    r.UpdateOpenEvent(r.CanReceive());
    EXPECT_FALSE(r.CanReceive());
    EXPECT_FALSE(r.IsOpenEvent());
}

} // namespace
} // namespace seasonaltest
