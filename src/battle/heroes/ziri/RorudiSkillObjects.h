#pragma once
// The pooled skill objects of Ziri's strike and war banner.
//
// RorudiReplySkill1, the strike area: for its first 0.1 s every ground enemy entering its circle is
// struck; then it shows its splash and returns to the pool.
//
// RorudiReplySkill3, the war banner: planted in front of him, it waits for its animation's cue, then
// shortens the attack interval of every allied unit inside it for as long as it stands, and gives
// each one back exactly what it took when the unit leaves or the banner goes. It needs no hero: it
// stands its time whatever becomes of him.
#include <map>
#include <utility>

#include "battle/core/bullets/UnitHandle.h"
#include "battle/heroes/core/BaseHeroSoundModule.h"
#include "battle/heroes/core/HeroSkill.h"
#include "data/skills/RorudiSkillData.h"
#include "engine/physics/Collider2D.h"

namespace Skill {

class RorudiReplySkill1 : public Unit::HeroSkill<RorudiSkillData1>, public engine::TriggerHandler2D {
public:
    static constexpr float HIT_TIME = 0.1f;
    static constexpr float EFFECT_TIME = 2.0f;
    int effectPrefab = 5;  // the splash where it lands
    int hits = 0;          // enemies struck (tests and the battle report)

    std::vector<Unit::TemplateField> Fields() override { return {{"effectPrefab", &effectPrefab}}; }
    using Unit::BaseSkillHero::SetDataAllLevel;
    void Init() override;
    void Show() override;
    void Hide() override;
    void DeadDamage();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    bool Striking() const { return striking_; }

private:
    bool striking_ = false;
};

class RorudiReplySkill3 : public Unit::HeroSkill<RorudiSkillData3>, public engine::TriggerHandler2D {
public:
    int effectPrefab = 87;  // the banner's glow on the ground
    Unit::HeroSound sound;  // its horn, one clip at random
    float ratio = 1;

    std::vector<Unit::TemplateField> Fields() override { return {{"effectPrefab", &effectPrefab}}; }
    void ReadFields(const nlohmann::json& f) override;
    void Awake() override;
    void OnDisable() override;
    using Unit::BaseSkillHero::SetDataAllLevel;
    void Init() override;
    void Show() override;
    void Hide() override;
    void DealDamage();
    void ShowEffect();
    void CheckAttackSpeedUp(BaseUnit* unit);
    void CheckAttackSpeedDown(BaseUnit* unit);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    bool Raised() const { return raised_; }
    size_t Boosted() const { return mapEnemy.size(); }

private:
    BaseUnit* UnitOf(engine::Collider2D& other) const;
    void GiveAllBack();
    std::map<BaseUnit*, std::pair<UnitHandle, float>> mapEnemy;  // unit -> (its life, interval taken)
    bool raised_ = false;
};

} // namespace Skill
