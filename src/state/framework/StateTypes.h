#pragma once
// Small shared value types the player records use. They sit in namespace Data so they never
// collide with the same-named shared types of other subsystems; where those exist the numbers
// are the same.
#include <string>
#include <string_view>

#include "data/table/DataTypes.h"

namespace Data {

// The item kinds the player records themselves look at (numbers of `ItemType`).
namespace ItemTypeId {
inline constexpr int Gem = 0;
inline constexpr int Enemy = 5;
inline constexpr int Tower = 6;
inline constexpr int Hero = 7;
inline constexpr int Crystal = 9;
inline constexpr int Rune = 12;
inline constexpr int RuneKeyOpen = 17;
inline constexpr int StarHell = 35;
inline constexpr int ANCIENT_COIN = 48;
inline constexpr int AutumnFestivalLantern = 80;
inline constexpr int AutumnFestivalMooncake = 81;
inline constexpr int VALENTINES_HEART = 98;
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
inline constexpr int LANGUAGE_COUNT = 17;

} // namespace Data
