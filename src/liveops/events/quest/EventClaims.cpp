/*
 * Pays out event rewards and records that they were paid. A claim checks the connection and the
 * saved progress, sets the received mark, grants the gifts and ends in CommitClaim, which saves
 * mark and grant together. Triple, seven-day, online and activity claims share After for the
 * closing steps, while limited-time and refund claims go through ExpandMarkAndGrant and do their
 * own closing steps, because they also rebind the day's quests. ReceiveQuestItem is the variant
 * for quest rows and reports through a callback instead of a return value.
 */
#include "liveops/events/quest/EventClaims.h"

#include <cmath>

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

// Without a dispatcher the event is dropped and the claim goes on.
void Post(EventID id) {
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), id);
}

void Grant(const LocalData::GiftList& gifts, const std::string& source, const std::string& sourceId) {
    RewardUtils::AddData(gifts, true, source, sourceId, false);
}

// The closing steps of a claim that has already marked its progress and granted `gifts`. The
// commit comes first, so that the badge refresh, the backup request and the popup all follow a
// saved claim. An empty `analytics` skips the analytics call.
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
    // The received mark sits in one of the event roots, while the gifts may land in money,
    // accessories, shop or other data, so all go into one call. A reward that changes a record not
    // listed here needs that record added, or its mark could be saved without it.
    SaveRecordsAtOnce({&user.EventData(), &user.OfflineEventData(), &user.MoneyData(), &user.InfoData(), &user.Accessories(), &user.ShopData(),
                       &user.QuestData()});
}

void ReceiveQuestItem(Data::QuestItem& item, const LocalData::GiftList& gifts, const std::string& source,
                      const std::string& sourceId, std::function<void(const LocalData::GiftList&)> done) {
    Data::QuestItem* target = &item;
    // The callback may run after this function has returned, when a choice popup is open, so the
    // texts and `done` are captured by value. The item is held by address only and must stay in
    // place until then.
    RewardUtils::CheckGifts(gifts, [target, source, sourceId, done](bool success, const LocalData::GiftList& list) {
        if (!success) {
            Log::Error("[Reward] Can not receive");
            return;
        }
        // A second press before the row was refilled finds the item received and pays nothing.
        if (target->IsReceived()) return;
        target->SetReceived(true);
        Grant(list, source, sourceId);
        // Saved before the popup and `done`, so both see a finished claim. `done` is not called
        // when the expansion fails or the item was already received.
        CommitClaim();
        PopUpUtils::ShowGiftPopup(list);
        if (done) done(list);
    });
}

// `percent` is a fraction: 10 at 0.25 is 12.5 and becomes 12, while 5 at 0.5 is 7.5 and becomes 8.
int BonusQuantity(int quantity, float percent) {
    const float q = float(quantity);
    return int(std::nearbyint(q * percent + q));
}

LocalData::GiftList GetGiftsBonusFromVip(const LocalData::GiftList& gifts, float percent) {
    if (!BaseUser::Instance().MoneyData().IsVip()) return gifts;
    // The bonus goes on a copy, since `gifts` may be the quest's own list, and raising that would
    // add the bonus again at the next call.
    LocalData::GiftList out = gifts;
    for (auto& g : out) g.Quantity = BonusQuantity(g.Quantity, percent);
    return out;
}

LocalData::GiftList GetGiftFromBonusVip(const LocalData::GiftList& gifts, int questId) {
    auto row = BaseData::Instance().GetLocalData<GiftItemData>(LocalDataType::CHALLENGE_SEVEN_EVENT_GIFT, questId);
    // A quest id without a row gives an empty list, not the plain gifts.
    if (!row) return {};
    // The percentage is read from the row's first item alone and applies to every gem and crystal
    // gift; a missing item means 0, which leaves the quantities as they are.
    const float p = row->ItemsData.empty() || !row->ItemsData[0] ? 0.0f : row->ItemsData[0]->vip_bonus_percent;
    LocalData::GiftList out;
    for (const auto& g : gifts) {
        // The copy takes over id, quantity and type only.
        LocalData::GiftItem copy(g.Id, g.Quantity, g.Type);
        if (g.Type == int(ItemType::Gem) || g.Type == int(ItemType::Crystal)) copy.Quantity = BonusQuantity(g.Quantity, p);
        out.push_back(copy);
    }
    return out;
}

// Needs three things of the same type: a gift row, saved progress and a live quest. A missing one
// ends the claim with a log entry before anything is changed.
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
    // Hands the live quest its saved progress again once the mark is set.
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
    // The null test has to stay first, as the record may hold no progress for this id. The one log
    // text stands for all three refusals.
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
    // The bonus is worked out before anything is marked, and the same raised list is both granted
    // and shown.
    LocalData::GiftList gifts = GetGiftFromBonusVip(quest.RawGifts(), quest.id);
    item->SetReceived(true);
    Grant(gifts, "event_challenge_seven_day", std::to_string(quest.id));
    // A gem milestone with a target of 500 is logged as "event_challenge_gem_500"; any other
    // target type counts as crystal.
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
    // Quest ids count from 0 and the logged days from 1, so quest 0 is logged as "Event_30m_D1".
    After(gifts, "Event_30m_D" + std::to_string(quest.id + 1), "[Event] Backup when claim online event");
    return true;
}

bool ClaimActivityDay(int dayIndex) {
    if (!GlobalFunction::IsConnect(true)) return false;
    auto* set = EventQuestSets::Get<ActivityGiftsEventQuest>(EventType::ACTIVITY_GIFT);
    ActivityGifts& record = EventRecords::ActivityGiftsRecord();
    // The VIP entry has no opening day of its own: it opens together with the day just before it
    // in the index.
    const int openDay = dayIndex == ActivityGifts::VIP_INDEX ? dayIndex - 1 : dayIndex;
    if (!set || !set->CheckCanReceive(dayIndex) || !record.CheckTimeOpenDay(openDay)) return false;
    auto gift = BaseData::Instance().GetLocalData<GiftItemData>(LocalDataType::ACTIVITY_EVENT_GIFT, dayIndex);
    LocalData::GiftList gifts = gift ? gift->Gifts() : LocalData::GiftList{};
    // A day pays one gift for all its quests, so every quest of it that has saved progress is
    // marked, not just one.
    for (const auto& q : set->DayQuests(dayIndex))
        if (Data::QuestItem* item = q->GetData()) item->SetReceived(true);
    Grant(gifts, "event_activity_gift", std::to_string(dayIndex));
    After(gifts, "event_activity_receive_day_" + std::to_string(dayIndex),
          "[Event] Backup when claim activity gift event");
    return true;
}

namespace {

// Expands the gifts first; only when that succeeds is the record marked and the result granted
// and shown (the caller commits).
bool ExpandMarkAndGrant(Data::QuestItem& item, const LocalData::GiftList& gifts, const std::string& source,
                        const std::string& sourceId) {
    // Nothing is saved here. After true the caller must reach CommitClaim; after false no mark was
    // set and nothing was granted, so the caller can simply return.
    bool ok = false;
    LocalData::GiftList final;
    RewardUtils::CheckGifts(gifts, [&](bool success, const LocalData::GiftList& list) {
        ok = success;
        final = list;
    });
    if (!ok) {
        Log::Error("[Reward] Can not receive");
        return false;
    }
    item.SetReceived(true);
    Grant(final, source, sourceId);
    PopUpUtils::ShowGiftPopup(final);
    return true;
}

// The item is looked up under its day first, as each day holds its own progress. Whether it can be
// claimed is asked of that saved item, not of the quest object. A `vipBonus` of 0 leaves the gifts
// unraised even for a VIP player.
bool ClaimDayQuest(DayQuestEventData& record, int dayIndex, const BaseQuest& quest, float vipBonus,
                   const std::string& source) {
    if (!GlobalFunction::IsConnect(true)) return false;
    Data::QuestItem* item = record.GetQuest(dayIndex).FindQuest(quest.id);
    if (!item || !item->CanReceive()) return false;
    LocalData::GiftList gifts = quest.RawGifts();
    if (vipBonus > 0) gifts = GetGiftsBonusFromVip(gifts, vipBonus);
    return ExpandMarkAndGrant(*item, gifts, source, "quest" + std::to_string(dayIndex));
}

} // namespace

bool ClaimLimitedTime(int dayIndex, const BaseQuest& quest) {
    LimitedTimeQuestData& record = EventRecords::LimitedTimeQuest();
    const float bonus = ConfigStatics::LIMITED_TIME_QUEST_EVENT_BONUS_VIP_PERCVENT;
    if (!ClaimDayQuest(record, dayIndex, quest, bonus, "event_limited_time")) return false;
    QueueEventRootSave();
    // The live quests are bound to today's progress, so only a claim for the current day has to
    // bind them again; one for another day changes saved data alone.
    if (dayIndex == record.DayIndex)
        if (auto* s = EventQuestSets::Get<LimitedTimeEventQuest>(EventType::LIMITED_TIME_QUEST))
            s->BindToday();
    CommitClaim();
    LogEvent("event_limited_time_quest_day_" + std::to_string(dayIndex));
    Post(EventID::OnReloadNotifyEvent);
    StateServices::Hooks().autoSaveToCloud("[Event] Backup when claim limited time gift event");
    return true;
}

bool ClaimRefundDaily(int dayIndex, const BaseQuest& quest) {
    RefundEventQuestData& record = EventRecords::RefundEventQuest();
    // This list only serves to choose the analytics event below; ClaimDayQuest takes the gifts
    // from the quest itself.
    LocalData::GiftList gifts = quest.RawGifts();
    if (!ClaimDayQuest(record, dayIndex, quest, 0, "event_refund")) return false;
    if (dayIndex == record.DayIndex)
        if (auto* s = EventQuestSets::Get<RefundEventQuest>(EventType::REFUND_EVENT)) s->BindToday();
    bool gem = false, crystal = false;
    for (const auto& g : gifts) {
        gem = gem || g.Type == int(ItemType::Gem);
        crystal = crystal || g.Type == int(ItemType::Crystal);
    }
    // At most one event is logged: a list with both gems and crystals counts as gems.
    if (gem) LogEvent("event_refund_gem", std::to_string(dayIndex));
    else if (crystal) LogEvent("event_refund_crystal", std::to_string(dayIndex));
    Post(EventID::OnReloadNotifyEvent);
    // Counting quests whose target is REDUNF_QUEST_RECEIVE listen for this and raise their count.
    // It is posted before the commit, so that the progress it adds is saved with the claim that
    // caused it.
    Post(EventID::EVENT_REFUND_RECEIVE);
    QueueEventRootSave();
    CommitClaim();
    StateServices::Hooks().autoSaveToCloud("[Event] Backup when claim refund event");
    return true;
}

bool ClaimRefundMilestone(int dayIndex, const BaseQuest& milestone) {
    if (!GlobalFunction::IsConnect(true)) return false;
    RefundEventQuestData& record = EventRecords::RefundEventQuest();
    // Milestones keep their progress in a list apart from the days, found by the milestone's id;
    // `dayIndex` only labels the grant and the log. EVENT_REFUND_RECEIVE is not posted here, so
    // taking a milestone does not count as a daily claim.
    Data::QuestItem* item = record.CountQuest().Get(milestone.id);
    if (!item || !item->CanReceive()) return false;
    if (!ExpandMarkAndGrant(*item, milestone.RawGifts(), "event_refund", std::to_string(dayIndex))) return false;
    if (auto* s = EventQuestSets::Get<RefundEventQuest>(EventType::REFUND_EVENT)) s->BindToday();
    LogEvent("event_refund_point", std::to_string(dayIndex));
    Post(EventID::OnReloadNotifyEvent);
    QueueEventRootSave();
    CommitClaim();
    StateServices::Hooks().autoSaveToCloud("[Event] Backup when claim refund event");
    return true;
}

} // namespace EventClaims
