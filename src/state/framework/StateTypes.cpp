/*
 * Turns game modes and languages into their names, and a mode's name or decimal text back into its
 * number.
 */
#include "state/framework/StateTypes.h"

#include <array>
#include <charconv>

namespace Data {

namespace {
// Indexed by the GameMode number, so the order must follow the enum.
constexpr std::array<std::string_view, 7> kModes = {"CAMPAIGN", "TOURNAMENT",   "PvP",  "HERO_TRIAL",
                                                    "HERO_DEFENSE", "CHALLENGE", "NONE"};
} // namespace

std::string_view GameModeName(int mode) {
    if (mode < 0 || mode >= static_cast<int>(kModes.size())) return {};
    return kModes[static_cast<size_t>(mode)];
}

int GameModeFromName(std::string_view name) {
    for (size_t i = 0; i < kModes.size(); ++i)
        if (kModes[i] == name) return static_cast<int>(i);
    int v = 0;
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), v);
    // The whole text must be a number: "2" gives 2 just as "PvP" does, while "2x" and an empty
    // text give -1.
    if (ec == std::errc() && p == name.data() + name.size() && !name.empty()) return v;
    return -1;
}

std::string_view LanguageName(int language) {
    if (language < 0 || language >= LANGUAGE_COUNT) return {};
    return Language::LanguageName(static_cast<Language::LanguageType>(language));
}

} // namespace Data
