/*
 * Implements the ranged attacks of four enemies, each firing at tempRangeTarget with bullets from
 * the shared pool. The shaman and the ice troll take their skill numbers in Init, through a helper
 * that then disables their skills, and use them in each later attack. The shaman hurts its target
 * directly and its bolts fly back; the others hand the damage to the projectile.
 */
#include "battle/enemies/ordinary/ShootingEnemies.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/Arrow.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/core/bullets/projectiles/ThrownBullets.h"
#include "battle/core/bullets/projectiles/Meteor.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/IceEffects.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "battle/enemies/TemplateFields.h"
#include "engine/core/Object.h"
#include "foundation/core/SoundManager.h"
#include "foundation/util/RandomUtils.h"

namespace {
// Skills that only carry numbers: read skill 0's record, then silence every skill for good.
const SkillData* TakeCarrierRecord(BaseEnemy& e) {
    // The record is taken before the loop below, because it requires skill 0 to be ready and the
    // loop clears that. The pointer refers to the skill's own data, so both callers copy the
    // numbers out at once. An enemy with no skills, or whose skill 0 is not ready, yields null.
    const SkillData* record = nullptr;
    if (e.skills.empty()) return nullptr;
    if (Skill::BaseSkillEnemy* s = e.skills[0].Get(); s && s->isReady) record = &s->GetData();
    for (auto& ref : e.skills)
        if (Skill::BaseSkillEnemy* s = ref.Get()) s->SetReady(false);
    return record;
}
}  // namespace

// ---------------------------------------------------------------- orc shaman

void OrcShaman::Init(const Map::WayPoint* wp) {
    BaseRangedEnemy::Init(wp);
    // Cleared first, so that an Init without a record does not keep the value of an earlier one.
    vampireEffectiveness = 0;
    if (const SkillData* r = TakeCarrierRecord(*this)) vampireEffectiveness = Skill::SkillValues::Ratio(*r);
}

engine::Vec3 OrcShaman::GetFirePoint() const {
    return Position() + (IsFlip() ? ATTACK_RANGE_OFFSET_FLIP : ATTACK_RANGE_OFFSET);
}

void OrcShaman::AttackRange() {
    BaseUnit* t = tempRangeTarget.Get();
    if (!IsLiveUnit(t) || IsDeath()) return;
    float damage = RandomUtils::Range(minRangedDamage, maxRangedDamage);
    engine::Vec3 firePoint = GetFirePoint();
    if (auto* pool = BulletSpawner::Instance(); pool && bulletId >= 0) {
        // The two bolts start at the target and head for the shaman's fire point, one per side.
        // Each is given the full share: damage 20 at an effectiveness of 0.5 passes 10 to each
        // bolt.
        for (int side : {1, -1}) {
            auto* bolt = pool->GetBullet<RangedLifeSteal>(bulletId);
            if (!bolt) break;
            bolt->SetPosition(t->Position() + t->effectPoint);
            bolt->Init(damage * vampireEffectiveness, side, this, firePoint);
        }
    }
    // The blow lands at once and does not depend on the bolts; without a pool or a valid bulletId
    // the target is still hurt.
    EventAttack(damage, DamageType::MAGIC, AttackType::RANGED, this, t);
}

// ---------------------------------------------------------------- mage

void EnemyMage::AttackRange() {
    BaseUnit* t = tempRangeTarget.Get();
    auto* pool = BulletSpawner::Instance();
    // The ball carries the damage, so any missing piece, including a negative magicId, means no
    // attack at all.
    if (!IsLiveUnit(t) || !pool || magicId < 0) return;
    auto* ball = pool->GetBullet<MagicBall>(magicId);
    if (!ball) return;
    ball->SetPosition(Position() + (IsFlip() ? ATTACK_RANGE_OFFSET_FLIP : ATTACK_RANGE_OFFSET));
    ball->Init(RandomUtils::Range(minRangedDamage, maxRangedDamage), this, t, nullptr, false, 0);
}

// ---------------------------------------------------------------- ice troll ranger

void IceTrollRanger::Init(const Map::WayPoint* wp) {
    BaseRangedEnemy::Init(wp);
    // Both values are reset so that a troll without a record does not freeze: a chance of 0 is not
    // above any roll.
    freezeChance = 0;
    freezeTime = 0;
    if (const SkillData* r = TakeCarrierRecord(*this)) {
        // Read with Get, not Ratio as for the shaman, because the chance is compared with a roll
        // on a scale of 0 to 100.
        freezeChance = Skill::SkillValues::Get(*r, "ratio");
        freezeTime = Skill::SkillValues::Time(*r);
    }
}

engine::Vec3 IceTrollRanger::GetFirePoint() const {
    return Position() + (IsFlip() ? ATTACK_RANGE_OFFSET_FLIP : ATTACK_RANGE_OFFSET);
}

void IceTrollRanger::AttackRange() {
    BaseUnit* t = tempRangeTarget.Get();
    if (!IsLiveUnit(t) || IsDeath()) return;
    // The comparison is strict and the upper bound is not rolled, so a chance of 30 succeeds on 0
    // to 29, which is 30 in 100.
    bool freeze = freezeChance > float(RandomUtils::Range(0, 100));
    float damage = RandomUtils::Range(minRangedDamage, maxRangedDamage);
    auto* pool = BulletSpawner::Instance();
    // The snowball flies to its target, hits it as it passes and may freeze it.
    auto* ball = pool ? pool->GetBullet<SnowBall>(SNOW_BALL_ID) : nullptr;
    if (!ball) return;
    ball->SetPosition(GetFirePoint());
    ball->Init(damage, freeze, freezeTime, SNOW_BALL_FLY_TIME, this, t);
}

// ---------------------------------------------------------------- wyvern rider

engine::Vec3 EnemyWyvernRider::AttackRangePoint() const {
    // The arrow leaves from high above the rider's position; only the small sideways offset
    // changes sign with the flip.
    return Position() + (IsFlip() ? engine::Vec3{-0.126f, 2.362f, 0} : engine::Vec3{0.126f, 2.362f, 0});
}

void EnemyWyvernRider::AttackRange() {
    BaseUnit* t = tempRangeTarget.Get();
    auto* pool = BulletSpawner::Instance();
    if (!IsLiveUnit(t) || !pool) return;
    auto* arrow = pool->GetBullet<Arrow>(ARROW_ID);
    if (!arrow) return;
    arrow->SetPosition(AttackRangePoint());
    // The arrow reports its hit after the flight, so the callback keeps a Ref to the rider and
    // tests it before use.
    engine::Ref<EnemyWyvernRider> self(this);
    arrow->Init(RandomUtils::Range(minRangedDamage, maxRangedDamage), TIME_FLY, this, t,
                [self](BaseUnit* hit) {
                    if (self) self->HandleOnFinish(hit);
                },
                2.0f);
}

// Plays only the impact sound, since the arrow already has the damage. An empty clip name or a
// missing SoundManager leaves the hit silent.
void EnemyWyvernRider::HandleOnFinish(BaseUnit*) {
    std::string clip = impactSound.GetClip(-1);
    if (!clip.empty())
        if (auto* s = SoundManager::Instance()) s->PlaySound(clip);
}
