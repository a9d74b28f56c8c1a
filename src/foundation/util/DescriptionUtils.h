#pragma once
// Words and one-line value lists for the info panels and skill descriptions: speed and range
// words of unit stats, and the per-level values of a skill with the current level highlighted.
// Numbers are written in the general form with up to seven significant digits (15, 0.5, 1.25).
#include <string>
#include <string_view>
#include <vector>

class DescriptionUtils {
public:
    static constexpr std::string_view HIGH_LIGHT_COLOR = "<color=red>";
    static constexpr std::string_view END_HIGH_LIGHT_COLOR = "</color>";

    // Caches the six words in the current language; run after the saved state is loaded and
    // after every language change.
    static void Init();

    // value is a move speed: fast from 1.0, medium from 0.5, else slow.
    static std::string GetMoveText(float value);
    // value is the time between attacks: slow from 2.0, medium from 1.0, else fast.
    static std::string GetAttackSpeedText(float value);
    // long from 3.5, medium from 2.8, short from 0.5, else melee.
    static std::string GetRangeText(float value);

    // Every level's value (times 100 when isPercent) joined by "/", the value of `level` (counted
    // from 1) highlighted; one plain value when the first three are equal. No list: empty text.
    // A list shorter than three shows the single value when its values are equal, else all of
    // them.
    static std::string GetSkillValueDesc(int level, const std::vector<float>* values, bool isPercent);
    static std::string GetSkillValueDesc(int level, const std::vector<float>& values, bool isPercent) {
        return GetSkillValueDesc(level, &values, isPercent);
    }
    // value_per_time[i] * time[i] / time_per_time[i] for each level, highlighted as above. A missing
    // list gives an empty text; only the levels that all three lists have are written.
    static std::string GetSkillDPSDesc(int level, const std::vector<float>* time, const std::vector<float>* valuePerTime,
                                       const std::vector<float>* timePerTime);
    static std::string GetSkillDPSDesc(int level, const std::vector<float>& time, const std::vector<float>& valuePerTime,
                                       const std::vector<float>& timePerTime) {
        return GetSkillDPSDesc(level, &time, &valuePerTime, &timePerTime);
    }
    // The English ordinal suffix of the whole part: "st", "nd", "rd" or "th" (11th, 12th, 13th).
    static std::string ToOrdinalNumber(float value);

    // The cached words (empty before Init).
    static const std::string& Fast();
    static const std::string& Medium();
    static const std::string& Slow();
    static const std::string& Short();
    static const std::string& Long();
    static const std::string& Melee();
};
