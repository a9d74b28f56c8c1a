#pragma once
// The live-event records under the two saved roots: their classes registered by JSON member,
// the lookup of the record that serves an EventType, and the operations over all of them.
#include <vector>

#include "liveops/events/framework/BaseEventItemData.h"
#include "liveops/events/framework/EventType.h"

class EventData;
class OfflineEventData;
class TripleEventData;
class ChallengeSevenDayData;
class OnlineEventData;
class ActivityGifts;
class LimitedTimeQuestData;
class RefundEventQuestData;

namespace EventRecords {

// Registers the record classes this build holds with the two roots (once, at start-up).
void Register();

// The record serving a type; nothing for a type without record or whose class this build lacks.
BaseEventItemData* Get(int type);
inline BaseEventItemData* Get(EventType type) { return Get(static_cast<int>(type)); }
// The JSON member of the root ("game_event_data" or, for `offline`, "game_event_offline_data")
// that holds the record of a type; empty when the type has none.
const char* MemberOf(int type, bool* offline = nullptr);

::EventData& Root();
TripleEventData& Triple();
ChallengeSevenDayData& ChallengeSevenEvent();
OnlineEventData& OnlineEvent();
::ActivityGifts& ActivityGiftsRecord();
::LimitedTimeQuestData& LimitedTimeQuest();
::RefundEventQuestData& RefundEventQuest();

// The 23 types the schedule sets, in the order they are applied.
const std::vector<int>& GetEventsType();
// Clears the open flag of every record the schedule closes when it answers nothing.
void CloseAllEvent();
// How many of the six quest events are open (0..6).
int GetNumberEventOpen();
// The claimable count of the first of the six quest events that is open and has one.
int GetNumberCanReceive();
// The daily roll-over of the records (before the new-day event): the seven-day challenge's
// fresh quests, the limited-time and refund days.
void EventsNewDay();
// What the world map runs each time it is shown: the day checks of the records.
void UpdateEventData();

} // namespace EventRecords
