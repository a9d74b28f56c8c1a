/*
 * Works out the mine's contents on demand from the banked amount plus the time since lastCollect,
 * at the rate of the current level's row, so no timer has to run. Collecting or finishing an
 * upgrade restarts that time span. An upgrade is just a finish time; CheckUpgradeDone must be
 * called for the level to rise, which happens here on load and after shortening the wait.
 */
#include "state/records/MineData.h"
#include "state/framework/PlayerRecords.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "foundation/core/Log.h"
#include "state/framework/SaveAtOnce.h"
#include "state/framework/StateClock.h"
#include "state/framework/SavedMembers.h"
#include "state/framework/StateJson.h"
#include "state/framework/StateServices.h"
#include "state/progress/Money.h"

namespace {
using namespace SavedMembers;
const auto kMembers = List(Member("l", &MineData::level), Member("c", &MineData::lastCollect),
                           Member("u", &MineData::finishUpgrade), Member("s", &MineData::currentStorage));

std::vector<std::shared_ptr<CrystalMineData>> Levels() {
    return BaseData::Instance().RecordsPresent<CrystalMineData>(LocalDataType::CrystalMine);
}
int64_t Produced(int64_t now, int64_t lastCollect, float rate) {
    // A clock at or behind lastCollect yields nothing, and the negated test also catches a NaN
    // rate.
    if (now <= lastCollect || !(rate > 0)) return 0;
    const double p = static_cast<double>(now - lastCollect) * rate / 3600.0;
    // The rate is per hour: 7200 seconds at 50 give 100. The limit keeps the cast within range
    // after a very long absence.
    return static_cast<int64_t>(std::min(p, 2.0e9));
}
} // namespace

int MineData::NumberLevels() { return static_cast<int>(Levels().size()); }

CrystalMineData MineData::GetDataByLevel() const {
    const auto rows = Levels();
    if (rows.empty()) return {};
    // Levels count from 1 and rows from 0. Levels 0 and 1 both use the first row, and level 12 in
    // a table of 10 uses the last.
    const int i = std::clamp(level - 1, 0, static_cast<int>(rows.size()) - 1);
    return *rows[static_cast<size_t>(i)];
}

int MineData::GetCrystalToCollect() const {
    const CrystalMineData row = GetDataByLevel();
    // Summed in 64 bits, as two large int values could overflow. With 30 banked, 100 produced and
    // a cap of 120 the result is 120.
    const int64_t sum = static_cast<int64_t>(std::max(0, currentStorage)) +
                        Produced(StateClock::Now(), lastCollect, row.productionRate);
    return static_cast<int>(std::min<int64_t>(sum, row.storage));
}

// Keeps the fraction of a crystal that GetCrystalToCollect drops, which the time to full needs.
float MineData::GetRawCrystalToCollect() const {
    const CrystalMineData row = GetDataByLevel();
    const int64_t now = StateClock::Now();
    float produced = 0;
    if (now > lastCollect && row.productionRate > 0)
        produced = static_cast<float>(now - lastCollect) * row.productionRate / 3600.0f;
    return std::min(static_cast<float>(std::max(0, currentStorage)) + produced, static_cast<float>(row.storage));
}

bool MineData::IsMineStorageFull() const { return GetCrystalToCollect() >= GetDataByLevel().storage; }

int64_t MineData::GetSecondsToFullMineStorage() const {
    const CrystalMineData row = GetDataByLevel();
    const float raw = GetRawCrystalToCollect();
    if (raw >= static_cast<float>(row.storage) || !(row.productionRate > 0)) return 0;
    // Free space divided by the rate per second: 50 free at 50 an hour is about 3600 seconds.
    return static_cast<int64_t>((static_cast<float>(row.storage) - raw) / (row.productionRate / 3600.0f));
}

void MineData::CollectCrystal() {
    // Both fields must change together; otherwise the banked crystals or the elapsed time would
    // pay out again.
    currentStorage = 0;
    lastCollect = StateClock::Now();
    SaveRecordsAtOnce({this, &PlayerRecords::Get<Money>(RecordSlot::Money)});
}

void MineData::Upgrade(const CrystalMineData& next) {
    finishUpgrade = StateClock::Now() + next.time;
    AddStackSaveData();
}

bool MineData::IsUpgrading() const { return StateClock::Now() < finishUpgrade; }

int64_t MineData::GetRemainingUpgradeTime() const { return finishUpgrade - StateClock::Now(); }

void MineData::DecreaseUpgradeTime() {
    finishUpgrade -= DECREASE_UPGRADE_SECONDS;
    // Checked at once, because an upgrade with 600 seconds left is already due after taking off
    // 900.
    CheckUpgradeDone();
    AddStackSaveData();
}

bool MineData::CheckUpgradeDone() {
    if (!StateClock::IsSynced() || IsUpgrading()) return false;
    // IsUpgrading is also false when no upgrade is pending, so 0 has to be ruled out separately.
    if (finishUpgrade <= 0) return false;
    // Banked before the level rises, so time already passed is paid at the old rate and cap.
    // Moving lastCollect afterwards keeps it from counting twice.
    currentStorage = GetCrystalToCollect();
    lastCollect = StateClock::Now();
    finishUpgrade = 0;
    // At the top level the timer is cleared and true returned, but neither the level nor the hooks
    // are touched.
    if (IsMaxLevel()) return true;
    ++level;
    StateServices::Hooks().postUpgradeCrystalMine(level);
    StateServices::Hooks().crystalMineUpLevel(level, "crystal_mine");
    return true;
}

bool MineData::IsMaxLevel() const { return level >= NumberLevels(); }

void MineData::SetLevel(int value) {
    if (value < 1) return;
    level = std::min(value, NumberLevels());
    StateServices::Hooks().postUpgradeCrystalMine(level);
    AddStackSaveData();
}

void MineData::SetStorage(int value) {
    if (value < 0) return;
    // Not limited to the cap here; the collect methods apply it when reading.
    currentStorage = value;
    AddStackSaveData();
}

void MineData::InitData() {
    level = 1;
    lastCollect = finishUpgrade = 0;
    currentStorage = 0;
}

void MineData::InsertData(const IChildrenData* data) {
    if (!SavedMembers::CopyFrom(data, kMembers, *this)) return;
    level = std::max(0, level);
    currentStorage = std::max(0, currentStorage); // a negative store would pay out negative crystals
    // Applies an upgrade that ran out while the game was closed, provided the clock is already
    // synced.
    CheckUpgradeDone();
    AddStackSaveData();
}

void MineData::ToJson(nlohmann::json& out) const { SavedMembers::Write(*this, kMembers, out); }

void MineData::FromJson(const nlohmann::json& in) { SavedMembers::Read(in, kMembers, *this); }
