/*
 * Runs the hero skill bullets: two area skills that deal damage through spawned DamageCircles, a
 * spear that can hit only where it lands, and a slash that damages the enemies it passes through.
 * The area skills wait for a named message before spawning circles, and the circles report each
 * unit back to HandleOnDealDamage, which applies the slow and feeds the caster's callback. The
 * spear is moved by a tween and the slash by UpdateManually. All of them are pooled, so Init or
 * SetData must renew the state of the last use, and late callbacks check isPooled.
 */
#include "battle/core/bullets/skills/HeroSkillBullets.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/WaitOrNextFrame.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/Constants.h"
#include "foundation/core/EffectIdConstants.h"

namespace {

void Trigger(engine::Object* o, const char* name) {
    if (auto* a = o ? o->GetComponent<engine::Animator>() : nullptr) a->SetTrigger(name);
}

// Expects a percentage, while the bullets store a fraction: 0.3 becomes 30 at the callers. Does
// nothing when no spawner, unit or effect is available.
void Slow(BaseUnit* unit, float percent, float time) {
    auto* spawner = EffectSpawner::Instance();
    if (!spawner || !unit) return;
    if (auto* slow = spawner->GetEffect<SlowEffect>(EffectIdConstants::SLOW)) {
        slow->SetSlowData(percent, time, unit);
        slow->Init();
    }
}

} // namespace

// ---- VuravodoSkill0Bullet ----

void VuravodoSkill0Bullet::Awake() { OnMessage("ReadyDealDamage", [this] { ReadyDealDamage(); }); }

void VuravodoSkill0Bullet::PoolReset() {
    BaseBullet::PoolReset();
    onEnemyDealDamage = nullptr;
    listEnemy.clear();
    count = 0;
    dealing_ = false;
}

// Starts one use: wait for the delay, trigger the animation, then return to the pool after
// TIME_PUSH_SKILL. The damage is not part of this routine; it starts with the ReadyDealDamage
// message.
void VuravodoSkill0Bullet::Init(float damage_, float region_, DamageType damageType_, float slowPercent_,
                                float timeSlow, float timeDelay, engine::Vec3 position, BaseUnit* shooter_,
                                std::function<void(int)> onEnemyDealDamage_) {
    damage = damage_;
    damageType = damageType_;
    slowPercent = slowPercent_;
    delayTime = timeDelay;
    slowTime = timeSlow;
    region = region_;
    onEnemyDealDamage = std::move(onEnemyDealDamage_);
    SetPosition(position);
    count = 0;
    shooter = shooter_;
    gameObject()->SetActive(true);
    gameObject()->SetLocalScale({2, 2});
    listEnemy.clear();
    dealing_ = false;
    // Routines left from an earlier use would push this bullet back early or go on dealing damage,
    // so they end before the new one starts.
    StopAllRoutines();
    StartRoutine([](VuravodoSkill0Bullet* self) -> engine::Routine {
        co_await WaitOrNextFrame(self->delayTime);
        Trigger(self->gameObject(), "idle");
        co_await engine::WaitForSeconds(self->TIME_PUSH_SKILL);
        self->PushBulletToPool();
    }(this));
}

// Splits the damage over a series of circles, one after another. After each circle the newly hit
// enemies are reported to the caster.
void VuravodoSkill0Bullet::ReadyDealDamage() {
    if (isPooled || dealing_) return;  // one series per use, whatever the animation replays
    dealing_ = true;
    StartRoutine([](VuravodoSkill0Bullet* self) -> engine::Routine {
        // At least one circle is spawned, which also keeps the division below valid. Damage 90
        // over 3 circles gives 30 each.
        int n = std::max(1, self->NUMBER_DEALDAMAGE);
        for (int i = 0; i < n; ++i) {
            if (auto* spawner = BulletSpawner::Instance())
                if (auto* circle = spawner->GetBullet<DamageCircle>(self->damageCirclePrefab))
                    circle->Init(self->damage / float(n), self->region, self->damageType, AttackType::AOE,
                                 self->Position(), self->shooter.Get(), nullptr,
                                 [self](BaseUnit* u) { self->HandleOnDealDamage(u); }, 0, false, nullptr,
                                 LayerConstants::ENEMY_ONLY, false);
            // The circle reports at the next physics step; its hits are counted by then.
            co_await engine::NextFrame{};
            co_await engine::NextFrame{};
            self->ReadyRedureTimeCooldown();
            co_await engine::WaitForSeconds(self->TIME_DEAL_DAMAGE);
        }
    }(this));
}

// Called by the circles for each unit they hit. listEnemy lasts for the whole series, so a unit
// standing in several circles takes damage from each but is counted and slowed only once. A unit
// killed by the hit still counts; it just gets no slow.
void VuravodoSkill0Bullet::HandleOnDealDamage(BaseUnit* unit) {
    // A circle can outlive this bullet's use by a frame: its reports then belong to no one.
    if (isPooled || !unit) return;
    for (const UnitHandle& h : listEnemy)
        if (h.Is(unit)) return;
    ++count;
    listEnemy.emplace_back(unit);
    if (!unit->IsDeath()) Slow(unit, slowPercent * 100.0f, slowTime);
}

// Reports only what is new since the last call: if the first circle hits 4 enemies and the second
// hits the same 4 plus another, the callback receives 4 and then 1. A circle that adds no one
// makes no call.
void VuravodoSkill0Bullet::ReadyRedureTimeCooldown() {
    if (count < 1) return;
    int n = count;
    // Reset before the callback runs, so the same enemies cannot be reported twice.
    count = 0;
    if (onEnemyDealDamage) onEnemyDealDamage(n);
}

// ---- ZerovorSkill0Bullet ----

void ZerovorSkill0Bullet::Awake() { OnMessage("ReadToDealDamage", [this] { ReadToDealDamage(); }); }

void ZerovorSkill0Bullet::PoolReset() {
    BaseBullet::PoolReset();
    // Cancels the timed return, which would otherwise end the next use.
    CancelInvoke();
    _onDeathUnit = nullptr;
}

void ZerovorSkill0Bullet::Init(float damage_, float region, DamageType damageType_, float slowPercent,
                               float timeSlow, engine::Vec3 position, BaseUnit* shooter_,
                               std::function<void()> onDeathUnit) {
    damage = damage_;
    damageType = damageType_;
    _slowPercent = slowPercent;
    _slowTime = timeSlow;
    // Serves as both the sprite scale and the diameter of the hit: with region 2 and a BASE_REGION
    // of 1.5 it is 3, and ReadToDealDamage passes a radius of 1.5.
    _region = region * BASE_REGION;
    SetPosition(position);
    gameObject()->SetLocalScale({_region, _region});
    _onDeathUnit = std::move(onDeathUnit);
    shooter = shooter_;
    gameObject()->SetActive(true);
    // A return left pending by an earlier use must not cut this one short.
    CancelInvoke();
    Invoke([this] { PushBulletToPool(); }, _lifeTime);
}

// Centres the circle on the named child when there is one, so that the hit follows the drawing,
// and on the bullet itself otherwise.
void ZerovorSkill0Bullet::ReadToDealDamage() {
    if (isPooled) return;
    engine::Object* point = _dealDamagePoint.empty() ? nullptr : gameObject()->FindDescendant(_dealDamagePoint);
    engine::Vec3 at = point ? point->position() : Position();
    if (auto* spawner = BulletSpawner::Instance())
        if (auto* circle = spawner->GetBullet<DamageCircle>(damageCirclePrefab))
            circle->Init(damage, _region * 0.5f, damageType, AttackType::AOE, at, shooter.Get(), nullptr,
                         [this](BaseUnit* u) { HandleOnDealDamage(u); }, 0, false, nullptr,
                         LayerConstants::ENEMY_ONLY, false);
}

// A survivor is slowed, while each unit reported dead triggers the caster's callback once.
void ZerovorSkill0Bullet::HandleOnDealDamage(BaseUnit* unit) {
    if (isPooled || !unit) return;
    if (!unit->IsDeath()) Slow(unit, _slowPercent * 100.0f, _slowTime);
    else if (_onDeathUnit) _onDeathUnit();
}

// ---- ZerovorSpearSkillBullet ----

void ZerovorSpearSkillBullet::PoolReset() {
    BaseBullet::PoolReset();
    _onFlyFinish = nullptr;
    CancelInvoke();
    // A tween left running would keep moving the pooled object and later switch its collider on.
    if (fly_) fly_.Kill();
    fly_ = {};
}

engine::Collider2D* ZerovorSpearSkillBullet::Collider() { return gameObject()->GetComponent<engine::Collider2D>(); }

void ZerovorSpearSkillBullet::ClearTrail() {
    if (auto* t = gameObject()->GetComponent<engine::TrailRenderer>()) t->Clear();
}

// Sends the spear to a fixed destination; it does not follow the target. The steps are Fly,
// EnableCollider and DisableCollider, and a hit in between ends them early.
void ZerovorSpearSkillBullet::Init(float damage_, DamageType damageType, engine::Vec3 destination, float /*flyTime*/,
                                   float speed, BaseUnit* caster, BaseUnit* target_,
                                   std::function<void()> onFlyFinish) {
    ClearTrail();
    damage = damage_;
    shooter = caster;
    target = target_;
    _damageType = damageType;
    _destination = destination;
    engine::Vec3 d = _destination - Position();
    gameObject()->SetRotation(BulletUtils::AngleOf({d.x, d.y}));
    _speed = speed;
    // Leaves before the callback is stored, so a throw without a target never calls it.
    if (!target_) {  // only its target can be hit: nothing to fly for
        PushBulletToPool();
        return;
    }
    _onFlyFinish = std::move(onFlyFinish);
    // The collider stays off in flight, so nothing is hit on the way.
    if (auto* c = Collider()) c->SetEnabled(false);
    CancelInvoke();
    Fly();
}

void ZerovorSpearSkillBullet::Fly() {
    if (fly_) fly_.Kill();
    engine::Vec3 d = _destination - Position();
    float distance = std::sqrt(d.x * d.x + d.y * d.y);
    // The speed sets the duration: a distance of 6 at speed 12 takes 0.5 s. A speed of 0 or less
    // gives a duration of 0 instead of a division by zero.
    float duration = _speed > 0 ? distance / _speed : 0;
    fly_ = engine::Tweens::Move(gameObject(), _destination, duration).OnComplete([this] {
        // The finished tween's handle is dropped first, so a later Fly or PoolReset does not try
        // to kill it.
        fly_ = {};
        EnableCollider();
    });
}

// Opens the hit window on arrival. The explosion is shown whether or not the target is there, and
// after 0.1 s DisableCollider closes the window.
void ZerovorSpearSkillBullet::EnableCollider() {
    if (isPooled) return;
    if (auto* c = Collider()) c->SetEnabled(true);
    BulletUtils::ShowEffect(_explodeEffectPfb, _destination);
    Invoke([this] { DisableCollider(); }, 0.1f);
}

// Runs when the target was not met in time: the spear goes back without a hit and without calling
// _onFlyFinish.
void ZerovorSpearSkillBullet::DisableCollider() {
    if (isPooled) return;
    ClearTrail();
    if (auto* c = Collider()) c->SetEnabled(false);
    PushBulletToPool();
}

void ZerovorSpearSkillBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled) return;
    BaseUnit* unit = ResolveUnit(other);
    BaseUnit* t = target.Get();
    if (!unit || unit != t) return;
    BaseUnit* s = shooter.Get();
    if (s) {
        s->EventAttack(damage, _damageType, AttackType::RANGED, s, t);
        // The heal is a share of the spear's nominal damage, not of what the target lost: damage
        // 50 with lifeSteal 0.2 gives 10, passed as -10 damage. A dead shooter gets none.
        float heal = damage * s->lifeSteal;
        if (heal != 0 && !s->IsDeath()) s->TakeDamage(-heal, DamageType::DIRECT, AttackType::RANGED, nullptr, s);
    } else {
        t->EventGetAttacked(damage, _damageType, AttackType::RANGED, nullptr, t);
    }
    // Moved out and cleared before the call, so the callback runs once even if it leads back into
    // this bullet.
    if (auto cb = std::move(_onFlyFinish)) {
        _onFlyFinish = nullptr;
        cb();
    }
    // The pending DisableCollider would otherwise push the spear a second time.
    CancelInvoke();
    PushBullet();
}

// ---- BurningSlashBullet ----

void BurningSlashBullet::PoolReset() {
    BaseBullet::PoolReset();
    OnDetechEnemy = nullptr;
    time = timeFly = 0;
}

// Falls back to the bullet's own object, so callers never get null.
engine::Object* BurningSlashBullet::SpriteObject() {
    engine::Object* o = spriteTf.empty() ? nullptr : gameObject()->FindDescendant(spriteTf);
    return o ? o : gameObject();
}

// Computes how long the slash flies; distances below minX count as minX. For x 6, minX 4 and speed
// 10 it is 6 / 10 * 1.7 = 1.02 s, which carries the slash 1.7 times the distance. A speed of 0 or
// less gives 0, and the first update then returns the slash to the pool.
float BurningSlashBullet::GetTimeFly(float x, float minX, float speed, engine::Vec3 direction) {
    if (speed <= 0) return 0;
    float t = std::max(x, minX) / speed * 1.7f;
    float len = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (len > 0) {
        // The angle from the x axis in degrees, 0 to 180, the same for up and down. The clamp
        // keeps rounding from pushing acos outside its domain.
        float angle = std::acos(std::clamp(direction.x / len, -1.0f, 1.0f)) * 57.29578f;
        // Steep flights are shortened by a fifth: 1.02 s becomes 0.816 s.
        if (angle > 60.0f && angle < 120.0f) t *= 0.8f;
    }
    return t;
}

const std::string* BurningSlashBullet::GetSprite(DirectionType type, bool isBuff, int index) const {
    const std::vector<std::string>* list = nullptr;
    switch (type) {
    case DirectionType::OTHER: list = isBuff ? &OtherBuffSprites : &OtherSprites; break;
    case DirectionType::LEFTRIGHT: list = isBuff ? &LeftBuffSprites : &LeftSprites; break;
    case DirectionType::UPDOWN: list = isBuff ? &UpBuffSprites : &UpSprites; break;
    default: return nullptr;
    }
    if (index < 0) return nullptr;
    // Higher indices wrap around the three sprites of a list: 4 picks entry 1. A list with fewer
    // entries yields null, and SetData then keeps the current sprite.
    size_t i = index < 3 ? size_t(index) : size_t(index % 3);
    return i < list->size() ? &(*list)[i] : nullptr;
}

// Turns the sprite by a fixed angle per direction type, to fit how each set is drawn; the heading
// itself is set on the bullet by SetData.
void BurningSlashBullet::SetDirectionSprite(DirectionType type, float /*angle*/) {
    engine::Object* o = SpriteObject();
    switch (type) {
    case DirectionType::UPDOWN: o->SetLocalRotation(90); break;
    case DirectionType::LEFTRIGHT: o->SetLocalRotation(180); break;
    case DirectionType::OTHER: o->SetLocalRotation(140); break;
    }
}

void BurningSlashBullet::SetData(float damage_, DamageType damageType_, DirectionType directionType_, float size,
                                 float minRegion_, bool isBuff, engine::Vec3 target_, engine::Vec3 position,
                                 int spriteIndex, BaseUnit* shooter_, std::function<void(BaseEnemy*)> onDetech) {
    damageType = damageType_;
    damage = damage_;
    directionType = directionType_;
    if (gameObject()->localScale().x != size) gameObject()->SetLocalScale({size, size});
    SetPosition(position);
    engine::Vec3 d = target_ - position;
    float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A target at the start point gives no direction, so the slash then flies to the right instead
    // of dividing by zero.
    direction = distance > 0 ? d * (1.0f / distance) : engine::Vec3{1, 0, 0};
    // Needs the normalized direction from the line above, since steep flights are shortened.
    timeFly = GetTimeFly(distance, minRegion_, speed, direction);
    time = 0;
    OnDetechEnemy = std::move(onDetech);
    shooter = shooter_;
    minRegion = minRegion_;
    attackType = AttackType::DAMAGE_OVER_TIME;
    engine::Object* spriteObject = SpriteObject();
    if (const std::string* sprite = GetSprite(directionType, isBuff, spriteIndex))
        if (auto* r = spriteObject->GetComponent<engine::SpriteRenderer>()) r->SetSprite(*sprite);
    SetDirectionSprite(directionType);
    gameObject()->SetRotation(BulletUtils::AngleOf({direction.x, direction.y}));
    Trigger(gameObject(), "idle");
    gameObject()->SetActive(true);
    isFade = false;
}

void BurningSlashBullet::UpdateManually() {
    if (isPooled) return;
    // The time is checked before moving, so the slash ends on the first update after its flight
    // time has been reached.
    if (time >= timeFly) {
        PushBulletToPool();
        return;
    }
    float dt = Dt();
    time += dt;
    SetPosition(Position() + direction * (speed * dt));
    if (!isFade && time < timeFly - 0.021f) {
        isFade = true;
        Trigger(gameObject(), "fade");
    }
}

// The object is looked up again after PushBullet, and is switched off only if the bullet still has
// one.
void BurningSlashBullet::PushBulletToPool() {
    PushBullet();
    if (gameObject()) gameObject()->SetActive(false);
}

// The slash is not used up by a hit and goes on through further enemies. Units that are not
// enemies are ignored.
void BurningSlashBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled) return;
    BaseUnit* unit = ResolveUnit(other);
    BaseEnemy* enemy = unit ? unit->AsEnemy() : nullptr;
    if (!enemy) return;
    if (!unit->IsDeath()) unit->EventGetAttacked(damage, damageType, attackType, shooter.Get(), unit);
    // Called for enemies that were already dead as well, and after the damage, so the callback may
    // receive one this hit has just killed.
    if (OnDetechEnemy) OnDetechEnemy(enemy);
}
