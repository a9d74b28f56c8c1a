#pragma once
// Small enums shared by the static records.
#include "foundation/util/StatsUtils.h"

enum class UpgradeType : int { Archer = 0, Barrack = 1, Mage = 2, Golem = 3, Hero = 4 };
inline constexpr int UPGRADE_TYPE_COUNT = 5;

enum class PowerType : int { Meteor = 0, Frozen = 1, HealingWard = 2, Roroz = 3, LandMine = 4, None = 5 };
inline constexpr int POWER_TYPE_COUNT = 5;

enum class TowerType : int { Archer = 0, Barrack = 1, Mage = 2, Golem = 3, ElfBarrack = 4 };

enum class DamageType : int { PHYSICS = 0, MAGIC = 1, DIRECT = 2, KO = 3 };

enum class EnemyDataType : int { NORMAL = 0, NIGHMARE = 1, CHALLENGE = 2, TOURNAMENT = 3 };

// Stat kinds and the table kinds of stat bonuses are the foundation's (StatsUtils).
using StatValueType = LocalData::StatValueType;

// Keys of the hub's image, template and colour caches.
enum class ImageType : int {
    None = 0, GemShop = 1, ShopCrystalItem = 2, PowerItem = 3, Language = 4, EnemyGuide = 5, TowerGuide = 6,
    ImgSecret = 7, Gem = 8, QuestIcon = 9, TournamentElo = 10, TournamentRank = 11, TournamentEnergy = 12,
    RewardVideo = 13
};
enum class PrefabDataType : int {
    None = 0, EnemyNormal = 1, Archer = 2, Barrack = 3, Mage = 4, Golem = 5, ElfBarrack = 6, Hero = 7, Item = 8
};
enum class ColorType : int { None = 0, Salebundle = 1 };

const char* PrefabDataTypeName(PrefabDataType type);
const char* ColorTypeName(ColorType type);
