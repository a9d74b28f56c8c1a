#include "battle/enemies/bosses/BossKit.h"

#include <cmath>
#include <set>

#include "battle/core/ui/HealthBarModule.h"
#include "battle/core/units/UnitRanges.h"
#include "engine/core/Object.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/core/SoundManager.h"

namespace Boss {

BaseEffect* ShowEffect(int id, engine::Vec3 position) {
    auto* pool = EffectSpawner::Instance();
    BaseEffect* fx = pool ? pool->GetEffect(id) : nullptr;
    if (fx) fx->Init(position);
    return fx;
}

BaseEffect* ShowEffect(int id, engine::Vec3 position, float time, bool flip, float size) {
    auto* pool = EffectSpawner::Instance();
    BaseEffect* fx = pool ? pool->GetEffect(id) : nullptr;
    if (!fx) return nullptr;
    fx->SetData(time, position, flip, size);
    fx->Init();
    return fx;
}

void LogFallback(const std::string& what) {
    static std::set<std::string> logged;
    if (logged.insert(what).second) Log::Error("[Boss] " + what);
}

void PlayClip(const std::string& clip) {
    if (clip.empty()) return;
    if (auto* s = SoundManager::Instance()) s->PlaySound(clip);
}

void PlaySounds(const EnemySounds& sounds, int index) { PlayClip(sounds.GetClip(index)); }

void Fall(BaseEnemy* enemy, BaseUnit* attacker, float pushAfter) {
    enemy->AIState = BaseEnemy::AI_STATE::DIE;
    enemy->StopLife();
    enemy->CheckCancelCombat();
    enemy->target.Reset();
    enemy->SetUnitDetectAttack(false);
    EventManager::OnUnitKillAnEnemy(enemy, attacker);
    if (auto* inv = Invoke::InvokeCallbackUtils::Instance) inv->Invoke<BaseEnemy>(enemy, &BaseEnemy::PushEnemy, pushAfter);
    else enemy->PushEnemy();
}

HealthBarModule* HealthBar(const BaseEnemy* enemy) {
    if (!enemy || !enemy->gameObject()) return nullptr;
    return enemy->gameObject()->GetComponentInChildren<HealthBarModule>(true);
}

void ShowBossBar(const BaseEnemy* enemy) {
    if (auto* bar = HealthBar(enemy)) bar->SetBossHp(enemy->health, enemy->maxHealth);
}

void SetHealthBarVisible(const BaseEnemy* enemy, bool visible) {
    if (auto* bar = HealthBar(enemy)) {
        if (visible) bar->Show();
        else bar->Hide();
    }
}

void ClipEvent(const BaseEnemy* enemy, engine::Component* owner, float delay, std::function<void()> fn) {
    if (!owner || !fn) return;
    if (enemy && enemy->Anim()) return;  // the clip calls it by name
    if (delay <= 0) fn();
    else owner->Invoke(std::move(fn), delay);
}

RangeUnit* FindRange(const engine::Component* owner, const std::string& childName) {
    if (!owner || !owner->gameObject() || childName.empty()) return nullptr;
    engine::Object* child = owner->gameObject()->FindDescendant(childName);
    return child ? child->GetComponent<RangeUnit>() : nullptr;
}

std::vector<BaseUnit*> LiveUnits(const RangeUnit* range) {
    std::vector<BaseUnit*> out;
    if (!range) return out;
    for (const auto& ref : range->list)
        if (BaseUnit* u = ref.Get(); IsLiveUnit(u) && !u->IsDeath()) out.push_back(u);
    return out;
}

float AngleDeg(engine::Vec3 v) { return std::atan2(v.y, v.x) * 57.29578f; }

engine::Vec3 WithDepth(engine::Vec3 p) { return {p.x, p.y, p.y / 10.0f}; }

}  // namespace Boss
