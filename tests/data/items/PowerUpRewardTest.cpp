// Battle items with their upgrade steps, and the invest, video, ad-drop and Facebook rows.
#include "tests/data/RecordsTestUtil.h"

#include "data/items/PowerUpItemData.h"
#include "data/items/PowerUpUpgradeData.h"
#include "data/gifts/RewardTableData.h"

using namespace records_test;

namespace {

// Feeds small CSV texts through battle items, upgrade steps and reward records, then checks the
// values they end up with. MakeStep turns a header and one row into a step, and ApplyUpgrade
// changes the item handed to it, so repeated calls on one item build on each other. Several
// percent columns are held as fractions, while other columns are taken as written. The reward
// cases read whole tables, where the row ids decide how the lists are filled. A console capture
// must be opened before the call whose log lines are checked.
class PowerUpRewardTest : public RecordsTest {
protected:
    // Builds a step from one data row. The at(0) call throws if the text gave no row, instead of
    // reading past the end.
    template <class Step>
    static Step MakeStep(const std::string& header, const std::string& row) {
        Step s;
        s.ParseData(Rows(header + "\n" + row + "\n").at(0));
        return s;
    }
};

TEST_F(PowerUpRewardTest, ItemsParseTheirColumns) {
    MeteorItemData meteor;
    meteor.ParseData(Rows("id,type,cooldown,num_of_meteor,damage,area_of_effect,explode_radius,ignore_resistance,"
                          "damage_percent,damage_percent_time\n0,1,40,5,120,1.5,2,0.2,3,4\n")[0]);
    EXPECT_EQ(meteor.NumOfMeteor, 5);
    EXPECT_FLOAT_EQ(meteor.Cooldown, 40);
    EXPECT_FLOAT_EQ(meteor.Radius, 2);
    // The cell holds 3 and the field holds 3 / 100, whereas damage, cooldown and radius are kept
    // as given.
    EXPECT_FLOAT_EQ(meteor.DamagePercent, 0.03f);
    LandMineItemData mine;
    mine.ParseData(Rows("land_mine_region,land_mine_range,land_mine_damage,land_mine_damage_type,land_mine_time,"
                        "land_mine_bonus_taken_hp,land_mine_percent_dead\n1.5,0.8,300,2,1,10,5\n")[0]);
    EXPECT_EQ(mine.LandMineDamageType(), 2);
    EXPECT_FLOAT_EQ(mine.BonusDamageHp, 0.1f);
    EXPECT_FLOAT_EQ(mine.HPPercentInstantDead, 0.05f);
    HealingWardItemData ward;
    ward.ParseData(Rows("area_of_effect,duration,heal_per_sec,imortal_time\n2,6,30,1\n")[0]);
    // The column is spelled "imortal_time" in the table, and the field is filled from that
    // spelling.
    EXPECT_FLOAT_EQ(ward.ImmortalTime, 1);
    RorozItemData roroz;
    roroz.ParseData(Rows("stun_ratio,time_stun,reduce_time,life_steal\n20,1,0.5,10\n")[0]);
    EXPECT_FLOAT_EQ(roroz.StunRatio, 0.2f);
    EXPECT_FLOAT_EQ(roroz.LifeSteal, 0.1f);
    // There is no hp column in this row, so the field stays at zero.
    EXPECT_FLOAT_EQ(roroz.Hp, 0);
    EXPECT_EQ(RorozItemData::HeroId, 1);
}

TEST_F(PowerUpRewardTest, UpgradeStepsRaiseTheirItem) {
    MeteorItemData meteor;
    meteor.Radius = 2;
    meteor.Cooldown = 8;
    auto aoe = MakeStep<MeteorUpgradeData>("type,value", "2,50");
    PowerUpUpgradeRules::ApplyUpgrade(aoe, meteor);
    // Step type 2 raises the radius by a percentage of its current value, so steps compound: 2 *
    // 1.5 = 3, then 3 * 1.5 = 4.5.
    EXPECT_FLOAT_EQ(meteor.Radius, 3);
    PowerUpUpgradeRules::ApplyUpgrade(aoe, meteor);
    EXPECT_FLOAT_EQ(meteor.Radius, 4.5f);

    engine::ConsoleCapture capture;
    // The id and type are set because the expected log line names both.
    meteor.SetId(0);
    meteor.SetType(1);
    // Step type 1 subtracts its value: 8 - 10 = -2. A negative cooldown is refused, so the item
    // keeps 8 and the log shows the rejected number.
    PowerUpUpgradeRules::ApplyUpgrade(MakeStep<MeteorUpgradeData>("type,value", "1,10"), meteor);
    EXPECT_FLOAT_EQ(meteor.Cooldown, 8);
    EXPECT_TRUE(capture.Contains("PowerUpItemData id=0, type=1, Cooldown=-2"));

    LandMineItemData mine;
    // One step can change two fields: value 5 becomes 0.05 of bonus damage and instant_kill 2
    // becomes 0.02, both on top of zero.
    PowerUpUpgradeRules::ApplyUpgrade(MakeStep<LandMineUpgradeData>("type,value,instant_kill", "4,5,2"), mine);
    EXPECT_FLOAT_EQ(mine.BonusDamageHp, 0.05f);
    EXPECT_FLOAT_EQ(mine.HPPercentInstantDead, 0.02f);

    RorozItemData roroz;
    // These three steps go to the same item and touch different fields. The extra column of type 0
    // raises armor and resistance together, each by 10.
    PowerUpUpgradeRules::ApplyUpgrade(
        MakeStep<RorozUpgradeData>("type,value,increase_armor_resistance", "0,100,10"), roroz);
    PowerUpUpgradeRules::ApplyUpgrade(MakeStep<RorozUpgradeData>("type,value,increase_attack_speed", "3,20,15"), roroz);
    // Only the chance is scaled here: 10 becomes a ratio of 0.1, while the duration of 1.5 is used
    // as it is.
    PowerUpUpgradeRules::ApplyUpgrade(MakeStep<RorozUpgradeData>("type,value,stun_duration", "4,10,1.5"), roroz);
    EXPECT_FLOAT_EQ(roroz.Hp, 100);
    EXPECT_FLOAT_EQ(roroz.Armor, 10);
    EXPECT_FLOAT_EQ(roroz.Resistance, 10);
    EXPECT_FLOAT_EQ(roroz.Damage, 20);
    EXPECT_FLOAT_EQ(roroz.AttackSpeed, 15);
    EXPECT_FLOAT_EQ(roroz.StunRatio, 0.1f);
    EXPECT_FLOAT_EQ(roroz.StunTime, 1.5f);

    FrozenItemData frozen;
    // A single value feeds both reductions, so armor and resistance each get 3.
    PowerUpUpgradeRules::ApplyUpgrade(MakeStep<FrozenUpgradeData>("type,value", "4,3"), frozen);
    EXPECT_FLOAT_EQ(frozen.ReduceArmor, 3);
    EXPECT_FLOAT_EQ(frozen.ReduceResistance, 3);
    HealingWardItemData ward;
    PowerUpUpgradeRules::ApplyUpgrade(MakeStep<HealingUpgradeData>("type,value", "0,-2"), ward);
    EXPECT_FLOAT_EQ(ward.Duration, -2);  // the duration setter is not guarded
    // A step of another item's kind changes nothing.
    PowerUpUpgradeRules::ApplyUpgrade(MakeStep<FrozenUpgradeData>("type,value", "0,5"), meteor);
    EXPECT_FLOAT_EQ(meteor.Radius, 4.5f);
}

TEST_F(PowerUpRewardTest, StepTexts) {
    auto roroz0 = MakeStep<RorozUpgradeData>("type,value,increase_armor_resistance", "0,100,10");
    // {0} takes the step's value and {1} the extra column that belongs to its type, here 10 from
    // increase_armor_resistance.
    EXPECT_EQ(PowerUpUpgradeRules::GetDescription(roroz0, 0, "+{0} hp, +{1} armor"), "+100 hp, +10 armor");
    auto meteor = MakeStep<MeteorUpgradeData>("type,value,burn_percent", "4,3,20");
    EXPECT_EQ(PowerUpUpgradeRules::GetDescription(meteor, 4, "{0}s burn of {1}%"), "3s burn of 20%");
    engine::ConsoleCapture capture;
    auto frozen = MakeStep<FrozenUpgradeData>("type,value", "0,1");
    // When the template cannot be filled for this step, the result is an empty text and a log
    // line, not a half-filled sentence.
    EXPECT_EQ(PowerUpUpgradeRules::GetDescription(frozen, 0, "{0} and {1}"), "");
    EXPECT_FALSE(capture.Lines().empty());
}

TEST_F(PowerUpRewardTest, InvestDaysAndVideoRewards) {
    // The last two rows share item_id 3, so that day holds two gifts in row order and the list has
    // four days, not five.
    auto days = InvestItemData::ReadInvestData(
        Rows("item_id,id,quantity,type\n0,0,50,0\n1,0,60,0\n2,0,70,0\n3,0,80,0\n3,0,500,9\n"));
    ASSERT_EQ(days.size(), 4u);
    ASSERT_EQ(days[3]->GetGifts().size(), 2u);
    EXPECT_EQ(days[3]->GetGifts()[0].Quantity(), 80);
    EXPECT_EQ(days[3]->GetGifts()[1].Type(), 9);

    engine::ConsoleCapture capture;
    auto videos = RewardVideoData::ReadRewardVideoData(
        Rows("id,gift,require_number\n2,0@20@0,1\n2,0@1@17,\n3,,2\n4,0@x@9,3\n", "reward_video"));
    // The list is indexed by id, so ids 2 to 4 need five entries. The second row of id 2 adds a
    // gift, and its empty require_number leaves the 1 from the first row.
    ASSERT_EQ(videos.size(), 5u);
    EXPECT_EQ(videos[2]->rewardId, RewardVideoType::WorldMapReward0);
    EXPECT_EQ(videos[2]->GetGifts().size(), 2u);
    EXPECT_EQ(videos[2]->RequireNumber(), 1);
    EXPECT_TRUE(videos[3]->GetGifts().empty());
    EXPECT_TRUE(videos[4]->GetGifts().empty());  // a bad gift cell grants nothing
    EXPECT_TRUE(capture.Contains("Table reward_video, row 5, column \"gift\""));
}

TEST_F(PowerUpRewardTest, AdDropsAndFacebookRewards) {
    auto drops = CSVReader::ParseRows<ItemDropAdsData>(Rows("id,name,value,percent\n0,meteor,1,0.2\n1,frozen,2,0.3\n"));
    // The table stores a fraction and the accessor returns percent: 0.2 * 100 = 20.
    EXPECT_FLOAT_EQ(drops[0]->percentDrop(), 20);
    EXPECT_FLOAT_EQ(drops[1]->percentDrop(), 30);
    // Chances are summed in list order: the first entry covers up to 20 and the second up to 20 +
    // 30 = 50. So 45 picks 1, 10 picks 0, and 60 lies past both and gives -1.
    EXPECT_EQ(ItemDropAdsData::PickDrop(drops, 45), 1);
    EXPECT_EQ(ItemDropAdsData::PickDrop(drops, 60), -1);
    EXPECT_EQ(ItemDropAdsData::PickDrop(drops, 10), 0);

    auto fb = CSVReader::ParseRows<FBItemData>(Rows("id,quantity,type,gift\n0,1,0,5@10\n1,5,0,\n2,1,0\n"));
    // The amount is the second part of "5@10". With the flag set, 3 is accepted; without it, 3
    // gives 0 but 1, the row's own quantity, gives 10.
    EXPECT_EQ(fb[0]->GetQuantityGift(3, true), 10);
    EXPECT_EQ(fb[0]->GetQuantityGift(3, false), 0);
    EXPECT_EQ(fb[0]->GetQuantityGift(1, false), 10);
    EXPECT_EQ(fb[1]->GetQuantityGift(3, true), 0);
    // This row ends before the gift column, which leaves the gift unset.
    EXPECT_FALSE(fb[2]->Gifts());
}

} // namespace
