#pragma once
// The static battle helpers: what a finished battle writes into the player state (SetData), the
// routing of the player's choice after a battle or from the pause popup (SaveDataEndGame), and
// the geometry helpers that units, bullets and the HUD share.
#include <any>
#include <functional>
#include <string>

#include "battle/game/RewardGamePlayData.h"
#include "data/table/DataTypes.h"
#include "engine/core/Math.h"
#include "state/progress/ProgressItems.h"

namespace engine {
class Animator;
class Object;
class Rigidbody2D;
} // namespace engine
enum class LocalDataType;

class GamePlayUtils {
public:
    // What the end of a battle and the replays tell the analytics; the analytics layer installs
    // the calls at start-up (an unset one tells nothing). Map ids are indexes, map numbers index + 1.
    struct EndGameAnalytics {
        std::function<void(int mapNumber)> LogPassMapNormal, LogPassMapHell;
        std::function<void(int mapId, int starBefore, int starAfter)> CheckLogUnlockStage;
        std::function<void(int mapId, Data::DifficultyType, bool win, int star)> LogStageEnd;
        std::function<void(Data::GameMode, Data::DifficultyType, int mapId)> ReplayMap;
        std::function<void(Data::GameMode, Data::DifficultyType, int mapId, int state)> ReplayCampaign;
        std::function<void(int mapId, int heroId, int state)> ReplayTrialHero;
        std::function<void(int heroId, Data::GameMode, Data::DifficultyType)> SelectHero;
        std::function<void(int wave, int state)> ReplayTournament;
        // A named event without parameters (the result popup's watched video).
        std::function<void(const std::string& name)> LogEvent;
    };
    static EndGameAnalytics& Analytics();

    // The world map's request to return to the choice of a map (its scene data); set by the
    // layer that owns the world map. None: a replay restarts the battle directly.
    static inline std::function<std::any(int mapId, Data::GameMode, Data::DifficultyType)> selectMapData;
    // A tournament replay passes the tournament's energy gate first; it answers Play when the
    // battle may start again (installed by the tournament).
    static inline std::function<void(std::function<void(PopupCallbackType)>)> checkPlayTournament;

    // Gems won (with the VIP bonus), a better star count of the map with its star currency, the
    // day's gifts of a won hero trial (once a day), the stage analytics, the records queued for
    // saving and a cloud backup. Nothing for no record. A result never lowers the stars a map
    // already has. Called once per battle end.
    static void SetData(RewardGamePlayData* data);
    static void SetData(const RewardGamePlayData* data) { SetData(const_cast<RewardGamePlayData*>(data)); }
    // Routes a choice: Quit goes home, Replay replays by mode, Continue returns to the world map
    // with the record (after the side-map cut scene, once), Feedback opens the feedback screen,
    // RewardTrialHero shows the trial's gifts and goes home; Exit and the rest do nothing.
    static void SaveDataEndGame(PopupCallbackType type, const RewardGamePlayData* data, bool isFinishGame);
    static bool CheckCanAutoSave(Data::GameMode mode);
    // The side-map cut scene (eleven lines of dialog); `onDeactive` runs when it ends.
    static void ShowCutScene(std::function<void()> onDeactive, bool fromGamePlay);
    // Closes a running battle and opens it anew (the selection is unchanged).
    static void RestartBattle();
    // Grants one item of a battle's reward (a negative quantity spends) through the shop's
    // reward road; `source` names where it came from for the resource analytics.
    static void GrantItem(const Data::BaseItem& item, const std::string& source);

    // Geometry.
    static engine::Vec3 UpdatePosition(engine::Vec3 p) { return {p.x, p.y, p.y / 10.0f}; }
    // The first point on the way from `pointCheck` to `pointTarget` (steps of 5 %) that is
    // walkable ground (and, InRange, also a rally place); `pointTarget` when none is.
    static engine::Vec2 HandleCheckNearestPosition(engine::Vec2 pointCheck, engine::Vec2 pointTarget);
    static engine::Vec2 HandleCheckNearestPositionInRange(engine::Vec2 pointCheck, engine::Vec2 pointTarget);
    // Launches a body from `startPos` so that gravity brings it to `endPos` after `t` seconds; the
    // transform (when given) turns along the launch.
    static void AddForceBullet(engine::Object* transform, engine::Rigidbody2D* body, engine::Vec3 startPos,
                               engine::Vec3 endPos, float t);
    // Stretches the attack animation into an attack interval shorter than the animation.
    static void UpdateAnimationAttackSpeed(float attackSpeed, float attackAnimationDuration, float attackAnimationFloatInit,
                                           engine::Animator* anim);
    // The enemy stat table of a difficulty.
    static LocalDataType GetEnemyDataType(Data::DifficultyType selectedDifficulty);
    // The price of a buy-back: the revive seconds left x 100 + level x buy-backs made x 50.
    static float GetGoldSpentBuyBack(int level, int numberBuyBack, float cooldownRemain);
};
