#pragma once
// SoulBindSkill: binds up to `value` allied units around its caster (heroes first) with beams of
// light for `time` seconds, then strikes down every unit still bound. The caster's cast clip calls
// PlayStartSound() and CastSkill(); after "skill0_end" its end clip calls CloseSkill(). A caster
// that dies during the bind never closes it: the bound units live and their binds run out.
#include <string>
#include <vector>

#include "battle/core/units/BaseUnit.h"
#include "battle/enemies/BaseSkillEnemy.h"

class RangeUnit;

class SoulBindSkill : public Skill::BaseSkillEnemy {
public:
    static constexpr engine::Vec3 SOUL_BIND_OFFSET_FLIP{1, 1.6f, 0};
    static constexpr engine::Vec3 SOUL_BIND_OFFSET{-1, 1.6f, 0};
    static constexpr int SOUL_BIND_EFFECT_ID = 72;
    static constexpr int AURA_EFFECT_ID = 71;
    engine::Ref<RangeUnit> soulBindRange;
    std::vector<engine::Ref<BaseUnit>> soulBindVictim;
    std::vector<std::string> startSound, loopSound, endSound;
    void Awake() override;

    void ReadFields(const nlohmann::json& fields) override;
    void OnRecord() override;
    bool CheckCondition() override;
    void OnOwnerStop() override;
    void ShowAuraEffect() {}
    void PlayStartSound();
    void PlayLoopSound();
    void CastSkill();
    void StopSkill();
    void CloseSkill();
    void HandleOnVictimGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                                 BaseUnit* target);
    RangeUnit* Range();

private:
    void Release(BaseUnit* victim);
};
