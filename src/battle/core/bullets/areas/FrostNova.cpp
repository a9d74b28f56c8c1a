/*
 * Puts statuses on units as triggers report them: each class stores its values, starts the timer
 * that returns it and acts on entry. The nova alone has a second step, in which the enemies
 * gathered in `victims` are handed to an armour-cut bullet and poisoned shortly after the item's
 * set-up. Effects are fetched from EffectSpawner one per unit, and when the spawner or an effect
 * cannot be had, that effect is simply left out.
 */
#include "battle/core/bullets/areas/FrostNova.h"

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/areas/AreaBullets.h"

#include <nlohmann/json.hpp>

#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/IceEffects.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/core/units/BaseUnit.h"
#include "battle/core/visuals/VisualEffects.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/core/SoundManager.h"

namespace {
void SetRadius(engine::Object* o, float r) {
    if (auto* c = o->GetComponent<engine::CircleCollider2D>()) c->SetRadius(r);
}
} // namespace

// ---- FrostNova ----

void FrostNova::PoolReset() {
    BaseBullet::PoolReset();
    CancelInvoke();
    victims.clear();
}

void FrostNova::Start() {
    // isUltiDado keeps the nova silent, so it has to be set before Start is called, as does
    // slowTime, which is read below. With a slowTime of 2, Fade comes at 2 s and the return at 2.5
    // s.
    if (!isUltiDado)
        if (auto* sound = SoundManager::Instance()) sound->PlayItemFreeze();
    CancelInvoke();
    Invoke([this] { Fade(); }, slowTime);
}

void FrostNova::Init() {
    reduceArmor = reduceResistance = 0;
    damagePerSec = 0;  // a nova without the item's values never poisons, whatever it carried before
    Start();
}

void FrostNova::Init(float slowTime_, float reduceArmor_, float reduceResistance_, float damagePerSec_,
                     bool isUltiDado_) {
    slowTime = slowTime_;
    reduceArmor = reduceArmor_;
    reduceResistance = reduceResistance_;
    damagePerSec = damagePerSec_;
    isUltiDado = isUltiDado_;
    Start();
    StartRoutine([](FrostNova* self) -> engine::Routine {
        // Gives the trigger time to report the units standing in the circle; without the wait the
        // cut and the poison would work on an empty list.
        co_await engine::WaitForSeconds(0.1f);
        // One positive value is enough for a cut. It starts without delay and lasts slowTime, the
        // same length as the freeze.
        if ((self->reduceArmor > 0 || self->reduceResistance > 0) && self->redureAmorResistancePrefab >= 0)
            if (auto* bullets = BulletSpawner::Instance())
                if (auto* cut = bullets->GetBullet<RedureAmorResistance>(self->redureAmorResistancePrefab))
                    cut->SetData(self->reduceArmor, self->reduceResistance, std::span<const UnitHandle>(self->victims),
                                 self->slowTime, 0);
        // Tested only after the cut, so a nova without poison still lowers armour.
        if (self->damagePerSec <= 0 || self->poisonEffectPrefab < 0) co_return;
        auto* spawner = EffectSpawner::Instance();
        if (!spawner) co_return;
        for (const UnitHandle& h : self->victims) {
            // A victim may have died since it was frozen, so each handle is asked again and the
            // dead are skipped.
            BaseUnit* enemy = h.GetAlive();
            if (!enemy) continue;
            if (auto* poison = spawner->GetEffect<PoisonEffect>(self->poisonEffectPrefab)) {
                poison->SetPoisonData(self->slowTime, enemy->Position(), enemy, 1, self->damagePerSec, 0, 0);
                poison->Init();
            }
        }
    }(this));
}

void FrostNova::Fade() {
    if (isPooled) return;
    Invoke([this] { PushBullet(); }, 0.5f);
}

void FrostNova::PushBullet() {
    // The plain Init does not touch this flag and PoolReset leaves it alone; without the reset
    // here, a reused nova would keep the freeze sound off.
    isUltiDado = false;
    victims.clear();
    BaseBullet::PushBullet();
}

void FrostNova::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled) return;
    BaseUnit* unit = ResolveUnit(other);
    if (!unit) return;
    // The freeze goes to whatever unit is reported, while only enemies are listed for the cut and
    // the poison. A late arrival gets the whole slowTime, not what is left of the nova's.
    if (auto* spawner = EffectSpawner::Instance())
        if (auto* freeze = spawner->GetEffect<FrozenEffect>(myEffect)) freeze->Init(unit, slowTime);
    if (BulletUtils::IsEnemy(unit)) victims.emplace_back(unit);
}

// ---- BuffDamage ----

void BuffDamage::Init(float radius, float damagePercent_, float speedPercent_, float time) {
    SetRadius(gameObject(), radius);
    damagePercent = damagePercent_;
    speedPercent = speedPercent_;
    buffTime = time;
    CancelInvoke();
    // The circle's life is separate from the buff's: with a time of 10, units caught in this half
    // second carry a buff set for 10 s.
    Invoke([this] { PushBulletToPool(); }, 0.5f);
}

void BuffDamage::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled) return;
    BaseUnit* unit = ResolveUnit(other);
    if (!unit) return;
    if (auto* spawner = EffectSpawner::Instance())
        if (auto* berserk = spawner->GetEffect<BerserkEffect>(buffEffect)) {
            berserk->SetPosition(unit->Position());
            berserk->Init(unit, damagePercent, speedPercent, 0, buffTime);
        }
}

// ---- BlowUp ----

void BlowUp::Init(int direction_, float radius) {
    direction = direction_;
    SetRadius(gameObject(), radius);
    CancelInvoke();
    Invoke([this] { PushBulletToPool(); }, 0.2f);
}

void BlowUp::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled) return;
    BaseUnit* unit = ResolveUnit(other);
    if (!unit || unit->IsType(UnitType::FLY)) return;
    // Checked before anything is done, so an immortal unit takes no KO hit, spawns no flung copy
    // and keeps its sprite visible.
    for (auto& r : unit->myEffects)
        if (r && r->myType == DynamicEffect::EFFECT_TYPE::IMMORTAL) return;
    unit->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::DAMAGE_OVER_TIME, shooter.Get(), unit);
    if (auto* spawner = EffectSpawner::Instance()) {
        if (BaseEffect* e = spawner->GetEffect(EffectIdConstants::BLOW_UP)) {
            e->SetPosition(unit->Position());
            // Only a FlyAwayEffect takes the direction and the unit; another effect type under
            // this id is just started in place.
            if (auto* fly = dynamic_cast<FlyAwayEffect*>(e)) fly->Init(direction, unit);
            else e->Init();
        }
        if (BaseEffect* splash = spawner->GetEffect(EffectIdConstants::BLOW_UP_SPLASH)) {
            splash->SetPosition(unit->Position());
            // The sign alone counts: 1 gives true, 0 and -1 give false.
            splash->SetDirection(direction > 0);
            splash->Init();
        }
    }
    // The unit's own sprite is hidden while its flung copy flies, and shown again 3 s later.
    if (auto* r = unit->gameObject()->GetComponentInChildren<engine::SpriteRenderer>()) {
        r->SetEnabled(false);
        // Run apart from this bullet's own routines, because the circle returns after 0.2 s, long
        // before the 3 s are up. The sprite is held by Ref, so one destroyed in the meantime is
        // skipped.
        engine::Routines::Run([](engine::Ref<engine::SpriteRenderer> sprite) -> engine::Routine {
            co_await engine::WaitForSeconds(3.0f);
            if (auto* s = sprite.Get()) s->SetEnabled(true);
        }(r));
    }
}
