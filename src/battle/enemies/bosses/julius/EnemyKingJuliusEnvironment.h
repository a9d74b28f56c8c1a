#pragma once
// EnemyKingJuliusEnvironment: the throne king of the King Julius map, a stationary unit of the
// map's scene (no wave spawns it, no pool owns it; nothing ever targets it). Hidden until the
// first wave starts; then a short scene freezes the battle while it shows itself and says its line,
// and from then on it fights from its throne with its four skills. When a wave spawns the walking
// king (enemy 33) the scene holds him and takes the wave buttons away; once he is alone on the
// field the throne king says its second line and vanishes while the walking king teleports for
// the first time. Each of his teleports starts the next wave; his death ends the battle.
//
// A scene never outlives its unit: when the throne king is switched off or destroyed, or the
// walking king dies during the hand-over, the frozen time, the HUD's touch and the camera are given
// back and no later step of the scene runs.
#include <string>

#include "battle/core/TemplateReads.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/bosses/BossCamera.h"
#include "engine/core/Routine.h"

class EnemyKingJulius;
class BaseEffect;

namespace Skill {
class KingJuliusEnvironmentKill2;
}

class EnemyKingJuliusEnvironment : public WithTemplateFields<EnemyKingJuliusEnvironment, BaseEnemy> {
public:
    static constexpr int ENEMY_JULIUS_ID = 33, BEGIN_SKILL_INDEX_ENVIRONMENT = 6, ENEMY_BOSS_ID = 33;
    static constexpr float ZOOM_SIZE = 5, TIME_ZOOM_CAMERA = 1, TIME_START_TELEPORT_SKILL = 2.417f;
    static constexpr float TIME_CONTINUE_DIALOG = 2, TIME_REVERSE_ZOOM_CAMERA_TELEPORT = 0.1f, TIME_OUT_SPAWN_ENEMY = 5;
    static constexpr float TIME_OUT_LAST_WAVE_SPAWN = 240, TIME_ANIMATION_JULIUS_DEAD = 7;
    static constexpr const char* JULIUS_WAIT_SPAWN_TAG = "julius_wait_spawn";
    static constexpr int DIALOG_EFFECT = 78, TELEPORT_OUT_EFFECT = 174, TELEPORT_IN_EFFECT = 185;

    EnemySounds ComeHereSound, Lightning, Skill0, Skill1, Skill2, ThroneBegin;
    std::string dialogInitSpawn = "Come here";
    std::string dialogInitTeleport = "Fine I will do it myself";
    engine::Ref<EnemyKingJulius> enemyJulius;
    bool isSpawnEnemy = false;
    bool isFirstLightningSkill = false;

    auto TemplateFields() {
        return std::forward_as_tuple("comeHereSound", ComeHereSound, "lightning", Lightning, "skill0", Skill0,
                                     "skill1", Skill1, "skill2", Skill2, "throneBegin", ThroneBegin);
    }
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    using BaseEnemy::SetData;
    void SetData(const BaseUnitData* data) override;
    bool CanTarget() const override { return false; }
    void UpdateManually() override;
    void SetDirection(engine::Vec3) override {}
    void SetSkillReady(bool isReady);
    Skill::KingJuliusEnvironmentKill2* GetSkillLightning() const;
    void CheckStartSpawnEnemy();

    void HandleNewWave(int wave);
    void HandleNewEnemySpawned(BaseEnemy* enemy);
    void HandleEnemyPassGate(BaseEnemy* enemy);
    void HandleOnUnitKillEnemy(BaseEnemy* enemy, BaseUnit* killer);
    void HandleOnJuliusGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                                 BaseUnit* target);
    void HandleOnTeleport(int numberTeleport, engine::Vec3 position);
    void HandleRevertZoomCameraInitComplete();

    // Scene state, for the HUD and tests.
    enum class Phase { HIDDEN, ENTRANCE, THRONE_FIGHT, HANDOVER, GONE, CLOSING };
    Phase phase() const { return phase_; }
    bool IsShown() const { return shown_; }
    const std::string& ShownLine() const { return shownLine_; }

private:
    engine::Routine IEStartAnimationSpawn();
    engine::Routine IEDialogSpawn();
    engine::Routine IETimeOutSpawnEnemy();
    engine::Routine IEStartSpawnEnemy(float timeOut);
    engine::Routine IEStartAnimationStandUp();
    engine::Routine IEDialogTeleport();
    engine::Routine IEDestroyUnit();
    std::string OwnTag() const;
    void Run(engine::Routine r, engine::Segment seg, bool ownTag);
    void KillOwnRoutines();
    void SetShown(bool shown);
    void Say(const std::string& line, float life);
    void HideBubble();
    void Subscribe();
    void Unsubscribe();
    void UnsubscribeJulius();
    void EndScenesCleanly();

    engine::Ref<BaseEffect> bubble_;
    std::string shownLine_;
    Phase phase_ = Phase::HIDDEN;
    bool shown_ = false, setUp_ = false;
    Boss::SceneHold scene_;
    bool animUnscaled_ = false;
};
