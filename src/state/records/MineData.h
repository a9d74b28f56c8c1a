#pragma once
// The crystal mine: a building that produces crystals over real time at the rate of its level
// into a storage with a cap, is emptied by collecting and is upgraded through a timed upgrade.
// Stored under "crystal_mine".
#include <cstdint>
#include <memory>

#include "data/quests/SmallQuestData.h"
#include "state/framework/IData.h"
#include "state/framework/PlayerPrefsConstants.h"

// One row of the crystal-mine table (registered under CrystalMine), as the data step reads it.
using CrystalMineData = ResourcesMine::CrystalMineData;

class MineData : public DataRecord<MineData> {
public:
    static constexpr int64_t DECREASE_UPGRADE_SECONDS = 900;

    MineData() : DataRecord(std::string(PlayerPrefsConstants::CRYSTAL_MINE)) {}

    int32_t level = 1;            // "l"
    int64_t lastCollect = 0;      // "c"
    int64_t finishUpgrade = 0;    // "u": 0 = no upgrade pending
    int32_t currentStorage = 0;   // "s": banked, not yet collected

    // The level row (clamped to the table); a zero row when the table is missing.
    CrystalMineData GetDataByLevel() const;
    int GetCrystalToCollect() const;
    float GetRawCrystalToCollect() const;
    bool IsMineStorageFull() const;
    int64_t GetSecondsToFullMineStorage() const;
    // Empties the storage. The screen grants the crystals just before; the granted currencies
    // and the emptied mine are written with one commit.
    void CollectCrystal();
    void Upgrade(const CrystalMineData& next);
    bool IsUpgrading() const;
    int64_t GetRemainingUpgradeTime() const;
    void DecreaseUpgradeTime();
    bool CheckUpgradeDone();
    bool IsMaxLevel() const;
    void SetLevel(int value);
    void SetStorage(int value);
    static int NumberLevels();

    GW_SAVE_STEPS;
};
