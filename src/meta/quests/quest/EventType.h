#pragma once
// The key of a live event, as saved records, quest sets, scenes and tabs name it. The values the
// quest registry keys its event quest sets by are listed; the live events add theirs.
#include <string>

enum class EventType : int {
    NONE = -1,
    TRIPLE_EVENT = 0,
    CHALLENGE_SEVEN_DAY = 1,
    ONLINE = 2,
    ACTIVITY_GIFT = 3,
    LIMITED_TIME_QUEST = 4,
    REFUND_EVENT = 5,
    SEVEN_DAY_QUEST = 12,
    BLACK_MARKET = 16,
    BATTLE_ORDER_DAILY_QUEST = 18,
    BATTLE_ORDER_ADVANCE_QUEST = 19,
    NEW_CHRISTMAS = 35,
    ENHANCE_SUPPORT_DAILY_QUEST = 52,
    ENHANCE_SUPPORT_ADVANCE_QUEST = 53,
    CRYSTAL_SALE = 54,
};

// The value's name ("TRIPLE_EVENT"); its number for a value without one here.
std::string EventTypeName(EventType type);
