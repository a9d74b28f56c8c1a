#include "liveops/events/framework/EventRecords.h"

#include <map>
#include <memory>

#include "foundation/core/Log.h"
#include "liveops/events/quest/EventQuestSet.h"
#include "liveops/events/records/QuestEventRecords.h"
#include "state/records/EventData.h"
#include "state/user/BaseUser.h"

namespace EventRecords {

namespace {

struct Slot {
    const char* member;
    bool offline;
};

const std::map<int, Slot>& Slots() {
    static const std::map<int, Slot> slots = [] {
        std::map<int, Slot> m;
        auto on = [&m](std::initializer_list<int> types, const char* member) {
            for (int t : types) m[t] = {member, false};
        };
        auto off = [&m](std::initializer_list<int> types, const char* member) {
            for (int t : types) m[t] = {member, true};
        };
        on({0}, "0");
        on({1}, "1");
        on({2}, "4");
        on({3}, "5");
        on({4}, "6");
        on({5}, "7");
        on({16}, "13");
        on({17}, "14");
        on({18}, "15");
        on({19}, "16");
        on({20}, "17");
        on({21, 22}, "18");
        on({29, 30}, "19");
        on({31, 32}, "120");
        on({33}, "121");
        on({34}, "122");
        on({35, 36, 37}, "123");
        on({38, 39, 40, 41, 42}, "124");
        on({43, 44, 45, 46}, "125");
        on({47, 48}, "126");
        on({49}, "127");
        on({50}, "128");
        on({52}, "129");
        on({53}, "130");
        on({54}, "131");
        off({11}, "00");
        off({12}, "01");
        off({13, 14, 15}, "02");
        off({25, 26, 27, 28}, "03");
        return m;
    }();
    return slots;
}

template <class T>
T& Typed(const char* member) {
    IChildrenData* c = Root().Child(member);
    if (auto* t = dynamic_cast<T*>(c)) return *t;
    // The class is registered at start-up; a record missing here is a wiring fault, and a fresh
    // object keeps the caller safe while it is logged.
    Log::Error(std::string("[Event] Event data type error: member ") + member);
    static T fallback;
    return fallback;
}

} // namespace

void Register() {
    ::EventData::RegisterChild("0", [] { return std::make_unique<TripleEventData>(); });
    ::EventData::RegisterChild("1", [] { return std::make_unique<ChallengeSevenDayData>(); });
    ::EventData::RegisterChild("4", [] { return std::make_unique<OnlineEventData>(); });
    ::EventData::RegisterChild("5", [] { return std::make_unique<::ActivityGifts>(); });
    ::EventData::RegisterChild("6", [] { return std::make_unique<::LimitedTimeQuestData>(); });
    ::EventData::RegisterChild("7", [] { return std::make_unique<::RefundEventQuestData>(); });
}

const char* MemberOf(int type, bool* offline) {
    auto it = Slots().find(type);
    if (it == Slots().end()) return "";
    if (offline) *offline = it->second.offline;
    return it->second.member;
}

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

const std::vector<int>& GetEventsType() {
    static const std::vector<int> types = {0, 1, 2, 3, 4, 5, 16, 17, 18, 19, 20, 21, 29, 31, 33, 34, 35, 38, 43, 47, 49, 50, 54};
    return types;
}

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

void UpdateEventData() {
    LimitedTimeQuest().CheckResetQuest();
    RefundEventQuest().CheckResetQuest();
    if (ActivityGiftsRecord().IsOpenEvent()) ActivityGiftsRecord().CheckInEvent();
}

} // namespace EventRecords
