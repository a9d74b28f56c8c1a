/*
 * Takes a pooled projectile through timed stages, each scheduling the next: launch, a short span
 * on the enemies' layer, the stop that leaves a frost area, and hiding. The flying flag and the
 * object's layer together decide whether a contact counts as a hit. Disabling the object cancels
 * whatever stage is still due, so a reused arrow does not inherit an old timer.
 */
#include "battle/heroes/zedad/DadoFrostArrow.h"
#include "battle/heroes/core/HeroCalls.h"

#include <cmath>

#include "battle/core/BattleState.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/bullets/areas/FrostNova.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/heroes/BaseHero.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"

using namespace HeroCalls;

namespace Skill {

std::vector<Unit::TemplateField> DadoReadySkill0::Fields() {
    return {{"effectPrefab", &effectPrefab}, {"sound", &sound}};
}

engine::Rigidbody2D* DadoReadySkill0::Body() const { return gameObject()->GetComponent<engine::Rigidbody2D>(); }

void DadoReadySkill0::Start() {
    if (auto* trail = gameObject()->GetComponent<engine::TrailRenderer>()) {
        trail->SetSortingLayerName("bullet");
        trail->SetSortingOrder(-1);
    }
}

void DadoReadySkill0::OnEnable() {
    // The flag pairs each registration with one removal, whether OnDisable or OnDestroy comes
    // first.
    if (registered_) return;
    registered_ = true;
    ModuleUpdateManager::UpdateManager::Instance().Register(this);
}

void DadoReadySkill0::OnDisable() {
    if (registered_) ModuleUpdateManager::UpdateManager::Instance().Unregister(this);
    registered_ = false;
    Scheduler().CancelInvoke(this);
    flying = false;
}

void DadoReadySkill0::OnDestroy() {
    if (registered_) ModuleUpdateManager::UpdateManager::Instance().Unregister(this);
    registered_ = false;
}

// The object is reused, so the results and struck list of the last flight are reset here. The
// caller sets myHero beforehand, as hits name it as the attacker.
void DadoReadySkill0::Init(float timeFly, engine::Vec3 startPos, engine::Vec3 end, float damage, float region,
                           float stunTime) {
    gameObject()->SetPosition(startPos);
    _damage = damage;
    _stunTime = stunTime;
    endPos = {end.x, end.y, end.y / 10.0f};
    hits = 0;
    frostLeft = false;
    struck_.clear();
    // Cleared after the move to the start, or the trail would streak across from the last landing
    // place.
    if (auto* trail = gameObject()->GetComponent<engine::TrailRenderer>()) trail->Clear();
    if (auto* circle = gameObject()->GetComponent<engine::CircleCollider2D>()) circle->SetRadius(region);
    // It meets nothing until just before it lands.
    gameObject()->SetLayer(LayerConstants::DEFAULT);
    if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(true);
    flying = true;
    gameObject()->SetActive(true);
    Scheduler().CancelInvoke(this);
    if (auto* body = Body()) {
        body->SetSimulated(true);
        BulletUtils::AddForceBullet(gameObject(), body, startPos, endPos, timeFly);
    } else {
        Log::Error("[Zedad] the frost arrow template has no physics body; it drops where it is thrown");
    }
    // A flight of 0.75 s opens for hits at 0.6 s and stops at 0.7 s, 0.05 s before the landing
    // time. Flights shorter than 0.15 s open with no delay.
    Scheduler().Invoke(this, &DadoReadySkill0::AllowCollide, std::max(0.0f, timeFly - COLLIDE_BEFORE_LANDING));
}

void DadoReadySkill0::UpdateManually() {
    if (!flying) return;
    // Nose along its flight.
    if (auto* body = Body()) {
        engine::Vec2 v = body->velocity();
        // The factor turns radians into degrees, so a velocity of (1, 1) gives 45. At zero
        // velocity the last angle is kept, because atan2(0, 0) would snap it to 0.
        if (v.x != 0 || v.y != 0) gameObject()->SetRotation(std::atan2(v.y, v.x) * 57.29578f);
    }
}

void DadoReadySkill0::AllowCollide() {
    // Off and on the enemies' layer, so that the enemies already under it are reported too.
    gameObject()->SetLayer(LayerConstants::ENEMY_ONLY);
    Scheduler().Invoke(this, &DadoReadySkill0::StopMotion, HIT_WINDOW);
}

void DadoReadySkill0::OnTriggerEnter2D(engine::Collider2D& other) {
    // Contacts outside the hit window are dropped, even if they are reported while the arrow is
    // still in the air.
    if (!flying || gameObject()->layer() != LayerConstants::ENEMY_ONLY) return;
    auto* gc = BattleState::Instance();
    BaseUnit* u = gc ? gc->GetAndUpdateUnit(&other) : other.gameObject()->GetComponent<BaseUnit>();
    auto* enemy = dynamic_cast<BaseEnemy*>(u);
    if (!enemy) return;
    // One hit per enemy and flight, however often its contact is reported.
    for (const UnitHandle& h : struck_)
        if (h.Get() == enemy) return;
    struck_.emplace_back(enemy);
    ++hits;
    enemy->EventGetAttacked(_damage, DamageType::MAGIC, AttackType::RANGED, myHero, enemy);
}

// Only the sprite and the physics are switched off here; the object stays active until PushBullet
// runs PUSH_DELAY later.
void DadoReadySkill0::StopMotion() {
    if (auto* body = Body()) body->SetSimulated(false);
    gameObject()->SetLayer(LayerConstants::DEFAULT);
    if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(false);
    flying = false;
    // The frost it leaves: whoever is in it or walks into it is frozen for the stun time.
    auto* pool = BulletSpawner::Instance();
    if (FrostNova* nova = pool ? pool->GetBullet<FrostNova>(effectPrefab) : nullptr) {
        // Placed at the aimed point and not at the arrow, which is stopped slightly before it gets
        // there.
        nova->SetPosition(endPos);
        nova->isUltiDado = true;
        nova->slowTime = _stunTime;
        nova->Init();
        nova->gameObject()->SetLocalScale(FROST_NOVA_SCALE);
        frostLeft = true;
    } else {
        Log::Error("[Zedad] no frost area " + std::to_string(effectPrefab));
    }
    if (auto* s = SoundManager::Instance(); s && !sound.empty()) s->PlaySound(sound);
    Scheduler().Invoke(this, &DadoReadySkill0::PushBullet, PUSH_DELAY);
}

void DadoReadySkill0::PushBullet() {
    Scheduler().CancelInvoke(this);
    // Lets go of the enemy handles before the object is hidden for reuse.
    struck_.clear();
    Hide();
}

} // namespace Skill
