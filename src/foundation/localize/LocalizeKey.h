#pragma once
// The game's text keys: one constant per key of the term tables that code names directly.
// A key is a section, a slash and an entry ("popup/title_require"). Keys ending in "_" (and a few
// others such as HERO_NAME or SERVER_MESSAGE_KEY_FORMAT) are stems: callers append an id or other
// parts before looking the text up. The spellings are those of the shipped term tables, odd ones
// included ("reawrd/level_up"); do not correct them here without correcting every table.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/localize/LocalizeFormat.h"

class LocalizeKey {
public:

    // "map/"
    static constexpr std::string_view MAP_NAME = "map/map_name";
    static constexpr std::string_view MAP_DETAILS = "map/map_details";
    static constexpr std::string_view CHALLENGE_CONDITION = "map/challenge_condition_type_";
    static constexpr std::string_view TOURNAMENT_MAP_DETAILS = "map/map_tournament_details_";
    static constexpr std::string_view TOURNAMENT_MAP_NAME = "map/map_tournament_name_";
    static constexpr std::string_view MODE_NORMAL = "map/map_mode_normal";
    static constexpr std::string_view MODE_NIGHTMARE = "map/map_mode_hard";
    static constexpr std::string_view MODE_CHALLENGE = "map/map_mode_challenge";
    static constexpr std::string_view BEAT_MAP_TO_UNLOCK = "map/beat_map_to_unlock";

    // "default/"
    static constexpr std::string_view FORMAT_DAY = "default/format_day";
    static constexpr std::string_view FORMAT_HOUR = "default/format_hour";
    static constexpr std::string_view FORMAT_MINUTES = "default/format_minutes";
    static constexpr std::string_view FORMAT_SECONDS = "default/format_seconds";
    static constexpr std::string_view DAY_NAME = "default/day_name";
    static constexpr std::string_view WEEK_NAME = "default/week_name";
    static constexpr std::string_view COMING_SOON = "default/coming_soon";
    static constexpr std::string_view SUCCESS = "default/success";
    static constexpr std::string_view ENEMY_DESCRIPTION_LOCK = "default/guide_unlock_enemy";
    static constexpr std::string_view TOWER_DESCRIPTION_LOCK = "default/guide_unlock_tower";
    static constexpr std::string_view NOT_COMMENT = "default/commentlike_not_send";
    static constexpr std::string_view GUIDE_NAME_GAMEPLAYTIPS = "default/guide_name_gameplaytips";
    static constexpr std::string_view GUIDE_NAME_ENEMYS = "default/guide_name_enemys";
    static constexpr std::string_view GUIDE_NAME_TOWERS = "default/guide_name_towers";
    static constexpr std::string_view GUIDE_NAME_RUNES = "default/guide_name_runes";

    // "popup/"
    static constexpr std::string_view POPUP_TITLE_SETTING = "popup/title_setting";
    static constexpr std::string_view POPUP_TITLE_REQUIRE = "popup/title_require";
    static constexpr std::string_view POPUP_NOTIFY_REQUIRE_STAR = "popup/notify_require_star";
    static constexpr std::string_view POPUP_NOTIFY_REQUIRE_LEVEL = "popup/notify_require_level";
    static constexpr std::string_view POPUP_NOTIFY_CHALLENGE_STAR_REQUIRE = "popup/notify_challenge_star_require";
    static constexpr std::string_view POPUP_NOTIFY_FULLSLOTHERO = "popup/notify_fullslothero";
    static constexpr std::string_view POPUP_NOTIFY_MAXLEVELSKILL = "popup/notify_maxlevelskill";
    static constexpr std::string_view POPUP_REQUIRE_UPLEVELHERO = "popup/require_uplevelhero";
    static constexpr std::string_view POPUP_NOTIFY_MAXLEVELHERO = "popup/notify_maxlevelhero";
    static constexpr std::string_view POPUP_NOTIFY_EXIST_UNLOCK_HERO = "popup/notify_exist_unlock_hero";
    static constexpr std::string_view POPUP_REQUIRE_BUY = "popup/require_buy";
    static constexpr std::string_view POPUP_REQUIRE_BUY_SKIN = "popup/require_buy_skin";
    static constexpr std::string_view POPUP_REQUIRE_BUY_ITEM = "popup/require_buy_item";
    static constexpr std::string_view POPUP_REQUIRE_BUY_GEM = "popup/require_buy_gem";
    static constexpr std::string_view POPUP_REQUIRE_BUY_CRYSTAL = "popup/require_buy_crystal";
    static constexpr std::string_view POPUP_ASK_ENOUGH_BUY_ITEM = "popup/ask_enough_buy_item";
    static constexpr std::string_view POPUP_NOTICE_NOT_ENOUGH_ITEM = "popup/not_enough_item";
    static constexpr std::string_view POPUP_REQUIRE_EXIT = "popup/require_exit";
    static constexpr std::string_view POPUP_REQUIRE_REPLAY = "popup/require_replay";
    static constexpr std::string_view POPUP_REQUIRE_UNLOCK_HERO = "popup/require_unlock_hero";
    static constexpr std::string_view POPUP_REQUIRE_GOTO_UNLOCK_HERO = "popup/require_goto_unlock_hero";
    static constexpr std::string_view REQUIRE_LOGIN_IOS = "popup/apple_signin_reloaddata";
    static constexpr std::string_view LOGIN_FACEBOOK_ACCOUNT = "popup/signin_facebook";
    static constexpr std::string_view LOGIN_APPLE_ACCOUNT = "popup/signin_apple";
    static constexpr std::string_view NO_VIDEO = "popup/no_video";
    static constexpr std::string_view SKIP_VIDEO = "popup/skip_video";
    static constexpr std::string_view MAX_ADS_PER_DAY = "popup/max_ads_per_day";
    static constexpr std::string_view NOTICE_NAME = "popup/title_require";
    static constexpr std::string_view CRYSTAL_MINE_UPGRADING = "popup/crystal_mine_upgrading";
    static constexpr std::string_view CRYSTAL_MINE_MAX_LEVEL = "popup/crystal_mine_max_level";
    static constexpr std::string_view CRYSTAL_MINE_UPGRADE_CONFIRM = "popup/crystal_mine_upgrade_confirm";
    static constexpr std::string_view CRYSTAL_MINE_SPEED_UP_CONFIRM = "popup/crystal_mine_speed_up_confirm";
    static constexpr std::string_view REQUIRE_BACKUP = "popup/require_backup";
    static constexpr std::string_view REQUIRE_RESTORE = "popup/require_restore";
    static constexpr std::string_view BACK_UP_CONDITION = "popup/backup_condition";
    static constexpr std::string_view NOTIFY_LOGIN_OTHER_ACCOUNT = "popup/account_change";
    static constexpr std::string_view NOTIFY_EQUIPMENT_ITEM = "popup/hero_specialequipment_slot";
    static constexpr std::string_view UNLOCK_HERO_NOTICE = "popup/unlock_hero_notice";
    static constexpr std::string_view OFFERWALL_SHOW_FAILED = "popup/offerwall_show_failed";
    static constexpr std::string_view GET_REWARD_OFFERWALL_DESC = "popup/get_reward_offerwall_desc";
    static constexpr std::string_view GREAT_WAR_SHOP_INFO_ = "popup/greatwar_shop_info_";
    static constexpr std::string_view SELECTED_RUNE_INFO = "popup/selected_rune_info";
    static constexpr std::string_view SELECTED_ITEM_INFO = "popup/selected_item_info";
    static constexpr std::string_view COMPENSATION_DESC = "popup/compensation_desc";

    // "worldmap/"
    static constexpr std::string_view UNLOCK = "worldmap/unlock";
    static constexpr std::string_view UNLOCKED = "worldmap/unlocked";
    static constexpr std::string_view CRYSTAL_NAME = "worldmap/crystal_name";
    static constexpr std::string_view ANCIENT_NAME = "worldmap/ancient_coin";
    static constexpr std::string_view RUNE_KEY_OPEN = "worldmap/rune_key_open";
    static constexpr std::string_view WORLDMAP_NEWFEED = "worldmap/newfeed";
    static constexpr std::string_view MAX_NUMBER = "worldmap/max_number";
    static constexpr std::string_view TIME_BACKUP_LATE = "worldmap/time_backup_late";
    static constexpr std::string_view TIME_RESTORE_LATE = "worldmap/time_restore_late";
    static constexpr std::string_view GIFT_CODE_NOT_EXIST = "worldmap/giftcode_not_exist";
    static constexpr std::string_view GIFT_CODE_RECEIVED = "worldmap/giftcode_received";
    static constexpr std::string_view SELL_DETAILS = "worldmap/sell_details";
    static constexpr std::string_view LIMIT_LEVEL = "worldmap/limit_level";
    static constexpr std::string_view REQUIRE_CONNECT_UPDATE_SCORE = "worldmap/require_connect_update";
    static constexpr std::string_view CANNOT_UPDATE_SCORE = "worldmap/not_update_score";
    static constexpr std::string_view UPDATE_SCORE_COMPLETE = "worldmap/update_score_complete";
    static constexpr std::string_view UPDATE_SCORE = "worldmap/update_score";
    static constexpr std::string_view INVEST_NAME = "worldmap/invest_name";
    static constexpr std::string_view INVEST_DETAILS_ALL_DAY = "worldmap/invest_allday_details";
    static constexpr std::string_view INVEST_DETAILS_NEXT_DAY = "worldmap/invest_nextday_details";
    static constexpr std::string_view WORLDMAP_REQUIRE_OPEN_WORLDMAP1 = "worldmap/require_open_worlmap1";
    static constexpr std::string_view NOTIFY_LIMIT_MAP = "worldmap/notify_limit_map";
    static constexpr std::string_view NOTICE_END_GAME_ = "worldmap/notice_end_game_";
    static constexpr std::string_view LIMIT_FORMAT_NAME = "worldmap/limit_format_name";

    // "enemy/"
    static constexpr std::string_view ENEMY_NAME = "enemy/enemy_name";
    static constexpr std::string_view ENEMY_TAG = "enemy/enemy_tag_";
    static constexpr std::string_view ENEMY_DETAILS = "enemy/enemy_details";
    static constexpr std::string_view ENEMY_SKILL = "enemy/enemy_skill_";
    static constexpr std::string_view ENEMY_NEW_DETAILS = "enemy/enemy_new_details_";

    // "hero/"
    static constexpr std::string_view HERO_NAME = "hero/hero_name";
    static constexpr std::string_view HERO_TAG = "hero/hero_tag_";
    static constexpr std::string_view HERO_DETAILS = "hero/hero_details";
    static constexpr std::string_view HERO_DETAILSSKILL = "hero/hero_skill";
    static constexpr std::string_view HERO_NAMESKILL = "hero/hero_nameskill";
    static constexpr std::string_view WOLFCUB_NAME = "hero/wolfcub_name";
    static constexpr std::string_view WOLFCUB_TAG = "hero/wolfcub_tag";
    static constexpr std::string_view HERO_SKIN_ = "hero/hero_skin_";

    // "tower/"
    static constexpr std::string_view TOWER_SKILL_DETAILS = "tower/tower_skill_details_";
    static constexpr std::string_view TOWER_SKILL_DESCRIPTION = "tower/tower_skill_description_";
    static constexpr std::string_view TOWER_SKILL_NAME = "tower/tower_skill_name_";
    static constexpr std::string_view TOWER_NAME = "tower/tower_name_";
    static constexpr std::string_view TOWER_TAG = "tower/tower_tag_";
    static constexpr std::string_view TOWER_DESCRIPTION = "tower/tower_description_";
    static constexpr std::string_view SOLDIER_TAG = "tower/soldier_tag_";
    static constexpr std::string_view SKELETON_TAG = "tower/skeleton_tag_";
    static constexpr std::string_view DRAGON_TAG = "tower/dragon_tag_";
    static constexpr std::string_view MINION_TAG = "tower/minion_tag_";
    static constexpr std::string_view TOWER_SKILL_UNLOCK_DETAILS = "tower/tower_skill_unlock_details_{0}_{1}";
    static constexpr std::string_view DRAGON_NAME = "tower/dragon_name";
    static constexpr std::string_view SKELETON_WARRIOR_NAME = "tower/skeleton_warrior_name";
    static constexpr std::string_view SKELETON_GIANT_NAME = "tower/skeleton_giant_name";
    static constexpr std::string_view MINION_NAME = "tower/minion_name";

    // "upgrade/"
    static constexpr std::string_view TOWER_UPGRADE_NAME = "upgrade/upgrade_name_";
    static constexpr std::string_view TOWER_UPGRADE_DESCRIPTION = "upgrade/upgrade_description_";
    static constexpr std::string_view UPGRADE_RULE = "upgrade/upgrade_rule";

    // "power_up_upgrade/"
    static constexpr std::string_view POWER_UP_UPGRADE_NAME = "power_up_upgrade/upgrade_name_";
    static constexpr std::string_view POWER_UP_UPGRADE_DESCRIPTION = "power_up_upgrade/upgrade_description_";

    // "tower_upgrade_purple/"
    static constexpr std::string_view TOWER_UPGRADE_STAR_PURPLE_NAME = "tower_upgrade_purple/upgrade_name_";
    static constexpr std::string_view TOWER_UPGRADE_STAR_PURPLE_DESCRIPTION = "tower_upgrade_purple/upgrade_description_";

    // "gameplay/"
    static constexpr std::string_view GAMEPLAY_FAST = "gameplay/fast";
    static constexpr std::string_view GAMEPLAY_MEDIUM = "gameplay/medium";
    static constexpr std::string_view GAMEPLAY_SLOW = "gameplay/slow";
    static constexpr std::string_view GAMEPLAY_SHORT = "gameplay/short";
    static constexpr std::string_view GAMEPLAY_LONG = "gameplay/long";
    static constexpr std::string_view GAMEPLAY_MELEE = "gameplay/melee";
    static constexpr std::string_view GAMEPLAY_LEVEL = "gameplay/level";
    static constexpr std::string_view GAMEPLAY_NAME_HP = "gameplay/namehp";
    static constexpr std::string_view GAMEPLAY_NAME_DEF = "gameplay/namedef";
    static constexpr std::string_view GAMEPLAY_NAME_RES = "gameplay/nameresistance";
    static constexpr std::string_view GAMEPLAY_NAME_ATK_SPEED = "gameplay/nameatk_speed";
    static constexpr std::string_view GAMEPLAY_NAME_ATK = "gameplay/nameatk";
    static constexpr std::string_view GAMEPLAY_NAME_CRIT = "gameplay/namecrit_rate";
    static constexpr std::string_view GAMEPLAY_NAME_CRIT_DAMAGE = "gameplay/namecrit_damage";
    static constexpr std::string_view GAMEPLAY_NAME_LIFE_STEAL = "gameplay/name_lifesteal";
    static constexpr std::string_view GAMEPLAY_NAME_HP_REGENT = "gameplay/namehp_regen";
    static constexpr std::string_view GAMEPLAY_NAME_RESPAWN_TIME = "gameplay/respawn_name";
    static constexpr std::string_view GAMEPLAY_NAME_SKILL_COOLDOWN_NAME = "gameplay/skill_cooldown_name";
    static constexpr std::string_view FIX_FORMAT_DD_HH_MM_SS = "gameplay/format_dd_hh_mm_ss";
    static constexpr std::string_view FIX_FORMAT_DAY = "gameplay/format_day";
    static constexpr std::string_view FIX_FORMAT_WEEK = "gameplay/format_week";
    static constexpr std::string_view ACTIVE = "gameplay/active";
    static constexpr std::string_view INACTIVE = "gameplay/inactive";
    static constexpr std::string_view GAMEPLAY_NAME_ATTACK_RANGE = "gameplay/name_range";
    static constexpr std::string_view GAMEPLAY_NAME_MOVE_SPEED = "gameplay/namemove_speed";

    // "rune/"
    static constexpr std::string_view RUNE_BONUS_DAMAGE = "rune/bonus_damage";
    static constexpr std::string_view RUNE_BONUS_DAMAGE_SET = "rune/bonus_damage_set";
    static constexpr std::string_view RUNE_ENHANCE_DETAILS_BONUS_DAMAGE = "rune/enhance_details_bonus_damage";
    static constexpr std::string_view RUNE_ITEM_NAME = "rune/runename_";
    static constexpr std::string_view RUNE_SET_OF = "rune/rune_setof";
    static constexpr std::string_view RUNE_COMPOSE_DETAILS = "rune/rune_compose_details";
    static constexpr std::string_view RUNE_NOTIFY_INSERT_SLOT = "rune/rune_slot_insert";
    static constexpr std::string_view RUNE_REQUIRE_UNLOCK_SET = "rune/require_unlock_set";
    static constexpr std::string_view REQUIRE_EXPAND_BAG_FULL = "rune/require_expand_bag_full";
    static constexpr std::string_view REQUIRE_EXPAND_BAG = "rune/require_expand_bag";
    static constexpr std::string_view RUNE_ENHANCE_RATE = "rune/rune_enhance_rate";
    static constexpr std::string_view BASE_NAME = "rune/base_name";
    static constexpr std::string_view NOTIFY_WARNING_SELL_RUNE = "rune/notify_warning_sell_rune";
    static constexpr std::string_view NOTUFY_UNEQUIP_RUNE_ALL_SET = "rune/notify_unequip_all_rune";
    static constexpr std::string_view UNEQUIP_ALL_NAME = "rune/unequip_all_name";
    static constexpr std::string_view RUNE_EQUIP_IN_SET = "rune/equip_in_set";
    static constexpr std::string_view NOTIFY_MORE_RUNE = "rune/notify_more_rune";
    static constexpr std::string_view SELECT_RUNE_DESCRIPTION = "rune/select_rune_description";

    // "shop/"
    static constexpr std::string_view SHOP_ITEM_NAME = "shop/item_name";
    static constexpr std::string_view SHOP_BONUS_NAME = "shop/bonus_name";
    static constexpr std::string_view SHOP_ITEM_DETAILS = "shop/item_details";
    static constexpr std::string_view SHOP_GEM_NAME = "shop/gem_name";
    static constexpr std::string_view SHOP_CRYSTAL_NAME = "shop/crystal_name_";
    static constexpr std::string_view SHOP_SALEBUNDLE_NAME = "shop/salebundle_name";
    static constexpr std::string_view SHOP_SALEBUNDLE_CONDITION = "shop/salebundle_condition_{0}";
    static constexpr std::string_view SHOP_NOTIFY_LIMIT_INVENTORY = "shop/notify_bag_max";
    static constexpr std::string_view SHOP_SALEBUNDLE_DETAILS = "shop/salebundle_details_{0}";
    static constexpr std::string_view SHOP_1ST_PURCHASE = "shop/shop_1st_iap";
    static constexpr std::string_view SHOP_ANCIENT_DESCRIPTION = "shop/shop_ancient_description";
    static constexpr std::string_view SHOP_TOWER_DESCRIPTION = "shop/shop_tower_description";
    static constexpr std::string_view SHOP_RUNE_DETAIL_BONUS = "shop/rune_details_bonus";
    static constexpr std::string_view SHOP_RUNE_ITEM_0 = "shop/rune_name_0";
    static constexpr std::string_view SHOP_RUNE_ITEM_1 = "shop/rune_name_1";
    static constexpr std::string_view SALEBUNDLE_DEAL_NAME = "shop/salebundle_deal_name";
    static constexpr std::string_view SALEBUNDLE_RANDOM_RUNE = "shop/salebundle_random_rune";
    static constexpr std::string_view RUNE_TYPE_DROP_RATE = "shop/rune_type_drop_rates";
    static constexpr std::string_view CONDITION_NAME = "shop/condition_name";
    static constexpr std::string_view CONDITION_REACH_MAP = "shop/condition_reach_map";
    static constexpr std::string_view CONDITION_VIP = "shop/condition_vip";
    static constexpr std::string_view OWNED = "shop/owned";
    static constexpr std::string_view NOTICE_CANNOT_UNLOCK_PURPLE_TOWER = "shop/notice_unlock_purple_tower";
    static constexpr std::string_view GO_TO_SHOP_UNLOCK_TOWER = "shop/go_to_shop_unlock_tower";
    static constexpr std::string_view SHOP_ANCIENT_ = "shop/shop_ancient_";
    static constexpr std::string_view GREAT_WAR_CHOSEN_RUNE = "shop/shop_ancient_4";
    static constexpr std::string_view GREAT_WAR_MYSTERIOUS_RUNE = "shop/shop_ancient_5";

    // "tutorial/"
    static constexpr std::string_view TUTORIAL_DIALOG = "tutorial/dialog_";
    static constexpr std::string_view TUTORIAL_TOWER_BUILD_BARRACK = "tutorial/tower_build_barrack";
    static constexpr std::string_view TUTORIAL_TOWER_BUILD_MAGE = "tutorial/tower_build_mage";
    static constexpr std::string_view TUTORIAL_TOWER_BUILD_ARCHER = "tutorial/tower_build_archer";
    static constexpr std::string_view TUTORIAL_TOWER_BUILD_GOLEM = "tutorial/tower_build_golem";
    static constexpr std::string_view TUTORIAL_TOWER_SELECT_BARRACK = "tutorial/tower_select_barrack";
    static constexpr std::string_view TUTORIAL_TOWER_SELECT_MAGE = "tutorial/tower_select_mage";
    static constexpr std::string_view TUTORIAL_TOWER_SELECT_ARCHER = "tutorial/tower_select_archer";
    static constexpr std::string_view TUTORIAL_TOWER_SELECT_GOLEM = "tutorial/tower_select_golem";
    static constexpr std::string_view TUTORIAL_TOWER_TABAGAIN = "tutorial/tower_tabagain";
    static constexpr std::string_view TUTORIAL_TABAGAIN_STARTWAY = "tutorial/tower_tabagain_startway";
    static constexpr std::string_view TUTORIAL_SEE_ENEMY = "tutorial/tower_see_enemy";
    static constexpr std::string_view TUTORIAL_HERO_SELECT_SKILL = "tutorial/hero_select_skill";
    static constexpr std::string_view TUTORIAL_HERO_USE_SKILL = "tutorial/hero_use_skill";
    static constexpr std::string_view TUTORIAL_HERO_SELECT_ICON = "tutorial/hero_select_icon";
    static constexpr std::string_view TUTORIAL_HERO_MOVE = "tutorial/hero_move";
    static constexpr std::string_view TUTORIAL_BARRACK_SELECT = "tutorial/barrack_select";
    static constexpr std::string_view TUTORIAL_BARRACK_SELECT_FLAG = "tutorial/barrack_select_flag";
    static constexpr std::string_view TUTORIAL_BARRACK_MOVE = "tutorial/barrack_move";
    static constexpr std::string_view TUTORIAL_ITEM_OPEN = "tutorial/item_open";
    static constexpr std::string_view TUTORIAL_ITEM_SELECT_GUARDIAN = "tutorial/item_select_guardian";
    static constexpr std::string_view TUTORIAL_ITEM_SUMMON_GUARDIAN = "tutorial/item_summon_guardian";
    static constexpr std::string_view TUTORIAL_REQUIRE_SKIP = "tutorial/tutorial_skip_notify";
    static constexpr std::string_view WORLDMAP_SELECT_HEROROOM = "tutorial/worldmap_select_heroroom";
    static constexpr std::string_view TUTORIAL_SELECT_TOURNAMENT = "tutorial/tutorial_select_tournament";
    static constexpr std::string_view TUTORIAL_SELECT_PLAY_TOURNAMENT = "tutorial/tutorial_play_tournament";
    static constexpr std::string_view HROOM_SELECT_SKILL = "tutorial/hroom_select_skill";
    static constexpr std::string_view HROOM_LEVEL_SKILL = "tutorial/hroom_level_skill";
    static constexpr std::string_view HROOM_SELECT_HERO = "tutorial/hroom_select_hero";
    static constexpr std::string_view HROOM_UNLOCK_HERO = "tutorial/hroom_unlock_hero";
    static constexpr std::string_view HSELECT_SELECT = "tutorial/hselect_select";
    static constexpr std::string_view DIALOG_ = "tutorial/dialog_";

    // "quest/"
    static constexpr std::string_view QUEST_KILL_ENEMY = "quest/kill_enemy";
    static constexpr std::string_view QUEST_PLAYGAME = "quest/play_game";
    static constexpr std::string_view QUEST_USE_POWER_ITEM = "quest/use_power_item";
    static constexpr std::string_view QUEST_BUY_POWER_ITEM = "quest/buy_power_item";
    static constexpr std::string_view QUEST_CASE_ULTI_HERO = "quest/case_ulti_hero";
    static constexpr std::string_view QUEST_COMPLETE_MAP = "quest/complete_map";
    static constexpr std::string_view QUEST_COMPLETE_MAP_NIGHTMARE = "quest/complete_map_nirghtmare";
    static constexpr std::string_view QUEST_BUY_HERO = "quest/buy_hero";
    static constexpr std::string_view AVAILABLE = "quest/available";
    static constexpr std::string_view QUEST_KILL_ANY_BOSS_MOON_MAP = "quest/kill_any_boss_moon_world_hell_mode";
    static constexpr std::string_view QUEST_KILL_ENEMY_WITH = "quest/kill_enemy_with_";
    static constexpr std::string_view QUEST_USE_POWER_ITEM_WITH = "quest/use_power_item_";
    static constexpr std::string_view QUEST_KILL_ENEMY_NUMBER = "quest/kill_enemy_";
    static constexpr std::string_view QUEST_KILL_BOSS_NUMBER = "quest/kill_boss_";
    static constexpr std::string_view ARCHER_NAME = "quest/archer_name";
    static constexpr std::string_view BARRACK_NAME = "quest/barrack_name";
    static constexpr std::string_view MAGE_NAME = "quest/mage_name";
    static constexpr std::string_view GOLEM_NAME = "quest/golem_name";
    static constexpr std::string_view GEM_NAME = "quest/gem_name";
    static constexpr std::string_view GEMS_NAME = "quest/gems_name";
    static constexpr std::string_view TRIALHERO_BONUS_WITHOUT_BUILD_ARCHER = "quest/trialhero_bonus_without_build_archer";
    static constexpr std::string_view TRIALHERO_BONUS_WITHOUT_BUILD_BARRACK = "quest/trialhero_bonus_without_build_barrack";
    static constexpr std::string_view TRIALHERO_BONUS_WITHOUT_BUILD_MAGE = "quest/trialhero_bonus_without_build_mage";
    static constexpr std::string_view TRIALHERO_BONUS_WITHOUT_BUILD_GOLEM = "quest/trialhero_bonus_without_build_golem";
    static constexpr std::string_view TRIALHERO_BONUS_WITHOUT_LOSING_SINGLE_LIFE = "quest/trialhero_bonus_without_losing_single_life";
    static constexpr std::string_view TRIALHERO_BONUS_WITHOUT_USING_POWERUP = "quest/trialhero_bonus_without_using_powerup";
    static constexpr std::string_view TRIALHERO_BONUS_WITHIN_MINUTES = "quest/trialhero_bonus_within_minutes";
    static constexpr std::string_view EQUIP_RUNE_STAR_ANY_HERO = "quest/equip_rune_star_any_hero";
    static constexpr std::string_view GET_RANDOM_RUNE_STAR = "quest/get_random_rune_star";
    static constexpr std::string_view GET_GIFT_NUMBER = "quest/get_gift_number";
    static constexpr std::string_view TIME_UNLIMITED = "quest/time_limited";
    static constexpr std::string_view EVENT_NOT_FOUND = "quest/event_not_found";
    static constexpr std::string_view ONLINE_EVENT_CONTENT = "quest/quest_content_";
    static constexpr std::string_view ONLINE_EVENT_CLAIM_TITLE = "quest/claim_state_";
    static constexpr std::string_view VIP_ONLY = "quest/vip_only";
    static constexpr std::string_view QUEST_COMPLETE_DAY_TO_DAY = "quest/complete_day_to_day";
    static constexpr std::string_view QUEST_REQUIRE_VIP = "quest/quest_require_vip";
    static constexpr std::string_view QUEST_ENHANCE_ANY_RUNE_NOT_LEVEL = "quest/enhance_any_rune_not_level";
    static constexpr std::string_view QUEST_SPENT_GEM = "quest/spent_gem";
    static constexpr std::string_view QUEST_SPENT_CRYSTAL = "quest/spent_crystal";
    static constexpr std::string_view QUEST_LIMITED_TIME_QUEST_TIPS = "quest/limited_time_quest_tips";
    static constexpr std::string_view QUEST_DAY_END_IN = "quest/day_end_in";
    static constexpr std::string_view QUEST_ENHANCE_FAIL_ANY_RUNE_NOT_LEVEL = "quest/enhance_fail_any_rune_not_level";
    static constexpr std::string_view QUEST_ENHANCE_FIVE_STAR_RUNE = "quest/enhance_five_star_rune";
    static constexpr std::string_view QUEST_COMPLETE_ALL_DAILY_EVENT_QUEST = "quest/complete_all_daily_event_quest";
    static constexpr std::string_view QUEST_COMPLETE_MAP_CHALLENGE = "quest/complete_map_challenge";
    static constexpr std::string_view EVENT_REFUND_RULE = "quest/event_refund_rules";
    static constexpr std::string_view EVENT_REFUND_EARN = "quest/event_refund_earn";
    static constexpr std::string_view EVENT_REFUND_DESCRIPTION_POINT = "quest/event_refund_description_point";
    static constexpr std::string_view QUEST_COMPLETE_CAMPAIGN_ANY_MAP = "quest/complete_campaign_any_map";
    static constexpr std::string_view QUEST_SUMMON_ANY_RUNE = "quest/summon_any_rune";
    static constexpr std::string_view QUEST_SUMMON_GOLDEN_RUNE = "quest/summon_golden_rune";
    static constexpr std::string_view QUEST_COMPOSE_ANY_RUNE = "quest/compose_any_rune";
    static constexpr std::string_view QUEST_PLAY_TOURNAMENT = "quest/play_tournament";
    static constexpr std::string_view QUEST_PLAY_TRIAL_HERO = "quest/play_trial_hero";
    static constexpr std::string_view QUEST_OPEN_RUNE_CHEST = "quest/open_rune_chest";
    static constexpr std::string_view QUEST_ENHANCE_ANY_RUNE = "quest/enhance_any_rune";
    static constexpr std::string_view QUEST_OWNER_HERO = "quest/owner_hero";
    static constexpr std::string_view QUEST_HAVE_HERO_LEVEL = "quest/have_hero_level";
    static constexpr std::string_view EQUIP_ANY_RUNE_FOR_HERO = "quest/equip_any_rune_for_hero";
    static constexpr std::string_view QUEST_UPGRADE_STAR_SILVER = "quest/upgrade_star_silver";
    static constexpr std::string_view QUEST_UPGRADE_STAR_GOLD = "quest/upgrade_star_gold";
    static constexpr std::string_view QUEST_UPGRADE_STAR_PURPLE = "quest/upgrade_star_purple";
    static constexpr std::string_view QUEST_EARN_CRYSTAL_SELL_RUNE = "quest/earn_crystal_sell_rune";
    static constexpr std::string_view QUEST_UPGRADE_CRYSTAL_MINE = "quest/upgrade_crystal_mine";
    static constexpr std::string_view QUEST_COMPOSE_ANY_RUNE_STAR = "quest/compose_any_rune_star";
    static constexpr std::string_view COMPLETE_ALL_QUEST_BELOW = "quest/complete_all_quest_bellow";
    static constexpr std::string_view QUEST_COMPLETE_UPGRADE_SILVER_STAR = "quest/quest_complete_upgrade_silver_star";
    static constexpr std::string_view QUEST_COMPLETE_UPGRADE_GOLD_STAR = "quest/quest_complete_upgrade_gold_star";
    static constexpr std::string_view QUEST_COMPLETE_UPGRADE_PURPLE_STAR = "quest/quest_complete_upgrade_purple_star";
    static constexpr std::string_view QUEST_ACHIEVE_RANK = "quest/quest_achieve_rank";
    static constexpr std::string_view QUEST_BUILD_MAGE_TIER_3 = "quest/build_mage_tier3";

    // "social/"
    static constexpr std::string_view SOCIAL_TITLE_lOAD_GAME = "social/title_load_game";
    static constexpr std::string_view SOCIAL_TITLE_SAVE_GAME = "social/title_save_game";
    static constexpr std::string_view SOCIAL_BACKUP_FINISH = "social/backup_finish";
    static constexpr std::string_view SOCIAL_RESTORE_FINISH = "social/restore_finish";
    static constexpr std::string_view SOCIAL_ERROR = "social/error";
    static constexpr std::string_view SOCIAL_LIMIT = "social/limit";
    static constexpr std::string_view SOCIAL_NOT_AUTHETICATE = "social/not_autheticate";
    static constexpr std::string_view SOCIAL_DATA_EMPTY = "social/data_empty";
    static constexpr std::string_view REQUIRE_LOGIN = "social/require_login";
    static constexpr std::string_view REQUIRE_INPUT_LENGTH = "social/require_setname";
    static constexpr std::string_view SERVER_MAINTAINANCE = "social/server_maintain";
    static constexpr std::string_view REQUIRE_UPDATE_CLIENT = "social/require_update_client";
    static constexpr std::string_view REQUIRE_INTERNET = "social/connect_internet";
    static constexpr std::string_view NOTIFY_UPDATE_CLIENT = "social/notify_update_client";
    static constexpr std::string_view INVITE_DIALOG_MESSAGE = "social/invite_dialog_message";
    static constexpr std::string_view INVITE_DIALOG_TITLE = "social/invite_dialog_title";
    static constexpr std::string_view SEASON = "social/season";
    static constexpr std::string_view SEASON_CURRENT = "social/season_current";
    static constexpr std::string_view TOURNAMENT_BUY_ENERGY_CHOICE = "social/choice_gem_or_rewardvideo";
    static constexpr std::string_view NOTICE_BANNED_HERO = "social/notice_banned_hero";
    static constexpr std::string_view ASK_ROLL_HERO = "social/ask_roll_hero";
    static constexpr std::string_view ASK_ROLL_BUFF = "social/ask_roll_buff";
    static constexpr std::string_view STAT_BUFF_DESCRIPTION = "social/stat_buff_description";
    static constexpr std::string_view TOURNAMENT_RANK = "social/tournament_rank_";
    static constexpr std::string_view TOURNAMENT_REQUIRE_BUY_PLAY = "social/require_buy_gem_play";
    static constexpr std::string_view NOT_REWARD = "social/not_reward";
    static constexpr std::string_view REQUIRE_PASS_MAP = "social/require_pass_map";
    static constexpr std::string_view SOCIAL_SHARE = "social/share_";
    static constexpr std::string_view SOCIAL_FRIEND = "social/friend";
    static constexpr std::string_view SOCIAL_LIKED_COMMENT = "social/liked_comment";
    static constexpr std::string_view DUPLICATE_NAME = "social/duplicate_name";
    static constexpr std::string_view TOURNAMENT_RULE = "social/tournament_rule";
    static constexpr std::string_view GET_NAME = "social/get_name";
    static constexpr std::string_view REQUIRE_RATTING = "social/require_rating";
    static constexpr std::string_view HERO_BANNED_NAME = "social/hero_banned_name";
    static constexpr std::string_view BUFF_HEROES_RULE = "social/buff_heroes_rule";
    static constexpr std::string_view BUFF_HEROES = "social/buff_heroes";
    static constexpr std::string_view YOU_RECEIVE_NAME = "social/you_receive";
    static constexpr std::string_view TOURNAMENT_NOTICE_GIFT = "social/tournament_notice_gift";

    // "tips/"
    static constexpr std::string_view TIPS_LOADING = "tips/loading_";
    static constexpr std::string_view ENCYCLOPEDIA_GAMEPLAY_TIP_TITLE = "tips/tip_name_";
    static constexpr std::string_view ENCYCLOPEDIA_GAMEPLAY_DESCRIPTION = "tips/tip_description_";

    // keys without a section
    static constexpr std::string_view QUEST_REWARD_GEM = "gem";
    static constexpr std::string_view QUEST_REWARD_ITEM = "item";
    static constexpr std::string_view QUEST_REWARD_EXP = "exp";
    static constexpr std::string_view NOTIFY_RUNE_CHEST_DETAIL_1 = "notificationnotif_local_rune_chest_detail_1";

    // "button/"
    static constexpr std::string_view WATCH_VIDEO_ADS = "button/reward_video_claim";
    static constexpr std::string_view NO_NAME = "button/btnno";
    static constexpr std::string_view YES_NAME = "button/btnyes";
    static constexpr std::string_view SKIP_NAME = "button/btnskip";
    static constexpr std::string_view CLAIMED = "button/reward_video_received";
    static constexpr std::string_view CLAIM = "button/btnclaim";
    static constexpr std::string_view REWARDS_NAME = "button/rewards";
    static constexpr std::string_view BUTTON_OK = "button/btnok";
    static constexpr std::string_view BUTTON_NAME = "button/btn_name";

    // "mainmenu/"
    static constexpr std::string_view VIP_TOTAL_SPENT = "mainmenu/vip_total_spent";
    static constexpr std::string_view VIP_CHARGE_FOR = "mainmenu/vip_charge_for";
    static constexpr std::string_view VIP_NAME = "mainmenu/vip_name";
    static constexpr std::string_view VIP_ACHIEVED = "mainmenu/vip_achieved";
    static constexpr std::string_view VIP_REACH_UNLOCK = "mainmenu/vip_read_unlock";
    static constexpr std::string_view VIP_REACH_TO_UNLOCK = "mainmenu/vip_reach_to_unlock";
    static constexpr std::string_view VIP_MEMBER_NAME = "mainmenu/vip_member_name";
    static constexpr std::string_view VIP_REDUCE_UPGRADE_HERO = "mainmenu/vip_redure_upgrade_hero";
    static constexpr std::string_view VIP_FREE_TOURNAMENT = "mainmenu/vip_free_tournament";
    static constexpr std::string_view VIP_BONUS_GEM_CAMPAIGN = "mainmenu/vip_bonnus_gem_campaign";
    static constexpr std::string_view VIP_BONUS_GEM_DAILY_GIFT = "mainmenu/vip_bonus_gem_dailygift";
    static constexpr std::string_view VIP_BONUS_CRYSTAL_DAILY_GIFT = "mainmenu/vip_bonus_crystal_dailygift";
    static constexpr std::string_view VIP_REDUCE_TIME_REVIVE_HERO = "mainmenu/vip_redure_time_revive_hero";
    static constexpr std::string_view VIP_REDUCE_POWER_UP_PRICE = "mainmenu/vip_redure_price_buy_poweritem";
    static constexpr std::string_view VIP_BONUS_GEM_BUY_SHOP = "mainmenu/vip_bonus_gem_buyshop";
    static constexpr std::string_view VIP_BONUS_CRYSTAL_BUY_SHOP = "mainmenu/vip_bonus_crystal_buyshop";
    static constexpr std::string_view VIP_REDUCE_RUNE_PRICE = "mainmenu/vip_reduce_price_buy_rune";
    static constexpr std::string_view VIP_BONUS_CRYSTAL_MINE = "mainmenu/vip_bonus_crystal_mine";
    static constexpr std::string_view NEW_VIP_TITLE = "mainmenu/new_vip_title";
    static constexpr std::string_view NEW_VIP_DETAILS = "mainmenu/new_vip_details";

    // "reward/"
    static constexpr std::string_view CONDITION_UNLOCK_MAP = "reward/greatwar_unlockcondition";
    static constexpr std::string_view REWARD_UNLOCK_BUNDLE = "reward/unlock_bundle";
    static constexpr std::string_view REWARD_UNLOCK = "reward/unlock";
    static constexpr std::string_view REWARD_UNLOCK_ENCYCLOPEDIA = "reward/unlock_encyclopedia";
    static constexpr std::string_view REWARD_ADD_RUNE_FORMAT = "reward/add_rune_format";
    static constexpr std::string_view REWARD_ENERGY_FORMAT = "reward/add_energy_format";
    static constexpr std::string_view REWARD_UNLOCK_MAP = "reward/unlock_map";
    static constexpr std::string_view REWARD_UNLOCK_TO_MAP = "reward/unlock_to_map";
    static constexpr std::string_view REWARD_RESET_FREE_RUNE = "reward/reset_free_rune";
    static constexpr std::string_view REWARD_CLEAR_ALL_RUNE = "reward/clear_all_rune";
    static constexpr std::string_view REWARD_UNLOCK_ARRYNS_GIFT = "reward/unlock_zedad's_gift";
    static constexpr std::string_view REWARD_UNLOCK_VIP = "reward/unlock_vip";
    static constexpr std::string_view REWARD_RESET_NEW_DAY = "reward/reset_new_day";
    static constexpr std::string_view REWARD_LEVEL_UP_CRYSTAL_MINE_TO = "reward/level_up_crystal_mine_to";
    static constexpr std::string_view REWARD_FILL_CRYSTAL_MINE = "reward/fill_crystal_mine";
    static constexpr std::string_view REWARD_RESET_BACKUP_RESTORE_LIMIT = "reward/reset_backup_restore_limit";
    static constexpr std::string_view REWARD_CLEAR_DATA = "reward/clear_data";
    static constexpr std::string_view REWARD_UNLOCK_DEV = "reward/unlock_dev";
    static constexpr std::string_view REWARD_GIFT_CODE_LENGHT_INVALID = "reward/gift_code_lenght_invalid";
    static constexpr std::string_view REWARD_UNLOCK_TOWER = "reward/unlock_tower";
    static constexpr std::string_view REWARD_DETAILS_ = "reward/reward_details_";
    static constexpr std::string_view ITEM_NAME_ = "reward/item_name_";
    static constexpr std::string_view GREAT_WAR_QUEST = "reward/greatwar_quest";
    static constexpr std::string_view GREAT_WAR_STAR_ = "reward/greatwar_star_";
    static constexpr std::string_view GREAT_WAR_GO_TO = "reward/greatwar_btn_go";
    static constexpr std::string_view GREAT_WAR_CAMPAIGN_INFO = "reward/greatwar_campaign_info";
    static constexpr std::string_view GREAT_WAR_SHOP_ROYAL_PACK = "reward/greatwar_shop_royal_pack";
    static constexpr std::string_view SOLD_OUT = "reward/greatwar_soldout";
    static constexpr std::string_view PROGRESS = "reward/greatwar_progress";
    static constexpr std::string_view GREAT_WAR_CAMPAIGN_REWARD = "reward/greatwar_campaign_reward";

    // "language/"
    static constexpr std::string_view LANGUAGE_COUNTRY_NAME = "language/language_name";

    // "server_message/"
    static constexpr std::string_view SERVER_MESSAGE_KEY_FORMAT = "server_message/";

    // "giftcode_server_message/"
    static constexpr std::string_view GIFTCODE_SERVER_MESSAGE_KEY_FORMAT = "giftcode_server_message/";

    // "reawrd/"
    static constexpr std::string_view REWARD_LEVEL_UP = "reawrd/level_up";

    // "news_feed/"
    static constexpr std::string_view NEWS_FEED = "news_feed/news_feed";

    // "operator/"
    static constexpr std::string_view GAME_NOT_SUPORT = "operator/game_not_support";

    // "event/"
    static constexpr std::string_view BLACK_MARKET_RECOMMENTDATION = "event/bm_recommentdation";
    static constexpr std::string_view BLACK_MARKET_TAB = "event/bm_tab_";
    static constexpr std::string_view BLACK_MARKET_TAB_INFO = "event/bm_info_";
    static constexpr std::string_view BLACK_MARKET_INFO = "event/bm_info";
    static constexpr std::string_view VALENTINES_HEART_NAME = "event/valentine_event_heart";
    static constexpr std::string_view EVENT_CHRISTMAS_RULE = "event/event_christmas_rules";
    static constexpr std::string_view FreeName = "event/free_name";
    static constexpr std::string_view new_year_random_gift_ = "event/new_year_random_gift_";
    static constexpr std::string_view new_year_exchange_hero_piece_info = "event/new_year_exchange_hero_piece_info";
    static constexpr std::string_view new_year_shop_info = "event/new_year_sale_off_info";
    static constexpr std::string_view new_year_receive_for_seven_day = "event/receive_for_7_day";
    static constexpr std::string_view new_year_lunar_gift_description = "event/new_year_lunar_gift_description";
    static constexpr std::string_view new_year_lunar_mini_gift_description = "event/new_year_lunar_mini_gift_description";
    static constexpr std::string_view new_year_reward_day = "event/new_year_reward_day";
    static constexpr std::string_view TIME_LEFT_FORMAT = "event/time_left_format";
    static constexpr std::string_view TIME_RESET_FORMAT = "event/reset_left_format";
    static constexpr std::string_view TIME_LEFT = "event/time_left";
    static constexpr std::string_view DETAILS_ITEM_ = "event/details_item_{0}_{1}";
    static constexpr std::string_view WILL_OPEN = "event/will_open_in";
    static constexpr std::string_view SELECTED_HERO_RUNE = "event/seven_day_selected_hero_and_rune";
    static constexpr std::string_view NEXT_REWARD_IN_FORMAT = "event/next_reward_in";
    static constexpr std::string_view NEXT_REWARD_IN_GREEN_FORMAT = "event/next_reward_in_green";
    static constexpr std::string_view NEXT_DAY_IN_FORMAT = "event/next_day_in";
    static constexpr std::string_view SEVEN_DAY_SIGN_IN_INFO = "event/seven_day_sign_in_info";
    static constexpr std::string_view SEVEN_DAY_QUEST_INFO = "event/seven_day_quest_info";
    static constexpr std::string_view SEVEN_DAY_MINI_GIFT_INFO = "event/seven_day_mini_gift_info";
    static constexpr std::string_view NUMBER_DAYS = "event/number_days";
    static constexpr std::string_view SPECIAL_SALE_TOWER = "event/four_tower_title";
    static constexpr std::string_view BLACK_MARKET_REFRESH_IN_FORMAT = "event/bm_refresh_in";
    static constexpr std::string_view BLACK_MARKET_GET = "event/bm_get";
    static constexpr std::string_view CHOOSE_OF_BUNDLE = "event/choose_of_bundle";
    static constexpr std::string_view EVENT_BATTLE_ORDER_ELITE_ORDER = "event/battle_order_elite_title";
    static constexpr std::string_view EVENT_BATTLE_ORDER_ELITE_DESCRIPTION = "event/battle_order_elite_description";
    static constexpr std::string_view EVENT_BATTLE_ORDER_INFO = "event/battle_order_info";
    static constexpr std::string_view EVENT_BATTLE_ORDER_ASK_COMPLETE_NOW = "event/battle_order_ask_complete_now";
    static constexpr std::string_view AUTUMN_FESTIVAL_RULE = "event/autumn_festival_rule";
    static constexpr std::string_view AUTUMN_FESTIVAL_MID_RULE = "event/autumn_festival_mid_rule";
    static constexpr std::string_view COUNT_NAME = "event/count_name";
    static constexpr std::string_view LIGHT_NAME = "event/light";
    static constexpr std::string_view BLACK_MAKET_MEGA_RUNE_PACK = "event/bm_mega_rune_pack";
    static constexpr std::string_view HALLOWEEN_REG_PRICE = "event/halloween_reg_price";
    static constexpr std::string_view SALE_OFF = "event/sale_off";
    static constexpr std::string_view BLACK_FRIDAY_INFO = "event/black_friday_info";
    static constexpr std::string_view prelaunch_description = "event/prelaunch_description";
    static constexpr std::string_view new_year_use_wheel = "event/new_year_use_wheel";
    static constexpr std::string_view VALENTINES_DARK_LOVE_INFO = "event/valentine_event_dark_love_info";
    static constexpr std::string_view VALENTINES_DEMON_ANGLE_INFO = "event/valentine_event_demon_angle_info";
    static constexpr std::string_view VALENTINES_SHOP_INFO = "event/valentine_event_shop_info";
    static constexpr std::string_view FLASH_SALE_INFO = "event/flash_sale_info";
    static constexpr std::string_view ENHANCE_SP_EVENT_DESC = "event/enhance_support_description";

    // "notification/"
    static constexpr std::string_view NOTIFY_CHECKIN_DETAIL = "notification/notif_off_daily_checkin_detail";
    static constexpr std::string_view NOTIFY_OFFLINE_3_DAYS_DETAIL = "notification/notif_off_offline_3_days_detail";
    static constexpr std::string_view NOTIFY_WEEKEND_DETAIL = "notification/notif_off_weekend_detail";
    static constexpr std::string_view NOTIFY_NEW_SEASON_TOURNAMENT_DETAIL_0 = "notification/notif_local_seasontournament_detail_0";
    static constexpr std::string_view NOTIFY_NEW_SEASON_TOURNAMENT_DETAIL_1 = "notification/notif_local_seasontournament_detail_1";
    static constexpr std::string_view NOTIFY_RUNE_CHEST_DETAIL_0 = "notification/notif_local_rune_chest_detail_0";
    static constexpr std::string_view NOTIFY_RUNE_CHEST_DETAIL_2 = "notification/notif_local_rune_chest_detail_2";
    static constexpr std::string_view NOTIFY_CHECKIN_BIG_GIFT_DETAIL = "notification/notif_local_checkin";
    static constexpr std::string_view NOTIFY_CRYSTAL_DETAIL = "notification/notif_local_crystal_detail";

    static constexpr std::size_t KEY_COUNT = 471;
    // Every constant above, in declaration order (stems included).
    static const std::array<std::string_view, KEY_COUNT>& AllKeys();

    // The value with its composite placeholders "{0}", "{1}", ... replaced by the arguments. When
    // formatting fails the error is logged and the result is an empty text.
    template <class... A>
    static std::string GetFormat(std::string_view value, const A&... args) {
        return GetFormatArgs(value, ToFormatArgs(args...));
    }
    static std::string GetFormatArgs(std::string_view value, const std::vector<FormatArg>& args);

    // "reward/item_name_" + type + "_" + id: the key only, not its text.
    static std::string GetItemNameKey(int type, int id);
    // "event/details_item_" + type number + "_" + id. Takes the item kind as an enum or a number.
    template <class E>
    static std::string GetDetailsItemKey(E itemType, int id) {
        return GetDetailsItemKeyOf(static_cast<int>(itemType), id);
    }

private:
    static std::string GetDetailsItemKeyOf(int itemType, int id);
};
