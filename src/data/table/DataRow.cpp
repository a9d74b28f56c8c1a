/*
 * Keeps a row as cells that line up by index with a header shared between rows, plus a short list
 * of cells set under names without a usable position. Find, Set and Erase look in that list first
 * and then ask Position for an index. Cells must be appended in the header's column order, since
 * the index is the only link between a cell and its name.
 */
#include "data/table/DataRow.h"

namespace {
const std::string kNoTable = "(text)";
} // namespace

DataRow::Header::Header(std::string tableName, std::vector<std::string> columnNames)
    : table(std::move(tableName)), names(std::move(columnNames)) {
    // Positions are stored in ascending order, which Position relies on: columns id, value, id
    // give id the list 0, 2.
    for (int j = 0; j < static_cast<int>(names.size()); ++j) positions[names[j]].push_back(j);
}

const std::string& DataRow::Table() const { return header_ ? header_->table : kNoTable; }

int DataRow::Position(const std::string& key) const {
    if (!header_) return -1;
    auto it = header_->positions.find(key);
    if (it == header_->positions.end()) return -1;
    const auto& pos = it->second;
    // Goes from the right and passes over columns that a short row does not reach: with id at 0
    // and 2, a row of three cells answers 2 and a row of two cells answers 0.
    for (auto p = pos.rbegin(); p != pos.rend(); ++p)
        if (*p < static_cast<int>(cells_.size())) return *p;
    return -1;
}

const std::string* DataRow::Find(const std::string& key) const {
    for (const auto& [k, v] : extra_)
        if (k == key) return &v;
    int p = Position(key);
    return p >= 0 && present_[p] ? &cells_[p] : nullptr;
}

void DataRow::Set(const std::string& key, std::string value) {
    for (auto& [k, v] : extra_)
        if (k == key) { v = std::move(value); return; }
    int p = Position(key);
    if (p >= 0) {
        cells_[p] = std::move(value);
        // Setting a cell also brings back one that was erased.
        present_[p] = true;
        return;
    }
    extra_.emplace_back(key, std::move(value));
}

void DataRow::Erase(const std::string& key) {
    for (auto it = extra_.begin(); it != extra_.end(); ++it)
        if (it->first == key) { extra_.erase(it); break; }
    int p = Position(key);
    // The cell is marked absent rather than removed, because removal would shift the index of
    // every later cell. Position does not look at the mark, so an erased repeated name does not
    // fall back to its earlier column.
    if (p >= 0) present_[p] = false;
}

std::map<std::string, std::string> DataRow::AllCells() const {
    std::map<std::string, std::string> out;
    if (header_)
        for (const auto& [name, pos] : header_->positions) {
            (void)pos;
            if (const std::string* v = Find(name)) out[name] = *v;
        }
    for (const auto& [k, v] : extra_) out[k] = v;
    return out;
}

std::vector<std::pair<std::string, std::string>> DataRow::CellsInOrder() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (header_)
        for (size_t i = 0; i < header_->names.size(); ++i) {
            const std::string& name = header_->names[i];
            // A repeated name is listed at its first position only.
            if (header_->positions.at(name).front() != static_cast<int>(i)) continue;
            if (const std::string* v = Find(name)) out.emplace_back(name, *v);
        }
    for (const auto& [k, v] : extra_) out.emplace_back(k, v);
    return out;
}
