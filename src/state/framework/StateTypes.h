#pragma once
// Small shared value types the player records use. They sit in namespace Data so they never
// collide with the same-named shared types of other subsystems; where those exist the numbers
// are the same.
#include <string>
#include <string_view>

#include "data/items/ItemType.h"
#include "data/table/DataTypes.h"
#include "foundation/localize/LanguageType.h"

namespace Data {

// The item kinds the player records themselves look at, as the numbers `ItemType` stores.
namespace ItemTypeId {
#define GW_ITEM_TYPE_ID(name) inline constexpr int name = static_cast<int>(::ItemType::name);
GW_ITEM_TYPE_ID(Gem)
GW_ITEM_TYPE_ID(Enemy)
GW_ITEM_TYPE_ID(Tower)
GW_ITEM_TYPE_ID(Hero)
GW_ITEM_TYPE_ID(Crystal)
GW_ITEM_TYPE_ID(Rune)
GW_ITEM_TYPE_ID(RuneKeyOpen)
GW_ITEM_TYPE_ID(StarHell)
GW_ITEM_TYPE_ID(ANCIENT_COIN)
GW_ITEM_TYPE_ID(AutumnFestivalLantern)
GW_ITEM_TYPE_ID(AutumnFestivalMooncake)
GW_ITEM_TYPE_ID(VALENTINES_HEART)
#undef GW_ITEM_TYPE_ID
} // namespace ItemTypeId

enum class GameMode : int { CAMPAIGN = 0, TOURNAMENT = 1, PvP = 2, HERO_TRIAL = 3, HERO_DEFENSE = 4, CHALLENGE = 5, NONE = 6 };
enum class DifficultyType : int { NORMAL = 0, NIGHTMARE = 1, HELL = 2 };
enum class StarType : int { NORMAL = 0, HARD = 1, CHALLENGE = 2 };
enum class SlotType : int { SLOT0 = 0, SLOT1 = 1, SLOT2 = 2 };
// The upgrade trees and tower kinds are the static data's own.
using UpgradeType = ::UpgradeType;
using TowerType = ::TowerType;
enum class LoginProvider : int { GUEST = 0, GOOGLE_PLAY_GAME = 1, GAME_CENTER = 2, FACEBOOK = 3 };

// The name of a game mode ("CAMPAIGN"), empty for a value outside the enum.
std::string_view GameModeName(int mode);
// The value of a game-mode name or of its decimal text; -1 when neither.
int GameModeFromName(std::string_view name);

// The code of a `LanguageType` value ("en", "zhtw", ...); empty outside 0..16.
std::string_view LanguageName(int language);
inline constexpr int LANGUAGE_COUNT = Language::LANGUAGE_COUNT;

} // namespace Data
