// The enemy pool: the table of the battle's mode and difficulty, first in first out by kind, the
// record applied at every take, the spawn's five increases, striking down the whole field, and
// the clip sets enemies play from.
#include "battle/core/EnemySpawnInfo.h"
#include "battle/enemies/EnemySounds.h"
#include "data/hub/BaseData.h"
#include "data/units/BaseUnitData.h"
#include "foundation/util/RandomUtils.h"
#include "tests/battle/enemies/EnemyTestKit.h"

using namespace enemytest;

namespace {
// Checks how enemies leave and re-enter the spawner's pool and which numbers they carry, then the
// clip choice, skill cooldowns and shipped tables. A take from the pool sets the maxima from the
// table of the current mode, and Init then starts the current values from them, so the two calls
// must keep that order. The selected mode, the difficulty and the kill event live outside the
// fixture, so a test that changes them puts them back. The sound test needs no battle, and the
// table test starts one of its own.
class EnemyPoolTest : public EnemyFixture {};
}  // namespace

TEST_F(EnemyPoolTest, TheTableFollowsModeAndDifficulty) {
    using Gameplay::StartGameData;
    // The two tournament rows differ only in difficulty and expect the same table: the mode
    // decides first, and difficulty counts only in the campaign.
    struct Case {
        Data::GameMode mode;
        Data::DifficultyType difficulty;
        LocalDataType table;
    } cases[] = {
        {Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL, LocalDataType::EnemyNormal},
        {Data::GameMode::CAMPAIGN, Data::DifficultyType::NIGHTMARE, LocalDataType::EnemyHard},
        {Data::GameMode::CAMPAIGN, Data::DifficultyType::HELL, LocalDataType::EnemyChallenge},
        {Data::GameMode::TOURNAMENT, Data::DifficultyType::HELL, LocalDataType::EnemyTournament},
        {Data::GameMode::TOURNAMENT, Data::DifficultyType::NORMAL, LocalDataType::EnemyTournament},
    };
    auto mode = StartGameData::selectedMode;
    auto difficulty = StartGameData::selectedDifficulty;
    for (const Case& c : cases) {
        StartGameData::selectedMode = c.mode;
        StartGameData::selectedDifficulty = c.difficulty;
        // The table is asked for only after this call, which takes in the mode and difficulty just
        // set.
        spawner->SetEnemyType();
        EXPECT_EQ(spawner->EnemyTable(), c.table);
    }
    // These are static and would leak into later tests; the spawner is then told again so that it
    // matches them.
    StartGameData::selectedMode = mode;
    StartGameData::selectedDifficulty = difficulty;
    spawner->SetEnemyType();
}

TEST_F(EnemyPoolTest, QueuesAreFirstInFirstOutAndEveryTakeReadsTheRecord) {
    while (spawner->PooledCount(1) > 0) spawner->GetEnemy(1);
    // The queue has been drained, so both takes must create, and later only these two can be in
    // it.
    BaseEnemy* a = spawner->GetEnemy(1);
    BaseEnemy* b = spawner->GetEnemy(1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, b) << "an empty queue makes a new enemy each time";
    float health = a->maxHealth, speed = a->maxMoveSpeed;
    a->maxMoveSpeed = 0.01f;  // a lowered speed of its last life
    spawner->PushEnemy(a);
    spawner->PushEnemy(b);
    // A second entry would hand one live object to two spawns. The count stays 2 and a keeps its
    // place at the front.
    spawner->PushEnemy(a);  // pushed twice: queued once
    EXPECT_EQ(spawner->PooledCount(1), 2);
    BaseEnemy* c = spawner->GetEnemy(1);
    EXPECT_EQ(c, a) << "the one pushed first comes out first";
    // The 0.01 written above must be gone, as the take applies the record again.
    EXPECT_FLOAT_EQ(c->maxMoveSpeed, speed);
    EXPECT_FLOAT_EQ(c->maxHealth, health);
    EXPECT_TRUE(c->gameObject()->activeSelf());
    EXPECT_EQ(spawner->GetEnemy(999), nullptr) << "a kind without a record";
}

TEST_F(EnemyPoolTest, ATournamentSpawnAppliesItsFiveIncreases) {
    Gameplay::EnemySpawnInfo spawn;
    spawn.id = 2;
    spawn.HealthIncrease = 0.5f;
    spawn.DamageIncrease = 0.25f;
    spawn.ArmorIncrease = 1.0f;
    spawn.ResistanceIncrease = 0.1f;
    spawn.MoveSpeedIncrease = 0.2f;
    // Taken without spawn info, this one gives the bare record values. It is not pushed back, so
    // the raised enemy is a different object.
    BaseEnemy* plain = spawner->GetEnemy(2);
    ASSERT_NE(plain, nullptr);
    float hp = plain->maxHealth, mn = plain->minDamage, mx = plain->maxDamage, arm = plain->maxArmor,
          res = plain->maxResistance, sp = plain->maxMoveSpeed;
    BaseEnemy* e = spawner->GetEnemy(2, &spawn);
    ASSERT_NE(e, nullptr);
    // Increases are fractions on top of the record: 0.5 gives 1 + 0.5 = 1.5 times, and 1.0
    // doubles.
    EXPECT_FLOAT_EQ(e->maxHealth, hp * 1.5f);
    EXPECT_FLOAT_EQ(e->minDamage, mn * 1.25f);
    EXPECT_FLOAT_EQ(e->maxDamage, mx * 1.25f);
    EXPECT_FLOAT_EQ(e->maxArmor, arm * 2.0f);
    EXPECT_FLOAT_EQ(e->maxResistance, res * 1.1f);
    EXPECT_FLOAT_EQ(e->maxMoveSpeed, sp * 1.2f);
    // Init gets a raw pointer, so the fixture's list keeps the lane alive while the enemy uses it.
    lanes.push_back(Lane({{0, 0, 0}, {3, 0, 0}}));
    e->Init(lanes.back().get());
    EXPECT_FLOAT_EQ(e->health, hp * 1.5f) << "the current values start from the raised maxima";
    EXPECT_FLOAT_EQ(e->moveSpeed, sp * 1.2f);
}

TEST_F(EnemyPoolTest, StrikingDownTheFieldSparesTheDeadAndTheImmortal) {
    BaseEnemy* a = Spawn(0, {{0, 0, 0}, {9, 0, 0}});
    BaseEnemy* b = Spawn(1, {{0, 1, 0}, {9, 1, 0}});
    BaseEnemy* c = Spawn(2, {{0, 2, 0}, {9, 2, 0}});
    ASSERT_TRUE(a && b && c);
    c->isImportal = true;
    int kills = 0;
    EventManager::CombatEvent::Handler onKill([&](BaseEnemy*, BaseUnit*) { ++kills; });
    EventManager::UnitKillAnEnemy.Add(onKill);
    // One enemy is already dead before the sweep, so a second kill report for it would push the
    // count past 2.
    a->EventTakeDamage(1e6f, DamageType::DIRECT, AttackType::MELEE, nullptr, a);
    ASSERT_EQ(kills, 1);
    spawner->PushAllEnemyActive();
    EXPECT_EQ(kills, 2) << "only the living mortal one dies now";
    EXPECT_TRUE(b->IsDeath());
    EXPECT_FALSE(c->IsDeath());
    // The handler refers to the local counter, so it must be off the event before the test
    // returns.
    EventManager::UnitKillAnEnemy.Remove(onKill);
}

TEST(EnemySoundsTest, ClipsByChanceAndIndex) {
    // A fixed seed makes the random counts below the same on each run.
    RandomUtils::Seed(11);
    EnemySounds none;
    EXPECT_EQ(none.GetClip(-1), "");
    EnemySounds three;
    three.Audios = {"a", "b", "c"};
    three.ratio = 100;
    int counts[3] = {};
    for (int i = 0; i < 3000; ++i) {
        std::string c = three.GetClip(-1);
        ASSERT_FALSE(c.empty());
        // The clip's letter is its slot: "b" - 'a' = 1.
        ++counts[c[0] - 'a'];
    }
    // 3000 draws over three clips average 1000 each; the spread is about 26, so 120 is a wide
    // margin that still catches a skewed choice.
    for (int n : counts) EXPECT_NEAR(n, 1000, 120);
    // An index inside the list picks that clip directly, while -1 leaves the choice to chance.
    EXPECT_EQ(three.GetClip(1), "b");
    three.ratio = 30;
    int played = 0;
    for (int i = 0; i < 3000; ++i) played += three.GetClip(-1).empty() ? 0 : 1;
    // A ratio of 30 is a percentage: 30 % of 3000 calls give a clip, the rest come back empty.
    EXPECT_NEAR(played, 900, 120);
    EnemySounds two;
    two.Audios = {"x", "y"};
    two.ratio = 100;
    for (int i = 0; i < 20; ++i) {
        // Index 5 lies past the two clips and must still give one of them; repeated, since the
        // choice may vary.
        std::string c = two.GetClip(5);
        EXPECT_TRUE(c == "x" || c == "y");
    }
}

TEST_F(EnemyPoolTest, SkillCooldownsReplaceAndCancel) {
    BaseEnemy* e = Spawn(2, {{0, 0, 0}, {6, 0, 0}});
    ASSERT_NE(e, nullptr);
    auto* skill = e->gameObject()->AddComponent<CountingSkill>();
    // The skill is added by hand, so its owner has to be set by hand too.
    skill->enemy = e;
    skill->SetData(Record({{"cooldown", 1}, {"ratio", 25}}));
    EXPECT_FLOAT_EQ(Skill::SkillValues::Ratio(skill->GetData()), 0.25f);
    skill->StartCooldown();
    skill->StartCooldown(2);
    // At 1.5 s the first call's 1 s would have run out, so still not being ready proves that the 2
    // s call replaced it. Another second brings the total to 2.5 s.
    Frames(int(1.5 * kFps));
    EXPECT_FALSE(skill->isReady) << "the later call's time counts";
    Frames(kFps);
    EXPECT_TRUE(skill->isReady);
    skill->StartCooldown();
    // Setting the flag also has to drop the running timer, or it would turn the skill ready after
    // 1 s, within the 2 s stepped next.
    skill->SetReady(false);
    Frames(2 * kFps);
    EXPECT_FALSE(skill->isReady) << "a cancelled cooldown never ends";
    // A zero cooldown is ready at once, with no frame stepped.
    skill->StartCooldown(0);
    EXPECT_TRUE(skill->isReady);
}

// The shipped tables: one row per enemy id in every variant, each harder than the one before by
// its numbers alone, and the first wave's enemy paying the economy's anchor.
TEST(EnemyTablesTest, HarderDifficultiesAreHarderByTheTablesAlone) {
    // A battle is started only so that the tables are loaded; no enemy is spawned.
    battletest::BattleHarness h(enemytest::Quiet());
    h.Start();
    ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }));
    auto& data = BaseData::Instance();
    // The order matters twice: an index here also picks the entry in growth and defence, and
    // neighbours are compared as easier and harder. Index 1 is EnemyHard with x1.6 and +5.
    const LocalDataType order[] = {LocalDataType::EnemyNormal, LocalDataType::EnemyHard, LocalDataType::EnemyChallenge,
                                   LocalDataType::EnemyTournament};
    auto normal = data.GetAllLocalData<BaseEnemyData>(LocalDataType::EnemyNormal);
    ASSERT_TRUE(normal);
    // Every kind grows by the same rule, so that no kind is left behind when its normal row is
    // raised: health x1.6 on nightmare, x2.2 on hell, x2.4 in the tournament (whole numbers),
    // armour and magic resistance at least +5 / +10 / +10. King Julius (33) is the one boss with
    // rows of his own: his walking form only fights once the throne scene hands the field over.
    const float growth[] = {1.0f, 1.6f, 2.2f, 2.4f};
    const float defence[] = {0, 5, 10, 10};
    for (int id = 0; id < int(normal->size()); ++id) {
        SCOPED_TRACE("enemy " + std::to_string(id));
        auto base = data.GetLocalData<BaseEnemyData>(LocalDataType::EnemyNormal, id);
        for (int v = 1; v < 4; ++v) {
            auto row = data.GetLocalData<BaseEnemyData>(order[v], id);
            ASSERT_TRUE(base && row);
            if (id != 33) {
                // The tolerance of 1 leaves room for rounding to whole numbers: 33 x 1.6 = 52.8
                // may be stored as 53.
                EXPECT_NEAR(row->health, base->health * growth[v], 1.0f) << "table " << v;
            }
            EXPECT_GE(row->armor, base->armor + defence[v]) << "table " << v;
            EXPECT_GE(row->resistance, base->resistance + defence[v]) << "table " << v;
        }
        // The first loop measures against the normal row; this one compares each table with the
        // one just before it, and includes id 33.
        for (int v = 1; v < 4; ++v) {
            auto easier = data.GetLocalData<BaseEnemyData>(order[v - 1], id);
            auto harder = data.GetLocalData<BaseEnemyData>(order[v], id);
            ASSERT_TRUE(easier && harder);
            // Health must strictly grow, while the other values may stay equal, as when a kind has
            // no ranged damage and holds 0 throughout.
            EXPECT_GT(harder->health, easier->health);
            EXPECT_GE(harder->maxDamage, easier->maxDamage);
            EXPECT_GE(harder->maxRangedDamage, easier->maxRangedDamage);
            EXPECT_GE(harder->armor, easier->armor);
            EXPECT_GE(harder->resistance, easier->resistance);
            EXPECT_EQ(harder->goldDrop, easier->goldDrop) << "the same pay on every difficulty";
        }
        auto row = data.GetLocalData<BaseEnemyData>(LocalDataType::EnemyNormal, id);
        if (row->maxRangedDamage > 0) {
            EXPECT_GT(row->attackRange, 1.0f) << "a shooter sees beyond melee";
        }
    }
    // The other pay checks are relative. Since goldDrop is equal across the tables, this one
    // number fixes it for all four.
    EXPECT_EQ(data.GetLocalData<BaseEnemyData>(LocalDataType::EnemyNormal, 0)->goldDrop, 18);
}
