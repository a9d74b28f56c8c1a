/*
 * Gives the key texts of the preference store their names, so that code which reads a value and
 * code which writes it agree on the text. It holds no state and runs nothing. The texts are the
 * contract with data already on devices: a constant can be renamed freely, but once its text
 * changes, a value saved under the old text is no longer found. The keys of the slot records are
 * spelled out a second time in the table of PlayerRecords.cpp, so the two places have to change
 * together.
 */
#pragma once
// The keys of the device preference store. Records and the values marked protected live in the
// protected (obscured) layer; the others in the plain store.
#include <string_view>

// The members are static constexpr, hence implicitly inline, and the header can be included in
// many sources without duplicate definitions. Each view covers a string literal, so it never
// dangles. A new key must differ from the present ones and from a record key with
// UNREADABLE_SUFFIX added: the text set aside for "info" sits under "info__unreadable".
struct PlayerPrefsConstants {
    // Protected: stored records.
    static constexpr std::string_view INFO = "info";
    static constexpr std::string_view MONEY = "money";
    static constexpr std::string_view USER_INFO = "user_info";
    // The slot table gives this record an empty cloud member, as it does for TUTORIAL_DATA,
    // VERSION_UPDATE_DATA and ANALYTICS_DATA: these four stay on the device.
    static constexpr std::string_view SETTING = "setting";
    static constexpr std::string_view GUIDE = "guide";
    static constexpr std::string_view TUTORIAL_DATA = "tutorial_data";
    static constexpr std::string_view VERSION_UPDATE_DATA = "version_update_data";
    static constexpr std::string_view QUEST = "quest";
    static constexpr std::string_view QUEST_DAILY = "quest_daily";
    static constexpr std::string_view QUEST_WEEKLY = "quest_weekly";
    static constexpr std::string_view SHOP_DATA = "shop_data";
    static constexpr std::string_view DAILY_DATA = "daily_data";
    static constexpr std::string_view ANALYTICS_DATA = "analytics_data";
    static constexpr std::string_view CRYSTAL_MINE = "crystal_mine";
    // The stored text is "assetsory_data", and the Accessory slot uses the same spelling. Keep it,
    // or accessory records already saved are not found.
    static constexpr std::string_view ACCESSORIES_DATA = "assetsory_data";
    static constexpr std::string_view SOCIAL_DATA = "social_data";
    static constexpr std::string_view COMPENSATION = "compensation";
    static constexpr std::string_view NOTIFICATION_CONFIG = "notification_config";
    static constexpr std::string_view EVENT_DATA = "game_event_data";
    static constexpr std::string_view EVENT_DATA_OFFLINE = "game_event_offline_data";
    static constexpr std::string_view TOURNAMENT_USER_DATA = "tournament_user_data";
    // Differs from TOURNAMENT_CONFIG_DATA in the plain store, whose text is
    // "tournament_config_data". Neither this key nor COMMENT_LIKE_DATA has a RecordSlot, so
    // PlayerRecords does not cover them.
    static constexpr std::string_view TOURNAMENT_LOCAL_DATA = "tournament_config_local";
    static constexpr std::string_view ADS_DATA = "ads_data";
    static constexpr std::string_view COMMENT_LIKE_DATA = "comment_like_data";
    // Protected: single values.
    static constexpr std::string_view TIME_IN_DAY_SECONDS = "time_in_day_seconds";
    static constexpr std::string_view UNLOCK_LOG_INIT = "unlock_log_init";
    static constexpr std::string_view CHECK_SUPPORT_TEXTURE = "check_support_texture";

    // Plain store.
    static constexpr std::string_view LANGUAGE_LOCAL = "language_local";
    static constexpr std::string_view PLAYER_VIP_CURRENT = "player_vip_current";
    static constexpr std::string_view CHECK_FORCE_UPDATE_VIP = "check_force_update_vip";
    static constexpr std::string_view TUTORIAL_HERO_ROOM = "tut_hero_room";
    static constexpr std::string_view TUTORIAL_HERO_SELECT = "tut_hero_select";
    static constexpr std::string_view TIME_BACKUP = "time_backup";
    static constexpr std::string_view TOURNAMENT_CONFIG_DATA = "tournament_config_data";
    static constexpr std::string_view TOURNAMENT_FIRST_OPEN_DATA = "tournament_firstopen_data";
    static constexpr std::string_view VERIFY_CLIENT_CODE = "verify_client_code";
    static constexpr std::string_view VERIFY_CLIENT_VERSION = "verify_client_version";
    static constexpr std::string_view COUNT_NEWSFEED_CHECK = "count_newsfeed_check";
    static constexpr std::string_view LASTEST_MAP_STARTED = "lastest_map_started";
    // The stored text ends in "index" while the constant's name ends in "Type"; search for both
    // when tracing this value.
    static constexpr std::string_view WorldmapSelectType = "worldmap_select_index";
    static constexpr std::string_view NUMBER_EVENT = "event_check_number";
    static constexpr std::string_view REWARD_VIDEO_COUNT = "reward_video_count";

    // Declared, not used as keys.
    static constexpr std::string_view USER_ACCOUNT = "user_account";
    static constexpr std::string_view DAILY_NETWORK_DATA = "daily_network_data";
    static constexpr std::string_view FEEDBACK_BETA_DATA = "feedback_beta_data";
    static constexpr std::string_view SKIN_HERO_DATA = "skin_hero_data";
    static constexpr std::string_view CLEAR_UPGRADE_DATA = "clear_upgrade_data";
    static constexpr std::string_view FISRT_PURCHASE_CHECK = "fisrt_purchase_check";
    // The text does not follow the name here: the constant says COUNT_LOGIN, the key
    // "first_login_check".
    static constexpr std::string_view COUNT_LOGIN_CHECK = "first_login_check";
    static constexpr std::string_view GEM = "gem";
    static constexpr std::string_view STAR = "star";
    static constexpr std::string_view CRYSTAL = "crystal";
    static constexpr std::string_view CHALLENGE = "challenge";
    static constexpr std::string_view HARD = "hard";
    static constexpr std::string_view NORMAL = "normal";
    static constexpr std::string_view ENDLESS = "endless";
    static constexpr std::string_view HERO_EQUIPPED_RUNE = "heroequiprune";
    static constexpr std::string_view RUNE_IN_CHEST = "runeinchest";

    // Where the unreadable saved text of a record is kept aside: the record's key + this suffix.
    static constexpr std::string_view UNREADABLE_SUFFIX = "__unreadable";
};
