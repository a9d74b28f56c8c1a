#pragma once
// Resource paths of the shipped tables (assets/<path>.csv), in one place.
#include <array>

namespace TablePaths {
// Towers: one row per level or branch (rows 0-3 levels 0-3, rows 4 and 5 level 3 with branches
// 1 and 2; row 5 is the purple tower of the kind).
inline constexpr const char* ARCHER_TOWER = "tables/tower_archer";
inline constexpr const char* BARRACK_TOWER = "tables/tower_barrack";
inline constexpr const char* MAGE_TOWER = "tables/tower_mage";
inline constexpr const char* GOLEM_TOWER = "tables/tower_golem";
inline constexpr const char* ELF_BARRACK_TOWER = "tables/tower_elf_barrack";

// Star trees and their costs.
inline constexpr const char* TOWER_UPGRADE_STAR_REQUIRE = "tables/upgrade_star_require";
inline constexpr std::array<const char*, 5> TOWER_UPGRADE_STATS = {
    "tables/upgrade_archer", "tables/upgrade_barrack", "tables/upgrade_mage", "tables/upgrade_golem",
    "tables/upgrade_hero"};
// Power-up trees of the battle items.
inline constexpr const char* POWER_UP_UPGRADE_STAR_REQUIRE = "tables/power_up_star_require";
inline constexpr const char* POWER_UP_UPGRADE_UNLOCK_PRICE = "tables/power_up_unlock_price";
inline constexpr std::array<const char*, 5> POWER_UP_UPGRADE_STATS = {
    "tables/power_up_meteor", "tables/power_up_frozen", "tables/power_up_healing_ward", "tables/power_up_roroz",
    "tables/power_up_land_mine"};
// Purple trees.
inline constexpr const char* TOWER_UPGRADE_STAR_PURPLE_REQUIRE = "tables/upgrade_purple_star_require";
inline constexpr const char* TOWER_UPGRADE_UNLOCK_PURPLE_PRICE = "tables/upgrade_purple_unlock_price";
inline constexpr std::array<const char*, 5> TOWER_UPGRADE_PURPLE_STATS = {
    "tables/upgrade_purple_archer", "tables/upgrade_purple_barrack", "tables/upgrade_purple_mage",
    "tables/upgrade_purple_golem", "tables/upgrade_purple_hero"};
} // namespace TablePaths
