#include "battle/core/effects/BaseEffect.h"

#include <nlohmann/json.hpp>

#include "battle/core/effects/EffectSpawner.h"
#include "engine/core/Object.h"

void BaseEffect::ReadFields(const nlohmann::json& fields) {
    if (auto it = fields.find("id"); it != fields.end() && it->is_number_integer()) id = it->get<int>();
    if (auto it = fields.find("liveTime"); it != fields.end() && it->is_number()) liveTime = it->get<float>();
}

void BaseEffect::Init() {
    if (liveTime > 0) Invoke([this] { PushEffect(); }, liveTime);
}

void BaseEffect::Init(engine::Vec3 position) {
    SetPosition(position);
    Init();
}

void BaseEffect::SetPosition(engine::Vec3 position) {
    if (gameObject()) gameObject()->SetPosition(position);
}

void BaseEffect::PushEffect() {
    CancelInvoke();
    if (auto* spawner = EffectSpawner::Instance()) spawner->PushEffect(this);
    else if (gameObject()) gameObject()->SetActive(false);
}
