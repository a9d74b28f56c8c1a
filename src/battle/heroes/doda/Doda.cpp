#include "battle/heroes/doda/Doda.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/heroes/doda/DodaSkills.h"
#include "engine/core/Resources.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"

namespace {
engine::Color ReadColor(const nlohmann::json& f, const char* key, engine::Color fallback) {
    auto it = f.find(key);
    if (it == f.end()) return fallback;
    if (!it->is_array() || it->size() < 3 || !std::all_of(it->begin(), it->end(), [](auto& v) { return v.is_number(); })) {
        Log::Error(std::string("[Doda] \"") + key + "\" is not a colour [r, g, b, a]: the default is kept");
        return fallback;
    }
    auto& j = *it;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
}
} // namespace

void Doda::ReadFields(const nlohmann::json& f) {
    BaseHero::ReadFields(f);
    if (auto it = f.find("attackEffect"); it != f.end() && it->is_number_integer()) attackEffectId = *it;
    if (auto it = f.find("skillSound"); it != f.end() && it->is_object()) skillSound = Unit::HeroSound::FromJson(*it);
    colorNormal = ReadColor(f, "colorNormal", colorNormal);
    colorFull = ReadColor(f, "colorFull", colorFull);
}

void Doda::Awake() {
    BaseHero::Awake();
    if (engine::Object* gauge = gameObject() ? gameObject()->FindChild("rage gauge") : nullptr)
        stackImg = gauge->GetComponentInChildren<engine::ui::Image>(true);
    if (!stackImg) Log::Error("[Doda] the template has no \"rage gauge\" image: the rage is not shown");
    UpdateStackUI();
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
    UpdateStackUI();
}

float Doda::Fill() const { return stackImg ? stackImg->fillAmount() : 0.0f; }

void Doda::UpdateStackUI() {
    auto* img = stackImg.Get();
    if (!img) return;
    img->SetFillAmount(maxStack > 0 ? std::clamp(stack / maxStack, 0.0f, 1.0f) : 0.0f);
    img->SetColor(img->fillAmount() >= 1 || isPowerUp ? colorFull : colorNormal);
}

void Doda::SetFillAmound(float value) {
    if (auto* img = stackImg.Get(); img && value < img->fillAmount()) img->SetFillAmount(std::max(value, 0.0f));
}

void Doda::SetInceasePower() {
    isPowerUp = true;
    isCanIncreaseStack = false;
    if (auto* img = stackImg.Get()) img->SetColor(colorFull);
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
