// The small loaders' grouping rules on small fixtures: VIP levels and prices, hero trials,
// gift-code columns, enemy variants and skills, seven-day fillers, Great War conditions and the
// wrapped random gifts.
#include <gtest/gtest.h>

#include "data/events/EventDataLoader.h"
#include "data/gifts/GiftData.h"
#include "data/gifts/RewardDataLoaders.h"
#include "data/hub/BaseData.h"
#include "data/quests/QuestDataLoaders.h"
#include "data/quests/SmallQuestData.h"
#include "data/shop/SaleBundleItemData.h"
#include "data/shop/VipData.h"
#include "data/shop/VipDataLoader.h"
#include "data/units/BaseUnitData.h"
#include "data/units/UnitTableLoaders.h"
#include "engine/core/Console.h"
#include "engine/core/Resources.h"

namespace {
// Each test adds small tables as text under fx/ and points the loader's path fields at them, then
// reads the results back from BaseData. The reset keeps one test's lists out of the next.
class SmallLoadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Singleton<BaseData>::Reset();
        engine::Resources::SetRoot(GW_ASSETS_DIR);
    }
    void TearDown() override { Singleton<BaseData>::Reset(); }
    // Turns a missing list into an empty vector, so a loader that registered nothing fails on the
    // size check instead of on a null dereference.
    template <class T>
    static std::vector<std::shared_ptr<T>> All(LocalDataType key) {
        auto list = BaseData::Instance().GetAllLocalData<T>(key);
        return list ? *list : std::vector<std::shared_ptr<T>>{};
    }
};
} // namespace

TEST_F(SmallLoadersTest, VipLevelsCollectBuffsAndPricesOnlyWhenCountsMatch) {
    // Buffs 0 and 1 both have the value 15 and differ in is_ratio: with 1 it is a percentage and
    // Value() gives 0.15, with 0 it stays 15. The last column feeds IsReduce().
    engine::Resources::AddText("fx/vip_buff", "id,quantity,type,is_ratio,buff_type,value,is_redure\n"
                                              "0,0,0,1,2,15,0\n1,0,0,0,5,15,1\n2,0,0,0,1,1,0\n3,0,0,1,9,10,1\n4,0,0,0,1,2,0\n5,0,0,1,3,20,0\n");
    engine::Resources::AddText("fx/vip_price", "id,quantity,type,price\n0,0,23,0\n1,0,23,100\n");
    // Rows with the same id form one level: level 0 gets buffs 0 and 1, level 1 gets 3, -1 and 5.
    engine::Resources::AddText("fx/vip_stats", "id,item_buff_id\n0,0\n0,1\n1,3\n1,-1\n1,5\n");
    engine::Resources::AddText("fx/vip_mine", "percent\n0\n5\n");
    VipDataLoader loader;
    loader.vipBuff = "fx/vip_buff";
    loader.vipPrice = "fx/vip_price";
    loader.vipStats = "fx/vip_stats";
    loader.vipCrystalMine = "fx/vip_mine";
    loader.LoadData();
    auto buffs = All<VipBuffItemData>(LocalDataType::VipBuffItem);
    ASSERT_EQ(buffs.size(), 6u);
    EXPECT_FLOAT_EQ(buffs[0]->Value(), 0.15f);
    EXPECT_FLOAT_EQ(buffs[0]->ValuePercent(), 15);
    EXPECT_FLOAT_EQ(buffs[1]->Value(), 15);
    EXPECT_TRUE(buffs[1]->IsReduce());
    auto levels = All<VipItemData>(LocalDataType::VipItem);
    ASSERT_EQ(levels.size(), 2u);
    // The raw id list keeps the -1, while GetBuffsItem skips it and resolves the other two to
    // records. Code that pairs the two lists by position would go wrong after the gap.
    EXPECT_EQ(levels[1]->BuffsId(), std::vector<int>({3, -1, 5}));
    auto got = levels[1]->GetBuffsItem();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]->Id(), 3);
    EXPECT_EQ(got[1]->Id(), 5);
    // The points of level 1 are the price in its own row, 100.
    EXPECT_FLOAT_EQ(levels[1]->VipPoint(), 100);
    EXPECT_EQ(BaseData::Instance().GetLocalData<float>(LocalDataType::VipCrystalMine, 1), 5.0f);

    // One price row short: no level gets a price.
    engine::Resources::AddText("fx/vip_price_short", "id,quantity,type,price\n0,0,23,0\n");
    // Two levels now face one price row. Level 0 has a matching row but must stay without a price
    // too, since a count mismatch drops them together.
    loader.vipPrice = "fx/vip_price_short";
    engine::ConsoleCapture cap;
    loader.LoadData();
    for (auto& level : All<VipItemData>(LocalDataType::VipItem)) EXPECT_EQ(level->priceItem, nullptr);
    EXPECT_TRUE(cap.Contains("[Data] VIP price rows"));
}

TEST_F(SmallLoadersTest, TrialHeroItemsGroupAndSortGiftCodesSplitByColumn) {
    // Item 3 appears in the first and third rows, with item 1 between them, so rows are grouped by
    // item_id even when they aren't adjacent, and the groups come out sorted as 1, 2, 3. The
    // second row of item 3 leaves hero_id blank and must not overwrite the 4 from its first row.
    engine::Resources::AddText("fx/trial", "item_id,id,quantity,type,hero_id\n3,0,10,0,4\n1,0,20,0,2\n3,0,30,9,\n2,0,40,0,5\n");
    TrialHeroDataLoader trial;
    trial.trialHero = "fx/trial";
    trial.LoadData();
    auto items = All<TrialHeroData>(LocalDataType::TrialHero);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->itemId, 1);
    EXPECT_EQ(items[2]->itemId, 3);
    EXPECT_EQ(items[2]->ListRewards().size(), 2u);
    EXPECT_EQ(items[2]->HeroId(), 4);

    // Codes are collected row by row, so A and C come before Z. The column named other matches no
    // event and its codes are dropped.
    engine::Resources::AddText("fx/codes", "event_10,event_2,other,event_1_a\nA,B,X,C\nZ,D,Y,\n");
    GiftCodeEventDataLoader codes;
    codes.tripleEventData = "fx/codes";
    codes.LoadData();
    // "event_10" contains "event_1": both columns go to the first list, in column order.
    EXPECT_EQ(*BaseData::Instance().GetAllLocalData<std::string>(LocalDataType::TRIPLE_EVENT_GIFTCODE0),
              std::vector<std::string>({"A", "C", "Z", ""}));
    EXPECT_EQ(*BaseData::Instance().GetAllLocalData<std::string>(LocalDataType::TRIPLE_EVENT_GIFTCODE1),
              std::vector<std::string>({"B", "D"}));
    // The third list has no column, yet it must be registered as an empty list, because the result
    // is dereferenced here without a check.
    EXPECT_TRUE(BaseData::Instance().GetAllLocalData<std::string>(LocalDataType::TRIPLE_EVENT_GIFTCODE2)->empty());
}

TEST_F(SmallLoadersTest, EnemiesShareSkillListsAndMismatchedTablesRegisterNothing) {
    const char* head = "id,health,gold_drop\n";
    engine::Resources::AddText("fx/en", std::string(head) + "0,10,1\n1,20,2\n2,30,3\n3,40,4\n");
    engine::Resources::AddText("fx/eh", std::string(head) + "0,15,1\n1,25,2\n2,35,3\n3,45,4\n");
    // Two rows for four enemies. The table serves as both the challenge and the tournament table,
    // so the warning is expected twice, once for each.
    engine::Resources::AddText("fx/ec", std::string(head) + "0,18,1\n1,28,2\n");  // shorter
    // The file name gives the enemy and the skill number. The rows are read by difficulty: the
    // tournament enemy takes the third row, with cooldown 7.
    engine::Resources::AddText("fx/skills/enemy3_skill0", "cooldown,value\n5,1\n6,2\n7,3\n");
    engine::Resources::AddText("fx/skills/enemy3_skill2", "cooldown,value\n9,1\n9,2\n9,3\n");
    EnemyDataLoader loader;
    loader.enemy = "fx/en";
    loader.enemyHard = "fx/eh";
    loader.enemyChallenge = "fx/ec";
    loader.enemyTournament = "fx/ec";
    loader.enemySkillFolder = "fx/skills";
    loader.enemySkills = {"enemy3_skill0", "enemy3_skill2"};
    engine::ConsoleCapture cap;
    loader.LoadData();
    auto normal = All<BaseEnemyData>(LocalDataType::EnemyNormal);
    auto tournament = All<BaseEnemyData>(LocalDataType::EnemyTournament);
    ASSERT_EQ(normal.size(), 4u);
    ASSERT_EQ(tournament.size(), 4u);
    // Tournament enemies carry the CHALLENGE type, which is also why they use the challenge row of
    // the skill tables.
    EXPECT_EQ(tournament[3]->enemyDataType, EnemyDataType::CHALLENGE);
    // The short challenge table: the normal rows stand in, said once.
    EXPECT_FLOAT_EQ(tournament[3]->health, 40);
    EXPECT_EQ(cap.Count("shorter than the normal one"), 2);
    // The skill numbers are 0 and 2, but the list is packed into two entries, so a position in it
    // isn't the skill number.
    ASSERT_EQ(normal[3]->GetSkills()->size(), 2u);
    EXPECT_TRUE(normal[0]->GetSkills()->empty());
    // Tournament enemies read the challenge row of their skill tables.
    EXPECT_FLOAT_EQ((*tournament[3]->GetSkills())[0].Cooldown(), 7);

    // The first load registered EnemyNormal; without this reset the check below would find that
    // old list.
    Singleton<BaseData>::Reset();
    // One hard row against four normal ones. Unlike a short challenge table, which the normal rows
    // fill in, this mismatch stops the registration, so even the complete normal table is absent
    // afterwards.
    engine::Resources::AddText("fx/eh_short", std::string(head) + "0,15,1\n");
    loader.enemyHard = "fx/eh_short";
    loader.LoadData();
    EXPECT_FALSE(BaseData::Instance().HasLocalData(LocalDataType::EnemyNormal));
    EXPECT_TRUE(cap.Contains("[ReadEnemy] Error enemy and enemy hard match count mismatch"));
}

TEST_F(SmallLoadersTest, EventTablesDropFillersWrapRandomsAndAttachConditions) {
    engine::Resources::AddText("fx/sign", "item_id,id,quantity,type\n1,0,5,0\n2,0,6,0\n3,0,7,0\n");
    // Both rows go into one random item with id 0 and type -1. The rows are its possible contents,
    // with rate points of 60 and 40.
    engine::Resources::AddText("fx/rune", "item_id,id,quantity,type,rate_point,minimum,maximum,value\n0,-1,1,12,60,1,2,1\n1,-1,1,12,40,1,2,2\n");
    // Item 0 has two rows and the second carries a condition, so it ends up with two items and one
    // condition. Item 1 has blank condition cells, and its conditions pointer stays null instead
    // of pointing to an empty list.
    engine::Resources::AddText("fx/war", "item_id,id,quantity,type,condition_type,condition_value\n0,0,100,0,,\n0,0,1,84,1,10\n1,0,3,84,,\n");
    // The quest ids are 0 and 4, so the maximum must be 4 + 1 = 5, one slot per possible id, and
    // not the row count of 2.
    engine::Resources::AddText("fx/quests", "item_id,id,order,description,type,target,loop,count,victim,reward,limit\n"
                                            "0,0,0,a,PLAY,PLAY,0,1,,0_1_0,\n4,0,0,b,PLAY,PLAY,0,1,,0_1_0,\n");
    EventDataLoader loader;
    loader.sevenDaySignInQuestText = "fx/sign";
    loader.runePackRandom0 = "fx/rune";
    loader.great_war_campaign_bonus = "fx/war";
    loader.refundQuestData = "fx/quests";
    loader.ReadSevenDayOfflineEvent();
    loader.ReadLunarNewYearEvent();
    loader.ReadGreatWarEvent();
    loader.ReadRefundQuestEvent();
    // Ids 1 to 3 with no 0: the filler at 0 holds nothing and is dropped.
    auto sign = All<GiftItemLocalData>(LocalDataType::EVENT_SEVEN_DAY_OFFLINE_SIGN_IN_GIFT);
    ASSERT_EQ(sign.size(), 3u);
    // With the filler gone, position and id differ by one: index 0 holds id 1. Readers must go by
    // Id() and not by position.
    EXPECT_EQ(sign[0]->Id(), 1);
    auto wrapped = All<RandomItemLocalData>(LocalDataType::EVENT_NEW_YEAR_EXCHANGE_REWARD_RANDOM_RUNE_0);
    ASSERT_EQ(wrapped.size(), 1u);
    EXPECT_EQ(wrapped[0]->Id(), 0);
    EXPECT_EQ(wrapped[0]->Type(), -1);
    EXPECT_EQ(wrapped[0]->ItemsData.size(), 2u);
    auto war = All<SaleBundleItemData>(LocalDataType::GREAT_WAR_CAMPAIGN_BONUS);
    ASSERT_EQ(war.size(), 2u);
    ASSERT_TRUE(war[0]->conditions);
    EXPECT_EQ(war[0]->conditions->size(), 1u);
    EXPECT_EQ(war[0]->NumberItem(), 2);  // the condition row is also one of its items
    EXPECT_FALSE(war[1]->conditions);
    EXPECT_EQ(BaseData::Instance().configQuest.MaxNumberRefundQuest, 5);
}
