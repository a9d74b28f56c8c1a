// The unit base: the combat events in their order, the damage road's formulas, critical hits,
// immortality, the effect list and immunity, targeting and ranges with real colliders, and a
// pooled unit coming back clean.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/core/map/WayPoint.h"
#include "battle/core/units/UnitRanges.h"
#include "battle/enemies/BaseEnemy.h"
#include "engine/physics/Collider2D.h"
#include "foundation/util/RandomUtils.h"
#include "tests/battle/units/UnitWorld.h"

using unittest::TestUnit;
using unittest::UnitWorld;
using EFFECT_TYPE = DynamicEffect::EFFECT_TYPE;

namespace {

// One entry per event heard, in the order of arrival; the number is the damage the event itself
// carried, which can differ between events of the same hit.
struct Record {
    std::string what;
    float damage;
};

// Every test gets a fresh world and an empty log. Units and effects come out of the world, and
// battle time moves only when a test asks the world for frames or seconds, so hits and effect
// changes checked in between happen within the call that causes them.
class UnitBaseTest : public ::testing::Test {
protected:
    // Seeding before each test makes critical rolls and scattered points independent of which
    // tests ran earlier.
    void SetUp() override { RandomUtils::Seed(11); }
    // A recorder of a unit's event, subscribed after the unit's own handler.
    void Listen(CombatEvent& e, const std::string& name) {
        // The name is captured by copy because the handler outlives this call. All listeners write
        // to the one log, so events of attacker and victim can be compared in a single order.
        e.Add([this, name](float d, DamageType, AttackType, BaseUnit*, BaseUnit*) { log.push_back({name, d}); });
    }
    UnitWorld world;
    std::vector<Record> log;
};

// One attack, traced: 100 damage with a 50 percent critical bonus becomes 150, and the victim has
// 80 health, so 80 is what gets dealt. Events about the blow carry 150, those about its result
// carry 80, and the attack event still shows the 100 it was raised with.
TEST_F(UnitBaseTest, AKillingCriticalHitRunsTheEventsInTheirFixedOrder) {
    TestUnit* a = world.Unit(100);
    TestUnit* t = world.Unit(80);
    a->critChance = 100;
    a->critDamage = 50;
    Listen(a->OnAttack, "attack");
    Listen(a->OnCrit, "crit");
    Listen(a->OnDealDamage, "deal");
    Listen(a->OnKill, "kill");
    Listen(t->OnGetAttacked, "got-attacked");
    Listen(t->OnTakeDamage, "take");
    Listen(t->OnGetKilled, "killed");
    a->EventAttack(100, DamageType::PHYSICS, AttackType::RANGED, a, t);
    // The unit's own handler runs first on each event, so reactions of later subscribers come
    // out innermost first; OnAttack's later subscribers see the hit before the critical roll.
    std::vector<Record> expected = {{"crit", 150}, {"deal", 80},         {"kill", 80},   {"killed", 80},
                                    {"take", 150}, {"got-attacked", 150}, {"attack", 100}};
    // Asserted rather than expected, because the loop below indexes the log by the expected
    // positions.
    ASSERT_EQ(log.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log[i].what, expected[i].what) << i;
        EXPECT_FLOAT_EQ(log[i].damage, expected[i].damage) << expected[i].what;
    }
    EXPECT_TRUE(t->isDead);
    EXPECT_EQ(t->health, 0);

    // The log is emptied so that only the blow on the corpse is looked at. Other events may still
    // be raised for it; the rule is just that no damage is dealt and no second death is told.
    log.clear();
    a->EventAttack(100, DamageType::PHYSICS, AttackType::RANGED, a, t);
    for (auto& r : log) EXPECT_NE(r.what, "deal") << "a dead unit takes no further hits";
    for (auto& r : log) EXPECT_NE(r.what, "killed");
}

// The expected values fit 100 / (100 + defence) for a defence of 0 or more, and 2 - 100 / (100 -
// defence) below 0. So 25 gives 100 / 125 = 0.8, or 80 damage, while -25 gives 2 - 0.8 = 1.2, or
// 120. Negative defence thus raises damage smoothly and never divides by zero.
TEST_F(UnitBaseTest, MitigationByArmourAndResistance) {
    struct Case {
        float defence, expected;
    } cases[] = {{0, 100}, {25, 80}, {100, 50}, {-25, 120}, {-100, 150}};
    for (auto c : cases) {
        for (DamageType type : {DamageType::PHYSICS, DamageType::MAGIC}) {
            // Only the stat that matches the damage type is set and the other stays 0, so reading
            // the wrong one would give 100 and fail each case with a defence other than 0.
            TestUnit* t = world.Unit(1000, type == DamageType::PHYSICS ? c.defence : 0,
                                     type == DamageType::MAGIC ? c.defence : 0);
            t->EventGetAttacked(100, type, AttackType::RANGED, nullptr, t);
            EXPECT_NEAR(1000 - t->health, c.expected, 1e-3) << "defence " << c.defence << " type " << int(type);
            // The query must agree with the health the real hit removed, since both answer the
            // same question.
            EXPECT_NEAR(t->GetDealDamage(100, type), c.expected, 1e-3);
        }
        TestUnit* d = world.Unit(1000, c.defence, c.defence);
        d->EventGetAttacked(100, DamageType::DIRECT, AttackType::RANGED, nullptr, d);
        EXPECT_FLOAT_EQ(d->health, 900) << "direct damage passes armour and resistance";
    }
    // With huge health and 500 in both defences, no ordinary hit would kill. A KO ignores the
    // amount passed in, here 5, and counts as the fixed KO damage.
    TestUnit* k = world.Unit(1e9f, 500, 500);
    EXPECT_FLOAT_EQ(k->GetDealDamage(5, DamageType::KO), BaseUnit::DAMAGE_KO);
    k->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::RANGED, nullptr, k);
    EXPECT_TRUE(k->IsDeath());
}

// Changes to taken damage add up before they are applied: -0.3 and +0.2 make a factor of 0.9, so a
// physical 100 costs 90. Multiplying them would give 0.84 and leave 916 instead of 910. Magic sees
// only the -0.3 and costs 70, from 910 down to 840.
TEST_F(UnitBaseTest, TakenDamageHoldersHealsAndImmortality) {
    TestUnit* t = world.Unit(1000);
    t->AddChangeTakeDamageAttack(-0.3f, DamageChangeType::ANY);
    t->AddChangeTakeDamageAttack(0.2f, DamageChangeType::PHYSICS);
    t->EventGetAttacked(100, DamageType::PHYSICS, AttackType::RANGED, nullptr, t);
    EXPECT_NEAR(t->health, 910, 1e-3);
    t->EventGetAttacked(100, DamageType::MAGIC, AttackType::RANGED, nullptr, t);
    EXPECT_NEAR(t->health, 840, 1e-3) << "only the ANY holder for magic";
    EXPECT_EQ(t->GetChangeDamageAttack(DamageChangeType(3)), nullptr) << "no holder for an unknown kind";

    // A heal at full health leaves the maximum and reports 0 dealt.
    TestUnit* healer = world.Unit(100);
    TestUnit* full = world.Unit(100);
    // Starting at -1 tells an event that reported 0 apart from one that was never raised.
    float dealt = -1;
    healer->OnDealDamage.Add([&](float d, DamageType, AttackType, BaseUnit*, BaseUnit*) { dealt = d; });
    // Heals travel the damage road as negative damage.
    full->EventTakeDamage(-30, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, healer, full);
    EXPECT_FLOAT_EQ(full->health, 100);
    EXPECT_FLOAT_EQ(dealt, 0);

    // Immortal: hits of 0 and above and KO hits bounce, heals still pass.
    TestUnit* imm = world.Unit(100);
    imm->health = 50;
    imm->SetImportal(true);
    bool killed = false;
    imm->OnGetKilled.Add([&](float, DamageType, AttackType, BaseUnit*, BaseUnit*) { killed = true; });
    // The healer's handler from above still writes here, so resetting to -1 proves that the
    // bounced hit also raises the deal event, with 0.
    dealt = -1;
    imm->EventGetAttacked(40, DamageType::PHYSICS, AttackType::MELEE, healer, imm);
    EXPECT_FLOAT_EQ(dealt, 0);
    imm->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::RANGED, nullptr, imm);
    EXPECT_FLOAT_EQ(imm->health, 50);
    EXPECT_FALSE(killed);
    imm->EventGetAttacked(-20, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, imm);
    EXPECT_FLOAT_EQ(imm->health, 70);

    // A killing hit reports the health actually removed.
    TestUnit* a = world.Unit(100);
    TestUnit* v = world.Unit(80);
    std::vector<float> seen;
    a->OnDealDamage.Add([&](float d, DamageType, AttackType, BaseUnit*, BaseUnit*) { seen.push_back(d); });
    v->OnGetKilled.Add([&](float d, DamageType, AttackType, BaseUnit*, BaseUnit*) { seen.push_back(d); });
    a->OnKill.Add([&](float d, DamageType, AttackType, BaseUnit*, BaseUnit*) { seen.push_back(d); });
    // The 500 is cut to the 80 health the victim had, and the deal, kill and killed events must
    // all carry that cut figure.
    v->EventGetAttacked(500, DamageType::DIRECT, AttackType::RANGED, a, v);
    EXPECT_EQ(seen, (std::vector<float>{80, 80, 80}));
}

// The critical roll belongs to the attacker's entry, EventAttack. Entering at EventGetAttacked
// skips it even when an attacker with a 100 percent chance is named, so code that calls the
// victim's side directly gives up criticals.
TEST_F(UnitBaseTest, CriticalHitsFollowTheSeededRandomSource) {
    auto count = [&](int chance, bool throughAttack) {
        TestUnit* a = world.Unit(100);
        a->critChance = chance;
        a->critDamage = 50;
        int crits = 0;
        a->OnCrit.Add([&](float d, DamageType, AttackType, BaseUnit*, BaseUnit*) {
            EXPECT_FLOAT_EQ(d, 150);
            ++crits;
        });
        for (int i = 0; i < 400; ++i) {
            // A fresh target per shot, with far more health than 150, keeps deaths out of the
            // count; it is destroyed afterwards so that 400 of them don't pile up in the world.
            TestUnit* t = world.Unit(1e6f);
            if (throughAttack) a->EventAttack(100, DamageType::DIRECT, AttackType::RANGED, a, t);
            else t->EventGetAttacked(100, DamageType::DIRECT, AttackType::RANGED, a, t);
            engine::Object::Destroy(t->gameObject());
        }
        return crits;
    };
    EXPECT_EQ(count(0, true), 0);
    EXPECT_EQ(count(100, true), 400);
    EXPECT_EQ(count(100, false), 0) << "the victim's side of the road never rolls";
    RandomUtils::Seed(5);
    int first = count(30, true);
    RandomUtils::Seed(5);
    EXPECT_EQ(count(30, true), first) << "the same seed rolls the same criticals";
    // 30 percent of 400 is 120. The standard deviation is about 9, so a margin of 40 fails only if
    // the chance itself is off, not because of the seed chosen.
    EXPECT_NEAR(first, 120, 40);
}

// The bonus returns the change really applied, not the one asked for. From 2, +10 stops at 8 and
// returns 6; from 8, -10 stops at 0.125 and returns -7.875. Taking back the requested amount
// instead of the returned one would leave the speed wrong.
TEST_F(UnitBaseTest, AttackSpeedBonusIsClampedAndImmortalityRestarts) {
    TestUnit* u = world.Unit(100);
    u->attackSpeed = 2;
    EXPECT_FLOAT_EQ(u->BonusAttackSpeed(10), 6);
    EXPECT_FLOAT_EQ(u->attackSpeed, 8);
    EXPECT_FLOAT_EQ(u->BonusAttackSpeed(-10), -7.875f);

    u->SetImportal(2.0f);
    world.Seconds(1);
    u->SetImportal(2.0f);
    // This is 2.9 s after the first call, past its end, but only 1.9 s after the second. The next
    // 0.2 s bring it to 2.1 s and end the immortality.
    world.Seconds(1.9f);
    EXPECT_TRUE(u->isImportal) << "the second call restarted the countdown";
    world.Seconds(0.2f);
    EXPECT_FALSE(u->isImportal);
    // Switching it off by hand wins over a running countdown, and waiting past the 5 s shows that
    // nothing left over switches it on again.
    u->SetImportal(5.0f);
    u->SetImportal(false);
    EXPECT_FALSE(u->isImportal);
    world.Seconds(6);
    EXPECT_FALSE(u->isImportal);
}

// Init is what brings a dead unit back: it clears death and silence and refills health. It doesn't
// reset the damage range, so a caller that reuses a unit must set that itself if it should change.
TEST_F(UnitBaseTest, InitAfterDeathRestoresTheUnit) {
    TestUnit* u = world.Unit(100, 10, 10);
    u->minDamage = 3;
    u->maxDamage = 4;
    u->SetIsSilent(true);
    u->EventGetAttacked(1000, DamageType::DIRECT, AttackType::RANGED, nullptr, u);
    ASSERT_TRUE(u->isDead);
    u->Init();
    EXPECT_FALSE(u->isDead);
    EXPECT_FLOAT_EQ(u->health, 100);
    EXPECT_FALSE(u->isSilent());
    EXPECT_FLOAT_EQ(u->minDamage, 3) << "the damage range stays as last set";
}

TEST_F(UnitBaseTest, EffectListQueriesRemovalAndImmunity) {
    TestUnit* u = world.Unit(100, 50, 50);
    auto* slow = world.Effect<SlowEffect>(19);
    ASSERT_NE(slow, nullptr);
    u->Immune();
    // An effect gets its data, including its target, before Init, because Init is the step that
    // attaches it or has it refused. A refused effect doesn't enter the unit's list, which is why
    // a new slow is fetched once the immunity is gone.
    slow->SetSlowData(30, 5, u);
    slow->Init();
    EXPECT_FALSE(slow->isAcceptable) << "an immune unit refuses a slow";
    EXPECT_FALSE(u->HasEffect(19));
    auto* buff = world.Effect<AffectStatEffect>(113);
    buff->SetAffectData(0.2f, true, u, u, EFFECT_TYPE::ATTACK_DAMAGE, StatType::DAMAGE, true, 5);
    buff->Init();
    EXPECT_TRUE(buff->isAcceptable) << "a damage buff passes immunity";
    u->RemoveImmune();
    slow = world.Effect<SlowEffect>(19);
    slow->SetSlowData(30, 5, u);
    slow->Init();
    EXPECT_TRUE(u->HasEffect(19));
    EXPECT_TRUE(u->HasEffect<SlowEffect>());
    EXPECT_FALSE(u->HasMoreEffect<SlowEffect>());
    auto* stun = world.Effect<StunEffect>(12);
    stun->SetStunData(5, {}, false, u, 1);
    stun->Init();
    auto* silence = world.Effect<SilentEffect>(32);
    silence->Init(10, 10, 5, u);
    ASSERT_EQ(u->myEffects.size(), 4u);

    // An effect of id 19 stays although it is a debuff; buffs stay.
    u->RemoveAllEffectDebuff(19);
    EXPECT_TRUE(u->HasEffect(19));
    EXPECT_TRUE(u->HasEffect(113));
    EXPECT_FALSE(u->HasEffect(12));
    EXPECT_FALSE(u->isStun());
    EXPECT_FLOAT_EQ(u->armor, 50) << "the silence gave its armour back";
    u->RemoveAllEffect();
    EXPECT_TRUE(u->myEffects.empty());
    EXPECT_FLOAT_EQ(u->moveSpeed, 1);
    EXPECT_FLOAT_EQ(u->minDamage, 10);
}

// The search starts at the target and counts living units after it. With a, t, b, c, d in sight
// and b dead, index 0 is t, 1 skips b and gives c, and 2 gives d. Units before the target, such as
// a, aren't returned, and when the walk finds nothing the target itself is the answer.
TEST_F(UnitBaseTest, FindEnemyDetectedWalksFromTheTarget) {
    TestUnit* u = world.Unit(100);
    TestUnit* a = world.Unit(10);
    TestUnit* t = world.Unit(10);
    TestUnit* b = world.Unit(10);
    TestUnit* c = world.Unit(10);
    TestUnit* d = world.Unit(10);
    b->isDead = true;
    // The dead unit is left in the list on purpose, as the search has to skip it by itself.
    u->enemyInSight = {a, t, b, c, d};
    u->target = t;
    EXPECT_EQ(u->FindEnemyDectected(0), t);
    EXPECT_EQ(u->FindEnemyDectected(1), c);
    EXPECT_EQ(u->FindEnemyDectected(2), d);
    EXPECT_EQ(u->FindEnemyDectected(5), t) << "past the end: the target";
    u->enemyInSight = {a, b};
    EXPECT_EQ(u->FindEnemyDectected(1), t) << "a target not in the list";
    EXPECT_TRUE(u->IsTarget(t));
    EXPECT_FALSE(u->IsTarget(a));
}

// The two kinds of range filter differently: the detection range drops the dead on entry but
// reports fliers, while the melee range drops fliers but lets the dead in. Code that listens to
// either must do the remaining check itself.
TEST_F(UnitBaseTest, RangesReportWithRealColliders) {
    TestUnit* tower = world.Unit(100);
    // Detection circles sit on the layer that sees enemies only; enemies stand on theirs.
    engine::Object* rangeObj = engine::Object::Create("range");
    rangeObj->SetLayer(11);
    auto* circle = rangeObj->AddComponent<engine::CircleCollider2D>();
    circle->SetTrigger(true);
    circle->SetRadius(2);
    auto* range = rangeObj->AddComponent<Unit::range>();
    range->SetHost(tower);

    engine::Object* meleeObj = engine::Object::Create("melee");
    meleeObj->SetLayer(11);
    auto* meleeCircle = meleeObj->AddComponent<engine::CircleCollider2D>();
    meleeCircle->SetTrigger(true);
    meleeCircle->SetRadius(2);
    auto* melee = meleeObj->AddComponent<RangeMelleAttackUnit>();
    int meleeIn = 0, meleeOut = 0;
    melee->EnemyInRange = [&](BaseUnit*) { ++meleeIn; };
    melee->EnemyOutRange = [&](BaseUnit*) { ++meleeOut; };

    auto body = [&](TestUnit* u, engine::Vec3 at) {
        u->gameObject()->SetPosition(at);
        u->gameObject()->SetLayer(8);
        u->gameObject()->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
    };
    TestUnit* walker = world.Unit(10);
    TestUnit* flier = world.Unit(10, 0, 0, {UnitType::FLY});
    TestUnit* corpse = world.Unit(10);
    corpse->isDead = true;
    body(walker, {10, 0});
    body(flier, {10, 0});
    body(corpse, {10, 0});
    // The bodies first settle 10 away, outside the radius of 2, so that the move to 0.5 is a real
    // entry seen by the physics step.
    world.Frames(2);
    for (TestUnit* u : {walker, flier, corpse}) u->gameObject()->SetPosition({0.5f, 0});
    world.Frames(2);
    EXPECT_EQ(tower->entered, (std::vector<BaseUnit*>{walker, flier})) << "a dead unit entering is not reported";
    EXPECT_EQ(meleeIn, 2) << "the walker and the corpse; never the flier";
    // The walker dies while inside. Its exit must still be told, or a host would hold on to it; as
    // the corpse's exit is told too, a host can hear of a unit leaving that it never heard
    // entering.
    walker->isDead = true;
    for (TestUnit* u : {walker, flier, corpse}) u->gameObject()->SetPosition({10, 0});
    world.Frames(2);
    EXPECT_EQ(tower->left.size(), 3u) << "leaving is reported, dead or not";
    EXPECT_EQ(meleeOut, 2);
    EXPECT_TRUE(melee->list.empty());

    // Hidden from detection for 1.5 s of battle time: the circle does not see it meanwhile.
    walker->isDead = false;
    // Hiding moves the unit to layer 0 and must come before the step into the circle, or it would
    // be seen at once. At 1.4 s it is still hidden; at 1.6 s the old layer returns and the entry
    // is reported without the unit moving.
    walker->SetUnitDeteckAttack(1.5f);
    walker->gameObject()->SetPosition({0.5f, 0});
    EXPECT_EQ(walker->gameObject()->layer(), 0);
    world.Seconds(1.4f);
    EXPECT_EQ(walker->gameObject()->layer(), 0);
    EXPECT_EQ(tower->entered.size(), 2u);
    world.Seconds(0.2f);
    EXPECT_EQ(walker->gameObject()->layer(), 8);
    world.Frames(2);
    EXPECT_EQ(tower->entered.size(), 3u) << "seen again once it is back on its layer";
}

TEST_F(UnitBaseTest, CombatPointStandsInFrontOfTheWalkingEnemy) {
    auto* enemy = world.Unit<BaseEnemy>(100);
    enemy->maxMoveSpeed = enemy->moveSpeed = 1;
    Map::WayPoint lane;
    lane.AddPoint({5, 2});
    lane.AddPoint({-5, 2});
    // Init puts the enemy at the lane's first point, (5, 2), heading for the second, so it faces
    // left and its front is at the smaller x.
    enemy->Init(&lane);
    TestUnit* soldier = world.Unit(100);
    engine::Vec3 p = soldier->GetCombatPoint(enemy);
    EXPECT_NEAR(p.x, 5 - 0.6f, 1e-4) << "in front of an enemy walking left";
    EXPECT_NEAR(p.y, 2, 1e-4);
    // Depth follows height as z = y / 10, here 2 / 10.
    EXPECT_NEAR(p.z, 0.2f, 1e-4);
    engine::Vec3 q = soldier->GetRapePoint(enemy);
    // The point lies 0.6 behind the enemy with up to 0.1 of scatter, hence the tolerance. Depth is
    // checked against the returned y, because it has to follow the point actually chosen.
    EXPECT_NEAR(q.x, 5.6f, 0.1001f) << "behind it, a little scattered";
    EXPECT_NEAR(q.z, q.y / 10, 1e-5);
    EXPECT_EQ(soldier->GetRapePoint(nullptr), engine::Vec3());
}

// Deactivating a unit sends it back to its pool, so that step must undo what others did to it;
// Init then readies it for its next use. Anything left over would show up on an unrelated unit
// later.
TEST_F(UnitBaseTest, APooledUnitComesBackClean) {
    TestUnit* u = world.Unit(100, 30, 30);
    TestUnit* other = world.Unit(100);
    int foreign = 0;
    u->OnGetAttacked.Add([&](float, DamageType, AttackType, BaseUnit*, BaseUnit*) { ++foreign; });
    u->OnNewEffectAdded.Add([&](DynamicEffect*) { ++foreign; });
    auto* slow = world.Effect<SlowEffect>(19);
    slow->SetSlowData(50, 0, u);
    slow->Init();
    auto* armour = world.Effect<AffectStatEffect>(113);
    armour->SetAffectData(20, false, other, u, EFFECT_TYPE::ARMOR, StatType::ARMOR, false, 0);
    armour->Init();
    u->AddChangeTakeDamageAttack(0.5f, DamageChangeType::ANY);
    // Immunity comes after the slow, which it would otherwise refuse. It doesn't strip effects
    // already attached, as the halved speed below shows.
    u->Immune();
    u->gameObject()->SetLayer(8);
    // The layer is set first because hiding has to remember it. Leaving the field restores it at
    // once, though 30 s of hiding were still to run.
    u->SetUnitDeteckAttack(30);
    ASSERT_FLOAT_EQ(u->moveSpeed, 0.5f);
    ASSERT_FLOAT_EQ(u->armor, 10);

    // Back to its pool, then out again.
    u->gameObject()->SetActive(false);
    EXPECT_TRUE(u->myEffects.empty());
    EXPECT_FLOAT_EQ(u->moveSpeed, 1) << "effects gave back their change as the unit left";
    EXPECT_FLOAT_EQ(u->armor, 30);
    EXPECT_EQ(u->gameObject()->layer(), 8);
    u->gameObject()->SetActive(true);
    u->Init();
    // Cleared here because attaching the effects above had already counted; from now on, any
    // increase would come from a handler that survived the pool.
    foreign = 0;
    EXPECT_FALSE(u->IsImmune());
    EXPECT_EQ(u->OnNewEffectAdded.Count(), 0u);
    EXPECT_EQ(u->OnGetAttacked.Count(), 1u) << "only its own handler";
    // Direct damage passes the unit's armour of 30, so exactly 10 must be lost.
    u->EventGetAttacked(10, DamageType::DIRECT, AttackType::RANGED, nullptr, u);
    EXPECT_EQ(foreign, 0);
    EXPECT_FLOAT_EQ(u->health, 90) << "the holders are back to 0 and the road still works";
    auto* stun = world.Effect<StunEffect>(12);
    stun->SetStunData(1, {}, false, u, 1);
    stun->Init();
    EXPECT_TRUE(stun->isAcceptable) << "no immunity left over";
    EXPECT_FALSE(slow->IsAttached());
    EXPECT_TRUE(slow->IsPushEffect()) << "the slow went back to its pool";
}

} // namespace
