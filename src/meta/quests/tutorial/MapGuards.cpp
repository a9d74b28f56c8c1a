/*
 * Guards reach the map in two steps: ReadGuards turns the template's JSON into plain GuardSpec
 * records, and SpawnGuards later draws a soldier for each record, gives it figures and a place,
 * and hands back the handles. Neither step calls the soldier's Init; the map's script does that
 * through the handles.
 */
#include "meta/quests/tutorial/MapGuards.h"

#include <nlohmann/json.hpp>

#include "battle/towers/SoldierSpawner.h"
#include "battle/towers/barrack/Soldier.h"
#include "data/hub/BaseData.h"
#include "data/towers/TowerData.h"
#include "engine/core/Object.h"
#include "foundation/core/Log.h"

namespace Tutorial {

std::vector<GuardSpec> ReadGuards(const nlohmann::json& fields, const char* key, const std::string& who) {
    std::vector<GuardSpec> out;
    auto list = fields.find(key);
    if (list == fields.end()) return out;
    if (!list->is_array()) {
        Log::Error("[Tutorial] " + who + ": \"" + key + "\" is not a list; no guards");
        return out;
    }
    for (const auto& e : *list) {
        const auto pos = e.is_object() ? e.find("position") : e.end();
        // The object test comes first because value() throws on anything that is not an object.
        // The id must be a JSON integer, so 3 passes while 3.0 and "3" are refused.
        if (!e.is_object() || !e.value("soldier", nlohmann::json()).is_number_integer() || pos == e.end() ||
            !pos->is_array() || pos->size() < 2 || !(*pos)[0].is_number() || !(*pos)[1].is_number()) {
            Log::Error("[Tutorial] " + who + ": a guard without a soldier id or a place is left out");
            continue;
        }
        GuardSpec g;
        g.soldierId = e["soldier"].get<int>();
        const std::string table = e.value("table", std::string("Barrack"));
        if (table == "ElfBarrack") g.table = LocalDataType::ElfBarrack;
        else if (table != "Barrack") Log::Error("[Tutorial] " + who + ": guard table \"" + table + "\" unknown; barrack figures");
        // The third coordinate may be left out: [1.5, -2] gives (1.5, -2, 0).
        g.position = {(*pos)[0].get<float>(), (*pos)[1].get<float>(),
                      pos->size() > 2 && (*pos)[2].is_number() ? (*pos)[2].get<float>() : 0.0f};
        out.push_back(g);
    }
    return out;
}

std::vector<engine::Ref<Soldier>> SpawnGuards(const std::vector<GuardSpec>& specs) {
    std::vector<engine::Ref<Soldier>> out;
    auto* spawner = SoldierSpawner::Instance();
    if (!spawner) return out;
    const BaseData& data = BaseData::Instance();
    for (const GuardSpec& g : specs) {
        Soldier* s = spawner->GetSoldier(g.soldierId);
        // A spec without a soldier is skipped, so the result can be shorter than the specs and its
        // indices need not match theirs.
        if (!s) continue;
        // Without data for the table the soldier keeps the figures it came with from the spawner.
        if (data.HasLocalData(g.table)) {
            if (auto row = data.GetLocalData<BaseTowerData>(g.table, 0)) {
                s->InitBaseTowerData(row.get(), 0, 0);
                s->maxMoveSpeed = row->moveSpeed;
                s->maxRegenRate = s->regenRate = row->hpRegen;
            }
        }
        s->gameObject()->SetPosition(g.position);
        out.emplace_back(s);
    }
    return out;
}

} // namespace Tutorial
