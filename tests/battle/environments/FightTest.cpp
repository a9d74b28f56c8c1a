// The catapult that fights for the player and the endless fight of the scenery.
#include "battle/interface/environments/Catapult.h"
#include "battle/interface/environments/Combat.h"
#include "battle/core/map/SetPositionEnvironmentMap.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/events/EventManager.h"
#include "tests/battle/environments/EnvTestKit.h"

using envtest::EnvWorld;

namespace {
const engine::Vec3 kCatapult{0, -3};
// Half a unit above the catapult and dx to its side, close enough to be seen for the offsets used
// below.
engine::Vec3 Near(float dx) { return kCatapult + engine::Vec3{dx, 0.5f}; }
// About 9.2 units from the catapult, which takes an enemy out of its sight.
const engine::Vec3 kFar{9, -5};
} // namespace

TEST(CatapultTest, KeepsTheEarliestGroundEnemyAndThrowsAtIt) {
    EnvWorld w;
    auto* cat = w.PlaceComponent<Catapult>("catapult", kCatapult);
    w.Frames(2);
    // The three enemies enter two frames apart, so the order of entry is unambiguous.
    BaseEnemy* a = w.Enemy(Near(1));
    w.Frames(2);
    BaseEnemy* b = w.Enemy(Near(1.5f));
    w.Frames(2);
    BaseEnemy* c = w.Enemy(Near(-1));
    w.Frames(2);
    ASSERT_EQ(cat->enemyInSight.size(), 3u);
    EXPECT_EQ(cat->target.Get(), a) << "a newer entrant never takes over";
    EXPECT_EQ(cat->AIState, Catapult::AI_STATE::ATTACK);

    // After a leaves, b is about 1.58 units from the catapult and c about 1.12. Choosing b
    // therefore shows that the order of entry decides, not the distance.
    a->gameObject()->SetPosition(Environments::Depth(kFar));
    w.Frames(2);
    EXPECT_EQ(cat->target.Get(), b) << "the earliest remaining entrant, not the last";

    float hp = b->health;
    // One full cooldown plus the flight of the rock, with half a second to spare: a throw alone
    // does not hurt, the landing does.
    w.Seconds(cat->attackSpeed + Catapult::FLY_TIME + 0.5f);
    EXPECT_GE(cat->throws, 1);
    EXPECT_LT(b->health, hp) << "the rock lands on the target";
    (void)c;
}

TEST(CatapultTest, NeverThrowsAtFlyingEnemies) {
    EnvWorld w;
    auto* cat = w.PlaceComponent<Catapult>("catapult", kCatapult);
    w.Frames(2);
    w.Enemy(Near(1), 0, true);
    w.Seconds(3);
    EXPECT_EQ(cat->throws, 0);
    EXPECT_EQ(cat->AIState, Catapult::AI_STATE::NONE);
    // The flier is not even listed as in sight, so it cannot become a target later when another
    // enemy leaves.
    EXPECT_TRUE(cat->enemyInSight.empty());
}

TEST(CatapultTest, DamageBoundsAndTheDifficultyRow) {
    struct Case {
        Data::DifficultyType difficulty;
        float cooldown;
    };
    for (Case k : {Case{Data::DifficultyType::NORMAL, 4}, Case{Data::DifficultyType::HELL, 3}}) {
        EnvWorld w(envtest::Quiet(5, k.difficulty));
        auto* cat = w.PlaceComponent<Catapult>("catapult", kCatapult);
        w.Frames(2);
        EXPECT_FLOAT_EQ(cat->attackSpeed, k.cooldown) << "row " << int(k.difficulty);
        // The bounds are overridden after the table row has been read, since that row would
        // otherwise supply the values.
        cat->minRangedDamage = 50;
        cat->maxRangedDamage = 10;
        EXPECT_FLOAT_EQ(cat->RollDamage(), 50) << "min above max: always min";
        // Both bounds are negative, so whatever is drawn lies below 0 and the check does not
        // depend on luck.
        cat->minRangedDamage = -30;
        cat->maxRangedDamage = -10;
        EXPECT_FLOAT_EQ(cat->RollDamage(), 0) << "a negative draw does no damage";
    }
}

TEST(CatapultTest, ABadTableRowKeepsTheTemplateValues) {
    // This table has a single data row, while NIGHTMARE reads the second one, as the values 2 and
    // 6 from the next table show.
    engine::Resources::AddText("tests/catapult_short", "cooldown,min_damage\n2.5,7\n");
    envtest::LogCapture log;
    EnvWorld w(envtest::Quiet(5, Data::DifficultyType::NIGHTMARE));
    float before = 9;
    bool ok = Environments::ReadDifficultyRow("tests/catapult_short", {{"cooldown", [&](float v) { before = v; }}},
                                              "Catapult");
    EXPECT_FALSE(ok);
    EXPECT_FLOAT_EQ(before, 9) << "no row for the difficulty: nothing read";
    EXPECT_TRUE(log.Has("[Environment] Catapult"));
    float cd = 0, lo = 0, hi = 99;
    engine::Resources::AddText("tests/catapult_cols", "cooldown,min_damage\n2.5,7\n2,6\n1,5\n");
    // False does not mean that nothing was applied: the columns found are handed to their setters,
    // and only the missing max_damage leaves its variable alone.
    ok = Environments::ReadDifficultyRow("tests/catapult_cols",
                                         {{"cooldown", [&](float v) { cd = v; }},
                                          {"min_damage", [&](float v) { lo = v; }},
                                          {"max_damage", [&](float v) { hi = v; }}},
                                         "Catapult");
    EXPECT_FALSE(ok);
    EXPECT_FLOAT_EQ(cd, 2);
    EXPECT_FLOAT_EQ(lo, 6);
    EXPECT_FLOAT_EQ(hi, 99) << "a missing column keeps the template's value";
}

TEST(EndlessFightTest, BlowsGoOnUntilAVictoryAndStopWithThePause) {
    EnvWorld w;
    auto* fight = w.PlaceComponent<Combat>("endless_fight", {2, -4});
    w.Seconds(6);
    EXPECT_GE(fight->soldierBlows, 3);
    EXPECT_GE(fight->enemyBlows, 3);

    engine::Time::SetTimeScale(0);
    // The counters are copied under the pause; the harness goes on stepping frames, but at scale 0
    // no blow may be added.
    int s = fight->soldierBlows, e = fight->enemyBlows;
    w.Seconds(5);
    EXPECT_EQ(fight->soldierBlows, s) << "paused: no environment timer advances";
    EXPECT_EQ(fight->enemyBlows, e);
    engine::Time::SetTimeScale(1);

    EventManager::OnFinishGame(false);
    w.Seconds(4);
    // The sum is compared because either side may strike first once time runs again.
    EXPECT_GT(fight->soldierBlows + fight->enemyBlows, s + e) << "after a defeat the fight goes on";

    EventManager::OnFinishGame(true);
    // The counters are read again right after the victory, since the fight went on after the
    // defeat. From here even one more blow fails the test.
    s = fight->soldierBlows;
    e = fight->enemyBlows;
    w.Seconds(2);
    EXPECT_EQ(fight->soldierBlows, s);
    EXPECT_EQ(fight->enemyBlows, e);
    auto* enemy = fight->object().FindChild("enemy");
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().IsName("die"));
    // Exactly one sound in two seconds: the fall must not replay it.
    EXPECT_EQ(enemy->GetComponent<Combatant>()->diedSounds, 1) << "the fall animation plays its sound";
}

TEST(EnvironmentFrameTest, SceneryTakesItsDepthFromItsHeight) {
    EnvWorld w;
    engine::Object* root = w.EnvironmentRoot();
    ASSERT_NE(root, nullptr) << "every map has its scenery root";
    struct Case {
        float y, z;
    };
    std::vector<engine::Object*> made;
    for (Case k : {Case{-3, -0.3f}, Case{4, 0.4f}}) {
        engine::Object* o = engine::Object::Create("tree", root);
        o->AddComponent<engine::SpriteRenderer>();
        // The depth of 7 is deliberately wrong, so the step has to replace it with y / 10: -3
        // gives -0.3 and 4 gives 0.4, while x and y stay as they were.
        o->SetPosition({1.5f, k.y, 7});
        made.push_back(o);
    }
    auto* step = root->AddComponent<SetPositionEnvironmentMap>();
    step->Set();
    EXPECT_FLOAT_EQ(made[0]->position().z, -0.3f);
    EXPECT_FLOAT_EQ(made[1]->position().z, 0.4f);
    EXPECT_FLOAT_EQ(made[0]->position().x, 1.5f);
    EXPECT_FLOAT_EQ(made[1]->position().y, 4);

    envtest::LogCapture log;
    // A map without an "Environment" child must be reported in the log and otherwise tolerated.
    engine::Object* bare = engine::Object::Create("bare_map");
    SetPositionEnvironmentMap::PrepareMap(bare);
    EXPECT_TRUE(log.Has("Environment null"));
}
