/*
 * Holds the saved state of the battle order and carries out its claims and purchases. The records
 * under the event root answer what is open, claimable or bought, while the quest sets are built
 * from table rows and read their progress from the two quest records. A claim runs in a fixed
 * order: check, expand the gifts, check again, mark, grant, commit, then show the popup and post
 * the reload event. Purchases first save what the later grant needs, and the grant functions
 * registered by Install apply the result when the shop delivers. Install registers the records
 * under the same member keys that Exchange, Elite, Daily and Advance look up.
 */
#include "liveops/events/battleorder/BattleOrderEvent.h"

#include <algorithm>
#include <memory>

#include "data/hub/BaseData.h"
#include "data/quests/QuestItemData.h"
#include "data/shop/SaleBundleItemData.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/time/TimeManager.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/framework/EventSteps.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/IAPDelivery.h"
#include "meta/shop/store/ShopService.h"
#include "state/framework/RecordJson.h"
#include "state/framework/SaveAtOnce.h"
#include "state/framework/StateClock.h"
#include "state/framework/StateJson.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/quests/Quest.h"
#include "state/records/EventData.h"
#include "state/runes/Accessory.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

using namespace EventSteps;

namespace {

constexpr const char* kMemberExchange = "17";
constexpr const char* kMemberElite = "14";
constexpr const char* kMemberDaily = "15";
constexpr const char* kMemberAdvance = "16";

// Looks the id up with find, so asking about a row never adds an entry to the map; an id that was
// never claimed counts as 0.
int CountOf(const std::map<int, int>& m, int id) {
    auto it = m.find(id);
    return it == m.end() ? 0 : it->second;
}

} // namespace

// ---- reward track ----

void BattleOrderExchangeRewardData::AddRoyalBadge(int value) {
    royalBadge += value;
    Post(EventID::UPDATE_ROYAL_BADGE_BATTLE_ORDER, value);
}

bool BattleOrderExchangeRewardData::CanReceive(BattleOrderExchangeType type, const LocalData::GiftItem& spent, int id) const {
    switch (type) {
    case BattleOrderExchangeType::Elite: return CanReceiveEliteReward(spent, id);
    case BattleOrderExchangeType::Normal: return CanReceiveNormalReward(spent, id);
    }
    // A value outside the two enumerators is refused here, whereas IsReceived and SetReceived
    // treat anything but Elite as the normal track.
    return false;
}

// The spent item is a threshold, not a price: a claim leaves royalBadge as it is. With 30 badges,
// unclaimed rows asking for 10 and 30 both pass and a row asking for 40 does not. A row whose
// spent item is of another type can't be claimed at all.
bool BattleOrderExchangeRewardData::CanReceiveNormalReward(const LocalData::GiftItem& spent, int id) const {
    return spent.Type == int(ItemType::RoyalBadge) && royalBadge >= spent.Quantity && GetValueNormalReward(id) == 0;
}

// Checks badges and earlier claims only. Whether the elite order was bought is tested by the
// callers, ClaimTrack and GetNumberCanReceiveEliteReward, so a new caller has to test it too.
bool BattleOrderExchangeRewardData::CanReceiveEliteReward(const LocalData::GiftItem& spent, int id) const {
    return spent.Type == int(ItemType::RoyalBadge) && royalBadge >= spent.Quantity && GetValueEliteReward(id) == 0;
}

bool BattleOrderExchangeRewardData::IsReceived(BattleOrderExchangeType type, int id) const {
    return type == BattleOrderExchangeType::Elite ? IsReceivedEliteReward(id) : IsReceivedNormalReward(id);
}

void BattleOrderExchangeRewardData::SetReceived(BattleOrderExchangeType type, int id) {
    if (type == BattleOrderExchangeType::Elite) SetReceivedEliteReward(id);
    else SetReceivedNormalReward(id);
}

int BattleOrderExchangeRewardData::GetValueNormalReward(int id) const { return CountOf(mapNormalRewards, id); }
int BattleOrderExchangeRewardData::GetValueEliteReward(int id) const { return CountOf(mapEliteRewards, id); }

int BattleOrderExchangeRewardData::GetNumberCanReceiveNormalReward() const {
    for (const SaleBundleItemData* r : BattleOrder::TrackRows(BattleOrderExchangeType::Normal))
        if (CanReceiveNormalReward(r->GetSpentItem(), r->Id())) return 1;
    return 0;
}

int BattleOrderExchangeRewardData::GetNumberCanReceiveEliteReward() const {
    // Without the elite order no elite row counts, however many badges there are, so the badge
    // does not point at rows that ClaimTrack would turn down.
    if (BattleOrder::Elite().numberBuyEliteBundle < 1) return 0;
    for (const SaleBundleItemData* r : BattleOrder::TrackRows(BattleOrderExchangeType::Elite))
        if (CanReceiveEliteReward(r->GetSpentItem(), r->Id())) return 1;
    return 0;
}

// Ranges from 0 to 2, since it adds two flags: five claimable normal rows and three claimable
// elite rows give 2, not 8.
int BattleOrderExchangeRewardData::GetNumberCanReceive() const {
    return GetNumberCanReceiveNormalReward() + GetNumberCanReceiveEliteReward();
}

const EventMembers::List& BattleOrderExchangeRewardData::Members() const {
    using R = BattleOrderExchangeRewardData;
    // The strings are the keys the fields are stored under. The list holds pointers to members
    // rather than to one object's fields, so a single static list serves all instances.
    static const EventMembers::List list{{"10", &R::royalBadge}, {"13", &R::mapNormalRewards}, {"14", &R::mapEliteRewards}};
    return list;
}

// ---- elite order record ----

const EventMembers::List& BattleOrderEliteBundleData::Members() const {
    static const EventMembers::List list{{"10", &BattleOrderEliteBundleData::numberBuyEliteBundle}};
    return list;
}

// ---- quest records ----

namespace {
// After a refill of a quest record: the registry reads the record's quest set again and binds it.
void Reread(EventType type) {
    // A record can be refilled while there is no quest manager; the refill then stands and there
    // is no set to bind to it.
    if (!QuestManager::HasInstance()) return;
    QuestManager::Instance().ReadEventQuests(type);
    QuestManager::Instance().UpdateEventQuests(type);
}
// Counts through the live quest set rather than the record, because the claim test belongs to the
// quests; a type without a set gives 0.
template <class S>
int CountClaimable(EventType type) {
    auto* s = SetOf<S>(type);
    return s ? s->GetCountCanReceive() : 0;
}
} // namespace

int BattleOrderDailyQuestData::QuestCount() const { return BaseData::Instance().configQuest.MaxNumberBattleOrderDailyQuest; }
void BattleOrderDailyQuestData::QuestsRefilled() { Reread(EventType::BATTLE_ORDER_DAILY_QUEST); }
int BattleOrderDailyQuestData::GetNumberCanReceive() const {
    return CountClaimable<BattleOrderDailyQuest>(EventType::BATTLE_ORDER_DAILY_QUEST);
}

int BattleOrderAdvanceQuestData::QuestCount() const { return BaseData::Instance().configQuest.MaxNumberBattleOrderAdvanceQuest; }
void BattleOrderAdvanceQuestData::QuestsRefilled() { Reread(EventType::BATTLE_ORDER_ADVANCE_QUEST); }
int BattleOrderAdvanceQuestData::GetNumberCanReceive() const {
    return CountClaimable<BattleOrderAdvanceQuest>(EventType::BATTLE_ORDER_ADVANCE_QUEST);
}
// Marks the stored progress item only. The quest object in the set needs ReloadData afterwards, as
// BuySkip does. An unknown id is ignored and adds no empty quest to the record.
void BattleOrderAdvanceQuestData::SetCompleteQuest(int id) {
    auto it = quest.find(id);
    if (it != quest.end()) it->second.SetComplete(true);
}
const EventMembers::List& BattleOrderAdvanceQuestData::Members() const {
    static const EventMembers::List list{{"10", &BattleOrderAdvanceQuestData::questId}};
    return list;
}

// ---- quest sets ----

std::optional<QuestList> BattleOrderQuestSet::GetQuests(int index) const {
    // Both cases return a filled optional, so a caller asking for index 0 or above gets an empty
    // list and not a missing one.
    if (index >= 0) return QuestList{};
    QuestList out;
    for (const auto& [id, q] : mapQuest) out.push_back(q);
    return out;
}

// Null entries and quests not yet bound to a progress item are skipped before CanReceive is asked.
int BattleOrderQuestSet::GetCountCanReceive() const {
    int n = 0;
    for (const auto& [id, q] : mapQuest)
        if (q && q->GetData() && q->CanReceive()) ++n;
    return n;
}

void BattleOrderDailyQuest::ReadQuests() {
    // Emptied first, so reading again after a refill starts from nothing instead of adding to the
    // earlier quests.
    Clear();
    BuildFromRows(*this, LocalDataType::BATTLE_ORDER_DAILY_QUEST);
}
bool BattleOrderDailyQuest::Open() const { return BattleOrder::Daily().IsOpenEvent(); }

void BattleOrderAdvanceQuest::ReadQuests() {
    Clear();
    BuildFromRows(*this, LocalDataType::BATTLE_ORDER_ADVANCE_QUEST);
}
bool BattleOrderAdvanceQuest::Open() const { return BattleOrder::Advance().IsOpenEvent(); }

namespace BattleOrder {

BattleOrderExchangeRewardData& Exchange() { return Typed<BattleOrderExchangeRewardData>(EventRecords::Root(), kMemberExchange); }
BattleOrderEliteBundleData& Elite() { return Typed<BattleOrderEliteBundleData>(EventRecords::Root(), kMemberElite); }
BattleOrderDailyQuestData& Daily() { return Typed<BattleOrderDailyQuestData>(EventRecords::Root(), kMemberDaily); }
BattleOrderAdvanceQuestData& Advance() { return Typed<BattleOrderAdvanceQuestData>(EventRecords::Root(), kMemberAdvance); }

// The position in this list is the index that ClaimTrack takes, while claims are stored by row id;
// the two need not be equal.
std::vector<const SaleBundleItemData*> TrackRows(BattleOrderExchangeType type) {
    const LocalDataType table = type == BattleOrderExchangeType::Elite ? LocalDataType::BATTLE_ORDER_EXCHANGE_ELITE
                                                                       : LocalDataType::BATTLE_ORDER_EXCHANGE_NORMAL;
    return Rows<SaleBundleItemData>(table);
}

namespace {
// Picks the row whose id is 0, wherever it stands in the table. A missing table, a table without
// rows and a table without id 0 all give null. The pointer is borrowed and must not be deleted by
// the caller.
const SaleBundleItemData* FirstRow(LocalDataType table) {
    if (!BaseData::Instance().HasLocalData(table)) return nullptr;
    auto rows = BaseData::Instance().GetAllLocalData<SaleBundleItemData>(table);
    if (!rows) return nullptr;
    for (const auto& r : *rows)
        if (r && r->Id() == 0) return r.get();
    return nullptr;
}

// The quest's progress item, when it is bound and can be claimed now.
Data::QuestItem* Claimable(BattleOrderQuestSet* set, BaseEventItemData& record, int questId) {
    BaseQuest* q = set ? set->Find(questId) : nullptr;
    auto it = record.Quest().find(questId);
    // The address comparison makes sure the quest reads the very item that the claim is about to
    // mark. A quest still bound to some other item would be judged on one state and paid on
    // another, so it counts as not claimable.
    if (!q || it == record.Quest().end() || q->GetData() != &it->second || !q->CanReceive()) return nullptr;
    return &it->second;
}

// The set and the record come in as functions and are looked up at each use, because the gift
// callback may run after a popup, when a pointer taken at the start could be out of date.
bool ClaimQuest(std::function<BattleOrderQuestSet*()> set, std::function<BaseEventItemData&()> record, int questId,
                const std::string& source) {
    if (!Claimable(set(), record(), questId)) {
        Log::Error("[Event] Battle order quest cannot be claimed: " + std::to_string(questId));
        return false;
    }
    // Shared with the callback, which may outlive this call. The return value tells what had been
    // granted by the time ExpandThen returned.
    auto granted = std::make_shared<bool>(false);
    ExpandThen(set()->Find(questId)->RawGifts(), [set, record, questId, source, granted](const LocalData::GiftList& gifts) {
        // Tested again: a choice popup may have let time pass.
        Data::QuestItem* item = Claimable(set(), record(), questId);
        if (!item) return;
        // The mark and the grant land in the same commit.
        item->SetReceived(true);
        RewardUtils::AddData(gifts, true, source, std::to_string(questId), false);
        set()->Find(questId)->ReloadData();
        CommitEventRoot();
        *granted = true;
        // Popup and event follow the commit, so listeners that count claimable quests again see
        // this one as received.
        PopUpUtils::ShowGiftPopup(gifts);
        Post(EventID::OnReloadNotifyEvent, item);
    });
    return *granted;
}
} // namespace

const SaleBundleItemData* EliteBundleRow() { return FirstRow(LocalDataType::BATTLE_ORDER_ELITE_BUNDLE); }
const SaleBundleItemData* SkipBundleRow() { return FirstRow(LocalDataType::BATTLE_ORDER_SKIP_BUNDLE); }

ClaimResult ClaimTrack(BattleOrderExchangeType type, int index) {
    const auto rows = TrackRows(type);
    if (index < 0 || index >= int(rows.size())) {
        PopUpUtils::ShowNotifyError();
        return ClaimResult::Refused;
    }
    const SaleBundleItemData* row = rows[size_t(index)];
    BattleOrderExchangeRewardData& record = Exchange();
    const bool claimable = record.CanReceive(type, row->GetSpentItem(), row->Id());
    // On the elite track a missing order takes precedence over missing badges. With no order
    // bought, a row asking for 10 badges gives NeedsEliteOrder at 5 badges and at 10 alike, and
    // the caller can offer the order. Once it is bought, the same row at 5 badges shows the error
    // and is Refused.
    if (type == BattleOrderExchangeType::Elite && !(claimable && Elite().IsReceivedEliteBundle())) {
        if (Elite().CanBuyEliteBundle()) return ClaimResult::NeedsEliteOrder;
        PopUpUtils::ShowNotifyError();
        return ClaimResult::Refused;
    }
    if (!claimable) {
        PopUpUtils::ShowNotifyError();
        return ClaimResult::Refused;
    }
    // Id and threshold are copied out so that the callback depends neither on the row pointer nor
    // on the record reference taken above.
    const int id = row->Id();
    const LocalData::GiftItem spent = row->GetSpentItem();
    auto granted = std::make_shared<bool>(false);
    ExpandThen(row->GetGifts(), [type, id, spent, granted](const LocalData::GiftList& gifts) {
        BattleOrderExchangeRewardData& r = Exchange();
        // The second check keeps a row from paying twice: if two claims of one row wait on a
        // choice, the first to finish raises its count to 1 and the other stops here.
        if (!r.CanReceive(type, spent, id)) return;
        r.SetReceived(type, id);
        RewardUtils::AddData(gifts, true, type == BattleOrderExchangeType::Elite ? "event_bo_reward_elite" : "event_bo_reward_free",
                             std::to_string(id), false);
        CommitEventRoot();
        *granted = true;
        PopUpUtils::ShowGiftPopup(gifts);
        Post(EventID::OnReloadNotifyEvent);
    });
    return *granted ? ClaimResult::Granted : ClaimResult::Refused;
}

bool ClaimDailyQuest(int questId) {
    return ClaimQuest([] { return SetOf<BattleOrderDailyQuest>(EventType::BATTLE_ORDER_DAILY_QUEST); },
                      []() -> BaseEventItemData& { return Daily(); }, questId, "event_bo_daily");
}

bool ClaimAdvanceQuest(int questId) {
    return ClaimQuest([] { return SetOf<BattleOrderAdvanceQuest>(EventType::BATTLE_ORDER_ADVANCE_QUEST); },
                      []() -> BaseEventItemData& { return Advance(); }, questId, "event_bo_advance");
}

// A missing set, an unknown id or a quest without a progress item also gives false, so BuySkip
// ends before anything is saved or bought.
bool CanSkip(int questId) {
    auto* set = SetOf<BattleOrderAdvanceQuest>(EventType::BATTLE_ORDER_ADVANCE_QUEST);
    BaseQuest* q = set ? set->Find(questId) : nullptr;
    return q && q->GetData() && !q->IsReceived() && !q->IsComplete();
}

void BuySkip(int questId, std::function<void(bool)> done) {
    if (!CanSkip(questId)) {
        if (done) done(false);
        return;
    }
    // The quest is saved before anything is bought, so a purchase completed later knows it.
    Advance().SetCacheSkipBundle(questId);
    SaveRecordsAtOnce({&BaseUser::Instance().EventData()});
    ShopService::Instance().BuyBattleOrderSkipBundle(SkipBundleRow(), [questId, done](bool ok, const LocalData::GiftList&) {
        if (ok) {
            // The purchase grant set the completion on the stored item, so the quest has to reload
            // before the claim below can find it claimable.
            if (auto* set = SetOf<BattleOrderAdvanceQuest>(EventType::BATTLE_ORDER_ADVANCE_QUEST))
                if (BaseQuest* q = set->Find(questId)) q->ReloadData();
            ClaimAdvanceQuest(questId);
        }
        // Reports the outcome of the purchase, not of the claim: done receives true even if the
        // quest's gifts still wait on a choice.
        if (done) done(ok);
    });
}

void BuyElite(std::function<void(bool, const LocalData::GiftList&)> done) {
    const SaleBundleItemData* row = EliteBundleRow();
    // A missing row or an order already bought this season ends with false and an empty list,
    // before any choice is shown.
    if (!row || !Elite().CanBuyEliteBundle()) {
        if (done) done(false, {});
        return;
    }
    ExpandThen(row->GetRawGiftsItemsData(), [done](const LocalData::GiftList& picked) {
        // The pick is saved before the purchase starts, so a purchase completed after a restart
        // still grants it.
        std::optional<Data::RuneItem> rune;
        // Only the first rune among the picked gifts is remembered; when there is none, an empty
        // value goes to the shop record.
        for (const auto& g : picked)
            if (g.IsRune()) {
                rune = Data::RuneItem(g);
                break;
            }
        ShopData& shop = BaseUser::Instance().ShopData();
        shop.SetRuneBattleOrderSelected(rune);
        SaveRecordsAtOnce({&shop});
        // The gifts were already granted by AddBattleOrderEliteBundle through the delivery, so
        // this callback only shows them and must not add them again.
        ShopService::Instance().BuyBattleOrderEliteBundle(EliteBundleRow(), [done](bool ok, const LocalData::GiftList& items) {
            if (ok) {
                PopUpUtils::ShowGiftPopup(items);
                Post(EventID::OnReloadNotifyEvent);
            }
            if (done) done(ok, items);
        });
    });
}

// With a null row nothing is granted, yet the order still counts as bought. Raising the count from
// 0 to 1 is what opens the elite track and makes CanBuyEliteBundle false.
LocalData::GiftList AddBattleOrderEliteBundle(const ShopItemData* row) {
    LocalData::GiftList gifts = row ? row->GetGifts() : LocalData::GiftList{};
    RewardUtils::AddData(gifts, true, "event_bo_buy_elite", row ? std::to_string(row->Id()) : "", true);
    Elite().AddNumberBuyEliteBundle(1);
    Elite().AddStackSaveData();
    return gifts;
}

// Completes the quest whose id BuySkip stored, without claiming it. It needs no argument for the
// quest, so a purchase delivered after a restart still finds it; the quest then stays complete and
// can be claimed from the list.
LocalData::GiftList AddBattleOrderSkipBundle(const ShopItemData* row) {
    BattleOrderAdvanceQuestData& advance = Advance();
    advance.SetCompleteQuest(advance.QuestId());
    advance.AddStackSaveData();
    LocalData::GiftList gifts;
    // The bundle's own gifts besides the skip itself.
    if (const auto* b = dynamic_cast<const SaleBundleItemData*>(row))
        for (const auto& g : b->GetGifts())
            if (g.Type != int(ItemType::BattleOrderSkip)) gifts.push_back(g);
    // The skip was taken out above because completing the quest has already delivered it. A bundle
    // of a skip and one other gift grants just that gift, and a bundle of only the skip adds
    // nothing.
    if (!gifts.empty()) RewardUtils::AddData(gifts, true, "event_bo_buy_skip", row ? std::to_string(row->Id()) : "", true);
    return gifts;
}

// Quests are counted one by one but tracks as flags: two daily quests, one advance quest and four
// claimable normal rows without the elite order give 2 + 1 + 1 = 4.
int GetNumberCanReceiveBattleOrder() {
    return Daily().GetNumberCanReceive() + Advance().GetNumberCanReceive() + Exchange().GetNumberCanReceive();
}

bool IsAnyOpen() {
    return Exchange().IsOpenEvent() || Elite().IsOpenEvent() || Daily().IsOpenEvent() || Advance().IsOpenEvent();
}

void UpdateAtWorldMap() {
    Daily().CalculateQuest();
    Advance().CalculateQuest();
}

void Install() {
    EventData::RegisterChild(kMemberExchange, [] { return std::make_unique<BattleOrderExchangeRewardData>(); });
    EventData::RegisterChild(kMemberElite, [] { return std::make_unique<BattleOrderEliteBundleData>(); });
    EventData::RegisterChild(kMemberDaily, [] { return std::make_unique<BattleOrderDailyQuestData>(); });
    EventData::RegisterChild(kMemberAdvance, [] { return std::make_unique<BattleOrderAdvanceQuestData>(); });

    // Each quest set gets its open test, the address of the quest map inside its record, and the
    // refill to run when due. Claimable compares against items in that same map, so a copy of it
    // would make the claims fail.
    RegisterKeptSet<BattleOrderDailyQuest>(EventType::BATTLE_ORDER_DAILY_QUEST, [] { return Daily().IsOpenEvent(); },
                                           [] { return &Daily().Quest(); }, [] { Daily().FillWhenDue(); });
    RegisterKeptSet<BattleOrderAdvanceQuest>(EventType::BATTLE_ORDER_ADVANCE_QUEST, [] { return Advance().IsOpenEvent(); },
                                             [] { return &Advance().Quest(); }, [] { Advance().FillWhenDue(); });

    // When save is false the badges change in memory only and the caller has to save them.
    RewardUtils::SetKindHandler(ItemType::RoyalBadge, [](const RewardItemData& item, bool save) {
        Exchange().AddRoyalBadge(item.Quantity());
        if (save) Exchange().AddStackSaveData();
    });
    // Registered by item kind, so a purchase is granted even when the callbacks of BuyElite or
    // BuySkip are gone, for example after a restart.
    Shop::IAPManager::SetKindDelivery(ItemType::BattleOrderBundle, [](const ShopItemData* row) { return AddBattleOrderEliteBundle(row); });
    Shop::IAPManager::SetKindDelivery(ItemType::BattleOrderSkip, [](const ShopItemData* row) { return AddBattleOrderSkipBundle(row); });
}

} // namespace BattleOrder
