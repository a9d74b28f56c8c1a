#include "battle/heroes/doda/Doda.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/heroes/doda/DodaSkills.h"
#include "engine/core/Resources.h"
#include "engine/core/Object.h"
#include "foundation/core/SoundManager.h"

void Doda::ReadFields(const nlohmann::json& f) {
    BaseHero::ReadFields(f);
    if (auto it = f.find("attackEffect"); it != f.end() && it->is_number_integer()) attackEffectId = *it;
    if (auto it = f.find("skillSound"); it != f.end() && it->is_object()) skillSound = Unit::HeroSound::FromJson(*it);
}

void Doda::Init() {
    BaseHero::Init();
    ListenOnce(OnHeroDealDamageAttack, this, &BaseHero::HandleOnHeroDealDamageAttack);
}

void Doda::HandleOnHeroDealDamageAttack() {
    BaseHero::HandleOnHeroDealDamageAttack();
    BaseUnit* t = target.Get();
    if (!isPowerUp || !IsLiveUnit(t)) return;
    auto* pool = EffectSpawner::Instance();
    BaseEffect* e = pool ? pool->GetEffect(attackEffectId) : nullptr;
    if (!e) return;
    float sx = movementModule.direction.x >= 0 ? -2.0f : 2.0f;
    e->gameObject()->SetLocalScale({sx, 2});
    e->SetPosition(t->EffectPoint());
    e->Init();
}

void Doda::SetStack(float value) {
    stack = std::max(value, 0.0f);
    UpdateStackUI();
}

void Doda::IncrementStack(float offset) {
    if (!isCanIncreaseStack) return;
    stack = std::max(stack + offset, 0.0f);
    if (maxStack > 0) stack = std::min(stack, maxStack);
    UpdateStackUI();
}

void Doda::UpdateStackUI() {
    fill = maxStack > 0 ? std::clamp(stack / maxStack, 0.0f, 1.0f) : 0.0f;
    gaugeFullColor = fill >= 1 || isPowerUp;
}

void Doda::SetFillAmound(float value) {
    if (value < fill) fill = std::max(value, 0.0f);
}

void Doda::SetInceasePower() {
    isPowerUp = true;
    isCanIncreaseStack = false;
    gaugeFullColor = true;
    if (OnPowerUp) OnPowerUp(true);
}

void Doda::SetRedurePower() {
    isPowerUp = false;
    isCanIncreaseStack = true;
    UpdateStackUI();
    if (OnPowerUp) OnPowerUp(false);
}

void Doda::DodaPlaySkillSound() {
    if (const std::string* clip = skillSound.GetClip(-1))
        if (auto* sm = SoundManager::Instance()) sm->PlaySound(*clip);
}

void RegisterDodaComponents() {
    Unit::RegisterHeroWithSkills<Doda, Skill::DodaSkill0, Skill::DodaSkill1, Skill::DodaSkill2, Skill::DodaSkill3>("Doda");
}
