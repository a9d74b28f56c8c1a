/*
 * Keeps a burn on the units inside a ground trigger, then thins the patch out and returns it to
 * the pool. Init starts two timers: the base's live time, which ends in PushEffect, and a pulse
 * every TIME_CHECK. Trigger entries and exits maintain `victim`, and both an entry and a pulse run
 * DealDamage over that list. PushEffect only begins the fade; Push does the actual return.
 */
#include "battle/core/bullets/status/LavaEffect.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/Constants.h"
#include "foundation/time/TimeManager.h"

namespace {
// Walks the whole child tree and writes white plus alpha, so a tint on these sprites is
// overwritten.
void EachSprite(engine::Object* o, float alpha) {
    for (auto* r : o->GetComponents<engine::SpriteRenderer>()) r->SetColor({1, 1, 1, alpha});
    for (size_t i = 0; i < o->childCount(); ++i) EachSprite(o->GetChild(i), alpha);
}
engine::Collider2D* Trigger(engine::Object* o) { return o->GetComponent<engine::Collider2D>(); }
} // namespace

void LavaEffect::OnEnable() {
    BaseEffect::OnEnable();
    gameObject()->SetLayer(LayerConstants::ENEMY_ONLY);
}

void LavaEffect::Init(float damagePerSec, float slowPercent, float effectTime, float lifeTime, float region,
                      engine::Vec3 position) {
    // Timers of an earlier use must be gone before the new ones start; a leftover Push would end
    // the new patch early.
    CancelInvoke();
    StopAllRoutines();
    fading_ = false;
    victim.clear();
    ResetSprites();
    _damagePerSec = damagePerSec;
    _slowPercent = slowPercent;
    _effectTime = effectTime;
    _region = region;
    SetData(lifeTime, position, false, region);
    BaseEffect::Init();
    InvokeRepeating([this] { CheckDealDamage(); }, 0, TIME_CHECK);
}

void LavaEffect::CheckDealDamage() {
    if (fading_) return;
    // `self` is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while captures would die with the temporary lambda. The damage comes 0.2 s after the pulse
    // starts.
    StartRoutine([](LavaEffect* self) -> engine::Routine {
        if (auto* c = Trigger(self->gameObject())) c->SetEnabled(false);
        co_await engine::WaitForSeconds(0.1f);
        if (auto* c = Trigger(self->gameObject())) c->SetEnabled(true);
        co_await engine::WaitForSeconds(0.1f);
        self->DealDamage();
    }(this));
}

void LavaEffect::DealDamage() {
    auto* spawner = EffectSpawner::Instance();
    if (!spawner) return;
    for (const UnitHandle& h : victim) {
        BaseUnit* unit = h.Get();
        if (!unit) continue;
        auto present = unit->GetEffects(igniteEffect);
        if (!present.empty()) {
            present.front()->IncreaseTime(_effectTime);
            continue;
        }
        if (auto* burn = spawner->GetEffect<PoisonEffect>(igniteEffect)) {
            // The damage passed is a share of maximum health: 0.02 on a unit with 500 passes 10.
            burn->SetPoisonData(_effectTime, unit->Position(), unit, _region, _damagePerSec * unit->maxHealth,
                                _slowPercent, 0);
            burn->Init();
        }
    }
}

void LavaEffect::ResetSprites() { EachSprite(gameObject(), 1); }

void LavaEffect::PushEffect() { Fade(); }

void LavaEffect::Fade() {
    if (fading_) return;
    fading_ = true;
    StopAllRoutines();
    CancelInvoke();
    // The patch thins out over its fade time, then goes back.
    if (_fadeTime > 0)
        StartRoutine([](LavaEffect* self, float span) -> engine::Routine {
            float t = 0;
            while (t < span) {
                co_await engine::NextFrame{};
                t += TimeManager::Instance().GetDeltaTime();
                // With a span of 0.5 s, 0.2 s in gives alpha 0.6; the max holds an overshooting
                // last frame at 0.
                EachSprite(self->gameObject(), std::max(0.0f, 1 - t / span));
            }
        }(this, _fadeTime));
    else
        EachSprite(gameObject(), 0);
    Invoke([this] { Push(); }, _fadeTime);
}

void LavaEffect::Push() {
    CancelInvoke();
    fading_ = false;
    // The qualified call skips this class's PushEffect, which would start the fade again now that
    // `fading_` is cleared.
    BaseEffect::PushEffect();
}

void LavaEffect::OnTriggerEnter2D(engine::Collider2D& other) {
    BaseUnit* unit = other.gameObject() ? other.gameObject()->GetComponent<BaseUnit>() : nullptr;
    if (!unit || unit->IsType(UnitType::FLY)) return;
    if (std::any_of(victim.begin(), victim.end(), [&](const UnitHandle& h) { return h.Is(unit); })) return;
    victim.emplace_back(unit);
    // Runs over the whole list, so a new entry also renews the burns of units already inside.
    DealDamage();
}

void LavaEffect::OnTriggerExit2D(engine::Collider2D& other) {
    BaseUnit* unit = other.gameObject() ? other.gameObject()->GetComponent<BaseUnit>() : nullptr;
    if (!unit) return;
    for (DynamicEffect* e : unit->GetEffects(igniteEffect))
        if (e) e->OnGetRemove();
    std::erase_if(victim, [&](const UnitHandle& h) { return !h || h.Is(unit); });
}
