#pragma once
// BaseHero: the player's controllable battle unit. A hero is made of modules: data (stats,
// level, experience, skill levels), movement (straight and path-finding moves, rally point, map
// limits), attack (detect ranges, target and engagement point), skills, animation, sound and
// skin. Each battle frame it runs its state machine (IDLE, RALLY, ATTACK, DIE, MOVE, SKILL):
// it rests and regenerates at its rally point, engages enemies that come near, walks where the
// player sends it, casts its button skill, and after a death revives at its last place.
//
// Every routine a hero runs (a move, an attack, a cast, a stun time-out) ends when it dies,
// revives or leaves the field (back to the pool), and the hero keeps no target across those.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/units/BaseUnit.h"
#include "battle/heroes/core/BaseHeroAnimationModule.h"
#include "battle/heroes/core/BaseHeroAttackModule.h"
#include "battle/heroes/core/BaseHeroDataModule.h"
#include "battle/heroes/core/BaseHeroMovementModule.h"
#include "battle/heroes/core/BaseHeroSoundModule.h"
#include "battle/heroes/core/BaseSkillHero.h"
#include "battle/heroes/core/HeroControlHooks.h"
#include "battle/heroes/core/HeroTypes.h"
#include "foundation/events/MulticastEvent.h"
#include "foundation/time/UpdateManager.h"

class HeroButton;
class BonusDamageItem;

class BaseHero : public BaseUnit, public ModuleUpdateManager::IUpdatable, public IUpdateAttackAnimationSpeed {
public:
    using StateUnit = Unit::StateUnit;
    using HeroMoveType = Unit::HeroMoveType;

    static constexpr int LAYER_HERO = 10;
    static constexpr int LAYER_RANGE = 11;
    const int UPGRADE_PURPLE_LEVEL_3 = 3;
    const int UPGRADE_PURPLE_LEVEL_5 = 5;

    MulticastEvent<> OnExpChange, OnHeroBeginAttack, OnHeroDealDamageAttack, HeroSelected, OnHeroInit;
    MulticastEvent<BaseHero*> OnHeroRevive;
    MulticastEvent<engine::Vec3> OnHeroMove;

    float timeCooldownRally = 3;
    float timeRevive = 10;
    float moveSpeedFast = 0;
    float limitMoveFast = 0;
    int level = 1;
    float exp = 0;
    float exp_up_level = 0;
    bool rendererOn = true;
    StateUnit myState = StateUnit::IDLE;
    float timeReviveCurrent = 0;
    float timeRandomIdleCurrent = 0;
    bool hideHealthBar = false;
    bool graveShown = false;
    bool auraShown = false;
    HeroMoveType heroMoveType = HeroMoveType::NOT_AI;
    float expRangeRadius = 3.5f;
    engine::Color selectedColor = engine::Color::White();  // selection tint (template "selectedColor")
    int rebornEffect = -1;  // effect spawned at the hero at every start of a life; -1 none

    // The analytics of a level-up (level, hero type name); the game installs it, tests may watch.
    static inline std::function<void(int level, const std::string& character)> LogHeroLevelUp;
    // Whether the battle interface is locked just now (a tap a moment after the last): a hero is
    // not selected then. Installed by the battle's wiring.
    static inline std::function<bool()> InterfaceLocked;

    BaseHero();
    BaseHero(const BaseHero&) = delete;
    BaseHero& operator=(const BaseHero&) = delete;
    ~BaseHero() override;

private:
    // The movement and skill modules are the kind's own where it moves or casts its own way
    // (a flight, a teleport); the hero owns them, and every caller reaches them through the
    // references below.
    std::unique_ptr<Unit::BaseHeroMovementModule> ownMovementModule_;
    std::unique_ptr<Unit::BaseHeroSkillModule> ownSkillModule_;

public:
    Unit::BaseHeroSoundModule soundModule;
    Unit::BaseHeroMovementModule& movementModule;
    Unit::BaseHeroAnimationModule animationModule;
    Unit::BaseHeroDataModule dataModule;
    Unit::BaseHeroSkillModule& skillModule;
    Unit::BaseHeroAttackModule attackModule;
    Unit::HeroSkinComponent heroSkinComponent;
    Unit::HeroDetectRange expRange;

    // Template fields besides the unit's: "id", "level", "limitMoveFast", "attackAnimationDuration",
    // "detectRange" (melee radius until the record sets it), "rangedDetect" (true: the hero
    // shoots), "expRange", "timeRevive", "timeCooldownRally", "rebornEffect", "sounds" {...},
    // "skins" [{"controllers": [...], "aura": ...}].
    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The engine frame: straight moves, animation waits, skill waits, the ranges.
    void Update() override;

    const std::string& MyName() const override;
    std::string GetUnitTagKey() const override { return "hero/hero_tag_" + std::to_string(id); }
    bool CheckCanTakeDamage() const override { return !isDead; }
    void SetUnitDetectAttack(bool value) override { SetLayerHero(value); }
    engine::Vec3 GetFuturePosition(float time) override;
    void Init() override;
    void OnCancelCombat() override;
    void SelectUnit() override;
    void Attack() override;
    void TakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                    BaseUnit* target) override;
    float GetModifyDealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                              BaseUnit* target) override;
    float BonusAttackSpeed(float bonus) override;
    void Stun(float time) override;
    void RemoveStun() override;
    void HoldByResistanceBreak(float time) override;
    void ReleaseFromResistanceBreak() override;

    void UpdateManually() override;
    // Re-times the attack animation to the present attack interval (also after a stat effect).
    void UpdateAttackAnimationSpeed() override;

    virtual void InitSkin();
    virtual void InitSkill();
    // Starts the hero in the battle (isFirst: it takes the field for the first time).
    virtual void InitHero(bool isFirst);
    virtual void PlaySkillSound(int skillIndex, int index = -1);
    virtual void Move(engine::Vec3 position, bool isAI);
    virtual void SetTriggerAnim(const std::string& id) { animationModule.SetTriggerAnimation(id); }
    virtual void ResetTriggerAnim(const std::string& id) { animationModule.ResetTriggerAnimation(id); }
    void SetBoolAnim(const std::string& id, bool value) { animationModule.SetBoolAnimation(id, value); }
    virtual void Dead();
    void SetDetectRange(bool value);
    void SetLayerHero(bool value);
    virtual void HeroAttack();
    virtual void StartMeleAttack();
    virtual void StartRangeAttack();
    virtual void AttackRange() {}
    // A ranged attack's bolt: a magic ball of the bullet pool's `bulletId` from `from` at `target`,
    // with a roll of the hero's ranged damage; its landing raises OnHeroDealDamageAttack while the
    // hero exists.
    void ShootMagicBall(int bulletId, engine::Vec3 from, BaseUnit* target);
    // The same bolt at the target the ranged attack started at, unless it or the hero died since.
    // True when the bolt left.
    bool ShootMagicBallAtRangedTarget(int bulletId, engine::Vec3 from);
    // The hero's ball (a pooled BallBullet of template `bulletId`, speed 10) from `from` at the target
    // the ranged attack started at, while that target still exists: it carries a roll of the ranged
    // damage with the hero's own damage type and strikes when it reaches the target; its arrival
    // raises OnHeroDealDamageAttack while the hero exists. True when the ball left.
    bool ShootBallAtRangedTarget(int bulletId, engine::Vec3 from);
    // A ranged attack with the hero's own clip: he faces the target, plays `trigger` and the
    // ranged sound; without an animator the shot leaves at once.
    void PlayRangeAttack(const std::string& trigger);
    // The effect `effectId` at the target's effect point, when the target still lives.
    void ShowEffectAtTarget(int effectId);
    virtual void PlayAttackSound() { soundModule.PlaySound(Unit::SoundType::ATTACK); }
    virtual void Skill(engine::Vec3 position);
    // The steps every hero's skill order starts with: the point put on the ground and kept as the
    // skill's, a dead hero only dies, a hero that may not cast now (silenced, stunned) keeps the
    // order for when he may. False when the order ends there.
    bool TakeSkillOrder(engine::Vec3& point);
    virtual void CancelSkill();
    virtual void UseAllSkillStack() {}
    virtual void SelectSkillHero() {}
    virtual void CancelSelectSkillHero() {}
    virtual bool CheckCanAutoSelectSkill() { return true; }
    virtual void PlaySkillActive(engine::Vec3 position, const std::vector<BaseUnit*>& targets);
    virtual void SetStun(float time);
    virtual void ExpireStun();
    virtual void SetHealth(float value, float offset);
    virtual void LoadData();
    // The purple-star hero upgrades: from level 3 debuffs are shortened (and short ones refused).
    void RegisterEventUpgradePurple();
    virtual void HandleOnHeroDealDamageAttack();
    virtual void Revive();
    virtual void SetAnimator(const std::vector<std::string>& controllers, const std::string& aura);
    // False marks a summon or clone that must not count as a hero (the item giant, hero 1, too).
    virtual bool IsRealHero() const { return id != 1; }

    // The player's tap on the map while the hero is selected (and the tutorial's orders).
    void HandleOnSelectPosition(engine::Vec3 point);
    // Experience for a kill near the hero; upExp false only re-checks the level.
    void SetExpEnemyKill(BaseUnit* enemy, bool upExp);

    void SetState(StateUnit state) { myState = state; }
    void SetReverseFlip();
    void ReadyToAttack() { attackModule.ReadyToAttack = true; }
    void ReloadAttack();
    void ResetReadyAttack();
    void ResetReadyAttack(float time);
    bool CheckCanUseSkill() const { return !isSilent() && !isStun(); }
    bool CheckIsMeleeAttack() const;
    bool IsNormalAttack() const;
    bool IsCloseToAttack();
    std::vector<BaseUnit*> GetEnemiesInSights() const { return attackModule.GetEnemyInSights(); }
    void ImmuneToSkill();
    void RemoveImmuneToSkill();
    void SetActiveHealthBar(bool isActive);
    void SetActiveAura(bool isActive);
    void SetControlUI();
    void UpdateEvent();
    void UpdateLifeStealEvent();
    void BonusDamageBaseOnArmor();
    void BonusDamageBaseOnResistance();
    float GetDamageBonus(BaseUnit* target, const BonusDamageItem* data);
    void InvokeEventOnHeroDealDamageAttack() { OnHeroDealDamageAttack.Raise(); }
    void SetIsAnimSkill(bool) {}
    bool HasRangedAttack() const { return attackModule.hasRangedDetect; }

    // The hero's buttons on the HUD, when it has them (see HeroControlHooks.h).
    Unit::IHeroButtonUI* HeroButtonUI() const;
    Unit::ISkillButtonUI* SkillButtonUI() const;
    // The drawn parts over and under the hero: health bar (background "health BG", fill
    // "heath"), aura and grave; each optional on the template.
    bool HealthBarShown() const;
    float HealthBarFill() const;
    bool AuraShown() const { return auraShown; }
    bool GraveShown() const { return graveShown; }

protected:
    // A kind with modules of its own hands them over here (none: the base module).
    BaseHero(std::unique_ptr<Unit::BaseHeroMovementModule> movement, std::unique_ptr<Unit::BaseHeroSkillModule> skills);

    // The target of the ranged attack under way, taken when it starts (the hit frame comes later,
    // when the hero's target may have changed); the kinds whose shot flies read it there.
    engine::Ref<BaseUnit> rangedTarget;

    void HandleOnGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                           BaseUnit* target) override;
    void HandleOnMoveComplete(engine::Vec3 position);
    void HandleOnMoveAnimationComplete();
    // Ends every routine of this life: move, combat, casts, waits, stun time-out.
    void EndRoutines();

private:
    void CheckMoveToRallyPoint(float dt);
    void CheckMoveBack();
    void CheckCanListenAttack();
    void UpdateRally(float dt);
    void UpdateDead(float dt);
    void UpdateAttack(float dt);
    void UpdateCheckAttack(float dt);
    bool CheckCancelAttackRange() const;
    bool CheckMoveTarget() const;
    bool CheckCanAttackTarget() const;
    void ChallengeTarget(BaseUnit* enemy);
    void TellTargetCameClose(BaseUnit* enemy);
    void ScanRanges();
    void OnMeleeEnter(BaseUnit* unit);
    void OnMeleeLeave(BaseUnit* unit);
    void OnRangeEnter(BaseUnit* unit);
    void OnRangeLeave(BaseUnit* unit);
    void OnExpEnter(BaseUnit* unit);
    void OnExpLeave(BaseUnit* unit);
    void HandleOnUnitKilledInRange(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                                   BaseUnit* victim);
    void HandleOnTakeDamageSound(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
        soundModule.PlaySound(Unit::SoundType::TAKEDAMAGE);
    }
    void HandleOnDieSound(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
        soundModule.PlaySound(Unit::SoundType::DIE);
    }
    void SetActiveGrave();
    void ShowGrave(bool shown);
    void HandleRevivalBonus(BaseHero* hero);
    void SpawnEffectAtHero(int effectId);
    void LifeStealHeal();
    void HandleDebuffShortening(DynamicEffect* effect);
    void StunTimeOut();
    void FaceTarget();

    bool setUp_ = false;
    bool expRangeDecided_ = false;
    std::vector<BaseUnit*> scanScratch_;              // the range scan's list, kept between frames
    std::vector<Unit::BaseSkillHero*> skillScratch_;  // the skills stepped this frame
    bool hasAnimator_ = false;
};
