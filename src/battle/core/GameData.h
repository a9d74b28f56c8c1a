#pragma once
// GameData: the numbers of the running battle (gold, lives, the wave counter, gems, the star
// thresholds and bonus-gem range of the map, the towers the map forbids) and every spawn of the
// map file grouped by wave and gate. One fresh instance per battle: the battle controller drops
// it when the battle scene closes.
//
// Writing gold or lives goes through their setters, which keep 0 <= lives <= total lives and
// gold >= 0 and raise the change events that the HUD listens to.
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "battle/core/EnemySpawnInfo.h"
#include "battle/core/StartGameData.h"
#include "foundation/events/MulticastEvent.h"
#include "foundation/core/Singleton.h"

namespace Gameplay {

enum class EnemyIconType : int { Normal = 0, Fly = 1, Boss = 2 };

using GameDataEvent = MulticastEvent<>;

class GameData : public Singleton<GameData> {
public:
    static inline GameDataEvent OnGoldChange, OnHealthChange, OnWaveChange;

    std::vector<TowerInfo> listLock;
    int rate2Star = 0;
    int rate3Star = 0;
    std::vector<EnemyWave> enemyWaves;
    std::vector<int> usedGate;
    std::vector<int> enemyID;
    std::vector<int> enemyNum;
    std::vector<int> listEnemy;
    int limitWaveDisplay = 0;
    int gemBonus = 0;
    int TotalHealth = 0;
    int StartGold = 0;
    int TotalWave = 0;
    int _gem = 0;
    int TimeShowButtonNextWave = 0;
    int TimeAutoNextWave = 0;
    int MinBonusGem = 0;
    int MaxBonusGem = 0;

    int CurrentHealth() const { return currentHealth_; }
    void CurrentHealth(int value);
    int Gold() const { return gold_; }
    void Gold(int value);
    int CurrentWave() const { return currentWave_; }
    void CurrentWave(int value);
    int gem() const { return _gem + gemBonus; }
    void gem(int value) { _gem = value; }
    int TotalWaveDisplay() const { return std::min(limitWaveDisplay, TotalWave); }
    int CurrentWaveDisplay() const { return std::min(limitWaveDisplay, currentWave_); }

    void Init();
    void ClearListEnemy();
    // Adds one spawn. False (nothing added, a tagged line) for a wave number that skips a wave or
    // an enemy id outside the enemy list.
    bool AddEnemy(int wave, int no, float time, int id, int gate, float healthIncrease, float damageIncrease,
                  float armorIncrease, float resistanceIncrease, float moveSpeedIncrease, int lane);
    EnemyWave* GetEnemyWave(int wave);
    std::optional<std::vector<EnemySpawnInfo>> GetListEnemyStartInfoByWave(int wave);
    std::vector<EnemySpawnInfo>* GetListEnemyStartInfoByWave(int wave, int gate);
    std::vector<int> GetListEnemyMap() const;
    void CreateWaveStatistic(int wave);
    bool CheckTowerUnlock(int id, int level, int branch) const;
    void SetLimitWaveDisplay(int wave) { limitWaveDisplay = wave; }
    void CalculateLimitWaveDisplay();
    void CalculateGemBonus(bool isVictory);
    int GetBonusGem() const;
    EnemyIconType GetIconTypeEnemy(int gate);

private:
    friend class Singleton<GameData>;
    GameData();
    int currentHealth_ = 0;
    int gold_ = 0;
    int currentWave_ = 0;
};

} // namespace Gameplay
