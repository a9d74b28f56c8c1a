#pragma once
// EnemyNarazalMother: a boss that walks her lane like a ranged enemy, fires volleys of three laser
// beams at a unit in her range and fights a blocker in melee. Her skills wait for `SkillIsReady`.
// In campaign, challenge and hero-trial battles she has two scenes: at her third path point the
// battle freezes while she speaks four lines; at her death she speaks four more at normal speed
// while every other enemy dies and every bullet and effect is cleared. She refuses every status
// effect that is not a buff, except stat changes.
//
// A scene of hers never outlives her: when she dies, is pooled or destroyed while one runs, the
// time scale it saved, the HUD's touch and the camera are given back.
#include <array>
#include <string>

#include "battle/enemies/BaseRangedEnemy.h"
#include "battle/enemies/bosses/BossCamera.h"
#include "battle/enemies/skills/GrandoSummonSkills.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
}

class EnemyNarazalMother : public BaseRangedEnemy, public IGrandoSummoner {
public:
    static constexpr int ENEMY_ID = 30, MAX_LASER_COUNT = 3;
    static constexpr float TIME_DIE = 9.0f, TIME_CONTINUE_DIALOG = 2.0f, TIME_CONTINUE_DEAD_DIALOG = 2.0f;
    static constexpr int DISTANCE_POINT = 2;
    static constexpr float ZOOM_SIZE = 4.0f, TIME_ZOOM_CAMERA = 1.0f, TIME_ZOOM_CAMERA_DEAD = 0.6f;
    static constexpr int DIALOG_EFFECT = 78, LASER_IMPACT_EFFECT = 126, LASER_BEAM_EFFECT = 127;
    static constexpr float TIME_LASER_SHOT = 0.2f;  // between two shots when no clip calls them

    bool SkillIsReady = false;
    // Her grando summoning waits for her introduction too.
    bool IsSummonGrandoReady() const override { return SkillIsReady; }
    engine::Vec3 effectAttackRangePoint;
    engine::Ref<engine::SpriteRenderer> backRenderer, footRenderer;
    engine::Color textColor = engine::Color::White();
    EnemySounds DeadDisableSound, LaserDealDamageSound;
    bool isEndAttackRange = false;
    int laserCount = 0;
    engine::Vec3 tempPosition;
    std::array<std::string, 4> narazalInitDialog{"Fools, you really think that you can stop us?",
                                                 "Our Dark Lord has already awakened.", "And your journey ends here.",
                                                 "MWAHAHAHAHA!"};
    std::array<std::string, 4> narazalDeadDialog{"How? How can I lose to these rats? ", "Fine, I will show you my true\u2026.",
                                                 "What?? NO! Please my Lord please give me one more chance",
                                                 "ARGHHHHHHH!!"};

    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Init(const Map::WayPoint* wp) override;
    using BaseEnemy::Init;
    void ShowHealthBar() override;
    bool GetChallenged(BaseUnit* challenger) override;
    void UpdateAIState() override;
    void OnCancelCombat() override;
    void SetFlip(bool flip) override;
    void SetDirection(engine::Vec3 d) override;
    void SetMoveDirection(engine::Vec3 d);
    void AttackRange() override;
    void EventReadyAttackRange();
    void EventShowDeadDialog();
    void StopUpdateMoveAnimation();
    void SetMoveTrigger(const std::string& trigger);
    bool CheckCanShowDialog() const;
    void HandleOnNeweffectAdded(DynamicEffect* effect);
    engine::Vec3 EffectAttackRangePoint() const;
    void StopLife() override;

    // Scene state, for the HUD and tests.
    bool IsInEntrance() const { return entrance_; }
    bool IsInDeathScene() const { return deathScene_; }
    const std::string& ShownLine() const { return shownLine_; }

protected:
    void HandleOnGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                           BaseUnit* target) override;

private:
    engine::Routine IEInitDialog(float point);
    engine::Routine IEDialogInitTime();
    engine::Routine IEShowDeadDialog();
    engine::Routine IEDestroyUnit();
    engine::Routine IESetMoveAnimation(std::string trigger, float angle);
    void EndEntrance();
    void Say(const std::string& line, bool bottomLeft);
    void HideBubble();
    // A scene cut short gives back what it took (time scale, touch, camera).
    void EndScenesCleanly();

    engine::RoutineHandle moveAnim_, initDialog_, dialogInit_, deadDialog_, destroyUnit_;
    engine::Ref<BaseEffect> bubble_;
    std::string shownLine_;
    bool entrance_ = false, deathScene_ = false;
    Boss::SceneHold scene_;
};
