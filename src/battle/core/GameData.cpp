/*
 * Holds the running battle's counters and the spawns of its map, and answers questions about them.
 * The map reader clears the lists, fills in the settings and adds spawns one by one; Init then
 * copies the starting lives and gold into the live counters, so it has to come after the read. The
 * setters raise static events once the new value is in place. Wave lookups go through
 * GetEnemyWave, which checks the range for the others.
 */
#include "battle/core/GameData.h"

#include <algorithm>
#include <exception>

#include "data/hub/BaseData.h"
#include "data/shop/ShopItemData.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"
#include "foundation/util/RandomUtils.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

namespace Gameplay {

namespace {
// A negative setting becomes 0, since the callers cast it to size_t, where it would turn into a
// huge size.
int MaxNumberEnemy() { return std::max(0, BaseData::Instance().configGuide.MaxNumberEnemy); }
bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }
} // namespace

GameData::GameData() { listEnemy.assign(size_t(MaxNumberEnemy()), 0); }

void GameData::CurrentHealth(int value) {
    if (value < 0) value = 0;
    else if (value > TotalHealth) value = TotalHealth;
    // The event is raised even when the value did not change.
    currentHealth_ = value;
    OnHealthChange.Raise();
}

void GameData::Gold(int value) {
    gold_ = std::max(0, value);
    OnGoldChange.Raise();
}

void GameData::CurrentWave(int value) {
    currentWave_ = value;
    OnWaveChange.Raise();
}

void GameData::Init() {
    // Each setter raises its event at once, so a listener to the wave change still sees the former
    // lives and gold.
    CurrentWave(0);
    CurrentHealth(TotalHealth);
    Gold(StartGold);
    _gem = 0;
    gemBonus = 0;
}

void GameData::ClearListEnemy() {
    listLock.clear();
    enemyWaves.clear();
    usedGate.clear();
    enemyID.clear();
    enemyNum.clear();
    // The list is indexed by enemy id, and its size is the bound that AddEnemy checks ids against.
    listEnemy.assign(size_t(MaxNumberEnemy()), 0);
}

bool GameData::AddEnemy(int wave, int no, float time, int id, int gate, float healthIncrease, float damageIncrease,
                        float armorIncrease, float resistanceIncrease, float moveSpeedIncrease, int lane) {
    // With two waves present, 0 and 1 extend a wave, 2 opens the next and 3 is refused. This keeps
    // the wave number equal to the index in enemyWaves.
    if (wave < 0 || wave > int(enemyWaves.size())) {
        Log::Error("[MapData] Wave " + std::to_string(wave) + " skips a wave (waves so far: " +
                   std::to_string(enemyWaves.size()) + ")");
        return false;
    }
    if (id < 0 || id >= int(listEnemy.size())) {
        Log::Error("[MapData] Unknown enemy id: " + std::to_string(id));
        return false;
    }
    EnemySpawnInfo info(wave, no, time, id, gate, healthIncrease, damageIncrease, armorIncrease, resistanceIncrease,
                        moveSpeedIncrease, lane);
    if (wave < int(enemyWaves.size())) {
        enemyWaves[size_t(wave)].AddEnemy(info);
    } else {
        EnemyWave w;
        w.AddEnemy(info);
        enemyWaves.push_back(std::move(w));
    }
    if (wave >= TotalWave) TotalWave = wave + 1;
    // Counts spawns per enemy id over the whole map; GetListEnemyMap lists the ids whose count is
    // above 0.
    listEnemy[size_t(id)] += 1;
    return true;
}

EnemyWave* GameData::GetEnemyWave(int wave) {
    if (wave < 0 || wave >= int(enemyWaves.size())) return nullptr;
    // Points into the vector, so it holds until a wave is added or the lists are cleared.
    return &enemyWaves[size_t(wave)];
}

std::optional<std::vector<EnemySpawnInfo>> GameData::GetListEnemyStartInfoByWave(int wave) {
    EnemyWave* w = GetEnemyWave(wave);
    if (!w) return std::nullopt;
    // This overload hands out a copy, while the one that takes a gate gives the stored list
    // itself.
    return w->GetAllEnemiesOfWave();
}

std::vector<EnemySpawnInfo>* GameData::GetListEnemyStartInfoByWave(int wave, int gate) {
    EnemyWave* w = GetEnemyWave(wave);
    return w ? w->GetEnemySpawns(gate) : nullptr;
}

std::vector<int> GameData::GetListEnemyMap() const {
    std::vector<int> out;
    for (size_t i = 0; i < listEnemy.size(); ++i)
        if (listEnemy[i] > 0) out.push_back(int(i));
    return out;
}

void GameData::CreateWaveStatistic(int wave) {
    // Cleared before the lookup, so an unknown wave leaves empty statistics rather than those of
    // the last one.
    usedGate.clear();
    enemyID.clear();
    enemyNum.clear();
    EnemyWave* w = GetEnemyWave(wave);
    if (!w) return;
    for (const EnemySpawnInfo& s : w->GetAllEnemiesOfWave()) {
        if (!Contains(usedGate, s.gate)) usedGate.push_back(s.gate);
        auto it = std::find(enemyID.begin(), enemyID.end(), s.id);
        if (it != enemyID.end()) {
            // enemyID and enemyNum run in parallel: ids 4, 7, 4 give {4, 7} and {2, 1}.
            enemyNum[size_t(it - enemyID.begin())] += 1;
        } else {
            enemyID.push_back(s.id);
            enemyNum.push_back(1);
        }
    }
}

bool GameData::CheckTowerUnlock(int id, int level, int branch) const {
    if (StartGameData::selectedMode == Data::GameMode::HERO_TRIAL) return true;
    bool unlocked = std::none_of(listLock.begin(), listLock.end(), [&](const TowerInfo& t) {
        return t.id == id && t.level == level && t.branch == branch;
    });
    // For these towers the map's lock list is not enough: the shop row and the player's own
    // purchase must agree too.
    if (id <= 3 && branch == ConfigStatics::TOWER_BRANCH_INDEX_2) {
        if (!unlocked) return false;
        try {
            auto row = BaseData::Instance().GetLocalData<ShopUnlockHeroItemData>(LocalDataType::ShopUnlockHero, id);
            if (!row) throw std::runtime_error("no purple tower row " + std::to_string(id));
            if (!row->CheckUnlockTowerPurple()) return false;
            // The player's purchase of that purple kind, in the shop record.
            return BaseUser::Instance().ShopData().CheckUnlockTowerPurple(id);
        } catch (const std::exception& e) {
            Log::Error(std::string("[GameData] Purple tower check failed: ") + e.what());
            // The map did not lock the tower if this point is reached, so a failed lookup falls
            // back to that answer.
            return unlocked;
        }
    }
    return unlocked;
}

void GameData::CalculateLimitWaveDisplay() {
    // 0 means the map set no limit. TotalWave has to be final by now, so this runs after the last
    // spawn is added.
    if (limitWaveDisplay == 0) limitWaveDisplay = TotalWave;
}

int GameData::GetBonusGem() const {
    // A range read as negative or reversed pays nothing rather than a negative amount.
    int lo = std::max(0, MinBonusGem);
    int hi = std::max(0, MaxBonusGem);
    if (hi < lo) return 0;
    return RandomUtils::Range(lo, hi + 1);
}

// The draw is kept in gemBonus, so gem() gives the same total each time; a second call would draw
// again.
void GameData::CalculateGemBonus(bool isVictory) { gemBonus = isVictory ? GetBonusGem() : 0; }

EnemyIconType GameData::GetIconTypeEnemy(int gate) {
    auto* list = GetListEnemyStartInfoByWave(currentWave_, gate);
    if (!list) return EnemyIconType::Normal;
    bool fly = false;
    for (const EnemySpawnInfo& s : *list) {
        if (Contains(ConfigStatics::listBossEnemyId, s.id)) return EnemyIconType::Boss;
        // Only remembered, because a boss later in the list outranks a flying enemy.
        if (Contains(ConfigStatics::listFlyEnemyId, s.id)) fly = true;
    }
    return fly ? EnemyIconType::Fly : EnemyIconType::Normal;
}

} // namespace Gameplay
