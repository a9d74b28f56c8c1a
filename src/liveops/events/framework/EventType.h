#pragma once
// The key of every live event: saved records, quest sets, screens and tabs are looked up by it.
// Values 6 to 10 do not exist.
#include <string>

enum class EventType : int {
    NONE = -1,
    TRIPLE_EVENT = 0,
    CHALLENGE_SEVEN_DAY = 1,
    ONLINE = 2,
    ACTIVITY_GIFT = 3,
    LIMITED_TIME_QUEST = 4,
    REFUND_EVENT = 5,
    SEVEN_DAY_SIGN_IN = 11,
    SEVEN_DAY_QUEST = 12,
    SEVEN_DAY_MINI_GIFT = 13,
    SEVEN_DAY_WINNING_START = 14,
    SEVEN_DAY_ENDIA_SWORD = 15,
    BLACK_MARKET = 16,
    BATTLE_ORDER_ELITE_BUNDLE_ORDER = 17,
    BATTLE_ORDER_DAILY_QUEST = 18,
    BATTLE_ORDER_ADVANCE_QUEST = 19,
    BATTLE_ORDER_EXCHANGE_REWARD = 20,
    AUTUMN_FESTIVAL_RABBIT_BUNDLE = 21,
    AUTUMN_FESTIVAL_MOON_BUNDLE = 22,
    AUTUMN_FESTIVAL_MID = 23,
    AUTUMN_FESTIVAL_SHOP_BUNDLE = 24,
    GREAT_WAR_NORMAL = 25,
    GREAT_WAR_NIGHTMARE = 26,
    GREAT_WAR_HELL = 27,
    GREAT_WAR_SHOP = 28,
    HALLOWEEN_SHOP = 29,
    HALLOWEEN_SIGN_IN = 30,
    BLACK_FRIDAY_PERSONAL = 31,
    BLACK_FRIDAY_LIMITED = 32,
    ZEROVOR_PRE_LAUNCH = 33,
    ZEROVOR_LAUNCH = 34,
    NEW_CHRISTMAS = 35,
    CHRISTMAS_HOHOHO = 36,
    CHRISTMAS_KISS_MAS = 37,
    NEW_YEAR_GIFT = 38,
    NEW_YEAR_MINI_GIFT = 39,
    NEW_YEAR_EXCHANGE = 40,
    NEW_YEAR_WHEEL = 41,
    NEW_YEAR_SHOP = 42,
    VALENTINES_DARK_LOVE = 43,
    VALENTINES_DEMON_ANGEL = 44,
    VALENTINES_DAILY_LOGIN = 45,
    VALENTINES_SHOP = 46,
    FLASH_SALE_PERSONAL = 47,
    FLASH_SALE_LIMITED = 48,
    SPECIAL_OFFER = 49,
    ENHANCE_SUPPORT = 50,
    ENHANCE_SUPPORT_SHOP = 51,
    ENHANCE_SUPPORT_DAILY_QUEST = 52,
    ENHANCE_SUPPORT_ADVANCE_QUEST = 53,
    CRYSTAL_SALE = 54,
};

// The enum name ("TRIPLE_EVENT"); the number as text for a value outside the enum.
std::string EventTypeName(int type);
inline std::string EventTypeName(EventType type) { return EventTypeName(static_cast<int>(type)); }
// Whether the number is one of the enum's values.
bool IsEventType(int type);
