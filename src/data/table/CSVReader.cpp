/*
 * Turns the text of a table into rows and the cells of a row into typed values. ReadAsset loads a
 * text by path and passes it to Read, which takes the first line as the header and cuts the others
 * into cells; the rows share that header. The field helpers then look cells up by column name and
 * parse them with DataParse. A bad number is logged through LogBadCell and the load carries on.
 */
#include "data/table/CSVReader.h"

#include "data/table/DataParse.h"
#include "engine/core/Resources.h"
#include "foundation/core/Log.h"

namespace {
// Gives at least one cell, even for an empty line, and keeps empty ones: a,,b makes three. The
// cells are views, valid as long as the text behind the line is.
void SplitCells(std::string_view line, std::vector<std::string_view>& out) {
    out.clear();
    size_t start = 0;
    while (true) {
        size_t pos = line.find(CSVReader::SPLIT_RE, start);
        if (pos == std::string_view::npos) {
            out.push_back(line.substr(start));
            return;
        }
        out.push_back(line.substr(start, pos - start));
        start = pos + 1;
    }
}

// Quotes go from both ends, however many there are, and then '|' becomes a comma, so "x|y" gives
// x,y.
std::string CleanCell(std::string_view cell) {
    while (!cell.empty() && cell.front() == CSVReader::TRIM_CHARS) cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == CSVReader::TRIM_CHARS) cell.remove_suffix(1);
    std::string out(cell);
    for (char& c : out)
        if (c == CSVReader::comma) c = ',';
    return out;
}
} // namespace

std::vector<DataRow> CSVReader::Read(const std::optional<std::string>& text, const std::string& tableName) {
    if (!text) {
        Log::Error("[ReadData] Read data null" + (tableName.empty() ? std::string() : ": " + tableName));
        return {};
    }
    // The explicit view picks the other overload; a plain string would convert equally well to
    // either parameter type.
    return Read(std::string_view(*text), tableName);
}

std::vector<DataRow> CSVReader::Read(std::string_view text, const std::string& tableName) {
    std::vector<DataRow> rows;
    // Left in place, the mark would become part of the first column's name and lookups of that
    // column would miss.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    std::shared_ptr<const DataRow::Header> header;
    std::vector<std::string_view> cells;
    size_t pos = 0;
    int fileLine = 1;  // line of the file, for messages
    while (pos <= text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        int thisFileLine = fileLine;
        // A CR directly followed by LF belongs to the same file line.
        if (end != std::string_view::npos && !(text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n'))
            ++fileLine;
        SplitCells(line, cells);
        // The first line becomes the header even when it is empty, so the column names must stand
        // on the very first line.
        if (!header) {
            header = std::make_shared<const DataRow::Header>(tableName,
                                                            std::vector<std::string>(cells.begin(), cells.end()));
        } else if (!cells.empty() && !cells[0].empty()) {
            // The first cell was tested before cleaning, so one holding just two quotes still
            // makes a row.
            DataRow row(header, thisFileLine);
            size_t n = std::min(header->names.size(), cells.size());
            for (size_t j = 0; j < n; ++j) row.AppendCell(CleanCell(cells[j]));
            rows.push_back(std::move(row));
        }
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    // A header alone (or an empty text) gives no rows.
    return rows;
}

// Held in a function static and returned by reference, so a caller can assign it; it is empty
// until then.
std::function<void(const std::string&)>& CSVReader::ReadObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

std::vector<DataRow> CSVReader::ReadAsset(const std::string& path) {
    // Runs before the load, so the path is reported for a missing table too.
    if (auto& observer = ReadObserver()) observer(path);
    return Read(engine::Resources::TryLoadText(path), path); // a missing table: the one "[ReadData]" line
}

void CSVReader::LogBadCell(const DataRow& row, const std::string& key, std::string_view what) {
    Log::Error("[Data] Table " + row.Table() + ", row " + std::to_string(row.Line()) + ", column \"" + key +
               "\": " + std::string(what));
}

namespace {
template <class T, class F>
bool ParseNumberField(const DataRow& row, const std::string& key, T& field, F tryParse, const char* kind) {
    const std::string* cell = row.Find(key);
    if (!cell || cell->empty()) return false;
    // Parsed into a copy, so a parser that fails halfway cannot touch the field. An empty cell was
    // turned away above without a log line.
    T value = field;
    if (!tryParse(*cell, value)) {
        CSVReader::LogBadCell(row, key, "\"" + *cell + "\" is not " + kind + ", default kept");
        return false;
    }
    field = value;
    return true;
}
} // namespace

bool CSVReader::ParseIntField(const DataRow& row, const std::string& key, int& field) {
    return ParseNumberField(row, key, field, DataParse::TryInt, "an integer");
}
bool CSVReader::ParseFloatField(const DataRow& row, const std::string& key, float& field) {
    return ParseNumberField(row, key, field, DataParse::TryFloat, "a number");
}
bool CSVReader::ParseLongField(const DataRow& row, const std::string& key, int64_t& field) {
    return ParseNumberField(row, key, field, DataParse::TryLong, "an integer");
}
bool CSVReader::ParseBoolField(const DataRow& row, const std::string& key, bool& field) {
    return ParseNumberField(row, key, field, DataParse::TryBool, "true or false");
}

bool CSVReader::ParseStringField(const DataRow& row, const std::string& key, std::string& field) {
    const std::string* cell = row.Find(key);
    if (!cell) return false;
    // An empty cell is not refused here: it overwrites the field with an empty text, unlike in the
    // number helpers.
    std::string text(DataParse::Trim(*cell));
    for (char& c : text)
        if (c == ';') c = ',';
    field = std::move(text);
    return true;
}

bool CSVReader::ParseListIntField(const DataRow& row, const std::string& key, std::vector<int>& field, char delimiter) {
    const std::string* cell = row.Find(key);
    if (!cell || cell->empty()) return false;
    std::string_view rest(*cell);
    // With ';' as delimiter, 1;;x;4 appends 1 and 4 and logs x. The result is true even if no part
    // was a number. Cells from Read hold ',' where the file had '|', so such lists are split at
    // ','.
    while (true) {
        size_t pos = rest.find(delimiter);
        std::string_view part = rest.substr(0, pos);
        if (!DataParse::Trim(part).empty()) {
            int value = 0;
            if (DataParse::TryInt(part, value)) field.push_back(value);
            else LogBadCell(row, key, "list element \"" + std::string(part) + "\" is not an integer, skipped");
        }
        if (pos == std::string_view::npos) break;
        rest.remove_prefix(pos + 1);
    }
    return true;
}

bool CSVReader::ParseCellInt(const DataRow& row, const std::string& key, const std::string& cell, int& out) {
    if (DataParse::TryInt(cell, out)) return true;
    LogBadCell(row, key, "\"" + cell + "\" is not an integer, default kept");
    return false;
}

bool CSVReader::ReadIdCell(const DataRow& row, const std::string& key, int& id) {
    id = 0;
    const std::string* cell = row.Find(key);
    // Without the column the id is 0 and the row counts as good, so the grouping readers put such
    // rows under id 0.
    if (!cell) return true;
    if (DataParse::TryInt(*cell, id)) return true;
    LogBadCell(row, key, "\"" + *cell + "\" is not an id, row skipped");
    return false;
}

std::vector<int> CSVReader::ParseRowsInt(const std::vector<DataRow>& rows, const std::string& key) {
    std::vector<int> list;
    list.reserve(rows.size());
    for (const auto& row : rows) {
        int value = 0;
        const std::string* cell = row.Find(key);
        if (!cell) LogBadCell(row, key, "missing column, 0 used");
        else ParseCellInt(row, key, *cell, value);
        // Reached in every case, so cells 5, bad, 7 give 5, 0, 7.
        list.push_back(value);
    }
    return list;
}

std::vector<int> CSVReader::ReadAndParseDataInt(const std::string& path, const std::string& key) {
    return ParseRowsInt(ReadAsset(path), key);
}
