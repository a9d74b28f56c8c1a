#pragma once
// Roroz: the giant a battle item drops onto the field. He is not chosen before a battle and has
// no hero button: the item takes him from the hero pool, `Show` lands him at the tapped point
// with a ground strike (his only skill) and the item's bonuses (stun on hit, life steal, stats),
// and he leaves with a KO hit when the item's time is over. Tapping him lets the player send him
// to a point. He is no real hero and gives no soul.
//
// The item's bonuses are applied to the stats loaded for the hero, never on top of an earlier
// summon's: a reused Roroz object starts each summon from its own loaded stats.
#include <functional>
#include <memory>

#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/HeroSkill.h"
#include "data/skills/RorudiSkillData.h"

class RorozItemData;

class Roroz : public BaseHero {
public:
    static inline const engine::Vec3 ROROZ_CAMERA_SHAKE{0, 0.3f, 0};
    static constexpr float TIME_ROROZ_DIE = 0.278f;
    // The interface's target selection (the player taps where Roroz goes); the battle interface
    // installs it at start-up.
    static inline std::function<void()> EnterTargetState;

    float cooldown = 60;
    int stunEffectId = 12;  // template "stunEffect"
    bool isFirstSetData = true;
    std::shared_ptr<RorozItemData> data;

    void ReadFields(const nlohmann::json& fields) override;
    void Start() override;
    void OnDisable() override;

    void Show(engine::Vec3 point, std::shared_ptr<RorozItemData> itemData);
    void ApplyUpgrade(std::shared_ptr<RorozItemData> itemData);
    void Hide();
    void Dead() override;
    void PlaySoundRecall() { soundModule.PlaySound(Unit::SoundType::SKILL0, -1); }
    bool CanGetSoul() const override { return false; }
    bool IsRealHero() const override { return false; }
    // The arrival is under way (1.4 s): he cannot be hit and detects nobody.
    bool IsArriving() const { return arrivalStep_ > 0; }

    void Roroz_HeroSelected();
    void EventManager_TargetDone(engine::Vec3 point, bool isSuccess);
    void EventManager_UIStateChanged();

protected:
    void Update() override;

private:
    void RorozHandleOnDealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                                 BaseUnit* target);
    void Inactive();
    void ArrivalStep();
    void UndoUpgrade();

    // What the last ApplyUpgrade added, taken back before the next one.
    struct Applied {
        float lifeSteal = 0, health = 0, armor = 0, resistance = 0, damage = 0, attackSpeed = 0;
    } applied_;
    int arrivalStep_ = 0;
};

namespace Skill {

// The landing strike: drops a landing area under Roroz. No cooldown, no hero-skill event.
class RorozSkill0 : public Unit::HeroSkill<RorozSkillData0, Unit::SkillRecordCopy::SHARED> {
public:
    using Unit::BaseSkillHero::SetDataAllLevel;
    void PlaySkill(engine::Vec3 position, const std::vector<BaseUnit*>& targets) override;
    void DealDamage();
    using Unit::BaseSkillHero::PlaySkill;
};

// The pooled landing area: hits and stuns the enemies under it during its first 0.1 s.
class RorozReadySkill0 : public Unit::HeroSkill<RorozSkillData0, Unit::SkillRecordCopy::SHARED> {
public:
    int effectId = 12;  // the stun put on the enemies hit (template "effect")
    void ReadFields(const nlohmann::json& fields) override;
    using Unit::BaseSkillHero::SetDataAllLevel;
    void Init() override;
    void Hide() override;
    void Update() override;
    bool Touching() const { return touching_; }

private:
    void StopTouching() { touching_ = false; }
    void StunHit();
    bool touching_ = false;
    std::vector<engine::Ref<BaseUnit>> hit_, toStun_;
};

} // namespace Skill
