/*
 * Answers the game's requests for display texts: it composes a key from a stem and ids, looks it
 * up through LocalizePackage and keeps the result in a cache. Plain texts go through GetText and
 * texts with arguments through GetFormattedTextArgs; the name and description methods build on
 * these two. Game knowledge such as which item types are hero skins comes from replaceable hooks.
 * The cache does not know the language, so ClearCachedLocalize has to follow a change of language
 * or tables.
 */
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/localize/ScreenRelabel.h"

#include <exception>

#include "foundation/core/Constants.h"
#include "foundation/localize/LocalizeKey.h"
#include "foundation/localize/LocalizePackage.h"
#include "foundation/core/Log.h"
#include "foundation/util/StringUtils.h"

namespace {

// Shared by plain and formatted texts. Neither kind of entry records the language it was made in.
std::unordered_map<std::string, std::string>& Cache() {
    static std::unordered_map<std::string, std::string> cache;
    return cache;
}

// Leaves refreshRecordNames and reportException unassigned; their callers test them before use.
LocalizeUtils::Hooks DefaultHooks() {
    LocalizeUtils::Hooks h;
    h.isHeroSkinType = [](int type) {
        return type >= LocalizeItemType::HeroSkinFirst && type <= LocalizeItemType::HeroSkinLast;
    };
    // From 58 to 67 the hero is the type minus 56, so 58 gives 2 and 67 gives 11, but 57 gives 0
    // and no type gives 1. That break is why the pairs are listed one by one.
    h.heroOfSkinType = [](int type) {
        switch (type) {
        case 57: return 0;
        case 58: return 2;
        case 59: return 3;
        case 60: return 4;
        case 61: return 5;
        case 62: return 6;
        case 63: return 7;
        case 64: return 8;
        case 65: return 9;
        case 66: return 10;
        case 67: return 11;
        case 68:
        case 69:
        case 70:
            // These types are known but have no hero assigned, so they are logged and get 13, the
            // same answer as an unknown type.
            Log::Error("[Hero] Not implement: " + std::to_string(type));
            return 13;
        default:
            Log::Error("[Reward] Skin type not found: " + std::to_string(type));
            return 13;
        }
    };
    h.itemTypeName = [](int type) { return std::to_string(type); };
    h.limitMaxStarRune = [] { return 5; };
    return h;
}

// The key followed by each argument's text; each text carries its length so that no two argument
// lists can meet in one entry.
std::string FormattedCacheKey(std::string_view key, const std::vector<FormatArg>& args) {
    // For the key k with the arguments a and bc this gives k, then 1:a, then 2:bc, with a '\x1f'
    // before each argument.
    std::string cacheKey(key);
    for (const FormatArg& a : args) {
        const std::string text = a.ToString();
        cacheKey += '\x1f';
        cacheKey += std::to_string(text.size());
        cacheKey += ':';
        cacheKey += text;
    }
    return cacheKey;
}

std::string Str(std::string_view s) { return std::string(s); }

} // namespace

// The reference is to the live hooks: a function assigned through it is used from the next call on
// and stays until ResetHooks.
LocalizeUtils::Hooks& LocalizeUtils::GetHooks() {
    static Hooks hooks = DefaultHooks();
    return hooks;
}

void LocalizeUtils::ResetHooks() { GetHooks() = DefaultHooks(); }

// Falls back to the key itself when no language has a text, so a gap shows on screen as its key.
// ScreenRelabel is told of texts from the cache as well as fresh ones, but not of such a fallback.
std::string LocalizeUtils::GetText(std::string_view key) {
    auto& cache = Cache();
    const std::string k(key);
    if (auto it = cache.find(k); it != cache.end() && !it->second.empty()) {
        ScreenRelabel::Produced(k, it->second);
        return it->second;
    }
    std::optional<std::string> text = LocalizePackage::FindText(k);
    // A miss is stored as an empty string, which the test above does not accept as a hit. The
    // tables are therefore asked again each time, and a text added later is found.
    cache[k] = text.value_or(std::string());
    if (text) ScreenRelabel::Produced(k, *text);
    return text ? *text : k;
}

// Neither logs a missing key nor adds to the cache, unlike GetText. An empty cache entry settles
// nothing, so the tables decide.
bool LocalizeUtils::HasText(std::string_view key) {
    auto& cache = Cache();
    if (auto it = cache.find(std::string(key)); it != cache.end() && !it->second.empty()) return true;
    const std::string& current = LocalizePackage::CurrentLanguageCode();
    return LocalizePackage::HasTerm(current, key) || LocalizePackage::HasTerm(Str(LocalizePackage::FALLBACK_LANGUAGE), key);
}

std::string LocalizeUtils::GetFormattedTextArgs(std::string_view key, const std::vector<FormatArg>& args) {
    auto& cache = Cache();
    const std::string cacheKey = FormattedCacheKey(key, args);
    // A hit skips both the lookup and the formatting.
    if (auto it = cache.find(cacheKey); it != cache.end()) return it->second;
    const std::optional<std::string> text = LocalizePackage::FindText(key);
    try {
        // Thrown inside the try so that a missing text and a malformed one share the same report
        // and fallback.
        if (!text) throw FormatError("There is no text for the key.");
        std::string formatted = FormatCompositeStrict(*text, args);
        // Stored only after formatting succeeded, so a failing text is reported on each call.
        cache[cacheKey] = formatted;
        return formatted;
    } catch (const std::exception& e) {
        const std::string line = "Key: " + Str(key) + ", Language: " + LocalizePackage::CurrentLanguageCode() +
                                 ", Exception: " + StringUtils::FlattenException(e);
        Log::Error(line);
        // The hook is optional and receives the same line as the log.
        if (const auto& report = GetHooks().reportException) report(line);
        // Shows the raw text with its placeholders if there is one, else the key, so the caller
        // still has something to display.
        return text ? *text : Str(key);
    }
}

std::string LocalizeUtils::GetHeroName(int index) { return GetText(Str(LocalizeKey::HERO_NAME) + std::to_string(index)); }

std::string LocalizeUtils::GetRuneName(int index) { return GetText(Str(LocalizeKey::RUNE_ITEM_NAME) + std::to_string(index)); }

std::string LocalizeUtils::GetEnemyName(int index) { return GetText(Str(LocalizeKey::ENEMY_NAME) + std::to_string(index)); }

std::string LocalizeUtils::GetPowerUpName(int index) {
    return GetText(Str(LocalizeKey::SHOP_ITEM_NAME) + std::to_string(index));
}

std::string LocalizeUtils::GetTowerName(int id, int index) {
    return GetText(Str(LocalizeKey::TOWER_NAME) + std::to_string(id) + "_" + std::to_string(index));
}

// Puts no "_" between id and index, unlike the overload with a number: GetTowerName(3, 1) appends
// "3_1", and the same key here needs the id "3_".
std::string LocalizeUtils::GetTowerName(std::string_view id, int index) {
    return GetText(Str(LocalizeKey::TOWER_NAME) + Str(id) + std::to_string(index));
}

std::string LocalizeUtils::GetHeroSkinName(int heroId, int skinId) {
    return GetText(Str(LocalizeKey::HERO_SKIN_) + std::to_string(heroId) + "_" + std::to_string(skinId));
}

// Values other than 1 and 2, negative ones included, count as normal.
std::string LocalizeUtils::GetDifficultyTextOf(int type) {
    if (type == 2) return GetText(LocalizeKey::MODE_CHALLENGE);
    if (type == 1) return GetText(LocalizeKey::MODE_NIGHTMARE);
    return GetText(LocalizeKey::MODE_NORMAL);
}

// Types 11 and 12 share the names of 1 and 2. An unknown type gives an empty string without any
// lookup or log line.
std::string LocalizeUtils::GetRuneValueNameOf(int type) {
    switch (type) {
    case 0: return GetText(LocalizeKey::GAMEPLAY_NAME_ATK);
    case 1:
    case 11: return GetText(LocalizeKey::GAMEPLAY_NAME_DEF);
    case 2:
    case 12: return GetText(LocalizeKey::GAMEPLAY_NAME_RES);
    case 3: return GetText(LocalizeKey::GAMEPLAY_NAME_HP);
    case 4: return GetText(LocalizeKey::GAMEPLAY_NAME_ATK_SPEED);
    case 5: return GetText(LocalizeKey::GAMEPLAY_NAME_CRIT);
    case 6: return GetText(LocalizeKey::GAMEPLAY_NAME_CRIT_DAMAGE);
    case 7: return GetText(LocalizeKey::GAMEPLAY_NAME_LIFE_STEAL);
    case 8: return GetText(LocalizeKey::GAMEPLAY_NAME_HP_REGENT);
    case 9: return GetText(LocalizeKey::GAMEPLAY_NAME_RESPAWN_TIME);
    case 10: return GetText(LocalizeKey::GAMEPLAY_NAME_SKILL_COOLDOWN_NAME);
    case 13: return GetText(LocalizeKey::GAMEPLAY_NAME_ATTACK_RANGE);
    case 14: return GetText(LocalizeKey::GAMEPLAY_NAME_MOVE_SPEED);
    default: return {};
    }
}

std::string LocalizeUtils::GetItemName(const LocalizeItem& item, bool isShowQuantity) {
    namespace T = LocalizeItemType;
    std::string key;
    switch (item.type) {
    case T::Gem: key = Str(LocalizeKey::GEM_NAME); break;
    case T::Power: key = Str(LocalizeKey::SHOP_ITEM_NAME) + std::to_string(item.id); break;
    case T::Crystal: key = Str(LocalizeKey::CRYSTAL_NAME); break;
    case T::Rune: key = Str(LocalizeKey::RUNE_ITEM_NAME) + std::to_string(item.id); break;
    case T::RuneKeyOpen: key = Str(LocalizeKey::RUNE_KEY_OPEN); break;
    case T::ANCIENT_COIN: key = Str(LocalizeKey::ANCIENT_NAME); break;
    case T::VALENTINES_HEART: key = Str(LocalizeKey::VALENTINES_HEART_NAME); break;
    default:
        // Hero skins share the type number HeroSkinFirst in their keys, so the id alone tells them
        // apart. Other types use their own number.
        if (GetHooks().isHeroSkinType && GetHooks().isHeroSkinType(item.type))
            key = LocalizeKey::GetItemNameKey(T::HeroSkinFirst, item.id);
        else
            key = LocalizeKey::GetItemNameKey(item.type, item.id);
        break;
    }
    std::string name = GetText(key);
    // Added after the lookup, so the cached name stays free of it. A quantity of 3 appends " x3".
    if (isShowQuantity) name += " x" + std::to_string(item.quantity);
    return name;
}

// Chooses a key and an argument list by item type. The order in which arguments are added fixes
// their placeholder numbers, so changing it means changing the texts of every language.
std::string LocalizeUtils::GetDescriptionArgs(const LocalizeItem& item, const std::vector<FormatArg>& extra) {
    namespace T = LocalizeItemType;
    const Hooks& hooks = GetHooks();
    std::vector<FormatArg> args;
    // The id part stays 0 unless a case sets it: types with one description for all ids share a
    // key ending in "_0", while runes and special items have one per id.
    int keyType = item.type, keyId = 0;
    switch (item.type) {
    case T::Gem:
    case T::Crystal:
    case T::RuneKeyOpen:
    case T::VipPoint:
    case T::SnowFlakes:
    case T::ANCIENT_COIN:
    case T::RoyalBadge:
    case T::AutumnFestivalLantern:
    case T::AutumnFestivalMooncake:
    case T::VALENTINES_HEART:
        args.emplace_back(item.quantity);
        break;
    case T::Hero:
        args.emplace_back(GetHeroName(item.id));
        break;
    case T::Rune:
        keyId = item.id;
        // An owned rune passes quantity, name and star + 1 as {0}, {1} and {2}, so star 0 is shown
        // as 1. Otherwise the rune adds nothing.
        if (item.isOwnedRune) {
            args.emplace_back(item.quantity);
            args.emplace_back(GetRuneName(item.id));
            args.emplace_back(item.star + 1);
        }
        break;
    case T::SpecialItem:
        keyId = item.id;
        if (item.id == 3 || item.id == 4) {
            args.emplace_back(item.quantity);
            args.emplace_back(5);
        } else if (item.id == 7 || item.id == 21) {
            args.emplace_back(item.quantity);
        } else if (item.id == 16 || item.id == 17 || item.id == 20) {
            args.emplace_back(item.quantity);
            // Raised by one in the same way as the rune's star above: the default limit of 5 is
            // passed as 6.
            args.emplace_back((hooks.limitMaxStarRune ? hooks.limitMaxStarRune() : 5) + 1);
            args.emplace_back(item.id == 16 ? "+5" : item.id == 17 ? "+10" : "+15");
        }
        break;
    // Listed so that these types, which need no arguments, do not reach the error in the default
    // branch.
    case T::CarnivalHeroSelected:
    case T::HeroSelectedSpecial:
        break;
    case T::UnlockTowerPurple:
        args.emplace_back(GetTowerName(item.id, ConfigStatics::TOWER_PURPLE_NAME_INDEX));
        break;
    default:
        if (hooks.isHeroSkinType && hooks.isHeroSkinType(item.type)) {
            // The skin type gives the hero and item.id the skin: for hero 4 and id 2 the name is
            // looked up under the stem plus "4_2". Without the hook 13 is used, the same number
            // the default hook gives for unknown types.
            const int hero = hooks.heroOfSkinType ? hooks.heroOfSkinType(item.type) : 13;
            args.emplace_back(GetHeroSkinName(hero, item.id));
            keyType = T::HeroSkinFirst;
        } else {
            // Only logged; the lookup below still runs with the item's own type and id 0.
            Log::Error("[Localize] Not implement type: " +
                       (hooks.itemTypeName ? hooks.itemTypeName(item.type) : std::to_string(item.type)));
        }
        break;
    }
    // The caller's extras follow the item's own arguments, so their numbers depend on the type:
    // the first extra is {1} for a gem and {3} for an owned rune.
    args.insert(args.end(), extra.begin(), extra.end());
    const std::string key = Str(LocalizeKey::REWARD_DETAILS_) + std::to_string(keyType) + "_" + std::to_string(keyId);
    return GetFormattedTextArgs(key, args);
}

std::string LocalizeUtils::GetDescription(const std::vector<LocalizeItem>& gifts) {
    std::string out;
    for (size_t i = 0; i < gifts.size(); ++i) {
        // The break goes before each item but the first, so the text does not end in one, and an
        // empty list gives an empty text.
        if (i > 0) out += "\n";
        out += "- " + GetDescriptionArgs(gifts[i], {});
    }
    return out;
}

std::string LocalizeUtils::GetButtonNameReceived(const std::vector<int>& giftItemTypes) {
    const Hooks& hooks = GetHooks();
    // One hero, purple tower or hero skin anywhere in the list is enough for the "owned" label. An
    // empty list is labelled as sold out.
    for (int type : giftItemTypes) {
        if (type == LocalizeItemType::Hero || type == LocalizeItemType::UnlockTowerPurple ||
            (hooks.isHeroSkinType && hooks.isHeroSkinType(type)))
            return GetText(LocalizeKey::OWNED);
    }
    return GetText(LocalizeKey::SOLD_OUT);
}

std::string LocalizeUtils::GetDateFormat(std::string_view key, int day) {
    const bool japanese = LocalizePackage::CurrentLanguageCode() == Language::PackageCode(Language::LanguageType::ja);
    const std::string text = GetText(key);
    const std::string number = std::to_string(day);
    // Japanese puts the number first: day 3 gives "3 " plus the text, and in other languages the
    // text plus " 3".
    return japanese ? number + " " + text : text + " " + number;
}

// Does nothing while the hook is unset, and leaves the cache as it is.
void LocalizeUtils::RefreshLocalize() {
    if (const auto& refresh = GetHooks().refreshRecordNames) refresh();
}

void LocalizeUtils::ClearCachedLocalize() { Cache().clear(); }

// Counts the empty entries of missed keys too, and one entry for each argument list a text was
// formatted with.
size_t LocalizeUtils::CachedCount() { return Cache().size(); }
