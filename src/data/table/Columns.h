#pragma once
// A record that reads plain columns into members declares its column-to-member table once, and
// Columns::Read fills the members from a row, in table order. Each member takes its cell through
// the CSVReader cell helper of its type (int, int64_t, float, bool, std::string): a missing
// column or an empty cell keeps the member's value, and a bad number is logged with the table,
// the row and the column and keeps it too. A column read any other way (several values in one
// cell, a value computed from several columns, a default that differs when the cell is missing)
// stays hand-written next to the call.
//
// How to declare a record's columns (EnvironmentData.cpp is converted this way):
//
//     void PinealExplodeData::ParseData(const DataRow& row) {
//         BaseItemData::ParseData(row);
//         static const auto kColumns = Columns::Table(
//             Columns::Column("damage", &PinealExplodeData::Damage),           // the cell as written
//             Columns::Column("damage_type", &PinealExplodeData::damageType)); // private members too
//         Columns::Read(row, kColumns, *this);
//     }
//
// Columns::Hundredths("reduce_attack_percent", &BleedAffectStatData::reduceAttackPercent) stores
// a percent column as a share (cell / 100).
//
// The table is a static of the record's own ParseData, so it reaches private members; the
// columns of the base record are read by the base's ParseData first.
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

#include "data/table/CSVReader.h"
#include "data/table/DataRow.h"

namespace Columns {

template <class C, class T>
struct Entry {
    const char* name;
    T C::*field;
    float divisor; // floats only: the member takes cell / divisor (1: the cell as written)
};

// The cell as written.
template <class C, class T>
constexpr Entry<C, T> Column(const char* name, T C::*field) {
    return {name, field, 1.0f};
}

// A percent column stored as a share: the member takes cell / 100.
template <class C>
constexpr Entry<C, float> Hundredths(const char* name, float C::*field) {
    return {name, field, 100.0f};
}

template <class... E>
constexpr std::tuple<E...> Table(E... entries) {
    return {entries...};
}

template <class T>
bool ReadCell(const DataRow& row, const std::string& name, T& field) {
    if constexpr (std::is_same_v<T, bool>) return CSVReader::ParseBoolField(row, name, field);
    else if constexpr (std::is_same_v<T, int>) return CSVReader::ParseIntField(row, name, field);
    else if constexpr (std::is_same_v<T, int64_t>) return CSVReader::ParseLongField(row, name, field);
    else if constexpr (std::is_same_v<T, float>) return CSVReader::ParseFloatField(row, name, field);
    else if constexpr (std::is_same_v<T, std::string>) return CSVReader::ParseStringField(row, name, field);
    else static_assert(sizeof(T) == 0, "a column member is int, int64_t, float, bool or std::string");
}

// One column into its member, by the rules above.
template <class R, class C, class T>
void ReadColumn(const DataRow& row, const Entry<C, T>& entry, R& record) {
    auto& field = record.*(entry.field);
    if constexpr (std::is_same_v<T, float>) {
        if (entry.divisor == 1.0f) {
            CSVReader::ParseFloatField(row, entry.name, field);
        } else {
            float v = 0;
            if (CSVReader::ParseFloatField(row, entry.name, v)) field = v / entry.divisor;
        }
    } else {
        ReadCell(row, entry.name, field);
    }
}

template <class R, class... E>
void Read(const DataRow& row, const std::tuple<E...>& table, R& record) {
    std::apply([&](const auto&... e) { (ReadColumn(row, e, record), ...); }, table);
}

} // namespace Columns
