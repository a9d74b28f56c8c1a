#pragma once
// BaseEnemy: an enemy walking its lane from its gate to the exit, the base of every enemy kind
// and boss. It runs a small state machine once per battle frame: MOVE walks from lane point to
// lane point; a blocker that challenges it stops it (ATTACK) and, once the blocker stands beside
// it, it strikes back with its melee attack or its first ready ACTIVE skill; when the blocker is
// gone it walks on. A kill pays `goldDrop` (and may drop gems: `gemDrop` with the chance
// `chanceDropGem` percent) through the kill event, raised once per life; the body goes back to
// the pool `timeDelayPushEnemy` seconds later. At the lane's last point it passes the gate, costs
// the player `cost` lives and goes back to the pool at once.
//
// Set-up order of one spawn: pool GetEnemy (SetData, then SetUpgradeData) -> Init(lane) -> the
// wave sets `gate` -> EventManager::OnNewEnemySpawned.
//
// Whatever the enemy started in a life (delayed calls, skills, summons, scenes of its own) ends
// with that life: StopLife() runs at death, at the gate and when the body is pooled.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "battle/core/ui/HealthBarModule.h"
#include "battle/core/units/BaseUnit.h"
#include "battle/enemies/EnemySounds.h"
#include "foundation/time/UpdateManager.h"

class BaseEnemyData;
class SkillData;
namespace Map {
class WayPoint;
}
namespace engine {
class Animator;
}
namespace Skill {
class BaseSkillEnemy;
}

class BaseEnemy;

// A component beside an enemy that wires itself to the enemy at every spawn (the enemy drops all
// handlers of its last life when it comes out of the pool).
class IEnemySpawnListener {
public:
    virtual ~IEnemySpawnListener() = default;
    virtual void OnEnemySpawn(BaseEnemy& enemy) = 0;
};

class BaseEnemy : public BaseUnit,
                  public ModuleUpdateManager::IUpdatable,
                  public AttackableTarget,
                  public EnemyMoves {
public:
    BaseEnemy* AsEnemy() override { return this; }
    const BaseEnemy* AsEnemy() const override { return this; }
    EnemyMoves* AsEnemyMoves() override { return this; }
    enum class AI_STATE : int { NONE = 0, MOVE = 1, ATTACK = 2, DIE = 3 };
    static constexpr int TIME_TO_UPDATE_DIRECTION = 10;

    // What every frame's walk reads sits together, first after the bases (next to the frame
    // loop's entry point): a battle walks hundreds of enemies a frame, and each further cache
    // line an enemy's step touches is a miss.
    AI_STATE AIState = AI_STATE::NONE;
    int nextPoint = 0;
    bool isReverseMove = false;
    float timeWaitMoveCurrent = 0;

private:
    float walked_ = 0;
    // The lane point numbered `goalIndex_` (-1: none kept), read again when `nextPoint` moves on
    // or the lane is replaced, so a walking step does not fetch the lane itself.
    mutable int goalIndex_ = -1;
    mutable engine::Vec3 goal_;
    // The object's first animator (or none) as the last look-up found it, with the object's
    // component count of changes at that look-up: while that is the same, so is the answer.
    mutable engine::Animator* anim_ = nullptr;
    mutable uint32_t animLookup_ = 0;
    // The component's object, kept here as well: the component's own pointer sits in a line that
    // a walking step reads nothing else from.
    mutable engine::Object* walkObject_ = nullptr;
    // Tells the frame loop what a walking step reads beside the enemy: its object's first lines
    // (the pose) and its animator's state.
    void KeepStepLines() const;
    engine::Object* WalkObject() const {
        if (!walkObject_) [[unlikely]] {
            walkObject_ = gameObject();
            KeepStepLines();
        }
        return walkObject_;
    }

public:

    int goldDrop = 0;
    int expGain = 0;
    int gemDrop = 0;
    int chanceDropGem = 0;
    std::vector<engine::Ref<Skill::BaseSkillEnemy>> skills;
    int gate = 0;
    int currentPoint = 0;
    bool isAnim = false;
    EnemySounds AttackSound, TakeDamageSound, DieSound, SkillSound, SpawnSound;
    float timeDelayPushEnemy = 3;
    bool HadCallEventDead = false;
    // The wave-scaling fractions last applied; summoners pass theirs on.
    float healthIncrease = 0, damageIncrease = 0, armorIncrease = 0, resistanceIncrease = 0, moveSpeedIncrease = 0;
    bool readyToAttack = false;

    float HealthIncrease() const { return healthIncrease; }
    float DamageIncrease() const { return damageIncrease; }
    float ArmorIncrease() const { return armorIncrease; }
    float ResistanceIncrease() const { return resistanceIncrease; }
    float MoveSpeedIncrease() const { return moveSpeedIncrease; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ReadFields(const nlohmann::json& fields) override;
    void UpdateManually() override;

    // --- set-up ---
    // Stats of the kind's record: the unit stats, gold, gems, lives, then the skill records.
    void SetData(const BaseUnitData* data) override;
    void SetEnemyData(const BaseEnemyData* data) { SetData(reinterpret_cast<const BaseUnitData*>(data)); }
    // Skill i gets record i; a skill without a record stays not ready.
    void SetSkillData(const std::vector<SkillData>& list);
    // Prepares a newly made enemy: clears its state and gathers its skill components.
    virtual void SetReferentNewEnemy();
    // Starts walking the lane from its first point (a lane needs two points).
    virtual void Init(const Map::WayPoint* wp);
    using BaseUnit::Init;
    void SetPath(const Map::WayPoint* wp, int gate);
    // Raises the maxima by the spawn's fractions (value x (1 + increase)).
    void SetUpgradeData(float healthIncrease, float damageIncrease, float armorIncrease, float resistanceIncrease,
                        float moveSpeedIncrease);

    // --- engagement (blockers) ---
    // A blocker (soldier or hero) takes the enemy on: it stops and takes the challenger as its
    // target. False, and the challenger's fight called off, when the enemy is dead.
    virtual bool GetChallenged(BaseUnit* challenger);
    // The unit holding this enemy in melee: its target while it fights one that still lives.
    // A blocker that is gone, dead or pooled holds it no longer, and it walks on at once.
    BaseUnit* Blocker() const;
    bool IsBlocked() const { return Blocker() != nullptr; }
    virtual void OnTargetComeClose(BaseUnit* target);
    void OnCancelCombat() override;
    void CheckCancelCombat();
    virtual void UpdateAIState();
    bool IsTarget(const BaseUnit* unit) const override { return unit && target.Get() == unit; }

    // --- combat ---
    // The melee blow at the attack clip's hit frame: a random damage at `target`.
    void Attack() override;
    void TakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                    BaseUnit* target) override;
    virtual void ShowHealthBar();
    // The small bar over the enemy (a boss-style bar for the kinds that show one).
    engine::Ref<HealthBarModule> healthBarModule;
    std::string GetUnitTagKey() const override;
    bool CheckCanTakeDamage() const override { return true; }
    void SetUnitDetectAttack(bool value) override;
    void Stun(float time) override;
    void RemoveStun() override;
    void HoldByResistanceBreak(float time) override;
    void ReleaseFromResistanceBreak() override;
    bool IsStunned() const { return isStun(); }
    bool IsSilenced() const { return isSilent(); }
    void SetSilent(bool v) { SetIsSilent(v); }
    virtual void ReadyToAttack();
    void SetReadyAttack(float time);
    void SetReadyAnim(float time);
    void ReadyToAnim() { isAnim = false; }
    void SetIsAnim(int value) { isAnim = value > 0; }

    // --- animation ---
    void SetTrigger(const std::string& key);
    void ResetTrigger(const std::string& key);
    void SetBool(const std::string& key, bool value);
    void ResetAnimMove();
    // True when the current animation state carries the tag. Without an animator the enemy acts
    // at once: "move" holds while walking, "idle" always.
    // By view: the callers name their tags as literals, which then build no string.
    bool IsAnimationTag(std::string_view tag) const;
    bool IsMoveTag() const; // IsAnimationTag("move"), for every frame's walk
    void SetFlip(bool flip) override;
    bool IsFlip() const { return flip_; }
    void UpdateDirection();
    void UpdateFlip(engine::Vec3 position);
    engine::Animator* Anim() const;

    // --- queries ---
    bool IsMove() const { return AIState == AI_STATE::MOVE; }
    bool IsMeleeAttack() const { return !IsDeath() && target && AIState == AI_STATE::ATTACK; }
    bool IsReadyAnim() const { return !isAnim; }
    bool CheckCanAttack() const { return readyToAttack && canAttack && !isStun() && !IsDeath(); }
    bool CheckCanSkill() const { return canAttack && !isSilent() && !isStun() && !IsDeath(); }
    bool CheckCanUseSkill() const { return readyToAttack && canAttack && !isStun() && !isSilent() && !isAnim; }
    bool CheckStopSkill() const { return IsDeath() || isStun() || isSilent(); }
    Skill::BaseSkillEnemy* GetSkill(int index) const;
    Skill::BaseSkillEnemy* GetSkillActiveReady() const;
    // Highest `order` first; equal orders keep their list order.
    void SortSkill();
    void SetState(AI_STATE s) { AIState = s; }

    // --- lane geometry ---
    virtual void SetDirection(engine::Vec3 d);
    engine::Vec3 Direction() const { return direction_; }
    engine::Vec3 GetFuturePosition(float time) override;
    engine::Vec3 WalkingDirection() override { return direction_; }
    void SetPoistion(engine::Vec3 position);
    void SetReverseMove(bool isReverse) override;
    void FindPoint(int currentPoint, float progress, float progressRate);
    engine::Vec3 GetRandomPoint(int currentPoint, float progress, float progressRate) const;
    void UpdateRandomPoint(int currentPoint, engine::Vec3 position);
    void FindPoint(int currentPoint, engine::Vec3 position);
    // Back to the lane's second point (the send-back bullet, some skills).
    void TelePort() override;
    virtual void TelePortChangeAI();
    // Distance walked along the lane so far (for choosing the enemy nearest the exit).
    float DistanceWalked() const { return walked_; }
    // A boss that nothing can target yet and that has not left its lane's start: its scene holds
    // it before it enters the field.
    bool IsHeldBeforeEntering() const;
    const std::vector<engine::Vec3>& Lane() const { return lane_; }
    const Map::WayPoint* Path() const { return path_; }
    int LastIndex() const { return int(lane_.size()) - 1; }

    // --- sounds ---
    virtual void PlayAttackSound();
    virtual void PlaySkillSound(int index);
    virtual void PlayDieSound();
    virtual void PlayTakeDamageSound();
    virtual void PlaySpawnSound();

    // Back to the pool now, cancelling its own pending returns.
    void PushEnemy();
    // Ends whatever this life started: delayed calls, skills and kind-specific routines.
    virtual void StopLife();
    // Whether the life numbered `life` (BaseUnit::Life) still runs: not dead, not passed the gate,
    // not pooled. A blow or summoning that lands later asks this first.
    bool StillInLife(unsigned life) const { return lifeRunning_ && Life() == life && !IsDeath(); }
    // Leaves the field as if it had walked through its gate (the battle counts it as passed).
    void CountAsPassed() { OnGetLastPoint(); }

protected:
    void HandleOnGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                           BaseUnit* target) override;
    virtual void OnGetLastPoint();
    void OnStepComplete();
    void OnReverseStepComplete();
    // Back to the pool (or switched off when there is none).
    void ReturnToPool();
    // Tells a blocker that the fight is off.
    static void CancelChallengerCombat(BaseUnit* challenger);
    void Schedule(void (BaseEnemy::*method)(), float time);
    void Unschedule(void (BaseEnemy::*method)());
    engine::Vec3 P(int i) const { return lane_[size_t(i)]; }
    bool ValidIndex(int i) const { return i >= 0 && i < int(lane_.size()); }
    void PlaceAt(engine::Vec3 p);
    // Keeps a walking direction without firing a move animation (kinds with a setter of their own).
    void StoreDirection(engine::Vec3 d) {
        direction_ = d;
        timeWaitMoveCurrent = 0;
    }

    bool flip_ = false;
    // Ranged enemies do not play their attack sound on every attack.
    bool playAttackSoundOnAttack_ = true;
    void SubscribeSounds();

    // One frame of walking towards the next lane point: arrival, else a step while the move clip
    // plays, else (with `keepTurning`) the wait timer that turns it again. True on arrival.
    bool WalkStep(float dt, bool keepTurning = true);
    // The lane point numbered `nextPoint`, or none when that is outside the lane.
    const engine::Vec3* Goal() const {
        if (goalIndex_ != nextPoint) {
            if (!ValidIndex(nextPoint)) return nullptr;
            goal_ = P(nextPoint);
            goalIndex_ = nextPoint;
        }
        return &goal_;
    }
    // The arrival half of the walking step: true when the enemy reached its next point this frame.
    bool ArriveStep(float dt);
    // The arrival half with the step's length, the enemy's place and its next point read already.
    bool ArriveAt(float step, engine::Vec3 pos, engine::Vec3 goal);
    // The arrival itself: on the point, `sqrDistance` from where the enemy stood.
    void Arrive(engine::Vec3 goal, float sqrDistance);
    // One blow at the blocker once the enemy may strike: the first ready active skill unless
    // silenced, else the attack clip (its event strikes; without a clip the strike lands at once).
    // The next blow waits for the attack speed.
    void StrikeBlocker();

private:
    void HandleAttackSound(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    void HandleTakeDamageSound(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    void HandleDieSound(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    void OnStunEnd();
    const Map::WayPoint* path_ = nullptr;
    std::vector<engine::Vec3> lane_;
    engine::Vec3 direction_;
    bool prepared_ = false;
    // From Init on a path until StopLife: a life whose skills and scenes may still run. A boss
    // that stands in NONE for a cast or a teleport is still living it when it is pooled.
    bool lifeRunning_ = false;
    // Rank among the spawner's active enemies (increasing in their order), 0 while pooled.
    friend class EnemySpawner;
    uint64_t activeRank_ = 0;
};
