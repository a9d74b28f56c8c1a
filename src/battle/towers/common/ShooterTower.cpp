#include "battle/towers/common/ShooterTower.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/BattleState.h"
#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/towers/common/TowerFigure.h"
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
    TemplateReads::Read(fields, "splashRange", splashRange, "bulletId", bulletId, "timeFly", timeFly);
    if (auto it = fields.find("releaseTime"); it != fields.end() && it->is_number())
        releaseTime = std::max(0.0f, it->get<float>());
}

void ShooterTower::OnEnable() { UpdateManager::Instance().Register(this); }

void ShooterTower::OnDisable() { UpdateManager::Instance().Unregister(this); }

void ShooterTower::InitBaseTowerData(BaseTowerData* data, int lu, int lp) {
    BaseTower::InitBaseTowerData(data, lu, lp);
    if (auto* g = dynamic_cast<GolemTowerData*>(data); g && g->explodeRange > 0) splashRange = g->explodeRange;
}

void ShooterTower::InitTower(TowerPointController* point) {
    BaseTower::InitTower(point);
    // A new tower is ready at once: its first shot goes as soon as an enemy is in range.
    cooldown_ = 0;
    enemyInSight.clear();
    shots = 0;
    skillCasts = 0;
    attacksBegun = 0;
    releaseIn_ = -1;
    tempTarget_ = nullptr;
    // The figures standing on the tower take its numbers for this life.
    figures_.clear();
    pacedFigure_.Reset();
    figureTurn_ = false;
    if (auto* o = gameObject())
        for (ShotFigure* f : o->GetComponentsInChildren<ShotFigure>(true)) {
            figures_.emplace_back(f);
            f->InitFromTower(this);
            if (f->PacesItself() && !pacedFigure_) pacedFigure_ = f;
        }
}

void ShooterTower::DelayNextShot(float seconds) {
    cooldown_ = seconds;
    if (ShotFigure* f = pacedFigure_.Get()) f->DelayShot(seconds);
}

bool ShooterTower::SkillTakesShot(ShotFigure* by, BaseUnit* at) {
    if (!by || by != pacedFigure_.Get() || !canAttack || !IsInService() || BattleState::IsEndGame()) return false;
    BaseEnemy* enemy = at && IsLiveUnit(at) ? at->AsEnemy() : nullptr;
    if (!enemy) return false;
    BaseUnit* kept = target.Get();
    figureTurn_ = true;
    const bool cast = CastSkills(enemy);
    figureTurn_ = false;
    if (IsInService()) Aim(kept);
    return cast;
}

int ShooterTower::FigureIndex(const BaseUnit* unit) const {
    if (!unit) return -1;
    for (size_t i = 0; i < figures_.size(); ++i)
        if (figures_[i].Get() == unit) return int(i);
    return -1;
}

engine::Vec3 ShooterTower::ShotStart() const {
    if (ShotFigure* f = shotBy_.Get()) return f->FirePosition();
    return Position() + firePoint;
}

void ShooterTower::BeginFigures(BaseEnemy* enemy) {
    if (ShotFigure* f = NextFigure()) f->BeginAttack(enemy);
}

void ShooterTower::ReleaseFrom(ShotFigure* by, BaseUnit* at, ShotFigure::Shot kind) {
    if (!by || !canAttack || !IsInService() || BattleState::IsEndGame()) return;
    BaseEnemy* enemy = at && IsLiveUnit(at) ? at->AsEnemy() : nullptr;
    if (!enemy || enemy->IsDeath() || !enemy->gameObject() || !enemy->gameObject()->activeInHierarchy()) return;
    BaseUnit* kept = target.Get();
    Aim(enemy);
    shotBy_ = by;
    FireShot(by, enemy, kind);
    shotBy_.Reset();
    if (IsInService()) Aim(kept);
}

std::vector<BaseEnemy*> ShooterTower::EnemiesAround(engine::Vec3 center, float range) {
    std::vector<BaseEnemy*> out;
    auto* spawner = EnemySpawner::Instance();
    if (!spawner) return out;
    // The finds with their ranks, in a list kept between calls (the search calls nothing that
    // searches again).
    static thread_local std::vector<std::pair<uint64_t, BaseEnemy*>> found;
    found.clear();
    spawner->ActiveGrid().ForEachAround(center.xy(), range, [&](BaseUnit* u, uint64_t rank, float) {
        if (!u->IsDeath()) found.emplace_back(rank, static_cast<BaseEnemy*>(u));
    });
    // In the order they came out, as the field's list has them.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.second);
    return out;
}

bool ShooterTower::ShotDue() const {
    if (pacedFigure_) return figureTurn_;
    return cooldown_ <= TimeManager::Instance().GetDeltaTime();
}

BaseEnemy* ShooterTower::CurrentTarget() const {
    BaseUnit* u = target.Get();
    BaseEnemy* e = u ? u->AsEnemy() : nullptr;  // the cast without a walk of the class tree
    if (!e || !IsLiveUnit(e) || e->IsDeath() || !e->gameObject() || !e->gameObject()->activeInHierarchy()) return nullptr;
    if (!CanTarget(e)) return nullptr;
    if ((e->Position().xy() - Position().xy()).SqrLength() > attackRange * attackRange) return nullptr;
    return e;
}

void ShooterTower::UpdateSight() {
    // Who is in range now, in the order the field brought them out. The scratch lists are kept
    // between calls (every tower looks every frame) and the membership tests are binary
    // searches, so a crowd in range costs n log n, not n squared.
    static thread_local std::vector<std::pair<uint64_t, BaseEnemy*>> here;
    static thread_local std::vector<const BaseUnit*> sortedHere, sortedKnown;
    here.clear();
    if (auto* spawner = EnemySpawner::Instance())
        spawner->ActiveGrid().ForEachAround(Position().xy(), attackRange, [&](BaseUnit* u, uint64_t rank, float) {
            auto* e = static_cast<BaseEnemy*>(u);
            if (!e->IsDeath() && CanTarget(e)) here.emplace_back(rank, e);
        });
    // Most frames find the same few enemies as the sight holds already: nobody leaves, nobody
    // joins, and the order stays. (The finds are distinct, so as many entries as finds, each
    // find among them, means the same enemies once each.)
    if (here.size() == enemyInSight.size() && here.size() <= 16) {
        sortedKnown.clear();
        for (auto& r : enemyInSight) sortedKnown.push_back(r.Get());
        bool same = true;
        for (size_t i = 0; i < here.size() && same; ++i)
            same = std::find(sortedKnown.begin(), sortedKnown.end(), here[i].second) != sortedKnown.end();
        if (same) return;
    }
    std::sort(here.begin(), here.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    sortedHere.clear();
    for (auto& h : here) sortedHere.push_back(h.second);
    std::sort(sortedHere.begin(), sortedHere.end());
    // Those gone out of range (or dead) leave the sight; newcomers join at its end.
    std::erase_if(enemyInSight, [&](const engine::Ref<BaseUnit>& r) {
        return !r || !std::binary_search(sortedHere.begin(), sortedHere.end(), static_cast<const BaseUnit*>(r.Get()));
    });
    sortedKnown.clear();
    for (auto& r : enemyInSight) sortedKnown.push_back(r.Get());
    std::sort(sortedKnown.begin(), sortedKnown.end());
    for (auto& h : here)
        if (!std::binary_search(sortedKnown.begin(), sortedKnown.end(), static_cast<const BaseUnit*>(h.second)))
            enemyInSight.emplace_back(h.second);
}

BaseEnemy* ShooterTower::FindTarget() {
    UpdateSight();
    if (BaseEnemy* kept = CurrentTarget())
        for (auto& r : enemyInSight)
            if (r.Get() == kept) return kept;
    // The target stays while it is in range; after it, the one that has been in sight longest.
    for (auto& r : enemyInSight)
        if (BaseUnit* u = r.Get())
            if (BaseEnemy* e = u->AsEnemy()) return e;
    return nullptr;
}

void ShooterTower::Shoot(BaseEnemy* enemy, float damage) {
    if (!enemy) return;
    DamageType type = damageRangeType;
    for (Skills& s : mySkills)
        if (BaseSkill* skill = s.skill.Get(); skill && s.level >= 0 && skill->myType == BaseSkill::SKILL_TYPE::PASSIVE)
            skill->OnShot(s.level, this, enemy, damage, type);
    ++shots;
    BaseUnit* by = Shooter();
    if (splashRange > 0) {
        engine::Vec3 at = enemy->Position();
        TowerFigure::ShowShot(this, enemy);
        for (BaseEnemy* e : EnemiesAround(at, splashRange)) by->EventAttack(damage, type, AttackType::AOE, by, e);
        return;
    }
    if (bulletId >= 0 && LaunchShot(enemy, damage, type)) return;
    TowerFigure::ShowShot(this, enemy);
    by->EventAttack(damage, type, AttackType::RANGED, by, enemy);
}

bool ShooterTower::LaunchShot(BaseEnemy* enemy, float damage, DamageType type) {
    // Arrows fly: the hit lands when the arrow meets the enemy's body. At an enemy that has no
    // body to meet, the hit is immediate.
    bool hasBody = enemy->gameObject() && enemy->gameObject()->GetComponentInChildren<engine::Collider2D>();
    auto* pool = BulletSpawner::Instance();
    Arrow* arrow = pool && hasBody ? pool->GetBullet<Arrow>(bulletId) : nullptr;
    if (!arrow) return false;
    arrow->SetPosition(ShotStart());
    arrow->Init(damage, timeFly, Shooter(), enemy, nullptr, arrow->timeDelayPush);
    arrow->_damageType = type;
    return true;
}

bool ShooterTower::CastSkill(int i, BaseEnemy* enemy) {
    BaseSkill* skill = ReadySkill(i);
    if (!skill || skill->myType == BaseSkill::SKILL_TYPE::PASSIVE || skill->ForTroops()) return false;
    if (isSilent() && !skill->IgnoresSilence()) return false;
    if (skill->myType == BaseSkill::SKILL_TYPE::ACTIVE_TARGET && !enemy) return false;
    Aim(enemy);
    if (!skill->CheckCondition(mySkills[size_t(i)].level, this)) return false;
    skill->PlaySkill(mySkills[size_t(i)].level, this);
    ++skillCasts;
    StartSkillCooldown(i);
    return true;
}

bool ShooterTower::CastSkills(BaseEnemy* enemy) {
    bool cast = false;
    for (int i = 0; i < int(mySkills.size()); ++i) cast = CastSkill(i, enemy) || cast;
    return cast;
}

void ShooterTower::HandleOnDealDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                      BaseUnit* victim) {
    BaseTower::HandleOnDealDamage(damage, type, attackType, attacker, victim);
    if (!victim || victim->IsDeath() || !IsInService()) return;
    for (Skills& s : mySkills)
        if (BaseSkill* skill = s.skill.Get(); skill && s.level >= 0) skill->OnHit(s.level, this, victim, damage, type, attackType);
}

void ShooterTower::BeginAttack(BaseEnemy* enemy) {
    if (!figures_.empty()) {
        ++attacksBegun;
        BeginFigures(enemy);
        return;
    }
    // A shot still waiting leaves first: one attack never swallows the one before.
    if (releaseIn_ >= 0) Release();
    ++attacksBegun;
    tempTarget_ = enemy;
    if (releaseTime <= 0) {
        Release();
        return;
    }
    releaseIn_ = releaseTime;
}

void ShooterTower::Release() {
    releaseIn_ = -1;
    auto* enemy = dynamic_cast<BaseEnemy*>(tempTarget_.Get());
    tempTarget_ = nullptr;
    if (!enemy || !IsLiveUnit(enemy) || enemy->IsDeath() || !enemy->gameObject() ||
        !enemy->gameObject()->activeInHierarchy())
        return;
    BaseUnit* kept = target.Get();
    Aim(enemy);
    Fire(enemy);
    if (IsInService()) Aim(kept);
}

void ShooterTower::UpdateManually() {
    if (!canAttack || !IsInService() || BattleState::IsEndGame()) {
        releaseIn_ = -1;
        tempTarget_ = nullptr;
        return;
    }
    if (isStun() && !IgnoresStun()) return;
    float dt = TimeManager::Instance().GetDeltaTime();
    BaseEnemy* enemy = FindTarget();
    Aim(enemy);
    TowerFrame(dt, enemy);
    if (!IsInService()) return;
    Aim(enemy);
    if (releaseIn_ >= 0 && (releaseIn_ -= dt) <= 0) {
        Release();
        if (!IsInService()) return;
        Aim(enemy);
    }
    bool cast = enemy ? CastSkills(enemy) : CastSkills(nullptr);
    Aim(enemy);
    // A figure that paces itself begins its own attacks.
    if (pacedFigure_) return;
    if (cooldown_ > 0) cooldown_ -= dt;
    if (cast || ShotsPaused() || cooldown_ > 0 || !enemy) return;
    cooldown_ += attackSpeed > 0 ? attackSpeed : 1.0f;
    if (cooldown_ < 0) cooldown_ = 0;
    BeginAttack(enemy);
}
