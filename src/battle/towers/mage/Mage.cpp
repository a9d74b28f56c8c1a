#include "battle/towers/mage/Mage.h"

#include <cmath>

#include "foundation/core/SoundManager.h"

std::pair<bool, bool> Mage::Facing(float a) {
    if (a > 90) return {true, false};
    if (a > 0) return {false, false};
    return {a <= -90, true};
}

void Mage::BeginAttack(BaseUnit* t) {
    if (!t) return;
    tempTarget = t;
    if (auto* sound = SoundManager::Instance()) sound->PlayMageCast();
    const engine::Vec3 d = t->Position() - Position();
    const auto [left, down] = Facing(std::atan2(d.y, d.x) * 57.29578f);
    left_ = left;
    down_ = down;
    SetAnimBool(LEFT, left_);
    SetAnimBool(DOWN, down_);
    Play(ATTACK, Shot::NORMAL);
}
