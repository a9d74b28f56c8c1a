#pragma once
// Zedad (code name Dado): the archer hero. Her button skill lobs a frost arrow that hurts where it
// lands and freezes the enemies there; skills 1 and 2 keep her crit chance and attack speed
// bonuses up to date when effects that change her attack come or go; skill 3 replaces a ranged
// attack by a volley of ten arrows on the target's predicted place that hurts and slows.
//
// The passive bonuses are refreshed from the composed stats of each life: a revival starts from
// the record's first change again, so no bonus of an earlier life is taken off twice.
#include <memory>
#include <vector>

#include "battle/core/bullets/UnitHandle.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/HeroSkill.h"
#include "engine/physics/Collider2D.h"
#include "data/skills/ZedadSkillData.h"
#include "data/skills/SkillData.h"

class DynamicEffect;

// The battle hero's stats as the skill records' stat helpers change them.
class HeroBattleStats : public IBattleHeroStats {
public:
    explicit HeroBattleStats(BaseUnit& u) : u_(u) {}
    float& AttackSpeedStat() override { return u_.attackSpeed; }
    int& CritChanceStat() override { return u_.critChance; }
    float& ResistanceStat() override { return u_.resistance; }
    float& MinDamageStat() override { return u_.minDamage; }
    float& MaxDamageStat() override { return u_.maxDamage; }
    float& MinRangedDamageStat() override { return u_.minRangedDamage; }
    float& MaxRangedDamageStat() override { return u_.maxRangedDamage; }

private:
    BaseUnit& u_;
};

class Dado : public BaseHero {
public:
    int myArrowId = 0;
    bool effectsShown = true;
    engine::Vec3 _firePoint{0, 0.427f, 0};

    void ReadFields(const nlohmann::json& fields) override;
    void Init() override;
    void InitSkill() override;
    void AttackRange() override;
    void OnHideAllObjEffect() override { effectsShown = false; }
    engine::Vec3 firePoint();
    void HandleOnFlyFinish(BaseUnit*) { OnHeroDealDamageAttack.Raise(); }
};

namespace Skill {

class DadoSkill0 : public Unit::CooldownHeroSkill<ZedadSkillData0> {
public:
    int skillReadyPrefab = 20;    // the frost arrow's skill object id
    float releaseTime = 0.7336f;  // from the cast to the arrow leaving
    float flyTime = 0.75f;
    int frostAreas = 0;  // frost arrows thrown (for the battle report and tests)
    engine::Vec3 position;

    std::vector<Unit::TemplateField> Fields() override;
    const char* ReadyMessage() const override { return "ReadySkill0"; }
    void PlaySkill(engine::Vec3 position, const std::vector<BaseUnit*>& targets) override;
    void ReadyPlaySkill0();
    float CalcualteDamage() const;
    void Update() override;
    void OnDisable() override { releaseIn_ = -1; }
    std::vector<Unit::PoolTemplate> PoolTemplates() const override { return {{Unit::PoolTemplate::Kind::SKILL_OBJECT, skillReadyPrefab}}; }

private:
    float releaseIn_ = -1;
};

// Skills 1 and 2: the passive refreshers.
class DadoStatSkill : public Unit::BaseSkillHero, public Unit::IInitializable {
public:
    void SetDataAllLevel(std::shared_ptr<ISkillData> record) override;
    void SetData(int level) override;
    void Initialize() override;
    void BonusStats();
    void OnDisable() override;

protected:
    virtual bool Reacts(const DynamicEffect* effect) const = 0;
    std::shared_ptr<ISkillData> mine_, first_;

private:
    void OnStatsChange(DynamicEffect* effect);
    void OnStatsRemoved(BaseUnit*, DynamicEffect* effect) { OnStatsChange(effect); }
    bool applied_ = false;
};

class DadoSkill1 : public DadoStatSkill {
protected:
    bool Reacts(const DynamicEffect* effect) const override;
};

class DadoSkill2 : public DadoStatSkill {
protected:
    bool Reacts(const DynamicEffect* effect) const override;
};

class DadoSkill3 : public Unit::HeroSkill<ZedadSkillData3> {
public:
    int arrowId = 0;
    int dadoReadySkill3 = 21;  // the impact area's skill object id
    int slowEffectId = 19;
    float releaseDelay = 0.3f;
    float AoE = 0.3f;
    float time = 0.5f;
    engine::Vec3 posTarget;

    std::vector<Unit::TemplateField> Fields() override;
    const char* ReadyMessage() const override { return "ReadySkill3"; }
    void OnReadyMessage() override;
    bool CheckCondition() override;
    void PlaySkill() override;
    void ReadySkill3();
    void DealDamage();
    void Update() override;
    void OnDisable() override { releaseIn_ = dealIn_ = -1; }

private:
    UnitHandle enemy_;
    float releaseIn_ = -1, dealIn_ = -1;
};

// The volley's impact area, a pooled skill object: it gathers the enemies that enter its circle and,
// 0.1 s after it opens, strikes and slows those it gathered, once each; it stays for the slow's time.
class DadoReadySkill3 : public Unit::HeroSkill<ZedadSkillData3>, public engine::TriggerHandler2D {
public:
    static constexpr float HIT_DELAY = 0.1f;
    int slowPrefab = 19;
    std::vector<UnitHandle> list;  // the enemies that entered, in order
    int hits = 0;                  // enemies struck by this area (for tests and the battle report)

    std::vector<Unit::TemplateField> Fields() override;
    using Unit::BaseSkillHero::SetDataAllLevel;
    void Init() override;
    void Show() override;
    void Hide() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void IShow();
    bool struck_ = false;
};

} // namespace Skill

void RegisterDadoComponents();
