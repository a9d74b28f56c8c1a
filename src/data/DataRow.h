#pragma once
// One data row of a shipped table: column name -> cell text, plus where it came from (table name
// and line number in the file) so that a bad cell can be reported precisely.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class DataRow {
public:
    using Cells = std::unordered_map<std::string, std::string>;

    DataRow() = default;
    DataRow(std::shared_ptr<const std::string> table, int line) : table_(std::move(table)), line_(line) {}

    bool Has(const std::string& key) const { return cells_.find(key) != cells_.end(); }
    // The cell under `key`, or null when the row has no such column.
    const std::string* Find(const std::string& key) const {
        auto it = cells_.find(key);
        return it == cells_.end() ? nullptr : &it->second;
    }
    void Set(const std::string& key, std::string value) { cells_[key] = std::move(value); }
    void Erase(const std::string& key) { cells_.erase(key); }
    size_t Size() const { return cells_.size(); }
    const Cells& AllCells() const { return cells_; }

    const std::string& Table() const;
    int Line() const { return line_; }

private:
    Cells cells_;
    std::shared_ptr<const std::string> table_;
    int line_ = 0;
};
