/*
 * Spawns a pack beside the owner when the ReadySkill1 message arrives, holds each warg still for a
 * moment, and kills the pack when the owner is killed. The arrays minions and minionLives_ run in
 * parallel: entry i of the second is the life number warg i had when summoned. Comparing that
 * number with the current one tells a summoned warg from the same object living a later life, and
 * every delayed or final action on a warg makes this check first.
 */
#include "battle/enemies/skills/SummonWargSkill.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/map/MapController.h"
#include "battle/core/map/WayPoint.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/enemies/TemplateFields.h"
#include "battle/enemies/skills/EnemyEffects.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/RandomUtils.h"

void SummonWargSkill::OnRecord() {
    auto h = CombatEvent::Handler::Bind(this, &SummonWargSkill::Enemy_OnGetKilled);
    // Moves the subscription from the previous owner to the current one; recording the same enemy
    // again still leaves one handler.
    if (BaseEnemy* old = subscribed_.Get()) old->OnGetKilled.Remove(h);
    subscribed_ = enemy;
    if (BaseEnemy* e = enemy.Get()) e->OnGetKilled.Add(h);
}

void SummonWargSkill::ReadySkill1() {
    BaseEnemy* owner = enemy.Get();
    auto* spawner = EnemySpawner::Instance();
    auto* map = Map::MapController::Instance();
    if (!owner || owner->IsDeath()) return;
    owner->PlaySkillSound(RandomUtils::Range(1, 3));
    minions.clear();
    minionLives_.clear();
    // Rounds up, so a value of 2.2 summons three.
    int count = int(std::ceil(Skill::SkillValues::Value(data)));
    for (int i = 0; spawner && map && i < count; ++i) {
        BaseEnemy* warg = spawner->GetEnemy(targetId, owner->HealthIncrease(), owner->DamageIncrease(),
                                            owner->ArmorIncrease(), owner->ResistanceIncrease(),
                                            owner->MoveSpeedIncrease());
        // If the spawner yields nothing, the pack stays at the size reached so far.
        if (!warg) break;
        warg->Init(map->GetWayPoint(owner->gate, true));
        warg->gate = owner->gate;
        // Both lists must grow together, since later loops use one index for both.
        minions.emplace_back(warg);
        minionLives_.push_back(warg->Life());
        float progress = 0;
        const auto& lane = owner->Lane();
        int c = owner->currentPoint, n = owner->nextPoint;
        // The owner's point indices may be unset or outside the lane; progress then stays 0.
        if (c >= 0 && n >= 0 && c < int(lane.size()) && n < int(lane.size())) {
            float seg = (lane[size_t(n)] - lane[size_t(c)]).xy().Length();
            // Share of the segment already walked, measured in the plane: 3 units along a segment
            // 4 long gives 0.75. The length test prevents a division by zero when both points
            // coincide.
            if (seg > 1e-6f) progress = (owner->Position() - lane[size_t(c)]).xy().Length() / seg;
        }
        EventManager::OnNewEnemySpawned(warg);
        warg->FindPoint(owner->currentPoint, progress, PROGRESS_RATE);
        StartRoutine(IEHold(warg));
        enemyfx::Show(effectOrcId, warg->Position());
    }
    // Reached even when nothing could be spawned, so a living owner doesn't stay in its animation
    // state.
    owner->isAnim = false;
}

engine::Routine SummonWargSkill::IEHold(engine::Ref<BaseEnemy> warg) {
    if (!warg) co_return;
    // Remembered before the wait, so a warg that died and was reused meanwhile keeps the speed of
    // its new life.
    unsigned life = warg->Life();
    warg->moveSpeed = 0;
    co_await engine::WaitForSeconds{HOLD_TIME};
    if (warg && warg->Life() == life && !warg->IsDeath()) warg->moveSpeed = warg->maxMoveSpeed;
}

void SummonWargSkill::Enemy_OnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    BaseEnemy* owner = enemy.Get();
    // Only the wargs of this pack that still live the life they were summoned in.
    for (size_t i = 0; i < minions.size(); ++i) {
        BaseEnemy* w = minions[i].Get();
        if (!IsLiveUnit(w) || w->IsDeath() || w->Life() != minionLives_[i]) continue;
        w->EventGetAttacked(1e13f, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, owner, w);
    }
}

void SummonWargSkill::OnOwnerStop() {
    BaseSkillEnemy::OnOwnerStop();
    // The holds end; a warg still held walks on.
    StopAllRoutines();
    // Stopping the routines cancels the pending speed restores, so wargs still at speed 0 get
    // theirs back here.
    for (size_t i = 0; i < minions.size(); ++i)
        if (BaseEnemy* w = minions[i].Get(); IsLiveUnit(w) && !w->IsDeath() && w->Life() == minionLives_[i] &&
                                             w->moveSpeed == 0)
            w->moveSpeed = w->maxMoveSpeed;
}

void SummonWargSkill::Awake() {
    OnMessage("ReadySkill1", [this] { ReadySkill1(); });
}
