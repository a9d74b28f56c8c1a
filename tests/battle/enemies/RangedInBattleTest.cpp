// Ranged enemies and the enemy skills that wait for a unit in range, in played battles: a
// barracks' troops or a hero on the road are seen by the enemies' own circles, shot at with the
// kind's bullet and hurt when it arrives; a harpy over troops drops its rock; an ent ropes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include <string>

#include "battle/core/bullets/BaseBullet.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/map/MapController.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/enemies/ordinary/Corrupted.h"
#include "battle/enemies/ordinary/Grando.h"
#include "battle/enemies/ordinary/Harpy.h"
#include "battle/enemies/skills/SoulBindSkill.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/battle/harness/BattleHarness.h"

namespace {

using battletest::BattleHarness;
using battletest::BattleOptions;
using Outcome = battletest::ScriptedPlayer::Outcome;

constexpr int kFps = 60;

// Map 0 with one wave of a single enemy at its gate, lives to spare.
std::string OneEnemy(int enemyId) {
    return "wave,no,time,enemy_id,gate,lane,gold,health,time_show_button_next,time_auto_next_wave,rate_3_star,"
           "rate_2_star,tower_lock\n"
           "0,0,0," + std::to_string(enemyId) + ",0,0,2000,20,10,60,18,10,\n";
}

// Map 0's road (lane 0): ... (-2.2, 0.4) (2.5, -0.8) (5, 1.8) ...; build spot 5 stands at (2.4, 1.2).
constexpr int kSpot = 5;
const engine::Vec3 kOnTheRoad{2.5f, -0.8f, 0};

enum class Ally { SOLDIERS, HERO };

class OnTheRoad {
public:
    OnTheRoad(int enemyId, Ally ally) {
        BattleOptions o;
        o.mapId = 0;
        o.seed = 11;
        o.mapFile = OneEnemy(enemyId);
        if (ally == Ally::HERO) o.heroes = {kHero};
        h = std::make_unique<BattleHarness>(o);
        ready = h->StepUntil([&] { return h->MapReady(); });
        if (!ready) return;
        if (ally == Ally::SOLDIERS) {
            ready = h->Build(1, kSpot) == Outcome::Done;
            auto* barracks = ready ? dynamic_cast<BarrackTower*>(h->Spot(kSpot)->myTower) : nullptr;
            ready = barracks && barracks->SetRallyPoint(kOnTheRoad);
        } else {
            ready = h->MoveHero(kHero, kOnTheRoad) == Outcome::Done;
        }
        h->StepFrames(3 * kFps);  // the allies take their places
        ready = ready && h->CallNextWave() == Outcome::Done;
        ready = ready && h->StepUntil([&] { return Enemy() != nullptr; }, 10 * kFps);
        if (ready) enemy = Enemy();
    }

    BaseEnemy* Enemy() const {
        auto* s = EnemySpawner::Instance();
        return s && !s->ActiveEnemies().empty() ? s->ActiveEnemies().front() : nullptr;
    }
    // A bullet of `id` out of the pool that `shooter` fired.
    static BaseBullet* BulletOf(int id, const BaseUnit* shooter) {
        auto* pool = BulletSpawner::Instance();
        if (!pool) return nullptr;
        for (BaseBullet* b : pool->gameObject()->GetComponentsInChildren<BaseBullet>(false))
            if (b->id == id && !b->isPooled && b->Shooter() == shooter) return b;
        return nullptr;
    }
    static bool IsAlly(const BaseUnit* u) {
        return dynamic_cast<const Soldier*>(u) != nullptr || dynamic_cast<const BaseHero*>(u) != nullptr;
    }

    static constexpr int kHero = 0;
    std::unique_ptr<BattleHarness> h;
    BaseEnemy* enemy = nullptr;
    bool ready = false;
};

// The first time an enemy hurts one of the player's units with a ranged hit, and when it took the
// bullet of that shot.
struct Shot {
    int64_t taken = -1;  // frame the shooter's bullet left the pool
    int64_t hit = -1;    // frame of the first ranged hit on an ally
    const BaseUnit* victim = nullptr;
    float healthBefore = 0, healthAfter = 0;
};

Shot Watch(OnTheRoad& road, const std::vector<int>& bullets, int budgetSeconds) {
    Shot shot;
    BaseEnemy* e = road.enemy;
    CombatEvent::Handler onHit([&](float, DamageType, AttackType type, BaseUnit*, BaseUnit* victim) {
        if (shot.hit >= 0 || type != AttackType::RANGED || !OnTheRoad::IsAlly(victim)) return;
        shot.hit = road.h->Result().frames + 1;  // the frame being stepped
        shot.victim = victim;
    });
    e->OnAttack.Add(onHit);
    for (int i = 0; i < budgetSeconds * kFps && shot.hit < 0 && !e->IsDeath(); ++i) {
        road.h->Step();
        for (int id : bullets)
            if (shot.taken < 0 && OnTheRoad::BulletOf(id, e)) shot.taken = road.h->Result().frames;
    }
    e->OnAttack.Remove(onHit);
    return shot;
}

}  // namespace

// Each ranged kind stops for the first of the player's units that enters its circle and shoots
// it: the kind's own bullet leaves the pool at the release, and the hit lands when the bullet
// arrives (the shaman's bolt strikes at once and its two draining bolts fly back to it).
TEST(RangedEnemiesInBattle, ShootTheUnitsInTheirRangeWithTheirBullets) {
    constexpr float kHoming = -1;  // a homing ball: its flight depends on the way
    struct Case {
        const char* name;
        int enemy;
        std::vector<int> bullets;  // its shot's, and its skill's where it has a shooting skill
        Ally ally;
        float flight;  // seconds from the release to the hit
    } cases[] = {
        {"bowman at troops", 3, {0}, Ally::SOLDIERS, 0.4f},
        {"shaman at troops", 7, {64}, Ally::SOLDIERS, 0.0f},
        {"wyvern rider at a hero", 29, {62}, Ally::HERO, 0.5f},
        {"bowman at a hero", 3, {0}, Ally::HERO, 0.4f},
        {"warg rider", 2, {80}, Ally::SOLDIERS, 0.3f},
        {"cut-throw", 4, {23}, Ally::SOLDIERS, 0.3f},
        {"mage", 5, {59}, Ally::SOLDIERS, kHoming},
        {"ice troll ranger", 12, {29}, Ally::SOLDIERS, 0.3f},
        {"dryad", 23, {38}, Ally::SOLDIERS, kHoming},
        {"Grando archer", 27, {67, EnemyGrandoArcherSkill0::SKILL_ARROW_ID}, Ally::SOLDIERS, kHoming},
        {"Grando druid", 28, {38, EnemyGrandoDruidSkill0::BALL_ID}, Ally::SOLDIERS, kHoming},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnTheRoad road(c.enemy, c.ally);
        ASSERT_TRUE(road.ready);
        Shot shot = Watch(road, c.bullets, 40);
        ASSERT_GE(shot.taken, 0) << "the enemy's bullet never left the pool";
        ASSERT_GE(shot.hit, 0) << "no ranged hit on the player's units";
        EXPECT_TRUE(c.ally == Ally::HERO ? dynamic_cast<const BaseHero*>(shot.victim) != nullptr
                                         : dynamic_cast<const Soldier*>(shot.victim) != nullptr);
        // An arrow strikes as it reaches its victim's body, a little before the end of its arc.
        const int64_t flew = shot.hit - shot.taken;
        if (c.flight == 0) {
            EXPECT_EQ(flew, 0) << "the bolt strikes at its release";
        } else if (c.flight == kHoming) {
            EXPECT_GT(flew, 2) << "the hit lands when the ball arrives";
        } else {
            EXPECT_GT(double(flew), 0.6 * c.flight * kFps) << "the hit lands when the bullet arrives";
            EXPECT_LE(double(flew), c.flight * kFps + 3.0);
        }
        EXPECT_EQ(road.enemy->AIState, BaseEnemy::AI_STATE::ATTACK) << "it stood to shoot";
    }
}

namespace {
std::vector<Soldier*> Troops(BattleHarness& h) {
    auto* barracks = dynamic_cast<BarrackTower*>(h.Spot(kSpot)->myTower);
    return barracks ? barracks->Soldiers() : std::vector<Soldier*>{};
}
bool HoldsEffect(const BaseUnit* u, int effectId) {
    for (const auto& fx : u->myEffects)
        if (fx && fx->id == effectId && fx->gameObject()->activeInHierarchy()) return true;
    return false;
}
}  // namespace

// A harpy flying over the troops drops its rock on them from where its shadow is, without
// stopping, and flies on faster without it.
TEST(RangeSkillsInBattle, AHarpyOverTroopsThrowsItsRock) {
    OnTheRoad road(22, Ally::SOLDIERS);
    ASSERT_TRUE(road.ready);
    auto* harpy = dynamic_cast<EnemyHarpy*>(road.enemy);
    ASSERT_NE(harpy, nullptr);
    EXPECT_TRUE(harpy->RockShown());
    const float speed = harpy->moveSpeed;
    ASSERT_TRUE(road.h->StepUntil([&] { return OnTheRoad::BulletOf(EnemyHarpySkill0::STONE_ID, nullptr) != nullptr; },
                                  40 * kFps))
        << "no stone fell";
    EXPECT_FALSE(harpy->RockShown()) << "the carried rock is the one that fell";
    EXPECT_EQ(harpy->AIState, BaseEnemy::AI_STATE::MOVE) << "it drops the rock on its way";
    EXPECT_GT(harpy->moveSpeed, speed);
    float nearest = 1e9f;
    for (Soldier* s : Troops(*road.h)) nearest = std::min(nearest, (s->Position().xy() - harpy->Position().xy()).Length());
    EXPECT_LT(nearest, 3.0f) << "the troops were below it";
}

// A wounded ent stops and binds the troops around it with roots.
TEST(RangeSkillsInBattle, AWoundedEntRopesTheTroopsAroundIt) {
    OnTheRoad road(24, Ally::SOLDIERS);
    ASSERT_TRUE(road.ready);
    Soldier* roped = nullptr;
    ASSERT_TRUE(road.h->StepUntil(
        [&] {
            for (Soldier* s : Troops(*road.h)) {
                if (HoldsEffect(s, EnemyCorruptedEntSkill0::ROPE_EFFECT_ID)) roped = s;
                else if (s->myRenderer) s->myRenderer->SetFlipX(true);  // facing right when roped
            }
            return roped != nullptr || road.enemy->IsDeath();
        },
        60 * kFps));
    ASSERT_NE(roped, nullptr) << "the ent died without binding anyone";
    EXPECT_LT(road.enemy->health, road.enemy->maxHealth);
    EXPECT_TRUE(roped->isStun()) << "the rope holds its victim";
    // The rope lies as its victim faces.
    for (const auto& fx : roped->myEffects)
        if (fx && fx->id == EnemyCorruptedEntSkill0::ROPE_EFFECT_ID && fx->gameObject()->activeInHierarchy()) {
            auto* rope = fx->gameObject()->GetComponent<engine::SpriteRenderer>();
            ASSERT_TRUE(rope && roped->myRenderer);
            EXPECT_TRUE(rope->flipX()) << "as its victim faces";
        }
}

// Rezovur, held by a hero, binds him with her soul bind (heroes first) and strikes him down when
// the bind closes.
TEST(RangeSkillsInBattle, RezovurSoulBindsTheHeroWhoHoldsHer) {
    OnTheRoad road(16, Ally::HERO);
    ASSERT_TRUE(road.ready);
    BaseHero* hero = HeroSpawner::Instance()->GetHeroActive(OnTheRoad::kHero);
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(road.h->StepUntil(
        [&] { return HoldsEffect(hero, SoulBindSkill::SOUL_BIND_EFFECT_ID) || road.enemy->IsDeath() || hero->IsDeath(); },
        90 * kFps));
    ASSERT_TRUE(HoldsEffect(hero, SoulBindSkill::SOUL_BIND_EFFECT_ID)) << "the hero was never bound";
    EXPECT_TRUE(hero->isStun());
    ASSERT_TRUE(road.h->StepUntil([&] { return hero->IsDeath(); }, 20 * kFps)) << "the bind's end strikes its victim down";
}

// A ranged enemy turns to what it shoots: a hero that turns up behind a walking dryad, Elora or
// the orc warlord is shot at from the side it stands on, not from the side the enemy walked.
TEST(RangedEnemiesInBattle, ShootATargetBehindThemFromItsSide) {
    struct Case {
        const char* name;
        int enemy;
    } cases[] = {{"dryad", 23}, {"Elora", 25}, {"orc warlord", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleOptions o;
        o.mapId = 0;
        o.seed = 11;
        o.mapFile = OneEnemy(c.enemy);
        o.heroes = {OnTheRoad::kHero};
        BattleHarness h(o);
        ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }));
        BaseHero* hero = HeroSpawner::Instance()->GetHeroActive(OnTheRoad::kHero);
        ASSERT_NE(hero, nullptr);
        // The hero stands out of the way, and then, stunned, where it is put: it never comes to
        // block, so the enemy shoots.
        hero->SetImportal(true);
        hero->gameObject()->SetPosition({40, -40, -4});
        ASSERT_EQ(h.CallNextWave(), Outcome::Done);
        BaseEnemy* e = nullptr;
        ASSERT_TRUE(h.StepUntil(
            [&] {
                auto* s = EnemySpawner::Instance();
                e = s && !s->ActiveEnemies().empty() ? s->ActiveEnemies().front() : nullptr;
                // Past its first points (it sees nothing before them), on a straight stretch.
                return e && e->AIState == BaseEnemy::AI_STATE::MOVE && e->currentPoint >= 2 &&
                       std::abs(e->Direction().x) > 0.9f;
            },
            60 * kFps))
            << "the enemy walked along the road";
        // Its skills wait (they have their own aims): the hero turns up behind it, within its range.
        for (auto& skill : e->skills)
            if (skill) skill->SetReady(false);
        const float back = e->Direction().x > 0 ? -1.8f : 1.8f;
        const engine::Vec3 behind = e->Position() + engine::Vec3{back, 0, 0};
        hero->gameObject()->SetPosition({behind.x, behind.y, behind.y / 10});
        hero->Stun(60);
        BaseBullet* shot = nullptr;
        ASSERT_TRUE(h.StepUntil(
            [&] {
                for (BaseBullet* b : BulletSpawner::Instance()->gameObject()->GetComponentsInChildren<BaseBullet>(false))
                    if (!b->isPooled && b->Shooter() == e) shot = b;
                return shot != nullptr || e->IsDeath();
            },
            20 * kFps))
            << "it shot at the hero";
        ASSERT_NE(shot, nullptr);
        EXPECT_GT((shot->Position().x - e->Position().x) * back, 0) << "the shot leaves from the hero's side";
        EXPECT_GT(e->Direction().x * back, 0) << "it faces the hero";
    }
}
