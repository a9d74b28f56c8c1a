/*
 * Gives event type numbers their names for messages and tells known numbers from unknown ones,
 * both from one table.
 */
#include "liveops/events/framework/EventType.h"

#include <map>

namespace {
// The table is built on the first call, so it can be used during static initialisation too.
// Numbers are not contiguous: nothing lies between 5 and 11.
const std::map<int, const char*>& Names() {
    static const std::map<int, const char*> names = {
        {-1, "NONE"}, {0, "TRIPLE_EVENT"}, {1, "CHALLENGE_SEVEN_DAY"}, {2, "ONLINE"}, {3, "ACTIVITY_GIFT"},
        {4, "LIMITED_TIME_QUEST"}, {5, "REFUND_EVENT"}, {11, "SEVEN_DAY_SIGN_IN"}, {12, "SEVEN_DAY_QUEST"},
        {13, "SEVEN_DAY_MINI_GIFT"}, {14, "SEVEN_DAY_WINNING_START"}, {15, "SEVEN_DAY_ENDIA_SWORD"},
        {16, "BLACK_MARKET"}, {17, "BATTLE_ORDER_ELITE_BUNDLE_ORDER"}, {18, "BATTLE_ORDER_DAILY_QUEST"},
        {19, "BATTLE_ORDER_ADVANCE_QUEST"}, {20, "BATTLE_ORDER_EXCHANGE_REWARD"}, {21, "AUTUMN_FESTIVAL_RABBIT_BUNDLE"},
        {22, "AUTUMN_FESTIVAL_MOON_BUNDLE"}, {23, "AUTUMN_FESTIVAL_MID"}, {24, "AUTUMN_FESTIVAL_SHOP_BUNDLE"},
        {25, "GREAT_WAR_NORMAL"}, {26, "GREAT_WAR_NIGHTMARE"}, {27, "GREAT_WAR_HELL"}, {28, "GREAT_WAR_SHOP"},
        {29, "HALLOWEEN_SHOP"}, {30, "HALLOWEEN_SIGN_IN"}, {31, "BLACK_FRIDAY_PERSONAL"}, {32, "BLACK_FRIDAY_LIMITED"},
        {33, "ZEROVOR_PRE_LAUNCH"}, {34, "ZEROVOR_LAUNCH"}, {35, "NEW_CHRISTMAS"}, {36, "CHRISTMAS_HOHOHO"},
        {37, "CHRISTMAS_KISS_MAS"}, {38, "NEW_YEAR_GIFT"}, {39, "NEW_YEAR_MINI_GIFT"}, {40, "NEW_YEAR_EXCHANGE"},
        {41, "NEW_YEAR_WHEEL"}, {42, "NEW_YEAR_SHOP"}, {43, "VALENTINES_DARK_LOVE"}, {44, "VALENTINES_DEMON_ANGEL"},
        {45, "VALENTINES_DAILY_LOGIN"}, {46, "VALENTINES_SHOP"}, {47, "FLASH_SALE_PERSONAL"},
        {48, "FLASH_SALE_LIMITED"}, {49, "SPECIAL_OFFER"}, {50, "ENHANCE_SUPPORT"}, {51, "ENHANCE_SUPPORT_SHOP"},
        {52, "ENHANCE_SUPPORT_DAILY_QUEST"}, {53, "ENHANCE_SUPPORT_ADVANCE_QUEST"}, {54, "CRYSTAL_SALE"},
    };
    return names;
}
} // namespace

// An unknown number comes back as its decimal text, so a message still identifies it: 16 gives
// "BLACK_MARKET" and 7 gives "7".
std::string EventTypeName(int type) {
    auto it = Names().find(type);
    return it == Names().end() ? std::to_string(type) : it->second;
}

// True for -1 as well, since NONE has a row. A caller that wants a real event has to exclude -1
// itself.
bool IsEventType(int type) { return Names().count(type) > 0; }
