#include "battle/enemies/BaseEnemy.h"

#include "battle/core/GameController.h"
#include "battle/core/map/WayPoint.h"
#include "battle/enemies/EnemySpawner.h"
#include "data/units/BaseUnitData.h"
#include "engine/core/Object.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/TimeManager.h"

using ModuleUpdateManager::UpdateManager;

void BaseEnemy::OnEnable() { UpdateManager::Instance().Register(this); }

void BaseEnemy::OnDisable() { UpdateManager::Instance().Unregister(this); }

void BaseEnemy::SetEnemyData(const BaseEnemyData* data) {
    if (!data) return;
    SetData(data);
    goldDrop = data->goldDrop;
    gemDrop = data->gemDrop;
    chanceDropGem = data->chanceDropGem;
    expGain = data->expGain;
    cost = data->life;
}

void BaseEnemy::Init(const Map::WayPoint* wp) {
    Init();
    lane_.clear();
    if (wp) lane_ = wp->points;
    next_ = lane_.size() > 1 ? 1 : 0;
    walked_ = 0;
    walking_ = !lane_.empty();
    OnCancelCombat();
    if (!lane_.empty() && gameObject()) {
        engine::Vec3 p = lane_.front();
        gameObject()->SetPosition({p.x, p.y, p.y / 10.0f});
    }
}

void BaseEnemy::SetUpgradeData(float hp, float dmg, float arm, float res, float speed) {
    healthIncrease = hp;
    damageIncrease = dmg;
    armorIncrease = arm;
    resistanceIncrease = res;
    moveSpeedIncrease = speed;
    maxHealth *= 1 + hp;
    minDamage *= 1 + dmg;
    maxDamage *= 1 + dmg;
    minRangedDamage *= 1 + dmg;
    maxRangedDamage *= 1 + dmg;
    maxArmor *= 1 + arm;
    maxResistance *= 1 + res;
    maxMoveSpeed *= 1 + speed;
}

engine::Vec3 BaseEnemy::GetFuturePosition(float time) {
    if (!walking_ || IsDeath() || next_ >= lane_.size()) return Position();
    engine::Vec2 p = Position().xy();
    float left = moveSpeed * time;
    size_t i = next_;
    while (i < lane_.size()) {
        engine::Vec2 q = lane_[i].xy();
        float d = engine::Vec2::Distance(p, q);
        if (d >= left) {
            p = engine::Vec2::MoveTowards(p, q, left);
            return {p.x, p.y, p.y / 10.0f};
        }
        left -= d;
        p = q;
        ++i;
    }
    return {p.x, p.y, p.y / 10.0f};
}

bool BaseEnemy::GetChallenged(BaseUnit* challenger) {
    if (IsDeath() || !challenger) return false;
    blocker = challenger;
    target = challenger;
    fightBack_ = false;
    return true;
}

void BaseEnemy::OnTargetComeClose(BaseUnit* unit) {
    if (unit && blocker.Get() == unit) {
        fightBack_ = true;
        hitCooldown_ = 0;
    }
}

void BaseEnemy::OnCancelCombat() {
    blocker.Reset();
    target.Reset();
    fightBack_ = false;
}

bool BaseEnemy::IsBlocked() const {
    BaseUnit* b = blocker.Get();
    return b && IsLiveUnit(b) && !b->IsDeath() && b->gameObject() && b->gameObject()->activeInHierarchy();
}

void BaseEnemy::UpdateManually() {
    if (!walking_ || IsDeath()) return;
    if (blocker) {
        if (!IsBlocked()) {
            OnCancelCombat();
        } else {
            if (fightBack_ && canAttack) {
                hitCooldown_ -= TimeManager::Instance().GetDeltaTime();
                if (hitCooldown_ <= 0) {
                    hitCooldown_ += attackSpeed > 0 ? attackSpeed : 1.0f;
                    EventAttack(GetDamageRandom(), damageType, AttackType::MELEE, this, blocker.Get());
                }
            }
            return;
        }
    }
    float step = moveSpeed * TimeManager::Instance().GetDeltaTime();
    engine::Vec2 p = Position().xy();
    while (step > 0 && next_ < lane_.size()) {
        engine::Vec2 q = lane_[next_].xy();
        float d = engine::Vec2::Distance(p, q);
        if (d > step) {
            p = engine::Vec2::MoveTowards(p, q, step);
            walked_ += step;
            step = 0;
        } else {
            p = q;
            walked_ += d;
            step -= d;
            ++next_;
        }
    }
    gameObject()->SetPosition({p.x, p.y, p.y / 10.0f});
    if (next_ >= lane_.size()) {
        walking_ = false;
        EventManager::OnEnemyPassGate(this);
        ReturnToPool();
    }
}

void BaseEnemy::HandleOnGetKilled(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                  BaseUnit* tgt) {
    BaseUnit::HandleOnGetKilled(damage, type, attackType, attacker, tgt);
    walking_ = false;
    OnCancelCombat();
    EventManager::OnUnitKillAnEnemy(this, attacker);
    ReturnToPool();
}

void BaseEnemy::ReturnToPool() {
    if (auto* spawner = EnemySpawner::Instance()) spawner->PushEnemy(this);
    else if (gameObject()) gameObject()->SetActive(false);
}
