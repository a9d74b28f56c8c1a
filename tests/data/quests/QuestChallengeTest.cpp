// Quest records, challenge rules and the status and hazard rows.
#include "tests/data/RecordsTestUtil.h"

#include "data/quests/ChallengeData.h"
#include "data/units/EnvironmentData.h"
#include "data/quests/QuestItemData.h"

using namespace records_test;
using LocalData::GiftItem;
using LocalData::GiftList;

namespace {

// Runs quest, challenge and status tables through their readers and checks both the grouping of
// rows and the rules on the result. Quest rows that share an item_id become one record whose steps
// are filled by the row's id, with counts and rewards kept in separate lists that must match in
// length. Challenge rows are grouped by map, and each condition is then judged against a set of
// usage numbers. The last part covers plain rows, where some columns turn from percent into
// fractions.
class QuestChallengeTest : public RecordsTest {
protected:
    // Reads quests the same way for the base record and for derived ones. The name "quests" is
    // what the log checks look for.
    template <class T = QuestItemData>
    std::vector<std::shared_ptr<T>> Quests(const std::string& table) {
        return CSVReader::ReadItemLocalData<T>(Rows(table, "quests"), "item_id", "item_type");
    }
};

// Rows below must follow this column order, and empty cells are written as bare commas to hold
// their place.
const std::string kHeader = "item_id,id,order,description,type,target,loop,count,victim,reward,limit\n";

TEST_F(QuestChallengeTest, StepsCountsAndRewardsByStepIndex) {
    // All three rows belong to item_id 0, and their "id" cell is the step index. Empty cells in
    // later rows leave earlier values alone, so type, target and loop come from the first row
    // while the limit comes from the third.
    auto quests = Quests(kHeader +
                         "0,0,2, Kill goblins ,KILL,ENEMY,1,5,3@@7@,0_200_0,\n"
                         "0,1,,,,,,10,,0_200_0@9_50_9,\n"
                         "0,2,,,,,,20,,0_500_0,4\n");
    ASSERT_EQ(quests.size(), 1u);
    const auto& q = *quests[0];
    EXPECT_EQ(q.Id(), 0);
    EXPECT_EQ(q.ItemId(), 0);
    EXPECT_EQ(q.Order(), 2);
    EXPECT_EQ(q.Description(), "Kill goblins");
    EXPECT_EQ(q.QuestType(), QUEST_TYPE::KILL);
    EXPECT_EQ(q.TargetType(), TARGET_TYPE::ENEMY);
    EXPECT_TRUE(q.IsLoop());
    EXPECT_EQ(q.Counts(), (std::vector<int>{5, 10, 20}));
    // Empty parts of "3@@7@" are dropped and do not become zeros.
    EXPECT_EQ(q.Victims(), (std::vector<int>{3, 7}));
    EXPECT_EQ(q.Limit(), 4);
    auto rewards = q.GetRawRewards();
    ASSERT_TRUE(rewards);
    ASSERT_EQ(rewards->size(), 3u);
    // Inside a reward cell "@" separates gifts and "_" separates id, quantity and type, so step 1
    // holds two gifts.
    EXPECT_EQ((*rewards)[1], (GiftList{GiftItem(0, 200, 0), GiftItem(9, 50, 9)}));
}

TEST_F(QuestChallengeTest, MismatchedCountsAndRewardsGiveNone) {
    engine::ConsoleCapture capture;
    // The third row has a reward but no count, giving two counts against three reward steps. Steps
    // could no longer be paired, so no rewards are returned at all and a log line is written.
    auto quests = Quests(kHeader + "0,0,,,PLAY,PLAY,,5,,0_1_0,\n0,1,,,,,,10,,0_2_0,\n0,2,,,,,,,,0_3_0,\n");
    EXPECT_EQ(quests[0]->Counts().size(), 2u);
    EXPECT_FALSE(quests[0]->GetRawRewards());
    EXPECT_TRUE(capture.Contains("[Quest] Get Reward null"));
}

TEST_F(QuestChallengeTest, AStepIndexAheadAddsEmptyStepsAndBadRewardsAreSkipped) {
    engine::ConsoleCapture capture;
    // The index jumps from 0 to 3, so steps 1 and 2 are created empty to keep positions equal to
    // step indexes. In the last cell only "9_5_9" is usable: "x_1_0" has a bad number and "1_2"
    // lacks a part, which gives two log lines for one row.
    auto quests = Quests(kHeader + "0,0,,,PLAY,PLAY,,1,,0_1_0,\n0,3,,,,,,2,,9_5_9@x_1_0@1_2,\n");
    const auto& rewards = quests[0]->listRewards;
    ASSERT_EQ(rewards.size(), 4u);
    EXPECT_TRUE(rewards[1].empty());
    EXPECT_TRUE(rewards[2].empty());
    EXPECT_EQ(rewards[3], GiftList{GiftItem(9, 5, 9)});
    EXPECT_EQ(capture.Count("Table quests, row 3, column \"reward\""), 2);
}

TEST_F(QuestChallengeTest, TypeNamesAreExactOrNumbers) {
    // Names match by exact case, and the enum's number written as text works too, so "1" and
    // "KILL" are equal but "kill" is nothing.
    struct Case { const char* cell; std::optional<QUEST_TYPE> type; } cases[] = {
        {"KILL", QUEST_TYPE::KILL}, {"1", QUEST_TYPE::KILL}, {"kill", std::nullopt},
        {"ENHANCE_FAIL", QUEST_TYPE::ENHANCE_FAIL}, {"Kill", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(ParseQuestType(c.cell), c.type) << c.cell;
    EXPECT_EQ(ParseTargetType("OPEN_RUNE_CHEST"), TARGET_TYPE::OPEN_RUNE_CHEST);
    EXPECT_EQ(ParseTargetType("41"), TARGET_TYPE::OPEN_RUNE_CHEST);

    engine::ConsoleCapture capture;
    // An unknown type name falls back to NONE with a log line, and the record is still made. A
    // loop cell of 0 and an empty one both mean no loop.
    auto quests = Quests(kHeader + "0,0,,,kill,MAP,0,1,,,\n1,0,,,BUY,GEM,,1,,,\n");
    EXPECT_EQ(quests[0]->QuestType(), QUEST_TYPE::NONE);
    EXPECT_TRUE(capture.Contains("column \"type\""));
    EXPECT_FALSE(quests[0]->IsLoop());
    EXPECT_FALSE(quests[1]->IsLoop());
    EXPECT_EQ(QuestCount(quests), 2);
    EXPECT_EQ(QuestCount(std::vector<std::shared_ptr<QuestItemData>>{}), 0);
}

TEST_F(QuestChallengeTest, SevenDayQuestsKnowTheirDay) {
    // The derived record reads its day and still goes through the shared step handling, so the
    // count is there as well.
    auto quests = Quests<SevenDayQuestItemData>(
        "item_id,id,day_id,type,target,count,reward\n0,0,3,PLAY,PLAY,2,0_10_0\n");
    EXPECT_EQ(quests[0]->DayIndex(), 3);
    EXPECT_EQ(quests[0]->Counts(), std::vector<int>{2});
}

// ---------------- challenge ----------------

TEST_F(QuestChallengeTest, ChallengeRowsGroupByMapInTableOrder) {
    // Map 5 returns after map 7 and joins its earlier record. The list follows first appearance,
    // so a position is not a map id.
    auto list = ChallengeData::ReadChallengeData(
        Rows("map_id,condition_type,condition_value\n5,3,2\n7,6,15\n5,5,0\n"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->MapId(), 5);
    ASSERT_EQ(list[0]->Conditions().size(), 2u);
    EXPECT_EQ(list[0]->Conditions()[0].ConditionType(), ChallengeConditionType::MAGE);
    EXPECT_EQ(list[0]->Conditions()[1].ConditionType(), ChallengeConditionType::HERO_USE);
    EXPECT_EQ(list[1]->Conditions()[0].ConditionValue, 15);
    ChallengeData empty;
    EXPECT_TRUE(empty.Conditions().empty());
    // Without a condition_type column the type is 0, which is BARRACK.
    auto noType = ChallengeData::ReadChallengeData(Rows("map_id\n1\n"));
    EXPECT_EQ(noType[0]->Conditions()[0].ConditionType(), ChallengeConditionType::BARRACK);
}

TEST_F(QuestChallengeTest, ChallengeRulesAsATableOfCases) {
    // Types 0 to 5 compare the usage number at the same position with the value as an upper limit:
    // type 3 with limit 2 passes at 2 and fails at 3. Type 6 is a lower limit on the last number,
    // so 15 passes and 14 fails. Types 7 to 10 ignore the value and want just one of the first
    // four numbers in use: type 9 passes with {0, 0, 4, 0} but fails with {1, 0, 4, 0}. Types 11
    // and 12 pass even with nines throughout.
    struct Case { int type, value; MapDataUse use; bool pass; } cases[] = {
        {3, 2, {0, 0, 0, 2, 0, 0, 0}, true},   {3, 2, {0, 0, 0, 3, 0, 0, 0}, false},
        {6, 15, {0, 0, 0, 0, 0, 0, 15}, true}, {6, 15, {0, 0, 0, 0, 0, 0, 14}, false},
        {0, 1, {2, 0, 0, 0, 0, 0, 0}, false},  {1, 1, {0, 1, 0, 0, 0, 0, 0}, true},
        {2, 0, {0, 0, 1, 0, 0, 0, 0}, false},  {4, 3, {0, 0, 0, 0, 3, 0, 0}, true},
        {5, 0, {0, 0, 0, 0, 0, 1, 0}, false},  {9, 0, {0, 0, 4, 0, 0, 0, 0}, true},
        {9, 0, {1, 0, 4, 0, 0, 0, 0}, false},  {7, 0, {3, 0, 0, 0, 0, 0, 0}, true},
        {8, 0, {0, 2, 0, 1, 0, 0, 0}, false},  {10, 0, {0, 0, 0, 5, 0, 0, 0}, true},
        {11, 0, {9, 9, 9, 9, 9, 9, 0}, true},  {12, 0, {9, 9, 9, 9, 9, 9, 0}, true},
    };
    for (const auto& c : cases) {
        ChallengeCondition rule;
        rule.conditionType = c.type;
        rule.ConditionValue = c.value;
        // The type is printed because a failure in this loop would otherwise not show which case
        // broke.
        EXPECT_EQ(rule.IsPass(c.use), c.pass) << "type " << c.type;
    }
}

// ---------------- status and hazard rows ----------------

TEST_F(QuestChallengeTest, PoisonBleedAndHazardRows) {
    // Both columns are percent in the table and fractions in the record: 30 becomes 0.3.
    PoisonAffectStatData poison(Rows("reduce_movespeed_percent,reduce_attackspeed_percent\n30,20\n")[0]);
    EXPECT_FLOAT_EQ(poison.ReduceMoveSpeedPercent(), 0.3f);
    EXPECT_FLOAT_EQ(poison.ReduceAttackSpeedPercent(), 0.2f);
    // Missing columns read as zero, so a row with only an id is accepted.
    BleedAffectStatData bleed(Rows("id\n0\n")[0]);
    EXPECT_FLOAT_EQ(bleed.ReduceAttackPercent(), 0);
    // None of these columns is scaled, so every checked number equals its cell.
    PinealExplodeData pine(Rows("damage,damage_type,stun_time,region,cooldown\n500,1,2,1.5,30\n")[0]);
    EXPECT_FLOAT_EQ(pine.Damage, 500);
    EXPECT_EQ(pine.DamageType(), 1);
    EXPECT_FLOAT_EQ(pine.StunTime, 2);
    EXPECT_FLOAT_EQ(pine.Region, 1.5f);
    EXPECT_FLOAT_EQ(pine.Cooldown, 30);
}

} // namespace
