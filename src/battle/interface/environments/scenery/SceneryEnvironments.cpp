// The spider nest, the flickering fire and the event look of enemies.
#include <random>

#include <nlohmann/json.hpp>

#include "battle/core/EnemySpawnInfo.h"
#include "battle/game/GameController.h"
#include "battle/core/GameData.h"
#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/map/MapController.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/core/map/EnvironmentUtils.h"
#include "battle/interface/environments/scenery/BabySpiderEnvironment.h"
#include "battle/interface/environments/scenery/IgniteEnvironment.h"
#include "battle/interface/environments/scenery/SetEnemySkinFromEvent.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/RandomUtils.h"
#include "state/user/BaseUser.h"

namespace {
// Holds three independent components. The nest waits for a wave event, then one coroutine spawns
// enemies in rounds and starts another for each enemy to bring it out in steps; isStopSpawn is how
// the event handlers and the loop tell each other to end. The fire keeps one delayed call pending
// while it is enabled. The skin component picks a controller name in Awake and applies it only
// when it differs from the current one.
Invoke::IInvoke& Calls() { return Invoke::InvokeProxy::Iinvoke(); }
} // namespace

// ---- BabySpiderEnvironment

void BabySpiderEnvironment::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "TIME_DELAY_COLLIDER", TIME_DELAY_COLLIDER, "numberEnemy", numberEnemy, "cooldown", cooldown,
                           "timeDelay", timeDelay, "deltaTimeSpawn", deltaTimeSpawn, "gate", gate, "enemyIds", enemyIds,
                           "waveStartSpawn", waveStartSpawn);
}

void BabySpiderEnvironment::Start() {
    wave_ = MulticastEvent<int>::Handler::Bind(this, &BabySpiderEnvironment::HandleNewWaveStarted);
    finish_ = MulticastEvent<bool>::Handler::Bind(this, &BabySpiderEnvironment::HandleOnFinishGame);
    EventManager::NewWaveStarted.Remove(wave_);
    EventManager::NewWaveStarted.Add(wave_);
    EventManager::FinishGame.Remove(finish_);
    EventManager::FinishGame.Add(finish_);
    if (auto* r = object().GetComponent<engine::SpriteRenderer>()) r->SetSortingOrder(2);
}

// The events are static and outlive the nest, so handlers bound to it have to come off before it
// is gone.
void BabySpiderEnvironment::OnDestroy() {
    EventManager::NewWaveStarted.Remove(wave_);
    EventManager::FinishGame.Remove(finish_);
}

void BabySpiderEnvironment::HandleNewWaveStarted(int) {
    // Only the first wave event is needed: the routine started below follows later waves itself
    // through CurrentWave.
    EventManager::NewWaveStarted.Remove(wave_);
    // The loop is paced by this cooldown, so without a positive one the routine is not started at
    // all.
    if (cooldown <= 0) {
        isStopSpawn = true;
        Log::Error(enemyIds.empty() ? "[Environment] Spawn list enemy is 0" : "[Environment] Spawn enemy cooldown is 0");
        return;
    }
    routine_.Stop();
    routine_ = StartRoutine(IEStartSpawnEnemy());
    isStopSpawn = false;
}

// Only raises the flag; the spawn routine ends itself when it next reaches the head of its loop.
void BabySpiderEnvironment::HandleOnFinishGame(bool) { isStopSpawn = true; }

engine::Routine BabySpiderEnvironment::IEStartSpawnEnemy() {
    // This delay comes before the loop's own cooldown. With the defaults the first enemy appears
    // no sooner than 20 seconds after the wave event: 5 here and 15 in the loop.
    co_await Invoke::WaitUtils::Wait(timeDelay);
    while (Gameplay::GameData::Instance().CurrentWave() < waveStartSpawn) co_await Invoke::WaitUtils::Wait(1.0f);
    for (;;) {
        if (isStopSpawn) co_return;
        // Raising the flag here does not leave at once. The round still waits out its cooldown,
        // then the check before the batch skips it and the loop head ends the routine.
        if (auto* c = GameController::Instance(); c && c->lastEnemy) isStopSpawn = true;
        co_await Invoke::WaitUtils::Wait(cooldown);
        auto& data = Gameplay::GameData::Instance();
        Gameplay::EnemyWave* wave = data.GetEnemyWave(data.CurrentWave());
        // A missing wave costs one round, not the routine: the cooldown wait above keeps this
        // retry from spinning.
        if (!wave) continue;
        const Gameplay::EnemySpawnInfo* row = nullptr;
        // The first non-empty list lends its first row as the pattern for the whole batch. The
        // gate it was listed under is ignored, because SpawnEnemy uses the nest's own gate.
        for (auto& [g, list] : wave->enemySpawns)
            if (!list.empty()) {
                row = &list.front();
                break;
            }
        if (!row || isStopSpawn) continue;
        Gameplay::EnemySpawnInfo info = *row;  // the wave's list may change while we wait
        for (int i = 0; i < numberEnemy; ++i) {
            // Spreads the batch out: with 2 enemies and 0.5 seconds, the second comes at most 1
            // second after the cooldown ends. A spread of zero or less still puts a frame between
            // enemies.
            if (deltaTimeSpawn > 0) co_await Invoke::WaitUtils::Wait(RandomUtils::Range(0.0f, deltaTimeSpawn));
            else co_await engine::NextFrame{};
            SpawnEnemy(info);
        }
    }
}

int BabySpiderEnvironment::GetRandomEnemyId() const {
    // An empty list yields id 0, which SpawnEnemy hands to the pool like any other id.
    if (enemyIds.empty()) return 0;
    if (enemyIds.size() == 1) return enemyIds.front();
    // The upper bound is exclusive for whole numbers, so with 3 ids the index is 0, 1 or 2.
    return enemyIds[size_t(RandomUtils::Range(0, int(enemyIds.size())))];
}

void BabySpiderEnvironment::SpawnEnemy(const Gameplay::EnemySpawnInfo& info) {
    auto* pool = EnemySpawner::Instance();
    auto* map = Map::MapController::Instance();
    if (!pool || !map) return;
    BaseEnemy* enemy = pool->GetEnemy(GetRandomEnemyId(), &info);
    if (!enemy) return;
    enemy->Init(map->GetWayPoint(gate, true));
    enemy->gate = gate;
    // Announced after Init and the gate are set, so listeners see an enemy that already stands on
    // its lane. The count covers only enemies the pool really delivered.
    EventManager::OnNewEnemySpawned(enemy);
    ++spawned;
    StartRoutine(IESetCollider(enemy));
}

engine::Routine BabySpiderEnvironment::IESetCollider(engine::Ref<BaseEnemy> enemy) {
    // Enemies are pooled, so the same object may serve as another enemy by the time a wait ends.
    // The life number taken now tells the two apart, and a mismatch makes the later steps leave it
    // alone.
    unsigned life = enemy ? enemy->Life() : 0;
    auto alive = [&] { return enemy && enemy->Life() == life && !enemy->IsDeath(); };
    if (BaseEnemy* e = enemy.Get()) {
        e->gameObject()->SetLayer(0);
        if (auto* r = e->myRenderer.Get()) {
            r->SetSortingLayerName("map");
            r->SetSortingOrder(1);
        }
    }
    co_await Invoke::WaitUtils::Wait(TIME_DELAY_COLLIDER);
    // An enemy that died during the first wait stays out of reach on layer 0.
    if (alive()) enemy->gameObject()->SetLayer(8);
    co_await Invoke::WaitUtils::Wait(TIME_DELAY_COLLIDER);
    // Death is not checked here, unlike above: an enemy that died meanwhile still gets its normal
    // drawing order back, as long as it is the same life.
    if (enemy && enemy->Life() == life)
        if (auto* r = enemy->myRenderer.Get()) {
            r->SetSortingLayerName("unit");
            r->SetSortingOrder(0);
        }
}

// ---- IgniteEnvironment

void IgniteEnvironment::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "timeRandomMin", timeRandomMin, "timeRandomMax", timeRandomMax);
}

void IgniteEnvironment::Awake() {
    if (!animator) animator = object().GetComponent<engine::Animator>();
}

// Replaces the bounds read from the template. The two ranges do not overlap, so the minimum is
// always below the maximum and OnEnable accepts the pair.
void IgniteEnvironment::Setup() {
    animator = object().GetComponent<engine::Animator>();
    timeRandomMin = float(std::uniform_int_distribution<int>(0, 4)(Environments::EngineRandom()));
    timeRandomMax = float(std::uniform_int_distribution<int>(5, 9)(Environments::EngineRandom()));
}

void IgniteEnvironment::OnEnable() {
    // Refuses reversed bounds and a pair of zeros, which would replay without any pause. Equal
    // bounds above zero pass: 3 and 3 give a steady 3 seconds.
    if ((timeRandomMin == 0 && timeRandomMin == timeRandomMax) || timeRandomMin > timeRandomMax) {
        Log::Error("[Evenironment] setup fail");
        return;
    }
    Calls().Invoke(this, &IgniteEnvironment::IEShowEffect, RandomUtils::Range(timeRandomMin, timeRandomMax));
}

// Without this cancel, enabling the fire again would start a second chain of calls beside the
// pending one.
void IgniteEnvironment::OnDisable() { Calls().CancelInvoke(this, &IgniteEnvironment::IEShowEffect); }

void IgniteEnvironment::IEShowEffect() {
    ++flickers;
    if (auto* a = animator.Get()) a->SetTrigger("idle");
    Calls().Invoke(this, &IgniteEnvironment::IEShowEffect, RandomUtils::Range(timeRandomMin, timeRandomMax));
}

// ---- SetEnemySkinFromEvent

void SetEnemySkinFromEvent::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "animatorDefault", animatorDefault, "animatorEvent", animatorEvent, "eventType", eventType);
}

void SetEnemySkinFromEvent::SetReference() {
    baseEnemy = object().GetComponentInChildren<BaseEnemy>(true);
    // A template that names no ordinary look keeps the one the enemy was made with.
    if (animatorDefault.empty())
        if (BaseEnemy* e = baseEnemy.Get())
            if (auto* anim = e->Anim(); anim && anim->runtimeAnimatorController())
                animatorDefault = anim->runtimeAnimatorController()->name;
}

// The event look needs a user record of the event, an installed isOpenEvent that answers yes, and
// a non-empty animatorEvent. Failing any of these, the default is returned, which may be empty.
std::string SetEnemySkinFromEvent::GetAnimastor() const {
    bool hasRecord = BaseUser::Instance().GetEventData(eventType) != nullptr;
    if (hasRecord && isOpenEvent && isOpenEvent(eventType) && !animatorEvent.empty()) return animatorEvent;
    return animatorDefault;
}

void SetEnemySkinFromEvent::Awake() {
    // The look is chosen once, when the enemy is made (before it is first readied and walks).
    if (applied_) return;
    applied_ = true;
    if (!baseEnemy) SetReference();
    BaseEnemy* enemy = baseEnemy.Get();
    std::string look = GetAnimastor();
    auto* anim = enemy ? enemy->Anim() : nullptr;
    // An empty name means there is no look to apply, so the enemy keeps its controller.
    if (!anim || look.empty()) return;
    const auto& current = anim->runtimeAnimatorController();
    // When SetReference filled the default from this very controller, the names match and nothing
    // is replaced.
    if (current && current->name == look) return;
    anim->SetController(look);
}
