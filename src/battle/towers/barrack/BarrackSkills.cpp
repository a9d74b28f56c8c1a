/*
 * Loads the barrack skills' settings from their templates, casts the three skills that act on the
 * soldier itself, and supplies the numbers shown for the skills. A cast checks the caster, plays a
 * sound and then takes an effect from the EffectSpawner pool. For the armour buff and the rage,
 * that effect carries the whole change; the heal is applied before its effect is fetched, so a
 * missing one costs just the visual. The detail methods write into a shared `info` and return it,
 * setting only the params their skill uses.
 */
#include "battle/towers/barrack/BarrackSkills.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/core/units/BaseUnit.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/util/RandomUtils.h"

void DefenseUpSkill::ReadFields(const nlohmann::json& fields) {
    BaseSkill::ReadFields(fields);
    TemplateReads::Read(fields, "buffEffect", buffEffect, "sound", sound);
}

namespace {
void Play(const std::string& clip) {
    if (clip.empty()) return;
    if (auto* s = SoundManager::Instance()) s->PlaySound(clip);
}
} // namespace

void DefenseUpSkill::PlaySkill(int level, BaseUnit* caster) {
    // A duration of zero or less ends the cast before the sound, so such a level is silent as well
    // as without effect.
    if (!caster || caster->IsDeath() || DurationAt(level) <= 0) return;
    Play(sound);
    auto* pool = EffectSpawner::Instance();
    // Without a pool or a template id nothing is raised, though the sound has already played. The
    // default id of -1 counts as not set.
    if (!pool || buffEffect < 0) {
        Log::Error("[DefenseUp] no buff effect on the skill template");
        return;
    }
    if (auto* fx = pool->GetEffect<ArmorUpEffect>(buffEffect)) {
        fx->SetPosition(caster->Position() + caster->effectHeadPoint);
        // The same bonus goes in twice, for armour and for resistance.
        fx->Init(caster, DurationAt(level), ArmorAt(level), ArmorAt(level));
    }
}

SkillDetailsData DefenseUpSkill::GetDetails(int level) {
    info.param0 = ArmorAt(level);
    return info;
}

SkillUnlockDetailsData DefenseUpSkill::GetUnlockDetails() { return UnlockDetails({{&armorAdded}}); }

bool SelfHealingSkill::CheckCondition(int level, BaseUnit* caster) {
    // Holds only when the whole heal fits: with 200 maximum health and a heal of 50, the soldier
    // qualifies at 150 or below, not at 151.
    return caster && !caster->IsDeath() && caster->health <= caster->maxHealth - HealAt(level);
}

void SelfHealingSkill::ReadFields(const nlohmann::json& fields) {
    BaseSkill::ReadFields(fields);
    TemplateReads::Read(fields, "healEffect", healEffect, "healSound", healSound);
}

void SelfHealingSkill::PlaySkill(int level, BaseUnit* caster) {
    if (!caster || caster->IsDeath()) return;
    Play(healSound);
    // The heal is sent as negative damage. PlaySkill does not ask CheckCondition itself, so the
    // clamp below keeps the health from ending above the maximum.
    caster->EventGetAttacked(-HealAt(level), DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, caster);
    if (caster->health > caster->maxHealth) caster->health = caster->maxHealth;
    auto* pool = EffectSpawner::Instance();
    if (!pool || healEffect < 0) {
        Log::Error("[SelfHealing] no heal effect on the skill template");
        return;
    }
    if (BaseEffect* fx = pool->GetEffect(healEffect)) fx->Init(caster->Position() + SELF_HEALING_OFFSET);
}

SkillDetailsData SelfHealingSkill::GetDetails(int level) {
    info.param0 = HealAt(level);
    return info;
}

SkillUnlockDetailsData SelfHealingSkill::GetUnlockDetails() { return UnlockDetails({{&healAmount}, {&cooldown}}); }

void BerserkSkill::ReadFields(const nlohmann::json& fields) {
    BaseSkill::ReadFields(fields);
    TemplateReads::Read(fields, "myEffect", myEffect, "sound", sound);
}

void BerserkSkill::PlaySkill(int level, BaseUnit* caster) {
    if (!caster || caster->IsDeath()) return;
    // An empty list has no clip to index, so it is ruled out before one is drawn.
    if (!sound.empty()) Play(sound[size_t(RandomUtils::Range(0, int(sound.size())))]);
    auto* pool = EffectSpawner::Instance();
    if (!pool || myEffect < 0) {
        Log::Error("[Berserk] no rage effect on the skill template");
        return;
    }
    auto* rage = pool->GetEffect<BerserkEffect>(myEffect);
    if (!rage) return;
    rage->SetPosition(caster->Position());
    rage->Init(caster, At(damageAmount, level), At(speedAmount, level), At(armorPenaltyAmount, level),
               At(duration, level));
}

SkillDetailsData BerserkSkill::GetDetails(int level) {
    // The column holds a share, shown as a percentage: 0.25 becomes 25.
    info.param1 = At(damageAmount, level) * 100;
    return info;
}

SkillDetailsData MagicBonusDamageSkill::GetDetails(int level) { return Details(level, {nullptr, &armorPercent}); }

void AvengeSkillData::ReadFields(const nlohmann::json& fields) {
    BaseSkill::ReadFields(fields);
    TemplateReads::Read(fields, "soldierAnimator", soldierAnimator, "soulAnimator", soulAnimator, "castSkillSound",
                        castSkillSound, "attackSounds", attackSounds, "dieSounds", dieSounds);
}

SkillDetailsData AvengeSkillData::GetDetails(int level) {
    info.param3 = At(lifeTime, level);
    // The cast to int drops the fraction: a share of 0.125 gives 12.5 and is shown as 12.
    info.param1 = float(int(At(atkSpeedBonusPercent, level) * 100));
    return info;
}

SkillUnlockDetailsData AvengeSkillData::GetUnlockDetails() {
    // The empty entries keep positions: the second entry lines up with param1 and the fourth with
    // param3, as GetDetails fills them.
    return UnlockDetails({{}, {&atkSpeedBonusPercent, true}, {}, {&lifeTime}});
}

void CritSkilllData::ReadFields(const nlohmann::json& fields) {
    BaseSkill::ReadFields(fields);
    TemplateReads::Read(fields, "castSkillSound", castSkillSound);
}

SkillDetailsData CritSkilllData::GetDetails(int level) {
    info.param5 = At(noes, level);
    info.param1 = float(int(At(dameBonusBaseOnEnemyHp, level) * 100));
    return info;
}

SkillUnlockDetailsData CritSkilllData::GetUnlockDetails() {
    return UnlockDetails({{}, {&dameBonusBaseOnEnemyHp, true}, {}, {}, {}, {&noes}});
}
