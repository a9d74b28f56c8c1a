#pragma once
// The tower-skill tables of the shipped tower templates, read at the data step: one entry per
// table that a skill component of a tower template names (`skillData`). The data step reads each
// (DataStorage::ReadSkillData) and keeps the prices of its first read; the skill components of the
// towers made afterwards take their rows and cached prices from here instead of reading the file
// again. A table read again (the star trees applied anew) is what the next towers see; the cached
// prices stay those of the first read.
//
// The entries live as long as the data storage that holds them: a skill whose table has no live,
// read entry reads its file itself.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/hub/DataStorage.h"
#include "data/table/DataRow.h"

class TowerSkillTable : public ITowerSkillTable {
public:
    explicit TowerSkillTable(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }
    bool read() const { return read_; }
    const std::vector<DataRow>& rows() const { return rows_; }
    // The "price" column of the first read, three entries; none before it.
    const std::optional<std::vector<int>>& pricesCached() const { return pricesCached_; }

    void ReadSkillData() override;
    void ReadPriceCached() override;

private:
    std::string path_;
    bool read_ = false;
    std::vector<DataRow> rows_;
    std::vector<int> prices_;
    std::optional<std::vector<int>> pricesCached_;
};

namespace TowerSkillTables {
// One entry per distinct table the shipped tower templates name, in the order the templates
// (kind, level, branch) and their components list them; entries still alive are handed out again.
std::vector<std::shared_ptr<ITowerSkillTable>> ForTemplates();
// The live entry of a table path, read by a data step; none otherwise.
std::shared_ptr<const TowerSkillTable> Find(const std::string& path);
} // namespace TowerSkillTables
