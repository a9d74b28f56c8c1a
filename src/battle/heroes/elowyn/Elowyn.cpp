/*
 * Gives Elowyn her thrown knives, her two looks and the dodge that stands before incoming damage.
 * A throw begins in StartRangeAttack, AttackRange launches the knife, and HandleOnFlyFinish
 * reports the hit when it lands. The looks come from the animators list, indexed by
 * ElowynStateType.
 */
#include "battle/heroes/core/HeroCalls.h"
#include "battle/heroes/elowyn/Elowyn.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/Arrow.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/RandomUtils.h"

using namespace HeroCalls;

void Elowyn::ReadFields(const nlohmann::json& f) {
    BaseHero::ReadFields(f);
    if (auto it = f.find("firePoint"); it != f.end() && it->is_array() && it->size() >= 2)
        if ((*it)[0].is_number() && (*it)[1].is_number()) _firePoint = {(*it)[0].get<float>(), (*it)[1].get<float>(), 0};
    TemplateReads::Read(f, "animators", animators);
}

void Elowyn::Init() {
    BaseHero::Init();
    InitSkill();
}

void Elowyn::InitHero(bool isFirst) {
    BaseHero::InitHero(isFirst);
    // State and controller are reset together, so she does not start a life in her shadow look.
    elowynStateType = ElowynStateType::NORMAL;
    SetAnimator(ElowynStateType::NORMAL);
}

void Elowyn::SetAnimator(const std::vector<std::string>& controllers, const std::string& aura) {
    // A skin brings both looks: normal first, then the shadow form.
    if (!controllers.empty()) animators = controllers;
    BaseHero::SetAnimator(controllers, aura);
}

std::string Elowyn::GetAnimator(ElowynStateType type) const {
    size_t i = size_t(type);
    // A list too short for the state gives an empty name, which SetAnimator takes as keeping the
    // present controller.
    return i < animators.size() ? animators[i] : std::string();
}

void Elowyn::SetAnimator(ElowynStateType type) {
    std::string controller = GetAnimator(type);
    if (!controller.empty())
        if (auto* a = myAnim.Get()) a->SetController(controller);
    UpdateAttackAnimationSpeed();
}

Skill::ElowynSkill2* Elowyn::skill2() {
    // Looked up again on later calls for as long as none has been found.
    if (!skill2_) skill2_ = gameObject()->GetComponent<Skill::ElowynSkill2>();
    return skill2_.Get();
}

engine::Vec3 Elowyn::FirePosition() const {
    float s = movementModule.IsFlip() ? 1.0f : -1.0f;
    // The absolute value lets the facing alone choose the side: with an offset of 0.25 and x at 2,
    // the knife starts at 2.25 when flipped and 1.75 when not.
    return Position() + engine::Vec3{s * std::abs(_firePoint.x), _firePoint.y, _firePoint.z};
}

void Elowyn::StartRangeAttack() { PlayRangeAttack("attack2"); }

void Elowyn::AttackRange() {
    BaseHero::AttackRange();
    BaseUnit* t = rangedTarget.Get();
    // Cleared at once, so a target serves one throw only.
    rangedTarget = nullptr;
    if (!t) return;  // the target is gone: no knife
    float damage = RandomUtils::Range(minRangedDamage, maxRangedDamage);
    // Each knife carries its own damage and target, and strikes when it arrives.
    auto* pool = BulletSpawner::Instance();
    Arrow* knife = pool ? pool->GetBullet<Arrow>(KNIFE_BULLET) : nullptr;
    if (!knife) return;
    knife->gameObject()->SetPosition(FirePosition());
    // The knife may land after she is gone; the reference then comes back empty and nothing is
    // raised.
    engine::Ref<Elowyn> self(this);
    knife->Init(damage, KNIFE_FLY_TIME, this, t,
                [self](BaseUnit* hit) {
                    if (Elowyn* e = self.Get()) e->HandleOnFlyFinish(hit);
                },
                2.0f);
}

void Elowyn::HandleOnFlyFinish(BaseUnit* unit) {
    // A knife that found nobody deals nothing.
    if (unit) OnHeroDealDamageAttack.Raise();
}

void Elowyn::TakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                        BaseUnit* tgt) {
    Skill::ElowynSkill2* step = skill2();
    // The callbacks run over a copy of the list, so one may add or remove subscribers during its
    // call.
    if (step && !step->CanIgnorDamage(damage, attackType))
        for (auto& cb : std::vector<CanIgnorDamage>(onTakeMeleDamage))
            if (cb) cb(damage, attackType);
    // The dodge is possible only during a melee attack of her own. It returns before the base
    // call, so a dodged hit costs no health there.
    if (CheckIsMeleeAttack() && attackModule.IsAttack)
        if (auto* dodge = dynamic_cast<Skill::ElowynSkill2*>(skillModule.GetSkill(2)); dodge && dodge->CheckCondition()) {
            ResetReadyAttack();
            dodge->PlaySkill();
            return;  // dodged
        }
    BaseHero::TakeDamage(damage, damageType, attackType, attacker, tgt);
}
