/*
 * Maps an event type number to the saved record that serves it and runs the operations that span
 * several records. One table pairs a type with a JSON member and one of the user's two saved
 * roots. Get goes through that table and may answer null, while the named accessors go straight to
 * a fixed member of the online root and always give a reference. Register has to run first,
 * because both ways rely on the classes it binds to the members.
 */
#include "liveops/events/framework/EventRecords.h"

#include <map>
#include <memory>

#include "foundation/core/Log.h"
#include "liveops/events/framework/EventSteps.h"
#include "liveops/events/quest/EventQuestSet.h"
#include "liveops/events/records/QuestEventRecords.h"
#include "state/records/EventData.h"
#include "state/user/BaseUser.h"

namespace EventRecords {

namespace {

// Where one record lives: `offline` picks the root and `member` the child under it. The text is a
// string literal, so a Slot can be copied freely and its pointer handed out without owning
// anything.
struct Slot {
    const char* member;
    bool offline;
};

const std::map<int, Slot>& Slots() {
    static const std::map<int, Slot> slots = [] {
        struct Row {
            const char* member;
            bool offline;
            std::vector<int> types;
        };
        // Types listed in one row share one record: the row of "123" yields three map entries, 35,
        // 36 and 37, all leading to the same object, so a change made through one type is seen
        // through the others.
        const Row rows[] = {
            {"0", false, {0}}, {"1", false, {1}}, {"4", false, {2}}, {"5", false, {3}}, {"6", false, {4}},
            {"7", false, {5}}, {"13", false, {16}}, {"14", false, {17}}, {"15", false, {18}}, {"16", false, {19}},
            {"17", false, {20}}, {"18", false, {21, 22}}, {"19", false, {29, 30}}, {"120", false, {31, 32}},
            {"121", false, {33}}, {"122", false, {34}}, {"123", false, {35, 36, 37}}, {"124", false, {38, 39, 40, 41, 42}},
            {"125", false, {43, 44, 45, 46}}, {"126", false, {47, 48}}, {"127", false, {49}}, {"128", false, {50}},
            {"129", false, {52}}, {"130", false, {53}}, {"131", false, {54}},
            {"00", true, {11}}, {"01", true, {12}}, {"02", true, {13, 14, 15}}, {"03", true, {25, 26, 27, 28}},
        };
        std::map<int, Slot> m;
        for (const Row& r : rows)
            for (int t : r.types) m[t] = {r.member, r.offline};
        return m;
    }();
    return slots;
}

template <class T>
T& Typed(const char* member) {
    return EventSteps::Typed<T>(Root(), member);
}

} // namespace

// The class created for a member must match the accessor of that member below. Typed casts the
// child to that class, and a mismatch is logged and ends in a fallback object that is not part of
// the saved root.
void Register() {
    ::EventData::RegisterChild("0", [] { return std::make_unique<TripleEventData>(); });
    ::EventData::RegisterChild("1", [] { return std::make_unique<ChallengeSevenDayData>(); });
    ::EventData::RegisterChild("4", [] { return std::make_unique<OnlineEventData>(); });
    ::EventData::RegisterChild("5", [] { return std::make_unique<::ActivityGifts>(); });
    ::EventData::RegisterChild("6", [] { return std::make_unique<::LimitedTimeQuestData>(); });
    ::EventData::RegisterChild("7", [] { return std::make_unique<::RefundEventQuestData>(); });
}

// `offline` is written only when the type is found, so a caller sets its own default first. Empty
// text, not null, marks a type without a row, such as 23.
const char* MemberOf(int type, bool* offline) {
    auto it = Slots().find(type);
    if (it == Slots().end()) return "";
    if (offline) *offline = it->second.offline;
    return it->second.member;
}

// Type 13 resolves to "02" under the offline root and type 16 to "13" under the online one. Null
// comes back for a type without a row and also when the cast fails, so callers check the result.
BaseEventItemData* Get(int type) {
    bool offline = false;
    const char* member = MemberOf(type, &offline);
    if (!*member) return nullptr;
    IChildrenData* c = offline ? BaseUser::Instance().OfflineEventData().Child(member) : Root().Child(member);
    return dynamic_cast<BaseEventItemData*>(c);
}

::EventData& Root() { return BaseUser::Instance().EventData(); }
TripleEventData& Triple() { return Typed<TripleEventData>("0"); }
ChallengeSevenDayData& ChallengeSevenEvent() { return Typed<ChallengeSevenDayData>("1"); }
OnlineEventData& OnlineEvent() { return Typed<OnlineEventData>("4"); }
::ActivityGifts& ActivityGiftsRecord() { return Typed<::ActivityGifts>("5"); }
::LimitedTimeQuestData& LimitedTimeQuest() { return Typed<::LimitedTimeQuestData>("6"); }
::RefundEventQuestData& RefundEventQuest() { return Typed<::RefundEventQuestData>("7"); }

// Each type here leads to a record of its own. Where several types share a record, only one of
// them is listed (21 but not 22, 35 but not 36 or 37), so one pass sets no record twice.
const std::vector<int>& GetEventsType() {
    static const std::vector<int> types = {0, 1, 2, 3, 4, 5, 16, 17, 18, 19, 20, 21, 29, 31, 33, 34, 35, 38, 43, 47, 49, 50, 54};
    return types;
}

// Types 33, 34 and 50 are scheduled by GetEventsType but are not in this list, so their records
// keep their open flag here.
void CloseAllEvent() {
    for (int t : {0, 1, 2, 3, 4, 5, 35, 38, 16, 17, 18, 19, 20, 21, 29, 31, 43, 47, 49, 54})
        if (BaseEventItemData* r = Get(t)) r->SetIsOpen(false);
}

int GetNumberEventOpen() {
    int n = 0;
    for (int t = 0; t <= 5; ++t)
        if (BaseEventItemData* r = Get(t); r && r->IsOpenEvent()) ++n;
    return n;
}

// The result is one event's count, not a sum: counts of 0, 3, 5, 0, 0, 0 give 3. The array order
// therefore decides which event wins. The first four counts come from the quest sets, where a
// missing set counts as 0, and the last two from the records themselves.
int GetNumberCanReceive() {
    auto setCount = [](EventType t) {
        IEventQuest* s = QuestManager::Instance().GetQuest(t);
        return s ? s->GetCountCanReceive() : 0;
    };
    const int counts[] = {
        Triple().IsOpenEvent() ? setCount(EventType::TRIPLE_EVENT) : 0,
        ChallengeSevenEvent().IsOpenEvent() ? setCount(EventType::CHALLENGE_SEVEN_DAY) : 0,
        OnlineEvent().IsOpenEvent() ? setCount(EventType::ONLINE) : 0,
        ActivityGiftsRecord().IsOpenEvent() ? setCount(EventType::ACTIVITY_GIFT) : 0,
        LimitedTimeQuest().IsOpenEvent() ? LimitedTimeQuest().GetNumberCanReceive() : 0,
        RefundEventQuest().IsOpenEvent() ? RefundEventQuest().GetNumberCanReceive() : 0,
    };
    for (int c : counts)
        if (c > 0) return c;
    return 0;
}

void EventsNewDay() {
    ChallengeSevenDayData& challenge = ChallengeSevenEvent();
    challenge.ResetQuest();
    // The quests bound to the items just replaced let go of them when the new-day rebinding will
    // not reach them (a run that ended by its time is not bound again).
    if (!challenge.IsOpenEvent() && QuestManager::HasInstance())
        if (auto* set = EventQuestSets::Get<EventQuestSet>(EventType::CHALLENGE_SEVEN_DAY)) set->Clear();
    LimitedTimeQuest().RefreshNewDay();
    RefundEventQuest().RefreshNewDay();
}

// The two quest records are checked whether they are open or not; only the gift check-in depends
// on the open flag.
void UpdateEventData() {
    LimitedTimeQuest().CheckResetQuest();
    RefundEventQuest().CheckResetQuest();
    if (ActivityGiftsRecord().IsOpenEvent()) ActivityGiftsRecord().CheckInEvent();
}

} // namespace EventRecords
