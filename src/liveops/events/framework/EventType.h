#pragma once
// The key of every live event: saved records, quest sets, screens and tabs are looked up by it.
// Values 6 to 10 do not exist. The enum names the values the quest registry keys its sets by;
// the records and screens of the others are looked up by their number.
#include <string>

#include "meta/quests/quest/EventType.h"

// The name of any event type number ("TRIPLE_EVENT" for 0); the number as text for one that
// does not exist.
std::string EventTypeName(int type);
// Whether the number is an event type.
bool IsEventType(int type);
