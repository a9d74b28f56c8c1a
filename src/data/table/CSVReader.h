#pragma once
// The one comma-separated dialect of every shipped table, the typed cell helpers records use,
// and the readers that group several rows into one record.
//
// Dialect: lines end at LF or at CR (CR LF thus leaves an empty line, which is skipped); line 0
// holds the column names, used as they stand; every further line is split at each comma (no
// quoting: a comma between quotes still splits). A line with no cells or an empty first cell is
// skipped. Cell j goes under column j after every leading and trailing '"' is removed and every
// '|' becomes ','. Cells past the last column are dropped; columns past the last cell are absent.
// A later column of the same name wins. A UTF-8 byte-order mark before the header is dropped.
//
// Bad cells never stop a load: a cell that must be a number and is not is logged with the table,
// the row (its line in the file) and the column under the "[Data] " tag, and the field keeps its
// value (the record's default).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/table/DataRow.h"

class CSVReader {
public:
    static constexpr char SPLIT_RE = ',';
    static constexpr std::string_view LINE_SPLIT_RE = "\n|\r";
    static constexpr char comma = '|';
    static constexpr char TRIM_CHARS = '"';

    // Rows of a text; a missing text logs "[ReadData] Read data null" and gives no rows.
    static std::vector<DataRow> Read(const std::optional<std::string>& text, const std::string& tableName = "");
    static std::vector<DataRow> Read(std::string_view text, const std::string& tableName);
    // Rows of a table asset by resource path (engine::Resources::LoadText).
    static std::vector<DataRow> ReadAsset(const std::string& path);
    // Told the path of every table asset read (tests check which loader reads which table).
    static std::function<void(const std::string& path)>& ReadObserver();

    // One new T per row, in row order, each given ParseData(row).
    template <class T>
    static std::vector<std::shared_ptr<T>> ReadAndParseData(const std::string& path) {
        return ParseRows<T>(ReadAsset(path));
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> ParseRows(const std::vector<DataRow>& rows) {
        std::vector<std::shared_ptr<T>> list;
        list.reserve(rows.size());
        for (const auto& row : rows) {
            auto record = std::make_shared<T>();
            record->ParseData(row);
            list.push_back(std::move(record));
        }
        return list;
    }
    // Each row's cell under `key` as an integer. A row without the column or with a bad number
    // is logged and gives 0, so positions stay those of the rows.
    static std::vector<int> ReadAndParseDataInt(const std::string& path, const std::string& key);
    static std::vector<int> ParseRowsInt(const std::vector<DataRow>& rows, const std::string& key);

    // Cell helpers: the field takes the parsed value when the row has the column and its cell is
    // not empty; otherwise (and on a logged bad cell) it keeps its value. They return whether the
    // field was set.
    static bool ParseIntField(const DataRow& row, const std::string& key, int& field);
    static bool ParseFloatField(const DataRow& row, const std::string& key, float& field);
    static bool ParseLongField(const DataRow& row, const std::string& key, int64_t& field);
    static bool ParseBoolField(const DataRow& row, const std::string& key, bool& field);
    // Present column (even empty): trimmed text with every ';' turned into ','.
    static bool ParseStringField(const DataRow& row, const std::string& key, std::string& field);
    // Present, non-empty cell: split at `delimiter`, each part appended as an integer (empty parts
    // are skipped; a bad part is logged and skipped). The list is not cleared first.
    static bool ParseListIntField(const DataRow& row, const std::string& key, std::vector<int>& field, char delimiter);

    // "[Data] Table <t>, row <line>, column "<key>": <what>" as an error line.
    static void LogBadCell(const DataRow& row, const std::string& key, std::string_view what);

    // Rows grouped by item id, list index = id (the quest, gift and random-gift form): the first
    // row of an id parses the record and is added to it, later rows of that id are only added;
    // ids skipped in the table leave fillers (a plain T with only its id and type set); a
    // negative id is ignored. A bad id cell is logged and the row is skipped.
    template <class T>
    static std::vector<std::shared_ptr<T>> ReadItemLocalData(const std::vector<DataRow>& rows,
                                                             const std::string& customItemId,
                                                             const std::string& customType) {
        std::vector<std::shared_ptr<T>> list;
        for (const auto& row : rows) {
            int id = 0;
            if (!ReadIdCell(row, customItemId, id)) continue;
            if (id >= 0 && id < static_cast<int>(list.size()) && list[id] && list[id]->Id() == id) {
                list[id]->AddData(row);
                continue;
            }
            // Records sit at the index of their id, so any other index already taken (a
            // negative id) is skipped.
            if (static_cast<int>(list.size()) > id) continue;
            for (int k = static_cast<int>(list.size()); k <= id; ++k) {
                auto record = std::make_shared<T>();
                if (k == id) {
                    record->ParseData(row);
                    record->AddData(row);
                }
                record->SetId(k);
                if (const std::string* cell = row.Find(customType)) {
                    int type = 0;
                    if (ParseCellInt(row, customType, *cell, type)) record->SetType(type);
                }
                list.push_back(std::move(record));
            }
        }
        return list;
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> ReadItemLocalData(const std::string& path, const std::string& customItemId,
                                                             const std::string& customType) {
        return ReadItemLocalData<T>(ReadAsset(path), customItemId, customType);
    }

    // Rows grouped by "item_id", list index = id, each new record made by `make(id)` (the
    // sale-bundle, black-market and event-gift form): while the list is not longer than the id a
    // record is made, parsed from the row and appended; then the record at the id gets its id and
    // AddData(row). A row of a negative id, or with a bad id cell, is logged and skipped.
    template <class T>
    static std::vector<std::shared_ptr<T>> ReadGroupedData(const std::vector<DataRow>& rows,
                                                           const std::function<std::shared_ptr<T>(int)>& make,
                                                           const std::string& idColumn = "item_id") {
        std::vector<std::shared_ptr<T>> list;
        for (const auto& row : rows) {
            int id = 0;
            if (!ReadIdCell(row, idColumn, id)) continue;
            bool found = false;
            if (id >= 0 && id < static_cast<int>(list.size()) && list[id]->Id() == id) {
                list[id]->AddData(row);
                found = true;
            }
            // A record made for a gap keeps the id its own parse gave it, so look further.
            for (size_t i = 0; !found && i < list.size(); ++i)
                if (list[i]->Id() == id) { list[i]->AddData(row); found = true; }
            if (found) continue;
            if (id < 0) {
                LogBadCell(row, idColumn, "negative id, row skipped");
                continue;
            }
            while (static_cast<int>(list.size()) <= id) {
                auto record = make(id);
                if (!record) break;
                record->ParseData(row);
                list.push_back(std::move(record));
            }
            if (static_cast<int>(list.size()) <= id) continue;
            list[id]->SetId(id);
            list[id]->AddData(row);
        }
        return list;
    }

private:
    static bool ParseCellInt(const DataRow& row, const std::string& key, const std::string& cell, int& out);
    // The id column as an integer, 0 when the row has no such column; false (logged) when bad.
    static bool ReadIdCell(const DataRow& row, const std::string& key, int& id);
};
