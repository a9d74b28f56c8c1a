#pragma once
// One data row of a shipped table: column name -> cell text, plus where it came from (table name
// and line number in the file) so that a bad cell can be reported precisely. The column names
// are shared by all rows of a table; a row holds only its cells.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class DataRow {
public:
    // Column names of one table, with the positions of each name (a name may repeat).
    struct Header {
        std::string table;
        std::vector<std::string> names;
        std::unordered_map<std::string, std::vector<int>> positions;
        explicit Header(std::string tableName, std::vector<std::string> columnNames = {});
    };

    DataRow() = default;
    DataRow(std::shared_ptr<const Header> header, int line) : header_(std::move(header)), line_(line) {}

    bool Has(const std::string& key) const { return Find(key) != nullptr; }
    // The cell under `key`, or null when the row has no such column.
    const std::string* Find(const std::string& key) const;
    // Sets (or adds) the cell under `key`.
    void Set(const std::string& key, std::string value);
    void Erase(const std::string& key);
    size_t Size() const { return AllCells().size(); }
    // Every present column and its cell.
    std::map<std::string, std::string> AllCells() const;
    // Every present column and its cell in the table's column order (a repeated name once, with
    // the cell that Find gives), then the cells set later.
    std::vector<std::pair<std::string, std::string>> CellsInOrder() const;

    const std::string& Table() const;
    int Line() const { return line_; }

    // Used by the reader: appends the next cell of the row.
    void AppendCell(std::string cell) {
        cells_.push_back(std::move(cell));
        present_.push_back(true);
    }

private:
    // Position of the cell that holds `key` (the rightmost column of that name within the row's
    // cells), or -1.
    int Position(const std::string& key) const;

    std::shared_ptr<const Header> header_;
    std::vector<std::string> cells_;
    std::vector<bool> present_;
    std::vector<std::pair<std::string, std::string>> extra_;  // columns the header does not give
    int line_ = 0;
};
