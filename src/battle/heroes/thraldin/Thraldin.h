#pragma once
// Thraldin: a melee hero built to hold a line. His unit adds a revival callback and a voice line;
// his skills carry the rest: a cleansing, armouring circle whose cooldown his kills shorten
// (0, button), a slam every few attacks (1), kill stacks of attack speed and life steal (2) and a
// chance to rise again where he fell (3).
#include <memory>
#include <vector>

#include "battle/core/bullets/UnitHandle.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/HeroSkill.h"
#include "battle/heroes/core/StackBar.h"
#include "data/skills/ThraldinSkillData.h"
#include "foundation/events/MulticastEvent.h"

class CircleBuff;

class Thraldin : public BaseHero {
public:
    // true: skill 3 raised him again; false: he died and stays dead until his revival time.
    MulticastEvent<bool> OnRevive;
    void ThraldinRevive(bool isRevive) { OnRevive.Raise(isRevive); }
    void PlaySkillVoice() { soundModule.PlaySound(Unit::SoundType::VOICE_SKILL0); }
};

namespace Skill {

class ThraldinSkill0 : public Unit::AimedHeroSkill<ThraldinSkillData0> {
public:
    float TIME_READY_SKILL = 0.07933f;
    float TIME_SHOW_REGION = 0.317f;
    int removeDebuffPrefab = 46;  // the cleansing circle's bullet id
    int buffPrefab = 47;          // the armour-and-resistance circle's bullet id
    int regionEffectId = 87;
    float cooldown = 0;  // earned back by kills, not yet applied
    bool isSkill = false;

    std::vector<Unit::TemplateField> Fields() override;
    const char* ReadyMessage() const override { return "ReadySkill0"; }
    void PlaySkill(engine::Vec3 position, const std::vector<BaseUnit*>& targets) override;
    void ReadySkill0();
    void ShowRegion();
    void Update() override;
    void OnDisable() override;
    std::vector<Unit::PoolTemplate> PoolTemplates() const override {
        return {{Unit::PoolTemplate::Kind::BULLET, removeDebuffPrefab}, {Unit::PoolTemplate::Kind::BULLET, buffPrefab}, {Unit::PoolTemplate::Kind::EFFECT, regionEffectId}};
    }
    // The armour-and-resistance circle of the latest cast while it holds.
    CircleBuff* LiveCircle() const { return circleBuff.Get(); }

private:
    void HandleOnKill(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    void HandleOnComplete() { circleBuff = engine::Ref<CircleBuff>(); }
    void StopWatch();
    float readyIn_ = -1, regionIn_ = -1;
    bool watching_ = false;
    float elapsed_ = 0, step_ = 0;
    engine::Ref<CircleBuff> circleBuff;
};

class ThraldinSkill1 : public Unit::HeroSkill<ThraldinSkillData1> {
public:
    int damageCircleId = 37;
    int stunCircleId = 42;
    int effectId = 162;
    float releaseDelay = 0.3f;
    int numberAttack = 1;

    std::vector<Unit::TemplateField> Fields() override;
    const char* ReadyMessage() const override { return "ReadySkill1"; }
    void OnReadyMessage() override;
    void OnLevel(int level) override;
    bool CheckCondition() override;
    void PlaySkill() override;
    void ReadySkill1();
    engine::Vec3 GetEffectPosition(BaseHero* hero) const;
    std::vector<Unit::PoolTemplate> PoolTemplates() const override {
        return {{Unit::PoolTemplate::Kind::BULLET, damageCircleId}, {Unit::PoolTemplate::Kind::BULLET, stunCircleId}, {Unit::PoolTemplate::Kind::EFFECT, effectId}};
    }
    void Update() override;
    void OnDisable() override { releaseIn_ = -1; }

private:
    void HandleOnHeroDealDamageAttack() { ++numberAttack; }
    float releaseIn_ = -1;
};

class ThraldinSkill2 : public Unit::HeroSkill<ThraldinSkillData2> {
public:
    float _numberStack = 0;
    float _numberStackCache = 0;
    engine::Ref<Unit::UI::StackBar> _killStackBar;  // the kill stacks shown over him

    void Awake() override;
    void OnLevel(int level) override;
    void StackKill();
    float GetBonusAttackSpeedByKill() const;
    float GetBonusLifeStealByKill() const;
    void BonusAttackSpeed();
    void RefundAttackSpeed();
    void BonusLifeSteal();
    void RefundLifeSteal();
    void OnDisable() override;
    float AppliedAttackSpeed() const { return attackSpeedApplied_; }

private:
    void HandleOnKill(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { StackKill(); }
    void OnDead(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    void HandleOnRevive(bool isRevive);
    void ShowStacks(bool canStack);
    // What the stacks changed, kept so that the refund gives back exactly that.
    float attackSpeedApplied_ = 0;
    float lifeStealApplied_ = 0;
};

class ThraldinSkill3 : public Unit::HeroSkill<ThraldinSkillData3> {
public:
    int rebornEffectId = 195;

    std::vector<Unit::TemplateField> Fields() override;
    void OnLevel(int level) override;
    bool CheckCondition() override;
    void PlaySkill() override;
    template <class F>
    void ReviceCacheExp(F&& revive);
    void Update() override;
    void OnDisable() override { phase_ = 0; }
    bool Rising() const { return phase_ != 0; }
    std::vector<Unit::PoolTemplate> PoolTemplates() const override { return {{Unit::PoolTemplate::Kind::EFFECT, rebornEffectId}}; }

private:
    void HandleOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    int phase_ = 0;  // 0 none, 1 lying (3 s), 2 rising (1.5 s), 3 one frame before "born"
    float wait_ = 0;
};

} // namespace Skill

void RegisterThraldinComponents();
