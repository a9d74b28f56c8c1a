/*
 * Turns one text cell of a row into several values. Each parser looks the cell up with
 * DataRow::Find, cuts it with Split, converts the pieces through DataParse and reports a bad piece
 * through CSVReader::LogBadCell. The pieces are views into the row's own text, so they hold only
 * while that cell is unchanged.
 */
#include "data/table/DataCells.h"

#include <string_view>

#include "data/table/CSVReader.h"
#include "data/table/DataParse.h"

namespace DataCells {
namespace {
// Empty pieces are kept, so each caller decides what they mean: "1@@2" gives "1", "" and "2", and
// an empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        size_t pos = text.find(separator);
        parts.push_back(text.substr(0, pos));
        if (pos == std::string_view::npos) break;
        text.remove_prefix(pos + 1);
    }
    return parts;
}
} // namespace

bool ParseFloatList(const DataRow& row, const std::string& key, std::vector<float>& list, char separator) {
    const std::string* cell = row.Find(key);
    if (!cell || cell->empty()) return cell != nullptr;
    for (std::string_view part : Split(*cell, separator)) {
        if (DataParse::Trim(part).empty()) continue;
        float v = 0;
        // Values go behind those already in the list: "1.5@x@2" appends 1.5 and 2 and logs x.
        if (DataParse::TryFloat(part, v)) list.push_back(v);
        else CSVReader::LogBadCell(row, key, "list element \"" + std::string(part) + "\" is not a number, skipped");
    }
    return true;
}

std::optional<RewardItemData> ParseItemCell(const DataRow& row, const std::string& key) {
    const std::string* cell = row.Find(key);
    if (!cell || DataParse::Trim(*cell).empty()) return std::nullopt;
    auto parts = Split(*cell, '@');
    int v[3] = {0, 0, 0};
    // The count is checked first because the loop indexes parts up to 2. "12@5@1" gives 12, 5, 1;
    // "12@5" and "12@@1" are rejected whole.
    bool ok = parts.size() == 3;
    for (size_t i = 0; ok && i < 3; ++i) ok = DataParse::TryInt(parts[i], v[i]);
    if (!ok) {
        CSVReader::LogBadCell(row, key, "\"" + *cell + "\" is not an item id@quantity@type, item skipped");
        return std::nullopt;
    }
    return RewardItemData(v[0], v[1], v[2]);
}

LocalData::GiftList ParseRewardList(const DataRow& row, const std::string& key) {
    LocalData::GiftList out;
    const std::string* cell = row.Find(key);
    if (!cell || cell->empty()) return out;
    for (std::string_view entry : Split(*cell, '@')) {
        if (DataParse::Trim(entry).empty()) continue;
        std::vector<int> fields;
        bool ok = true;
        for (std::string_view f : Split(entry, '_')) {
            if (DataParse::Trim(f).empty()) continue;
            int v = 0;
            if (!DataParse::TryInt(f, v)) { ok = false; break; }
            fields.push_back(v);
        }
        // Fields past the third must still be integers but are not used: "7_2_1_9" gives 7, 2, 1.
        if (!ok || fields.size() < 3) {
            CSVReader::LogBadCell(row, key, "reward \"" + std::string(entry) + "\" is not id_quantity_type, skipped");
            continue;
        }
        out.emplace_back(fields[0], fields[1], fields[2]);
    }
    return out;
}

} // namespace DataCells
