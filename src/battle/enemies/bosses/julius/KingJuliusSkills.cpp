#include "battle/enemies/bosses/julius/KingJuliusSkills.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/bullets/status/HealingEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/units/UnitRanges.h"
#include "battle/enemies/bosses/BossCamera.h"
#include "battle/enemies/bosses/BossKit.h"
#include "battle/enemies/bosses/julius/EnemyKingJulius.h"
#include "foundation/core/Constants.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/util/RandomUtils.h"

namespace Skill {

using V = SkillValues;

// ---------------------------------------------------------------- shared

EnemyKingJulius* KingJuliusSkillBase::Julius() const { return dynamic_cast<EnemyKingJulius*>(enemy.Get()); }

void KingJuliusSkillBase::PlaySound(int skill) {
    EnemyKingJulius* j = Julius();
    if (!j) return;
    const EnemySounds* sets[] = {&j->Skill0, &j->Skill1, &j->Skill2, &j->Skill3, &j->Skill4};
    if (skill >= 0 && skill < 5) Boss::PlaySounds(*sets[skill], -1);
}

size_t KingJuliusSkillBase::UnitsInRange() const { return Boss::LiveUnits(rangeUnit.Get()).size(); }

void KingJuliusSkillBase::FollowBlow(BaseEnemy* julius, int skill, float playTime, float eventAt,
                                     std::function<void()> ready) {
    StartEndSkillCoroutine(playTime);
    Boss::ClipEvent(julius, this, eventAt, std::move(ready));
    PlaySound(skill);
}

// ---------------------------------------------------------------- 0: slam

void EnemyKingJuliusSkill0::Awake() {
    KingJuliusSkillBase::Awake();
    OnMessage("ReadySkill0", [this] { ReadySkill0(); });
}

std::vector<Skill::RecordField> EnemyKingJuliusSkill0::RecordFields() {
    return {{"damage_type", &damageType}, {"value", &damage}, {"time", &timeStun}, {"region", &regionStun},
            {"stack", &requireNumberEnemy}, {"range", &range}};
}

void EnemyKingJuliusSkill0::OnRecord() {
    if (rangeUnit) rangeUnit->SetRange(range);
}

bool EnemyKingJuliusSkill0::CheckCondition() {
    return BaseSkillEnemy::CheckCondition() && int(UnitsInRange()) >= requireNumberEnemy && enemy &&
           enemy->IsMeleeAttack();
}

void EnemyKingJuliusSkill0::PlaySkill() {
    StartCooldown();
    BaseEnemy* j = enemy.Get();
    if (!j) return;
    j->SetImportal(TIME_IMMORTAL_SKILL);
    j->SetTrigger("skill0");
    FollowBlow(j, 0, TIME_PLAY_SKILL, TIME_EVENT, [this] { ReadySkill0(); });
}

void EnemyKingJuliusSkill0::ReadySkill0() {
    BaseEnemy* j = enemy.Get();
    if (!j || j->IsDeath()) return;
    auto* circle = Boss::Bullet<DamageCircle>(37);
    if (!circle) return;
    circle->Init(damage, regionStun, damageType, AttackType::AOE, j->Position(), j, nullptr,
                 [this](BaseUnit* u) { HandleDealDamage(u); }, 0, false, nullptr, LayerConstants::ALLY_ONLY, false);
}

void EnemyKingJuliusSkill0::HandleDealDamage(BaseUnit* unit) {
    if (!IsLiveUnit(unit) || unit->IsDeath()) return;
    if (auto* stun = Boss::Effect<StunEffect>(EffectIdConstants::STUN)) {
        stun->SetStunData(timeStun, unit->Position(), false, unit, 1);
        stun->Init();
    }
}

// ---------------------------------------------------------------- 1: sweep

void EnemyKingJuliusSkill1::Awake() {
    KingJuliusSkillBase::Awake();
    OnMessage("ReadySkill1", [this] { ReadySkill1(); });
}

std::vector<Skill::RecordField> EnemyKingJuliusSkill1::RecordFields() {
    return {{"value", &damage}, {"region", &region}, {"range", &range}, {"damage_type", &damageType},
            {"stack", &requireNumberTarget}};
}

void EnemyKingJuliusSkill1::OnRecord() {
    if (rangeUnit) rangeUnit->SetRange(range);
}

bool EnemyKingJuliusSkill1::CheckCondition() {
    return BaseSkillEnemy::CheckCondition() && enemy && enemy->IsMeleeAttack() &&
           int(UnitsInRange()) >= requireNumberTarget;
}

void EnemyKingJuliusSkill1::PlaySkill() {
    StartCooldown();
    BaseEnemy* j = enemy.Get();
    if (!j) return;
    j->SetTrigger("skill1");
    FollowBlow(j, 1, TIME_PLAY_SKILL, TIME_EVENT, [this] { ReadySkill1(); });
}

void EnemyKingJuliusSkill1::ReadySkill1() {
    BaseEnemy* j = enemy.Get();
    if (!j || j->IsDeath()) return;
    if (auto* circle = Boss::Bullet<DamageCircle>(37))
        circle->Init(damage, region, damageType, AttackType::AOE, j->Position(), j, nullptr, nullptr, 0, false,
                     nullptr, LayerConstants::ALLY_ONLY, true);
}

// ---------------------------------------------------------------- 2: shield

void EnemyKingJuliusSkill2::Awake() {
    KingJuliusSkillBase::Awake();
    OnMessage("ReadySkill2", [this] { ReadySkill2(); });
}

std::vector<Skill::RecordField> EnemyKingJuliusSkill2::RecordFields() {
    return {{"time", &time}, {"ratio", &ratio, true}, {"damage_type", &damageType}};
}

void EnemyKingJuliusSkill2::OnRecord() {
    isReduceDamage = false;
    if (BaseEnemy* j = enemy.Get()) {
        ListenOnce(j->OnTakeDamage, this, &EnemyKingJuliusSkill2::HandleOnTakeDamage);
    }
}

bool EnemyKingJuliusSkill2::CheckCondition() {
    return BaseSkillEnemy::CheckCondition() && !isReduceDamage && enemy && !enemy->IsAnimationTag("skill") &&
           !enemy->IsAnimationTag("attack");
}

void EnemyKingJuliusSkill2::PlaySkill() {
    StartCooldown();
    BaseEnemy* j = enemy.Get();
    if (!j) return;
    j->SetTrigger("skill2");
    Invoke([this] { IEExpireReduceDamage(); }, time);
    FollowBlow(j, 2, TIME_PLAY_SKILL, TIME_EVENT, [this] { ReadySkill2(); });
}

void EnemyKingJuliusSkill2::ReadySkill2() {
    isReduceDamage = true;
    Invoke([this] { IEReadyEffectSkill(); }, TIME_START_ANIM);
}

void EnemyKingJuliusSkill2::IEReadyEffectSkill() {
    BaseEnemy* j = enemy.Get();
    if (!j || j->IsDeath()) return;
    if (auto* fx = Boss::Effect<DynamicEffect>(JULIUS_SHIELD)) {
        fx->SetData(time, j->Position(), j, 1, false);
        fx->Init();
    }
}

void EnemyKingJuliusSkill2::IEExpireReduceDamage() { isReduceDamage = false; }

void EnemyKingJuliusSkill2::HandleOnTakeDamage(float dmg, DamageType type, AttackType, BaseUnit* attacker, BaseUnit*) {
    if (dmg <= 0 || !IsLiveUnit(attacker) || type != damageType) return;
    CheckReverseDamage(dmg, type, attacker);
    if (CheckCondition()) PlaySkill();
}

void EnemyKingJuliusSkill2::CheckReverseDamage(float dmg, DamageType type, BaseUnit* attacker) {
    BaseEnemy* j = enemy.Get();
    if (!isReduceDamage || type != damageType || !j || !IsLiveUnit(attacker) || attacker == j) return;
    if (!attacker->CheckCanTakeDamage() || attacker->IsDeath()) return;
    attacker->EventGetAttacked(ratio * dmg, type, AttackType::DAMAGE_OVER_TIME, j, attacker);
}

void EnemyKingJuliusSkill2::OnOwnerStop() {
    KingJuliusSkillBase::OnOwnerStop();
    isReduceDamage = false;
}

// ---------------------------------------------------------------- 3: execution box

void EnemyKingJuliusSkill3::Awake() {
    KingJuliusSkillBase::Awake();
    OnMessage("ReadySkill3", [this] { ReadySkill3(); });
}

std::vector<Skill::RecordField> EnemyKingJuliusSkill3::RecordFields() {
    return {{"ratio", &ratio, true}};
}

void EnemyKingJuliusSkill3::OnRecord() {
    isTriggerBelowHeath = false;
}

bool EnemyKingJuliusSkill3::CheckCondition() {
    if (BaseSkillEnemy::CheckCondition()) return true;
    BaseEnemy* j = enemy.Get();
    return j && !isTriggerBelowHeath && j->health < ratio * j->maxHealth;
}

void EnemyKingJuliusSkill3::PlaySkill() {
    StartCooldown();
    BaseEnemy* j = enemy.Get();
    if (!j) return;
    j->SetTrigger("skill3");
    isTriggerBelowHeath = true;
    FollowBlow(j, 3, TIME_PLAY_SKILL, TIME_EVENT, [this] { ReadySkill3(); });
}

engine::Vec3 EnemyKingJuliusSkill3::Position() const {
    BaseEnemy* j = enemy.Get();
    if (!j) return {};
    return j->Position() + (j->IsFlip() ? engine::Vec3{2.03f, 0.25f, 0} : engine::Vec3{-2.03f, 0.25f, 0});
}

void EnemyKingJuliusSkill3::ReadySkill3() {
    BaseEnemy* j = enemy.Get();
    if (!j || j->IsDeath()) return;
    engine::Vec3 at = Position();
    if (auto* box = Boss::Bullet<DamageBox>(DAMAGE_BOX))
        box->Init(BaseUnit::DAMAGE_KO, 3.5f, 1.0f, DamageType::KO, AttackType::AOE, at, j, nullptr, nullptr, 0, false,
                  nullptr, LayerConstants::ALLY_ONLY, true);
    Boss::ShowEffect(JULIUS_SKILL3_EXPLODE, at);
}

// ---------------------------------------------------------------- 4: teleport

std::vector<Skill::RecordField> EnemyKingJuliusSkill4::RecordFields() {
    return {{"region", &finalRegion}, {"region1", &region}, {"damage_type", &damageType}, {"range", &range},
            {"time", &timeRegen}};
}

void EnemyKingJuliusSkill4::OnRecord() {
    enemyJulius = Julius();
    float cd = V::Cooldown(data);
    cooldown = {cd, cd, V::Get(data, "cooldown1"), V::Get(data, "cooldown2")};
    float v = V::Value(data) / 100.0f;
    healthSafePercent = {v, v, V::Value1(data) / 100.0f, V::Value2(data) / 100.0f};
    healthRegenPercent = {V::Ratio(data), V::Ratio(data), V::Ratio1(data), V::Ratio2(data)};
    stack = int(std::nearbyint(V::Stack(data)));
    if (rangeUnit) rangeUnit->SetRange(range);
    hasTeleportIgnoreCooldown = false;
    numberTeleport = 0;
    if (BaseEnemy* j = enemy.Get()) {
        ListenOnce(j->OnTakeDamage, this, &EnemyKingJuliusSkill4::HandleOnTakeDamage);
    }
}

namespace {
float Entry(const std::vector<float>& list, int numberTeleport) {
    if (list.empty()) return 0;
    size_t i = size_t(std::max(numberTeleport - 1, 0));
    return i < list.size() ? list[i] : list[0];
}
}  // namespace

float EnemyKingJuliusSkill4::GetHealthSafePecent() const { return Entry(healthSafePercent, numberTeleport); }
float EnemyKingJuliusSkill4::GetCooldown() const { return Entry(cooldown, numberTeleport); }
float EnemyKingJuliusSkill4::GetHealthRegenPecent() const { return Entry(healthRegenPercent, numberTeleport); }

bool EnemyKingJuliusSkill4::CheckCondition() {
    BaseEnemy* j = enemy.Get();
    if (!j) return false;
    bool ready = BaseSkillEnemy::CheckCondition();
    if (!ready && !(j->CheckCanSkill() && !hasTeleportIgnoreCooldown)) return false;
    if (numberTeleport >= stack) return false;
    return j->maxHealth > 0 && j->health / j->maxHealth < GetHealthSafePecent();
}

void EnemyKingJuliusSkill4::HandleOnTakeDamage(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    BaseEnemy* j = enemy.Get();
    if (j && !IsTeleporting() && CheckCondition() && j->IsMove()) j->SetState(BaseEnemy::AI_STATE::ATTACK);
}

void EnemyKingJuliusSkill4::PlaySkill() {
    EnemyKingJulius* j = enemyJulius.Get();
    if (!j) j = Julius();
    if (!j) return;
    enemyJulius = j;
    if (!isReady) hasTeleportIgnoreCooldown = true;
    StartCooldown();
    ++numberTeleport;
    j->RemoveAllEffect();
    j->SetImportal(TIME_PLAY_SKILL);
    StartCooldown(GetCooldown());
    StartEndSkillCoroutine(TIME_PLAY_SKILL);
    j->SetTrigger("skill4");
    teleportPosition = j->GetTeleportPosition(numberTeleport);
    Boss::ShowEffect(EffectIdConstants::JULIUS_START_TELEPOR, j->Position());
    Boss::ShowEffect(EffectIdConstants::JULIUS_END_TELEPORT, teleportPosition);
    Boss::ShowEffect(EffectIdConstants::JULIUS_WARNING, teleportPosition, TIME_WARNING, false, region);
    teleport_.Stop();
    teleport_ = StartRoutine(IETeleport());
    Boss::PlaySounds(j->Skill4, 0);
}

engine::Routine EnemyKingJuliusSkill4::IETeleport() {
    co_await engine::WaitForSeconds(TIME_START_TELEPORT_SKILL);
    EnemyKingJulius* j = enemyJulius.Get();
    if (!j || j->IsDeath()) co_return;
    j->SetShow(false);
    j->SetInitTeleportPosition(teleportPosition);
    co_await engine::WaitForSeconds(TIME_END_TELEPORT_SKILL);
    j = enemyJulius.Get();
    if (!j || j->IsDeath()) co_return;
    std::vector<BaseUnit*> around = Boss::LiveUnits(rangeUnit.Get());
    int n = std::max(NUMBER_LIGHTNING_DEFAULT, int(around.size()));
    for (int i = 0; i < n; ++i) {
        engine::Vec3 at = i < int(around.size()) ? around[size_t(i)]->Position() : GetLightningPosition();
        StartRoutine(IELightningDealDamage(at, RandomUtils::Range(0.0f, TIME_END_TELEPORT_SKILL / 5.0f)));
    }
    Boss::ShowEffect(EffectIdConstants::JULIUS_LIGHTNING_STAND_UP_EXPLODE, teleportPosition);
    j->SetShow(true);
    j->SetTrigger("skill4_ready");
    if (auto* circle = Boss::Bullet<DamageCircle>(37))
        circle->Init(BaseUnit::DAMAGE_KO, region, DamageType::KO, AttackType::AOE, teleportPosition, j, nullptr,
                     nullptr, 0, false, nullptr, LayerConstants::ALLY_ONLY, false);
    if (timeRegen > 0) HealOverTime(GetHealthRegenPecent() * j->maxHealth / timeRegen);
    j->InvokeTeleport(numberTeleport, teleportPosition);
    Boss::BossCamera::Shake(0.3f, {0, 0.4f, 0});
    co_await engine::WaitForSeconds(TIME_STANDUP_TELEPORT_SKILL);
    j = enemyJulius.Get();
    if (!j || j->IsDeath()) co_return;
    j->TeleportToPoint(numberTeleport, teleportPosition);
    Boss::PlaySounds(j->Skill4, 1);
}

engine::Routine EnemyKingJuliusSkill4::IELightningDealDamage(engine::Vec3 position, float delay) {
    co_await engine::WaitForSeconds(delay);
    Boss::ShowEffect(EffectIdConstants::JULIUS_LIGHTNING_DEAL_DAMAGE, position);
    if (EnemyKingJulius* j = enemyJulius.Get()) Boss::PlaySounds(j->Lightning, -1);
}

void EnemyKingJuliusSkill4::HealOverTime(float perSecond) {
    EnemyKingJulius* j = enemyJulius.Get();
    if (!j) return;
    if (auto* heal = Boss::Effect<HealingEffect>(EffectIdConstants::JULIUS_HEALING_BUFF)) {
        heal->SetSize(UnitSizeConstants::GetUnitSize(j->mySize));
        heal->SetHealingData(j, perSecond, timeRegen, nullptr);
        heal->Init();
        return;
    }
    Boss::LogFallback("King Julius: no healing effect " + std::to_string(EffectIdConstants::JULIUS_HEALING_BUFF) +
                      "; his landing heals nothing");
}

engine::Vec3 EnemyKingJuliusSkill4::GetLightningPosition() {
    angle += 90;
    float r = range, x = 0, y = 0;
    if (angle > 360) {
        angle = 0;
    } else if (angle > 270) {
        x = RandomUtils::Range(0.0f, r);
        y = RandomUtils::Range(-r, 0.0f);
    } else if (angle > 180) {
        x = RandomUtils::Range(-r, 0.0f);
        y = RandomUtils::Range(-r, 0.0f);
    } else if (angle > 90) {
        x = RandomUtils::Range(-r, 0.0f);
        y = RandomUtils::Range(0.0f, r);
    } else if (angle > 0) {
        x = RandomUtils::Range(0.0f, r);
        y = RandomUtils::Range(0.0f, r);
    }
    return teleportPosition + engine::Vec3{x, y, y / 10.0f};
}

void EnemyKingJuliusSkill4::OnOwnerStop() {
    KingJuliusSkillBase::OnOwnerStop();
    teleport_.Stop();
    teleport_ = {};
    if (EnemyKingJulius* j = enemyJulius.Get(); j && !j->IsShown()) j->SetShow(true);
}

}  // namespace Skill
