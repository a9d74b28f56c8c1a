/*
 * Gives the loaders of static data one compile-time name per table path, so a path is spelled once
 * and shared by whatever code reads that table. Single tables are plain string constants; families
 * of like tables are fixed arrays in which the position selects the member. The strings are lookup
 * keys, odd spellings included: a constant can be renamed freely, but changing its text must go
 * with renaming the asset. All of it is constexpr, so it can be used during static initialisation
 * without any order of setup.
 */
#pragma once
// Resource paths of the shipped tables (assets/<path>.csv), in one place.
#include <array>

namespace TablePaths {
// Towers: one row per level or branch (rows 0-3 levels 0-3, rows 4 and 5 level 3 with branches
// 1 and 2; row 5 is the purple tower of the kind).
inline constexpr const char* ARCHER_TOWER = "tables/tower_archer";
// The row layout described above holds for each tower table here: level 2 is row 2, while level 3
// with branch 1 is row 3 + 1 = 4.
inline constexpr const char* BARRACK_TOWER = "tables/tower_barrack";
inline constexpr const char* MAGE_TOWER = "tables/tower_mage";
inline constexpr const char* GOLEM_TOWER = "tables/tower_golem";
inline constexpr const char* ELF_BARRACK_TOWER = "tables/tower_elf_barrack";

// Star trees and their costs.
inline constexpr const char* TOWER_UPGRADE_STAR_REQUIRE = "tables/upgrade_star_require";
// Position is the only link between an entry and its tower kind: 0 archer, 1 barrack, 2 mage, 3
// golem, 4 hero. Keep the declared size equal to the number of entries, since too few initialisers
// still compile and leave null pointers at the end.
inline constexpr std::array<const char*, 5> TOWER_UPGRADE_STATS = {
    "tables/upgrade_archer", "tables/upgrade_barrack", "tables/upgrade_mage", "tables/upgrade_golem",
    "tables/upgrade_hero"};
// Power-up trees of the battle items.
inline constexpr const char* POWER_UP_UPGRADE_STAR_REQUIRE = "tables/power_up_star_require";
inline constexpr const char* POWER_UP_UPGRADE_UNLOCK_PRICE = "tables/power_up_unlock_price";
// Same order as POWER_UP_ITEMS below, so one index finds both the base values and the tree of an
// item: index 3 gives item_roroz and power_up_roroz. Reorder both arrays together or not at all.
inline constexpr std::array<const char*, 5> POWER_UP_UPGRADE_STATS = {
    "tables/power_up_meteor", "tables/power_up_frozen", "tables/power_up_healing_ward", "tables/power_up_roroz",
    "tables/power_up_land_mine"};
// Purple trees.
inline constexpr const char* TOWER_UPGRADE_STAR_PURPLE_REQUIRE = "tables/upgrade_purple_star_require";
inline constexpr const char* TOWER_UPGRADE_UNLOCK_PURPLE_PRICE = "tables/upgrade_purple_unlock_price";
// Follows the order of TOWER_UPGRADE_STATS, so index 2 is the mage in both the star tree and the
// purple tree.
inline constexpr std::array<const char*, 5> TOWER_UPGRADE_PURPLE_STATS = {
    "tables/upgrade_purple_archer", "tables/upgrade_purple_barrack", "tables/upgrade_purple_mage",
    "tables/upgrade_purple_golem", "tables/upgrade_purple_hero"};

// Shop, bundles, gifts, runes, black market, quests, challenges, battle items and small rewards.
inline constexpr const char* SHOP_GEM = "tables/shop_gem";
inline constexpr const char* SHOP_CRYSTAL = "tables/shop_crystal";
inline constexpr const char* SHOP_CRYSTAL_SALE = "tables/shop_crystal_sale";
inline constexpr const char* SHOP_POWER_ITEM = "tables/shop_power_item";
inline constexpr const char* SALE_BUNDLE = "tables/sale_bundle";
inline constexpr const char* SALE_BUNDLE_CONDITION = "tables/sale_bundle_condition";
inline constexpr const char* SHOP_UNLOCK_PURPLE_TOWER = "tables/shop_unlock_purple_tower";
inline constexpr const char* SHOP_ANCIENT_COIN = "tables/shop_ancient_coin";
inline constexpr const char* GIFT_RANDOM = "tables/gift_random";
inline constexpr const char* SECRET_CHEST = "tables/secret_chest";
inline constexpr const char* DAILY_GIFT = "tables/daily_gift";
// The four rune tables from here on are single paths; the tables split by rune kind are in
// RUNE_KINDS.
inline constexpr const char* RUNE_PRICE = "tables/rune_price";
inline constexpr const char* RUNE_ENHANCE = "tables/rune_enhance";
inline constexpr const char* RUNE_SUMMON = "tables/rune_summon";
inline constexpr const char* RUNE_RATE_TYPE = "tables/rune_rate_type";
// One table per rune kind, in RuneType order.
inline constexpr std::array<const char*, 12> RUNE_KINDS = {
    "tables/rune_power",  "tables/rune_guard", "tables/rune_endure",      "tables/rune_vitality",
    "tables/rune_violent", "tables/rune_fatal", "tables/rune_rage",        "tables/rune_life",
    "tables/rune_immortality", "tables/rune_cooldown", "tables/rune_argony", "tables/rune_misery"};
inline constexpr const char* BLACK_MARKET = "tables/black_market";
inline constexpr const char* QUEST = "tables/quest";
inline constexpr const char* ACHIEVEMENT = "tables/achievement";
inline constexpr const char* QUEST_DAILY = "tables/quest_daily";
inline constexpr const char* QUEST_WEEKLY = "tables/quest_weekly";
inline constexpr const char* CHALLENGE = "tables/challenge";
inline constexpr const char* POISON_AFFECT_STAT = "tables/poison_affect_stat";
inline constexpr const char* BLEED_AFFECT_STAT = "tables/bleed_affect_stat";
inline constexpr const char* PINEAL_EXPLODE = "tables/pineal_explode";
// Battle-item base values, in PowerType order.
inline constexpr std::array<const char*, 5> POWER_UP_ITEMS = {
    "tables/item_meteor", "tables/item_frozen", "tables/item_healing_ward", "tables/item_roroz", "tables/item_land_mine"};
inline constexpr const char* INVEST = "tables/invest";
inline constexpr const char* SHOP_INVEST = "tables/shop_invest";
inline constexpr const char* REWARD_VIDEO = "tables/reward_video";
inline constexpr const char* ITEM_DROP_ADS = "tables/item_drop_ads";
inline constexpr const char* FACEBOOK = "tables/facebook";
} // namespace TablePaths
