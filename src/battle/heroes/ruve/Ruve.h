#pragma once
// Ruve: a support hero who strikes in melee at close range and shoots balls at range. Her button
// skill revives the fallen heroes in an area and blesses every ally there (immortality, damage,
// life steal); skill 1 heals the allies around her, also while she stands idle; skill 2 is an
// aura of crit chance and crit damage that ends with her; skill 3 lobs a ball that slows or stuns
// and shortens her button skill's cooldown by every enemy it hits.
#include <map>
#include <memory>
#include <vector>

#include "battle/core/bullets/UnitHandle.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/HeroSkill.h"
#include "battle/heroes/core/HeroDetectRange.h"
#include "data/skills/RuveSkillData.h"

class Ruve : public BaseHero {
public:
    float timeUpdateSkillCurrent = 0;
    int bulletId = 54;
    int meleeEffectId = 84;

    void ReadFields(const nlohmann::json& fields) override;
    void Start() override;
    void Attack() override;
    void UpdateManually() override;
    void AttackRange() override;
    engine::Vec3 FirePoint() const;

private:
    void HandleOnFlyFinish() { OnHeroDealDamageAttack.Raise(); }
};

namespace Skill {

class RuveSkill0 : public Unit::CooldownHeroSkill<RuveSkillData0> {
public:
    static constexpr float TIME_READY_SKILL = 0.66f;
    static constexpr float TIME_READY_IMMORTAL = 1.06f;
    static constexpr int IMMORTAL_EFFECT = 112;  // the immortality it gives them
    std::vector<UnitHandle> units;
    engine::Vec3 position;

    const char* ReadyMessage() const override { return "ReadySkill0"; }
    void OnLevel(int level) override;
    void PlaySkill(engine::Vec3 position, const std::vector<BaseUnit*>& targets) override;
    void IEReadySkill0();
    void IEReadySkill0Buff();
    void CheckReviveHero(engine::Vec3 at);
    void HandleInRange(BaseUnit* unit);
    // Seconds left of the cooldown the skill keeps itself (the skill button's, where none is linked).
    float RemainingCooldown() const { return IsReady ? 0 : remaining_; }
    void SetRemainingCooldown(float value);
    void Update() override;
    void OnDisable() override;

private:
    float remaining_ = 0;
};

class RuveSkill1 : public Unit::HeroSkill<RuveSkillData1> {
public:
    float releaseDelay = 0.3f;
    int healEffectId = 114;

    const char* ReadyMessage() const override { return "ReadySkill1"; }
    void OnReadyMessage() override;
    bool CheckCondition() override;
    bool CheckHealthCondition(const std::vector<BaseUnit*>& list) const;
    void PlaySkill() override;
    void IEReadySkill1();
    void Update() override;
    void OnDisable() override { releaseIn_ = -1; }

private:
    float releaseIn_ = -1;
};

class RuveSkill2 : public Unit::HeroSkill<RuveSkillData2> {
public:
    Unit::HeroDetectRange myRange;
    std::string auraSkillName = "skill aura";  // the child object that draws the aura
    engine::Object* auraSkillGo = nullptr;
    std::map<BaseUnit*, float> mapCritRate;
    std::map<BaseUnit*, float> mapCritDamage;

    std::vector<Unit::TemplateField> Fields() override { return {{"auraSkillGo", &auraSkillName}}; }
    void Awake() override;
    bool AuraShown() const;
    void OnLevel(int level) override;
    bool CheckCondition() override;
    void AffectStats(BaseUnit* unit);
    void TakeOff(BaseUnit* unit);
    void Update() override;
    void OnDisable() override;

private:
    void HandleOnHeroInit();
    void HandleOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    void HandleUnitOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit* victim);
    void RemoveAll();
    void ShowAura(bool shown);
};

class RuveSkill3 : public Unit::HeroSkill<RuveSkillData3> {
public:
    static constexpr float TIME_FLY = 0.5f;
    static constexpr int BALL = 55;           // the ball lobbed ahead of the target
    static constexpr int DAMAGE_CIRCLE = 37;  // the area it opens where it lands
    float releaseDelay = 0.25f;
    int impactEffectId = 115;
    float time = 0, ratio = 0;
    bool isStun = false;
    engine::Vec3 position;
    int countReduceCooldown = 0;

    const char* ReadyMessage() const override { return "ReadySkill3"; }
    void OnReadyMessage() override;
    bool CheckCondition() override;
    void PlaySkill() override;
    engine::Vec3 GetSkillPosition(BaseUnit* enemy, float time) const;
    void IEReadySkill3();
    void HandleOnFlyFinish();
    void HandleOnComplete();
    void ReduceCooldown(float cooldownReduce);
    void Update() override;
    void OnDisable() override { releaseIn_ = -1; }

private:
    void HandleDealDamage(BaseUnit* enemy);
    float releaseIn_ = -1;
};

} // namespace Skill

void RegisterRuveComponents();
