// The ordinary enemy kinds and the skills they carry, from their shipped templates and records:
// what each special does, and that whatever a life started (binds, eggs, packs, summonings) ends
// with that life.
#include <algorithm>

#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/areas/AreaBullets.h"
#include "battle/core/bullets/areas/CircleColliderBullet.h"
#include "battle/core/effects/control/IceEffects.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/core/map/MapController.h"
#include "battle/core/units/UnitRanges.h"
#include "battle/enemies/ordinary/Corrupted.h"
#include "battle/enemies/ordinary/Grando.h"
#include "battle/enemies/ordinary/Harpy.h"
#include "battle/enemies/ordinary/MeleeEnemies.h"
#include "battle/enemies/ordinary/ShootingEnemies.h"
#include "battle/enemies/ordinary/Spiders.h"
#include "battle/enemies/ordinary/TrollsAndWargs.h"
#include "battle/enemies/skills/GrandoSummonSkills.h"
#include "battle/enemies/skills/MinibossSpiderSkills.h"
#include "battle/enemies/skills/SoulBindSkill.h"
#include "battle/enemies/skills/SummonWargSkill.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/battle/enemies/EnemyTestKit.h"

using namespace enemytest;

namespace {

// Adds to EnemyFixture what several tests here need: the map's own road instead of an invented
// straight lane, a recorder of newly announced enemies, and a certain kill.
class OrdinaryEnemiesTest : public EnemyFixture {
protected:
    // Looks up the way point that a default-constructed spawn info leads to and returns a copy of
    // its points. When the map has none, the result is an empty vector, so a test that needs a
    // real road has to check the size first, as the pack test does with its three points.
    std::vector<engine::Vec3> MapLane() {
        Gameplay::EnemySpawnInfo spawn;
        const Map::WayPoint* wp = Map::MapController::Instance()->GetWayPoint(spawn);
        return wp ? wp->points : std::vector<engine::Vec3>{};
    }
    // Counts the enemies announced while it lives.
    struct SpawnWatch {
        // The pointers are borrowed from the battle, not owned. Positions are copied at the moment
        // of the announcement because an enemy may already have walked on when a test looks at it.
        std::vector<BaseEnemy*> seen;
        std::vector<engine::Vec3> at;  // where each stood when announced
        // The handler captures this, so a watch has to stay where it was built. The constructor
        // and destructor tie the subscription to a scope: enemies spawned before the watch is
        // declared are not recorded.
        EventManager::EnemyEvent::Handler h{[this](BaseEnemy* e) {
            seen.push_back(e);
            at.push_back(e->Position());
        }};
        SpawnWatch() { EventManager::NewEnemySpawned.Add(h); }
        ~SpawnWatch() { EventManager::NewEnemySpawned.Remove(h); }
    };
    // Goes through the damage event instead of writing health, so the death is processed as one in
    // battle would be. The amount dwarfs the health of the units used here, and the null attacker
    // means that nobody is credited with the kill.
    static void Kill(BaseUnit* u) { u->EventTakeDamage(1e9f, DamageType::DIRECT, AttackType::MELEE, nullptr, u); }
};

// A boss that opens or closes grando summoning.
class TestGrandoBoss : public BaseEnemy, public IGrandoSummoner {
public:
    // Starts open so that deaths can raise grandos; a test sets it to false to see that the skill
    // asks its boss before starting anything.
    bool open = true;
    bool IsSummonGrandoReady() const override { return open; }
};

}  // namespace

TEST_F(OrdinaryEnemiesTest, AGoblinStrikesWithHalfItsRoll) {
    BaseEnemy* g = Spawn(0, {{0, 0, 0}, {8, 0, 0}});
    ASSERT_NE(dynamic_cast<EnemyGoblin*>(g), nullptr);
    // Equal bounds and no critical chance take the luck out of the roll, so one blow has an exact
    // result: 10 rolled, half of it dealt, 5 lost.
    g->minDamage = g->maxDamage = 10;
    g->critChance = 0;
    TestBlocker* b = TestBlocker::Make({0.3f, 0, 0});
    b->Hold(g);
    // The wait has to cover one blow and not a second, since the expected loss is that of a single
    // hit.
    Frames(kHitFrames);
    EXPECT_FLOAT_EQ(b->maxHealth - b->health, 5.0f);
}

TEST_F(OrdinaryEnemiesTest, TheIceTrollsBlowFreezesByItsChance) {
    struct Case {
        float chance;
        bool frozen;
    };
    // Chances of 0 and 100 make both outcomes certain, so the test does not depend on the random
    // seed. The shipped chance is only checked to be above zero before it is overwritten.
    for (Case c : {Case{0, false}, Case{100, true}}) {
        SCOPED_TRACE(c.chance);
        auto* troll = dynamic_cast<Icetroll*>(Spawn(11, {{0, 0, 0}, {8, 0, 0}}));
        ASSERT_NE(troll, nullptr);
        EXPECT_GT(troll->freezeChance, 0) << "the shipped record carries a chance";
        EXPECT_FALSE(troll->GetSkill(0)->isReady) << "the carrier skill is never cast";
        troll->freezeChance = c.chance;
        TestBlocker* b = TestBlocker::Make({0.3f, 0, 0});
        b->Hold(troll);
        Frames(kHitFrames);
        // The blow must have landed in both cases; otherwise a missing freeze at chance 0 would
        // prove nothing.
        EXPECT_LT(b->health, b->maxHealth);
        EXPECT_EQ(b->HasEffect<FrozenEffect>(), c.frozen);
        // Both units are removed before the next case, so the second troll meets only its own
        // blocker.
        Kill(troll);
        engine::Object::Destroy(b->gameObject());
        Frames(2);
    }
}

TEST_F(OrdinaryEnemiesTest, ARedSpiderBleedsItsVictimOncePerCooldown) {
    BaseEnemy* s = Spawn(17, {{0, 0, 0}, {8, 0, 0}});
    ASSERT_NE(dynamic_cast<EnemyRedSpider*>(s), nullptr);
    auto* bite = s->GetSkill(0);
    ASSERT_NE(bite, nullptr);
    TestBlocker* b = TestBlocker::Make({0.3f, 0, 0});
    b->Hold(s);
    Frames(kHitFrames);
    EXPECT_TRUE(b->HasEffect<BleedEffect>());
    EXPECT_FALSE(bite->isReady);
    // attackSpeed counts seconds between blows, so multiplying by the frame rate gives frames; the
    // 2 extra make up for the truncation to int. An attackSpeed of 1.5 at 60 frames a second would
    // wait 92 frames.
    Frames(int(s->attackSpeed * kFps) + 2);  // a second bite within the cooldown
    // The first bleed may still be running, so the check is for more than one bleed on the victim,
    // not for none.
    EXPECT_FALSE(b->HasMoreEffect<BleedEffect>());
}

TEST_F(OrdinaryEnemiesTest, ASilencedRedSpiderBitesWithoutBleeding) {
    BaseEnemy* s = Spawn(17, {{0, 0, 0}, {8, 0, 0}});
    ASSERT_NE(s, nullptr);
    // Set before the blocker takes hold, so that the very first bite is already a silenced one.
    s->SetSilent(true);
    TestBlocker* b = TestBlocker::Make({0.3f, 0, 0});
    b->Hold(s);
    Frames(kHitFrames);
    // Shows that the bite itself still lands, so the missing bleed comes from the silence and not
    // from a miss.
    EXPECT_LT(b->health, b->maxHealth);
    EXPECT_FALSE(b->HasEffect<BleedEffect>());
}

TEST_F(OrdinaryEnemiesTest, TheTrollsSlamStunsGroundUnitsInsideItsCircleOnly) {
    BaseEnemy* troll = Spawn(10, {{0, 0, 0}, {8, 0, 0}});
    ASSERT_NE(dynamic_cast<EnemyTroll*>(troll), nullptr);
    TestBlocker* b = TestBlocker::Make({0.3f, 0, 0});
    // Stands about as close to the troll as the blocker does, so only its unit type can keep it
    // out of the slam. The far unit tests the opposite: right type, but 4 away.
    TestBlocker* flier = TestBlocker::Make({0, 0.4f, 0});
    // Replaces the whole list of types, leaving a unit that is nothing but a flier.
    flier->myType = {UnitType::FLY};
    TestBlocker* far = TestBlocker::Make({4, 0, 0});
    b->Hold(troll);
    Frames(kFps);  // the slam clip's impact
    EXPECT_TRUE(b->isStun()) << "the blocker next to it";
    EXPECT_FALSE(flier->isStun()) << "a flying unit inside";
    EXPECT_FALSE(far->isStun()) << "a unit outside the circle";
    EXPECT_FALSE(troll->isAnim) << "the slam let go of the troll";
}

TEST_F(OrdinaryEnemiesTest, AHarpyDropsItsRockOnAUnitBelowAndFliesOnFaster) {
    auto* harpy = dynamic_cast<EnemyHarpy*>(Spawn(22, {{0, 0, 0}, {10, 0, 0}}));
    ASSERT_NE(harpy, nullptr);
    EXPECT_TRUE(harpy->RockShown());
    // Read while the rock is still carried, because dropping it raises the speed that the last
    // check compares with.
    float speed = harpy->moveSpeed;
    // Stands 2.5 along the path and slightly below it, and never takes hold of the harpy, so the
    // drop has to come from flying past.
    TestBlocker::Make({2.5f, -0.2f, 0});
    ASSERT_TRUE(h->StepUntil([&] { return !harpy->RockShown(); }, 5 * kFps)) << "no blocker needed";
    EXPECT_TRUE(harpy->IsMove());
    EXPECT_NEAR(harpy->moveSpeed, speed * 1.5f, 1e-4f);
}

TEST_F(OrdinaryEnemiesTest, AWoundedDryadRaisesItsBarkAndThrowsPhysicalBlowsBack) {
    BaseEnemy* d = Spawn(23, {{0, 0, 0}, {8, 0, 0}});
    ASSERT_NE(dynamic_cast<EnemyCorruptedDryad*>(d), nullptr);
    auto* bark = dynamic_cast<EnemyCorruptedDryadSkill0*>(d->GetSkill(0));
    ASSERT_NE(bark, nullptr);
    TestBlocker* a = TestBlocker::Make({0.3f, 0, 0});
    a->hittable = true;
    // This first wound is what raises the bark. The throwing back begins only after the clip has
    // run, hence the wait before the next two hits.
    d->EventTakeDamage(20, DamageType::PHYSICS, AttackType::MELEE, a, d);
    EXPECT_FLOAT_EQ(a->health, a->maxHealth) << "the first hit is not thrown back";
    Frames(kHitFrames);  // the bark clip
    EXPECT_TRUE(bark->isReduceDamage);
    d->EventTakeDamage(20, DamageType::MAGIC, AttackType::RANGED, a, d);
    EXPECT_FLOAT_EQ(a->health, a->maxHealth) << "magic is never thrown back";
    d->EventTakeDamage(20, DamageType::PHYSICS, AttackType::MELEE, a, d);
    // The attacker's health was still full after the magic hit, so this difference belongs to the
    // last physical blow alone.
    float back = a->maxHealth - a->health;
    EXPECT_GT(back, 0) << "a physical blow is thrown back as direct damage";
    // The blow of 20 times the record's ratio is the ceiling, not the exact amount. With a ratio
    // of 0.5, at most 10 could come back; the small addition allows for float rounding.
    EXPECT_LE(back, 20 * Skill::SkillValues::Ratio1(bark->GetData()) + 1e-3f);
}

TEST_F(OrdinaryEnemiesTest, AShamanHitsAtOnceAndSendsTwoBoltsBack) {
    auto* shaman = dynamic_cast<OrcShaman*>(Spawn(7, {{0, 0, 0}, {8, 0, 0}}));
    ASSERT_NE(shaman, nullptr);
    EXPECT_NEAR(shaman->vampireEffectiveness, 0.2f, 1e-5f) << "ratio 20 of the record";
    // A fixed roll of 50 lets the loss be compared exactly.
    shaman->minRangedDamage = shaman->maxRangedDamage = 50;
    TestBlocker* b = TestBlocker::Make({2, 0, 0});
    // The pool is shared by the whole battle, so bullets are counted as a difference from this
    // number.
    int bullets = BulletSpawner::Instance()->ActiveCount();
    // Setting the target and calling the attack directly skips detection and the clip. No frame is
    // stepped before the checks, which proves that the damage does not wait for a bolt to arrive.
    shaman->tempRangeTarget = b;
    shaman->AttackRange();
    EXPECT_FLOAT_EQ(b->maxHealth - b->health, 50);
    EXPECT_EQ(BulletSpawner::Instance()->ActiveCount(), bullets + 2);
}

TEST_F(OrdinaryEnemiesTest, ASummonedPackStandsThenWalksAndDiesWithItsSummoner) {
    std::vector<engine::Vec3> lane = MapLane();
    ASSERT_GE(lane.size(), 3u);
    BaseEnemy* owner = Spawn(0, lane);
    ASSERT_NE(owner, nullptr);
    Frames(kFps);
    // The goblin is given the skill by hand, so its owner and record have to be set before the
    // summoning is triggered. The value of 3 in the record is the size of the pack.
    auto* summon = owner->gameObject()->AddComponent<SummonWargSkill>();
    summon->enemy = owner;
    summon->SetData(Record({{"value", 3}, {"cooldown", 30}}));
    // Called directly in place of a cast. The pack exists as soon as the call returns, as the size
    // check right after it requires.
    summon->ReadySkill1();
    ASSERT_EQ(summon->minions.size(), 3u);
    // A quarter of a second lies inside the half second of standing. The third of a second added
    // below brings the total to about 0.58 s, just past it.
    Frames(kFps / 4);
    for (auto& w : summon->minions) {
        EXPECT_EQ(w->id, 6);
        EXPECT_EQ(w->moveSpeed, 0) << "stands for half a second";
    }
    Frames(kFps / 3);
    for (auto& w : summon->minions) EXPECT_GT(w->moveSpeed, 0);
    // No frame is stepped between this kill and the check on the pack, so the minions have to die
    // within the summoner's own death.
    Kill(owner);
    for (auto& w : summon->minions) EXPECT_TRUE(w->IsDeath()) << "the pack dies with its summoner";
}

TEST_F(OrdinaryEnemiesTest, SoulBindTakesAtMostValueUnitsAndStrikesDownThoseStillBound) {
    BaseEnemy* caster = Spawn(0, {{0, 0, 0}, {8, 0, 0}});
    ASSERT_NE(caster, nullptr);
    // The goblin gets a range circle as a child object carrying a RangeUnit, in place before the
    // skill is added; Range() has to find it.
    engine::Object* circle = engine::Object::Create("soul_bind_range");
    circle->SetParent(caster->gameObject());
    circle->AddComponent<RangeUnit>();
    auto* bind = caster->gameObject()->AddComponent<SoulBindSkill>();
    bind->enemy = caster;
    // A value of 2 caps the victims below the three units on offer, and a time of 1 is the bind's
    // length in seconds.
    bind->SetData(Record({{"value", 2}, {"time", 1}, {"range", 2}, {"cooldown", 20}}));
    // The caster walks along y = 0, so these units stay at least 5 away, outside the range of 2.
    // The circle cannot pick them up by itself, and its list holds exactly what the test puts
    // there.
    std::vector<TestBlocker*> units = {TestBlocker::Make({5, 5, 0}), TestBlocker::Make({5, 6, 0}),
                                       TestBlocker::Make({5, 7, 0})};
    RangeUnit* r = bind->Range();
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(bind->CheckCondition()) << "an empty circle casts nothing";
    for (auto* u : units) r->list.emplace_back(u);
    EXPECT_TRUE(bind->CheckCondition());
    bind->CastSkill();
    ASSERT_EQ(bind->soulBindVictim.size(), 2u);
    units[0]->health = units[0]->maxHealth;  // healed to full: still dies
    // Lets the one-second bind run out, with 5 frames to spare.
    Frames(kFps + 5);
    if (caster->Anim()) bind->CloseSkill();  // the end clip's event, on a caster without one
    EXPECT_TRUE(units[0]->IsDeath());
    EXPECT_TRUE(units[1]->IsDeath());
    EXPECT_FALSE(units[2]->IsDeath()) << "not bound";
}

TEST_F(OrdinaryEnemiesTest, TheMinibossStopsToLayEggsThatHatchSpiders) {
    auto* boss = dynamic_cast<EnemyMinibossSpider*>(Spawn(21, {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {30, 0, 0}}));
    ASSERT_NE(boss, nullptr);
    auto* eggs = dynamic_cast<EnemyMinibossSpiderSkill1*>(boss->GetSkill(1));
    ASSERT_NE(eggs, nullptr);
    EXPECT_FALSE(eggs->isReady) << "the first eggs come one cooldown after it takes the field";
    SpawnWatch watch;
    // Skips the initial cooldown, so the laying can be watched at once.
    eggs->SetReady(true);
    Frames(2);
    EXPECT_EQ(boss->AIState, BaseEnemy::AI_STATE::ATTACK) << "stops by itself, without a blocker";
    // The number of eggs is read from the shipped record, so the test follows the data when it is
    // rebalanced.
    int count = int(Skill::SkillValues::Value(eggs->GetData()));
    ASSERT_TRUE(h->StepUntil([&] { return eggs->Hatched() == count; }, 5 * kFps));
    for (BaseEnemy* s : watch.seen) {
        // An egg may hatch either kind, so both are accepted.
        EXPECT_TRUE(s->id == EnemyIdConstants::RED_SPIDER || s->id == EnemyIdConstants::GREEN_SPIDER);
        EXPECT_EQ(s->gate, boss->gate);
    }
    Frames(kFps);
    EXPECT_TRUE(boss->IsMove()) << "walks on after casting";
}

// Whatever a life started ends with it: killed, escaped or pooled, an enemy leaves no bind,
// hatching, summoning or held pack behind.
TEST_F(OrdinaryEnemiesTest, AMinibossKilledOrEscapedBeforeItsEggsHatchLeavesNoSpider) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "escaped" : "killed");
        // The lane is only 0.6 long, so that an escape can happen quickly once the boss is let go.
        auto* boss = dynamic_cast<EnemyMinibossSpider*>(Spawn(21, {{0, 0, 0}, {0.6f, 0, 0}}));
        ASSERT_NE(boss, nullptr);
        auto* eggs = dynamic_cast<EnemyMinibossSpiderSkill1*>(boss->GetSkill(1));
        // Pins the boss in place; on so short a lane it could otherwise reach the end before its
        // eggs are out.
        boss->moveSpeed = 0;
        eggs->SetReady(true);
        Frames(int(0.9f * kFps));  // eggs thrown, none hatched yet
        EXPECT_EQ(eggs->Hatched(), 0);
        // Declared after the boss has spawned, so its own announcement is not counted and anything
        // seen is a hatched spider.
        SpawnWatch watch;
        if (escape) {
            boss->moveSpeed = 50;
            // Ends the stand it took for casting. At a speed of 50 the 0.6 of lane takes 0.012 s,
            // so it leaves almost at once.
            boss->OnCancelCombat();
            // An enemy that has escaped reports IsDeath too, which is how both endings can be
            // treated alike here.
            ASSERT_TRUE(h->StepUntil([&] { return boss->IsDeath(); }, kFps));
        } else {
            Kill(boss);
        }
        // Keeps the battle running after the boss is gone, so that a hatching left pending would
        // show up in the watch or the counter.
        Frames(3 * kFps);
        EXPECT_TRUE(watch.seen.empty());
        EXPECT_EQ(eggs->Hatched(), 0);
    }
}

TEST_F(OrdinaryEnemiesTest, AnEntKilledWhileBindingLetsItsVictimGo) {
    BaseEnemy* ent = Spawn(24, {{0, 0, 0}, {8, 0, 0}});
    auto* roots = ent ? dynamic_cast<EnemyCorruptedEntSkill0*>(ent->GetSkill(0)) : nullptr;
    ASSERT_NE(roots, nullptr);
    TestBlocker* b = TestBlocker::Make({0.5f, 0, 0});
    // The ent binds only when wounded, so it is brought to half health directly, without an
    // attacker.
    ent->health = ent->maxHealth * 0.5f;
    ASSERT_TRUE(h->StepUntil([&] { return roots->IsBinding(); }, 3 * kFps)) << "a wounded ent binds";
    EXPECT_TRUE(b->isStun());
    // Taken right before the kill, so the drain suffered during the bind is already included and
    // any later loss stands out.
    float drained = b->health;
    Kill(ent);
    // The skill stops binding within the death itself, while the victim's stun is given half a
    // second to end.
    EXPECT_FALSE(roots->IsBinding());
    Frames(kFps / 2);
    EXPECT_FALSE(b->isStun()) << "the rope lets go";
    EXPECT_FLOAT_EQ(b->health, drained) << "no drain after the ent's death";
}

TEST_F(OrdinaryEnemiesTest, GrandosRiseFromDeathsUnlessTheirBossFallsFirst) {
    for (bool bossDies : {false, true}) {
        SCOPED_TRACE(bossDies ? "boss dies" : "boss lives");
        // The boss is assembled from a bare object, because the test needs a summoner whose
        // readiness it can switch.
        engine::Object* o = engine::Object::Create("test_boss");
        auto* boss = o->AddComponent<TestGrandoBoss>();
        auto* skill = o->AddComponent<EnemyNarazalMotherSkill2>();
        boss->SetReferentNewEnemy();
        boss->id = 33;  // a queue of the pool, no template
        boss->maxHealth = 1000;
        // The fixture's list owns the lane and the boss gets only a raw pointer to it, so the lane
        // is stored before Init and must outlive the boss.
        lanes.push_back(Lane(MapLane()));
        boss->Init(lanes.back().get());
        // A ratio of 100 makes the summoning certain. The cooldown of 0 matters for the last
        // check: when the second call starts nothing, only the closed boss can be the reason.
        skill->SetData(Record({{"ratio", 100}, {"range", 2}, {"cooldown", 0}}));
        TestBlocker* fallen = TestBlocker::Make(boss->Position() + engine::Vec3{0.5f, 0, 0});
        Kill(fallen);
        SpawnWatch watch;
        // The skill is told of the fallen unit by hand, and the watch is already listening, so a
        // grando rising at any time afterwards is recorded.
        skill->HandleUnitOutRange(fallen);
        EXPECT_EQ(skill->Started(), 1);
        // The boss is killed while the grando is still rising: one second after the start nothing
        // may have come out yet, and with the boss alive it is out by the third second.
        Frames(kFps);
        if (bossDies) Kill(boss);
        Frames(2 * kFps);
        if (bossDies) {
            EXPECT_TRUE(watch.seen.empty());
        } else {
            ASSERT_EQ(watch.seen.size(), 1u);
            int id = watch.seen[0]->id;
            EXPECT_TRUE(id >= 26 && id <= 28);
            // Compares the position recorded at the announcement, since the grando may have walked
            // away during the remaining frames.
            EXPECT_NEAR(watch.at[0].x, fallen->Position().x, 1e-3f) << "comes out where the unit fell";
            EXPECT_NEAR(watch.at[0].y, fallen->Position().y, 1e-3f);
        }
        boss->open = false;
        skill->HandleUnitOutRange(fallen);
        EXPECT_EQ(skill->Started(), 1) << "closed summoning starts nothing";
        engine::Object::Destroy(o);
        Frames(1);
    }
}

TEST_F(OrdinaryEnemiesTest, AnAreaMeetsALivingEnemyAndNotItsBody) {
    BaseEnemy* e = Spawn(0, {{0, 0, 0}, {8, 0, 0}});
    ASSERT_NE(e, nullptr);
    auto cast = [&](engine::Vec3 at) {
        std::vector<BaseUnit*> met;
        auto* area = BulletSpawner::Instance()->GetBullet<CircleColliderBullet>(65);
        // The lambda returns a value, and a fatal gtest assertion needs a void function, so the
        // failure is only recorded here and the null case returns by hand below.
        EXPECT_NE(area, nullptr);
        if (!area) return met;
        area->Init(0.5f, 0.2f, at, [&met](BaseUnit* u) { met.push_back(u); }, nullptr, LayerConstants::ENEMY_ONLY);
        Frames(3);
        return met;
    };
    // This first cast is the control: it proves that an area at this spot does reach the enemy, so
    // the empty result after the kill means something.
    std::vector<BaseUnit*> met = cast(e->Position());
    EXPECT_NE(std::find(met.begin(), met.end(), e), met.end()) << "its body is on the enemy layer";
    Kill(e);
    Frames(2);
    met = cast(e->Position());
    EXPECT_EQ(std::find(met.begin(), met.end(), e), met.end()) << "a dead body meets nothing";
    Frames(kFps / 2);
}

TEST_F(OrdinaryEnemiesTest, ADruidInterruptedWithTheBallInHandLosesItAndKeepsItsCooldown) {
    enum class Interrupt { STUN, DEATH, FIGHT_ENDS };
    for (Interrupt how : {Interrupt::STUN, Interrupt::DEATH, Interrupt::FIGHT_ENDS}) {
        SCOPED_TRACE(int(how));
        auto* druid = dynamic_cast<EnemyGrandoDruid*>(Spawn(28, {{0, 0, 0}, {8, 0, 0}}));
        ASSERT_NE(druid, nullptr);
        auto* ball = druid->GetSkill(0);
        // The large health keeps the blocker alive through all the blows, so the druid is not left
        // without an opponent.
        TestBlocker* b = TestBlocker::Make({0.3f, 0, 0}, 1e5f);
        b->Hold(druid);
        ASSERT_TRUE(h->StepUntil([&] { return druid->IsSkill; }, 3 * kFps)) << "the ball is shown in its hand";
        // Counted with the ball already in the hand, so losing it has to bring the number below
        // this one.
        int bullets = BulletSpawner::Instance()->ActiveCount();
        switch (how) {
        // A stun of 2 seconds outlasts the one second watched below, so the druid cannot strike
        // again and blur the health check.
        case Interrupt::STUN: druid->Stun(2); break;
        case Interrupt::DEATH: Kill(druid); break;
        case Interrupt::FIGHT_ENDS: druid->OnCancelCombat(); break;
        }
        EXPECT_FALSE(druid->IsSkill);
        EXPECT_FALSE(druid->onCancelSkill) << "nothing left to cancel";
        EXPECT_LT(BulletSpawner::Instance()->ActiveCount(), bullets) << "the ball went back to the pool";
        EXPECT_FALSE(ball->isReady) << "the cooldown runs on";
        float h0 = b->health;
        Frames(kFps);
        // When only the fight ends, the druid stays alive and unstunned beside the blocker and may
        // hit it again, so its health proves nothing in that case.
        if (how != Interrupt::FIGHT_ENDS) {
            EXPECT_FLOAT_EQ(b->health, h0) << "no blast from a lost ball";
        }
        if (!druid->IsDeath()) Kill(druid);
        engine::Object::Destroy(b->gameObject());
        Frames(2);
    }
}

TEST_F(OrdinaryEnemiesTest, AWargBleedsOnlyWhatItBites) {
    BaseEnemy* w = Spawn(6, {{0, 0, 0}, {8, 0, 0}});
    ASSERT_NE(dynamic_cast<EnemyWarg*>(w), nullptr);
    TestBlocker* far = TestBlocker::Make({3, 3, 0});
    // The attack event is raised directly, so distance and clips play no part and the attack type
    // is the only difference between the first two hits.
    w->EventAttack(5, DamageType::PHYSICS, AttackType::RANGED, w, far);
    EXPECT_FALSE(far->HasEffect<BleedEffect>()) << "a ranged hit";
    w->EventAttack(5, DamageType::PHYSICS, AttackType::MELEE, w, far);
    EXPECT_TRUE(far->HasEffect<BleedEffect>()) << "a bite";
    w->SetSilent(true);
    // A fresh victim is needed, because the first one still carries the bleed from the earlier
    // bite.
    TestBlocker* other = TestBlocker::Make({3, 4, 0});
    // The first bite used the skill up. Making it ready again leaves silence as the only thing
    // that could stop the second bleed.
    w->GetSkill(0)->SetReady(true);
    w->EventAttack(5, DamageType::PHYSICS, AttackType::MELEE, w, other);
    EXPECT_TRUE(other->HasEffect<BleedEffect>()) << "silence does not stop it";
}

TEST_F(OrdinaryEnemiesTest, KingJuliusRaisesGrandosOnlyFromHisOwnKills) {
    engine::Object* o = engine::Object::Create("test_julius");
    auto* boss = o->AddComponent<TestGrandoBoss>();
    auto* skill = o->AddComponent<EnemyKingJuliusSkill5>();
    boss->SetReferentNewEnemy();
    boss->id = 33;
    boss->maxHealth = 1000;
    lanes.push_back(Lane(MapLane()));
    boss->Init(lanes.back().get());
    // Certain chance and no cooldown, so whether a summoning starts depends only on who made the
    // kill.
    skill->SetData(Record({{"ratio", 100}, {"cooldown", 0}}));
    TestBlocker* byOther = TestBlocker::Make(boss->Position() + engine::Vec3{0.4f, 0, 0});
    byOther->EventTakeDamage(1e9f, DamageType::DIRECT, AttackType::MELEE, nullptr, byOther);
    // Passes null, matching the blow above that named no attacker. The boss is open and the chance
    // is certain, yet nothing may start.
    skill->HandleUnitOutRange(byOther, nullptr);
    EXPECT_EQ(skill->Started(), 0) << "a death by another hand";
    TestBlocker* mine = TestBlocker::Make(boss->Position() + engine::Vec3{0.5f, 0, 0});
    boss->target = mine;
    // Here the skill is not called by hand: the boss's own attack kills the unit, and the
    // summoning has to follow from that event.
    boss->EventAttack(1e9f, DamageType::DIRECT, AttackType::MELEE, boss, mine);
    EXPECT_TRUE(mine->IsDeath());
    EXPECT_EQ(skill->Started(), 1) << "his own kill, through his kill event";
    engine::Object::Destroy(o);
    Frames(1);
}

TEST_F(OrdinaryEnemiesTest, ShootersWhoseTargetVanishedHoldTheirShot) {
    for (int id : {5, 29}) {
        SCOPED_TRACE("enemy " + std::to_string(id));
        auto* shooter = dynamic_cast<BaseRangedEnemy*>(Spawn(id, {{0, 0, 0}, {8, 0, 0}}));
        ASSERT_NE(shooter, nullptr);
        int bullets = BulletSpawner::Instance()->ActiveCount();
        // Clears the target while the attack is still carried out, as when the unit disappears
        // between aiming and release. The call must return without taking a bullet.
        shooter->tempRangeTarget.Reset();
        shooter->AttackRange();
        EXPECT_EQ(BulletSpawner::Instance()->ActiveCount(), bullets);
        TestBlocker* b = TestBlocker::Make({3, 0, 0});
        shooter->tempRangeTarget = b;
        shooter->AttackRange();
        EXPECT_EQ(BulletSpawner::Instance()->ActiveCount(), bullets + 1);
    }
    auto* rider = dynamic_cast<EnemyWyvernRider*>(Spawn(29, {{8, 0, 0}, {0, 0, 0}}));
    ASSERT_NE(rider, nullptr);
    rider->SetFlip(true);
    // The expected point is mirrored to the side behind it. With the rider at (8, 0), the shot
    // starts at about (7.874, 2.362).
    EXPECT_NEAR(rider->AttackRangePoint().x, rider->Position().x - 0.126f, 1e-4f) << "facing right: from its left";
    EXPECT_NEAR(rider->AttackRangePoint().y, rider->Position().y + 2.362f, 1e-4f);
}

// The miniboss's web lands at its clip's event in front of it, facing as it faces, and binds
// what touches it 0.2 s later.
TEST_F(OrdinaryEnemiesTest, TheMinibossWebLandsAtItsEventOnTheSideItFacesAndArmsLater) {
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "facing right" : "facing left");
        auto* boss = dynamic_cast<EnemyMinibossSpider*>(Spawn(21, {{0, 0, 0}, {0.1f, 0, 0}, {8, 0, 0}}));
        ASSERT_NE(boss, nullptr);
        auto* web = dynamic_cast<EnemyMinibossSpiderSkill0*>(boss->GetSkill(0));
        ASSERT_NE(web, nullptr);
        // Keeps the boss where it is, so the web's distance can be measured from its position
        // after the event.
        boss->moveSpeed = 0;
        Frames(2);
        boss->SetFlip(flip);
        // Lists the webs that are out of the pool. The id is checked as well as the type, so
        // another bullet of the same class is not taken for a web.
        auto webs = [] {
            std::vector<SilkSpiderBullet*> out;
            for (auto* b : BulletSpawner::Instance()->gameObject()->GetComponentsInChildren<SilkSpiderBullet>(false))
                if (!b->isPooled && b->id == EnemyMinibossSpiderSkill0::WEB_ID) out.push_back(b);
            return out;
        };
        const size_t before = webs().size();
        web->IReadySkill0();  // the clip's event
        std::vector<SilkSpiderBullet*> now = webs();
        ASSERT_EQ(now.size(), before + 1) << "the web is out at the event";
        SilkSpiderBullet* w = now.back();
        auto* sprite = w->gameObject()->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->flipX(), flip) << "it faces as the miniboss";
        // The sign turns both sides into one check: facing left, a web 1.2 to the left gives -1.2
        // times -1, which is 1.2 and passes.
        EXPECT_GT((w->Position().x - boss->Position().x) * (flip ? 1 : -1), 1.0f) << "in front of it";
        auto* circle = w->gameObject()->GetComponent<engine::CircleCollider2D>();
        ASSERT_NE(circle, nullptr);
        EXPECT_FALSE(circle->enabled());
        // 0.15 s is still short of the 0.2 s delay; the 0.1 s added next makes 0.25 s, just past
        // it.
        Frames(int(0.15f * kFps));
        EXPECT_FALSE(circle->enabled()) << "not armed yet";
        Frames(int(0.1f * kFps));
        EXPECT_TRUE(circle->enabled()) << "armed 0.2 s after the event";
        Kill(boss);
        Frames(3 * kFps);
    }
}
