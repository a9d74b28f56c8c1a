// The golem lines: the magnetic golem's slam and its on-hit effects, the ancient of fire's two
// fire points.
// The slam plays out over its animation: the big hand comes down, then the shock wave rises at the
// fire point and hits every ground enemy that touches it while it stands (fliers never), and the
// tower spikes again only when the slam is over. Whether a hit slows or weakens is decided by the
// attack begun last, not by what made the hit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/areas/AreaBullets.h"
#include "battle/core/bullets/projectiles/ThrownBullets.h"
#include "battle/core/effects/BaseEffect.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/towers/golem/GolemSkills.h"
#include "battle/towers/golem/GolemTower.h"
#include "foundation/core/EffectIdConstants.h"
#include "tests/battle/towers/TowerBattle.h"

namespace {

class GolemLines : public TowerBattle {
protected:
    BaseTower* Line(int kind, int branch, int level, int spot) {
        BaseTower* t = Build(kind, spot);
        while (t && t->level < level) t = RingUpgrade(t, branch);
        return t;
    }
    // A tough enemy standing at `at` that hits for 10 (it has no path to walk).
    BaseEnemy* Dummy(engine::Vec3 at, bool flying = false) {
        BaseEnemy* e = EnemySpawner::Instance()->GetEnemy(0, nullptr);
        EXPECT_TRUE(e);
        if (!e) return nullptr;
        e->Init();
        e->maxHealth = e->health = 1e7f;
        e->armor = 0;
        e->minDamage = e->maxDamage = 10;
        if (flying) e->myType.push_back(UnitType::FLY);
        Place(e, at);
        return e;
    }
    static void Place(BaseEnemy* e, engine::Vec3 at) { e->gameObject()->SetPosition({at.x, at.y, at.y / 10}); }
    bool Until(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            h->Step(&p);
        }
        return done();
    }
    int ActiveEffects(int id) {
        int n = 0;
        for (BaseEffect* fx : h->Runtime()->FindObjectsOfType<BaseEffect>())
            if (fx->id == id && fx->gameObject()->activeInHierarchy()) ++n;
        return n;
    }
    std::vector<ShockWave*> StandingWaves() {
        std::vector<ShockWave*> out;
        for (ShockWave* w : h->Runtime()->FindObjectsOfType<ShockWave>())
            if (!w->IsPushToPool() && w->gameObject()->activeInHierarchy()) out.push_back(w);
        return out;
    }
    MagneticGolemTower* Magnetic() { return dynamic_cast<MagneticGolemTower*>(Line(3, 0, 3, 1)); }
};

// What a slam hits, and when: nothing at its start; the big hand, then the wave at the fire
// point; the wave hits the ground enemies within the skill's range once each with the skill's
// damage as the tower's own attack, and whoever walks into it while it stands, but not a flier,
// an enemy beyond its reach, or one that comes after it is gone. No spike rises during the slam,
// and one rises as soon as it is over.
TEST_F(GolemLines, TheSlamLandsThroughItsAnimation) {
    MagneticGolemTower* t = Magnetic();
    ASSERT_TRUE(t);
    BuySkill(t, MagneticGolemTower::SLAM_SLOT);
    int level = -1;
    auto* skill = SkillAt<GroundSmashSkill>(*t, MagneticGolemTower::SLAM_SLOT, &level);
    ASSERT_TRUE(skill);
    ASSERT_EQ(level, 0);
    const float damage = BaseSkill::At(skill->damage, 0), reach = BaseSkill::At(skill->range, 0);
    ASSERT_GT(damage, 0);
    const engine::Vec3 at = t->Position() + t->firePoint;
    BaseEnemy* near = Dummy(at + engine::Vec3{reach * 0.6f, -0.3f, 0});
    BaseEnemy* flyer = Dummy(at + engine::Vec3{-reach * 0.5f, -0.3f, 0}, true);
    BaseEnemy* beyond = Dummy(at + engine::Vec3{reach + 1.0f, 0, 0});
    BaseEnemy* walker = Dummy(t->Position() + engine::Vec3{-20, 0, 0});
    BaseEnemy* latecomer = Dummy(t->Position() + engine::Vec3{-22, 0, 0});
    ASSERT_TRUE(near && flyer && beyond && walker && latecomer);
    std::vector<std::pair<BaseUnit*, AttackType>> hits;
    CombatEvent::Handler seen([&](float, DamageType, AttackType a, BaseUnit*, BaseUnit* v) { hits.emplace_back(v, a); });
    t->OnDealDamage.Add(seen);

    ASSERT_TRUE(Until([&] { return t->slams > 0; }, 2));
    EXPECT_TRUE(t->Slamming());
    EXPECT_FLOAT_EQ(near->health, near->maxHealth) << "the slam has only begun";
    EXPECT_TRUE(StandingWaves().empty());
    const int spikes = t->spikesRaised;
    int frames = 0;
    bool handFirst = false;
    ASSERT_TRUE(Until([&] {
        if (t->shockWaves == 0 && ActiveEffects(t->myBigHand) > 0) handFirst = true;
        ++frames;
        return t->shockWaves > 0;
    }, 2));
    EXPECT_TRUE(handFirst) << "the big hand comes down before the wave";
    EXPECT_GE(frames, 10) << "the wave waits for the slam's impact";
    std::vector<ShockWave*> waves = StandingWaves();
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_NEAR(waves[0]->Position().x, at.x, 1e-4);
    EXPECT_NEAR(waves[0]->Position().y, at.y, 1e-4);
    EXPECT_EQ(t->spikesRaised, spikes) << "no spike while the slam plays";

    // The rest of the slam: a spike waits for its end and rises as soon as it is over.
    bool spikeDuringSlam = false;
    auto untilSlamEnds = [&](float seconds) {
        for (int i = 0; i < int(seconds * 60) && t->Slamming(); ++i) {
            h->Step(&p);
            if (t->Slamming() && t->spikesRaised != spikes) spikeDuringSlam = true;
        }
    };
    untilSlamEnds(0.1f);
    EXPECT_FLOAT_EQ(near->health, near->maxHealth - damage) << "one hit of the skill's damage";
    EXPECT_FLOAT_EQ(flyer->health, flyer->maxHealth) << "the wave runs on the ground";
    EXPECT_FLOAT_EQ(beyond->health, beyond->maxHealth) << "beyond the skill's range";
    Place(walker, near->Position() + engine::Vec3{0, 0.2f, 0});
    untilSlamEnds(0.1f);
    EXPECT_LT(walker->health, walker->maxHealth) << "walked into the standing wave";
    EXPECT_FLOAT_EQ(near->health, near->maxHealth - damage) << "one hit for each enemy it touches";
    int waveHits = 0;
    for (auto& [v, a] : hits)
        if (v == near || v == walker) {
            ++waveHits;
            EXPECT_EQ(a, AttackType::DAMAGE_OVER_TIME);
        }
    EXPECT_EQ(waveHits, 2);
    untilSlamEnds(2);
    ASSERT_FALSE(t->Slamming());
    EXPECT_FALSE(spikeDuringSlam) << "no spike while the slam plays";
    ASSERT_TRUE(Until([&] { return t->spikesRaised > spikes; }, 0.1f + t->releaseTime)) << "spikes again as soon as it is over";
    Seconds(0.3f);
    EXPECT_TRUE(StandingWaves().empty()) << "the wave is gone after its life";
    // Within the wave's reach, away from the target that the spikes rise at.
    Place(latecomer, at + engine::Vec3{-reach * 0.5f, 0.4f, 0});
    Seconds(0.2f);
    t->OnDealDamage.Remove(seen);
    EXPECT_FLOAT_EQ(latecomer->health, latecomer->maxHealth) << "came after the wave was gone";
}

// A slam is an attack of its own: a stunned tower starts none, a silenced one does, and none
// starts before the skill is bought.
TEST_F(GolemLines, StunStopsTheSlamSilenceDoesNot) {
    struct Case {
        bool buy, stun, silence, slams;
        const char* name;
    } cases[] = {
        {false, false, false, false, "not bought"},
        {true, false, false, true, "bought"},
        {true, true, false, false, "stunned"},
        {true, false, true, true, "silenced"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MagneticGolemTower* t = Magnetic();
        ASSERT_TRUE(t);
        if (c.buy) BuySkill(t, MagneticGolemTower::SLAM_SLOT);
        if (c.stun) t->SetIsStun(true);
        if (c.silence) t->SetIsSilent(true);
        ASSERT_TRUE(Dummy(t->Position() + t->firePoint + engine::Vec3{0.8f, -0.3f, 0}));
        Seconds(1.5f);
        EXPECT_EQ(t->slams > 0, c.slams);
        EXPECT_EQ(t->shockWaves > 0, c.slams);
    }
}

// Slow or weaken: the attack begun last decides, whatever made the hit. The tower is held still
// (it cannot attack on its own) and each case begins its attacks by hand: a spike hit slows when
// the slow is bought, a wave hit weakens, a spike still standing when a slam has begun weakens
// what walks into it, and a wave still standing when the next spike has risen slows. A hit that
// kills leaves nothing on its victim.
TEST_F(GolemLines, TheAttackInForceChoosesSlowOrWeaken) {
    enum class Hit { SPIKE, WAVE, SPIKE_AFTER_SLAM, WAVE_AFTER_SPIKE, KILLING_SPIKE };
    struct Case {
        bool slowBought, slamBought;
        Hit hit;
        bool slowed, weakened;
        const char* name;
    } cases[] = {
        {true, false, Hit::SPIKE, true, false, "spike, slow bought"},
        {false, true, Hit::SPIKE, false, false, "spike, only the slam bought"},
        {true, true, Hit::SPIKE, true, false, "spike, both bought"},
        {false, true, Hit::WAVE, false, true, "wave, only the slam bought"},
        {true, true, Hit::WAVE, false, true, "wave, both bought"},
        {true, true, Hit::SPIKE_AFTER_SLAM, false, true, "a standing spike after the slam began"},
        {true, false, Hit::SPIKE_AFTER_SLAM, false, false, "a standing spike after the slam began, no weaken bought"},
        {true, true, Hit::WAVE_AFTER_SPIKE, true, false, "a standing wave after the next spike rose"},
        {true, true, Hit::KILLING_SPIKE, false, false, "a spike that kills"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MagneticGolemTower* t = Magnetic();
        ASSERT_TRUE(t);
        if (c.slowBought) BuySkill(t, MagneticGolemTower::SLOW_SLOT);
        if (c.slamBought) BuySkill(t, MagneticGolemTower::SLAM_SLOT);
        t->canAttack = false;  // only the case's own attacks
        const engine::Vec3 at = t->Position() + t->firePoint;
        // The victim stands within the wave's reach; the spikes of the mixed cases rise at a
        // decoy far from it and from the wave.
        BaseEnemy* victim = Dummy(at + engine::Vec3{0.8f, -0.3f, 0});
        BaseEnemy* decoy = Dummy(t->Position() + engine::Vec3{-8, 0, 0});
        ASSERT_TRUE(victim && decoy);
        auto waveStands = [&] { return Until([&] { return t->shockWaves > 0; }, 2); };
        switch (c.hit) {
        case Hit::SPIKE:
            t->Attack(victim);
            Seconds(0.2f);
            break;
        case Hit::KILLING_SPIKE:
            victim->health = 1;
            t->Attack(victim);
            Seconds(0.2f);
            ASSERT_TRUE(victim->IsDeath());
            break;
        case Hit::WAVE:
            t->StartSlam(0);
            ASSERT_TRUE(waveStands());
            Seconds(0.1f);
            break;
        case Hit::SPIKE_AFTER_SLAM: {
            Place(victim, t->Position() + engine::Vec3{-20, 0, 0});
            t->Attack(decoy);
            Seconds(0.05f);
            t->StartSlam(0);
            Seconds(0.05f);
            Place(victim, decoy->Position());
            Seconds(0.1f);
            ASSERT_LT(victim->health, victim->maxHealth) << "walked into the spike";
            break;
        }
        case Hit::WAVE_AFTER_SPIKE:
            Place(victim, t->Position() + engine::Vec3{-20, 0, 0});
            t->StartSlam(0);
            ASSERT_TRUE(waveStands());
            t->Attack(decoy);
            Seconds(0.05f);
            Place(victim, at + engine::Vec3{0.8f, -0.3f, 0});
            Seconds(0.1f);
            ASSERT_LT(victim->health, victim->maxHealth) << "walked into the wave";
            break;
        }
        EXPECT_EQ(victim->HasEffect(t->mySlowEffect), c.slowed);
        EXPECT_EQ(victim->HasEffect(t->myWeakenEffect), c.weakened);
        if (c.hit != Hit::KILLING_SPIKE) {
            EXPECT_LT(victim->health, victim->maxHealth) << "the victim was hit";
            EXPECT_EQ(victim->moveSpeed < victim->maxMoveSpeed, c.slowed);
            EXPECT_EQ(victim->minDamage < 10 && victim->maxDamage < 10, c.weakened);
        }
    }
}

// The wave reaches the skill's range at the skill's level; a raised attack range widens it in
// proportion, a lowered one leaves it as it is. A tower sold during its slam raises no wave.
TEST_F(GolemLines, TheWaveReachesTheSkillsRangeWidenedByARaisedAttackRange) {
    struct Case {
        int level;
        float rangeShare;  // attack range / base range
        float widened;     // the wave's reach / the skill's range
        bool sold;
        const char* name;
    } cases[] = {
        {0, 1.0f, 1.0f, false, "level 0, base range"},
        {2, 1.0f, 1.0f, false, "level 2, base range"},
        {0, 1.5f, 1.5f, false, "range raised by half"},
        {0, 0.7f, 1.0f, false, "range lowered"},
        {0, 1.0f, 0, true, "sold during the slam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MagneticGolemTower* t = Magnetic();
        ASSERT_TRUE(t);
        for (int i = 0; i <= c.level; ++i) BuySkill(t, MagneticGolemTower::SLAM_SLOT);
        int level = -1;
        auto* skill = SkillAt<GroundSmashSkill>(*t, MagneticGolemTower::SLAM_SLOT, &level);
        ASSERT_TRUE(skill);
        ASSERT_EQ(level, c.level);
        t->attackRange = t->maxAttackRange * c.rangeShare;
        ASSERT_TRUE(Dummy(t->Position() + t->firePoint + engine::Vec3{0.8f, -0.3f, 0}));
        ASSERT_TRUE(Until([&] { return t->slams > 0; }, 2));
        if (c.sold) {
            h->Sell(1);
            Seconds(1.0f);
            EXPECT_EQ(t->shockWaves, 0);
            EXPECT_TRUE(StandingWaves().empty());
            continue;
        }
        ASSERT_TRUE(Until([&] { return t->shockWaves > 0; }, 2));
        std::vector<ShockWave*> waves = StandingWaves();
        ASSERT_EQ(waves.size(), 1u);
        auto* circle = waves[0]->gameObject()->GetComponentInChildren<engine::CircleCollider2D>(true);
        ASSERT_TRUE(circle);
        const float reach = circle->radius() * waves[0]->gameObject()->lossyScale().x;
        EXPECT_NEAR(reach, BaseSkill::At(skill->range, c.level) * c.widened, 1e-3);
    }
}

// The ancient of fire throws from the side it faces: toward a target on its right its body is
// mirrored and the rock starts at its mirrored fire point, toward one on its left (or straight
// ahead) at its fire point.
TEST_F(GolemLines, TheAncientOfFireThrowsFromTheSideItFaces) {
    struct Case {
        engine::Vec3 target;
        bool facedRightBefore, mirrored;
        const char* name;
    } cases[] = {
        {{1.2f, -0.4f, 0}, false, true, "target on the right"},
        {{-1.2f, -0.4f, 0}, false, false, "target on the left"},
        {{0, -1.2f, 0}, false, false, "target straight below"},
        {{-1.2f, -0.4f, 0}, true, false, "target on the left after facing right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto* t = dynamic_cast<AncientOfFireGolemTower*>(Line(3, 1, 3, 1));
        ASSERT_TRUE(t);
        ASSERT_GT(std::abs(t->fireLeftPoint.x - t->firePoint.x), 0.3f) << "the template gives two fire points";
        if (c.facedRightBefore) {
            t->UpdateDirection(t->Position() + engine::Vec3{2, 0, 0});
            ASSERT_TRUE(t->IsMirrored());
        }
        BaseEnemy* e = Dummy(t->Position() + c.target);
        ASSERT_TRUE(e);
        ASSERT_TRUE(Until([&] { return t->rocksThrown > 0; }, 5));
        EXPECT_EQ(t->IsMirrored(), c.mirrored);
        ASSERT_TRUE(t->myRenderer);
        EXPECT_EQ(t->myRenderer->flipX(), c.mirrored) << "the body turns with it";
        RockThrow* rock = nullptr;
        for (RockThrow* r : h->Runtime()->FindObjectsOfType<RockThrow>())
            if (!r->IsPushToPool() && r->gameObject()->activeInHierarchy()) rock = r;
        ASSERT_TRUE(rock);
        const engine::Vec3 from = t->Position() + (c.mirrored ? t->fireLeftPoint : t->firePoint);
        // The rock has flown a frame at most.
        EXPECT_LT(engine::Vec2::Distance(rock->Position().xy(), from.xy()), 0.1f);
    }
}

}  // namespace
