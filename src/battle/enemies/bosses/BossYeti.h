#pragma once
// BossYeti: a walking boss with three skills in this order: a charged ice blast that freezes and
// damages everything around it while it stands still and refuses debuffs (BossYetiSkill0), a smash
// that knocks out and hurls away the ground units in front of it (BossYetiSkill1), and a roar that
// puts a berserk buff on the units around it (BossYetiSkill2).
#include "battle/core/TemplateReads.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/BaseSkillEnemy.h"

class BossYeti : public WithTemplateFields<BossYeti, BaseEnemy> {
public:
    static constexpr engine::Vec3 SMASH_OFFSET_FLIP{0.643f, 0, 0};
    static constexpr engine::Vec3 SMASH_OFFSET{-0.643f, 0, 0};
    static constexpr engine::Vec3 ROAR_OFFSET_FLIP{0.147f, 0.994f, 0};
    static constexpr engine::Vec3 ROAR_OFFSET{-0.147f, 0.994f, 0};
    static constexpr engine::Vec3 ICE_AGE_OFFSET_FLIP{1.1f, 0, 0};
    static constexpr engine::Vec3 ICE_AGE_OFFSET{-1.1f, 0, 0};
    static constexpr int SMASH_BULLET = 30;
    static constexpr int ROAR_BULLET = 31;
    static constexpr int ROAR_EFFECT = 63;
    static constexpr int ICE_AGE_EFFECT = 65;
    static constexpr int CHARGE_EFFECT = 66;
    static constexpr int CHARGE_EFFECT_BODY = 67;
    // The ice blast's area (an IceAge bullet); without that template a damage circle whose hits
    // freeze stands in.
    static constexpr int FALLBACK_ICE_AGE_BULLET = 37;
    int iceAgeBullet = 32;
    int freezeEffect = 4;

    auto TemplateFields() { return std::forward_as_tuple("iceAgeBullet", iceAgeBullet, "freezeEffect", freezeEffect); }
    void Awake() override;
    void Init(const Map::WayPoint* wp) override;
    using BaseEnemy::Init;
    void ShowHealthBar() override;
    void UpdateManually() override;
    void OnCancelCombat() override;
    bool GetChallenged(BaseUnit* challenger) override;
    void ReadyToAttack();
    void SetIsAnim(int value);
    // Refuses every effect that is not a buff (the charge of the ice blast).
    void BossYeti_OnNewEffectAdded(DynamicEffect* effect);
    void SubscribeRefusal();
    int RefusalCount() const;
    int GetReadySkill() const;
    bool IsCharging() const;

    void Charge();
    void IceAge();
    void Smash();
    void Roar();
    void StopLife() override;

private:
    EffectEvent::Handler Refusal();
    int refusals_ = 0;
};

class BossYetiSkill0 : public Skill::BaseSkillEnemy {
public:
    static constexpr float TIME_CHARGE = 3.0f;
    bool IsPlaySkill = false;
    void Awake() override;
    void OnEnable() override;
    void PlaySkill() override;
    void ReadyAttack();
    void OnOwnerStop() override;
};

// A blow of his (the smash, the roar): the clip's trigger, the blow at the clip's hit and his
// hands free again at its end.
class BossYetiBlowSkill : public Skill::BaseSkillEnemy {
public:
    void Awake() override;
    void PlaySkill() override;
    void ReadyAttack();
    void OnOwnerStop() override;

protected:
    BossYetiBlowSkill(const char* trigger, void (BossYeti::*blow)()) : trigger_(trigger), blow_(blow) {}

private:
    const char* trigger_;
    void (BossYeti::*blow_)();
};

class BossYetiSkill1 : public BossYetiBlowSkill {
public:
    BossYetiSkill1() : BossYetiBlowSkill("skill1", &BossYeti::Smash) {}
};

class BossYetiSkill2 : public BossYetiBlowSkill {
public:
    BossYetiSkill2() : BossYetiBlowSkill("skill2", &BossYeti::Roar) {}
};
