// Ranged enemies: detection only after the first lane point, shooting a unit in sight with a real
// arrow, melee while held, walking on when sight empties, and the warg rider's orc.
#include "battle/enemies/ordinary/EnemyOrc.h"
#include "battle/enemies/ordinary/RangedEnemies.h"
#include "tests/battle/enemies/EnemyTestKit.h"

using namespace enemytest;

namespace {
class RangedEnemyTest : public EnemyFixture {};
}  // namespace

TEST_F(RangedEnemyTest, TheBowmanSeesNothingBeforeItsFirstPointThenShoots) {
    auto* bow = dynamic_cast<EnemyBow*>(Spawn(3, {{0, 0, 0}, {0.5f, 0, 0}, {8, 0, 0}}));
    ASSERT_NE(bow, nullptr) << "enemy 3 is a bowman";
    ASSERT_NE(bow->myRange.Get(), nullptr) << "its template carries the range circle";
    // Each bowman's sight may differ from its attack range by up to 0.2 either way, so the radius
    // is compared with that tolerance.
    EXPECT_NEAR(bow->DetectRadius(), bow->attackRange, 0.2f + 1e-5f);
    TestBlocker* u = TestBlocker::Make({1.5f, 0.5f, 0}, 1e5f);
    // The sighting is reported by hand, so the refusal comes from the bowman itself and not from
    // the unit being out of reach.
    bow->OnDetectEnemyInRange(u);
    EXPECT_FALSE(bow->rangeTarget) << "still before its first point";
    ASSERT_TRUE(h->StepUntil([&] { return bow->currentPoint >= 1; }, 5 * kFps));
    Frames(2);
    EXPECT_TRUE(bow->DetectEnabled());
    // The same unit has to be reported again: the early sighting was dropped, not kept for later.
    bow->OnDetectEnemyInRange(u);
    EXPECT_EQ(bow->rangeTarget.Get(), u);
    EXPECT_EQ(bow->AIState, BaseEnemy::AI_STATE::ATTACK);
    // Remembered to show that the bowman does not drift during three seconds of shooting.
    engine::Vec3 stand = bow->Position();
    Frames(3 * kFps);
    EXPECT_EQ(bow->targetRow.Get(), u) << "it has shot at the unit";
    EXPECT_EQ(bow->Position(), stand);
    // The unit leaves its sight: it walks on.
    bow->OnEnemyGetOutRange(u);
    EXPECT_EQ(bow->AIState, BaseEnemy::AI_STATE::MOVE);
    EXPECT_FALSE(bow->rangeTarget);
}

TEST_F(RangedEnemyTest, HeldByABlockerItFightsInMeleeAndIgnoresItsSight) {
    auto* bow = dynamic_cast<EnemyBow*>(Spawn(3, {{0, 0, 0}, {0.1f, 0, 0}, {8, 0, 0}}));
    ASSERT_NE(bow, nullptr);
    Frames(5);
    TestBlocker* b = TestBlocker::Make(bow->Position() + engine::Vec3{0.3f, 0, 0}, 1e5f);
    b->Hold(bow);
    EXPECT_TRUE(bow->isChallenged);
    EXPECT_FALSE(bow->DetectEnabled());
    TestBlocker* far = TestBlocker::Make({2, 1, 0}, 1e5f);
    // Reports a second unit while the bowman is held. Being challenged has to win over sight, so
    // no range target may be set and this unit's health stays untouched.
    bow->OnDetectEnemyInRange(far);
    EXPECT_FALSE(bow->rangeTarget);
    EXPECT_TRUE(bow->IsTarget(b));
    Frames(2 * kFps);
    EXPECT_LT(b->health, b->maxHealth);
    EXPECT_EQ(far->health, far->maxHealth);
    // Letting go has to undo both changes made by the hold: the challenge ends and detection is
    // switched on again, or the bowman would walk on blind.
    bow->OnCancelCombat();
    EXPECT_FALSE(bow->isChallenged);
    EXPECT_TRUE(bow->DetectEnabled());
    EXPECT_EQ(bow->AIState, BaseEnemy::AI_STATE::MOVE);
}

// A blocker that falls or goes back to its pool without letting go (its death handlers never
// reached the enemy) does not hold the enemy swinging at nothing: it walks on within a frame. The
// same for the bowman, the orc on foot a warg rider leaves and the orc.
TEST_F(RangedEnemyTest, ABlockerGoneWithoutLettingGoFreesTheEnemy) {
    const char* ways[] = {"fell", "went back to its pool"};
    for (int kind : {3, 31, 1})
        for (int way = 0; way < 2; ++way) {
            SCOPED_TRACE("enemy " + std::to_string(kind) + ": its blocker " + ways[way]);
            BaseEnemy* e = Spawn(kind, {{0, 0, 0}, {0.1f, 0, 0}, {8, 0, 0}});
            ASSERT_NE(e, nullptr);
            Frames(5);
            TestBlocker* b = TestBlocker::Make(e->Position() + engine::Vec3{0.3f, 0, 0}, 1e5f);
            b->Hold(e);
            Frames(kFps);
            ASSERT_EQ(e->AIState, BaseEnemy::AI_STATE::ATTACK);
            // Writing the health directly avoids the damage event, so nothing tells the enemy that
            // its blocker fell. Deactivating the object is the other silent way to vanish.
            if (way == 0) b->health = 0;
            else b->gameObject()->SetActive(false);
            const engine::Vec3 stood = e->Position();
            Frames(2);
            EXPECT_EQ(e->AIState, BaseEnemy::AI_STATE::MOVE);
            // Only ranged enemies have the challenge flag and a detection switch, so the plain orc
            // skips these checks.
            if (auto* ranged = dynamic_cast<BaseRangedEnemy*>(e)) {
                EXPECT_FALSE(ranged->isChallenged);
                EXPECT_TRUE(ranged->DetectEnabled());
            }
            Frames(kFps);
            EXPECT_NE(e->Position(), stood) << "it walks on";
        }
}

TEST_F(RangedEnemyTest, TwoBowmenWatchRadiiWithinTheirSpread) {
    // The radius varies from one spawn to the next, so several bowmen are tried, each on its own
    // row.
    for (int i = 0; i < 6; ++i) {
        auto* bow = dynamic_cast<EnemyBow*>(Spawn(3, {{0, float(i), 0}, {5, float(i), 0}}));
        ASSERT_NE(bow, nullptr);
        EXPECT_GE(bow->DetectRadius(), bow->attackRange - 0.2f - 1e-5f);
        EXPECT_LE(bow->DetectRadius(), bow->attackRange + 0.2f + 1e-5f);
    }
}

TEST_F(RangedEnemyTest, AKilledWargRiderLeavesAnOrcOnItsSegment) {
    auto* rider = dynamic_cast<WargRider*>(Spawn(2, {{0, 0, 0}, {2, 0, 0}, {2, 4, 0}, {6, 4, 0}}));
    ASSERT_NE(rider, nullptr) << "enemy 2 is a warg rider";
    rider->SetUpgradeData(0, 0, 0, 0, 0);
    // The first segment runs along y = 0, so a height above 1 means that the rider is on the
    // second one, climbing from (2, 0) to (2, 4).
    ASSERT_TRUE(h->StepUntil([&] { return rider->Position().y > 1.0f; }, 10 * kFps));
    BaseEnemy* left = nullptr;
    EventManager::EnemyEvent::Handler onNew([&](BaseEnemy* e) { left = e; });
    EventManager::NewEnemySpawned.Add(onNew);
    // Position and next point are read before the blow, while the rider is still alive on its
    // lane.
    engine::Vec3 fell = rider->Position();
    int next = rider->nextPoint;
    rider->EventTakeDamage(1e9f, DamageType::DIRECT, AttackType::MELEE, nullptr, rider);
    // Removed without stepping a frame, so the orc has to appear within the killing blow. The
    // handler writes to a local variable and must not stay registered after the test.
    EventManager::NewEnemySpawned.Remove(onNew);
    ASSERT_NE(left, nullptr);
    EXPECT_NE(dynamic_cast<EnemyOrc*>(left), nullptr);
    EXPECT_NEAR(left->Position().x, fell.x, 1e-4f);
    EXPECT_NEAR(left->Position().y, fell.y, 1e-4f);
    // Inheriting the next point keeps the orc on its way; starting the lane afresh would send it
    // back to the beginning.
    EXPECT_EQ(left->nextPoint, next);
    EXPECT_EQ(left->gate, rider->gate);
    Frames(kFps / 2);
    EXPECT_GT(left->Position().y, fell.y) << "walks on towards the same next point";
}
