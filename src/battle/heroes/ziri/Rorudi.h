#pragma once
// Ziri (code name Rorudi): a melee hero who leaps into fights. His button skill leaps to the tapped
// point and lands with a shockwave that hurts and stuns ground enemies, every enemy hit taking
// time off the cooldown; skill 1 strikes a small area at the target of every attack; skill 2 may
// execute a non-boss target and heal him; skill 3 plants a war banner that shortens the attack
// interval of the allies inside it. The banner's speed-up ends with the banner and with him:
// every unit gets back exactly what it was given.
#include <map>
#include <memory>
#include <vector>

#include "battle/core/bullets/UnitHandle.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/HeroSkill.h"
#include "engine/physics/Collider2D.h"
#include "data/skills/RorudiSkillData.h"

class DynamicEffect;

class Rorudi : public BaseHero {
public:
    void SetStun(float time) override;
    // The leap: straight to the point in two thirds of `time`, refusing debuffs on the way.
    void Jump(engine::Vec3 endPos, float time);
    void Update() override;
    bool InFlight() const { return controlIn_ > 0; }

private:
    void HandleOnJumpComplete(engine::Vec3 position);
    void HandleOnNewEffectAdded(DynamicEffect* effect);
    void EndFlight();
    float controlIn_ = 0;
};

namespace Skill {

class RorudiSkill0 : public Unit::AimedHeroSkill<RorudiSkillData0> {
public:
    static constexpr float TIME_READY_SKILL = 0.4f;
    static constexpr float JUMP_ANIMATION = 0.7536667f;
    float timeJump = 0.9f;
    int rorudiReadySkill0 = 5;  // the landing shockwave's skill object id
    engine::Vec3 position;
    int _enemiesHits = 0;
    float _coolDownTime = 0;

    std::vector<Unit::TemplateField> Fields() override;
    const char* ReadyMessage() const override { return "ReadySkill0"; }
    void OnLevel(int level) override;
    void PlaySkill(engine::Vec3 position, const std::vector<BaseUnit*>& targets) override;
    void DealDamageSkill0();
    void Update() override;
    void OnDisable() override { landIn_ = -1; }

private:
    float landIn_ = -1;
};

// The landing shockwave, a pooled skill object: it lists every enemy entering its circle (one that
// enters twice is listed twice), and at its animation's cue strikes and then stuns the ground enemies
// of its list; each one struck shortens the button's running cooldown. It stays for the stun's time.
class RorudiReplySkill0 : public Unit::HeroSkill<RorudiSkillData0>, public engine::TriggerHandler2D {
public:
    static constexpr float JUMP_ANIMATION = RorudiSkill0::JUMP_ANIMATION;
    int effect = 12;  // the stun effect
    std::vector<UnitHandle> list;
    int _enemiesHits = 0;
    float _coolDownTime = 0;
    std::function<void(RorudiReplySkill0*)> onDealDamage;  // told after the blow (the skill keeps the figures)

    std::vector<Unit::TemplateField> Fields() override;
    void Awake() override;
    using Unit::BaseSkillHero::SetDataAllLevel;
    void Init() override;
    void Hide() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void DealDamage();
    float CalcualteDamage() const;
    float GetCoolDownTime();

private:
    void IEStun(BaseUnit* enemy);
    bool dealt_ = false;
};

class RorudiSkill1 : public Unit::HeroSkill<RorudiSkillData1> {
public:
    int RorudiReadySkill1 = 6;   // the strike area's skill object id
    int strikes = 0;

    std::vector<Unit::TemplateField> Fields() override { return {{"readySkill1", &RorudiReadySkill1}}; }
    std::vector<Unit::PoolTemplate> PoolTemplates() const override { return {{Unit::PoolTemplate::Kind::SKILL_OBJECT, RorudiReadySkill1}}; }
    void OnLevel(int level) override;
    void DealDamage(engine::Vec3 position);

private:
    void HandleOnAttack(float, DamageType, AttackType, BaseUnit*, BaseUnit* target);
};

class RorudiSkill2 : public Unit::HeroSkill<RorudiSkillData2> {
public:
    int executeEffectId = 7;  // the flare over an executed enemy ("executeEffect"); -1 none

    std::vector<Unit::TemplateField> Fields() override { return {{"executeEffect", &executeEffectId}}; }
    void OnLevel(int level) override;
    void DealDamage(BaseUnit* target);
    void Healing();

private:
    void HandleOnAttack(float, DamageType, AttackType, BaseUnit*, BaseUnit* target);
};

class RorudiReplySkill3;

class RorudiSkill3 : public Unit::HeroSkill<RorudiSkillData3> {
public:
    float releaseDelay = 0.3f;  // the fallback release when no clip plays
    int rorudiReadySkill3 = 7;   // the banner's skill object id

    std::vector<Unit::TemplateField> Fields() override;
    const char* ReadyMessage() const override { return "ReadySkill3"; }
    void OnReadyMessage() override;
    void OnLevel(int level) override;
    void PlaySkill() override;
    void ReadySkill3();
    void Update() override;
    void OnDisable() override { releaseIn_ = -1; }
    // The banner planted last, while it stands.
    RorudiReplySkill3* Banner() const;
    bool BannerUp() const;
    size_t Boosted() const;
    std::vector<Unit::PoolTemplate> PoolTemplates() const override { return {{Unit::PoolTemplate::Kind::SKILL_OBJECT, rorudiReadySkill3}}; }

private:
    float releaseIn_ = -1;
    engine::Ref<RorudiReplySkill3> banner_;
};

} // namespace Skill

void RegisterRorudiComponents();
