/*
 * Turns game events into quest progress kept in a saved map. A quest gets its row through
 * SetLocalData and its progress through SetData; Init then starts the listeners, which count until
 * StopListening, CleanEventQuest or the destructor removes them. Count, level and the received
 * mark are read from the saved item each time, so the quest holds no copy that could fall behind.
 * CreateQuest picks the subclass, and the subclass decides which events count. The two online
 * kinds form a chain: completing the timed one posts the event that the check-in one counts.
 */
#include "liveops/events/quest/EventQuest.h"

#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "state/progress/Money.h"
#include "state/runes/RuneItem.h"
#include "state/user/BaseUser.h"

// The listeners capture `this`, so they must be gone before the quest is.
EventQuest::~EventQuest() { Unsubscribe(); }

void EventQuest::SetLocalData(const QuestItemData& row) {
    id = row.Id();
    description = row.Description();
    questType = row.QuestType();
    targetType = row.TargetType();
    counts = row.Counts();
    victims = row.Victims();
    limitReceive = row.Limit();
    // The rewards given by the event's gift table stand; without them the row's own.
    if (rewards.empty()) rewards = row.listRewards;
}

void EventQuest::SetRewardData(std::vector<LocalData::GiftList> levels, LocalData::GiftList base) {
    // One gift list for each level, in level order. Set before SetLocalData these win over the
    // row's rewards; set after it they replace them.
    rewards = std::move(levels);
    baseRewardItems = std::move(base);
}

void EventQuest::Init() {
    // Starting again drops the old OnIncrement handler and the old listeners, so nothing is
    // counted twice. A handler must therefore be set after Init, while onStarted must be set
    // before it.
    OnIncrement = nullptr;
    Unsubscribe();
    listening_ = true;
    Subscribe();
    if (onStarted) onStarted(*this);
}

void EventQuest::CleanEventQuest() {
    Unsubscribe();
    OnIncrement = nullptr;
    onStarted = nullptr;
}

void EventQuest::StopListening() { Unsubscribe(); }

void EventQuest::Unsubscribe() {
    for (auto& off : unsubscribe_) off();
    unsubscribe_.clear();
    listening_ = false;
}

void EventQuest::SetData(QuestMapType* map, int itemId) {
    // The map and the key are kept instead of the item, so an entry added later is found too. The
    // map must outlive its use here. Both are set before the test below, which reads through them.
    map_ = map;
    itemId_ = itemId;
    // Finished progress with a count below the target is raised to it: a complete item with 3 of 5
    // becomes 5 of 5.
    if (Data::QuestItem* item = data(); item && (item->IsComplete() || IsReceived()) && item->Count < Count())
        item->Count = Count();
}

Data::QuestItem* EventQuest::data() const {
    if (!map_) return nullptr;
    auto it = map_->find(itemId_);
    return it == map_->end() ? nullptr : &it->second;
}

bool EventQuest::IsComplete() const {
    const Data::QuestItem* item = data();
    // The saved flag keeps a quest complete even if its live condition no longer holds, for
    // example when it also asks for VIP.
    return item && (item->IsComplete() || CompleteNow());
}
bool EventQuest::IsReceived() const {
    const Data::QuestItem* item = data();
    return item && item->IsReceived();
}
bool EventQuest::CanReceive() const { return IsComplete() && !IsReceived(); }

int EventQuest::Level() const {
    const Data::QuestItem* item = data();
    return item ? item->Level : 0;
}

int EventQuest::Count() const {
    const int level = Level();
    // Targets go by level: with counts {5, 10}, level 0 needs 5 and level 1 needs 10. A level
    // outside the list is logged and gives 0.
    if (level < 0 || level >= int(counts.size())) {
        Log::Exception("[Quest] No target for level " + std::to_string(level) + " of quest " + std::to_string(id));
        return 0;
    }
    return counts[size_t(level)];
}

int EventQuest::count() const {
    const Data::QuestItem* item = data();
    return item ? item->Count : 0;
}

const LocalData::GiftList& EventQuest::RawGifts() const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const LocalData::GiftList none;
    const int level = Level();
    if (level < 0 || level >= int(rewards.size())) return none;
    return rewards[size_t(level)];
}

void EventQuest::SetCount(int value) {
    Data::QuestItem* item = data();
    if (!item) return;
    item->Count = value;
    if (OnIncrement) OnIncrement(*this);
    // The test for a positive target keeps a quest whose level has no target, and so a Count of 0,
    // from completing at once. OnIncrement has already run by now, before the saved flag is set.
    if (CompleteNow() && Count() > 0) item->SetComplete(1);
}

namespace {

// Counts a happening of the game into the quest while it listens.
class CountingQuest : public EventQuest {
protected:
    void Subscribe() override;
};

class OnlineEventQuest : public EventQuest {
protected:
    void Subscribe() override;
};

class OnlineCheckInCountQuest : public EventQuest {
protected:
    void Subscribe() override;
    bool CompleteNow() const override {
        // Reaching the days is not enough without VIP. As VIP is read live, a quest with enough
        // days turns complete as soon as VipCurrent reaches 1, with no further check-in.
        return count() >= Count() && BaseUser::Instance().MoneyData().VipCurrent() >= 1;
    }
};

template <class Ev, class F>
std::function<void()> Listen(Ev& ev, F f) {
    typename Ev::Handler h(std::move(f));
    ev.Add(h);
    // The returned function undoes the Add. It holds the event by reference, so the event must
    // outlive the quest, and keeps the handler because Remove needs it.
    return [&ev, h] { ev.Remove(h); };
}

std::function<void()> ListenDispatcher(EventID id, std::function<void()> f) {
    EventDispatcher* d = EventDispatcher::Instance;
    // Without a dispatcher nothing is registered, and the quest stays deaf to this event until
    // Init runs again with one present.
    if (!d) return [] {};
    EventDispatcher::Listener l([f](engine::Component*, const std::any&) { f(); });
    d->RegisterListener(id, l);
    return [d, id, l] {
        // The dispatcher may be gone or replaced by the time the quest stops, so the old pointer
        // is used only while it is still the current one.
        if (EventDispatcher::Instance == d) d->RemoveListener(id, l);
    };
}

} // namespace

void EventQuest::Subscribe() {}

namespace {

void CountingQuest::Subscribe() {
    switch (questType) {
    case QUEST_TYPE::PLAY:
        AddListener(Listen(EventManager::FinishGame, [this](bool) { AddCount(1); }));
        break;
    case QUEST_TYPE::PLAY_VICTORY:
        AddListener(Listen(EventManager::FinishGame, [this](bool victory) {
            if (victory) AddCount(1);
        }));
        break;
    case QUEST_TYPE::KILL:
        AddListener(Listen(EventManager::UnitKillAnEnemy, [this](BaseEnemy*, BaseUnit*) { AddCount(1); }));
        break;
    case QUEST_TYPE::USE:
        // Counts the items used, not the uses: using 3 at once adds 3.
        AddListener(Listen(EventManager::UseItem, [this](int, int quantity) { AddCount(quantity); }));
        break;
    case QUEST_TYPE::SPENT:
        if (targetType == TARGET_TYPE::GEM)
            AddListener(Listen(EventManager::OnSpentGem, [this](int amount) { AddCount(amount); }));
        else if (targetType == TARGET_TYPE::CRYSTAL)
            AddListener(Listen(EventManager::OnSpentCrystal, [this](int amount) { AddCount(amount); }));
        break;
    case QUEST_TYPE::EQUIP_RUNE:
        // A rune of at least the victim's star (a 0-based star index) put on a hero.
        AddListener(Listen(EventManager::OnRuneEquip, [this](int, int, Data::RuneItem* rune) {
            const int star = victims.empty() ? 0 : victims[0];
            if (rune && rune->Star >= star) AddCount(1);
        }));
        break;
    case QUEST_TYPE::COUNT:
    case QUEST_TYPE::COMPLETE:
        if (targetType == TARGET_TYPE::MAP)
            // The best star count won on the victim map (any map without a victim).
            AddListener(Listen(EventManager::CompleteMap, [this](int mapId, int star) {
                // Only a better result is stored: 2 stars followed by 1 stays at 2.
                if ((victims.empty() || victims[0] == mapId) && star > count()) SetCount(star);
            }));
        else if (targetType == TARGET_TYPE::REDUNF_QUEST_RECEIVE)
            AddListener(ListenDispatcher(EventID::EVENT_REFUND_RECEIVE, [this] {
                AddCount(LockScene::Instance ? LockScene::Instance->NumberIncreaseOne : 1);
            }));
        else if (targetType == TARGET_TYPE::EVENT_ACTIVITY_QUEST)
            AddListener(ListenDispatcher(EventID::ONWORLDMAP_ACTIVE, [this] {
                // Stores the total instead of adding to it, so the event may come any number of
                // times without counting a day twice.
                if (EventQuests::completedActivityDays) SetCount(EventQuests::completedActivityDays());
            }));
        break;
    default:
        break;
    }
}

void OnlineEventQuest::Subscribe() {
    AddListener(ListenDispatcher(EventID::NEXT_ONLINE_SECOND, [this] {
        if (IsComplete()) return;
        AddCount(1);
        // With a target of 1800 the 1800th second gets here. Listening ends and the test above
        // turns later calls away, so one completion posts a single check-in.
        if (IsComplete()) {
            StopListening();
            if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), EventID::ONLINE_CHECK_IN);
        }
    }));
}

void OnlineCheckInCountQuest::Subscribe() {
    AddListener(ListenDispatcher(EventID::ONLINE_CHECK_IN, [this] {
        if (IsComplete()) return;
        AddCount(1);
        // Until the quest is complete, VIP included, it goes on listening and counting.
        if (IsComplete()) StopListening();
    }));
}

} // namespace

namespace EventQuests {

std::unique_ptr<EventQuest> CreateQuest(QUEST_TYPE questType) {
    switch (questType) {
    case QUEST_TYPE::ONLINE:
        return std::make_unique<OnlineEventQuest>();
    case QUEST_TYPE::ONLINE_VIP:
        return std::make_unique<OnlineCheckInCountQuest>();
    case QUEST_TYPE::PLAY:
    case QUEST_TYPE::PLAY_VICTORY:
    case QUEST_TYPE::KILL:
    case QUEST_TYPE::USE:
    case QUEST_TYPE::SPENT:
    case QUEST_TYPE::EQUIP_RUNE:
    case QUEST_TYPE::COUNT:
    case QUEST_TYPE::COMPLETE:
        return std::make_unique<CountingQuest>();
    default:
        // The caller must be ready for null, which a type without a counting rule gives.
        return nullptr;
    }
}

bool CanSaveDataIncrement(QUEST_TYPE questType) {
    // A type not named here answers true, so a new one that should not be saved on each count has
    // to be added.
    return questType != QUEST_TYPE::KILL && questType != QUEST_TYPE::KILL_BY && questType != QUEST_TYPE::ONLINE_VIP;
}

} // namespace EventQuests
