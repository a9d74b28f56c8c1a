#pragma once
// Reading patterns the small loaders share, beside those of CSVReader.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/table/CSVReader.h"

namespace LoaderReading {

// Grouped by index: the rows of one key value form the record at list index = key. A row whose
// key is at or past the list's end extends the list with empty records up to it and parses the
// record there; a row of a key below the end is added to that record. A row without the column
// counts as `missingKey`; a negative key (or a bad cell) is logged and the row skipped.
template <class T>
std::vector<std::shared_ptr<T>> GroupByIndex(const std::vector<DataRow>& rows, const std::string& key, int missingKey = 0) {
    std::vector<std::shared_ptr<T>> list;
    for (const auto& row : rows) {
        int k = missingKey;
        if (row.Has(key) && !CSVReader::ParseIntField(row, key, k) && !row.Find(key)->empty()) continue;
        if (k < 0) {
            CSVReader::LogBadCell(row, key, "negative or missing key, row skipped");
            continue;
        }
        if (static_cast<size_t>(k) < list.size()) {
            list[static_cast<size_t>(k)]->AddData(row);
            continue;
        }
        while (list.size() < static_cast<size_t>(k)) list.push_back(std::make_shared<T>());
        auto record = std::make_shared<T>();
        record->ParseData(row);
        list.push_back(std::move(record));
    }
    return list;
}

// Grouped by search: a row whose key (the column, `missingKey` without it) matches the key of a
// record already listed is added to it; otherwise a new record parsed from the row is appended.
template <class T>
std::vector<std::shared_ptr<T>> GroupBySearch(const std::vector<DataRow>& rows, const std::string& key,
                                              const std::function<int(const T&)>& keyOf, int missingKey = 0) {
    std::vector<std::shared_ptr<T>> list;
    for (const auto& row : rows) {
        int k = missingKey;
        CSVReader::ParseIntField(row, key, k);
        std::shared_ptr<T> found;
        for (const auto& r : list)
            if (keyOf(*r) == k) { found = r; break; }
        if (found) {
            found->AddData(row);
            continue;
        }
        auto record = std::make_shared<T>();
        record->ParseData(row);
        list.push_back(std::move(record));
    }
    return list;
}

// One record per row, each constructed from its row.
template <class T>
std::vector<std::shared_ptr<T>> ConstructRows(const std::vector<DataRow>& rows) {
    std::vector<std::shared_ptr<T>> list;
    list.reserve(rows.size());
    for (const auto& row : rows) list.push_back(std::make_shared<T>(row));
    return list;
}

// A gift table grouped by "item_id" in the sale-bundle way, with new records of type T.
template <class T>
std::vector<std::shared_ptr<T>> ReadEventGiftData(const std::vector<DataRow>& rows) {
    return CSVReader::ReadGroupedData<T>(rows, [](int) { return std::make_shared<T>(); });
}

} // namespace LoaderReading
