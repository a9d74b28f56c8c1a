#pragma once
// Doda's four skills. Skill 0 (button): five burning slashes towards the tapped point that poison
// what they cross. Skill 1 (automatic): a roar that hurts, stuns and cuts armour and resistance
// around him. Skill 2 (passive): a battle aura raising his crit chance and damage by the units
// inside it. Skill 3 (automatic): the rage power-up once his gauge is full. Each of the first
// three uses its second set of values while the power-up is on.
#include <memory>
#include <string>
#include <vector>

#include "battle/core/bullets/UnitHandle.h"
#include "battle/core/units/BaseUnit.h"
#include "battle/heroes/core/BaseSkillHero.h"
#include "battle/heroes/core/HeroDetectRange.h"
#include "battle/heroes/core/HeroSkill.h"
#include "data/skills/DodaSkillData.h"

class Doda;

class DamageFanShape;

namespace Skill {

enum class DirectionType : int { UPDOWN = 0, LEFTRIGHT = 1, OTHER = 2 };

class DodaSkill0 : public Unit::AimedHeroSkill<DodaSkillData0> {
public:
    int poisonEffectId = 21;
    int gethurtEffectId = -1;
    float angleLeftRight = 20;
    float angleUpDown = 60;
    int stack = 5;
    float deltaTime = 0.1f;
    int burningBulletPrefab = 90;  // the slash (a BurningSlashBullet template)
    engine::Vec3 position;
    float time = 0, damage = 0, size = 0, damagePercent = 0;
    DirectionType direction = DirectionType::LEFTRIGHT;
    bool isFullStack = false;

    // "poisonEffect", "gethurtEffect", "angleLeftRight", "angleUpDown", "stack", "deltaTime",
    // "burningBulletPrefab".
    std::vector<Unit::TemplateField> Fields() override;
    void Awake() override;
    void OnLevel(int level) override;
    void PlaySkill(engine::Vec3 position, const std::vector<BaseUnit*>& targets) override;
    void ReadySkill0();
    DirectionType GetDiretionType(engine::Vec3 direction) const;
    void HandleOnDetechEnemy(BaseUnit* enemy);
    void Update() override;
    void OnDisable() override;

private:
    void Launch(int index);
    float readyIn_ = -1;   // time to the release, or < 0
    int toLaunch_ = 0;     // slashes of the cast still to leave
    float launchIn_ = 0;
    int launched_ = 0;     // slashes of the cast that left
    engine::Vec3 origin_;
};

class DodaSkill1 : public Unit::HeroSkill<DodaSkillData1> {
public:
    int fanDamagePrefab = 74;  // the roar's damage area (a DamageFanShape template)
    int stunEffectId = 12;
    int armorCutEffectId = 51;
    int roarEffectId = 63;
    int roarAuraEffectId = -1;
    float releaseDelay = 0.3f;  // the roar's hit frame when no clip calls it
    bool cancelCombat = false;

    std::vector<Unit::TemplateField> Fields() override;
    void Awake() override;
    void OnLevel(int level) override;
    void PlaySkill() override;
    void ReadySkill1();
    void SetCancelCombat(bool flag) { cancelCombat = flag; }
    void ResetReadySkill1();
    void Update() override;
    void OnDisable() override;

private:
    void ApplyToVictims();
    float releaseIn_ = -1;
    float victimsIn_ = -1;
    std::vector<UnitHandle> victims_;
    engine::Ref<DamageFanShape> fanDamage_;
};

class DodaSkill2 : public Unit::HeroSkill<DodaSkillData2> {
public:
    Unit::HeroDetectRange myRange;
    float critChanceBonus = 0, attackBonus = 0;

    void Awake() override;
    void OnLevel(int level) override;
    void ApplyBonus(float crit, float attack);
    void Update() override;
    void OnDisable() override;

private:
    void HandleOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    bool running_ = false;
    float tick_ = 0;
};

class DodaSkill3 : public Unit::HeroSkill<DodaSkillData3> {
public:
    bool isBuff = false;
    float attackSpeedBonus = 0;  // the attack-interval change in force
    float moveSpeedBonus = 0;    // the move-speed change in force
    // The skill button's icon: [0] normal, [1] while powered up.
    std::vector<std::string> skillSprites;

    // Besides the skill's: "skillSprites" [normal, powered up].
    void ReadFields(const nlohmann::json& fields) override;
    void OnLevel(int level) override;
    bool CheckCondition() override;
    void PlaySkill() override;
    void Buff();
    void RemoveBuff();
    void AddAttackSpeed(float offset);
    void StopSkill();
    void Expire();
    void Update() override;
    void OnDisable() override;
    bool PowerRunning() const { return elapsed_ >= 0; }

private:
    void HandleOnKill(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    void HandleOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    void EndPower();
    void ShowButtonIcon(size_t index);
    Doda* doda() const;
    float elapsed_ = -1;   // time into the power-up, < 0 when none runs
    float duration_ = 0;
    float drained_ = 0;
    bool expiring_ = false;  // the time is over; waiting for Doda to stop walking
};

} // namespace Skill
