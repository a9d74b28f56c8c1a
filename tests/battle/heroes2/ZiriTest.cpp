// Ziri (Rorudi): the leap strike with its shockwave, the strike and the execute on every attack,
// and the war banner that speeds up the allies inside it and gives their speed back.
#include "tests/battle/heroes2/HeroSkillFixture.h"

#include <algorithm>

#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/heroes/core/BaseSkillHero.h"
#include "battle/heroes/ziri/Rorudi.h"
#include "battle/heroes/ziri/RorudiSkillObjects.h"
#include "battle/towers/SoldierSpawner.h"
#include "battle/towers/barrack/SoldierKinds.h"
#include "engine/core/Runtime.h"

using namespace heroes2test;
using namespace Skill;

namespace {
constexpr int ZIRI = 0;
class ZiriTest : public HeroSkillTest {};
// The tests kill the hero with this to see what outlasts him, so it takes the usual way of a hit
// with no attacker.
void Kill(BaseUnit* victim, BaseUnit* by) {
    victim->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, by, victim);
}
} // namespace

TEST_F(ZiriTest, LeapLandsWithAShockwaveThatStunsAndShortensTheCooldown) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(ZIRI);
        ASSERT_TRUE(b.hero);
        auto* r = dynamic_cast<Rorudi*>(b.hero);
        ASSERT_TRUE(r) << "hero 0 is Rorudi";
        auto* s0 = b.SetSkill<RorudiSkill0>(0, at);
        ASSERT_TRUE(s0 && s0->mySkill);
        b.LockAllBut(0);
        EXPECT_FLOAT_EQ(s0->GetSkillButtonData().cooldown, s0->mySkill->cooldown());
        engine::Vec3 to{2.4f, 0.5f, 0.05f};
        BaseEnemy* a = b.EnemyAt(to + engine::Vec3{0.3f, 0, 0});
        BaseEnemy* c = b.EnemyAt(to + engine::Vec3{-0.3f, 0.2f, 0});
        // Well outside the shockwave, to show that the blow is local.
        BaseEnemy* far = b.EnemyAt({-4, -1.5f, 0});
        for (BaseEnemy* e : {a, c, far}) e->maxHealth = e->health = 1e6f;
        // The recording button must be in place before the cast, as it notes the remaining times
        // the skill sends while it runs.
        RecordingSkillButton* button = b.RecordButton();
        ASSERT_TRUE(button);
        r->Skill(to);
        EXPECT_TRUE(r->InFlight());
        auto* slow = EffectSpawner::Instance()->GetEffect<SlowEffect>(19);
        ASSERT_TRUE(slow);
        // The data must be set before Init, which is where the effect would take hold on him; in
        // flight it is turned away.
        slow->SetSlowData(50, 5, r);
        slow->Init();
        EXPECT_FALSE(HeroBattle::Has<SlowEffect>(r)) << "debuffs are refused in flight";
        b.h.StepFrames(b.Frames(0.6f));
        EXPECT_LT(Dist2D(r->Position(), to), 0.05f);
        EXPECT_FALSE(r->InFlight());
        for (BaseEnemy* e : {a, c}) {
            EXPECT_LT(e->health, e->maxHealth);
            EXPECT_TRUE(HeroBattle::Has<StunEffect>(e));
        }
        EXPECT_FLOAT_EQ(far->health, far->maxHealth);
        EXPECT_EQ(s0->_enemiesHits, 2);
        // Two enemies shorten the cooldown twice and the leap's own time has already passed: a
        // cooldown of 20, 1 s per enemy and a leap of 0.5 s leave 17.5. The result does not fall
        // below the skill's minimum, however many are hit.
        float expect = std::max(s0->mySkill->cooldown() - 2 * s0->mySkill->cooldownReducePerHitUnit() -
                                    RorudiSkill0::JUMP_ANIMATION,
                                s0->mySkill->minCoolDownTime());
        EXPECT_NEAR(s0->_coolDownTime, expect, 1e-4f);
        // Both enemies are summed up first, so the button hears of it once and not once for each.
        ASSERT_EQ(button->remains.size(), 1u) << "the button's running cooldown is shortened once";
        EXPECT_NEAR(button->remains[0].first, expect, 1e-4f);
        // The second number is the part of the full cooldown still to run: 17.5 of 20 is 0.875.
        EXPECT_NEAR(button->remains[0].second, expect / s0->mySkill->cooldown(), 1e-4f);
        for (BaseEnemy* e : {a, c, far}) b.Clear(e);
    }
}

TEST_F(ZiriTest, EveryAttackStrikesAroundTheTargetAndMayExecuteIt) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(ZIRI);
        ASSERT_TRUE(b.hero);
        BaseHero& h = *b.hero;
        auto* s1 = b.SetSkill<RorudiSkill1>(1, at);
        auto* s2 = b.SetSkill<RorudiSkill2>(2, at);
        ASSERT_TRUE(s1 && s1->mySkill && s2 && s2->mySkill);
        b.LockAllBut(-1);
        // This comes after LockAllBut(-1), so skill 1 ends with a level while skill 2 stays locked
        // until the strike has been checked. That keeps an execute from ending an enemy too early.
        s1->SetData(at == At::FIRST ? 0 : b.Rows(1) - 1);
        // The hero's plain hits do nothing, so the enemy beside the target can lose health just by
        // the strike area.
        h.minDamage = h.maxDamage = 0;
        BaseEnemy* t = b.EnemyAt({0.6f, 0, 0});
        BaseEnemy* beside = b.EnemyAt({0.9f, 0.2f, 0});
        for (BaseEnemy* e : {t, beside}) e->maxHealth = e->health = 1e6f;
        // The strike and the execute show where they land (looks only).
        auto shown = [](int id) {
            int n = 0;
            // The comparison adds 1 for each effect with this id, giving the number shown in the
            // current frame.
            for (BaseEffect* e : engine::Runtime::Current()->FindObjectsOfType<BaseEffect>()) n += e->id == id;
            return n;
        };
        int splashes = 0, flares = 0;
        constexpr int SPLASH = 5;  // the strike area's splash
        ASSERT_TRUE(b.h.StepUntil([&] { return s1->strikes > 0; }, 600));
        // The splash is short-lived, so it is counted after every single frame and the highest
        // count is kept; one look at the end could miss it.
        for (int i = 0; i < b.Frames(0.3f); ++i) {
            b.h.StepFrames(1);
            splashes = std::max(splashes, shown(SPLASH));
        }
        EXPECT_LT(beside->health, beside->maxHealth) << "the strike area";
        EXPECT_GE(splashes, 1) << "the strike's splash is seen";
        // The execute, made certain for the test.
        s2->SetData(at == At::FIRST ? 0 : b.Rows(2) - 1);
        // A chance of 1 makes the next strike execute, and either of the two enemies may be the
        // one to fall.
        for (float& v : s2->mySkill->_ratios) v = 1;
        // He must be hurt for the healing to show. With 1000 health he is set to 400 and misses
        // 600, so a healing share of 0.1 brings him to 460.
        h.health = h.maxHealth * 0.4f;
        float missing = h.maxHealth - h.health;
        // The condition also counts the flares on each frame it is asked, before it looks for a
        // death, because the flare may be gone soon after.
        ASSERT_TRUE(b.h.StepUntil([&] { flares = std::max(flares, shown(s2->executeEffectId)); return t->IsDeath() || beside->IsDeath(); }, 600));
        EXPECT_GE(std::max(flares, shown(s2->executeEffectId)), 1) << "the execute's flare is seen";
        EXPECT_NEAR(h.health, h.maxHealth * 0.4f + missing * s2->mySkill->healingMissingHealthPercent(), 1.0f);
        for (BaseEnemy* e : {t, beside}) b.Clear(e);
    }
}

TEST_F(ZiriTest, WarBannerSpeedsAlliesUpAndGivesExactlyTheirSpeedBack) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(ZIRI, {6});
        ASSERT_TRUE(b.hero);
        BaseHero& h = *b.hero;
        auto* s3 = b.SetSkill<RorudiSkill3>(3, at);
        ASSERT_TRUE(s3 && s3->mySkill);
        b.LockAllBut(3);
        BaseHero* ally = b.Ally(6, {0.6f, -0.3f, 0});
        ASSERT_TRUE(ally);
        // Taken before the banner stands, since these are the intervals that must be given back.
        const float allyInterval = ally->attackSpeed, own = h.attackSpeed;
        BaseEnemy* e = b.EnemyAt({0.6f, 0, 0});
        e->maxHealth = e->health = 1e6f;
        ASSERT_TRUE(b.h.StepUntil([&] { return s3->BannerUp(); }, 600));
        // The banner needs a moment to notice who stands inside it.
        b.h.StepFrames(2);
        // A speed-up of 25 percent divides the interval by 1.25: 1 s becomes 0.8 s. The expected
        // interval stops at 0.125 s, which an ally with a very short one would reach first.
        float ratio = 1 / (s3->mySkill->value() / 100 + 1);
        EXPECT_NEAR(ally->attackSpeed, std::max(allyInterval * ratio, 0.125f), 1e-4f);
        EXPECT_NEAR(h.attackSpeed, std::max(own * ratio, 0.125f), 1e-4f) << "he stands in it too";
        b.h.StepFrames(b.Frames(s3->mySkill->time() + 1.1f));
        EXPECT_FALSE(s3->BannerUp());
        // Compared as equal floats, not within a loose tolerance, so a speed that drifts with each
        // banner would be caught.
        EXPECT_FLOAT_EQ(ally->attackSpeed, allyInterval);
        b.Clear(e);
        // The banner needs no hero: it stands its time after his death, then gives the speed back.
        s3->StartCooldown(0);
        // The first enemy has been cleared, and he needs one to fight before he raises the banner
        // again.
        BaseEnemy* e2 = b.EnemyAt({0.6f, 0, 0});
        e2->maxHealth = e2->health = 1e6f;
        // A banner that stands is not enough: someone must already be sped up, or his death would
        // come before there was anything to give back.
        ASSERT_TRUE(b.h.StepUntil([&] { return s3->BannerUp() && s3->Boosted() > 0; }, 600));
        Kill(&h, nullptr);
        b.h.StepFrames(2);
        EXPECT_TRUE(s3->BannerUp()) << "his death does not take it down";
        // The boost itself must also survive him, not just the banner.
        EXPECT_NEAR(ally->attackSpeed, std::max(allyInterval * ratio, 0.125f), 1e-4f);
        b.h.StepFrames(b.Frames(s3->mySkill->time() + 1.1f));
        EXPECT_FALSE(s3->BannerUp());
        EXPECT_FLOAT_EQ(ally->attackSpeed, allyInterval);
        b.Clear(e2);
    }
}

// The banner's speed-up re-times a dragoon's attack by the dragoon's own rule.
TEST_F(ZiriTest, WarBannerRetimesADragoonsAttackByItsOwnRule) {
    HeroBattle b(ZIRI);
    ASSERT_TRUE(b.hero);
    auto* s3 = b.SetSkill<RorudiSkill3>(3, At::FIRST);
    ASSERT_TRUE(s3 && s3->mySkill);
    b.LockAllBut(3);
    BaseEnemy* e = b.EnemyAt({0.6f, 0, 0});
    e->maxHealth = e->health = 1e6f;
    ASSERT_TRUE(b.h.StepUntil([&] { return s3->BannerUp(); }, 600));
    // The soldier comes straight from the spawner and is handed to the banner by the test, so
    // where it stands does not matter.
    auto* d = dynamic_cast<DragoonSoldier*>(SoldierSpawner::Instance()->GetSoldier(5));
    ASSERT_TRUE(d) << "the purple barrack's troop";
    // The interval is made short enough that the sped-up one falls below the attack clip's length,
    // the case in which the clip has to be played faster.
    d->attackSpeed = 0.3f;
    d->AttackAnimationSpeed = 1;
    RorudiReplySkill3* banner = s3->Banner();
    ASSERT_TRUE(banner);
    banner->CheckAttackSpeedUp(d);
    const float interval = d->attackSpeed;
    // Guards the case: with a longer interval the clip would fit and the formula below would not
    // apply.
    ASSERT_LT(interval, DragoonSoldier::ATTACK_ANIMATION_DURATION);
    // With a speed-up of 25 percent 0.3 becomes 0.24, and a clip of 0.6 s must then play 2.5 times
    // as fast.
    EXPECT_NEAR(d->AttackAnimationSpeed, DragoonSoldier::ATTACK_ANIMATION_DURATION / interval, 1e-4f);
    banner->CheckAttackSpeedDown(d);
    EXPECT_NEAR(d->attackSpeed, 0.3f, 1e-5f);
    b.Clear(e);
}

TEST_F(ZiriTest, TheShockwaveStrikesAnEnemyOnceForEachTimeItEntered) {
    HeroBattle b(ZIRI);
    ASSERT_TRUE(b.hero);
    auto* s0 = b.SetSkill<RorudiSkill0>(0, At::FIRST);
    ASSERT_TRUE(s0 && s0->mySkill);
    b.LockAllBut(0);
    b.hero->attackModule.canAttack = false;
    engine::Vec3 at{2.4f, 0.5f, 0.05f};
    BaseEnemy* twice = b.EnemyAt(at + engine::Vec3{0.2f, 0, 0});
    BaseEnemy* once = b.EnemyAt(at + engine::Vec3{-0.2f, 0.1f, 0});
    for (BaseEnemy* e : {twice, once}) {
        e->maxHealth = e->health = 1e6f;
        // Without armour or resistance both enemies lose the same from one blow, which the
        // comparison at the end relies on.
        e->armor = e->resistance = 0;
    }
    b.h.StepFrames(2);
    // The landing point is set by hand and the blow is started directly, so no leap is needed.
    s0->position = at;
    s0->DealDamageSkill0();
    auto* wave = Unit::SkillHeroSpawner::Instance()->gameObject()->GetComponentInChildren<RorudiReplySkill0>();
    ASSERT_TRUE(wave) << "the shockwave is a pooled skill object";
    b.h.StepFrames(1);
    // Out of the circle and back before the blow.
    twice->gameObject()->SetPosition(at + engine::Vec3{6, 0, 0});
    // This frame must run while the enemy is outside, or its leaving goes unseen and the return
    // would not count as a new entry.
    b.h.StepFrames(1);
    twice->gameObject()->SetPosition(at + engine::Vec3{0.2f, 0, 0.05f});
    // The enemy that stayed inside is the clock: once it is hurt, the blow has fallen. Two more
    // frames let the second strike on the other one arrive.
    ASSERT_TRUE(b.h.StepUntil([&] { return once->health < once->maxHealth; }, 30)) << "the blow";
    b.h.StepFrames(2);
    float one = once->maxHealth - once->health;
    // The list keeps entries, not enemies: two for the one that came back and one for the other.
    EXPECT_EQ(wave->list.size(), 3u);
    EXPECT_NEAR(twice->maxHealth - twice->health, 2 * one, 1e-2f) << "struck for each entry";
    // The hit count follows the entries as well, so an enemy struck twice counts twice.
    EXPECT_EQ(s0->_enemiesHits, 3);
    EXPECT_TRUE(HeroBattle::Has<StunEffect>(once));
    b.h.StepFrames(b.Frames(s0->mySkill->stunTime() + 0.2f));
    EXPECT_FALSE(wave->gameObject()->activeInHierarchy()) << "back in its pool after the stun's time";
    for (BaseEnemy* e : {twice, once}) b.Clear(e);
}

// The strike area strikes the ground enemies that enter it in its first 0.1 s: not the flying ones,
// not those that come later.
TEST_F(ZiriTest, TheStrikeAreaHitsGroundEnemiesEnteringInItsFirstTenthOfASecond) {
    HeroBattle b(ZIRI);
    ASSERT_TRUE(b.hero);
    auto* s1 = b.SetSkill<RorudiSkill1>(1, At::LAST);
    ASSERT_TRUE(s1 && s1->mySkill);
    b.LockAllBut(-1);
    // The hero is left without a target, so the strike started below is the one being measured.
    b.hero->target.Reset();
    const engine::Vec3 at{3, -1, 0};
    BaseEnemy* ground = b.EnemyAt(at);
    BaseEnemy* flying = b.EnemyAt(at + engine::Vec3{0.1f, 0, 0}, 14);
    BaseEnemy* late = b.EnemyAt(at + engine::Vec3{-5, 3, 0});
    for (BaseEnemy* e : {ground, flying, late}) {
        e->maxHealth = e->health = 1e6f;
    }
    // Makes sure the chosen kind really flies, since the spared enemy would prove nothing
    // otherwise.
    ASSERT_TRUE(flying->IsType(UnitType::FLY));
    s1->DealDamage(at);
    // Half of the window: early enough that it is still open, late enough for the enemies on the
    // spot to be struck.
    b.h.StepFrames(b.Frames(0.05f));
    EXPECT_FLOAT_EQ(ground->maxHealth - ground->health, s1->mySkill->value()) << "struck once";
    EXPECT_FLOAT_EQ(flying->health, flying->maxHealth) << "flying enemies are spared";
    b.h.StepFrames(b.Frames(0.1f));
    // At 0.15 s the window has closed, so an enemy placed almost at the centre must be left alone.
    late->gameObject()->SetPosition(at + engine::Vec3{0, 0.05f, 0});
    b.h.StepFrames(3);
    EXPECT_FLOAT_EQ(late->health, late->maxHealth) << "too late";
    // The enemy that stayed inside has still lost one strike's worth, so standing in the area
    // brings no second blow.
    EXPECT_FLOAT_EQ(ground->maxHealth - ground->health, s1->mySkill->value());
    for (BaseEnemy* e : {ground, flying, late}) b.Clear(e);
}
