/*
 * Holds what the bullet kinds share: reading template fields, dealing a hit, resolving a collider
 * to a unit and returning to the pool. Pool and collider work goes through BulletSpawner and
 * BattleState when they exist, with a plain fallback when they don't.
 */
#include "battle/core/bullets/BaseBullet.h"

#include <nlohmann/json.hpp>

#include "battle/core/BattleState.h"
#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

void BaseBullet::ReadFields(const nlohmann::json& fields) {
    TemplateReads::Read(fields, "id", id, "damage", damage);
    // Read by hand because it is an enum; a missing or non-integer value keeps RANGED.
    if (auto it = fields.find("attackType"); it != fields.end() && it->is_number_integer())
        attackType = AttackType(it->get<int>());
}

// Damage, the two type fields and the layer are left as the last use set them.
void BaseBullet::PoolReset() {
    shooter.Reset();
    target.Reset();
}

void BaseBullet::PushBulletToPool() { PushBullet(); }

void BaseBullet::HitFromShooter(BaseUnit* victim, float amount, DamageType type, AttackType attack) const {
    // The victim is dereferenced here only when the shooter is gone, so it must not be null.
    if (BaseUnit* s = shooter.Get()) s->EventAttack(amount, type, attack, s, victim);
    else victim->EventGetAttacked(amount, type, attack, nullptr, victim);
}

void BaseBullet::PushBullet() {
    if (auto* spawner = BulletSpawner::Instance()) spawner->PushBullet(this);
    else if (gameObject()) {
        // With no spawner there is no queue: the bullet is only marked and hidden.
        isPooled = true;
        gameObject()->SetActive(false);
    }
}

static void SetLayerDeep(engine::Object* o, int layer) {
    o->SetLayer(layer);
    for (size_t i = 0; i < o->childCount(); ++i) SetLayerDeep(o->GetChild(i), layer);
}

void BaseBullet::SetLayer(int layer) {
    if (gameObject()) SetLayerDeep(gameObject(), layer);
}

int BaseBullet::Layer() const { return gameObject() ? gameObject()->layer() : 0; }

engine::Vec3 BaseBullet::Position() const { return gameObject() ? gameObject()->position() : engine::Vec3{}; }

void BaseBullet::SetPosition(engine::Vec3 p) {
    if (gameObject()) gameObject()->SetPosition(p);
}

BaseUnit* BaseBullet::ResolveUnit(engine::Collider2D& other) {
    if (auto* gc = BattleState::Instance()) return gc->GetAndUpdateUnit(&other);
    // Outside a battle scene (tools, tests of one bullet) the collider's own object answers.
    return other.gameObject() ? other.gameObject()->GetComponent<BaseUnit>() : nullptr;
}
