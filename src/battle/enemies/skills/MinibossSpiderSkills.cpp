/*
 * Drives the miniboss's web shot, its clutch of eggs and its poisonous hits. The web is one step:
 * a trigger, then the clip's message, which places the web bullet. The eggs are a chain: PlaySkill
 * picks a stretch of lane, a routine throws the eggs one by one, each landing starts another
 * routine, and that one hatches a spider. Poison stands apart from the casts and hangs on the
 * miniboss's dealt damage. The later links of the egg chain check that the miniboss still lives,
 * since it may die between them.
 */
#include "battle/enemies/skills/MinibossSpiderSkills.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/areas/AreaBullets.h"
#include "battle/core/bullets/projectiles/BigFireBall.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/map/MapController.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/enemies/TemplateFields.h"
#include "battle/enemies/ordinary/Spiders.h"
#include "battle/enemies/skills/EnemyEffects.h"
#include "foundation/core/Constants.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/RandomUtils.h"

// ---------------------------------------------------------------- web shot

bool EnemyMinibossSpiderSkill0::CheckCondition() {
    BaseEnemy* e = enemy.Get();
    // The web needs a target and a fight under way, so it answers false while the miniboss walks
    // and cannot be what makes it stop.
    return isReady && e && e->AIState == BaseEnemy::AI_STATE::ATTACK && e->target && e->CheckCanSkill();
}

void EnemyMinibossSpiderSkill0::PlaySkill() {
    BaseSkillEnemy::PlaySkill();
    BaseEnemy* e = enemy.Get();
    if (!e) return;
    e->SetTrigger("skill0");
    e->PlaySkillSound(-1);
    if (!e->Anim()) IReadySkill0();  // no skill clip: the web leaves at once
}

engine::Vec3 EnemyMinibossSpiderSkill0::WebPoint() const {
    BaseEnemy* e = enemy.Get();
    if (!e) return {};
    engine::Vec3 p = e->Position() + engine::Vec3{e->effectPoint.x, e->effectPoint.y, 0.01f};
    // Moves the point to the side the miniboss faces: towards positive x when flipped, towards
    // negative x otherwise.
    p.x += e->IsFlip() ? DISTANCE_ENEMY : -DISTANCE_ENEMY;
    return p;
}

void EnemyMinibossSpiderSkill0::IReadySkill0() {
    BaseEnemy* e = enemy.Get();
    if (!e || e->IsDeath()) return;
    // The web lands at the event, facing as the miniboss; it arms itself a moment later and
    // binds every ally it catches for the skill's time.
    auto* pool = BulletSpawner::Instance();
    if (auto* web = pool ? pool->GetBullet<SilkSpiderBullet>(WEB_ID) : nullptr)
        web->Init(Skill::SkillValues::Time(data), WebPoint(), e->IsFlip());
    // The update loop already set a wait of attackSpeed for this turn; this sets TIME_SKILL
    // instead, counted from the web's release, even when the pool gave no web.
    e->SetReadyAttack(TIME_SKILL);
}

void EnemyMinibossSpiderSkill0::OnOwnerStop() {
    BaseSkillEnemy::OnOwnerStop();
    StopAllRoutines();
}

// ---------------------------------------------------------------- eggs

EnemyMinibossSpider* EnemyMinibossSpiderSkill1::Spider() const {
    // Null when the owner is gone and also when it is another kind of enemy; then no egg is thrown
    // and none hatches.
    return dynamic_cast<EnemyMinibossSpider*>(enemy.Get());
}

void EnemyMinibossSpiderSkill1::ReadFields(const nlohmann::json& fields) {
    BaseSkillEnemy::ReadFields(fields);
    // An absent or empty list keeps the points already held.
    if (auto v = enemyfields::Vecs(fields, "points"); !v.empty()) points = v;
    TemplateReads::Read(fields, "timeDelaySpawnEnemy", TIME_DELAY_SPAWN_ENEMY);
}

void EnemyMinibossSpiderSkill1::OnRecord() {
    hatched_ = 0;
    auto h = CombatEvent::Handler::Bind(this, &EnemyMinibossSpiderSkill1::HandleOnDealDamage);
    // Removed from the former owner first, so that one hit cannot roll for poison twice after the
    // record is set again.
    if (BaseEnemy* old = subscribed_.Get()) old->OnDealDamage.Remove(h);
    subscribed_ = enemy;
    if (BaseEnemy* e = enemy.Get()) e->OnDealDamage.Add(h);
    StartCooldown();  // the first eggs come one cooldown after it takes the field
}

void EnemyMinibossSpiderSkill1::HandleOnDealDamage(float, DamageType, AttackType, BaseUnit*, BaseUnit* target) {
    // A ratio of 30 beats a roll of 29 but not one of 30, and a ratio of 0 beats none. isReady is
    // not asked, so hits can poison while the eggs recharge.
    if (Skill::SkillValues::Get(data, "ratio") > float(RandomUtils::Range(0, 100)))
        ApplyPoison(target, Skill::SkillValues::Time(data), Skill::SkillValues::Get(data, "value_per_time"));
}

void EnemyMinibossSpiderSkill1::ApplyPoison(BaseUnit* target, float time, float damage) {
    if (!target) return;
    enemyfx::Poison(POISON_EFFECT_ID, nullptr, target, time, damage, true);
}

bool EnemyMinibossSpiderSkill1::CheckCondition() {
    BaseEnemy* e = enemy.Get();
    // Asks for neither a target nor the attack state, so this skill can bring a walking miniboss
    // to a halt.
    return isReady && e && e->CheckCanSkill();
}

void EnemyMinibossSpiderSkill1::PlaySkill() {
    BaseSkillEnemy::PlaySkill();
    BaseEnemy* e = enemy.Get();
    if (!e) return;
    e->SetTrigger("skill1");
    const auto& lane = e->Lane();
    progress = 0;
    int c = e->currentPoint, n = e->nextPoint;
    if (c >= 0 && n >= 0 && c < int(lane.size()) && n < int(lane.size())) {
        // progress is the share of the current lane segment already covered: between points at x =
        // 2 and x = 6 on a level lane, a miniboss at x = 3 gets 1 / 4 = 0.25. Points that coincide
        // would divide by zero, so progress then stays 0.
        float seg = (lane[size_t(n)] - lane[size_t(c)]).xy().Length();
        if (seg > 1e-6f) progress = (e->Position() - lane[size_t(c)]).xy().Length() / seg;
    }
    // Point and progress are fixed at the cast and shared by the whole clutch, though the eggs are
    // thrown later.
    currentPoint = GetCurrentPointRandom();
    StartRoutine(IEReadySkill1());
}

int EnemyMinibossSpiderSkill1::GetCurrentPointRandom() const {
    BaseEnemy* e = enemy.Get();
    if (!e) return 0;
    int c = e->currentPoint;
    if (c < 2) return c;
    const auto& lane = e->Lane();
    // Walks back along the lane to the first point farther off than DISTANCE_SPAWN_ENEMY: from c =
    // 4, with points 4 and 3 too near and 2 far enough, it returns 2. Point 0 is not tried, and
    // when every point is too near c itself is the answer.
    for (int i = c; i >= 1; --i) {
        if (i >= int(lane.size())) continue;
        if ((lane[size_t(i)] - e->Position()).xy().Length() > DISTANCE_SPAWN_ENEMY) return i;
    }
    return c;
}

engine::Vec3 EnemyMinibossSpiderSkill1::GetRandomPoint() const {
    BaseEnemy* e = enemy.Get();
    if (!e) return {};
    engine::Vec3 off = points.empty() ? engine::Vec3{}
                       : points.size() == 1 ? points[0]
                                            : points[size_t(RandomUtils::Range(0, int(points.size()) - 1))];
    // The points are laid out for the unflipped body, so x is mirrored when it faces the other
    // way.
    if (e->IsFlip()) off.x = -off.x;
    return e->Position() + off;
}

engine::Routine EnemyMinibossSpiderSkill1::IEReadySkill1() {
    co_await engine::WaitForSeconds{0.5f};
    float count = Skill::SkillValues::Value(data);
    // A value of 3 throws eggs about 0.5, 0.7 and 0.9 s after the cast. A value of 2.5 also gives
    // three, since 2 is still below it, and 0 gives none.
    for (int i = 0; float(i) < count; ++i) {
        IReadySkill1();
        co_await engine::WaitForSeconds{0.2f};
    }
}

void EnemyMinibossSpiderSkill1::IReadySkill1() {
    EnemyMinibossSpider* s = Spider();
    if (!s || s->IsDeath()) return;
    engine::Vec3 landing = s->GetRandomPoint(currentPoint, progress, PROGRESS_RATE);
    engine::Vec3 start = GetRandomPoint();
    s->PlaySkillSpawnEggSound();
    enemyfx::Show(THROW_EFFECT_ID, start, 2, !s->IsFlip(), 1);
    engine::Ref<EnemyMinibossSpiderSkill1> self(this);
    int gate = s->gate;
    // Copied at the throw, because land runs after the flight; a different life number by then
    // means the egg belongs to a life that is over.
    unsigned life = s->Life();
    auto land = [self, landing, gate, life]() {
        EnemyMinibossSpider* sp = self ? self->Spider() : nullptr;
        if (!sp || sp->IsDeath() || sp->Life() != life) return;
        sp->PlayEggExplodeSound();
        enemyfx::Show(BURST_EFFECT_ID, landing, 1, false, 2);
        // Started on the skill itself, so OnOwnerStop also ends a hatching that is still waiting.
        self->StartRoutine(self->IESpawnEnemy(landing, gate, sp->currentPoint, self->TIME_DELAY_SPAWN_ENEMY));
    };
    auto* pool = BulletSpawner::Instance();
    auto* egg = pool ? pool->GetBullet<EggSpiderBullet>(EGG_ID) : nullptr;
    if (!egg) {
        land();  // no egg to throw: it lands where it would have
        return;
    }
    egg->Init(TIME_FLY_EGG, start, landing, land);
}

engine::Routine EnemyMinibossSpiderSkill1::IESpawnEnemy(engine::Vec3 position, int gate, int cp, float timeDelay) {
    co_await engine::WaitForSeconds{timeDelay};
    EnemyMinibossSpider* s = Spider();
    auto* spawner = EnemySpawner::Instance();
    auto* map = Map::MapController::Instance();
    // Looked at again after the delay, in which the miniboss may have died.
    if (!s || s->IsDeath() || !spawner || !map) co_return;
    // The roll has two outcomes, so green and red are equally likely.
    int id = RandomUtils::Range(0, 2) == 0 ? EnemyIdConstants::GREEN_SPIDER : EnemyIdConstants::RED_SPIDER;
    BaseEnemy* spider = spawner->GetEnemy(id, s->HealthIncrease(), s->DamageIncrease(), s->ArmorIncrease(),
                                          s->ResistanceIncrease(), s->MoveSpeedIncrease());
    if (!spider) co_return;
    spider->Init(map->GetWayPoint(gate, true));
    spider->gate = gate;
    // cp is the miniboss's own lane index when the egg landed, not the point picked at the cast.
    spider->UpdateRandomPoint(cp, position);
    // Spiders with IEnemyDelayMove stand still first; an enemy without it is simply not held.
    if (auto* held = dynamic_cast<IEnemyDelayMove*>(spider)) held->DelayMove(TIME_DELAY_MOVE);
    EventManager::OnNewEnemySpawned(spider);
    ++hatched_;
}

void EnemyMinibossSpiderSkill1::OnOwnerStop() {
    // Eggs not yet hatched die with the miniboss's life.
    BaseSkillEnemy::OnOwnerStop();
    StopAllRoutines();
}

void EnemyMinibossSpiderSkill0::Awake() {
    // With an animator the web waits for this message; without one PlaySkill calls the method
    // directly, so a cast does not depend on a clip.
    OnMessage("IReadySkill0", [this] { IReadySkill0(); });
}
