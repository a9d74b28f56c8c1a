/*
 * Runs a flying enemy that drops one falling stone and the skill that decides when. While the
 * harpy moves, every update asks skill 0 whether a live unit stands in its range; the skill then
 * launches a stone bullet from the shadow, hides the rock and leaves the harpy to multiply its own
 * speed. The range hooks fill listUnit, which the check reads. The stone reports back through a
 * callback when it lands, and only then are damage and stun dealt.
 */
#include "battle/enemies/ordinary/Harpy.h"

#include <algorithm>

#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/BigFireBall.h"
#include "battle/core/units/UnitRanges.h"
#include "battle/enemies/EnemySkillHooks.h"
#include "battle/enemies/skills/EnemyEffects.h"
#include "engine/core/Object.h"
#include "foundation/util/RandomUtils.h"

namespace {
// Looks at direct children only and gives null when there is no object or no match, so callers
// test the result.
engine::Object* Child(const engine::Component& c, const char* name) {
    if (!c.gameObject()) return nullptr;
    for (engine::Object* ch : c.gameObject()->children())
        if (ch->name() == name) return ch;
    return nullptr;
}
}  // namespace

// The rock is turned on again here because both a drop and a death leave it hidden.
void EnemyHarpy::Init(const Map::WayPoint* wp) {
    BaseEnemy::Init(wp);
    SetActiveRock(true);
}

void EnemyHarpy::SetActiveRock(bool isActive) {
    if (engine::Object* rock = Child(*this, "rock")) rock->SetActive(isActive);
}

bool EnemyHarpy::RockShown() const {
    engine::Object* rock = Child(*this, "rock");
    return rock && rock->activeSelf();
}

void EnemyHarpy::HandleOnGetKilled(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                   BaseUnit* tgt) {
    BaseEnemy::HandleOnGetKilled(damage, type, attackType, attacker, tgt);
    SetActiveRock(false);
}

// In ATTACK the harpy fights its blocker without the base update, and leaves combat once the
// blocker is gone. In MOVE the skill is tried before the base update, so the new speed already
// counts for that step. A stunned harpy skips the base update.
void EnemyHarpy::UpdateManually() {
    if (AIState == AI_STATE::ATTACK) {
        if (!IsDeath() && !Blocker()) {
            OnCancelCombat();
            return;
        }
        if (!canAttack || !readyToAttack || IsStunned() || isAnim || IsDeath()) return;
        StrikeBlocker();
        return;
    }
    if (AIState != AI_STATE::MOVE) return;
    if (auto* first = dynamic_cast<EnemyHarpySkill0*>(GetSkill(0));
        first && first->skillType == Skill::SKILL_TYPE::ACTIVE && first->CheckCondition()) {
        first->PlaySkill();
        moveSpeed *= first->increaseMoveSpeed;
    }
    if (!IsStunned()) BaseEnemy::UpdateManually();
}

RangeUnit* EnemyHarpySkill0::Range() { return SkillRangeOf(*this, rangeSkill); }

// Falls back to the harpy's own position when it has no shadow child, and to the origin without a
// game object.
engine::Vec3 EnemyHarpySkill0::ShadowPosition() const {
    if (engine::Object* shadow = Child(*this, "shadow")) return shadow->position();
    return gameObject() ? gameObject()->position() : engine::Vec3{};
}

std::vector<Skill::RecordField> EnemyHarpySkill0::RecordFields() {
    return {{"value", &damage}, {"time", &timeStun}, {"ratio", &increaseMoveSpeed, true},
            {"damage_type", &damageType}, {"range", &damageRange}};
}

void EnemyHarpySkill0::OnRecord() {
    // A factor of zero or less would stop or reverse the harpy when multiplied into its speed, so
    // it becomes 1.
    if (increaseMoveSpeed <= 0) increaseMoveSpeed = 1;
    listUnit.clear();
    if (RangeUnit* r = Range()) {
        HookSkillRange(*r, this);
    }
}

void EnemyHarpySkill0::HandleEnemyInRange(BaseUnit* unit) {
    if (!IsLiveUnit(unit)) return;
    KeepEntered(listUnit, unit);
}

void EnemyHarpySkill0::HandleEnemyOutRange(BaseUnit* unit) { DropExited(listUnit, unit); }

// Units can die while still listed, so one living entry is required, not just a non-empty list.
bool EnemyHarpySkill0::CheckCondition() {
    BaseEnemy* e = enemy.Get();
    bool anyone = std::any_of(listUnit.begin(), listUnit.end(),
                              [](const engine::Ref<BaseUnit>& u) { return IsLiveUnit(u.Get()) && !u->IsDeath(); });
    return isReady && anyone && e && e->CheckCanSkill();
}

void EnemyHarpySkill0::PlaySkill() {
    StartCooldown();
    BaseEnemy* e = enemy.Get();
    if (!e) return;
    e->PlaySkillSound(0);
    StartCooldown();
    if (auto* harpy = dynamic_cast<EnemyHarpy*>(e)) {
        auto* pool = BulletSpawner::Instance();
        if (auto* stone = pool ? pool->GetBullet<HarpyStone>(STONE_ID) : nullptr) {
            stone->SetPosition(ShadowPosition());
            // The stone lands later, so its callback holds a Ref and tests it before calling the
            // skill.
            engine::Ref<EnemyHarpySkill0> self(this);
            stone->Init(damage, damageRange, damageType, [self](std::vector<BaseUnit*> units, engine::Vec3 at) {
                if (self) self->HandleOnFlyFinish(std::move(units), at);
            });
        }
        harpy->SetActiveRock(false);
    }
    e->PlaySkillSound(0);
}

void EnemyHarpySkill0::HandleOnFlyFinish(std::vector<BaseUnit*> units, engine::Vec3) {
    BaseEnemy* e = enemy.Get();
    for (BaseUnit* u : units) {
        if (!IsLiveUnit(u) || u->IsDeath()) continue;
        u->EventGetAttacked(damage, damageType, AttackType::AOE, e, u);
        // A unit killed by the blow gets no stun. For survivors a roll of 20 stuns and 21 does
        // not.
        if (u->IsDeath()) continue;
        if (RandomUtils::Range(1, 100) <= 20) enemyfx::Stun(STUN_EFFECT_ID, u, timeStun);
    }
}
