/*
 * Counts a hero's runes and the full sets they form, and turns the difference between two rune
 * lists into coloured text. Single-rune bonuses are summed again from the lists, while set bonuses
 * come from the difference in set counts. An object keeps a pointer to its list, so the list must
 * outlive it.
 */
#include "meta/heroroom/runes/HeroRuneSetStats.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/hub/BaseData.h"
#include "data/runes/RuneItemData.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/util/StringUtils.h"
#include "meta/heroroom/runes/RuneUtils.h"

namespace {
// Searches from the start after each cut, so matches formed by joining the two sides go too.
// `what` must not be empty: an empty string is found at every pass and the loop would not end.
void EraseAll(std::string& s, const std::string& what) {
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what)) s.erase(p, what.size());
}

// The line of a changed bonus: the sign the line does not need removed, coloured, appended.
void AppendLine(std::string& text, std::string line, const StatValueItem& e, const engine::Color& incree,
                const engine::Color& degree) {
    if (e.isNegative) EraseAll(line, "+");
    else EraseAll(line, "-");
    // Matters for losses only, since a gain has lost every minus sign by now.
    EraseAll(line, "--");
    line = StringUtils::GetColorText(line, e.isNegative ? degree : incree);
    text = StringUtils::AddNewLine(FormatUtils::Format("{0} {1}", {text, line}));
}
} // namespace

// A null list leaves the counts as they were initialized. Runes with an id outside the known kinds
// are skipped, because the id is used as an array index.
HeroRuneSetStats::HeroRuneSetStats(const std::vector<Data::RuneItem>* list) : runes(list) {
    if (!list) return;
    for (const Data::RuneItem& r : *list) {
        if (r.Id < 0 || r.Id >= KIND_COUNT) continue;
        ++runeDic[size_t(r.Id)];
    }
    // Whole sets only: if a set took 2 runes, 5 runes of a kind would make 2 sets and the fifth
    // would add nothing.
    for (int k = 0; k < KIND_COUNT; ++k) setDic[size_t(k)] = runeDic[size_t(k)] / RUNES_PER_PAIR;
}

// Sets are subtracted as sets, not worked out from the rune difference. With sets of 2, going from
// 3 runes to 2 gives -1 rune but 0 sets. The result has no list of its own.
HeroRuneSetStats HeroRuneSetStats::Sub(const HeroRuneSetStats* other) const {
    HeroRuneSetStats d(nullptr);
    if (!other) return d;
    for (int k = 0; k < KIND_COUNT; ++k) {
        d.runeDic[size_t(k)] = runeDic[size_t(k)] - other->runeDic[size_t(k)];
        d.setDic[size_t(k)] = setDic[size_t(k)] - other->setDic[size_t(k)];
    }
    return d;
}

// Merges bonuses by stat type, in the order in which the types first appear. A rune without a
// record is logged and left out, and the others still count.
std::vector<StatValueItem> HeroRuneSetStats::GetRuneStats(const std::vector<Data::RuneItem>* list) {
    std::vector<StatValueItem> out;
    if (!list) return out;
    for (const Data::RuneItem& r : *list) {
        auto record = RuneUtils::GetRuneRecord(r.Id);
        if (!record) {
            Log::Error("[Rune] No rune record for kind " + std::to_string(r.Id) + "; its stats are not summed");
            continue;
        }
        for (const StatValueItem& b : record->GetBonus(r.Star, r.Level)) {
            auto it = std::find_if(out.begin(), out.end(), [&](const StatValueItem& s) { return s.type == b.type; });
            if (it != out.end()) it->AddStatsValue(b);
            else out.push_back(b);
        }
    }
    return out;
}

// Stats present in both lists are subtracted, and new ones are kept whole. Unchanged stats may
// stay in the result with value 0, which GetRuneStatsFormat skips.
std::vector<StatValueItem> HeroRuneSetStats::GetRuneStatsChange(const HeroRuneSetStats& before, const HeroRuneSetStats& after) {
    const std::vector<StatValueItem> b = GetRuneStats(before.runes);
    std::vector<StatValueItem> out;
    for (StatValueItem a : GetRuneStats(after.runes)) {
        auto it = std::find_if(b.begin(), b.end(), [&](const StatValueItem& s) { return s.type == a.type; });
        if (it != b.end()) a.Sub(*it);
        out.push_back(a);
    }
    // Stats that only the old list had are pure losses, so they are added negated; without this
    // pass they would go unreported.
    for (const StatValueItem& s : b)
        if (std::none_of(out.begin(), out.end(), [&](const StatValueItem& o) { return o.type == s.type; })) out.push_back(s.Minus());
    return out;
}

std::vector<StatValueItem> HeroRuneSetStats::GetRuneSetStatsChange(const HeroRuneSetStats& before, const HeroRuneSetStats& after) {
    const HeroRuneSetStats d = after.Sub(&before);
    std::vector<StatValueItem> out;
    for (int k = 0; k < KIND_COUNT; ++k) {
        const int n = d.setDic[size_t(k)];
        if (n == 0) continue;
        auto record = RuneUtils::GetRuneRecord(k);
        if (!record) continue;
        for (const StatValueItem& s : record->GetBonusSet()) {
            // isNegative is set from the direction of the set count, since AppendLine picks the
            // sign and colour by it. Losing 2 sets with a bonus of 10 gives 10 * 2 negated, so
            // -20.
            if (n >= 1) {
                StatValueItem m = s.Multiply(float(n));
                m.isNegative = false;
                out.push_back(m);
            } else {
                StatValueItem m = s.Multiply(float(std::abs(n))).Minus();
                m.isNegative = true;
                out.push_back(m);
            }
        }
    }
    return out;
}

std::string HeroRuneSetStats::GetRuneStatsFormat(const HeroRuneSetStats& before, const HeroRuneSetStats& after,
                                                 const engine::Color& incree, const engine::Color& degree) {
    std::string text;
    for (const StatValueItem& e : GetRuneStatsChange(before, after))
        if (e.value != 0.0f) AppendLine(text, RuneUtils::GetEnhanceDetails(e, ""), e, incree, degree);
    return text;
}

// The heading is written before it is known whether a line follows, so count decides at the end
// whether to return it or an empty string.
std::string HeroRuneSetStats::GetRuneSetStatsFormat(const HeroRuneSetStats& before, const HeroRuneSetStats& after,
                                                    const engine::Color& incree, const engine::Color& degree) {
    std::string text = LocalizeUtils::GetFormattedText("rune/rune_setof", RUNES_PER_PAIR) + ":\n";
    int count = 0;
    for (const StatValueItem& e : GetRuneSetStatsChange(before, after)) {
        if (e.value == 0.0f) continue;
        AppendLine(text, RuneUtils::GetDetailsSet(e), e, incree, degree);
        ++count;
    }
    return count > 0 ? text : std::string();
}

// The two temporaries point into the caller's lists, which live through the call. Single-rune
// lines come first, then the set block.
std::string HeroRuneSetStats::GetStatsFormat(const std::vector<Data::RuneItem>& before, const std::vector<Data::RuneItem>& after,
                                             const engine::Color& incree, const engine::Color& degree) {
    const HeroRuneSetStats b(&before), a(&after);
    return GetRuneStatsFormat(b, a, incree, degree) + GetRuneSetStatsFormat(b, a, incree, degree);
}
