#pragma once
// The values of a star tree, each declared once: the star whose text shows it, the column it is
// read from and the member that holds it. ParseData reads the columns (by the rules of Columns:
// a missing column or a bad cell keeps the member, the bad cell logged) and GetDescription fills
// a star's template with the values of that star, in the order they are declared.
//
//     static constexpr auto Stars() {
//         using namespace StarValues;
//         return List(Star(0, "a_damage_bonus", &UpgradeArcherTowerData::damagePercent),  // as written
//                     Share(4, "slow_percent", &UpgradeMagePurpleData::slow_percent),    // cell / 100
//                     Share(kUnshown, "extra_percent", &UpgradeHeroPurpleData::extra));  // read only
//     }
//
// A share is shown as the percent again (share × 100).
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "data/table/Columns.h"
#include "data/table/DataText.h"

namespace StarValues {

template <class C, class T>
struct Value {
    int star;  // index of the star whose text shows it; kUnshown: read, never shown
    Columns::Entry<C, T> column;
};

inline constexpr int kUnshown = -1;

// The cell as written.
template <class C, class T>
constexpr Value<C, T> Star(int star, const char* column, T C::*field) {
    return {star, Columns::Column(column, field)};
}

// A percent column held as a share (cell / 100).
template <class C>
constexpr Value<C, float> Share(int star, const char* column, float C::*field) {
    return {star, Columns::Hundredths(column, field)};
}

template <class... V>
constexpr std::tuple<V...> List(V... values) {
    return {values...};
}

template <class R, class... V>
void Read(const DataRow& row, const std::tuple<V...>& list, R& record) {
    std::apply([&](const auto&... v) { (Columns::ReadColumn(row, v.column, record), ...); }, list);
}

// The texts of the values of star `index`, in declaration order; none for a star the list lacks.
template <class R, class... V>
std::vector<std::string> Texts(int index, const std::tuple<V...>& list, const R& record) {
    std::vector<std::string> texts;
    std::apply(
        [&](const auto&... v) {
            auto one = [&](const auto& value) {
                if (index < 0 || value.star != index) return;
                const double shown = static_cast<double>(static_cast<float>(record.*(value.column.field)));
                texts.push_back(DataText::FloatText(value.column.divisor == 1.0f ? shown : shown * value.column.divisor));
            };
            (one(v), ...);
        },
        list);
    return texts;
}

// The star whose text shows `field` (kUnshown for a field the list lacks or never shows).
template <class F, class... V>
constexpr int StarOf(const std::tuple<V...>& list, F field) {
    int star = kUnshown;
    std::apply(
        [&](const auto&... v) {
            auto one = [&](const auto& value) {
                if constexpr (std::is_same_v<decltype(value.column.field), F>)
                    if (value.column.field == field) star = value.star;
            };
            (one(v), ...);
        },
        list);
    return star;
}

} // namespace StarValues

// A tree record whose stars are all declared in Self::Stars(): ParseData reads the tree's base
// columns (Tree::ReadBaseColumns), then the stars; GetDescription gives Tree::Describe the texts
// of the star asked for.
template <class Self, class Tree>
class StarTreeOf : public Tree {
public:
    void ParseData(const DataRow& row) override {
        this->ReadBaseColumns(row);
        StarValues::Read(row, Self::Stars(), static_cast<Self&>(*this));
    }
    std::string GetDescription(int index, const std::string& plainText) const override {
        return Tree::Describe(plainText, StarValues::Texts(index, Self::Stars(), static_cast<const Self&>(*this)));
    }

protected:
    using Record = Self;
    // The value of `field` (a member of Record) once the star that shows it is bought (the tree's level passes the
    // star's index), 0 before.
    template <auto field>
    float Bought(int level) const {
        constexpr int star = StarValues::StarOf(Self::Stars(), field);
        static_assert(star != StarValues::kUnshown, "the field is shown by no star");
        return level > star ? static_cast<float>(static_cast<const Self&>(*this).*field) : 0.0f;
    }
};
