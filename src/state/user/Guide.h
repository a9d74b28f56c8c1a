#pragma once
// The encyclopedia's progress: which enemies and towers the player has met. Stored under "guide".
#include <map>
#include <vector>

#include "state/framework/BaseItem.h"
#include "state/framework/IData.h"
#include "state/framework/PlayerPrefsConstants.h"
#include "state/framework/StateTypes.h"

namespace Data {

class UnitItem : public BaseItem {
public:
    UnitItem() = default;
    UnitItem(int32_t id, int32_t unlock, int32_t type) : BaseItem(id, 0, type), Unlock(unlock) {}
    int32_t Unlock = 0;
    bool IsUnlock() const { return Unlock > 0; }

    void InsertData(const BaseItem* data) override;
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;
};

} // namespace Data

class Guide : public DataRecord<Guide> {
public:
    Guide() : DataRecord(std::string(PlayerPrefsConstants::GUIDE)) {}

    // Tower key of a tower type and index.
    static int GetTowerIdUnlock(int towerType, int index) { return towerType * 100 + index; }

    std::vector<Data::UnitItem>& Enemies() { return enemies; }
    std::map<int, Data::UnitItem>& Towers() { return towers_new; }

    bool CheckUnlockEnemy(int id) const;
    bool CheckUnlockTower(int towerType, int towerId) const;
    void UnlockAllEnemy();
    void UnlockAllTower();
    // Unlocks the enemies met on the maps passed so far.
    void CheckUnlockEnemy();

    GW_SAVE_STEPS_WITH_REFRESH;
    void ClearData() override;

private:
    std::vector<Data::UnitItem> enemies;     // index = enemy id
    std::map<int, Data::UnitItem> towers_new; // by tower key
};
