#include "foundation/util/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.1415927f;

float Reduce(float angle) {
    if (angle < -kPi) angle += MathUtils::DOUBLE_PI;
    else if (angle > kPi) angle -= MathUtils::DOUBLE_PI;
    return angle;
}

float SinCore(float angle) {
    float y = angle < 0 ? angle * (1.2732395f + 0.40528473f * angle) : angle * (1.2732395f - 0.40528473f * angle);
    return y + 0.225f * (y * std::fabs(y) - y);
}

// The damage road divides a hit by (100 + defence) / 100. Ignoring the share p of the defence
// means the hit must arrive as if only (1 - p) of it stood: raise it by (100 + a) / (100 + a (1 - p))
// so that the road's reduction leaves exactly that. Negative defence already amplifies the hit and
// is left alone; heals and zero hits pass unchanged.
float IgnoreFormula(float damage, float defence, float p) {
    if (damage <= 0 || defence <= 0) return damage;
    p = std::clamp(p, 0.0f, 1.0f);
    return damage * (100.0f + defence) / (100.0f + defence * (1.0f - p));
}
} // namespace

bool MathUtils::IsSmallerThanRange(engine::Vec3 a, engine::Vec3 b, float range) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < range * range;
}

bool MathUtils::IsInCircleRange(engine::Vec3 a, engine::Vec3 b, float range) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < range * range;
}

float MathUtils::FastSin(float angle) { return SinCore(Reduce(angle)); }

float MathUtils::FastCos(float angle) {
    angle = Reduce(angle) + HALF_PI;
    if (angle > kPi) angle -= DOUBLE_PI;
    return SinCore(angle);
}

bool MathUtils::CheckLimitPositionMap(engine::Vec3 p, float limitWidth, float limitHeight) {
    if (limitWidth == 0 || limitHeight == 0) return false;
    return std::fabs(p.x) > limitWidth || std::fabs(p.y) > limitHeight;
}

float MathUtils::GetDamageIgnoreArmor(float damage, float armor, float ignorePercent) {
    return IgnoreFormula(damage, armor, ignorePercent);
}

float MathUtils::GetDamageIgnoreResistance(float damage, float resistance, float ignorePercent) {
    return IgnoreFormula(damage, resistance, ignorePercent);
}
