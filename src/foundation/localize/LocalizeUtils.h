#pragma once
// The one entry point for localised texts: a key's text in the current language through a cache,
// texts formatted with arguments, the names of heroes, runes, enemies, towers and items, item
// descriptions, and the refresh of the records' display names after a language change.
//
// Missing texts: the term tables fall back from the current language to English
// (LocalizePackage); a key neither has a text for reads as the key itself, is not cached and is
// asked for again on the next call.
//
// Formatted texts are cached under the key and the texts of the arguments, kept apart so that
// different argument lists never share an entry ("1","2" and "12" are different entries).
//
// What the item texts need of later subsystems (hero-skin kinds, the build's rune limit, item
// kind names, the records to rename, the server's exception report) comes through Hooks; the
// defaults answer for the shipped kinds until those subsystems install themselves.
//
// Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "foundation/localize/LanguageType.h"
#include "foundation/localize/LocalizeFormat.h"

// The numbers of the item kinds the texts treat specially.
namespace LocalizeItemType {
inline constexpr int Gem = 0;
inline constexpr int Power = 1;
inline constexpr int Hero = 7;
inline constexpr int Crystal = 9;
inline constexpr int Rune = 12;
inline constexpr int RuneKeyOpen = 17;
inline constexpr int SpecialItem = 18;
inline constexpr int VipPoint = 23;
inline constexpr int CarnivalHeroSelected = 32;
inline constexpr int UnlockTowerPurple = 36;
inline constexpr int SnowFlakes = 38;
inline constexpr int ANCIENT_COIN = 48;
inline constexpr int HeroSelectedSpecial = 51;
inline constexpr int RoyalBadge = 52;
inline constexpr int HeroSkinFirst = 57;  // ZiriSkin; skin kinds run to ArcanistSkin 70
inline constexpr int HeroSkinLast = 70;
inline constexpr int AutumnFestivalLantern = 80;
inline constexpr int AutumnFestivalMooncake = 81;
inline constexpr int VALENTINES_HEART = 98;
} // namespace LocalizeItemType

// What the texts read of a reward item: its kind number, id and quantity, and for a rune the
// player owns, its star.
struct LocalizeItem {
    int type = 0;
    int id = 0;
    int quantity = 0;
    bool isOwnedRune = false;
    int star = 0;
};

class LocalizeUtils {
public:
    static constexpr std::string_view PHONOGRAM_FORMAT = "{0} {1}";
    static constexpr std::string_view HIEROGLYPHICS_FORMAT = "{1} {0}";

    struct Hooks {
        // True for the hero-skin item kinds (57 to 70 by default).
        std::function<bool(int type)> isHeroSkinType;
        // The hero of a hero-skin kind (default: the shipped skins; 13, no hero, otherwise).
        std::function<int(int type)> heroOfSkinType;
        // The name of an item kind for log lines (default: its number).
        std::function<std::string(int type)> itemTypeName;
        // The build's highest rune star (default 5).
        std::function<int()> limitMaxStarRune;
        // Re-sets the display names of the loaded records (default: nothing is loaded).
        std::function<void()> refreshRecordNames;
        // Sends an error line to the server as an exception report (default: none).
        std::function<void(const std::string&)> reportException;
    };
    static Hooks& GetHooks();
    // Back to the default hooks.
    static void ResetHooks();

    // The key's text in the current language, through the cache; the key itself when no table has it.
    static std::string GetText(std::string_view key);
    // True when the current language or English has a text for the key.
    static bool HasText(std::string_view key);

    // The key's text formatted with the arguments, through the cache. On a format error (or no
    // text) the error is logged and reported, and the unformatted text is returned uncached.
    template <class... A>
    static std::string GetFormattedText(std::string_view key, const A&... args) {
        return GetFormattedTextArgs(key, ToFormatArgs(args...));
    }
    static std::string GetFormattedTextArgs(std::string_view key, const std::vector<FormatArg>& args);

    static std::string GetHeroName(int index);
    static std::string GetRuneName(int index);
    static std::string GetEnemyName(int index);
    static std::string GetPowerUpName(int index);
    static std::string GetTowerName(int id, int index);
    // The id already ends in "_".
    static std::string GetTowerName(std::string_view id, int index);
    static std::string GetHeroSkinName(int heroId, int skinId);
    // HELL 2 -> "map/map_mode_challenge", NIGHTMARE 1 -> "map/map_mode_hard", else "map/map_mode_normal".
    template <class E>
    static std::string GetDifficultyText(E type) {
        return GetDifficultyTextOf(static_cast<int>(type));
    }
    // The stat's name by its StatValueType number; empty for NONE and unknown values.
    template <class E>
    static std::string GetRuneValueName(E runeType) {
        return GetRuneValueNameOf(static_cast<int>(runeType));
    }

    static std::string GetItemName(const LocalizeItem& item, bool isShowQuantity);
    template <class... A>
    static std::string GetDescription(const LocalizeItem& item, const A&... args) {
        return GetDescriptionArgs(item, ToFormatArgs(args...));
    }
    static std::string GetDescriptionArgs(const LocalizeItem& item, const std::vector<FormatArg>& args);
    // Each item's description prefixed "- ", joined by "\n".
    static std::string GetDescription(const std::vector<LocalizeItem>& gifts);
    // "shop/owned" when the bundle gives a hero, a purple tower or a hero skin, else "reward/greatwar_soldout".
    static std::string GetButtonNameReceived(const std::vector<int>& giftItemTypes);
    // The key's text and the day joined by one blank, day first in Japanese.
    static std::string GetDateFormat(std::string_view key, int day);

    static void RefreshLocalize();
    static void ClearCachedLocalize();
    static size_t CachedCount();

private:
    static std::string GetDifficultyTextOf(int type);
    static std::string GetRuneValueNameOf(int type);
};
