// The enemy base on a live battle runtime: walking a lane, passing the gate, blockers, skills,
// death and the one kill report of a life, lane geometry, fright and teleport.
#include <cmath>

#include "battle/core/GameData.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "foundation/core/EffectIdConstants.h"
#include "battle/enemies/BaseFlyEnemy.h"
#include "engine/anim/Animator.h"
#include "tests/battle/enemies/EnemyTestKit.h"

using namespace enemytest;
using Gameplay::GameData;

namespace {

// Adds nothing to EnemyFixture and only gives these tests their own suite name. Spawn, Frames, the
// harness h, the spawner and the lanes list come from the shared kit.
class EnemyBaseTest : public EnemyFixture {};

// Distance in the ground plane: z is left out, so two points that differ only in depth count as
// the same place. From (0, 0) to (3, 4) it gives 5.
float Dist(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

TEST_F(EnemyBaseTest, TwoPointLaneStartsOnTheGateAndPassesAtTheEnd) {
    int passed = 0;
    // The handler writes to a local by reference and is registered on an event that outlives the
    // test, so it is removed again before the local goes.
    EventManager::EnemyEvent::Handler onPass([&](BaseEnemy*) { ++passed; });
    EventManager::EnemyPassGate.Add(onPass);
    // Read before the spawn, so that the loss at the gate can be compared with the enemy's own
    // cost rather than a fixed number.
    int lives = GameData::Instance().CurrentHealth();
    BaseEnemy* e = Spawn(0, {{0, 0, 0}, {2, 0, 0}});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Position().x, 0);
    EXPECT_EQ(e->AIState, BaseEnemy::AI_STATE::MOVE);
    EXPECT_TRUE(e->IsFlip()) << "facing right";
    Frames(kFps);  // 1 s at speed 1: halfway
    EXPECT_NEAR(e->Position().x, 1.0f, 0.05f);
    // The second unit of the lane takes another second; the five extra frames absorb rounding in
    // the steps, so the gate has surely been passed when the count is read.
    Frames(kFps + 5);
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(GameData::Instance().CurrentHealth(), lives - e->cost);
    EXPECT_TRUE(e->IsDeath()) << "towers and blockers no longer take it";
    Frames(10);
    EXPECT_FALSE(e->gameObject()->activeSelf()) << "pooled 0.1 s after the gate";
    // Counted again after pooling: the frames between the gate and the pool must not report the
    // same pass twice.
    EXPECT_EQ(passed, 1);
    EventManager::EnemyPassGate.Remove(onPass);
}

// The first leg is only 0.01 long, shorter than one frame's walk at speed 1. The enemy has to stop
// on the corner instead of overshooting it, then take the next leg, which points straight up: x
// stays 0.01 and the direction's y becomes 1.
TEST_F(EnemyBaseTest, ALongStepLandsOnThePointAndTurns) {
    BaseEnemy* e = Spawn(0, {{0, 0, 0}, {0.01f, 0, 0}, {0.01f, 5, 0}});
    ASSERT_NE(e, nullptr);
    Frames(1);
    EXPECT_FLOAT_EQ(e->Position().x, 0.01f);
    EXPECT_EQ(e->nextPoint, 2);
    EXPECT_NEAR(e->Direction().y, 1.0f, 1e-5f);
}

TEST_F(EnemyBaseTest, DirectionSectorsFlipTheSprite) {
    BaseEnemy* e = Spawn(0, {{0, 0, 0}, {5, 0, 0}});
    ASSERT_NE(e, nullptr);
    struct Case {
        float degrees;
        bool flipAfter;  // starting from the opposite flip where the sector changes it
        // False for a sector that leaves the flip as it was. At 128 degrees the sprite starts
        // flipped and must stay flipped; at -128 it also starts flipped but must end unflipped.
        bool changes;
    } cases[] = {{52, true, true}, {-52, false, false}, {128, false, false}, {-128, false, true}, {180, false, true}, {0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // Starting from the opposite of flipAfter makes a change visible. At 52 degrees the sprite
        // starts unflipped and must end flipped, so a SetDirection that did nothing would fail
        // here.
        bool start = !c.flipAfter;
        e->SetFlip(start);
        float r = c.degrees * engine::kDeg2Rad;
        e->SetDirection({std::cos(r), std::sin(r), 0});
        EXPECT_EQ(e->IsFlip(), c.changes ? c.flipAfter : start);
    }
}

TEST_F(EnemyBaseTest, FuturePositionFollowsTheLaneAndStopsAtItsEnd) {
    BaseEnemy* e = Spawn(0, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    ASSERT_NE(e, nullptr);
    // At speed 1 seconds equal units of lane. 1.5 s uses up the first leg of length 1 and half of
    // the second, giving (1, 0.5); 60 s runs far past the lane's length of 2 and is held at its
    // end (1, 1).
    e->moveSpeed = 1;
    engine::Vec3 p = e->GetFuturePosition(1.5f);
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.5f, 1e-4f);
    p = e->GetFuturePosition(60);
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    e->Stun(1);
    EXPECT_EQ(e->GetFuturePosition(1), e->Position()) << "a stunned enemy stays put";
    engine::Vec3 before = e->Position();
    // Thirty frames fall inside the one-second stun and the next forty carry past its end, so both
    // the standing still and the walking on are seen.
    Frames(30);
    EXPECT_EQ(e->Position(), before);
    Frames(40);
    EXPECT_FALSE(e->IsStunned());
    EXPECT_GT(e->Position().x, before.x) << "walks again when the stun ends";
}

// A fight starts in two steps, made by hand here where other tests call Hold. GetChallenged stops
// the enemy and puts it in ATTACK, but its blows begin only after OnTargetComeClose tells it that
// the blocker has arrived.
TEST_F(EnemyBaseTest, ABlockerStopsItAndTakesItsBlowsUntilItLetsGo) {
    BaseEnemy* e = Spawn(2, {{0, 0, 0}, {6, 0, 0}});
    ASSERT_NE(e, nullptr);
    Frames(10);
    TestBlocker* b = TestBlocker::Make(e->Position() + engine::Vec3{0.3f, 0, 0});
    b->target = e;
    e->GetChallenged(b);
    EXPECT_EQ(e->AIState, BaseEnemy::AI_STATE::ATTACK);
    engine::Vec3 held = e->Position();
    // Long enough for a blow to fall if the enemy struck on the challenge alone.
    Frames(2 * kFps);
    EXPECT_EQ(b->health, b->maxHealth) << "no blow before the blocker stands beside it";
    EXPECT_EQ(e->Position(), held);
    e->OnTargetComeClose(b);
    Frames(3 * kFps);
    EXPECT_LT(b->health, b->maxHealth);
    EXPECT_EQ(e->Position(), held);
    // The blocker lets go: the enemy walks on towards its next point.
    e->OnCancelCombat();
    EXPECT_EQ(e->AIState, BaseEnemy::AI_STATE::MOVE);
    Frames(kFps);
    EXPECT_GT(e->Position().x, held.x + 0.5f);
}

// The blocker may pick its target just before that target dies. The late challenge must then be
// turned down from the enemy's side: the blocker is cancelled once, drops the corpse from its
// sight list, and the corpse takes no target.
TEST_F(EnemyBaseTest, AChallengeReachingACorpseCancelsTheChallenger) {
    BaseEnemy* e = Spawn(0, {{0, 0, 0}, {6, 0, 0}});
    ASSERT_NE(e, nullptr);
    e->EventTakeDamage(1e6f, DamageType::DIRECT, AttackType::MELEE, nullptr, e);
    ASSERT_TRUE(e->IsDeath());
    TestBlocker* b = TestBlocker::Make(e->Position());
    // Put in the list by hand, so that the empty list checked below shows a removal and not a list
    // that was never filled.
    b->enemyInSight.emplace_back(e);
    e->GetChallenged(b);
    EXPECT_EQ(b->cancelled, 1);
    EXPECT_TRUE(b->enemyInSight.empty()) << "the challenger forgets the corpse";
    EXPECT_FALSE(e->target);
}

TEST_F(EnemyBaseTest, AReadySkillIsPlayedUnlessSilenced) {
    BaseEnemy* e = Spawn(2, {{0, 0, 0}, {6, 0, 0}});
    ASSERT_NE(e, nullptr);
    auto* skill = e->gameObject()->AddComponent<CountingSkill>();
    // The skill joins an enemy that Spawn has already set up, so the setup runs again with the
    // component in place, and the record then gives it its cooldown. The assert below confirms
    // that it starts ready.
    e->SetReferentNewEnemy();
    e->Init(e->Path());
    // A cooldown of 30 s is far longer than the few attacks of this test, so the skill cannot come
    // round a second time.
    e->SetSkillData({Record({{"cooldown", 30}})});
    ASSERT_TRUE(skill->isReady);
    TestBlocker* b = TestBlocker::Make(e->Position() + engine::Vec3{0.3f, 0, 0});
    // Silenced before the blocker takes hold, so that the first attack is already chosen under
    // silence.
    e->SetSilent(true);
    b->Hold(e);
    Frames(kHitFrames);  // the attack clip's hit frame
    EXPECT_EQ(skill->played, 0) << "silenced: a normal attack";
    EXPECT_LT(b->health, b->maxHealth);
    e->SetSilent(false);
    // attackSpeed is the interval between attacks in seconds. With the kHitFrames already spent,
    // this brings the total to one interval plus two frames: the second attack has just begun, and
    // the skill takes its place.
    Frames(int(e->attackSpeed * kFps) + 2 - kHitFrames);
    EXPECT_EQ(skill->played, 1);
    EXPECT_FALSE(skill->isReady);
    float h0 = b->health;
    // One more interval reaches the third attack, and the added kHitFrames carry it to the hit
    // frame, where the blocker loses health.
    Frames(int(e->attackSpeed * kFps) + 2 + kHitFrames);
    EXPECT_EQ(skill->played, 1) << "cooling down: attacks again";
    EXPECT_LT(b->health, h0);
}

// No frame runs between the two hits, so the second one finds an enemy that is dead but not yet
// pooled. It must neither report a kill nor pay gold again.
TEST_F(EnemyBaseTest, TwoLethalHitsInOneFramePayOnce) {
    int kills = 0;
    EventManager::CombatEvent::Handler onKill([&](BaseEnemy*, BaseUnit*) { ++kills; });
    EventManager::UnitKillAnEnemy.Add(onKill);
    int gold = GameData::Instance().Gold();
    BaseEnemy* f = Spawn(0, {{0, 0, 0}, {6, 0, 0}});
    f->EventTakeDamage(1e6f, DamageType::DIRECT, AttackType::MELEE, nullptr, f);
    f->EventTakeDamage(1e6f, DamageType::DIRECT, AttackType::MELEE, nullptr, f);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(GameData::Instance().Gold() - gold, f->goldDrop);
    EXPECT_EQ(f->AIState, BaseEnemy::AI_STATE::DIE);
    // The delay is in seconds and is turned into frames, with five more as slack.
    Frames(int(f->timeDelayPushEnemy * kFps) + 5);
    EXPECT_FALSE(f->gameObject()->activeSelf()) << "the body goes back to the pool after its delay";
    EventManager::UnitKillAnEnemy.Remove(onKill);
}

TEST_F(EnemyBaseTest, DeathEndsTheSkillsOfItsLife) {
    BaseEnemy* e = Spawn(2, {{0, 0, 0}, {6, 0, 0}});
    ASSERT_NE(e, nullptr);
    auto* skill = e->gameObject()->AddComponent<CountingSkill>();
    e->SetReferentNewEnemy();
    e->Init(e->Path());
    e->SetSkillData({Record({{"cooldown", 30}})});
    skill->StartCooldown();
    // A wait of 10 is left pending, so that only the death can have ended it when it is checked
    // below without a frame in between.
    skill->StartEndSkillCoroutine(10);
    ASSERT_TRUE(skill->IsEndSkillRunning());
    e->EventTakeDamage(1e6f, DamageType::DIRECT, AttackType::MELEE, nullptr, e);
    EXPECT_EQ(skill->stopped, 1);
    EXPECT_FALSE(skill->IsEndSkillRunning()) << "no end wait of a dead enemy hands it back to walking";
    Frames(5);
    EXPECT_EQ(e->AIState, BaseEnemy::AI_STATE::DIE);
}

TEST_F(EnemyBaseTest, WaveScalingRaisesTheMaxima) {
    BaseEnemy* e = spawner->GetEnemy(0, 0.5f, 0, 0, 0, 0.2f);
    ASSERT_NE(e, nullptr);
    // Fixed figures make the result easy to follow: health 100 raised by 0.5 gives 150, speed 1
    // raised by 0.2 gives 1.2. HealthIncrease returns the share 0.5, not the 50 points added.
    e->maxHealth = 100;  // on a record of health 100 and speed 1
    e->maxMoveSpeed = 1;
    e->SetUpgradeData(0.5f, 0, 0, 0, 0.2f);
    EXPECT_FLOAT_EQ(e->maxHealth, 150);
    EXPECT_FLOAT_EQ(e->maxMoveSpeed, 1.2f);
    EXPECT_FLOAT_EQ(e->HealthIncrease(), 0.5f);
    // Taken straight from the spawner and never set on a lane, so it is handed back by hand.
    spawner->PushEnemy(e);
}

TEST_F(EnemyBaseTest, AFrightenedEnemyRetreatsToTheSecondPointAndWaits) {
    BaseEnemy* e = Spawn(0, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(h->StepUntil([&] { return e->Position().x > 2.5f; }, 10 * kFps));
    e->SetReverseMove(true);
    // From x 2.5 back to point 1 is 1.5 units, about 1.5 s at speed 1. The rest of the 5 s shows
    // that it waits there and does not go on to the gate at x 0.
    Frames(5 * kFps);
    EXPECT_NEAR(e->Position().x, 1.0f, 1e-4f);
    EXPECT_FALSE(e->IsFlip()) << "facing the first point";
    e->SetReverseMove(false);
    Frames(kFps / 2);
    EXPECT_GT(e->Position().x, 1.2f);
    // Between the first and the second point it walks on to the second and stays.
    BaseEnemy* f = Spawn(0, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    // A quarter of a second leaves it near x 0.25, short of point 1, so here the fright moves it
    // forward, not back.
    Frames(kFps / 4);
    f->SetReverseMove(true);
    Frames(3 * kFps);
    EXPECT_NEAR(f->Position().x, 1.0f, 1e-4f);
}

// Sent back (the druid temple's hole), an enemy stands on the second point free of whatever held
// it: its blocker let go, its stun and slow gone, and it walks on at its own speed.
TEST_F(EnemyBaseTest, TeleportSendsItBackToTheSecondPointFreeOfItsEffects) {
    // The ways an enemy can be held when it is sent back; each runs on a fresh enemy.
    enum class Held { BLOCKED, STUNNED, SLOWED };
    for (Held held : {Held::BLOCKED, Held::STUNNED, Held::SLOWED}) {
        SCOPED_TRACE(int(held));
        BaseEnemy* e = Spawn(0, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
        ASSERT_NE(e, nullptr);
        // Taken before the slow is applied, as the speed that the teleport has to restore.
        const float speed = e->moveSpeed;
        ASSERT_TRUE(h->StepUntil([&] { return e->Position().x > 2.2f; }, 10 * kFps));
        TestBlocker* b = nullptr;
        if (held == Held::BLOCKED) {
            b = TestBlocker::Make(e->Position());
            b->Hold(e);
        } else if (held == Held::STUNNED) {
            auto* stun = EffectSpawner::Instance()->GetEffect<StunEffect>(EffectIdConstants::STUN);
            ASSERT_NE(stun, nullptr);
            // The stun, like the slow below, lasts 30 s, far beyond the test, so its absence after
            // the teleport cannot come from running out.
            stun->SetStunData(30, e->Position(), false, e, 1);
            stun->Init();
            ASSERT_TRUE(e->isStun());
        } else {
            auto* slow = EffectSpawner::Instance()->GetEffect<SlowEffect>(EffectIdConstants::SLOW);
            ASSERT_NE(slow, nullptr);
            slow->SetSlowData(0.5f, 30, e);
            slow->Init();
            ASSERT_LT(e->moveSpeed, speed);
        }
        e->TelePort();
        if (b) EXPECT_EQ(b->cancelled, 1);
        EXPECT_NEAR(Dist(e->Position(), {1, 0, 0}), 0, 1e-4f);
        EXPECT_EQ(e->currentPoint, 1);
        EXPECT_EQ(e->nextPoint, 2);
        EXPECT_EQ(e->AIState, BaseEnemy::AI_STATE::MOVE);
        EXPECT_FALSE(e->isStun());
        EXPECT_FLOAT_EQ(e->moveSpeed, speed);
        // Emptied or inactive entries may remain in the list; what must not remain is an effect
        // still active on the enemy.
        for (const auto& fx : e->myEffects)
            EXPECT_FALSE(fx && fx->gameObject()->activeInHierarchy()) << "effect " << fx->id << " still on it";
        Frames(kFps / 2);
        EXPECT_GT(e->Position().x, 1.1f) << "it walks on";
        // Killed at the end of its turn, so that it does not walk on into the next case.
        e->EventTakeDamage(1e9f, DamageType::DIRECT, AttackType::MELEE, nullptr, e);
    }
}

TEST_F(EnemyBaseTest, ANewLaneIsWalkedFromItsOwnPoints) {
    // Half a second towards (4, 0), then a new lane whose point 1 is (0, 4), with the same point
    // number to walk to: the enemy turns to the new point, not the old lane's.
    struct Case { const char* how; bool init; };
    for (const Case& c : {Case{"Init", true}, Case{"SetPath", false}}) {
        BaseEnemy* e = Spawn(0, {{0, 0, 0}, {4, 0, 0}});
        ASSERT_NE(e, nullptr);
        Frames(kFps / 2);
        // Guards the premise: the old lane and the new one both have 1 as the next index, so a
        // direction kept because the index did not change would show up.
        ASSERT_EQ(e->nextPoint, 1);
        const engine::Vec3 from = e->Position();
        // The enemy is given a raw pointer, so the lane is stored in the fixture's list to outlive
        // its use.
        lanes.push_back(Lane({{0, 0, 0}, {0, 4, 0}}));
        if (c.init) e->Init(lanes.back().get());
        else e->SetPath(lanes.back().get(), 0);
        // Init puts the enemy at the new lane's start, while SetPath leaves it where it stood,
        // near (0.5, 0). Walking on in the old direction would keep y at 0 and fail both checks
        // below.
        const engine::Vec3 start = c.init ? engine::Vec3{0, 0, 0} : from;
        Frames(kFps);
        EXPECT_GT(e->Position().y, start.y + 0.5f) << c.how;
        EXPECT_LT(Dist(e->Position(), {0, 4, 0}), Dist(start, {0, 4, 0}) - 0.5f) << c.how;
    }
}

TEST_F(EnemyBaseTest, PlacingOnALaneByPosition) {
    BaseEnemy* e = Spawn(0, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {4, 2, 0}});
    ASSERT_NE(e, nullptr);
    // (2, 1) lies midway between point 1 at (2, 0) and point 2 at (2, 2). The position decides the
    // leg, although the index passed is 0.
    e->FindPoint(0, engine::Vec3{2, 1, 0});
    EXPECT_EQ(e->currentPoint, 1);
    EXPECT_EQ(e->nextPoint, 2);
    e->FindPoint(7, engine::Vec3{3, 2, 0});
    EXPECT_EQ(e->nextPoint, 3) << "an index past the lane faces its end";
    // This form moves the enemy as well: half of the way from point 1 at (2, 0) to point 2 at (2,
    // 2) is (2, 1).
    e->FindPoint(1, 0.5f, 0);
    EXPECT_NEAR(Dist(e->Position(), {2, 1, 0}), 0, 1e-4f);
}

// Built by hand instead of through Spawn, to have a shadow child in place before the component is
// added. It starts inactive, so Init has to switch it on, and the lethal hit has to switch it off
// at once, with no frame run.
TEST_F(EnemyBaseTest, AFlyingEnemyShowsItsShadowWhileItLives) {
    engine::Object* o = engine::Object::Create("flyer");
    engine::Object* shadow = engine::Object::Create("shadow", o);
    shadow->SetActive(false);
    auto* e = o->AddComponent<BaseFlyEnemy>();
    e->maxHealth = 10;
    lanes.push_back(Lane({{0, 0, 0}, {3, 0, 0}}));
    e->Init(lanes.back().get());
    EXPECT_TRUE(shadow->activeSelf());
    e->EventTakeDamage(100, DamageType::DIRECT, AttackType::MELEE, nullptr, e);
    EXPECT_FALSE(shadow->activeSelf());
}

TEST_F(EnemyBaseTest, AnimationTagsFollowTheStateOrTheWalkWithoutAnAnimator) {
    BaseEnemy* e = Spawn(0, {{0, 0, 0}, {6, 0, 0}});
    ASSERT_NE(e, nullptr);
    Frames(2);
    // One row per tag and one column per situation. The rows "mov", "move " and the empty tag are
    // near misses that must match nothing, so a prefix or trimmed comparison would fail.
    struct Case {
        std::string tag;
        bool walking, striking, walkingBare, heldBare;  // "bare": without an animator
    } cases[] = {
        {"move", true, false, true, false},
        {"idle", false, false, true, true},
        {"attack", false, true, false, false},
        {"mov", false, false, false, false},
        {"move ", false, false, false, false},
        {"", false, false, false, false},
    };
    // Takes the column to test as a pointer to member, so the same rows serve each situation. Both
    // the std::string and the C string call are checked, and IsMoveTag has to agree with the
    // "move" tag.
    auto check = [&](bool Case::*column, const char* when) {
        SCOPED_TRACE(when);
        for (const Case& c : cases) {
            SCOPED_TRACE("tag \"" + c.tag + "\"");
            EXPECT_EQ(e->IsAnimationTag(c.tag), c.*column);
            EXPECT_EQ(e->IsAnimationTag(c.tag.c_str()), c.*column) << "by a literal";
        }
        EXPECT_EQ(e->IsMoveTag(), e->IsAnimationTag("move"));
    };
    check(&Case::walking, "walking");
    // Held and striking: the attack clip plays once the blocker stands beside it.
    TestBlocker* b = TestBlocker::Make(e->Position() + engine::Vec3{0.3f, 0, 0});
    b->Hold(e);
    bool struck = false;
    // Stepped one frame at a time and stopped on the first frame that shows the attack clip,
    // because the clip may be over again after a longer step. It gives up after 3 s.
    for (int i = 0; i < 3 * kFps && !struck; ++i) {
        Frames(1);
        struck = e->IsAnimationTag("attack");
    }
    ASSERT_TRUE(struck);
    check(&Case::striking, "striking");
    // Without clips "move" comes from the walk (walking, unstunned) and "idle" always holds.
    e->OnCancelCombat();
    ASSERT_NE(e->Anim(), nullptr);
    // Removal is deferred: the enemy's Anim() is null at once, but the object's own component list
    // is checked only after the next frame.
    engine::Object::Destroy(e->gameObject()->GetComponent<engine::Animator>());
    EXPECT_EQ(e->Anim(), nullptr) << "gone for the enemy as soon as its removal is asked for";
    Frames(1);
    ASSERT_EQ(e->gameObject()->GetComponent<engine::Animator>(), nullptr);
    ASSERT_EQ(e->AIState, BaseEnemy::AI_STATE::MOVE);
    check(&Case::walkingBare, "walking without clips");
    // Without clips the ATTACK state does not make "attack" true: a held enemy answers only to
    // "idle", and "move" is false because it no longer walks.
    b->Hold(e);
    ASSERT_EQ(e->AIState, BaseEnemy::AI_STATE::ATTACK);
    check(&Case::heldBare, "held without clips");
    // An animator added later is the enemy's from then on.
    auto* added = e->gameObject()->AddComponent<engine::Animator>();
    // No Init or other setup call comes between, so the enemy has to find the new animator by
    // itself.
    EXPECT_EQ(e->Anim(), added);
}
