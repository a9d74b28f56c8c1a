#pragma once
// GameController: the one controller of a running battle, a component of the battle scene's
// root. The battle screen calls PlayGame when it is shown; from then on the controller
//   - runs the start-up routine, one step per frame: battle events wired, the map template made
//     and the map file read into the battle state, heroes and enemy kinds preloaded, heroes
//     placed, the map's scripted events started; the first wave waits for the player;
//   - drives the battle's own frame loop: it is the only caller of the update manager;
//   - keeps the economy and the lives from the battle events (towers built, sold and given
//     skills, enemies spawned, killed and escaped) and the start-wave buttons;
//   - decides when the battle is lost or won and ends it once through UpdateUI: stars, hero
//     experience and gems go into the result record, the finish events are raised, the result
//     is written to the player and the result screen of the mode opens after the map's delay;
//   - answers which unit a physics collider belongs to, through two caches.
#include <functional>
#include <map>
#include <string>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "battle/core/BattleState.h"
#include "battle/core/ITournamentModeController.h"
#include "battle/game/IBattleHud.h"
#include "battle/game/RewardGamePlayData.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "state/progress/ProgressItems.h"

class BaseEnemy;
class BaseHero;
class BaseSkill;
class BaseTower;
class BaseUnit;
class UnitBody;
class WaveController;
namespace engine {
class Collider2D;
class Object;
}

class GameController : public BattleState {
public:
    static constexpr float END_GAME_TIME_OUT = 240.0f;
    static GameController* Instance();
    static inline bool showRateGameScene = false;
    // Services of later subsystems: the live-event record's switch of the rating prompt and the
    // device's vibration. None: the prompt is not disabled, nothing vibrates.
    static inline std::function<bool()> disableShowRating;
    static inline std::function<void()> vibrate;
    // The end of a battle as the battle interface installs it: the result written into the
    // player's records, and the player's choice on the result screen routed (home, replay, the
    // world map). None: nothing is written, a choice does nothing.
    static inline std::function<void(const RewardGamePlayData&)> writeResult;
    static inline std::function<void(PopupCallbackType, const RewardGamePlayData&)> resultChoice;

    std::vector<BaseTower*> basicTower;
    WaveController* waveController = nullptr;
    bool lastEnemy = false;
    int goldBonusPerSec = 3;
    std::unique_ptr<ITournamentModeController> tournamentModeController;
    std::vector<Data::HeroItem> heroesPrevious;
    IBattleHud* hud = nullptr;  // installed by the battle interface with the scene
    engine::Object* mapObject = nullptr;  // the map made from its template
    bool startUpDone = false;             // the start-up routine has run to its end
    // The result record once the end routine has built it.
    std::shared_ptr<RewardGamePlayData> resultData;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void PlayGame();
    void UpdateUI(bool isVictory) override;
    void SetLastEnemy(bool value) override { lastEnemy = value; }
    IBattleWaves* Waves() const override;
    int GetChallengeStar(bool isVictory);
    void SaveHeroData(const RewardGamePlayData& data);
    static std::vector<Data::HeroItem> GetHeroMaxLevelUpInGame(const std::vector<Data::HeroItem>* listHero,
                                                               const std::vector<Data::HeroItem>& heroesPrevious);
    // The stars of a result by lives left and difficulty (CHALLENGE battles use GetChallengeStar).
    int CalculateStar(bool isVictory);

    BaseUnit* GetAndUpdateUnit(engine::Collider2D* other) override;
    UnitBody* GetAndUpdateUnitBody(engine::Collider2D* other) override;

    // The handlers (public so that the battle events can be raised at them directly).
    void OnFinishReadingMapData();
    void HandleNewHeroSpawned(BaseUnit* unit);
    void HandleFinishLoadHeroData();
    void HandleSellTower(BaseTower* tower);
    void HandleNewTowerBuilt(BaseTower* tower);
    void HandleTowerUpgradeSkill(BaseSkill* skill, int level);
    void HandleNewEnemySpawned(BaseEnemy* enemy);
    void HandleEnemyPassGate(BaseEnemy* enemy);
    void HandleUnitKillAnEnemy(BaseEnemy* enemy, BaseUnit* ally);
    void HandleWhenButtonPressed(IStartWaveButtonUI* btn);
    void HandleWhenStartButtonConfirmed(IStartWaveButtonUI* btn);
    void HandleWhenStartButtonUnconfirmed(IStartWaveButtonUI* btn);

private:
    engine::Routine IPlayGame();
    engine::Routine IEEndGame(bool isVictory);
    engine::Routine IEShowRewardScene(std::shared_ptr<RewardGamePlayData> data);
    void RegisterEvent();
    void ResetDelegate();
    void AwakeHero();
    void LoadSelectEffect();
    void ReadData();
    engine::Object* GetMap(int id, Data::GameMode mode);
    void ReadDataMap(int id, Data::GameMode mode);
    void PreLoadPowerItem();
    void SetHeroPrevious();
    std::string InstanceTag() const;

    static engine::Ref<GameController> instance_;
    template <class C>
    struct CacheEntry {
        engine::Ref<engine::Collider2D> collider;
        engine::Ref<C> value;
    };
    std::map<const engine::Collider2D*, CacheEntry<BaseUnit>> mapUnitCache;
    std::map<const engine::Collider2D*, CacheEntry<UnitBody>> mapUnitBodyCache;
};
