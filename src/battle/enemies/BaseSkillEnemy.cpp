/*
 * Fills a skill from its record and paces its use: SetData writes the declared columns into the
 * skill's members, and isReady gates each play until the cooldown raises it again. Two waits run
 * apart from each other. The cooldown makes the skill ready again, while the routine IEEndSkill
 * gives the enemy back its attack and its behaviour.
 */
#include "battle/enemies/BaseSkillEnemy.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/enemies/BaseEnemy.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"

namespace Skill {

float SkillValues::Get(const SkillData& d, const char* column) {
    return d.Column(column);
}

DamageType SkillValues::GetDamageType(const SkillData& d, const char* column) {
    int v = int(Get(d, column));
    // Tested before the cast, so a number below 0 or above KO never becomes an enum value. The cut
    // toward zero comes first: -0.5 reads as 0 and passes.
    if (v < 0 || v > int(DamageType::KO)) return DamageType::PHYSICS;
    return static_cast<DamageType>(v);
}

void BaseSkillEnemy::ReadFields(const nlohmann::json& fields) {
    TemplateReads::Read(fields, "order", order);
    if (auto it = fields.find("skillType"); it != fields.end() && it->is_number_integer())
        skillType = it->get<int>() == 1 ? SKILL_TYPE::PASSIVE : SKILL_TYPE::ACTIVE;
}

void BaseSkillEnemy::SetData(const SkillData& record) {
    isReady = true;
    data = record;
    // The pointers aim at the skill's own members: a column holding 25 lands as 0.25 with percent
    // set, and 2.9 lands in an int as 2.
    for (const RecordField& field : RecordFields()) {
        if (float* const* f = std::get_if<float*>(&field.into))
            **f = field.percent ? SkillValues::Get(data, field.column) * 0.01f : SkillValues::Get(data, field.column);
        else if (int* const* i = std::get_if<int*>(&field.into))
            **i = int(SkillValues::Get(data, field.column));
        else if (DamageType* const* t = std::get_if<DamageType*>(&field.into))
            **t = SkillValues::GetDamageType(data, field.column);
    }
    // Comes last, so an override can compute from members that already hold the new record.
    OnRecord();
}

bool BaseSkillEnemy::CheckCondition() { return isReady && enemy && enemy->CheckCanSkill(); }

void BaseSkillEnemy::PlaySkill() { StartCooldown(); }

void BaseSkillEnemy::OnOwnerStop() {
    // isReady stays as it is here, so a skill stopped in mid-cooldown is unready until SetData or
    // SetReady raises it.
    if (auto* inv = Invoke::InvokeCallbackUtils::Instance) inv->CancelInvoke(Invoke::Caller(this));
    coroutineSkill.Stop();
    coroutineSkill = {};
}

void BaseSkillEnemy::StartCooldown() { StartCooldown(Cooldown()); }

void BaseSkillEnemy::StartCooldown(float cooldown) {
    isReady = false;
    auto* inv = Invoke::InvokeCallbackUtils::Instance;
    // Without the scheduler no later call could raise the flag, so the skill is ready at once.
    if (!inv) {
        isReady = true;
        return;
    }
    // A pending call from an earlier cooldown would end this one early: with 2 seconds left of the
    // old and 5 asked now, the skill would be ready after 2.
    inv->CancelInvoke<BaseSkillEnemy>(this, &BaseSkillEnemy::SetReady);
    if (cooldown <= 0) {
        isReady = true;
        return;
    }
    inv->Invoke<BaseSkillEnemy>(this, &BaseSkillEnemy::SetReady, cooldown);
}

void BaseSkillEnemy::SetReady() { isReady = true; }

void BaseSkillEnemy::SetReady(bool ready) {
    isReady = ready;
    // A skill set unready by hand must not be raised by a cooldown still pending.
    if (auto* inv = Invoke::InvokeCallbackUtils::Instance) inv->CancelInvoke<BaseSkillEnemy>(this, &BaseSkillEnemy::SetReady);
}

void BaseSkillEnemy::StartEndSkillCoroutine(float timeOut) {
    coroutineSkill.Stop();
    coroutineSkill = StartRoutine(IEEndSkill(timeOut));
}

engine::Routine BaseSkillEnemy::IEEndSkill(float timeOut) {
    co_await engine::NextFrame{};
    // Held as a handle and tested again after the waits, because the enemy can be gone by the time
    // the routine resumes.
    engine::Ref<BaseEnemy> owner = enemy;
    if (!owner) co_return;
    owner->SetReadyAttack(timeOut);
    float elapsed = TimeManager::Instance().GetDeltaTime();
    co_await engine::EndOfFrame{};
    while (owner && !owner->IsAnimationTag("idle") && elapsed < timeOut) {
        co_await engine::EndOfFrame{};
        elapsed += TimeManager::Instance().GetDeltaTime();
    }
    if (!owner) co_return;
    // With an attackSpeed of 1.5, a wait that took 1.6 seconds gives the attack back here; one
    // that took 0.8 leaves canAttack as it stands.
    if (elapsed >= owner->attackSpeed) owner->canAttack = true;
    owner->UpdateAIState();
}

}  // namespace Skill
