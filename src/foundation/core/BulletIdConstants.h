/*
 * Names the integer ids by which bullet kinds are told apart. The numbers are spelled out one by
 * one and have gaps, so they cannot be walked as a range or renumbered without also changing
 * whatever data is keyed by them. Being constexpr, they can serve as case labels.
 */
#pragma once
// Ids of bullet kinds; a bullet's template is found by its id through the resource paths.

class BulletIdConstants {
public:
    static constexpr int ARROW = 0;
    static constexpr int ROCK_THROW = 2;
    static constexpr int METEOR = 3;
    static constexpr int FROST_NOVA = 4;
    static constexpr int HEALING_WARD = 5;
    // Arrow kinds are scattered over the numbers (0, 21, 23, 28, 41 and later ones), so a range
    // test cannot tell whether an id is an arrow.
    static constexpr int ARROW_SLEEP = 21;
    static constexpr int ARROW_QUICK = 23;
    static constexpr int ARROW_EXPLOSION = 28;
    static constexpr int SNOW_BALL = 29;
    static constexpr int BLOW_UP = 30;
    static constexpr int BUFF_DAMAGE = 31;
    static constexpr int ICE_AGE = 32;
    static constexpr int DAMAGE_CIRCLE = 37;
    static constexpr int MAGIC_BALL = 38;
    static constexpr int REMOVE_BUFF = 39;
    static constexpr int ARROW_IGNORE_ARMOR = 41;
    static constexpr int STUN_CIRCLE = 42;
    static constexpr int REDURE_ARMOR_RESISTANCE = 45;
    // From 49 through 73 the ids run without a gap.
    static constexpr int ENEMY_SILK_STUN = 49;
    static constexpr int ENEMY_EGG_SPIDER = 50;
    static constexpr int VURAVODO_SKILL = 51;
    static constexpr int VURAVODO_RANGE_BULLET = 52;
    static constexpr int CIRCLE_COLLIDER = 53;
    static constexpr int RUVE_BULLET = 54;
    static constexpr int RUVE_BALL_BULLET = 55;
    static constexpr int HARPY_STONE_BULLET = 56;
    static constexpr int ENEMY_ELORA_BALL_BULLET = 57;
    static constexpr int ENEMY_ELORA_TENTACLE_BULLET = 58;
    static constexpr int ENEMY_ELORA_MAGIC_BALL = 59;
    static constexpr int INVOKE_METHOD_BULLET = 60;
    // Related ids need not be neighbours: the GRANDO_DRUID entries are 61, 64 and 65.
    static constexpr int GRANDO_DRUID_SKILL_BULLET = 61;
    static constexpr int WYVERN_RIDER_BULLET = 62;
    static constexpr int FALL_FREE_BULLET = 63;
    static constexpr int GRANDO_DRUID_BULLET = 64;
    static constexpr int GRANDO_DRUID_SKILL_BULLET_EXPLOSIVE = 65;
    static constexpr int ELORA_FLY_TO_TARGET_BULLET = 66;
    static constexpr int GRANDO_ARCHER_BULLET = 67;
    static constexpr int GRANDO_ARCHER_SKILL_BULLET = 68;
    static constexpr int ELOWYN_BULLET = 69;
    static constexpr int ELOWYN_SHADOWN_BULLET = 70;
    static constexpr int ARCHER_UPGRADE_ARROW_BULLET = 71;
    static constexpr int DRAGOON_SOLDIER_ARROW_BULLET = 72;
    static constexpr int DRAGOON_SOUL_ARROW_BULLET = 73;
    // 74 is not used here; the ids run on from 75 through 81.
    static constexpr int HUNTER_ARROW_EXPLOSION = 75;
    static constexpr int ACIENT_OF_FIRE_BULLET = 76;
    static constexpr int ACIENT_OF_FIRE_SKILL_BULLET = 77;
    static constexpr int MINION_EXPLOSION_BULLET = 78;
    static constexpr int ICE_PRIESTESS_BULLET = 79;
    static constexpr int AXE_BULLET = 80;
    static constexpr int DUVOZEV_SKILL3_BULLET = 81;
    static constexpr int DAMAGE_BOX = 85;
    static constexpr int JULIUS_DOWN_BULLET = 86;
    // The highest id in the list, so a table indexed directly by id needs 88 slots, the gaps
    // included.
    static constexpr int JULIUS_DOWN_LINGTNING = 87;
};
