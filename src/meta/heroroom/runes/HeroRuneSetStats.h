#pragma once
// What changed in a hero's stats when runes were put on or taken off: one coloured line per stat
// bonus that grew or shrank, then the set bonuses gained or lost. The change text counts a set as
// a pair of runes of one kind; the stats a hero really gets come from the hero stat cache.
#include <array>
#include <string>
#include <vector>

#include "data/units/BaseUnitData.h"
#include "engine/core/Math.h"
#include "state/runes/RuneItem.h"

class HeroRuneSetStats {
public:
    static constexpr int KIND_COUNT = 12;
    static constexpr int RUNES_PER_PAIR = 2;

    explicit HeroRuneSetStats(const std::vector<Data::RuneItem>* runes);

    const std::vector<Data::RuneItem>* runes = nullptr;
    std::array<int, KIND_COUNT> runeDic{};  // runes of each kind, Power 0 to Misery 11
    std::array<int, KIND_COUNT> setDic{};   // complete pairs of each kind

    // The whole change text: the stat lines, then the set lines under their heading.
    static std::string GetStatsFormat(const std::vector<Data::RuneItem>& before, const std::vector<Data::RuneItem>& after,
                                      const engine::Color& incree, const engine::Color& degree);
    static std::string GetRuneStatsFormat(const HeroRuneSetStats& before, const HeroRuneSetStats& after,
                                          const engine::Color& incree, const engine::Color& degree);
    static std::string GetRuneSetStatsFormat(const HeroRuneSetStats& before, const HeroRuneSetStats& after,
                                             const engine::Color& incree, const engine::Color& degree);
    // The summed bonuses of a rune list, one entry per stat in order of first appearance.
    static std::vector<StatValueItem> GetRuneStats(const std::vector<Data::RuneItem>* runes);
    static std::vector<StatValueItem> GetRuneStatsChange(const HeroRuneSetStats& before, const HeroRuneSetStats& after);
    static std::vector<StatValueItem> GetRuneSetStatsChange(const HeroRuneSetStats& before, const HeroRuneSetStats& after);
    // This object's counts minus the other's, with no runes.
    HeroRuneSetStats Sub(const HeroRuneSetStats* other) const;
};
