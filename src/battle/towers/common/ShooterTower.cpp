#include "battle/towers/common/ShooterTower.h"

#include <nlohmann/json.hpp>

#include "battle/core/GameController.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/Arrow.h"
#include "engine/physics/Collider2D.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "data/towers/TowerData.h"
#include "engine/core/Object.h"
#include "foundation/time/TimeManager.h"

using ModuleUpdateManager::UpdateManager;

void ShooterTower::ReadFields(const nlohmann::json& fields) {
    BaseTower::ReadFields(fields);
    if (auto it = fields.find("splashRange"); it != fields.end() && it->is_number()) splashRange = it->get<float>();
    if (auto it = fields.find("bulletId"); it != fields.end() && it->is_number_integer()) bulletId = it->get<int>();
    if (auto it = fields.find("timeFly"); it != fields.end() && it->is_number()) timeFly = it->get<float>();
}

void ShooterTower::OnEnable() { UpdateManager::Instance().Register(this); }

void ShooterTower::OnDisable() { UpdateManager::Instance().Unregister(this); }

void ShooterTower::InitBaseTowerData(BaseTowerData* data, int lu, int lp) {
    BaseTower::InitBaseTowerData(data, lu, lp);
    if (auto* g = dynamic_cast<GolemTowerData*>(data); g && g->explodeRange > 0) splashRange = g->explodeRange;
}

void ShooterTower::InitTower(TowerPointController* point) {
    BaseTower::InitTower(point);
    cooldown_ = attackSpeed;
    shots = 0;
    skillCasts = 0;
}

std::vector<BaseEnemy*> ShooterTower::EnemiesAround(engine::Vec3 center, float range) {
    std::vector<BaseEnemy*> out;
    auto* spawner = EnemySpawner::Instance();
    if (!spawner) return out;
    float r2 = range * range;
    for (BaseEnemy* e : spawner->ActiveEnemies())
        if (!e->IsDeath() && (e->Position().xy() - center.xy()).SqrLength() <= r2) out.push_back(e);
    return out;
}

BaseEnemy* ShooterTower::CurrentTarget() const {
    auto* e = dynamic_cast<BaseEnemy*>(target.Get());
    if (!e || !IsLiveUnit(e) || e->IsDeath() || !e->gameObject() || !e->gameObject()->activeInHierarchy()) return nullptr;
    if ((e->Position().xy() - Position().xy()).SqrLength() > attackRange * attackRange) return nullptr;
    return e;
}

BaseEnemy* ShooterTower::FindTarget() const {
    if (BaseEnemy* kept = CurrentTarget()) return kept;
    BaseEnemy* best = nullptr;
    float bestProgress = -1;
    for (BaseEnemy* e : EnemiesAround(Position(), attackRange))
        if (e->DistanceWalked() > bestProgress) {
            bestProgress = e->DistanceWalked();
            best = e;
        }
    return best;
}

void ShooterTower::Shoot(BaseEnemy* enemy, float damage) {
    if (!enemy) return;
    DamageType type = damageRangeType;
    for (Skills& s : mySkills)
        if (BaseSkill* skill = s.skill.Get(); skill && s.level >= 0 && skill->myType == BaseSkill::SKILL_TYPE::PASSIVE)
            skill->OnShot(s.level, this, enemy, damage, type);
    ++shots;
    if (splashRange > 0) {
        engine::Vec3 at = enemy->Position();
        for (BaseEnemy* e : EnemiesAround(at, splashRange)) EventAttack(damage, type, AttackType::AOE, this, e);
        return;
    }
    // Arrows fly: the hit lands when the arrow meets the enemy's body. Without the bullet, or at
    // an enemy that has no body to meet, the hit is immediate.
    bool hasBody = enemy->gameObject() && enemy->gameObject()->GetComponentInChildren<engine::Collider2D>();
    if (bulletId >= 0 && splashRange <= 0 && hasBody)
        if (auto* pool = BulletSpawner::Instance())
            if (auto* arrow = pool->GetBullet<Arrow>(bulletId)) {
                arrow->SetPosition(Position() + firePoint);
                arrow->Init(damage, timeFly, this, enemy, nullptr, arrow->timeDelayPush);
                arrow->_damageType = type;
                return;
            }
    EventAttack(damage, type, AttackType::RANGED, this, enemy);
}

void ShooterTower::CastSkills(BaseEnemy* enemy) {
    for (int i = 0; i < int(mySkills.size()); ++i) {
        BaseSkill* skill = ReadySkill(i);
        if (!skill || skill->myType == BaseSkill::SKILL_TYPE::PASSIVE || skill->ForTroops()) continue;
        if (skill->myType == BaseSkill::SKILL_TYPE::ACTIVE_TARGET && !enemy) continue;
        if (!skill->CheckCondition(mySkills[size_t(i)].level, this)) continue;
        target = enemy;
        skill->PlaySkill(mySkills[size_t(i)].level, this);
        ++skillCasts;
        StartSkillCooldown(i);
    }
}

void ShooterTower::UpdateManually() {
    if (!canAttack || !IsInService() || GameController::IsEndGame()) return;
    BaseEnemy* enemy = FindTarget();
    target = enemy;
    if (enemy) CastSkills(enemy);
    if (cooldown_ > 0) cooldown_ -= TimeManager::Instance().GetDeltaTime();
    if (cooldown_ > 0 || !enemy) return;
    cooldown_ += attackSpeed > 0 ? attackSpeed : 1.0f;
    if (cooldown_ < 0) cooldown_ = 0;
    Shoot(enemy, GetRangedDamageRandom());
}
