#pragma once
// The key of a live event, as saved records, quest sets, scenes and tabs name it. The values the
// quest registry keys its event quest sets by are listed; the live events add theirs.
#include <string>

#include "foundation/core/EnumList.h"

// Every listed key once, with its number; the enum and EventTypeName are both made from this list.
#define GW_EVENT_TYPES(X)                \
    X(NONE, -1)                          \
    X(TRIPLE_EVENT, 0)                   \
    X(CHALLENGE_SEVEN_DAY, 1)            \
    X(ONLINE, 2)                         \
    X(ACTIVITY_GIFT, 3)                  \
    X(LIMITED_TIME_QUEST, 4)             \
    X(REFUND_EVENT, 5)                   \
    X(SEVEN_DAY_QUEST, 12)               \
    X(BLACK_MARKET, 16)                  \
    X(BATTLE_ORDER_DAILY_QUEST, 18)      \
    X(BATTLE_ORDER_ADVANCE_QUEST, 19)    \
    X(NEW_CHRISTMAS, 35)                 \
    X(ENHANCE_SUPPORT_DAILY_QUEST, 52)   \
    X(ENHANCE_SUPPORT_ADVANCE_QUEST, 53) \
    X(CRYSTAL_SALE, 54)

// The value's name ("TRIPLE_EVENT"); its number for a value without one here.
GW_ENUM_WITH_NAMES(EventType, int, GW_EVENT_TYPES, EventTypeName)
