/*
 * Keeps the Christmas event's saved progress, builds its quests from the data tables and pays out
 * its rewards. CheckResetQuest rolls the day over: it makes fresh progress entries in the record,
 * then has the quest set reread its tables and bind its quests to those entries. Because the
 * quests work on the record's own entries, clearing or refilling them calls for a new bind. After
 * a battle the service turns victory quests into a pending snowflake bonus, which GrantBattleBonus
 * pays. Register connects these parts to the shop, the reward code and the quest manager, and Init
 * adds the battle listeners while the event is open.
 */
#include "liveops/seasonal/christmas/ChristmasEventData.h"

#include <algorithm>

#include "data/gifts/GiftData.h"
#include "data/items/BaseItemData.h"
#include "data/quests/QuestItemData.h"
#include "data/shop/ShopItemData.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/seasonal/SeasonalMembers.h"
#include "meta/quests/quest/QuestManager.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/IAPDelivery.h"
#include "state/framework/RecordJson.h"
#include "state/records/EventData.h"
#include "state/shop/DataUtils.h"
#include "state/user/BaseUser.h"

using Seasonal::Rows;

namespace {
constexpr int kPlayVictory = 21;
constexpr int kEvChristmasReceive = 16;
bool IsVictoryQuest(const BaseQuest& q) { return static_cast<int>(q.questType) == kPlayVictory; }
} // namespace

int64_t ChristmasEventData::Now() { return Seasonal::Now(); }

// The daily quests close one Seasonal::Day() before the event ends. Count quests and the exchange
// are not gated by this time.
int64_t ChristmasEventData::TimeOpenQuestSeconds() const { return TimeEnd - Seasonal::Day(); }

bool ChristmasEventData::IsOpenDailyQuest() const { return IsOpenEvent() && Now() < TimeOpenQuestSeconds(); }

// Both ends are exclusive: at the exact second the daily quests close, this is still false and
// IsOpenDailyQuest is already false.
bool ChristmasEventData::CheckLastDayEvent() const {
    const int64_t now = Now();
    return TimeEnd - Seasonal::Day() < now && now < TimeEnd;
}

// Stays false until the clock is synced, so an unsynced clock cannot wipe the day's progress. A
// new record holds 0 as its reset time and is therefore due at the first synced check.
bool ChristmasEventData::CheckRefreshDay() const { return Seasonal::Synced() && nextTimeResetSeconds < Now(); }

static ChristmasEventQuest* Set() {
    return QuestManager::HasInstance() ? EventQuestSets::Get<ChristmasEventQuest>(EventType::NEW_CHRISTMAS) : nullptr;
}

// Needs a set that has been read, since GetQuests lists the quests already built. The victory
// quests get entries too. Once the daily quests are closed the list is empty and nothing is added.
void ChristmasEventData::InitDailyQuest() {
    ChristmasEventQuest* set = Set();
    if (!set) return;
    if (auto quests = set->GetQuests(-1))
        for (const auto& q : *quests)
            if (q) dailyQuest.Add(q->id, Data::QuestItem(q->id, Data::QuestItem::QUEST_ITEM_TYPE));
}

// These entries do not depend on the daily quests being open, so they can be made on the last day
// too.
void ChristmasEventData::InitCountQuest() {
    ChristmasEventQuest* set = Set();
    if (!set) return;
    for (const auto& q : set->GetCountQuest())
        if (q) countQuest.Add(q->id, Data::QuestItem(q->id, Data::QuestItem::QUEST_ITEM_TYPE));
}

void ChristmasEventData::CheckResetQuest() {
    if (!IsOpenEvent()) return;
    // The set is read first so that the day's quest ids are known; a set read here (the first
    // check of a run) is bound to the saved progress below, so it counts from now on.
    bool changed = false;
    if (ChristmasEventQuest* set = Set(); set && set->mapQuest.empty() && set->countQuest.empty()) {
        set->ReadQuests();
        changed = true;
    }
    // Storing the new reset time keeps this branch from running again until the game day is over.
    // The bonus count returns to 0 with the daily quests; the balance, the exchange counts and the
    // count quests carry over.
    if (CheckRefreshDay()) {
        nextTimeResetSeconds = Seasonal::EndOfGameDay();
        dailyQuest.Clear();
        slowflakeCampaignBonusInDay = 0;
        InitDailyQuest();
        AddStackSaveData();
        changed = true;
    }
    // Count entries are made when there are none, and the roll-over above does not clear them, so
    // their progress runs through the whole event.
    if (countQuest.GetCountQuest() == 0) {
        InitCountQuest();
        AddStackSaveData();
        changed = true;
    }
    // An empty daily map leads on to a rebind; the early return is taken when entries exist and
    // nothing above has changed.
    if (dailyQuest.GetCountQuest() == 0) {
        InitDailyQuest();
        AddStackSaveData();
    } else if (!changed) {
        return;
    }
    // The bind comes last so that the quests refer to the entries as they are now, not to ones
    // cleared above.
    if (ChristmasEventQuest* set = Set()) set->ReadAndBind();
}

int ChristmasEventData::CampaignBonusCap() {
    for (const auto& row : Rows<BaseItemData>(LocalDataType::EVENT_CHRISTMAS_CAMPAIGN_BONUS))
        if (row && row->Type() == static_cast<int>(ItemType::LimitQuantity)) return row->Quantity();
    return 0;
}

// The cap is tested before a bonus is added and does not trim it. With a cap of 100 and 95
// counted, a bonus of 10 is paid in full and brings the count to 105; the next one is refused. A
// cap of 0 counts as reached from the start.
bool ChristmasEventData::IsLimitCampaignBonusInDay() const { return slowflakeCampaignBonusInDay >= CampaignBonusCap(); }

// Null is refused. A balance equal to the price is enough, while a count equal to the limit is
// not: with a limit of 3, the third exchange passes at count 2 and a fourth is refused at 3.
bool ChristmasEventData::CheckCanExchangeRewards(const EventChristmasExchangeData* data) const {
    if (!data) return false;
    return snowflakes >= data->Price && GetLimiteValueExchange(data->Id()) < data->LimiteExchange &&
           Seasonal::CanGrantAll(data->GetGiftItems());
}

bool ChristmasEventData::CheckCanExchangeRewards() const {
    for (const auto& row : Rows<EventChristmasExchangeData>(LocalDataType::EVENT_CHRISTMAS_EXCHANGE_REWARDS))
        if (CheckCanExchangeRewards(row.get())) return true;
    return false;
}

// Looks up without inserting, so asking about a row that was never exchanged adds no entry to the
// saved map.
int ChristmasEventData::GetLimiteValueExchange(int id) const {
    auto it = limitExchange.find(id);
    return it == limitExchange.end() ? 0 : it->second;
}

bool ChristmasEventData::CanPurchaseBundle(const ShopItemData& bundle) const { return DataUtils::CanBuyBundle(bundle); }

bool ChristmasEventData::IsPurchasedBundle(const ShopItemData& bundle) const {
    return bundleData.IsPurchased(bundle.Id(), bundle.LimitTotalNumber());
}

// Victory quests are left out because the service pays them after a battle and they have no row to
// claim from. Daily entries stop counting when the daily quests close, even if still claimable;
// count entries go on.
int ChristmasEventData::GetNumberCanReceive() {
    std::vector<int> ignore;
    if (ChristmasEventQuest* set = Set())
        if (auto quests = set->GetQuests(-1))
            for (const auto& q : *quests)
                if (q && IsVictoryQuest(*q)) ignore.push_back(q->id);
    int n = 0;
    if (IsOpenDailyQuest()) n += dailyQuest.GetNumberCanReceive(ignore);
    return n + countQuest.GetNumberCanReceive();
}

// ---- Quest set ----

bool ChristmasEventQuest::Open() const { return Christmas::Record().IsOpenEvent(); }

// Builds quests without progress, so a bind has to follow, through ReadAndBind or the hook set in
// Register. While the event is closed it stops after the clear.
void ChristmasEventQuest::ReadQuests() {
    EventQuestSet::Clear();
    if (!Open()) return;
    for (const auto& row : Rows<QuestItemData>(LocalDataType::EVENT_CHRISTMAS_QUEST))
        if (row) AddQuest(*row, nullptr, nullptr);
    // The quests of an earlier read are cleaned while the map still holds them; the loop below
    // then puts new objects under the same ids.
    for (auto& [id, q] : countQuest)
        if (q) q->CleanEventQuest();
    for (const auto& row : Rows<QuestItemData>(LocalDataType::EVENT_CHRISTMAS_COUNT_QUEST)) {
        if (!row) continue;
        // A row whose type yields no quest is skipped. The id used as the map key is read after
        // SetLocalData and Init have run.
        std::shared_ptr<BaseQuest> q = QuestManager::CreateQuest(row->QuestType());
        if (!q) continue;
        q->SetLocalData(row.get());
        q->Init();
        q->RefreshLocalize();
        countQuest[q->id] = q;
    }
}

void ChristmasEventQuest::UpdateDataQuests(QuestMapType* progress) { Bind(progress); }

// A null map leaves the present binding as it is.
void ChristmasEventQuest::UpdateDataCountQuest(QuestMapType* progress) {
    if (progress) BindMilestones(*progress);
}

void ChristmasEventQuest::ReadAndBind() {
    ReadQuests();
    ChristmasEventData& r = Christmas::Record();
    if (!r.IsOpenEvent()) return;
    UpdateDataCountQuest(&r.CountQuest().GetMapQuests());
    UpdateDataQuests(&r.DailyQuest().GetMapQuests());
}

// Counts the built quests, whereas GetNumberCanReceive of the record goes through the saved
// entries.
int ChristmasEventQuest::GetCountCanReceive() const {
    ChristmasEventData& r = Christmas::Record();
    if (!r.IsOpenEvent()) return 0;
    int n = 0;
    if (r.IsOpenDailyQuest())
        for (const auto& [id, q] : mapQuest)
            if (q && q->CanReceive()) ++n;
    for (const auto& [id, q] : countQuest)
        if (q && q->CanReceive()) ++n;
    return n;
}

// Looks at the saved daily entries alone: the day number is ignored, and a claimable count quest
// does not make this true.
bool ChristmasEventQuest::CheckCanReceive(int) const {
    ChristmasEventData& r = Christmas::Record();
    if (!r.IsOpenDailyQuest()) return false;
    for (auto& [id, item] : r.DailyQuest().GetMapQuests())
        if (item.CanReceive()) return true;
    return false;
}

std::optional<QuestList> ChristmasEventQuest::GetQuests(int dayIndex) const {
    ChristmasEventData& r = Christmas::Record();
    // The closed check comes before the day check, so day 0 also gets an empty list once the daily
    // quests are closed. A caller that passes -1 gets a list in either case, not nullopt.
    if (!r.IsOpenDailyQuest() || r.CheckLastDayEvent()) return QuestList{};
    if (dayIndex >= 0) return std::nullopt;
    QuestList out;
    for (const auto& [id, q] : mapQuest) out.push_back(q);
    return out;
}

void ChristmasEventQuest::RefreshLocalize() {
    EventQuestSet::RefreshLocalize();
    for (auto& [id, q] : countQuest)
        if (q) q->RefreshLocalize();
}

// ---- Service ----

ChristmasEventService& ChristmasEventService::Instance() {
    static ChristmasEventService s;
    return s;
}

void ChristmasEventService::Init() {
    if (!Christmas::Record().IsOpenEvent()) return;
    // The address of this static is the key of both listeners, so it stays the same however often
    // Init is called.
    static const int key = 0;
    Seasonal::Listen(int(EventID::COMPLETE_GAME_PLAY), [](const std::any&) { ChristmasEventService::Instance().HandleEndGamePlay(); }, &key);
    // The pointer form of any_cast gives null for a payload that is not an int, so such a post is
    // ignored instead of throwing.
    Seasonal::Listen(int(EventID::REWARD_VIDEO), [](const std::any& payload) {
        if (const int* v = std::any_cast<int>(&payload)) ChristmasEventService::Instance().HandleRewardVideo(*v);
    }, &key);
}

// A bonus left over from the battle before is dropped, so what is pending afterwards comes from
// this battle.
void ChristmasEventService::HandleEndGamePlay() {
    snowflakeCampaign = 0;
    snowFlakePrevious = 0;
    CheckAddSnowflake();
}

// Collects the pending bonus without paying it: snowflakeCampaign grows here, the balance does
// not.
void ChristmasEventService::CheckAddSnowflake() {
    ChristmasEventData& r = Christmas::Record();
    if (r.IsLimitCampaignBonusInDay()) return;
    ChristmasEventQuest* set = Set();
    if (!set) return;
    auto quests = set->GetQuests(-1);
    if (!quests) return;
    for (const auto& q : *quests) {
        if (!q || !IsVictoryQuest(*q) || q->currentCount() <= 0) continue;
        BaseQuest* quest = q.get();
        // The service is a static object, so capturing this is fine for the whole run; the quest
        // is a raw pointer and must still be alive when the gifts arrive. The first gift's
        // quantity counts, and several victory quests add up.
        quest->GetGifts([this, quest](bool ok, const LocalData::GiftList& gifts) {
            if (!ok || gifts.empty()) return;
            snowflakeCampaign += gifts.front().Quantity;
            // The saved entry is cleared and the quest reloaded once its gift is counted, so the
            // same victory is not collected again after the next battle.
            if (Data::QuestItem* item = quest->GetData()) item->Clear();
            quest->ReloadData();
        });
    }
}

std::optional<Data::BaseItem> ChristmasEventService::GetSnowflakeCampaignBonus() const {
    ChristmasEventData& r = Christmas::Record();
    // The limit is tested again because it may have been reached since the battle ended, for
    // instance by the first payment of this same bonus.
    if (snowflakeCampaign == 0 || !r.IsOpenEvent() || r.IsLimitCampaignBonusInDay()) return std::nullopt;
    return Data::BaseItem(0, snowflakeCampaign, static_cast<int>(ItemType::SnowFlakes));
}

// Remembers the pending amount as it is paid, so that HandleRewardVideo can bring it back.
void ChristmasEventService::AddSnowflake(const Data::BaseItem& snowflake) {
    AddSnowflake(int(snowflake.Quantity));
    snowFlakePrevious = snowflakeCampaign;
}

// Raises both the balance and the day's count towards the cap, and requests a save without
// committing it.
void ChristmasEventService::AddSnowflake(int snowflake) {
    ChristmasEventData& r = Christmas::Record();
    r.AddSnowFlakeCampaignAnalytics(snowflake);
    r.AddSnowFlake(snowflake);
    r.AddStackSaveData();
}

void ChristmasEventService::HandleRewardVideo(int rewardVideoType) {
    // The battle's video pays the bonus once more: the reward popup asks for it next.
    if (rewardVideoType == 0) snowflakeCampaign = snowFlakePrevious;
}

// With a bonus of 5, the call after the battle pays 5 and leaves 0 pending with 5 remembered. The
// video sets the pending amount to 5 again, and the call with fromVideo pays it and clears both.
// Without a video, a second call finds 0 and pays nothing.
std::optional<Data::BaseItem> ChristmasEventService::GrantBattleBonus(bool fromVideo) {
    auto bonus = GetSnowflakeCampaignBonus();
    if (!bonus) {
        // Done even when nothing is paid, so a video bonus refused by the cap does not stay
        // pending.
        if (fromVideo) ResetSnowFlake();
        return std::nullopt;
    }
    AddSnowflake(*bonus);
    if (fromVideo) ResetSnowFlake();
    else CacheSnowflake();
    Log::Info("[Event] Christmas battle bonus: " + std::to_string(bonus->Quantity) + " snowflakes");
    return bonus;
}

// ---- Actions ----

const EventMembers::List& ChristmasEventData::Members() const {
    using R = ChristmasEventData;
    using Seasonal::Member;
    // The strings are the members' keys in the saved record; changing one would cut the member off
    // from values already saved.
    static const EventMembers::List list{
        Member("12", &R::countQuest), Member("14", &R::snowflakes), Member("15", &R::limitExchange),
        Member("16", &R::dailyQuest), Member("17", &R::nextTimeResetSeconds),
        Member("18", &R::slowflakeCampaignBonusInDay), Member("19", &R::bundleData)};
    return list;
}

namespace Christmas {

ChristmasEventData& Record() { return Seasonal::RecordOf<ChristmasEventData>(35, "Christmas"); }

bool Exchange(const EventChristmasExchangeData& row, Seasonal::Granted then) {
    if (!Record().CheckCanExchangeRewards(&row)) return false;
    // The callback can run after this function has returned, so it keeps the id and not the
    // reference to the row.
    const int id = row.Id();
    return Seasonal::ClaimThrough(row.Gifts(), [id](const LocalData::GiftList& gifts) {
        // A pick comes after a popup: the row and the snowflakes are read again.
        auto fresh = Seasonal::RowById<EventChristmasExchangeData>(LocalDataType::EVENT_CHRISTMAS_EXCHANGE_REWARDS, id);
        ChristmasEventData& r = Record();
        if (!fresh || !r.CheckCanExchangeRewards(fresh.get())) return false;
        // The price and the count are booked in the same step as the gifts, before SaveGrant. With
        // 120 snowflakes and a price of 50, the balance drops to 70 and the row's count rises by
        // 1.
        r.AddSnowFlake(-fresh->Price);
        r.AddLimitValueExchange(id, 1);
        RewardUtils::AddData(gifts, true, "event_christmas", std::to_string(id), false);
        Seasonal::SaveGrant(r, gifts, nullptr);
        Seasonal::PostValue(18, r.snowflakes);
        return true;
    }, std::move(then));
}

// The callback keeps a pointer to the progress entry, so that entry must still exist when a gift
// is picked. Nothing is changed when the quest has no entry or cannot be claimed.
bool ClaimQuest(BaseQuest& quest, bool isCount, Seasonal::Granted then) {
    Data::QuestItem* item = quest.GetData();
    if (!item || !quest.CanReceive()) return false;
    const int questId = quest.id;
    return Seasonal::ClaimThrough(quest.RawGifts(), [item, questId, isCount](const LocalData::GiftList& gifts) {
        // The quest item lives in the record, as a quest claim's does; a second pick finds it received.
        if (gifts.empty() || item->IsReceived()) return false;
        RewardUtils::AddData(gifts, true, "event_christmas", std::to_string(questId), false);
        item->SetReceived(true);
        Record().AddStackSaveData();
        // A claimed daily quest counts towards the count quests before the commit.
        Seasonal::Post(3);
        // A daily claim posts 16 and a count claim posts 17 instead, so the two kinds can be told
        // apart by listeners.
        Seasonal::Post(isCount ? 17 : kEvChristmasReceive);
        Seasonal::Commit();
        Seasonal::ShowGifts(gifts);
        return true;
    }, std::move(then));
}

void Register() {
    Shop::IAPManager::SetKindDelivery(ItemType::ChristmasBundle, [](const ShopItemData* rowPtr) {
        const ShopItemData& row = *rowPtr;
        ChristmasEventData& r = Record();
        // The purchase is booked and its save requested before the gifts are granted. The row
        // pointer is used without a test, so the shop must pass a valid one.
        r.AddPurchasedBundle(row);
        r.AddStackSaveData();
        LocalData::GiftList gifts = row.GetGifts();
        RewardUtils::AddData(gifts, true, "christmas_event", std::to_string(row.Id()), !row.productID().empty());
        return gifts;
    });
    EventData::RegisterChild("123", [] { return std::make_unique<ChristmasEventData>(); });
    // Snowflakes that arrive as an ordinary reward go straight to the balance and do not count
    // towards the daily battle cap. With save false, requesting the save is left to the caller.
    RewardUtils::SetKindHandler(ItemType::SnowFlakes, [](const RewardItemData& item, bool save) {
        ChristmasEventData& r = Record();
        r.AddSnowFlake(item.Quantity());
        if (save) r.AddStackSaveData();
    });
    using SetDef = QuestManager::EventQuestSet;
    QuestManager::RegisterEventQuestSet(EventType::NEW_CHRISTMAS,
                                        SetDef{[] { return std::make_unique<ChristmasEventQuest>(); },
                                               [] { return Record().IsOpenEvent(); }, nullptr,
                                               [](IEventQuest& s) {
                                                   // The hook receives the general interface, so the
                                                   // cast picks out this set. It binds the quests
                                                   // already built and does not reread the tables,
                                                   // unlike ReadAndBind.
                                                   if (auto* c = dynamic_cast<ChristmasEventQuest*>(&s)) {
                                                       ChristmasEventData& r = Record();
                                                       c->UpdateDataCountQuest(&r.CountQuest().GetMapQuests());
                                                       c->UpdateDataQuests(&r.DailyQuest().GetMapQuests());
                                                   }
                                               }});
}

} // namespace Christmas

// Changes the purchase data without requesting a save; the caller does that, as the bundle
// delivery in Register shows.
void ChristmasEventData::AddPurchasedBundle(const ShopItemData& bundle) { bundleData.AddPurchased(bundle.Id()); }
