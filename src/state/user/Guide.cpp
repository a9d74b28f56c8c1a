/*
 * Keeps the unlock flags of enemies, held by position, and of towers, held by a key computed from
 * type and index. InitData builds the complete set of entries from the content counts, and the
 * unlock methods only raise flags on entries that already exist, so they have no effect on empty
 * containers. Refreshing opens the first enemy and tower, derives further enemies from the current
 * map of the Info record and queues a save.
 */
#include "state/user/Guide.h"

#include <nlohmann/json.hpp>

#include "foundation/core/Log.h"
#include "state/framework/PlayerRecords.h"
#include "state/framework/SavedMembers.h"
#include "state/progress/Info.h"
#include "state/framework/StateJson.h"
#include "state/framework/StateServices.h"

namespace Data {

namespace {
const auto kUnit = SavedMembers::List(SavedMembers::Member("u", &UnitItem::Unlock));
} // namespace

void UnitItem::InsertData(const BaseItem* data) { SavedMembers::CopyExtending(data, kUnit, *this); }

void UnitItem::ToJson(nlohmann::json& out) const {
    SavedMembers::WriteExtending<BaseItem>(*this, kUnit, out);
    // Written in addition to "u"; kUnit does not list it, so Unlock is loaded from "u".
    out["IsUnlock"] = IsUnlock();
}

void UnitItem::FromJson(const nlohmann::json& in) { SavedMembers::ReadExtending<BaseItem>(in, kUnit, *this); }

} // namespace Data

bool Guide::CheckUnlockEnemy(int id) const {
    // The sign test comes before the cast, because a negative id would turn into a huge unsigned
    // index.
    return id >= 0 && static_cast<size_t>(id) < enemies.size() && enemies[static_cast<size_t>(id)].IsUnlock();
}

bool Guide::CheckUnlockTower(int towerType, int towerId) const {
    // Uses find, so asking about an unknown tower reports it as locked without adding an entry.
    auto it = towers_new.find(GetTowerIdUnlock(towerType, towerId));
    return it != towers_new.end() && it->second.IsUnlock();
}

void Guide::UnlockAllEnemy() {
    for (auto& e : enemies) e.Unlock = 1;
}

void Guide::UnlockAllTower() {
    for (auto& [key, t] : towers_new) t.Unlock = 1;
}

// Covers map 0 up to and including the current one. It only sets flags, so running it again is
// harmless and an unlocked enemy is not locked by it.
void Guide::CheckUnlockEnemy() {
    const int last = PlayerRecords::Get<Info>(RecordSlot::Info).GetMapIdCurrent();
    const StateContent& c = StateServices::Content();
    for (int i = 0; i <= last; ++i) {
        std::optional<std::vector<int>> ids = c.enemiesInMap(i);
        // A map without an enemy list is logged and skipped, and the maps after it still count.
        if (!ids) {
            Log::Error("[UnlockEnemy] map not exist: " + std::to_string(i));
            continue;
        }
        for (int id : *ids)
            if (id >= 0 && static_cast<size_t>(id) < enemies.size()) enemies[static_cast<size_t>(id)].Unlock = 1;
    }
}

void Guide::InitData() {
    enemies.clear();
    towers_new.clear();
    const StateContent& c = StateServices::Content();
    for (int i = 0; i < c.MaxNumberEnemy; ++i) enemies.emplace_back(i, 0, Data::ItemTypeId::Enemy);
    // The position in this array becomes the tower type in the key, so the order must match the
    // type values. Type 2 with index 3 gives key 203; indexes must stay below 100, or index 100 of
    // type 0 would share key 100 with type 1, index 0.
    const int counts[] = {c.MaxNumberArcherTower, c.MaxNumberBarrackTower, c.MaxNumberMageTower, c.MaxNumberGolemTower};
    for (int type = 0; type < 4; ++type)
        for (int index = 0; index < counts[type]; ++index) {
            const int key = GetTowerIdUnlock(type, index);
            towers_new.emplace(key, Data::UnitItem(key, 0, Data::ItemTypeId::Tower));
        }
    if (!enemies.empty()) enemies[0].Unlock = 1;
    if (auto it = towers_new.find(0); it != towers_new.end()) it->second.Unlock = 1;
}

void Guide::InsertData(const IChildrenData* data) {
    auto* l = dynamic_cast<const Guide*>(data);
    if (!l) return;
    // Copies only onto entries that exist on both sides, so the source can neither add nor remove
    // enemies or towers here.
    for (size_t i = 0; i < enemies.size() && i < l->enemies.size(); ++i) enemies[i].InsertData(&l->enemies[i]);
    for (auto& [key, t] : towers_new)
        if (auto it = l->towers_new.find(key); it != l->towers_new.end()) t.InsertData(&it->second);
}

void Guide::RefreshData() {
    if (!enemies.empty() && enemies[0].Unlock < 1) enemies[0].Unlock = 1;
    if (auto it = towers_new.find(0); it != towers_new.end() && !it->second.IsUnlock()) it->second.Unlock = 1;
    CheckUnlockEnemy();
    AddStackSaveData();
}

void Guide::ClearData() {
    IData::ClearData();
    enemies.clear();
    towers_new.clear();
}

void Guide::ToJson(nlohmann::json& out) const {
    out["en"] = StateJson::WriteList(enemies);
    nlohmann::json towers = nlohmann::json::object();
    for (const auto& [key, t] : towers_new) {
        nlohmann::json o = nlohmann::json::object();
        t.ToJson(o);
        towers[std::to_string(key)] = std::move(o);
    }
    out["00"] = std::move(towers);
}

void Guide::FromJson(const nlohmann::json& in) {
    StateJson::ReadList(in, "en", enemies);
    auto it = in.find("00");
    if (it == in.end() || it->is_null()) return;
    if (!it->is_object()) throw StateJson::BadRecord("member \"00\" is not an object");
    towers_new.clear();
    for (const auto& [key, value] : it->items()) {
        // A null entry keeps its key and becomes a default item, which is locked.
        Data::UnitItem t;
        if (!value.is_null()) {
            if (!value.is_object()) throw StateJson::BadRecord("a tower entry is not an object");
            t.FromJson(value);
        }
        towers_new[StateJson::ParseIntKey(key)] = t;
    }
}
