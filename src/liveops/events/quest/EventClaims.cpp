#include "liveops/events/quest/EventClaims.h"

#include <cmath>
#include <memory>

#include "data/gifts/GiftData.h"
#include "data/hub/BaseData.h"
#include "data/items/ItemType.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/util/GameUtils.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/quest/QuestEventSets.h"
#include "liveops/events/records/QuestEventRecords.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "server/analytics/ZQAnalytics.h"
#include "state/framework/SaveAtOnce.h"
#include "state/progress/Info.h"
#include "state/runes/Accessory.h"
#include "state/shop/ShopData.h"
#include "state/framework/StateServices.h"
#include "state/progress/Money.h"
#include "state/records/EventData.h"
#include "state/user/BaseUser.h"

namespace EventClaims {

namespace {

// The analytics hook (it sends nothing in this build).
void LogEvent(const std::string& name, const std::string& day = {}) {
    if (ZQAnalytics* a = ZQAnalytics::Instance) a->LogEvent(name, day);
}

void Post(EventID id) {
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), id);
}

void Grant(const LocalData::GiftList& gifts, const std::string& source, const std::string& sourceId) {
    RewardUtils::AddData(gifts, true, source, sourceId, false);
}

void After(const LocalData::GiftList& gifts, const std::string& analytics, const std::string& backupReason) {
    CommitClaim();
    Post(EventID::OnReloadNotifyEvent);
    if (!analytics.empty()) LogEvent(analytics);
    StateServices::Hooks().autoSaveToCloud(backupReason);
    PopUpUtils::ShowGiftPopup(gifts);
}

} // namespace

void CommitClaim() {
    BaseUser& user = BaseUser::Instance();
    SaveRecordsAtOnce({&user.EventData(), &user.OfflineEventData(), &user.MoneyData(), &user.InfoData(), &user.Accessories(), &user.ShopData(),
                       &user.QuestData()});
}

void ReceiveQuestItem(Data::QuestItem& item, const LocalData::GiftList& gifts, const std::string& source,
                      const std::string& sourceId, std::function<void(const LocalData::GiftList&)> done) {
    Data::QuestItem* target = &item;
    RewardUtils::CheckGifts(gifts, [target, source, sourceId, done](bool success, const LocalData::GiftList& list) {
        if (!success) {
            Log::Error("[Reward] Can not receive");
            return;
        }
        // A second press before the row was refilled finds the item received and pays nothing.
        if (target->IsReceived()) return;
        target->SetReceived(true);
        Grant(list, source, sourceId);
        CommitClaim();
        PopUpUtils::ShowGiftPopup(list);
        if (done) done(list);
    });
}

int BonusQuantity(int quantity, float percent) {
    const float q = float(quantity);
    return int(std::nearbyint(q * percent + q));
}

LocalData::GiftList GetGiftsBonusFromVip(const LocalData::GiftList& gifts, float percent) {
    if (!BaseUser::Instance().MoneyData().IsVip()) return gifts;
    LocalData::GiftList out = gifts;
    for (auto& g : out) g.Quantity = BonusQuantity(g.Quantity, percent);
    return out;
}

LocalData::GiftList GetGiftFromBonusVip(const LocalData::GiftList& gifts, int questId) {
    auto row = BaseData::Instance().GetLocalData<GiftItemData>(LocalDataType::CHALLENGE_SEVEN_EVENT_GIFT, questId);
    if (!row) return {};
    const float p = row->ItemsData.empty() || !row->ItemsData[0] ? 0.0f : row->ItemsData[0]->vip_bonus_percent;
    LocalData::GiftList out;
    for (const auto& g : gifts) {
        LocalData::GiftItem copy(g.Id, g.Quantity, g.Type);
        if (g.Type == int(ItemType::Gem) || g.Type == int(ItemType::Crystal)) copy.Quantity = BonusQuantity(g.Quantity, p);
        out.push_back(copy);
    }
    return out;
}

bool ClaimTriple(int type) {
    if (!GlobalFunction::IsConnect(true)) return false;
    auto rows = BaseData::Instance().GetAllLocalData<GiftItemData>(LocalDataType::TRIPLE_EVENT_GIFT);
    const GiftItemData* gift = nullptr;
    if (rows)
        for (const auto& r : *rows)
            if (r && r->GetTripleEventType() == type) {
                gift = r.get();
                break;
            }
    if (!gift) {
        Log::Error("[Event] Triple event gift empty: " + std::to_string(type));
        return false;
    }
    TripleEventData& record = EventRecords::Triple();
    auto it = record.Quest().find(type);
    auto* set = EventQuestSets::Get<TripleEventQuest>(EventType::TRIPLE_EVENT);
    BaseQuest* quest = set ? set->Find(type) : nullptr;
    // Only a complete quest not yet claimed pays (never twice, never before it is done).
    if (it == record.Quest().end() || it->second.IsReceived() || !quest || !quest->CanReceive()) {
        Log::Error("[Event] Triple event quest is received id: " + std::to_string(type));
        return false;
    }
    LocalData::GiftList gifts = gift->Gifts();
    Grant(gifts, "event_triple_event", std::to_string(type));
    it->second.SetReceived(true);
    QueueEventRootSave();
    quest->SetData(&it->second);
    After(gifts, "event_triple_receive_" + std::to_string(type), "[Event] Backup when claim triple event");
    return true;
}

namespace {
// The saved progress of a quest of `record` that may be claimed now (online, not yet received,
// complete); nothing otherwise, logged under `tag` when the quest is not claimable.
template <class R>
Data::QuestItem* ClaimableItem(R& record, const BaseQuest& quest, const char* tag) {
    if (!GlobalFunction::IsConnect(true)) return nullptr;
    Data::QuestItem* item = record.GetQuest(quest.id);
    if (!item || item->IsReceived() || !quest.CanReceive()) {
        Log::Error(std::string(tag) + " quest is received id: " + std::to_string(quest.id));
        return nullptr;
    }
    return item;
}
} // namespace

bool ClaimChallengeSeven(const BaseQuest& quest) {
    Data::QuestItem* item = ClaimableItem(EventRecords::ChallengeSevenEvent(), quest, "[ChallengeSevenEvent]");
    if (!item) return false;
    LocalData::GiftList gifts = GetGiftFromBonusVip(quest.RawGifts(), quest.id);
    item->SetReceived(true);
    Grant(gifts, "event_challenge_seven_day", std::to_string(quest.id));
    const std::string name = quest.targetType == TARGET_TYPE::GEM ? "event_challenge_gem_" : "event_challenge_crystal_";
    After(gifts, name + std::to_string(quest.Count()), "[Event] Backup when claim refund gift event");
    return true;
}

bool ClaimOnline(const BaseQuest& quest) {
    Data::QuestItem* item = ClaimableItem(EventRecords::OnlineEvent(), quest, "[OnlineEvent]");
    if (!item) return false;
    LocalData::GiftList gifts = quest.RawGifts();
    item->SetReceived(true);
    Grant(gifts, "event_online_30", std::to_string(item->Id));
    After(gifts, "Event_30m_D" + std::to_string(quest.id + 1), "[Event] Backup when claim online event");
    return true;
}

bool CanClaimActivityDay(int dayIndex) {
    if (!GlobalFunction::IsConnect(true)) return false;
    auto* set = EventQuestSets::Get<ActivityGiftsEventQuest>(EventType::ACTIVITY_GIFT);
    const int openDay = dayIndex == ActivityGifts::VIP_INDEX ? dayIndex - 1 : dayIndex;
    return set && set->CheckCanReceive(dayIndex) && EventRecords::ActivityGiftsRecord().CheckTimeOpenDay(openDay);
}

LocalData::GiftList ActivityDayGifts(int dayIndex) {
    auto gift = BaseData::Instance().GetLocalData<GiftItemData>(LocalDataType::ACTIVITY_EVENT_GIFT, dayIndex);
    return gift ? gift->Gifts() : LocalData::GiftList{};
}

void ReceiveActivityDay(int dayIndex, const LocalData::GiftList& gifts) {
    if (auto* set = EventQuestSets::Get<ActivityGiftsEventQuest>(EventType::ACTIVITY_GIFT))
        for (const auto& q : set->DayQuests(dayIndex))
            if (Data::QuestItem* item = q->GetData()) {
                item->SetReceived(true);
                q->SetData(item);
            }
    Grant(gifts, "event_activity_gift", std::to_string(dayIndex));
    CommitClaim();
    LogEvent("event_activity_receive_day_" + std::to_string(dayIndex));
}

bool ClaimActivityDay(int dayIndex) {
    if (!CanClaimActivityDay(dayIndex)) return false;
    const LocalData::GiftList gifts = ActivityDayGifts(dayIndex);
    ReceiveActivityDay(dayIndex, gifts);
    Post(EventID::OnReloadNotifyEvent);
    StateServices::Hooks().autoSaveToCloud("[Event] Backup when claim activity gift event");
    PopUpUtils::ShowGiftPopup(gifts);
    return true;
}

namespace {

// The day quest's claim through the quest row's road; true when it paid at once.
bool ClaimDayQuest(DayQuestEventData& record, int dayIndex, const BaseQuest& quest, float vipBonus, const std::string& source,
                   std::function<void(const LocalData::GiftList&)> after) {
    if (!GlobalFunction::IsConnect(true)) return false;
    Data::QuestItem* item = record.GetQuest(dayIndex).FindQuest(quest.id);
    if (!item || !item->CanReceive()) return false;
    LocalData::GiftList gifts = quest.RawGifts();
    if (vipBonus > 0) gifts = GetGiftsBonusFromVip(gifts, vipBonus);
    // A choice among the gifts pays later, after its popup.
    auto paid = std::make_shared<bool>(false);
    ReceiveQuestItem(*item, gifts, source, "quest" + std::to_string(dayIndex), [paid, after](const LocalData::GiftList& granted) {
        *paid = true;
        after(granted);
    });
    return *paid;
}

} // namespace

void AfterLimitedTimeClaim(int dayIndex) {
    LimitedTimeQuestData& record = EventRecords::LimitedTimeQuest();
    QueueEventRootSave();
    if (dayIndex == record.DayIndex)
        if (auto* s = EventQuestSets::Get<LimitedTimeEventQuest>(EventType::LIMITED_TIME_QUEST)) s->BindToday();
    CommitClaim();
    LogEvent("event_limited_time_quest_day_" + std::to_string(dayIndex));
    Post(EventID::OnReloadNotifyEvent);
    StateServices::Hooks().autoSaveToCloud("[Event] Backup when claim limited time gift event");
}

bool ClaimLimitedTime(int dayIndex, const BaseQuest& quest) {
    return ClaimDayQuest(EventRecords::LimitedTimeQuest(), dayIndex, quest, ConfigStatics::LIMITED_TIME_QUEST_EVENT_BONUS_VIP_PERCVENT,
                         "event_limited_time", [dayIndex](const LocalData::GiftList&) { AfterLimitedTimeClaim(dayIndex); });
}

void AfterRefundDailyClaim(int dayIndex, const LocalData::GiftList& gifts) {
    RefundEventQuestData& record = EventRecords::RefundEventQuest();
    if (dayIndex == record.DayIndex)
        if (auto* s = EventQuestSets::Get<RefundEventQuest>(EventType::REFUND_EVENT)) s->BindToday();
    bool gem = false, crystal = false;
    for (const auto& g : gifts) {
        gem = gem || g.Type == int(ItemType::Gem);
        crystal = crystal || g.Type == int(ItemType::Crystal);
    }
    if (gem) LogEvent("event_refund_gem", std::to_string(dayIndex));
    else if (crystal) LogEvent("event_refund_crystal", std::to_string(dayIndex));
    Post(EventID::OnReloadNotifyEvent);
    Post(EventID::EVENT_REFUND_RECEIVE);
    QueueEventRootSave();
    CommitClaim();
    StateServices::Hooks().autoSaveToCloud("[Event] Backup when claim refund event");
}

bool ClaimRefundDaily(int dayIndex, const BaseQuest& quest) {
    return ClaimDayQuest(EventRecords::RefundEventQuest(), dayIndex, quest, 0, "event_refund",
                         [dayIndex](const LocalData::GiftList& gifts) { AfterRefundDailyClaim(dayIndex, gifts); });
}

void AfterRefundMilestoneClaim(int dayIndex) {
    if (auto* s = EventQuestSets::Get<RefundEventQuest>(EventType::REFUND_EVENT)) s->BindToday();
    LogEvent("event_refund_point", std::to_string(dayIndex));
    Post(EventID::OnReloadNotifyEvent);
    QueueEventRootSave();
    CommitClaim();
    StateServices::Hooks().autoSaveToCloud("[Event] Backup when claim refund event");
}

bool ClaimRefundMilestone(int dayIndex, const BaseQuest& milestone) {
    if (!GlobalFunction::IsConnect(true)) return false;
    Data::QuestItem* item = EventRecords::RefundEventQuest().CountQuest().Get(milestone.id);
    if (!item || !item->CanReceive()) return false;
    auto paid = std::make_shared<bool>(false);
    ReceiveQuestItem(*item, milestone.RawGifts(), "event_refund", std::to_string(dayIndex), [paid, dayIndex](const LocalData::GiftList&) {
        *paid = true;
        AfterRefundMilestoneClaim(dayIndex);
    });
    return *paid;
}

} // namespace EventClaims
