/*
 * Gathers the skill table paths named by the tower templates and shares one table object per path.
 * ForTemplates creates or revives the entries, its caller owns them and has them read, and Find
 * then serves those already read. The shared registry holds only weak references, so an entry
 * disappears when its last owner lets go.
 */
#include "battle/towers/TowerSkillTables.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "battle/towers/BaseSkill.h"
#include "data/table/CSVReader.h"
#include "engine/core/Resources.h"
#include "foundation/core/Log.h"
#include "foundation/util/PrefabPathUtils.h"

namespace {
constexpr int kTowerKinds = 5, kTowerLevels = 4, kTopBranches = 3;

// A path stays in the map after its table has expired, so a found key does not prove a live table;
// callers must lock the entry and test it.
std::map<std::string, std::weak_ptr<TowerSkillTable>>& Live() {
    static std::map<std::string, std::weak_ptr<TowerSkillTable>> live;
    return live;
}

// The tables the components of a template tree name, in component order.
void CollectTables(const engine::ObjectTemplate& t, std::vector<std::string>& out) {
    // A node's own components come before its children, and a path already collected keeps its
    // first place.
    for (const engine::ComponentTemplate& c : t.components) {
        auto it = c.fields.find("skillData");
        if (it == c.fields.end() || !it->is_string() || it->get<std::string>().empty()) continue;
        const std::string path = it->get<std::string>();
        if (std::find(out.begin(), out.end(), path) == out.end()) out.push_back(path);
    }
    for (const engine::ObjectTemplate& child : t.children) CollectTables(child, out);
}
} // namespace

void TowerSkillTable::ReadSkillData() {
    rows_ = CSVReader::ReadAsset(path_);
    if (rows_.size() < size_t(BaseSkill::MAX_LEVEL))
        Log::Error("[TowerSkill] table " + path_ + " has " + std::to_string(rows_.size()) + " level rows, expected 3");
    // Starts again from zeros, so a second read keeps no old price and there is an entry for each
    // level: a table with two rows leaves the third price at 0.
    prices_.assign(BaseSkill::MAX_LEVEL, 0);
    for (size_t i = 0; i < rows_.size() && i < size_t(BaseSkill::MAX_LEVEL); ++i)
        CSVReader::ParseIntField(rows_[i], "price", prices_[i]);
    read_ = true;
}

void TowerSkillTable::ReadPriceCached() {
    // Does nothing before the first read, and later calls keep the prices already cached.
    if (read_ && !pricesCached_) pricesCached_ = prices_;
}

namespace TowerSkillTables {

std::vector<std::shared_ptr<ITowerSkillTable>> ForTemplates() {
    std::vector<std::string> paths;
    namespace fs = std::filesystem;
    // Only the top level has three branches, so each kind has 3 + 3 = 6 variants and 30 paths are
    // tried.
    for (int id = 0; id < kTowerKinds; ++id)
        for (int level = 0; level < kTowerLevels; ++level)
            for (int branch = 0; branch < (level == kTowerLevels - 1 ? kTopBranches : 1); ++branch) {
                const std::string path = PrefabPathUtils::Tower(id, level, branch);
                std::error_code ec;
                // A variant without a file is skipped before loading; the error code overload
                // reports a failed lookup without throwing.
                if (!fs::exists(fs::path(engine::Resources::Root()) / "prefabs" / (path + ".json"), ec)) continue;
                if (auto t = engine::Resources::LoadTemplate(path)) CollectTables(*t, paths);
            }
    std::vector<std::shared_ptr<ITowerSkillTable>> out;
    for (const std::string& path : paths) {
        std::shared_ptr<TowerSkillTable> table = Live()[path].lock();
        if (!table) {
            table = std::make_shared<TowerSkillTable>(path);
            // The registry does not keep the table alive; the returned list does.
            Live()[path] = table;
        }
        out.push_back(table);
    }
    return out;
}

std::shared_ptr<const TowerSkillTable> Find(const std::string& path) {
    auto it = Live().find(path);
    if (it == Live().end()) return nullptr;
    std::shared_ptr<TowerSkillTable> table = it->second.lock();
    // An entry that has expired or has not been read yet counts as absent.
    return table && table->read() ? table : nullptr;
}

} // namespace TowerSkillTables
