/*
 * Takes a hero from noticing an enemy to standing in front of it. ListenAttack decides whether to
 * fight and sets melee or ranged, GetEnemyAttack picks the melee opponent, GetPointEnemyAttack
 * works out where to stand, and CheckDistanceAttack reports arrival there. The detect ranges
 * supply the candidates throughout.
 */
#include "battle/heroes/core/BaseHeroAttackModule.h"

#include <algorithm>
#include <cmath>

#include "battle/core/BattleState.h"
#include "battle/core/units/BaseUnit.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/BaseRangedEnemy.h"
#include "battle/heroes/BaseHero.h"
#include "engine/core/Object.h"
#include "foundation/util/RandomUtils.h"

namespace Unit {

namespace {
// The limits are half sizes around the origin: with limitWidth 8, x may run from -8 to 8. A limit
// of 0 or no battle state means no bounds.
bool OutsideMap(engine::Vec3 p) {
    auto* gc = BattleState::Instance();
    if (!gc || gc->limitWidth == 0 || gc->limitHeight == 0) return false;
    return std::fabs(p.x) > gc->limitWidth || std::fabs(p.y) > gc->limitHeight;
}
} // namespace

// Melee wins whenever an enemy inside the map is in melee reach; the ranged list is looked at only
// after that. On false, AttackTypeUnit keeps its former value.
bool BaseHeroAttackModule::ListenAttack(bool canAttackNow, bool isDead, bool isSkillFinish, StateUnit state) {
    if (state == StateUnit::SKILL || !canAttack || !canAttackNow || isDead || !isSkillFinish) return false;
    for (auto& r : myDetectAttack.list) {
        BaseUnit* u = r.Get();
        if (u && !OutsideMap(u->Position())) {
            AttackTypeUnit = AttackType::MELEE;
            return true;
        }
    }
    if (hasRangedDetect && myDetectRange.enabled && !myDetectRange.list.empty()) {
        AttackTypeUnit = AttackType::RANGED;
        return true;
    }
    return false;
}

// Starts from the range's first unit as a fallback, then lets each untargeting melee enemy within
// the radius replace it, so the last match in the list wins. The result is null only if the
// fallback is null and nothing matches.
BaseUnit* BaseHeroAttackModule::GetEnemyAttack() const {
    BaseUnit* choice = myDetectAttack.First();
    if (!myHero) return choice;
    engine::Vec3 c = myHero->Position();
    float r2 = myDetectAttack.radius * myDetectAttack.radius;
    for (auto& ref : myDetectAttack.list) {
        BaseUnit* u = ref.Get();
        if (!u || u->target.Get()) continue;
        // Shooting enemies are left to the shooters; a free melee enemy is the one to block.
        if (dynamic_cast<BaseRangedEnemy*>(u)) continue;
        engine::Vec3 p = u->Position();
        float dx = p.x - c.x, dy = p.y - c.y;
        if (dx * dx + dy * dy <= r2) choice = u;
    }
    return choice;
}

engine::Vec3 BaseHeroAttackModule::GetPointEnemyAttack(BaseUnit* enemy) {
    IsSecondTarget = false;
    auto* be = dynamic_cast<BaseEnemy*>(enemy);
    if (!be) return myHero ? myHero->Position() : engine::Vec3{};
    // The gap is both reaches added, kept 0.05 inside the detect radius so the enemy stays
    // detected: 0.3 + 0.3 gives 0.6 with radius 1, but 0.45 with radius 0.5. The inner max keeps
    // the upper bound from dropping below the lower one, which std::clamp requires.
    float gap = std::clamp(enemy->distanceAttack + distanceAttack, 0.0f, std::max(0.0f, myDetectAttack.radius - 0.05f));
    engine::Vec3 e = enemy->Position();
    // The hero stands in front of the enemy, on the side it faces.
    float facing = be->Direction().x;
    engine::Vec3 p = facing >= 0 ? engine::Vec3{e.x + gap, e.y, 0} : engine::Vec3{e.x - gap, e.y, 0};
    BaseUnit* busy = enemy->target.Get();
    // An enemy already busy with someone else is taken from behind, with a random shift of up to
    // 0.1 per axis so that helpers don't all stand on one spot.
    if (busy && busy != myHero) {
        IsSecondTarget = true;
        p = facing >= 0 ? engine::Vec3{e.x - gap, e.y, 0} : engine::Vec3{e.x + gap, e.y, 0};
        p.x += RandomUtils::Range(-0.1f, 0.1f);
        p.y += RandomUtils::Range(-0.1f, 0.1f);
    }
    return {p.x, p.y, p.y / 10.0f};
}

bool BaseHeroAttackModule::CheckDistanceAttack(engine::Vec3 nextPoint, float moveSpeed, float dt) {
    if (!myHero) return false;
    engine::Vec3 d = nextPoint - myHero->Position();
    // Arrived means closer than one frame's move: speed 2 and dt 0.05 give 0.1. Snapping to the
    // point then avoids overshooting it, and the small floor still allows arrival when dt or speed
    // is 0.
    if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < std::max(dt * moveSpeed, 1e-4f)) {
        myHero->gameObject()->SetPosition(nextPoint);
        return true;
    }
    return false;
}

// A living unit found in both ranges appears twice in the result.
std::vector<BaseUnit*> BaseHeroAttackModule::GetEnemyInSights() const {
    std::vector<BaseUnit*> out;
    for (auto* range : {&myDetectAttack, &myDetectRange})
        for (auto& r : range->list)
            if (BaseUnit* u = r.Get(); u && !u->IsDeath()) out.push_back(u);
    return out;
}

} // namespace Unit
