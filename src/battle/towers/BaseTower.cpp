#include "battle/towers/BaseTower.h"

#include <nlohmann/json.hpp>

#include "battle/interface/hud/TowerPointController.h"
#include "data/hub/BaseData.h"
#include "data/towers/TowerData.h"
#include "engine/core/Object.h"
#include "foundation/core/Log.h"

namespace {
LocalDataType KindKey(int kind) {
    switch (kind) {
    case 0: return LocalDataType::Archer;
    case 1: return LocalDataType::Barrack;
    case 2: return LocalDataType::Mage;
    case 3: return LocalDataType::Golem;
    default: return LocalDataType::ElfBarrack;
    }
}
} // namespace

void BaseTower::ReadFields(const nlohmann::json& fields) {
    auto readInt = [&](const char* key, int& out) {
        if (auto it = fields.find(key); it != fields.end() && it->is_number_integer()) out = it->get<int>();
    };
    readInt("id", id);
    readInt("level", level);
    readInt("branch", branch);
}

void BaseTower::InitData() {
    auto& data = BaseData::Instance();
    LocalDataType key = KindKey(id);
    if (!data.HasLocalData(key)) return;
    auto record = data.GetLocalData<BaseTowerData>(key, GetTowerId());
    if (!record) return;
    int kind = id;
    SetData(record.get());
    id = kind;
    cost = record->cost;
    sellValue = record->sellCost;
}

void BaseTower::InitTower(TowerPointController* point) {
    myPoint = point;
    if (point && gameObject()) gameObject()->SetPosition(point->gameObject()->position());
    Init();
    target.Reset();
}

void BaseTower::OnSell() { OnInactive(); }

void BaseTower::OnInactive() {
    Reset();
    target.Reset();
    myPoint = nullptr;
}
