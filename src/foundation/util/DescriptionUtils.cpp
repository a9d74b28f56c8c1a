/*
 * Builds short texts for unit stats and skill values. Init fills one shared set of words from the
 * localization, and the speed and range functions pick from it by comparing against thresholds, so
 * they return empty texts until Init has run. The skill lists and the ordinal suffix do not use
 * these words; the lists pass each number through Piece, which formats it and marks the current
 * level.
 */
#include "foundation/util/DescriptionUtils.h"

#include <cmath>
#include <cstdint>

#include "foundation/core/Constants.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/localize/LocalizeKey.h"
#include "foundation/localize/LocalizeUtils.h"

namespace {

struct Words {
    std::string fast, medium, slow, shortRange, longRange, melee;
};

// The set is created on first use and lives on. The accessors hand out references into it, so a
// later Init changes the text behind a reference that a caller has kept.
Words& W() {
    static Words words;
    return words;
}

std::string Piece(float value, size_t i, int level) {
    std::string text = FormatUtils::ToString(value);
    // level counts from 1 and i from 0, so level 2 marks the second value. A level of 0 or one
    // past the list marks nothing. Both sides are widened so that the subtraction cannot overflow.
    if (static_cast<int64_t>(i) == static_cast<int64_t>(level) - 1)
        return std::string(DescriptionUtils::HIGH_LIGHT_COLOR) + text + std::string(DescriptionUtils::END_HIGH_LIGHT_COLOR);
    return text;
}

} // namespace

void DescriptionUtils::Init() {
    Words& w = W();
    w.fast = LocalizeUtils::GetText(LocalizeKey::GAMEPLAY_FAST);
    w.medium = LocalizeUtils::GetText(LocalizeKey::GAMEPLAY_MEDIUM);
    w.slow = LocalizeUtils::GetText(LocalizeKey::GAMEPLAY_SLOW);
    w.shortRange = LocalizeUtils::GetText(LocalizeKey::GAMEPLAY_SHORT);
    w.longRange = LocalizeUtils::GetText(LocalizeKey::GAMEPLAY_LONG);
    w.melee = LocalizeUtils::GetText(LocalizeKey::GAMEPLAY_MELEE);
}

const std::string& DescriptionUtils::Fast() { return W().fast; }
const std::string& DescriptionUtils::Medium() { return W().medium; }
const std::string& DescriptionUtils::Slow() { return W().slow; }
const std::string& DescriptionUtils::Short() { return W().shortRange; }
const std::string& DescriptionUtils::Long() { return W().longRange; }
const std::string& DescriptionUtils::Melee() { return W().melee; }

std::string DescriptionUtils::GetMoveText(float value) {
    if (value >= Constants::MOVE_SPEED_FAST) return W().fast;
    if (value >= Constants::MOVE_SPEED_MEDIUM) return W().medium;
    return W().slow;
}

std::string DescriptionUtils::GetAttackSpeedText(float value) {
    // The value is a time, so a larger one means slower and the words run opposite to GetMoveText.
    // The larger bound must be tested first.
    if (value >= Constants::ATK_SPEED_MEDIUM) return W().slow;
    if (value >= Constants::ATK_SPEED_FAST) return W().medium;
    return W().fast;
}

std::string DescriptionUtils::GetRangeText(float value) {
    if (value >= Constants::RANGE_LONG) return W().longRange;
    if (value >= Constants::RANGE_MEDIUM) return W().medium;
    if (value >= Constants::RANGE_SHORT) return W().shortRange;
    return W().melee;
}

std::string DescriptionUtils::GetSkillValueDesc(int level, const std::vector<float>* values, bool isPercent) {
    if (!values || values->empty()) return {};
    const std::vector<float>& v = *values;
    const float s = isPercent ? 100.0f : 1.0f;
    const size_t head = v.size() < 3 ? v.size() : 3;
    bool same = true;
    // Only the first three values decide: 5, 5, 5, 8 is shown as a plain 5. With a single value
    // the loop does not run and same stays true.
    for (size_t i = 1; i < head; ++i) same = same && v[i] == v[0];
    if (same) return FormatUtils::ToString(v[0] * s);
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i > 0) out += "/";
        out += Piece(v[i] * s, i, level);
    }
    return out;
}

std::string DescriptionUtils::GetSkillDPSDesc(int level, const std::vector<float>* time, const std::vector<float>* valuePerTime,
                                              const std::vector<float>* timePerTime) {
    if (!time || !valuePerTime || !timePerTime) return {};
    std::string out;
    for (size_t i = 0; i < valuePerTime->size() && i < time->size() && i < timePerTime->size(); ++i) {
        if (i > 0) out += "/";
        // For example 10 per hit over 3 seconds with a hit every 0.5 seconds gives 10 * 3 / 0.5 =
        // 60.
        out += Piece((*valuePerTime)[i] * (*time)[i] / (*timePerTime)[i], i, level);
    }
    return out;
}

std::string DescriptionUtils::ToOrdinalNumber(float value) {
    const double whole = std::fabs(std::trunc(static_cast<double>(value)));
    // Converting NaN, an infinity or a value beyond int64_t is undefined, so these count as 0 and
    // get "th".
    const int64_t n = std::isfinite(whole) && whole < 9.0e18 ? static_cast<int64_t>(whole) : 0;
    const int64_t lastTwo = n % 100;
    // The teens are tested before the last digit: 111 ends in 11 and gives "th", while 121 goes on
    // to the switch and gives "st".
    if (lastTwo == 11 || lastTwo == 12 || lastTwo == 13) return "th";
    switch (n % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}
