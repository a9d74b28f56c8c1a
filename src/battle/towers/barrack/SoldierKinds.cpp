#include "battle/towers/barrack/SoldierKinds.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/Arrow.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/visual/VisualEffects.h"
#include "battle/core/effects/stats/UnitSkillEffects.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/towers/barrack/BarrackSkills.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/common/TowerFx.h"
#include "data/hub/BaseData.h"
#include "data/towers/TowerData.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/BulletIdConstants.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"

namespace {
// The purple barrack: the barrack record whose troops are dragoons.
constexpr int PURPLE_ROW = 5;
} // namespace

// ---- dragoon ----

void DragoonSoldier::ReadFields(const nlohmann::json& fields) {
    RangedSoldier::ReadFields(fields);
    TemplateReads::Read(fields, "shootPoint", shootPoint);
}

int DragoonSoldier::BulletId() const {
    return soul_ ? BulletIdConstants::DRAGOON_SOUL_ARROW_BULLET : BulletIdConstants::DRAGOON_SOLDIER_ARROW_BULLET;
}

engine::Vec3 DragoonSoldier::GetShootPoint() const {
    engine::Vec3 offset = shootPoint;
    const engine::SpriteRenderer* r = myRenderer.Get();
    offset.x = (r && r->flipX()) ? std::abs(offset.x) : -std::abs(offset.x);
    return Position() + offset;
}

void DragoonSoldier::UpdateAttackAnimationSpeed() {
    float interval = attackSpeed > 0 ? attackSpeed : maxAttackSpeed;
    if (interval > 0 && interval < ATTACK_ANIMATION_DURATION) {
        AttackAnimationSpeed = ATTACK_ANIMATION_DURATION / interval;
        SetAttackAnimationSpeed(AttackAnimationSpeed);
    } else {
        SetAttackAnimationSpeed(AttackAnimationSpeed);
    }
}

void DragoonSoldier::ShowHealthBar() {
    if (!soul_) {
        RangedSoldier::ShowHealthBar();
        return;
    }
    health = maxHealth;
    if (HealthBarModule* bar = healthBarModule.Get()) bar->Hide();
}

AvengeSkillData* DragoonSoldier::AvengeSkill(int* level) const { return OfficeSkill<AvengeSkillData>(0, level); }

CritSkilllData* DragoonSoldier::CritSkill(int* level) const { return OfficeSkill<CritSkilllData>(1, level); }

float DragoonSoldier::SoulLifeTime(const AvengeSkillData* avenge, int level) const {
    return avenge ? BaseSkill::At(avenge->lifeTime, level) : 0;
}

float DragoonSoldier::RiseTime() const { return AvengeSkillData::SKILL_ANIMATION_TIME; }

bool DragoonSoldier::CanAvenge() const {
    int level = -1;
    return AvengeSkill(&level) && level >= 0 && avengeReady_ && !soul_;
}

void DragoonSoldier::InitDragoon() {
    soul_ = false;
    avengeReady_ = true;
    critReady_ = true;
    attackCount_ = 0;
    transformClock_ = soulClock_ = pendingSoulTime_ = 0;
    bonusAttackSpeed = 0;
}

void DragoonSoldier::UpdateManually() {
    float dt = TimeManager::Instance().GetDeltaTime();
    if (transformClock_ > 0) {
        // The rise as a soul: the AI waits for the change of form.
        transformClock_ -= dt;
        if (transformClock_ <= 0) ChangeToSoul();
        return;
    }
    if (soul_) {
        soulClock_ -= dt;
        if (soulClock_ <= 0) {
            EndSoul();
            return;
        }
    }
    Soldier::UpdateManually();
}

void DragoonSoldier::HandleOnTakeDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                        BaseUnit* tgt) {
    if (IsDeath()) return;
    if (soul_) {
        // A soul takes nothing, and is shown whole whatever lowered its health.
        ShowHealthBar();
        return;
    }
    const float h0 = health;
    TakeDamage(damage, type, attackType, attacker, tgt);
    if (IsLiveUnit(attacker)) attacker->OnDealDamage.Raise(h0 - health, type, attackType, attacker, this);
    if (!IsDeath()) return;
    if (CanAvenge()) {
        StartAvenge();
        // The rise restarts the crit count.
        attackCount_ = 0;
        critReady_ = false;
    }
    if (IsDeath()) OnGetKilled.Raise(h0 - health, type, attackType, attacker, this);
}

void DragoonSoldier::StartAvenge() {
    int level = -1;
    const AvengeSkillData* avenge = AvengeSkill(&level);
    isDead = false;
    health = maxHealth;
    RemoveAllEffectDebuff();
    SetImportal(true);
    soul_ = true;
    avengeReady_ = false;
    // The soul's time: its own, plus what the extension effects on it hold (each used up).
    float time = SoulLifeTime(avenge, level);
    for (ExtendExitsTimeEffect* e : GetEffects<ExtendExitsTimeEffect>()) time += e->Use();
    pendingSoulTime_ = time;
    soulClock_ = time;
    ShowHealthBar();
    transformClock_ = RiseTime();
    if (transformClock_ <= 0) ChangeToSoul();
}

void DragoonSoldier::ChangeToSoul() {
    transformClock_ = 0;
    readyToAttack = true;
    soulClock_ = pendingSoulTime_;
    // Faster attacks in soul form, the interval kept within its limits.
    int level = -1;
    const AvengeSkillData* avenge = AvengeSkill(&level);
    float wanted = avenge ? -(BaseSkill::At(avenge->atkSpeedBonusPercent, level) * attackSpeed) : 0;
    bonusAttackSpeed = std::min(0.0f, std::max(wanted, 0.125f - attackSpeed));
    attackSpeed += bonusAttackSpeed;
    UpdateAttackAnimationSpeed();
}

void DragoonSoldier::EndSoul() {
    soul_ = false;
    attackSpeed -= bonusAttackSpeed;
    bonusAttackSpeed = 0;
    UpdateAttackAnimationSpeed();
    SetImportal(false);
    RemoveAllEffect();
    EventTakeDamage(DAMAGE_KO, DamageType::KO, AttackType::DAMAGE_OVER_TIME, nullptr, this);
}

void DragoonSoldier::CountAttack() {
    int level = -1;
    auto* crit = CritSkill(&level);
    if (!crit || level < 0) return;
    int n = std::max(1, int(BaseSkill::At(crit->noes, level)));
    if (++attackCount_ >= n - 1) {
        attackCount_ = 0;
        critReady_ = true;
    }
}

bool DragoonSoldier::TryCrit(BaseUnit* t) {
    int level = -1;
    auto* crit = CritSkill(&level);
    if (!crit || level < 0 || !critReady_ || isSilent() || !TowerFx::Alive(t)) return false;
    critReady_ = false;
    attackCount_ = 0;
    // The cast: the dragoon turns to its target and holds its attacks for the crit's animation.
    HoldAttacks(CritSkilllData::ANIMATION_TIME);
    Face(t->Position());
    if (auto* a = myAnim.Get()) {
        a->ResetTrigger("move");
        a->SetTrigger("skill1");
    }
    if (!crit->castSkillSound.empty())
        if (auto* s = SoundManager::Instance()) s->PlaySound(crit->castSkillSound);
    float damage = GetDamageRandom();
    if (!t->IsType(UnitType::BOSS)) damage += t->maxHealth * BaseSkill::At(crit->dameBonusBaseOnEnemyHp, level);
    ++crits;
    ++hits;
    EventAttack(std::max(0.0f, damage), DamageType(int(BaseSkill::At(crit->damageTypes, level))), AttackType::RANGED,
                this, t);
    UpdateOffice(t);
    if (auto* pool = EffectSpawner::Instance())
        if (auto* fx = pool->GetEffect<DragoonSoldierSkillEffect>(EffectIdConstants::DRAGOON_SOLDIER_SKILL1_EFFECT)) {
            fx->SetPosition(t->EffectPoint());
            const engine::SpriteRenderer* r = myRenderer.Get();
            fx->Init(r && r->flipX());
        }
    // A crit that kills is ready again at once.
    if (t->IsDeath()) critReady_ = true;
    return true;
}

void DragoonSoldier::Attack() {
    BaseUnit* t = target.Get();
    if (TryCrit(t)) return;
    Soldier::Attack();
    CountAttack();
}

void DragoonSoldier::RangedShot(BaseEnemy* e) {
    if (TryCrit(e)) return;
    float damage = std::max(0.0f, GetRangedDamageRandom());
    if (ShootArrow(e, damage)) {
        lastAttackType = AttackType::RANGED;
        ++hits;
    } else {
        Soldier::RangedShot(e);
    }
    CountAttack();
}

bool DragoonSoldier::ShootArrow(BaseEnemy* e, float damage) {
    // The arrow meets the target's body; an enemy without one is hit at once.
    if (!e || !e->gameObject() || !e->gameObject()->GetComponentInChildren<engine::Collider2D>()) return false;
    auto* pool = BulletSpawner::Instance();
    Arrow* arrow = pool ? pool->GetBullet<Arrow>(BulletId()) : nullptr;
    if (!arrow) return false;
    arrow->SetPosition(GetShootPoint());
    engine::Ref<DragoonSoldier> self(this);
    // The landing: the barracks' purple stun may follow a hit.
    arrow->Init(damage, RANGED_BULLET_FLY_DURATION, this, e,
                [self](BaseUnit* hit) {
                    if (DragoonSoldier* d = self.Get()) d->UpdateOffice(hit);
                },
                ARROW_DELAY_PUSH);
    arrow->_damageType = damageRangeType;
    ++arrowsShot;
    return true;
}

// ---- dragoon soul ----

void DragoonSoul::Awake() {
    DragoonSoldier::Awake();
    // Its avenge and crit data sit on its own template.
    if (gameObject()) {
        avenge_ = gameObject()->GetComponent<AvengeSkillData>();
        crit_ = gameObject()->GetComponent<CritSkilllData>();
    }
    if (AvengeSkillData* a = avenge_.Get()) a->EnsureData();
    else Log::Error("[DragoonSoul] no avenge data on the template");
    if (CritSkilllData* c = crit_.Get()) c->EnsureData();
}

AvengeSkillData* DragoonSoul::AvengeSkill(int* level) const {
    if (level) *level = levels_[0];
    return avenge_.Get();
}

CritSkilllData* DragoonSoul::CritSkill(int* level) const {
    if (level) *level = levels_[1];
    return crit_.Get();
}

float DragoonSoul::SoulLifeTime(const AvengeSkillData*, int) const { return lifeTime; }

void DragoonSoul::Init(BarrackTower*, engine::Vec3 firstPos, int variation, int levelUpgrade) {
    // The soul keeps no tower.
    Soldier::Init(nullptr, firstPos, variation);
    id = SOUL_ID;
    _levelUpgrade = levelUpgrade;
    levels_[0] = levels_[1] = -1;
    purpleStuns = 0;
    regenRate = maxRegenRate;
    if (HealthBarModule* bar = healthBarModule.Get()) bar->Hide();
    // The barracks' purple star 5: the stun on its hits.
    _attackRate = _stunTime = _bonusDamageFromStunPercent = 0;
    if (levelUpgrade >= UPGRADE_PURPLE_LEVEL_5) {
        auto& data = BaseData::Instance();
        if (data.HasLocalData(LocalDataType::Barrack) && data.GetNumberFromMap(LocalDataType::Barrack) > PURPLE_ROW)
            if (auto row = data.GetLocalData<BarrackTowerData>(LocalDataType::Barrack, PURPLE_ROW))
                if (const UpgradeBarrackPurpleData* p = row->UpgradeBarrackPurpleData.get()) {
                    _attackRate = p->attack_rate_percent;
                    _stunTime = p->stun_time;
                    _bonusDamageFromStunPercent = p->bonus_damage_from_stun_percent;
                }
    }
    // A soul from the start: the rise runs at once, and it dies when its time is up. Its crit,
    // bound after the rise, is ready for its first attack.
    StartAvenge();
    critReady_ = true;
}

void DragoonSoul::UpgradeSkill(int slot, int level) {
    if (slot < 0 || slot > 1 || levels_[slot] >= BaseSkill::MAX_LEVEL) return;
    levels_[slot] = std::clamp(level, -1, BaseSkill::MAX_LEVEL - 1);
}

const std::string& DragoonSoul::MyName() const {
    static thread_local std::string text;
    text = LocalizeUtils::GetText("tower/tower_name_1_" + std::to_string(PURPLE_ROW));
    return text;
}

void DragoonSoul::UpdateOffice(BaseUnit* t) {
    if (_attackRate <= 0 || !t || !IsLiveUnit(t) || t->IsDeath() || !RandomUtils::GetBool(_attackRate)) return;
    ++purpleStuns;
    BarrackTower::PurpleStun(t, _stunTime, _bonusDamageFromStunPercent);
}

// ---- skeletons ----

const std::string& SkeletonWarrior::MyName() const {
    static thread_local std::string text;
    text = LocalizeUtils::GetText(NameKey());
    return text;
}

void SkeletonWarrior::ReturnToPool() {
    if (gameObject()) gameObject()->SetActive(false);
}

// ---- elf warrior ----

void ElfWarrior::Attack() {
    BaseUnit* t = target.Get();
    if (!t || !IsLiveUnit(t)) return;
    lastAttackType = AttackType::MELEE;
    ++hits;
    EventAttack(std::max(0.0f, GetDamageRandom()) * 0.5f, DamageType::PHYSICS, AttackType::MELEE, this, t);
    UpdateOffice(t);
}
