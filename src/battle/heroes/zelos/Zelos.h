#pragma once
// Zelos: a melee hero who drains. His button skill raises a draining aura around him (pulses of
// damage and slow, healing him and the other heroes, its cooldown cut per enemy it reaches,
// debuffs refused while it lasts); enemies dying near him may rise as skeleton troops that fight
// for him for a while (a large one after every few small ones); his attacks may ready a magic
// blast on the ground enemies around him; and each kill adds a stack of bonus damage until he
// dies. Whatever a skill adds to him it takes back exactly when it ends or he dies.
#include <memory>
#include <vector>

#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/HeroSkill.h"
#include "battle/heroes/core/HeroData.h"
#include "battle/heroes/core/HeroDetectRange.h"
#include "data/skills/ZelosSkillData.h"

class Soldier;
namespace Unit::UI {
class StackBar;
}

class Zelos : public BaseHero {
public:
    Unit::HeroSound VoiceSound;

    // "voiceSound" {Audios, ratio} besides the hero's fields.
    void ReadFields(const nlohmann::json& fields) override;
    void Attack() override;
    void HeroAttack() override;
    // A move asked during a skill animation waits for the animation to end.
    void Move(engine::Vec3 position, bool isAI) override;
    void Update() override;
    bool MovePending() const { return movePending_; }

private:
    void StartMove();
    engine::Vec3 position_;
    bool movePending_ = false;
};

namespace Skill {

class ZelosReadySkill0;
class ZelosReadySkill1;

// Button skill: the draining aura.
class ZelosSkill0 : public Unit::HeroSkill<ZelosSkillData0, Unit::SkillRecordCopy::SHARED> {
public:
    static constexpr float REDUCE_COOLDOWN_MIN = 0.2f;
    static constexpr float TIME_COOLDOWN_MIN = 1.0f;
    static constexpr float SKILL_TIME_INIT = 0.667f;
    static constexpr int SLOW = 19;
    static constexpr int REGEN = 55;

    int auraPrefab = 40;  // the aura's skill object id
    std::vector<engine::Ref<BaseUnit>> listCooldownEnemy;
    float damage = 0;
    int cooldownReduce = 0;
    bool isEndSkill = true;

    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRecord() override;
    using Unit::BaseSkillHero::SetDataAllLevel;
    void OnLevel(int level) override;
    Unit::SkillButtonData GetSkillButtonData() const override { return CooldownButton(mySkill && Level >= 0 ? mySkill->cooldown() : 0); }
    void PlaySkill(engine::Vec3 position, const std::vector<BaseUnit*>& targets) override;
    using Unit::BaseSkillHero::PlaySkill;
    void Update() override;

    // The clip's release: the aura appears and its pulses start.
    void ShowBorder();
    void HandleCircleDamage(BaseUnit* enemy);
    void HealthAllyHeroes(float amount);
    void UpdateCooldown(int count);
    float CooldownRemaining() const { return cooldownRemaining_; }
    bool Pulsing() const { return phase_ == Phase::PULSE; }
    bool RefusingDebuffs() const { return refusing_; }

private:
    enum class Phase { NONE, WAIT, PULSE };
    void HandleOnNewEffectAdded(DynamicEffect* effect);
    void Pulse();
    void EndPulses();
    void StopRefusing();
    Phase phase_ = Phase::NONE;
    float wait_ = 0, time_ = 0, timeCurrent_ = 0, window_ = 0;
    float cooldownRemaining_ = 0, refusalLeft_ = 0;
    bool refusing_ = false;
    engine::Ref<ZelosReadySkill0> efAura;
};

// The visible aura: a border ring, then the aura, hidden again after the skill's time.
class ZelosReadySkill0 : public Unit::HeroSkill<ZelosSkillData0, Unit::SkillRecordCopy::SHARED> {
public:
    float timeBorder = 0.5f;
    using Unit::BaseSkillHero::SetDataAllLevel;
    void Init() override;
    void Show() override;
    void Stop() override { Hide(); }
    void Hide() override;
    bool AuraShown() const { return auraShown_; }

private:
    void IShowAura();
    void StopParticle();
    void Push();
    bool auraShown_ = false, hiding_ = false;
};

// Passive: enemies dying near Zelos may rise as skeleton troops.
class ZelosSkill1 : public Unit::HeroSkill<ZelosSkillData1, Unit::SkillRecordCopy::SHARED> {
public:
    int smallSkeletonPrefab = 41, largeSkeletonPrefab = 42;
    // The stat tables of the small and the large skeleton (template "textData": two table texts).
    std::string textData[2];
    Unit::HeroData skeletonData[2];
    Unit::HeroDetectRange _range;
    int numberSkeletonAppear = 0;
    int currentSkeletonNumber = 0;

    void ReadFields(const nlohmann::json& fields) override;
    void OnRecord() override;
    using Unit::BaseSkillHero::SetDataAllLevel;
    void OnLevel(int level) override;
    void Update() override;
    void OnDisable() override;
    void ReviveSkeleton(engine::Vec3 point);
    // Every skeleton still standing falls (its hero died or left the field).
    void StopAllSkeletons();
    int LiveSkeletons() const;

private:
    void HandleOnHeroKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { StopAllSkeletons(); }
    std::vector<engine::Ref<ZelosReadySkill1>> raised_;
    void HandleEnemyInRange(BaseUnit* unit);
    void HandleEnemyOutRange(BaseUnit* unit);
    void HandleOnGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                           BaseUnit* target);
};

// One skeleton troop, pooled: it fights for the record's time and then falls.
class ZelosReadySkill1 : public Unit::HeroSkill<ZelosSkillData1, Unit::SkillRecordCopy::SHARED> {
public:
    static constexpr int SKELETON_ID = -107;
    std::function<void(ZelosReadySkill1*)> OnGetKill;

    using Unit::BaseSkillHero::SetDataAllLevel;
    void SetData(const Unit::HeroData& row, engine::Vec3 point);
    using Unit::BaseSkillHero::SetData;
    void Init() override;
    void Stop() override;
    void OnDisable() override;
    Soldier* Skeleton();
    bool Standing() const { return standing_; }

private:
    void Push();
    engine::Ref<Soldier> skeleton_;
    bool standing_ = false;
};

// Automatic: an attack may ready a magic blast on the ground enemies around Zelos.
class ZelosSkill2 : public Unit::HeroSkill<ZelosSkillData2, Unit::SkillRecordCopy::SHARED> {
public:
    Unit::HeroDetectRange _range;
    int random = 0;

    void Awake() override;
    void OnRecord() override;
    using Unit::BaseSkillHero::SetDataAllLevel;
    void OnLevel(int level) override;
    void PlaySkill() override;
    using Unit::BaseSkillHero::PlaySkill;
    void ReadySkill2();

private:
    void HandleOnAttack(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                        BaseUnit* target);
};

// Passive: kill stacks of bonus damage, lost at death.
class ZelosSkill3 : public Unit::HeroSkill<ZelosSkillData3, Unit::SkillRecordCopy::SHARED> {
public:
    engine::Ref<Unit::UI::StackBar> _killStackBar;
    bool _checkPlaySoundFull = false;
    int _currentStack = 0;
    float damageBonus = 0;

    void Awake() override;
    void OnDisable() override;
    void OnRecord() override;
    using Unit::BaseSkillHero::SetDataAllLevel;
    void OnLevel(int level) override;
    void ApplyBonus(BaseUnit* unit, float bonus);
    void RemoveBonus(BaseUnit* unit);

private:
    void HandleOnKill(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker, BaseUnit* target);
    void OnDeath(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker, BaseUnit* target);
};

} // namespace Skill
