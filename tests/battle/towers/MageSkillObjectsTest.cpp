// The mage top towers' skills as the objects that run them in a battle: the ice priestess's aura
// and charge components with their circles, the druid temple's pair of light balls and its
// pooled space hole, the fire master's silence with its magic circle. Each tower is raised to
// its top and its skills bought as the ring menu does it, then the battle runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "battle/core/GameData.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/areas/AreaBullets.h"
#include "battle/core/bullets/areas/CircleColliderBullet.h"
#include "battle/core/bullets/projectiles/BigFireBall.h"
#include "battle/core/bullets/projectiles/Meteor.h"
#include "battle/core/effects/DynamicEffect.h"
#include "battle/core/units/UnitRanges.h"
#include "battle/core/visuals/ParticlesAnimation.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/towers/common/ShotFigure.h"
#include "battle/towers/TowerSpawner.h"
#include "battle/towers/mage/IcePriestessSkills.h"
#include "battle/towers/mage/Mage.h"
#include "battle/towers/mage/MageSkills.h"
#include "battle/towers/mage/MageTower.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/BulletIdConstants.h"
#include "foundation/core/Constants.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/events/EventManager.h"
#include "tests/battle/harness/BattleHarness.h"

namespace {

using battletest::BattleHarness;
using battletest::ScriptedPlayer;

// A battle on map 0 with one hero and plenty of gold.
class MageSkillBattle : public ::testing::Test {
protected:
    void SetUp() override {
        battletest::BattleOptions o;
        o.mapId = 0;
        o.seed = 11;
        o.heroes = {0};
        h = std::make_unique<BattleHarness>(o);
        h->Start();
        ASSERT_TRUE(h->StepUntil([&] { return h->MapReady(); }, 600));
        Gameplay::GameData::Instance().Gold(100000);
    }
    void TearDown() override { h.reset(); }

    // Built on `spot` and raised to the top `branch` as the ring does it.
    template <class T>
    T* Top(int branch, int spot = 1) {
        EXPECT_EQ(h->Build(2, spot), ScriptedPlayer::Outcome::Done);
        BaseTower* t = h->Spot(spot)->myTower;
        while (t && t->level < 3) {
            const int level = t->level + 1, b = t->level >= 2 ? branch : 0;
            BaseTower* next = TowerSpawner::Instance()->Peek(t->id, level, b);
            EventManager::OnUpgradeTower(t);
            EventManager::OnNewTowerBuilt(next);
            t = t->OnUpgrade(branch);
        }
        auto* top = dynamic_cast<T*>(t);
        EXPECT_TRUE(top);
        return top;
    }
    void BuySkill(BaseTower* t, int slot) {
        t->OnUpgradeSkill(slot);
        EventManager::OnUpgradeSkill(t->mySkills[size_t(slot)].skill.Get(), t->mySkills[size_t(slot)].level);
    }
    void StartWaves() {
        p.CallWavesEarly();
        h->StepFrames(1, &p);
    }
    void Seconds(float s) { h->StepFrames(int64_t(s * 60), &p); }
    // The bullets of kind T out of the pool.
    template <class T>
    static std::vector<T*> Flying() {
        std::vector<T*> out;
        if (auto* pool = BulletSpawner::Instance())
            for (T* b : pool->gameObject()->GetComponentsInChildren<T>(false))
                if (!b->IsPushToPool()) out.push_back(b);
        return out;
    }
    static bool Has(BaseUnit* u, int effectId) { return u && !u->GetEffects(effectId).empty(); }
    // Watches the hits every enemy takes (enemies met later are watched from then on).
    struct HitLog {
        struct Hit {
            BaseUnit* victim;
            BaseUnit* attacker;
            float damage;
            DamageType type;
            AttackType attack;
        };
        std::vector<Hit> hits;
        std::set<BaseEnemy*> watched;
        // A figure's hit is its tower's.
        CombatEvent::Handler handler{[this](float d, DamageType t, AttackType a, BaseUnit* by, BaseUnit* v) {
            if (auto* figure = dynamic_cast<ShotFigure*>(by); figure && figure->Tower()) by = figure->Tower();
            hits.push_back({v, by, d, t, a});
        }};
        // A pooled enemy taken again has lost its handlers: each active one is checked.
        void Watch() {
            for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies()) {
                watched.insert(e);
                if (!e->OnGetAttacked.Contains(handler)) e->OnGetAttacked.Add(handler);
            }
        }
        ~HitLog() {
            for (BaseEnemy* e : watched)
                if (IsLiveUnit(e)) e->OnGetAttacked.Remove(handler);
        }
    };

    std::unique_ptr<BattleHarness> h;
    ScriptedPlayer p;
};

// The aura is hidden and finds nobody until bought; then each pulse lowers the armour and the
// resistance of the enemies inside by "decrease_armor" and heals and hastens the hero inside,
// and every ball that reaches a living enemy slows it and gives it the ice look.
TEST_F(MageSkillBattle, IcePriestessAuraActsOnWhatItsCircleHolds) {
    auto* t = Top<IcePriestessMageTower>(1);
    ASSERT_TRUE(t);
    IcePriestessSkill0* aura = t->Skill0();
    ASSERT_TRUE(aura && aura->_range && aura->_towerAura);
    auto* data = dynamic_cast<IcePriestessSKill0Data*>(t->mySkills[0].skill.Get());
    ASSERT_TRUE(data);
    EXPECT_FALSE(aura->_range->gameObject()->activeSelf());
    EXPECT_FALSE(aura->_towerAura->activeSelf());
    EXPECT_FLOAT_EQ(aura->_range->gameObject()->localScale().x, t->attackRange) << "the circle is the attack range";
    // Not bought: the balls land with no slow.
    StartWaves();
    HitLog log;
    ASSERT_TRUE(h->StepUntil([&] {
        log.Watch();
        h->Step(&p);
        return std::any_of(log.hits.begin(), log.hits.end(), [&](auto& x) { return x.attacker == t; });
    }, 60 * 90));
    Seconds(0.1f);
    for (auto& x : log.hits)
        if (x.attacker == t && IsLiveUnit(x.victim) && !x.victim->IsDeath()) {
            EXPECT_FALSE(Has(x.victim, EffectIdConstants::ICE_SLOW_EFFECT)) << "no slow before the purchase";
        }
    EXPECT_EQ(aura->pulses, 0);

    // The hero walks under the tower, wounded.
    BaseHero* hero = HeroSpawner::Instance()->GetHeroActive(0);
    ASSERT_TRUE(hero);
    EXPECT_EQ(h->MoveHero(0, t->Position() + engine::Vec3{0.4f, -0.3f, 0}), ScriptedPlayer::Outcome::Done);
    Seconds(4);
    hero->health = hero->maxHealth * 0.5f;
    const float heroSpeed = hero->attackSpeed;

    BuySkill(t, 0);
    EXPECT_TRUE(aura->_range->gameObject()->activeSelf());
    EXPECT_TRUE(aura->_towerAura->activeSelf());
    log.hits.clear();
    bool enemyWeakened = false, heroHealed = false, slowed = false;
    const float armorCut = data->GetDecreaseArmor(0);
    for (int f = 0; f < 60 * 40 && !(enemyWeakened && heroHealed && slowed); ++f) {
        log.Watch();
        const float before = hero->health;
        h->Step(&p);
        if (hero->health > before + 0.5f * data->GetHealthRegen(0) && hero->health <= before + data->GetHealthRegen(0) + 1e-3f) {
            heroHealed = true;
            EXPECT_LT(hero->attackSpeed, heroSpeed) << "a quicker attack: a shorter pause";
        }
        for (const engine::Ref<BaseUnit>& ref : aura->_range->list)
            if (auto* e = dynamic_cast<BaseEnemy*>(ref.Get()); e && !e->IsDeath() && Has(e, EffectIdConstants::AFFECT_STAT_NONE_EFFECT)) {
                // A pulse's 1 s cuts overlap the next pulse's for a moment: each one counts.
                int armorCuts = 0, resistanceCuts = 0;
                for (DynamicEffect* fx : e->GetEffects(EffectIdConstants::AFFECT_STAT_NONE_EFFECT)) {
                    armorCuts += fx->myType == DynamicEffect::EFFECT_TYPE::ARMOR;
                    resistanceCuts += fx->myType == DynamicEffect::EFFECT_TYPE::RESISTANCE;
                }
                EXPECT_GE(armorCuts, 1);
                EXPECT_EQ(armorCuts, resistanceCuts) << "the same column lowers both";
                EXPECT_NEAR(e->armor, e->maxArmor - armorCut * float(armorCuts), 1e-3f);
                EXPECT_NEAR(e->resistance, e->maxResistance - armorCut * float(resistanceCuts), 1e-3f);
                enemyWeakened = true;
            }
        for (auto& x : log.hits)
            if (x.attacker == t && x.attack == AttackType::RANGED && IsLiveUnit(x.victim) && !x.victim->IsDeath()) {
                EXPECT_TRUE(Has(x.victim, EffectIdConstants::SLOW)) << "a ball's hit slows";
                EXPECT_TRUE(Has(x.victim, EffectIdConstants::ICE_SLOW_EFFECT));
                slowed = true;
            }
        log.hits.clear();
    }
    EXPECT_TRUE(enemyWeakened);
    EXPECT_TRUE(heroHealed);
    EXPECT_TRUE(slowed);
    EXPECT_GT(aura->pulses, 0);
    // Sold: the aura goes with the tower.
    h->Sell(1);
    EXPECT_FALSE(aura->_range->gameObject()->activeInHierarchy());
}

// Each enemy entering the charge circle adds "point_increment"; at "explosion_damage" a circle
// bullet of the attack range hits every enemy it meets with that damage (area, the level's type)
// and freezes it; the power pictures and particles show the charge between bursts.
TEST_F(MageSkillBattle, IcePriestessChargeBurstsThroughACircleBullet) {
    auto* t = Top<IcePriestessMageTower>(1);
    ASSERT_TRUE(t);
    IcePriestessSkill1* charge = t->Skill1();
    ASSERT_TRUE(charge && charge->_range && charge->_powerParticles);
    ASSERT_FALSE(charge->_powerRenderes.empty());
    auto* data = dynamic_cast<IcePriestessSKill1Data*>(t->mySkills[1].skill.Get());
    ASSERT_TRUE(data);
    BuySkill(t, 1);
    StartWaves();
    HitLog log;
    CircleColliderBullet* circle = nullptr;
    bool powerShown = false;
    for (int f = 0; f < 60 * 120 && charge->bursts == 0; ++f) {
        log.Watch();
        h->Step(&p);
        const float power = charge->_power;
        if (power > 0 && power < 1) {
            powerShown = true;
            const auto& parts = charge->_powerParticles->_particles;
            const int on = int(std::count_if(parts.begin(), parts.end(), [](auto& o) { return o && o->activeSelf(); }));
            EXPECT_EQ(on, int((power + 0.01f) * float(parts.size())));
            EXPECT_FLOAT_EQ(charge->_powerRenderes[0]->color().a, power);
        }
    }
    ASSERT_EQ(charge->bursts, 1);
    EXPECT_TRUE(powerShown);
    EXPECT_FLOAT_EQ(charge->_power, 0) << "the charge starts again";
    EXPECT_FLOAT_EQ(charge->_powerRenderes[0]->color().a, 0);
    for (CircleColliderBullet* c : Flying<CircleColliderBullet>())
        if (c->id == BulletIdConstants::CIRCLE_COLLIDER && c->Shooter() == t) circle = c;
    ASSERT_TRUE(circle) << "the burst is a circle bullet";
    // Its hits come as it meets the enemies, within its 0.1 s.
    Seconds(0.2f);
    log.Watch();
    EXPECT_TRUE(circle->IsPushToPool());
    int burstHits = 0;
    for (auto& x : log.hits)
        if (x.attacker == t && x.attack == AttackType::AOE) {
            ++burstHits;
            EXPECT_FLOAT_EQ(x.damage, data->GetDamage(0));
            EXPECT_EQ(x.type, data->GetDamageType(0));
            if (IsLiveUnit(x.victim) && !x.victim->IsDeath()) {
                EXPECT_TRUE(Has(x.victim, EffectIdConstants::FROZEN)) << "frozen";
            }
        }
    EXPECT_GT(burstHits, 0);
    // A stunned priestess gathers nothing from the enemies that enter meanwhile.
    const float before = charge->_accumulationDamage;
    t->SetIsStun(true);
    Seconds(15);
    EXPECT_FLOAT_EQ(charge->_accumulationDamage, before);
    t->SetIsStun(false);
}

// A throw is two light balls from the temple, curving to either side: the first carries no
// damage, the second the roll; nothing lands before they arrive, within a second.
TEST_F(MageSkillBattle, DruidTempleThrowsTwoLightBallsThatHitOnArrival) {
    auto* t = Top<DruidTemple>(2);
    ASSERT_TRUE(t);
    StartWaves();
    std::vector<LightBall*> pair;
    ASSERT_TRUE(h->StepUntil([&] {
        h->Step(&p);
        pair.clear();
        for (LightBall* b : Flying<LightBall>())
            if (b->Shooter() == t || t->IsOwnFigure(b->Shooter())) pair.push_back(b);
        return !pair.empty();
    }, 60 * 90));
    ASSERT_EQ(pair.size(), 2u) << "two balls a throw";
    std::sort(pair.begin(), pair.end(), [](LightBall* a, LightBall* b) { return a->side < b->side; });
    EXPECT_EQ(pair[0]->side, -1);
    EXPECT_EQ(pair[1]->side, 1);
    EXPECT_FLOAT_EQ(pair[0]->damage, 0);
    EXPECT_GE(pair[1]->damage, t->minRangedDamage);
    EXPECT_LE(pair[1]->damage, t->maxRangedDamage);
    BaseUnit* victim = pair[1]->Target();
    ASSERT_TRUE(victim);
    EXPECT_EQ(pair[0]->Target(), victim);
    EXPECT_LE(pair[1]->timeFly, 1.0f);
    const float health = victim->health;
    HitLog log;
    log.Watch();
    int frames = 0;
    while (!pair[1]->IsPushToPool() && frames < 120) {
        EXPECT_FLOAT_EQ(victim->health, health) << "no damage before the arrival, frame " << frames;
        h->Step(&p);
        ++frames;
    }
    EXPECT_LE(frames, 62) << "at most a second of flight";
    EXPECT_TRUE(pair[0]->IsPushToPool()) << "both arrive together";
    int fromBalls = 0;
    for (auto& x : log.hits)
        if (x.attacker == t && x.victim == victim) {
            EXPECT_EQ(x.type, DamageType::MAGIC);
            EXPECT_EQ(x.attack, AttackType::RANGED);
            ++fromBalls;
        }
    EXPECT_EQ(fromBalls, 2);
    EXPECT_LT(victim->health, health);
}

// The space hole is the pooled hole bullet at the flag: a ground enemy that falls in is hidden
// from every layer for 0.8 s, then sent back along its path; the hole returns to the pool once
// it has closed.
TEST_F(MageSkillBattle, DruidSpaceHoleHidesAndSendsBackWhatFallsIn) {
    auto* t = Top<DruidTemple>(2);
    ASSERT_TRUE(t);
    BuySkill(t, 1);
    auto* skill = dynamic_cast<SpaceHoleSkill*>(t->mySkills[1].skill.Get());
    ASSERT_TRUE(skill);
    StartWaves();
    BaseEnemy* walker = nullptr;
    ASSERT_TRUE(h->StepUntil([&] {
        h->Step(&p);
        walker = dynamic_cast<BaseEnemy*>(t->target.Get());
        return walker && !walker->IsType(UnitType::FLY) && !walker->IsType(UnitType::BOSS);
    }, 60 * 90));
    // The flag where the enemy will walk (what the ring's second flag does).
    t->HandleOnRally2Done(walker->GetFuturePosition(1.5f), true);
    ASSERT_TRUE(h->StepUntil([&] {
        h->Step(&p);
        return t->Hole() != nullptr;
    }, 60 * 20));
    SpaceHole* hole = t->Hole();
    EXPECT_EQ(hole->id, 97);
    EXPECT_LT((hole->Position().xy() - t->spaceHoleRally.rallyPoint.xy()).Length(), 1e-3f);
    EXPECT_EQ(hole->gameObject()->layer(), LayerConstants::DEFAULT) << "the hole itself meets nothing";
    // Watch the enemies' layers: hidden for 0.8 s, then back on the enemy layer near the start.
    // Only enemies seen walking on the enemy layer count: a fresh one rising from its gate is
    // off the layers too for a moment.
    std::map<BaseEnemy*, int> hiddenAt;
    std::set<BaseEnemy*> walking;
    for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
        if (e->gameObject()->layer() == LayerConstants::ENEMY) walking.insert(e);
    int sentBack = 0;
    const float duration = BaseSkill::At(skill->duration, 0);
    const int closeFrames = int((duration + 0.33f + 1.0f) * 60) + 10;
    for (int f = 0; f < closeFrames; ++f) {
        std::map<BaseEnemy*, int> pointBefore;
        for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies()) pointBefore[e] = e->currentPoint;
        h->Step(&p);
        for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies()) {
            const int layer = e->gameObject()->layer();
            if (layer == LayerConstants::ENEMY && !hiddenAt.count(e)) walking.insert(e);
            if (layer == LayerConstants::DEFAULT && !hiddenAt.count(e) && walking.count(e)) hiddenAt[e] = f;
            if (layer == LayerConstants::ENEMY && hiddenAt.count(e) && hiddenAt[e] >= 0) {
                EXPECT_NEAR(f - hiddenAt[e], 48, 2) << "hidden for 0.8 s";
                if (!e->IsDeath()) {
                    EXPECT_LE(e->currentPoint, std::max(2, pointBefore[e])) << "back at its path's second point";
                    // (One on its lane's first stretch is placed at the second point too.)
                    EXPECT_LE(e->currentPoint, std::max(1, pointBefore[e])) << "not sent on along its lane";
                }
                hiddenAt[e] = -1;
                ++sentBack;
            }
        }
    }
    EXPECT_GT(sentBack, 0) << "something fell in";
    EXPECT_TRUE(hole->IsPushToPool()) << "closed and back in the pool";
    EXPECT_EQ(t->Hole(), nullptr);
}

// The silence lands with its picture: the magic circle follows the silenced target while the
// silence lasts and then goes back to the pool.
TEST_F(MageSkillBattle, FireMasterSilenceShowsItsMagicCircleOnTheTarget) {
    auto* t = Top<FireMasterTemple>(0);
    ASSERT_TRUE(t);
    BuySkill(t, 1);
    auto* silence = dynamic_cast<SilentSkill*>(t->mySkills[1].skill.Get());
    ASSERT_TRUE(silence && silence->magicCircle >= 0);
    StartWaves();
    // The first enemy in sight is made a caster, so the silence is aimed at it.
    BaseEnemy* caster = nullptr;
    ASSERT_TRUE(h->StepUntil([&] {
        h->Step(&p);
        caster = dynamic_cast<BaseEnemy*>(t->target.Get());
        if (caster && !caster->IsType(UnitType::CASTER)) caster->myType.push_back(UnitType::CASTER);
        return caster && caster->isSilent();
    }, 60 * 90));
    std::vector<DynamicEffect*> circles = caster->GetEffects(silence->magicCircle);
    ASSERT_EQ(circles.size(), 1u) << "one circle under the silenced target";
    DynamicEffect* circle = circles[0];
    Seconds(0.5f);
    if (IsLiveUnit(caster) && !caster->IsDeath() && caster->isSilent()) {
        EXPECT_LT((circle->gameObject()->position().xy() - caster->Position().xy()).Length(), 0.3f) << "it follows";
    }
    Seconds(BaseSkill::At(silence->duration, 0) + 0.5f);
    EXPECT_FALSE(circle->IsAttached()) << "gone with the silence";
}

// The fire master's figure chooses its target, bosses and casters first: one that comes into sight
// while it shoots an ordinary enemy takes its place at once, a second one does not replace it, and
// the temple's big fire ball goes where that target will be.
TEST_F(MageSkillBattle, FireMasterFigurePrefersABossAndItsBigBallGoesThere) {
    auto* t = Top<FireMasterTemple>(0);
    ASSERT_TRUE(t);
    auto* doctor = dynamic_cast<DrStrange*>(t->PacedFigure());
    ASSERT_TRUE(doctor) << "the doctor keeps its own sight";
    auto enemyAt = [&](engine::Vec2 offset, bool boss) {
        BaseEnemy* e = EnemySpawner::Instance()->GetEnemy(0, nullptr);
        e->Init();
        if (boss) e->myType.push_back(UnitType::BOSS);
        e->maxHealth = e->health = 1e6f;
        const engine::Vec3 at = t->Position() + engine::Vec3{offset.x, offset.y, 0};
        e->gameObject()->SetPosition({at.x, at.y, at.y / 10});
        return e;
    };
    BaseEnemy* plain = enemyAt({0.6f, -0.4f}, false);
    Seconds(0.2f);
    ASSERT_EQ(doctor->target.Get(), plain);
    BaseEnemy* boss = enemyAt({-0.6f, -0.5f}, true);
    Seconds(0.1f);
    EXPECT_EQ(doctor->target.Get(), boss) << "the boss at once";
    BaseEnemy* second = enemyAt({0.2f, -0.7f}, true);
    Seconds(0.1f);
    EXPECT_EQ(doctor->target.Get(), boss) << "a second boss does not replace the first";
    BuySkill(t, 0);
    BigFireBall* ball = nullptr;
    ASSERT_TRUE(h->StepUntil([&] {
        h->Step(&p);
        for (auto* b : BulletSpawner::Instance()->gameObject()->GetComponentsInChildren<BigFireBall>())
            if (!b->IsPushToPool()) ball = b;
        return ball != nullptr;
    }, 60 * 10));
    EXPECT_LT((ball->des.xy() - boss->Position().xy()).Length(), 0.3f) << "thrown at the boss";
    EXPECT_GT((ball->des.xy() - plain->Position().xy()).Length(), 0.6f);
    for (BaseEnemy* e : {plain, boss, second}) EnemySpawner::Instance()->PushEnemy(e);
}

} // namespace
