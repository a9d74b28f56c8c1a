// Status effects and the effect pool: each kind applied, stacked, refreshed, cleansed and
// expired on battle time; undo takes back exactly what was applied; a unit dying mid-effect.
#include <gtest/gtest.h>

#include <vector>

#include "battle/core/effects/control/IceEffects.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/core/effects/protect/ProtectEffects.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/core/effects/visual/TextEffect.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/visuals/VisualEffects.h"
#include "battle/enemies/BaseEnemy.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/util/RandomUtils.h"
#include "tests/battle/units/UnitWorld.h"

using unittest::TestUnit;
using unittest::UnitWorld;
using EFFECT_TYPE = DynamicEffect::EFFECT_TYPE;

namespace {

// Fixture for the tests below. Each helper takes an effect from the world by id, fills in its data
// and calls Init, which judges the newcomer and applies it, so data set after Init comes too late.
// The pointers belong to the pool: once an effect has expired or been refused, the same object may
// be handed out again.
class EffectsTest : public ::testing::Test {
protected:
    // A fixed seed makes random draws, such as the tilt of a critical text, repeat from run to
    // run.
    void SetUp() override { RandomUtils::Seed(3); }
    // The amount is in percent of the speed: 50 takes a speed of 1 to 0.5, and 100 stops the unit.
    // A time of 0 keeps the slow until it is removed.
    SlowEffect* Slow(BaseUnit* u, float amount, float time) {
        auto* e = world.Effect<SlowEffect>(19);
        e->SetSlowData(amount, time, u);
        e->Init();
        return e;
    }
    // Returns the effect even when the unit refuses it, so callers must read isAcceptable to learn
    // the outcome. Priority is set before Init because that is where a newcomer is weighed against
    // the stun already present.
    StunEffect* Stun(BaseUnit* u, float time, int priority) {
        auto* e = world.Effect<StunEffect>(12);
        e->priority = priority;
        e->SetStunData(time, {}, false, u, 1);
        e->Init();
        return e;
    }
    // With pct the value is a fraction, so 0.2 raises 10 to 12; without it the value is an amount,
    // so 60 takes 60 points of armour. CRIT_RATE differs: 0.15 without pct becomes 15 points of
    // critChance. The up flag means better, not larger, since a better attack speed is a smaller
    // number.
    AffectStatEffect* Stat(BaseUnit* u, StatType stat, float value, bool pct, bool up, float time,
                           EFFECT_TYPE kind = EFFECT_TYPE::BUFF) {
        auto* e = world.Effect<AffectStatEffect>(113);
        e->SetAffectData(value, pct, nullptr, u, kind, stat, up, time);
        e->Init();
        return e;
    }
    // Both slows are fractions here, unlike the percent that Slow() takes: 0.3 leaves a move speed
    // of 0.7. At their default of 0 the poison only deals its damage per tick.
    PoisonEffect* Poison(BaseUnit* u, float time, float perTick, float slow = 0, float attackSlow = 0) {
        auto* e = world.Effect<PoisonEffect>(21);
        e->SetPoisonData(time, u->Position(), u, 1, perTick, slow, attackSlow);
        e->Init();
        return e;
    }
    // Holds the spawner and the units and moves battle time on through Seconds and Frames; nothing
    // here waits on a real clock.
    UnitWorld world;
};

TEST_F(EffectsTest, PoolHandsOutReusesAndReturnsOnce) {
    BaseEffect* a = world.spawner->GetEffect(5);
    BaseEffect* b = world.spawner->GetEffect(5);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    a->PushEffect();
    // The second return must do nothing. If it queued the object again, two later callers would
    // share one effect.
    a->PushEffect();
    EXPECT_EQ(world.spawner->PooledCount(5), 1u) << "returned twice, queued once";
    EXPECT_EQ(world.spawner->GetEffect(5), a);

    // A 2 s effect that fades: "fade" at 2 s, pooled at 2.5 s; a live time of 0 stays.
    BaseEffect* f = world.spawner->GetEffect(7);
    f->hasFadeAnim = true;
    f->liveTime = 2;
    f->Init();
    BaseEffect* held = world.spawner->GetEffect(7);
    held->liveTime = 0;
    held->Init();
    // 2.3 s falls inside the half second of fading, when the effect must still be out of the pool;
    // the next step reaches 2.6 s, past the end of the fade.
    world.Seconds(2.3f);
    EXPECT_FALSE(f->IsPushEffect());
    world.Seconds(0.3f);
    EXPECT_TRUE(f->IsPushEffect());
    EXPECT_FALSE(held->IsPushEffect());

    // Singletons: the same object every time.
    engine::Resources::AddTemplate("Effects/effect_253",
                                   *engine::ObjectTemplate::FromJson(
                                       nlohmann::json::parse(R"({"name":"s","components":[{"type":"BaseEffect","isSingleton":true}]})"),
                                       "Effects/effect_253"));
    BaseEffect* s1 = world.spawner->GetEffect(253);
    ASSERT_NE(s1, nullptr);
    // Asked for again without being returned first. An ordinary id gives a second object here, as
    // id 5 did above.
    EXPECT_EQ(world.spawner->GetEffect(253), s1);
    s1->PushEffect();
    EXPECT_FALSE(s1->gameObject()->activeSelf());
    // Returning a singleton only switches it off, and the next request must switch the same object
    // on again.
    EXPECT_EQ(world.spawner->GetEffect(253), s1);
    EXPECT_TRUE(s1->gameObject()->activeSelf());
    EXPECT_EQ(world.spawner->GetEffect(-1), nullptr) << "no template";
}

TEST_F(EffectsTest, ClearingTheFieldExpiresStatusEffectsAndPoolsVisuals) {
    TestUnit* u = world.Unit(100);
    Slow(u, 50, 10);
    BaseEffect* flash = world.spawner->GetEffect(5);
    // With no live time of its own, only the clearing of the field can send this visual back.
    flash->liveTime = 0;
    flash->Init();
    // One call covers both kinds: a status effect has to go through its undo so that the unit gets
    // its speed back, while a plain visual only needs to return to the pool.
    world.spawner->PushAllEffectActive();
    EXPECT_FLOAT_EQ(u->moveSpeed, 1) << "the slow was undone";
    EXPECT_TRUE(u->myEffects.empty());
    EXPECT_TRUE(flash->IsPushEffect());
}

TEST_F(EffectsTest, JudgingNewcomersOfTheSameKind) {
    TestUnit* u = world.Unit(100);
    // Equal priority: the newest wins, the old one is undone first.
    SlowEffect* first = Slow(u, 30, 5);
    SlowEffect* second = Slow(u, 50, 1);
    EXPECT_FALSE(first->IsAttached());
    EXPECT_TRUE(second->IsAttached());
    // Exactly half speed shows the first slow was given back before the second was applied. Had
    // both counted, the speed would be 0.7 x 0.5 = 0.35.
    EXPECT_FLOAT_EQ(u->moveSpeed, 0.5f);
    // Past the second slow's 1 s but well inside the first one's 5 s, so a leftover of the first
    // would still show in the speed.
    world.Seconds(1.1f);
    EXPECT_FLOAT_EQ(u->moveSpeed, 1) << "the second slow ran its own time";

    // A weaker stun is refused; the present one keeps its countdown.
    StunEffect* strong = Stun(u, 2, 2);
    world.Seconds(1);
    // The longer time does not help the weaker stun, because priority decides. The strong one has
    // run 1 s of its 2 s and must end at 2 s, which the next step passes at 2.1 s.
    StunEffect* weak = Stun(u, 5, 1);
    EXPECT_FALSE(weak->isAcceptable);
    EXPECT_TRUE(weak->IsPushEffect());
    world.Seconds(1.1f);
    EXPECT_FALSE(strong->IsAttached());
    EXPECT_FALSE(u->isStun());
    // One stun and one release in total: the refused newcomer must not reach the unit's stun or
    // release handling at all.
    EXPECT_EQ(u->stuns, 1);
    EXPECT_EQ(u->releases, 1);

    // Stackable marks of different ids live side by side.
    auto* mark = world.Effect<StackMarkEffect>(141);
    mark->SetData(5, {}, u, 1, false);
    mark->Init();
    auto* elowyn = world.Effect<ElowynMarkEffect>(138);
    elowyn->SetData(5, {}, u, 1, false);
    // The mark has a second set of data beside SetData, and both must be in place before Init. The
    // end callback may be null.
    elowyn->ElowynMarkSetData(1, 0.1f, DamageType::MAGIC, false, nullptr);
    elowyn->Init();
    EXPECT_TRUE(mark->IsAttached());
    EXPECT_TRUE(elowyn->IsAttached());

    // No target: refused and pooled.
    auto* lone = world.Effect<StunEffect>(12);
    lone->SetStunData(1, {}, false, nullptr, 1);
    // Init must cope with a null target by itself: it marks the effect as refused and returns it,
    // so the caller has nothing to clean up.
    lone->Init();
    EXPECT_FALSE(lone->isAcceptable);
    EXPECT_TRUE(lone->IsPushEffect());
}

TEST_F(EffectsTest, LiveTimesOnBossesAndRefreshes) {
    TestUnit* boss = world.Unit(1000, 0, 0, {UnitType::GROUND, UnitType::BOSS});
    StunEffect* stun = Stun(boss, 4, 1);
    // 1.9 s and then 2.1 s lie on either side of 2 s, half of the requested 4 s.
    world.Seconds(1.9f);
    EXPECT_TRUE(boss->isStun());
    world.Seconds(0.2f);
    EXPECT_FALSE(boss->isStun()) << "a 4 s stun releases a boss at 2 s";
    EXPECT_FALSE(stun->IsAttached());

    auto* immune = world.Effect<AntiDebuffEffect>(EffectIdConstants::IMMUNE_EFFECT);
    ASSERT_TRUE(immune);
    immune->SetData(4, {}, boss, 1, false);
    immune->Init();
    // The same 4 s on the same boss is not halved this time, so the halving depends on whether the
    // effect counts as a buff and not on the unit alone.
    world.Seconds(3.9f);
    EXPECT_TRUE(immune->IsAttached()) << "an effect that calls itself a buff keeps its time";
    world.Seconds(0.2f);
    EXPECT_FALSE(immune->IsAttached());

    // A stat change lasts its own full time, also on a boss.
    AffectStatEffect* armour = Stat(boss, StatType::ARMOR, 10, false, false, 6, EFFECT_TYPE::ARMOR);
    world.Seconds(5.9f);
    EXPECT_TRUE(armour->IsAttached());
    world.Seconds(0.2f);
    EXPECT_FALSE(armour->IsAttached());

    // A live time of 0 stays until removed, and IncreaseTime schedules nothing for it.
    TestUnit* u = world.Unit(100);
    SlowEffect* forever = Slow(u, 20, 0);
    forever->IncreaseTime(3);
    // Longer than the 3 s passed to IncreaseTime, so a countdown started by mistake would have
    // removed the slow by now.
    world.Seconds(5);
    EXPECT_TRUE(forever->IsAttached());
    // IncreaseTime restarts a running countdown from the full live time.
    SlowEffect* burn = Slow(u, 20, 2);
    world.Seconds(1.5f);
    // Called at 1.5 s of a 2 s slow, this moves the end to 1.5 + 2 = 3.5 s. The checks fall at 3.0
    // s, where the old end of 2 s would have passed, and at 3.6 s, where adding 2 s to the old end
    // would still keep the slow.
    burn->IncreaseTime(2);
    world.Seconds(1.5f);
    EXPECT_TRUE(burn->IsAttached());
    world.Seconds(0.6f);
    EXPECT_FALSE(burn->IsAttached());
}

TEST_F(EffectsTest, AUnitDyingOrLeavingMidEffectIsStrippedAndRestored) {
    TestUnit* u = world.Unit(100, 40, 40);
    Slow(u, 50, 10);
    auto* silence = world.Effect<SilentEffect>(32);
    // This Init takes the data itself, so there is no separate call to set it. Both cuts are
    // percentages, for armour and for resistance, followed by the time and the target.
    silence->Init(50, 50, 10, u);
    Stat(u, StatType::CRIT_RATE, 0.2f, false, true, 10);
    ASSERT_EQ(u->myEffects.size(), 3u);
    // DIRECT damage of 1000 kills the unit of 100 health. No battle time passes before the checks,
    // so stripping and undoing must happen within the attack call itself.
    u->EventGetAttacked(1000, DamageType::DIRECT, AttackType::RANGED, nullptr, u);
    EXPECT_TRUE(u->myEffects.empty());
    EXPECT_FLOAT_EQ(u->moveSpeed, 1);
    EXPECT_FLOAT_EQ(u->armor, 40);
    EXPECT_EQ(u->critChance, 0);
    EXPECT_FALSE(u->isSilent());

    // Switched off without dying: the effect goes on the next battle frame.
    TestUnit* v = world.Unit(100);
    SlowEffect* s = Slow(v, 50, 10);
    SoulBindEffect* bind = world.Effect<SoulBindEffect>(72);
    bind->liveTime = 10;
    // The place is given apart from the unit, so the bind starts at (3, 4) although its target
    // stands elsewhere.
    bind->Init(engine::Vec3{3, 4}, v);
    ASSERT_TRUE(bind->IsAttached());
    engine::Vec3 placed = bind->gameObject()->position();
    v->gameObject()->SetPosition({7, 7});
    world.Frames(1);
    EXPECT_EQ(bind->gameObject()->position(), placed) << "a soul bind stays where it was placed";
    EXPECT_NE(s->gameObject()->position(), placed) << "other effects follow their unit";
    // Switching the object off raises no death, so the effects have to notice it themselves when
    // they are next updated. That is why one frame is needed here and none after the killing blow
    // above.
    v->gameObject()->SetActive(false);
    world.Frames(1);
    EXPECT_FALSE(s->IsAttached());
    EXPECT_FALSE(bind->IsAttached());
    // Only the bind held the unit; the slow ending in the same frame must not count as a release.
    EXPECT_EQ(v->releases, 1);
}

TEST_F(EffectsTest, ControlEffects) {
    TestUnit* u = world.Unit(100, 50, 40);
    u->maxMoveSpeed = u->moveSpeed = 2;
    SlowEffect* slow = Slow(u, 30, 4);
    EXPECT_FLOAT_EQ(u->moveSpeed, 1.4f);
    // Another change of the speed comes and goes meanwhile.
    Stat(u, StatType::MOVE_SPEED, 0.5f, true, false, 1, EFFECT_TYPE::MOVE_SPEED);
    // The 50 percent is taken from the present speed: 1.4 x 0.5 = 0.7. Taken from the maximum of 2
    // it would leave 0.4.
    EXPECT_FLOAT_EQ(u->moveSpeed, 0.7f);
    world.Seconds(1.1f);
    EXPECT_FLOAT_EQ(u->moveSpeed, 1.4f);
    // Removal by hand goes through the same undo as expiry and gives back the 0.6 this slow took,
    // 1.4 + 0.6 = 2, although another change came and went in between.
    slow->OnGetRemove();
    EXPECT_FLOAT_EQ(u->moveSpeed, 2);
    // A full slow leaves a speed of 0, from which no scaling could recover the old value, so the
    // effect must remember the amount it took.
    Slow(u, 100, 1);
    EXPECT_FLOAT_EQ(u->moveSpeed, 0);
    world.Seconds(1.1f);
    EXPECT_FLOAT_EQ(u->moveSpeed, 2);

    auto* silence = world.Effect<SilentEffect>(32);
    silence->Init(20, 10, 2, u);
    // 20 percent off 50 armour leaves 40, and 10 percent off 40 resistance leaves 36. Each cut
    // works on its own stat.
    EXPECT_FLOAT_EQ(u->armor, 40);
    EXPECT_FLOAT_EQ(u->resistance, 36);
    EXPECT_TRUE(u->isSilent());
    world.Seconds(2.1f);
    EXPECT_FLOAT_EQ(u->armor, 50);
    EXPECT_FLOAT_EQ(u->resistance, 40);
    EXPECT_FALSE(u->isSilent());

    // Dead targets refuse stuns and slows.
    TestUnit* dead = world.Unit(10);
    // Only the flag is set while health stays at 10, so the refusal must go by isDead and not by
    // health.
    dead->isDead = true;
    EXPECT_FALSE(Stun(dead, 1, 1)->isAcceptable);
    EXPECT_FALSE(Slow(dead, 10, 1)->isAcceptable);

    // The cocoon hides its unit and leaves the end picture at its place for 2 s.
    TestUnit* cocooned = world.Unit(100);
    auto* r = cocooned->gameObject()->AddComponent<engine::SpriteRenderer>();
    // The cocoon reaches the picture through myRenderer, so it must be set before Init for the
    // unit to be hidden and shown again.
    cocooned->myRenderer = r;
    auto* silk = world.Effect<SilkSpiderEffect>(102);
    silk->SetStunData(1, {2, 2}, false, cocooned, 1);
    silk->Init();
    EXPECT_FALSE(r->enabled());
    world.Seconds(1.1f);
    EXPECT_TRUE(r->enabled());
    EXPECT_FALSE(cocooned->isStun());
    EXPECT_EQ(world.spawner->PooledCount(103), 0u) << "the end picture is playing";
    world.Seconds(2.1f);
    EXPECT_EQ(world.spawner->PooledCount(103), 1u);
}

TEST_F(EffectsTest, RopeEndsWhenItsShooterStops) {
    auto* shooter = world.Unit<BaseEnemy>(100);
    TestUnit* victim = world.Unit(100);
    auto* rope = world.Effect<RopeEffect>(121);
    int hidden = 0;
    // The callback runs when the rope ends, and the test expects it exactly once. It writes to a
    // local counter, which must outlive the rope.
    rope->SetData(5, {}, false, victim, shooter, 1, [&](BaseEffect*) { ++hidden; });
    rope->Init();
    world.Seconds(1);
    shooter->SetIsStun(true);
    // Only 1.25 s of the rope's 5 s have passed, so its end can come only from the stunned
    // shooter. The quarter second leaves room for the rope's periodic check.
    world.Seconds(0.25f);
    EXPECT_FALSE(rope->IsAttached()) << "removed at the next check";
    EXPECT_FALSE(victim->isStun());
    EXPECT_EQ(hidden, 1);

    // A shooter that is no enemy is not kept: the rope runs its full time.
    TestUnit* tower = world.Unit(100);
    auto* full = world.Effect<RopeEffect>(121);
    full->SetData(2, {}, false, victim, tower, 1, nullptr);
    full->Init();
    // With no shooter kept there is nothing to check on, so only the 2 s countdown can end this
    // rope. The null callback must be accepted when it does.
    EXPECT_EQ(full->shooter.Get(), nullptr);
    world.Seconds(1.9f);
    EXPECT_TRUE(full->IsAttached());
    world.Seconds(0.2f);
    EXPECT_FALSE(full->IsAttached());
}

TEST_F(EffectsTest, StatEffectsGiveBackExactlyWhatTheyChanged) {
    TestUnit* u = world.Unit(100);
    u->minDamage = 10;
    u->maxDamage = 20;
    AffectStatEffect* dmg = Stat(u, StatType::DAMAGE, 0.2f, true, true, 5, EFFECT_TYPE::ATTACK_DAMAGE);
    EXPECT_FLOAT_EQ(u->minDamage, 12);
    EXPECT_FLOAT_EQ(u->maxDamage, 24);
    EXPECT_FLOAT_EQ(u->maxRangedDamage, 0) << "no ranged damage, none added";
    // This makes 112, and removal takes back only the 2 the effect added, leaving 110. Restoring a
    // saved value would give 10, and dividing by 1.2 would give about 93.3; both would damage the
    // other change.
    u->minDamage += 100;  // someone else changes the damage meanwhile
    dmg->OnGetRemove();
    EXPECT_FLOAT_EQ(u->minDamage, 110);
    EXPECT_FLOAT_EQ(u->maxDamage, 20);

    // One row is a single stat change: the value before, the change, and the value expected while
    // it lasts. After expiry the stat must be back at start.
    struct Case {
        StatType stat;
        float start, value;
        bool pct, up;
        // Worked rows: attack speed lowered by 0.25 is 1 / (1 - 0.25) = 4/3, and raised it is 1 /
        // (1 + 0.25) = 0.8. Critical damage and life steal add points instead of scaling, so 50
        // becomes 100 and 0 becomes 0.1. Where a floor cuts the change short, only the part really
        // taken returns: health goes from 50 to 1 and gets 49 back.
        float during;
    } cases[] = {
        {StatType::MOVE_SPEED, 0.15f, 0.5f, true, false, 0.1f},  // the floor of 0.1
        {StatType::ATTACK_SPEED, 1.0f, 0.25f, true, false, 4.0f / 3.0f},
        {StatType::ATTACK_SPEED, 1.0f, 0.25f, true, true, 0.8f},
        {StatType::CRIT_RATE, 0, 0.15f, false, true, 15},
        {StatType::CRIT_DAMAGE, 50, 0.5f, true, true, 100},
        {StatType::ARMOR, 50, 0.5f, true, false, 25},
        {StatType::LIFE_STEAL, 0, 0.1f, true, true, 0.1f},
        {StatType::HEALTH, 50, 80, false, false, 1},  // never below 1
    };
    // Reads the stat a row names. Each return must have the same type for the lambda to compile,
    // hence the cast of the integer critChance. Stats without a case fall through to health, so a
    // new row needs a case here and in write.
    auto read = [](BaseUnit* v, StatType s) {
        switch (s) {
        case StatType::MOVE_SPEED: return v->moveSpeed;
        case StatType::ATTACK_SPEED: return v->attackSpeed;
        case StatType::CRIT_RATE: return float(v->critChance);
        case StatType::CRIT_DAMAGE: return v->critDamage;
        case StatType::ARMOR: return v->armor;
        case StatType::LIFE_STEAL: return v->lifeSteal;
        default: return v->health;
        }
    };
    auto write = [](BaseUnit* v, StatType s, float x) {
        switch (s) {
        case StatType::MOVE_SPEED: v->moveSpeed = x; break;
        case StatType::ATTACK_SPEED: v->attackSpeed = x; break;
        case StatType::CRIT_RATE: v->critChance = int(x); break;
        case StatType::CRIT_DAMAGE: v->critDamage = x; break;
        case StatType::ARMOR: v->armor = x; break;
        case StatType::LIFE_STEAL: v->lifeSteal = x; break;
        default: v->health = x; break;
        }
    };
    for (auto c : cases) {
        // A fresh unit for each row keeps the effects, all of kind DEBUFF, from meeting on one
        // target.
        TestUnit* v = world.Unit(100);
        write(v, c.stat, c.start);
        Stat(v, c.stat, c.value, c.pct, c.up, 1, EFFECT_TYPE::DEBUFF);
        EXPECT_NEAR(read(v, c.stat), c.during, 1e-4) << StatTypeName(c.stat);
        world.Seconds(1.1f);
        EXPECT_NEAR(read(v, c.stat), c.start, 1e-4) << StatTypeName(c.stat) << " after expiry";
    }

    // Berserk and weaken.
    TestUnit* b = world.Unit(100, 50, 20);
    b->minDamage = 10;
    b->maxDamage = 30;
    b->maxAttackSpeed = b->attackSpeed = 2;
    auto* berserk = world.Effect<BerserkEffect>(EffectIdConstants::BUFF_DAMAGE);
    ASSERT_NE(berserk, nullptr);
    // The damage bonus is one amount for both ends: 10 is half of the middle value 20, where half
    // of each end would give 5 and 15. The attack speed goes from 2 to 1, and armour and
    // resistance each lose a fifth.
    berserk->Init(b, 0.5f, 1, 0.2f, 1);
    EXPECT_FLOAT_EQ(b->minDamage, 20);
    EXPECT_FLOAT_EQ(b->maxDamage, 40);
    EXPECT_FLOAT_EQ(b->attackSpeed, 1);
    EXPECT_FLOAT_EQ(b->armor, 40);
    EXPECT_FLOAT_EQ(b->resistance, 16);
    world.Seconds(1.1f);
    EXPECT_FLOAT_EQ(b->minDamage, 10);
    EXPECT_FLOAT_EQ(b->attackSpeed, 2);
    EXPECT_FLOAT_EQ(b->armor, 50);
}

TEST_F(EffectsTest, TakenDamageChangesAndPerAttackBonus) {
    TestUnit* u = world.Unit(1000);
    auto* more = world.Effect<ReduceTakeDamageEffect>(119);
    more->SetAttackDamageChange(0.25f, 1, u, DamageType::MAGIC);
    more->Init();
    // The change is stored as a fraction in the magic entry alone, and expiry takes it out again.
    EXPECT_FLOAT_EQ(u->changeDamageMagic.Percent, 0.25f);
    world.Seconds(1.1f);
    EXPECT_FLOAT_EQ(u->changeDamageMagic.Percent, 0);

    engine::Resources::AddTemplate(
        "Effects/effect_251",
        *engine::ObjectTemplate::FromJson(
            nlohmann::json::parse(R"({"name":"d","components":[{"type":"DamageBonusEachAttacksEffect","myType":11}]})"),
            "Effects/effect_251"));
    TestUnit* a = world.Unit(100);
    // Starting below full health leaves room for the healing to show.
    a->health = 50;
    a->lifeSteal = 0.2f;
    TestUnit* t = world.Unit(1000, 0, 100);
    auto* bonus = world.Effect<DamageBonusEachAttacksEffect>(251);
    bonus->SetData(5, {}, a, 1, false);
    bonus->SetBonusDamage(15, DamageType::MAGIC);
    bonus->Init();
    // Two hits arrive from one attack: 10 direct, then the 15 magic that resistance 100 halves to
    // 7.5. The 3 health healed comes from the full 15; taken from the reduced 7.5 it would be 1.5,
    // and the direct 10 adds nothing.
    a->EventAttack(10, DamageType::DIRECT, AttackType::MELEE, a, t);
    EXPECT_FLOAT_EQ(t->health, 1000 - 10 - 7.5f) << "15 magic through resistance 100";
    EXPECT_FLOAT_EQ(a->health, 53) << "healed by 15 x 0.2";
    bonus->OnGetRemove();
    a->EventAttack(10, DamageType::DIRECT, AttackType::MELEE, a, t);
    EXPECT_FLOAT_EQ(t->health, 1000 - 20 - 7.5f) << "no bonus once it ended";
}

TEST_F(EffectsTest, PoisonTicksAndItsSideEffects) {
    // Runs one poison of 3 s at 10 per tick on a heavily armoured unit of the given types. Returns
    // the frame of each tick and writes the lifetime in seconds to lived.
    auto ticksOf = [&](std::vector<UnitType> types, float& lived) {
        TestUnit* u = world.Unit(1000, 200, 200, types);
        std::vector<int> frames;
        int frame = 0;
        // The handler keeps references to frame and frames, which end with this lambda, so no
        // damage may reach the unit afterwards. The loop below runs until the poison is detached.
        u->OnTakeDamage.Add([&](float d, DamageType type, AttackType, BaseUnit*, BaseUnit*) {
            EXPECT_EQ(type, DamageType::DIRECT);
            EXPECT_FLOAT_EQ(d, 10);
            frames.push_back(frame);
        });
        PoisonEffect* p = Poison(u, 3, 10);
        lived = 0;
        // The cap of 300 frames, 5 s, turns a poison that never ends into a failed check and not
        // an endless loop.
        for (frame = 1; frame <= 300 && p->IsAttached(); ++frame) world.Frames(1);
        // The loop counts once more after the frame that ended the poison, so one is taken off: an
        // end in frame 210 leaves 211, and 210 / 60 = 3.5 s.
        lived = float(frame - 1) / 60.0f;
        EXPECT_NEAR(1000 - u->health, 10.0f * float(frames.size()), 1e-3) << "armour does not reduce it";
        return frames;
    };
    float lived = 0;
    auto normal = ticksOf({UnitType::GROUND}, lived);
    // Asserted, not expected, because the third tick is indexed below. Ticks come at 0.5, 1.5 and
    // 2.5 s, and the poison stays half a second beyond its 3 s.
    ASSERT_EQ(normal.size(), 3u);
    EXPECT_NEAR(normal[0] / 60.0f, 0.5f, 0.05f);
    EXPECT_NEAR(normal[2] / 60.0f, 2.5f, 0.05f);
    EXPECT_NEAR(lived, 3.5f, 0.05f);
    auto boss = ticksOf({UnitType::BOSS}, lived);
    // A boss halves the 3 s to 1.5 s, and the extra half second still applies, giving 2 s. Ticks
    // at 0.5 and 1.5 s fit; the one at 2.5 s does not.
    EXPECT_EQ(boss.size(), 2u);
    EXPECT_NEAR(lived, 2.0f, 0.05f);

    // The poison's slows are effects of their own: they outlive a cleanse of the poison, and a
    // cleanse by kind takes the attack-speed one but not the move-speed one.
    TestUnit* v = world.Unit(1000);
    v->maxAttackSpeed = v->attackSpeed = 1;
    PoisonEffect* p = Poison(v, 3, 1, 0.3f, 0.25f);
    EXPECT_FLOAT_EQ(v->moveSpeed, 0.7f);
    EXPECT_NEAR(v->attackSpeed, 4.0f / 3.0f, 1e-4);
    v->RemoveAllEffectDebuff();
    EXPECT_FALSE(p->IsAttached());
    EXPECT_FLOAT_EQ(v->moveSpeed, 0.7f);
    EXPECT_FLOAT_EQ(v->attackSpeed, 1);
    // The remaining slow runs on the poison's time of 3 s although the poison is gone, so it needs
    // no other removal.
    world.Seconds(3.1f);
    EXPECT_FLOAT_EQ(v->moveSpeed, 1);
}

TEST_F(EffectsTest, BleedElowynAndStackMarks) {
    TestUnit* u = world.Unit(100);
    TestUnit* foe = world.Unit(1000);
    auto* bleed = world.Effect<BleedEffect>(36);
    // The 7 is the health lost for each attack the bleeding unit makes itself: three attacks cost
    // 21 and leave 79. Time alone costs nothing.
    bleed->SetData(10, {}, nullptr, u, 1, 7, 0);
    bleed->Init();
    world.Seconds(2);
    EXPECT_FLOAT_EQ(u->health, 100) << "no attack, no bleeding";
    for (int i = 0; i < 3; ++i) u->EventAttack(1, DamageType::DIRECT, AttackType::MELEE, u, foe);
    EXPECT_FLOAT_EQ(u->health, 79);
    bleed->OnGetRemove();
    u->EventAttack(1, DamageType::DIRECT, AttackType::MELEE, u, foe);
    EXPECT_FLOAT_EQ(u->health, 79);

    TestUnit* m = world.Unit(1000);
    auto* mark = world.Effect<ElowynMarkEffect>(138);
    BaseUnit* ended = nullptr;
    mark->SetData(2, {}, m, 1, false);
    mark->ElowynMarkSetData(5, 0.2f, DamageType::MAGIC, false, [&](BaseUnit* x) { ended = x; });
    mark->Init();
    EXPECT_FLOAT_EQ(m->changeDamageMagic.Percent, 0.2f);
    ASSERT_TRUE(m->HasEffect(21)) << "its poison";
    world.Seconds(2.1f);
    EXPECT_FLOAT_EQ(m->changeDamageMagic.Percent, 0);
    // Unlike the slows of a plain poison, which outlive it, the poison a mark brings is owned by
    // the mark and must be removed with it.
    EXPECT_FALSE(m->HasEffect(21)) << "the poison left with the mark";
    EXPECT_EQ(ended, m);

    auto* stack = world.Effect<StackMarkEffect>(141);
    std::vector<bool> full;
    stack->SetData(5, {}, m, 1, false);
    // The callback runs once per added stack and not on Init, so three calls give three entries.
    // The mark starts with one stack, which makes the third call reach the limit of 4.
    stack->SetStackMarkData(0, 4, [&](StackMarkEffect* s) { full.push_back(s->IsMaxStack()); });
    stack->Init();
    for (int i = 0; i < 3; ++i) stack->SetIncreaseStack();
    EXPECT_EQ(full, (std::vector<bool>{false, false, true})) << "full on the fourth hit";
    world.Seconds(4);
    // Called 4 s into a 5 s mark. The check comes at 8 s, past the first end at 5 s but before the
    // new one at 9 s.
    stack->SetIncreaseTimeExpire(5);
    world.Seconds(4);
    EXPECT_TRUE(stack->IsAttached()) << "the countdown restarted";
}

TEST_F(EffectsTest, CleanseAndAntiDebuff) {
    TestUnit* u = world.Unit(100);
    Slow(u, 50, 10);
    AffectStatEffect* buff = Stat(u, StatType::DAMAGE, 0.5f, true, true, 10, EFFECT_TYPE::ATTACK_DAMAGE);
    engine::Resources::AddTemplate("Effects/effect_248",
                                   *engine::ObjectTemplate::FromJson(
                                       nlohmann::json::parse(R"({"name":"c","components":[{"type":"CleanseEffect","myType":30}]})"),
                                       "Effects/effect_248"));
    auto* cleanse = world.Effect<CleanseEffect>(248);
    ASSERT_TRUE(cleanse);
    cleanse->SetData(2, {}, u, 1, false);
    // Init does two jobs: it strips the debuffs already on the unit, leaving buffs alone, and from
    // then on the attached effect refuses new ones.
    cleanse->Init();
    EXPECT_FLOAT_EQ(u->moveSpeed, 1) << "the slow was stripped";
    EXPECT_TRUE(buff->IsAttached());
    // Even priority 5 does not get through, so immunity is settled apart from the contest of
    // priorities.
    EXPECT_FALSE(Stun(u, 1, 5)->isAcceptable);
    world.Seconds(2.1f);
    EXPECT_TRUE(Stun(u, 1, 5)->isAcceptable) << "the immunity ended with the cleanse";

    // The immunity a hero takes while it transforms or howls refuses a stun.
    TestUnit* w = world.Unit(100);
    auto* immune = world.Effect<AntiDebuffEffect>(EffectIdConstants::IMMUNE_EFFECT);
    ASSERT_TRUE(immune) << "the immunity effect is an anti-debuff";
    immune->SetData(2, {}, w, 1, false);
    immune->Init();
    EXPECT_FALSE(Stun(w, 1, 5)->isAcceptable);

    TestUnit* v = world.Unit(100);
    auto* anti = world.Effect<AntiDebuffEffect>(143);
    anti->SetData(5, {}, v, 1, false);
    anti->Init();
    auto* plain = world.Effect<IceSlowEffect>(157);
    plain->Init(v, 2);
    EXPECT_FALSE(plain->isAcceptable) << "a kind-NONE effect that is no buff is refused";
    engine::Resources::AddTemplate("Effects/effect_252",
                                   *engine::ObjectTemplate::FromJson(
                                       nlohmann::json::parse(R"({"name":"w","components":[{"type":"WeakenEffect","myType":7}]})"),
                                       "Effects/effect_252"));
    auto* weaken = world.Effect<WeakenEffect>(252);
    // Acceptance depends on what the effect reports about itself, not on whether it harms: the
    // damage is cut although the unit is immune to debuffs.
    weaken->Init(v, 0.5f, 2);
    EXPECT_TRUE(weaken->isAcceptable) << "a weaken calls itself a buff";
    EXPECT_FLOAT_EQ(v->minDamage, 5);
}

// The ice looks end on the unit's own colour whichever of the freeze and the ice slow comes first
// or ends first; while either lasts the unit wears the ice.
TEST_F(EffectsTest, IceLooksGiveTheUnitBackItsOwnColour) {
    // The rows cover both orders of arrival combined with both orders of ending. If the second
    // effect took the first one's tint for the unit's own colour, some of these would end iced.
    struct Case {
        bool slowFirst;
        float slowTime, freezeTime;
    } cases[] = {{true, 1, 2}, {true, 2, 1}, {false, 1, 2}, {false, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slowFirst ? "slow, then freeze" : "freeze, then slow") + " " +
                     std::to_string(c.slowTime) + "/" + std::to_string(c.freezeTime));
        TestUnit* u = world.Unit(100);
        auto* r = u->gameObject()->AddComponent<engine::SpriteRenderer>();
        u->myRenderer = r;
        auto slow = [&] { world.Effect<IceSlowEffect>(157)->Init(u, c.slowTime); };
        auto freeze = [&] { world.Effect<FrozenEffect>(4)->Init(u, c.freezeTime); };
        if (c.slowFirst) slow(), freeze();
        else freeze(), slow();
        EXPECT_FALSE(r->color() == engine::Color::White()) << "iced";
        // Waits for the longer of the two plus a margin, so both looks have been taken off, in
        // whichever order the row sets.
        world.Seconds(std::max(c.slowTime, c.freezeTime) + 0.2f);
        EXPECT_TRUE(r->color() == engine::Color::White()) << "its own colour again";
    }
}

TEST_F(EffectsTest, ImpactWordsShowTheirKind) {
    struct Case {
        int kind;
        TextEffect::TEXT_TYPE shown;
    } cases[] = {{0, TextEffect::TEXT_TYPE::EXPLODE}, {5, TextEffect::TEXT_TYPE::HEADSHOT},
                 {1, TextEffect::TEXT_TYPE::MAGIC}, {42, TextEffect::TEXT_TYPE::EXPLODE}};
    // The last row, 42, is a kind with no word of its own and must fall back to EXPLODE.
    for (const Case& c : cases) {
        BulletUtils::ShowWord({1, 2, 0}, c.kind);
        auto texts = world.spawner->gameObject()->GetComponentsInChildren<TextEffect>(false);
        ASSERT_EQ(texts.size(), 1u) << c.kind;
        EXPECT_EQ(texts[0]->lastType(), c.shown) << c.kind;
        // Lets the word finish, so that the next pass again finds exactly one text in play.
        world.Seconds(1.1f);
    }
}

// A burst on a flier is drawn at its body up in the air, its ground part at its feet.
TEST_F(EffectsTest, ExplosionOnAFlierIsDrawnAtItsBody) {
    // The template below names MagicExplodeEffect by its type string, so that type has to be
    // registered first.
    RegisterVisualEffectComponents();
    engine::Resources::AddTemplate(
        "Effects/effect_253",
        *engine::ObjectTemplate::FromJson(nlohmann::json::parse(R"({"name":"burst","components":[{"type":"MagicExplodeEffect","id":253,"liveTime":1}],
            "children":[{"name":"positionGo"},{"name":"bodyPositionGo"}]})"),
                                          "Effects/effect_253"));
    for (bool flier : {true, false}) {
        TestUnit* u = world.Unit(100, 0, 0, {flier ? UnitType::FLY : UnitType::GROUND});
        u->gameObject()->SetPosition({2, 1, 0.1f});
        engine::Object* body = engine::Object::Create("body", u->gameObject());
        // The walker gets the same raised body child as the flier, so the difference must come
        // from the unit type. The flier's burst is at 1 + 0.8 = 1.8, the walker's stays at its
        // feet at 1.
        body->SetLocalPosition({0, 0.8f, 0});
        auto* circle = engine::Object::Create("circle")->AddComponent<DamageCircle>();
        circle->effectPrefab = 253;
        circle->InitExplodeEffect(1, 1, u);
        auto bursts = world.spawner->gameObject()->GetComponentsInChildren<MagicExplodeEffect>(false);
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_FLOAT_EQ(bursts[0]->position.y, 1);
        EXPECT_FLOAT_EQ(bursts[0]->bodyPosition.y, flier ? 1.8f : 1.0f) << (flier ? "flier" : "walker");
        // Outlasts the burst's 1 s, so the second round again counts a single burst.
        world.Seconds(1.2f);
    }
}

TEST_F(EffectsTest, CircleBuffGivesBackExactlyWhatItAdded) {
    engine::Resources::AddTemplate(
        "Bullets/circle_buff_test",
        *engine::ObjectTemplate::FromJson(
            nlohmann::json::parse(
                R"({"name":"c","components":[{"type":"CircleBuff","id":90},{"type":"CircleCollider2D","isTrigger":true}]})"),
            "Bullets/circle_buff_test"));
    engine::Object* o = engine::Resources::Instantiate(engine::Resources::LoadTemplate("Bullets/circle_buff_test").get());
    o->SetActive(true);
    auto* circle = o->GetComponent<CircleBuff>();
    ASSERT_NE(circle, nullptr);
    // Layer and collider are both set so that the circle can gather the unit as it would one in
    // battle.
    auto unitAt = [&](engine::Vec3 p) {
        TestUnit* u = world.Unit(100, 50, 50);
        u->gameObject()->SetLayer(10);
        u->gameObject()->SetPosition(p);
        u->gameObject()->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
        return u;
    };
    TestUnit* inside = unitAt({0.5f, 0});
    TestUnit* lowered = unitAt({-0.5f, 0});
    TestUnit* late = unitAt({10, 0});
    int done = 0;
    // The circle lasts 2 s with a radius of 1.5 and gives 30 armour and 30 resistance. Units at
    // half a unit from the centre are inside; the one at 10 is not.
    circle->SetData(2, 1.5f, 30, 30, 13, {0, 0}, [&] { ++done; });
    circle->Init();
    world.Seconds(0.2f);
    // Moved in after the first 0.2 s. Units are gathered once, so stepping into a running circle
    // gives nothing.
    late->gameObject()->SetPosition({0, 0.5f});
    world.Frames(2);
    EXPECT_FLOAT_EQ(inside->armor, 80);
    EXPECT_FLOAT_EQ(late->armor, 50) << "arrived after the gathering";
    // Another effect lowers one of them while the circle lasts.
    AffectStatEffect* cut = Stat(lowered, StatType::ARMOR, 60, false, false, 10, EFFECT_TYPE::ARMOR);
    EXPECT_FLOAT_EQ(lowered->armor, 20);
    world.Seconds(2);
    EXPECT_FLOAT_EQ(inside->armor, 50);
    EXPECT_FLOAT_EQ(inside->resistance, 50);
    // 50 + 30 - 60 = 20 while both last; the circle then takes its own 30 back, giving -10. Armour
    // must be allowed below zero here: held at 0, the returning 60 would end at 60 and not 50.
    EXPECT_FLOAT_EQ(lowered->armor, -10) << "the other effect's cut still runs";
    cut->OnGetRemove();
    EXPECT_FLOAT_EQ(lowered->armor, 50) << "and gives back its own share: nothing is left over";
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(o->activeSelf()) << "back to the bullet pool";
}

// The shipped cleansing circle (a hero's skill casts it): it cleanses at once and, with a live
// time, puts its cleanse effect on each unit, which refuses debuffs until it expires.
TEST_F(EffectsTest, CleansingAreaShieldsForItsLiveTime) {
    // Builds a fresh area from the shipped template, so the test depends on that data. The caller
    // must still set its data and call Init.
    auto make = [&] {
        engine::Object* o = engine::Resources::Instantiate(engine::Resources::LoadTemplate("Bullets/bullet_46").get());
        o->SetActive(true);
        return o->GetComponent<RemoveDebuff>();
    };
    TestUnit* u = world.Unit(100);
    u->gameObject()->SetLayer(10);
    u->gameObject()->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
    // Lasts far longer than the test needs, so a return to full speed can come only from the
    // cleanse.
    Slow(u, 50, 20);
    RemoveDebuff* area = make();
    area->SetData(0, 1, 13, {0, 0});
    area->Init();
    world.Seconds(0.3f);
    EXPECT_FLOAT_EQ(u->moveSpeed, 1) << "cleansed";
    // This slow is really applied and stays on, which gives the second area something to strip.
    EXPECT_TRUE(Slow(u, 50, 20)->isAcceptable) << "no protection with a live time of 0";
    world.Seconds(0.2f);

    RemoveDebuff* shield = make();
    shield->SetData(5, 1, 13, {0, 0});
    shield->Init();
    world.Seconds(0.3f);
    EXPECT_FLOAT_EQ(u->moveSpeed, 1);
    CleanseEffect* cleanse = nullptr;
    // Keeps the last match, and the cast gives null for an effect of another type, which the
    // assertion below catches.
    for (DynamicEffect* e : u->GetEffects(191)) cleanse = dynamic_cast<CleanseEffect*>(e);
    ASSERT_TRUE(cleanse) << "the circle's cleanse effect is on the unit";
    EXPECT_TRUE(cleanse->IsEffectBuff());
    EXPECT_FALSE(Slow(u, 50, 20)->isAcceptable);
    // Together with the 0.3 s before, this passes the 5 s the area was given.
    world.Seconds(5);
    EXPECT_TRUE(u->GetEffects(191).empty()) << "the cleanse ended with the circle's time";
    EXPECT_TRUE(Slow(u, 50, 20)->isAcceptable) << "debuffs get in again";
}

TEST_F(EffectsTest, CriticalAndDeathTextsComeFromThePool) {
    TestUnit* a = world.Unit(100);
    // A chance of 100 makes every hit critical, and critical damage of 100 adds the full hit
    // again: 10 becomes 20, leaving 980.
    a->critChance = 100;
    a->critDamage = 100;
    TestUnit* t = world.Unit(1000);
    a->EventAttack(10, DamageType::PHYSICS, AttackType::MELEE, a, t);
    EXPECT_FLOAT_EQ(t->health, 980);
    auto texts = world.spawner->gameObject()->GetComponentsInChildren<TextEffect>(false);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->lastType(), TextEffect::TEXT_TYPE::CRIT);
    // The tilt is random, so only its range of 20 degrees to either side can be checked.
    float tilt = texts[0]->gameObject()->rotation();
    EXPECT_TRUE(tilt >= -20 && tilt <= 20) << tilt;
    world.Seconds(1);
    EXPECT_EQ(world.spawner->PooledCount(14), 1u);
    EXPECT_GE(world.spawner->PooledCount(5), 1u) << "the melee hit flash played and went back";
}

} // namespace
