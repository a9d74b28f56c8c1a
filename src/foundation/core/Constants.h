/*
 * Gathers tuning values, ids, names and layer numbers as static class members that any includer
 * can read without creating an object. Single numbers and strings are constexpr, while the lists
 * are vectors filled during start-up. Some values depend on one another, such as the map counts
 * and the table of enemies per map, so a change in one place can call for a change in another.
 * Sorting layer ids are found at run time, whereas animation names are hashed into integers at
 * compile time.
 */
#pragma once
// Fixed numbers and names shared by every subsystem, each group in the class of its area.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Constants {
public:
    // The negative ids cannot collide with the enemy ids listed in ENEMY_IN_MAP, which run from 0
    // to 33. They must not be used as an array index.
    static constexpr int ID_CLONE_ZEVIRE = -100;
    static constexpr int ID_SKELETON = -107;
    static constexpr int ID_ELORA_SKELETON = -99;
    static constexpr float MOVE_SPEED_FAST = 1.0f;
    static constexpr float MOVE_SPEED_MEDIUM = 0.5f;
    // The scale runs opposite to the move speeds above: here the fast value is the smaller one
    // (1.0 against 2.0), while for movement fast is the larger (1.0 against 0.5). A comparison
    // written for one group is wrong for the other.
    static constexpr float ATK_SPEED_FAST = 1.0f;
    static constexpr float ATK_SPEED_MEDIUM = 2.0f;
    static constexpr float RANGE_LONG = 3.5f;
    static constexpr float RANGE_MEDIUM = 2.8f;
    static constexpr float RANGE_SHORT = 0.5f;
    // Far beyond the range of a 32-bit int (about 2.1e9), so damage carrying this value has to
    // stay in floating point; converting it to int would be undefined behaviour.
    static constexpr float DAMAGE_KILL_KO = 1e13f;
    static constexpr float TIMEOUT_SKILL_HERO = 2.0f;
    static constexpr float TIMEOUT_SKILL_ENEMY = 3.0f;
    static constexpr float TIME_INIT_READY_ATTACK = 0.1f;
    static constexpr int TOWER_LEVEL_3 = 3;
    // A float holds every whole number only up to 16777216, so second counts kept in float lose
    // exactness after about 194 days. TIME_DAY_IN_SECONDS in ConfigStatics is the same length as
    // an int.
    static constexpr float TIME_SECONDS_OF_DAY = 86400.0f;
    static constexpr int EVENT_NEW_YEAR_LIMIT_DROP_HERO_PIECE = 30;
    static constexpr int EVENT_NEW_YEAR_REQUIRE_MAP_ID_CAMPAIGN_DROP_PIECE = 3;
    static constexpr int64_t EVENT_NEW_YEAR_EXCHANGE_REMAIN_DAY_NOT_DROP = 4;
    static constexpr int EVENT_NEW_YEAR_BONUS_PIECE_PER_WAVE = 5;
    static constexpr int EVENT_NEW_YEAR_GIFT_DAY_RECEIVE = 6;
    static constexpr int EVENT_NEW_YEAR_MINI_GIFT_DAY_RECEIVE = 6;
    static constexpr int MAX_NUMBER_REWARD_QUEST = 5;
    static constexpr float IAP_ROUNT_TO_INT = 1000.0f;
    static constexpr float IAP_ROUNT_TO_PERCENT = 100.0f;
    static constexpr int REQUIRE_UNLOCK_MAP_FOUR_TOWER = 4;
    static constexpr int MAX_NUMBER_ENEMY_SKILL = 11;
    static constexpr int NUMBER_DIALOG_MAP_39 = 11;
    static constexpr int REQUIRE_UNLOCK_MAP_POPUP_WORLDMAP = 1;
    static constexpr int DEFAULT_HERO_SKIN_ID = 0;
    static constexpr int REQUIRE_SIDE_MAP_ID = 39;
    static constexpr int GREAT_WAR_BUNDLE_SELECT_RUNE_ID = 3;
    static constexpr int REQUIRE_UNLOCK_MAP_BEGIN_PACK = 2;
    static constexpr int RATIO_REWARD_CHECK_IN = 2;
    static constexpr int MIN_GEM_REWARD = 10;
};

class ConfigStatics {
public:
    static constexpr int NUMBER_TIPS_LOADING = 3;
    static constexpr int DAILY_GIFT_PER_WEEK = 7;
    static constexpr int DAILY_GIFT_NUMBER_DAY = 28;
    // Multiples of DAILY_GIFT_PER_WEEK, ending on the last day, DAILY_GIFT_NUMBER_DAY (4 * 7 =
    // 28). The keyword inline gives the whole program one shared vector, but unlike the constexpr
    // numbers it cannot be used in a constant expression.
    static inline const std::vector<int> DAYS_HAVE_BIG_GIFT = {7, 14, 21, 28};
    static constexpr int TOURNAMENT_NAME_MIN_LENGTH = 4;
    static constexpr int TOURNAMENT_NAME_MAX_LENGTH = 20;
    static constexpr int TOURNAMENT_REQUIRED_MAP = 2;
    static constexpr int COUNTRY_CODE_LENGTH = 2;
    static constexpr int LANGUAGE_MAX_NUMBER_PER_LINE = 4;
    static constexpr int COUNTRY_MAX_NUMBER_PER_LINE = 7;
    static constexpr int SALE_BUNDLE_0_REQUIRED_MAP = 3;
    static constexpr int SALE_BUNDLE_CHAMPION_REQUIRED_MAP = 5;
    // Equal to 2 * 86400, which is two days when counted in seconds.
    static constexpr int64_t SALE_BUNDLE_CHAMPION_DURATION = 172800;
    static constexpr int REWARD_VIDEO_MAX_VIEW = 4;
    // The three entries add up to 4, the same number as REWARD_VIDEO_MAX_VIEW.
    static inline const std::vector<int> NUMBER_VIDEO_REQ = {1, 1, 2};
    static constexpr float REWARD_VIDEO_CRYSTAL_MINE_DECREASE_TIME = 900.0f;
    static constexpr int GIFT_CODE_MIN_LENGTH = 4;
    static constexpr int GIFT_CODE_MAX_LENGTH = 32;
    static constexpr int RUNE_MAX_NUMBER_COMPOSE = 3;
    static constexpr float RUNE_RATIO_BONUS_FAIL = 0.5f;
    static constexpr int RUNE_SUMMON_STAR_BONUS = 2;
    static constexpr int RUNE_FREE_OPEN_TIME = 14400;
    static constexpr int RUNE_MAX_NUMBER_EQUIP = 6;
    static constexpr int INVEST_MAX_NUMBER_DAY = 30;
    static constexpr int TOWER_MAX_LEVEL = 5;
    static constexpr int TOWER_UPGRADE_MAX_LEVEL = 3;
    static constexpr int UPGRADE_MAX_LEVEL = 5;
    static constexpr int UPGRADE_MAX_NUMBER = 5;
    static constexpr int MAX_LEVEL_TOWER_SKILL = 3;
    static constexpr int TOWER_BRANCH_INDEX_2 = 2;
    static constexpr int OPTION_BUILD_TOWER_INDEX_2 = 6;
    static constexpr int TOWER_PURPLE_NAME_INDEX = 5;
    static constexpr int COMMENT_INTERVAL = 5;
    static constexpr int COMMENT_MIN_LENGTH = 10;
    static constexpr int COMMENT_MAX_LENGTH = 500;
    static constexpr int MAX_SKILL_ACTIVE = 1;
    static constexpr int MAX_SKILL_PASSIVE = 3;
    // The sum of MAX_SKILL_ACTIVE and MAX_SKILL_PASSIVE (1 + 3), written out as its own number, so
    // it has to be adjusted by hand when either changes.
    static constexpr int MAX_SKILL_HERO = 4;
    static constexpr int HERO_ID_SKILL = 1;
    static constexpr int HERO_ID_SKIP = 1;
    // Holds the same id as HERO_ID_SKIP; the two are separate values and have to be kept in step.
    static inline const std::vector<int> LIST_HERO_ID_SKIP = {1};
    static inline const std::vector<int> HERO_ID_NOT_BUY = {0, 2};
    static constexpr int TRIALHERO_MAXDAY = 14;
    static constexpr int TRIALHERO_MAXNUMBERPLAY = 2;
    // Boss and flying ids do not overlap. In ENEMY_IN_MAP the bosses first appear at indexes 4, 9,
    // 14 and so on up to 39, one on every fifth map.
    static inline const std::vector<int> listBossEnemyId = {8, 9, 13, 16, 21, 25, 30, 33};
    static inline const std::vector<int> listFlyEnemyId = {14, 22, 29};
    static inline const std::vector<int> enemyIgnoreGuide = {31};
    // The enemy ids first met on each map (index 0 is the first map).
    static inline const std::vector<std::vector<int>> ENEMY_IN_MAP = {
        {0, 1, 2, 31}, {}, {4, 6}, {3, 10}, {7, 8}, {5}, {}, {}, {}, {9},
        {11, 12}, {}, {}, {}, {13}, {14}, {15}, {}, {}, {16},
        {17}, {18, 19}, {20}, {}, {21}, {24}, {22, 23}, {}, {}, {25},
        {26}, {27}, {28}, {}, {30, 31, 32}, {}, {29}, {}, {}, {33},
    };
    // One less than NUMBER_MAP_WORLDMAP_0: counted from 0, it is the index of the last map among
    // the first twenty.
    static constexpr int REQUIRE_OPEN_WORLD_MAP_2 = 19;
    static constexpr int NUMBER_MAP_WORLDMAP_HALF_0 = 10;
    static constexpr int NUMBER_MAP_WORLDMAP_0 = 20;
    static constexpr int NUMBER_MAP_WORLDMAP_1 = 20;
    static constexpr int REQUIRED_MAP_TO_BACK_UP = 3;
    static inline const std::vector<int> LEVEL_MAP_REQ_RATING = {3, 6, 9, 12};
    static constexpr int TIME_DAY_IN_SECONDS = 86400;
    // A highest index, not a count: indexes 0 through 6 cover seven days.
    static constexpr int LIMITED_TIME_QUEST_MAX_NUMBER_DAY_INDEX = 6;
    static constexpr float LIMITED_TIME_QUEST_EVENT_BONUS_VIP_PERCVENT = 0.2f;
    static constexpr int REFUND_EVENT_MAX_NUMBER_INDEX = 6;
    static constexpr int EVENT_REFUND_DAILY_PERCENT = 25;
    static constexpr int EVENT_REFUND_NUMBER_USAGE = 5;
    static constexpr int EVENT_REFUND_USAGE_PERCENT = 40;
    static constexpr int EVENT_REFUND_POINT_INCEASE = 1;
    static constexpr int EVENT_CHRISTMAS_POINT_INCREASE = 1;
    static constexpr int CHRISTMAS_MAX_NUMBER_INDEX = 6;
    static constexpr int DAY_REOPEN_BUNDLE_SPECIAL = 3;
    static constexpr int DAY_OPEN_BUNDLE_SPECIAL = 2;
    static constexpr int DAY_OPEN_BUNDLE_CHALLENGER = 2;
    static constexpr int VALUE_ALL = -1;

    // Packs type and index into one number: type 3 with index 2 gives 302. Results are unique only
    // while index stays within 0 to 99, since type 1 with index 100 would give 200, the same as
    // type 2 with index 0.
    static constexpr int GetTowerIdUnlock(int towerType, int index) { return towerType * 100 + index; }
};

// An unscoped enum, so its enumerators also land in the surrounding scope. Inside
// UnitSizeConstants the float members TINY and BOSS hide the enumerators of the same name, which
// is why the switch there writes UnitSize:: in front.
enum UnitSize { TINY = 0, HERO = 1, MINIBOSS = 2, BOSS = 3 };

class UnitSizeConstants {
public:
    static constexpr float TINY = 1.4f;
    static constexpr float HERO_SIZE = 2.0f;
    static constexpr float MINI_BOSS = 2.5f;
    static constexpr float BOSS = 3.0f;
    static constexpr float DEFAULT_UNIT_SPACE_SIZE_RADIUS = 0.5f;
    // The returned names are the class's floats, not the enum values: UnitSize::TINY is 0 as an
    // enumerator but yields 1.4.
    static constexpr float GetUnitSize(UnitSize size) {
        switch (size) {
        case UnitSize::TINY: return TINY;
        case UnitSize::HERO: return HERO_SIZE;
        case UnitSize::MINIBOSS: return MINI_BOSS;
        case UnitSize::BOSS: return BOSS;
        // Reached only by a number cast to UnitSize outside the four kinds; its 1.0 is smaller
        // than any listed size.
        default: return 1.0f;
        }
    }
    // The argument is ignored and every size gets the same radius of 0.5, even a boss whose unit
    // size is 3.0.
    static constexpr float GetUnitSpaceSize(UnitSize) { return DEFAULT_UNIT_SPACE_SIZE_RADIUS; }
};

class TournamentConstants {
public:
    static constexpr int NUMBER_SEASON_PER_GRAND_SEASON = 4;
    // Ids counted up from here stay apart from those counted up from SEASON_START_ID as long as
    // the latter remain below 1000000.
    static constexpr int GRAND_SEASON_START_ID = 1000000;
    static constexpr int SEASON_START_ID = 0;
    static constexpr int MAX_LEVEL_HEROES_BUFF = 6;
    static constexpr int NUMBER_HERO_BUFF = 2;
    static constexpr int VALUE_HERO_BUFF = 1;
    static constexpr int NUMBER_STAT_BUFF = 1;
    static constexpr int LEVEL_BUFF_START = 1;
    static constexpr int MAP_CAN_RECEIVE_GIFT = 2;
};

class QuestConstants {
public:
    static constexpr int64_t DAY_RESET_DAILY_QUEST = 1;
    static constexpr int64_t DAY_RESET_WEEKLY_QUEST = 7;
};

class EventConstants {
public:
    // A hero item of the selection list: hero id and item kind (Hero, 7).
    struct HeroItemRef {
        // Lists fill this struct by position, so id must stay before type. Both are int, and a
        // swapped pair would compile without complaint.
        int id;
        int type;
    };
    static constexpr int SEVEN_DAY_EVENT_DAY_OPEN = 7;
    static constexpr int SEVEN_DAY_EVENT_WINNING_BUNDLE_INDEX = 0;
    static constexpr int SEVEN_DAY_EVENT_ENDIA_BUNDLE_INDEX = 1;
    // An id, unlike the two bundle indexes above: the winning bundle has index 0 but id 4, so the
    // two cannot be exchanged.
    static constexpr int SEVEN_DAY_EVENT_WINNING_BUNDLE_ID = 4;
    static constexpr int SEVEN_DAY_EVENT_RUNE_LEVEL_DEFAULT = 10;
    static inline const std::vector<HeroItemRef> SEVEN_DAY_EVENT_WINNING_LIST_HEROES_SELECT = {{9, 7}, {10, 7}};
    static constexpr int AUTUMN_FESTIVAL_NUMBER_EXCHANGE = 1;
};

class EnemyIdConstants {
public:
    // The same numbering as ENEMY_IN_MAP, where 17 first appears at index 20, and 18 and 19 at
    // index 21.
    static constexpr int RED_SPIDER = 17;
    static constexpr int GREEN_SPIDER = 18;
    static constexpr int BABY_SPIDER = 19;
};

class NameConstants {
public:
    // These are plain character pointers, so == between two of them compares addresses. Compare
    // the text through std::string or strcmp instead.
    static constexpr const char* COOLDOWN = "cooldown";
    static constexpr const char* VALUE = "value";
    static constexpr const char* VALUE1 = "value1";
    static constexpr const char* MAX_VALUE = "max_value";
    static constexpr const char* VALUE_PER_TIME = "value_per_time";
    static constexpr const char* TIME_PER_TIME = "time_per_time";
    static constexpr const char* RANGE = "range";
    static constexpr const char* TIME = "time";
    static constexpr const char* TIME1 = "time1";
    static constexpr const char* REGION = "region";
    static constexpr const char* REGION1 = "region1";
    static constexpr const char* RATIO = "ratio";
    static constexpr const char* RATIO1 = "ratio1";
    static constexpr const char* STACK = "stack";
    static constexpr const char* TIME_STACK = "time_stack";
    static constexpr const char* ACTIVE = "active";
    static constexpr const char* DAMAGE_TYPE = "damage_type";
    static constexpr const char* SPRITE_UNKNOWN_NAME = "item_unknown";
};

class TagConstants {
public:
    static constexpr const char* ENEMY = "enemy";
    static constexpr const char* TOWER = "tower";
    static constexpr const char* BULLET = "bullet";
    static constexpr const char* TOWER_POINT = "tower_point";
    static constexpr const char* HERO = "hero";
    static constexpr const char* HERO_POINT = "hero_point";
    static constexpr const char* MAP = "map";
    static constexpr const char* SOLDIER = "soldier";
    static constexpr const char* DRAGON = "dragon";
    static constexpr const char* ALLY = "ally";
    static constexpr const char* PINEAL_EXPLODE = "pineal_explode";
    static constexpr const char* FROZEN_FLOWER = "frozen_flower";
    static constexpr const char* UNIT_BODY = "unit_body";
};

class LayerConstants {
public:
    static constexpr int DEFAULT = 0;
    static constexpr int TRANSPARENT_FX = 1;
    static constexpr int IGNORE_RAYCAST = 2;
    // These are layer numbers, not bit flags, so they cannot be combined with |: 8 | 9 is 9, which
    // is just TOWER. That is why combinations such as ALLY_AND_ENEMY have numbers of their own.
    static constexpr int ENEMY = 8;
    static constexpr int TOWER = 9;
    static constexpr int ALLY = 10;
    static constexpr int ENEMY_ONLY = 11;
    static constexpr int TOWER_ONLY = 12;
    static constexpr int ALLY_ONLY = 13;
    static constexpr int ALLY_AND_ENEMY = 14;
    static constexpr int INDOOR = 20;
    static constexpr int ALLY_AND_TOWER = 21;
};

// Ids of the renderer's sorting layers, looked up by name (with its case) on first use: the
// renderer's drawing rank of the layer, unless another look-up is installed.
class SortingLayerConstants {
public:
    // May be left empty. When it is replaced after ids have been read, Refresh has to follow, or
    // the remembered ids stay in use.
    static std::function<int(const std::string&)> lookup;
    static int MAP();
    static int UNIT();
    static int BULLET();
    static int DEFAULT();
    static int UI();
    static int EFFECT();
    // Forgets the ids looked up so far (after the renderer changes its layers).
    static void Refresh();
    // Gives the renderer the game's layers, drawn in this order above its "Default" (the battle
    // field's ground): map scenery, units, bullets (and what flies), effects, world-space UI.
    // Adding them again does nothing.
    static void Register();
};

// Hashes of animation parameter and state names: FNV-1a of the name's bytes as a signed 32-bit
// number, the hash by which the animator looks names up (engine::AnimatorStringToHash).
constexpr int AnimationNameHash(const char* s) {
    // Unsigned arithmetic is essential here: the multiplication below is meant to wrap modulo
    // 2^32, whereas signed overflow would be undefined and rejected at compile time.
    uint32_t h = 2166136261u;
    // Reads up to the terminating zero, so s must not be null.
    for (; *s; ++s) {
        // The cast keeps bytes from 0x80 upwards in the range 128 to 255. A signed char would be
        // sign-extended and flip the upper 24 bits as well, giving a different hash for non-ASCII
        // names.
        h ^= uint8_t(*s);
        h *= 16777619u;
    }
    // Hashes with the top bit set come out negative: "a" hashes to 3826002220 and is returned as
    // -468965076. A negative result is therefore a normal hash, not an error mark.
    return int(int32_t(h));
}

class AnimationConstants {
public:
    // Uses the same function as the constants below, so a name hashed at run time equals its
    // constant. The constants call the free function directly because a member function cannot be
    // evaluated in constant initialisers while its class is still incomplete.
    static constexpr int StringToHash(const char* s) { return AnimationNameHash(s); }
// Only the text is hashed, not the constant's name, and the two can differ: TIME_GATE stands for
// "timegate" and IS_BOSS for "isBoss". DOWN and SOLDIER_DOWN share the text "down" and so have
// equal values, which means they cannot both be labels in one switch. The macro is undefined after
// the list so that it does not leak into includers.
#define GW_ANIM(name, text) static constexpr int name = AnimationNameHash(text);
    GW_ANIM(NONE, "none") GW_ANIM(NEW, "new") GW_ANIM(FINISH, "finish") GW_ANIM(SWITCH, "switch")
    GW_ANIM(BUFF, "buff") GW_ANIM(INIT, "init") GW_ANIM(INIT_IDLE, "init_idle") GW_ANIM(INIT_IDLE0, "init_idle0")
    GW_ANIM(INIT_IDLE1, "init_idle1") GW_ANIM(RECALL, "recall") GW_ANIM(LEFT, "left") GW_ANIM(DOWN, "down")
    GW_ANIM(SHOW, "show") GW_ANIM(HIDE, "hide") GW_ANIM(IDLE, "idle") GW_ANIM(IDLE0, "idle0")
    GW_ANIM(IDLE1, "idle1") GW_ANIM(IDLE_LEFT, "idle_left") GW_ANIM(INIT_MOVE, "init_move") GW_ANIM(MOVE, "move")
    GW_ANIM(MOVE_FLY, "move_fly") GW_ANIM(MOVE0, "move0") GW_ANIM(MOVE1, "move1") GW_ANIM(MOVE0_END, "move0_end")
    GW_ANIM(MOVE1_END, "move1_end") GW_ANIM(MOVE2, "move2") GW_ANIM(MOVE2_END, "move2_end")
    GW_ANIM(MOVE_UP, "move_up") GW_ANIM(MOVE_DOWN, "move_down") GW_ANIM(RUN, "run") GW_ANIM(DURATION, "duration")
    GW_ANIM(COOLDOWN, "cooldown") GW_ANIM(COOLDOWN_ACTIVE, "cooldown_active")
    GW_ANIM(COOLDOWN_FINISH, "cooldown_finish") GW_ANIM(PASSIVE0, "passive0") GW_ANIM(PASSIVE1, "passive1")
    GW_ANIM(PASSIVE2, "passive2") GW_ANIM(ATTACK, "attack") GW_ANIM(ATTACK_RANGE, "attack_range")
    GW_ANIM(ATTACK0, "attack0") GW_ANIM(ATTACK1, "attack1") GW_ANIM(ANGLE, "angle") GW_ANIM(ATTACK2, "attack2")
    GW_ANIM(ATTACK3, "attack3") GW_ANIM(ATTACK4, "attack4") GW_ANIM(ATTACK5, "attack5") GW_ANIM(SKILL, "skill")
    GW_ANIM(SKILL0, "skill0") GW_ANIM(SKILL1, "skill1") GW_ANIM(SKILL2, "skill2") GW_ANIM(SKILL3, "skill3")
    GW_ANIM(SKILL0_LEFT, "skill0_left") GW_ANIM(SKILL0_END, "skill0_end") GW_ANIM(CAST, "cast")
    GW_ANIM(SUMMON, "summon") GW_ANIM(TIME_GATE, "timegate") GW_ANIM(DIE, "die") GW_ANIM(DIE_LEFT, "die_left")
    GW_ANIM(DIE0, "die0") GW_ANIM(VARNISH, "varnish") GW_ANIM(BORN, "born") GW_ANIM(PREBORN, "preborn")
    GW_ANIM(BOOL_MOVE, "b_move") GW_ANIM(IS_MOVE, "is_move") GW_ANIM(BOOL_IS_TINY, "is_tiny")
    GW_ANIM(ATTACK_SPEED, "attack_speed") GW_ANIM(MOVE_SPEED, "move_speed") GW_ANIM(EFFECT_FADE, "fade")
    GW_ANIM(EFFECT_STOP, "stop") GW_ANIM(EFFECT_OPEN, "open") GW_ANIM(EFFECT_CLOSE, "close")
    GW_ANIM(EFFECT_BERSERK, "berserk") GW_ANIM(EFFECT_DIRECTION, "direction") GW_ANIM(SOLDIER_DOWN, "down")
    GW_ANIM(SOLDIER_SLEEP, "sleep") GW_ANIM(SOLDIER_DEAD, "dead") GW_ANIM(SOLDIER_TURN, "turn")
    GW_ANIM(LOOP, "loop") GW_ANIM(DIALOG_DISAPPEAR, "disappear") GW_ANIM(DIALOG_APPEAR, "appear")
    GW_ANIM(DIALOG_SAY, "say") GW_ANIM(DIALOG_LISTEN, "listen") GW_ANIM(DIALOG_POS, "pos")
    GW_ANIM(IS_BOSS, "isBoss") GW_ANIM(END_ATTACK, "end_attack") GW_ANIM(Skill4, "skill4")
    GW_ANIM(Skill4_READY, "skill4_ready") GW_ANIM(FLIP, "flip") GW_ANIM(SPAWN, "spawn")
#undef GW_ANIM
};
