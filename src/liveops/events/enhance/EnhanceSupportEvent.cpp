/*
 * Holds the event's rules: counting sign-in days, claiming gifts, buying bundles and enhancing
 * runes with dust. Three records under the event root keep the progress, and live quests in two
 * quest sets are bound to the items saved in two of those records. Sign-in and daily claims check,
 * expand the gifts, check again, then mark and grant; each claim closes with one commit, followed
 * by the posts that make the screens refill. Dust is gained and spent through the reward handlers
 * that Install sets, so gifts and payments change the same counters. Install ties all this to the
 * records, the quest manager, the rewards and the store.
 */
#include "liveops/events/enhance/EnhanceSupportEvent.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "data/gifts/GiftData.h"
#include "data/hub/BaseData.h"
#include "data/quests/QuestItemData.h"
#include "data/shop/SaleBundleItemData.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/framework/EventSteps.h"
#include "meta/heroroom/runes/RuneEnhanceUtils.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/IAPDelivery.h"
#include "meta/shop/store/ShopService.h"
#include "server/analytics/ZQAnalytics.h"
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

// Install registers the records under these keys and the accessors below look them up by the same
// ones, so a key has to change in both uses at once.
constexpr const char* kMemberEvent = "128";
constexpr const char* kMemberDaily = "129";
constexpr const char* kMemberAdvance = "130";
// Star counts from zero, so the fifth star is 4.
constexpr int kFiveStarIndex = 4;

} // namespace

// ---- event record ----

void EnhanceSupportEventData::UpdateTimeSignIn() {
    // With no synced clock nothing is counted, so a wrong device time cannot add a day.
    if (!StateClock::IsSynced()) return;
    // A day is counted once the stored end of day is strictly past. One call adds one day however
    // long the player was away: after three days' absence the count goes from 2 to 3, not to 5.
    if (nextTimeSignInSeconds - StateClock::Now() >= 0) return;
    ++numberSignIn;
    nextTimeSignInSeconds = TimeManager::Instance().GetEndTimeOfDaySeconds();
    AddStackSaveData();
}
void EnhanceSupportEventData::RefreshNewDay() {
    UpdateTimeSignIn();
    FirstOpened = false;
}
void EnhanceSupportEventData::FakeRefreshNewDay() {
    // Zero lies far behind the present, so UpdateTimeSignIn counts a day at once. If the clock is
    // not synced the zero stays, and the next synced call counts the day.
    nextTimeSignInSeconds = 0;
    UpdateTimeSignIn();
    FirstOpened = false;
}
bool EnhanceSupportEventData::CanClaimSignIn(const GiftItemLocalData& row) const {
    // Row ids start at 0: with three sign-ins counted, rows 0, 1 and 2 are open. A day left
    // unclaimed stays open, because the test is against the count and not against today.
    return row.Id() < numberSignIn && !IsClaimedSignIn(row);
}
bool EnhanceSupportEventData::IsClaimedSignIn(const GiftItemLocalData& row) const {
    return std::find(claimedIdsSignIn.begin(), claimedIdsSignIn.end(), row.Id()) != claimedIdsSignIn.end();
}
// Adds the id without looking for a duplicate and without saving; the claim tests CanClaimSignIn
// first and commits afterwards.
void EnhanceSupportEventData::SetClaimedSignIn(const GiftItemLocalData& row) { claimedIdsSignIn.push_back(row.Id()); }
// Goes negative once the stored end of day has passed; a caller that shows it has to clamp it.
int64_t EnhanceSupportEventData::GetTimeSignInRemain() const { return nextTimeSignInSeconds - StateClock::Now(); }
bool EnhanceSupportEventData::CheckHaveGiftSignIn() const {
    for (const GiftItemLocalData* r : EnhanceSupport::SignInRows())
        if (CanClaimSignIn(*r)) return true;
    return false;
}
void EnhanceSupportEventData::ResetEvent(const EventDataParse* entry) {
    EventRecordWith::ResetEvent(entry);
    FirstOpened = false;
}
// The list holds pointers to members and no values, so one static copy serves every record of this
// type.
const EventMembers::List& EnhanceSupportEventData::Members() const {
    using R = EnhanceSupportEventData;
    // A new run of the event starts afresh but keeps the dust held (a new record has none).
    static const EventMembers::List list{{"10", &R::numberSignIn},
                                         {"11", &R::nextTimeSignInSeconds},
                                         {"12", &R::claimedIdsSignIn},
                                         {"13", &R::numbSilverDust, EventMembers::Never},
                                         {"14", &R::numbGoldDust, EventMembers::Never}};
    return list;
}

// ---- daily quests ----

int EnhanceSupportDailyQuestData::QuestCount() const { return BaseData::Instance().configQuest.MaxNumberEnhanceSupportDailyQuest; }
void EnhanceSupportDailyQuestData::QuestsRefilled() {
    // The live quests point into this record's saved items, so after a refill they have to be read
    // again to be bound to the new ones.
    if (QuestManager::HasInstance()) QuestManager::Instance().ReadEnhanceSupportDailyQuest();
}
int EnhanceSupportDailyQuestData::GetNumberCanReceive() const {
    auto* s = SetOf<EnhanceSupportDailyQuest>(EventType::ENHANCE_SUPPORT_DAILY_QUEST);
    return s ? s->GetCountCanReceive() : 0;
}
bool EnhanceSupportDailyQuestData::CheckCompleteAllQuest() const {
    // An empty map counts as complete. ClaimDailyQuest asks after it has found and marked an item,
    // so the map is not empty there.
    return std::all_of(quest.begin(), quest.end(), [](const auto& kv) { return kv.second.IsReceived(); });
}
void EnhanceSupportDailyQuestData::FakeRefreshNewDay() {
    // The reset time is cleared before CalculateQuest runs, so that the calculation no longer sees
    // the current day's reset ahead of it.
    timeResetQuest = 0;
    CalculateQuest();
}

// ---- advance quests ----

int EnhanceSupportAdvanceQuestData::QuestCount() const { return BaseData::Instance().configQuest.MaxNumberEnhanceSupportAdvanceQuest; }
void EnhanceSupportAdvanceQuestData::QuestsRefilled() {
    if (QuestManager::HasInstance()) QuestManager::Instance().ReadEnhanceSupportAdvanceQuest();
}
int EnhanceSupportAdvanceQuestData::GetNumberCanReceive() const {
    auto* s = SetOf<EnhanceSupportAdvanceQuest>(EventType::ENHANCE_SUPPORT_ADVANCE_QUEST);
    return s ? s->GetCountCanReceive() : 0;
}

// ---- quest sets ----

bool EnhanceSupportQuestSet::Open() const { return EnhanceSupport::Event().IsOpenEvent(); }
std::optional<QuestList> EnhanceSupportQuestSet::GetQuests(int index) const {
    // A set is not divided into days or pages, so an index of 0 or more has no quests, and a
    // negative one gives every quest with saved progress.
    if (index >= 0) return QuestList{};
    QuestList out;
    for (const auto& [id, q] : mapQuest)
        if (q && q->GetData()) out.push_back(q);
    return out;
}
namespace {
// The quests of a set bound to their saved progress that `claimable` finds ready.
template <class Quests, class Claimable>
int CountBound(const Quests& quests, Claimable claimable) {
    int n = 0;
    // A quest without saved progress is skipped before `claimable` sees it, which lets the
    // callers' lambdas use GetData() without a test.
    for (const auto& [id, q] : quests)
        if (q && q->GetData() && claimable(*q)) ++n;
    return n;
}
} // namespace

void EnhanceSupportDailyQuest::ReadQuests() {
    // Cleared first, so a second read replaces the quests instead of adding to them.
    Clear();
    BuildFromRows(*this, LocalDataType::EVENT_ENHANCE_SUPPORT_DAILY_QUEST, true);
}
int EnhanceSupportDailyQuest::GetCountCanReceive() const {
    return CountBound(mapQuest, [](const BaseQuest& q) { return q.CanReceive(); });
}
void EnhanceSupportAdvanceQuest::ReadQuests() {
    Clear();
    BuildFromRows(*this, LocalDataType::EVENT_ENHANCE_SUPPORT_ADVANCE_QUEST, true);
}
int EnhanceSupportAdvanceQuest::GetCountCanReceive() const {
    // A repeatable quest counts by its saved progress.
    return CountBound(mapQuest, [](const BaseQuest& q) { return q.GetData()->CanReceive(); });
}

namespace EnhanceSupport {

// Each accessor looks its record up from the root when called. The claim callbacks below call it
// again instead of keeping a reference from before the gifts were expanded.
EnhanceSupportEventData& Event() { return Typed<EnhanceSupportEventData>(EventRecords::Root(), kMemberEvent); }
EnhanceSupportDailyQuestData& Daily() { return Typed<EnhanceSupportDailyQuestData>(EventRecords::Root(), kMemberDaily); }
EnhanceSupportAdvanceQuestData& Advance() { return Typed<EnhanceSupportAdvanceQuestData>(EventRecords::Root(), kMemberAdvance); }

namespace {
bool IsShopRow(const ShopItemData* row) {
    for (const SaleBundleItemData* r : ShopRows())
        if (r == row) return true;
    return false;
}
} // namespace

std::vector<const GiftItemLocalData*> SignInRows() { return Rows<GiftItemLocalData>(LocalDataType::EVENT_ENHANCE_SUPPORT_SIGN_IN); }
std::vector<const SaleBundleItemData*> ShopRows() { return Rows<SaleBundleItemData>(LocalDataType::EVENT_ENHANCE_SUPPORT_BUNDLE); }

std::vector<const GiftItemLocalData*> SignInDisplayOrder() {
    auto rows = SignInRows();
    const EnhanceSupportEventData& r = Event();
    // The second sort decides first and this one settles the rest, as both are stable: claimable
    // rows lead, days still to come follow, claimed rows go last. With rows 0 to 6 in id order,
    // three sign-ins and row 1 claimed, the result is 0, 2, 3, 4, 5, 6, 1.
    std::stable_sort(rows.begin(), rows.end(), [&r](auto* a, auto* b) { return !r.IsClaimedSignIn(*a) && r.IsClaimedSignIn(*b); });
    std::stable_sort(rows.begin(), rows.end(), [&r](auto* a, auto* b) { return r.CanClaimSignIn(*a) && !r.CanClaimSignIn(*b); });
    return rows;
}

namespace {
// The close of every claim once marked and granted: one commit, the gifts shown, then `also`
// (when set) and the badges told.
void CloseClaim(const LocalData::GiftList& gifts, std::optional<EventID> also = std::nullopt) {
    // The commit comes before the popup and the posts, so whatever answers them finds the claim
    // already recorded.
    CommitEventRoot();
    PopUpUtils::ShowGiftPopup(gifts);
    if (also) Post(*also);
    Post(EventID::RELOAD_BADGE_EVENT_ENHANCE_SP);
    Post(EventID::OnReloadNotifyEvent);
}
} // namespace

bool ClaimSignIn(int rowId) {
    const GiftItemLocalData* row = nullptr;
    for (const GiftItemLocalData* r : SignInRows())
        if (r->Id() == rowId) row = r;
    if (!row || !Event().IsOpenEvent() || !Event().CanClaimSignIn(*row)) return false;
    // The flag is shared with the callback, which may outlive this call if the gifts wait for a
    // choice. The return value tells whether the claim was done by the time ExpandThen came back.
    auto granted = std::make_shared<bool>(false);
    ExpandThen(row->GetGifts(), [row, granted](const LocalData::GiftList& gifts) {
        EnhanceSupportEventData& e = Event();
        // Tested a second time because the record may have changed while the gifts were being
        // expanded; two pending claims of one day then grant once.
        if (!e.CanClaimSignIn(*row)) return;
        RewardUtils::AddData(gifts, true, "enhance_daily", std::to_string(row->Id()), false);
        e.SetClaimedSignIn(*row);
        *granted = true;
        CloseClaim(gifts);
    }, true);
    return *granted;
}

bool ClaimDailyQuest(int questId) {
    auto* set = SetOf<EnhanceSupportDailyQuest>(EventType::ENHANCE_SUPPORT_DAILY_QUEST);
    BaseQuest* q = set ? set->Find(questId) : nullptr;
    EnhanceSupportDailyQuestData& record = Daily();
    auto it = record.Quest().find(questId);
    // The live quest must be bound to this very saved item, not merely share its id. The mark
    // below goes on the saved item, and the readiness tested here would otherwise belong to
    // another one.
    if (!q || !Event().IsOpenEvent() || it == record.Quest().end() || q->GetData() != &it->second || !q->CanReceive()) return false;
    auto granted = std::make_shared<bool>(false);
    // The gifts are expanded before the mark, so a choice left short marks nothing.
    ExpandThen(q->RawGifts(), [questId, granted](const LocalData::GiftList& gifts) {
        EnhanceSupportDailyQuestData& d = Daily();
        // Looked up again by id, since a refill during the expansion could leave the earlier
        // iterator invalid.
        auto item = d.Quest().find(questId);
        if (item == d.Quest().end() || !item->second.CanReceive()) return;
        item->second.SetReceived(true);
        RewardUtils::AddData(gifts, true, "enhance_quest_daily", std::to_string(questId), false);
        // The live quest reads its state again from the item just marked, before the posts make
        // the list draw it.
        if (auto* s = SetOf<EnhanceSupportDailyQuest>(EventType::ENHANCE_SUPPORT_DAILY_QUEST))
            if (BaseQuest* bq = s->Find(questId)) bq->ReloadData();
        *granted = true;
        // The extra event goes out with the claim that leaves every daily quest received; other
        // claims pass an empty optional.
        CloseClaim(gifts, d.CheckCompleteAllQuest() ? EventID::COMPLETE_ALL_ENHANCE_DAILY_QUEST : std::optional<EventID>());
    }, true);
    return *granted;
}

namespace {
bool AdvanceClaimable(int questId) {
    auto* set = SetOf<EnhanceSupportAdvanceQuest>(EventType::ENHANCE_SUPPORT_ADVANCE_QUEST);
    BaseQuest* q = set ? set->Find(questId) : nullptr;
    auto it = Advance().Quest().find(questId);
    // Readiness comes from the saved item, as in GetCountCanReceive, so the badge count and the
    // claim agree.
    return q && Event().IsOpenEvent() && it != Advance().Quest().end() && it->second.CanReceive();
}
} // namespace

bool ClaimAdvanceQuest(int questId) {
    if (!AdvanceClaimable(questId)) return false;
    auto* set = SetOf<EnhanceSupportAdvanceQuest>(EventType::ENHANCE_SUPPORT_ADVANCE_QUEST);
    auto granted = std::make_shared<bool>(false);
    // AdvanceClaimable has just found both the set and the quest, so neither is tested for null
    // here. ClaimAdvanceQuestWith checks again once the gifts are expanded.
    ExpandThen(set->Find(questId)->RawGifts(), [questId, granted](const LocalData::GiftList& gifts) {
        *granted = ClaimAdvanceQuestWith(questId, gifts);
    }, true);
    return *granted;
}

// Grants exactly the gifts passed in, so they must be expanded already. Both ClaimAdvanceQuest and
// the advance page's rows end here.
bool ClaimAdvanceQuestWith(int questId, const LocalData::GiftList& gifts) {
    if (!AdvanceClaimable(questId)) return false;
    // No test against end() is needed: AdvanceClaimable has just found this item.
    Data::QuestItem& saved = Advance().Quest().find(questId)->second;
    saved.SetReceived(true);
    auto* s = SetOf<EnhanceSupportAdvanceQuest>(EventType::ENHANCE_SUPPORT_ADVANCE_QUEST);
    // The comparison uses NumberReceive as it stands after the mark. With a limit of 3, a value of
    // 2 opens another round, while 3 leaves Count at the target.
    if (BaseQuest* bq = s ? s->Find(questId) : nullptr) {
        // Repeatable up to its limit: made ready again, or left at its target after the last.
        if (saved.NumberReceive < bq->limitReceive) saved.ResetNewTimes();
        else saved.Count = bq->Count();
        bq->ReloadData();
    }
    RewardUtils::AddData(gifts, true, "enhance_quest_advance", std::to_string(questId), false);
    CloseClaim(gifts);
    return true;
}

void BuyBundle(const SaleBundleItemData* row, std::function<void(bool)> done) {
    // `done` may be empty, but when set it is also called on a refusal, so a waiting caller gets
    // its answer.
    if (!row || !row->CanBuyIAP()) {
        if (done) done(false);
        return;
    }
    const int id = row->Id();
    // Nothing is granted here: the delivery added in Install gives the gifts, and this callback
    // shows them and reports the result.
    ShopService::Instance().BuyEnhanceSPEventIAP(row, [id, done](bool ok, const LocalData::GiftList& items) {
        if (ok) {
            PopUpUtils::ShowGiftPopup(items);
            if (ZQAnalytics* a = ZQAnalytics::Instance) a->LogEvent("event_enhance_support_iap", std::to_string(id));
        }
        if (done) done(ok);
    });
}

EnhanceBoost Boost(const Data::RuneItem& rune, int silverUsed, int goldUsed) {
    EnhanceBoost b;
    b.chance = RuneEnhanceUtils::GetChance(rune);
    // Dust adds a share of the rune's own chance, not fixed points: at a chance of 20 and a ratio
    // of 0.1, three dusts add 20 * 0.1 * 3 = 6 points. The bonus already stored on the rune is
    // added unscaled.
    b.enhanceRatioBonus = rune.EnhanceRatioBonus + b.chance * RATIO_BONUS_SILVER_DUST * float(silverUsed) +
                          b.chance * RATIO_BONUS_GOLDEN_DUST * float(goldUsed);
    return b;
}

AttemptResult Enhance(Data::RuneItem* rune, int silverUsed, int goldUsed) {
    if (!rune || !RuneEnhanceUtils::CheckCanEnhance(rune, true)) return AttemptResult::Refused;
    EnhanceSupportEventData& e = Event();
    // Limits the dust to what is held: 10 asked with 4 held uses 4, and a negative request uses 0.
    // The inner max keeps the upper bound from dropping below 0, which std::clamp does not allow.
    silverUsed = std::clamp(silverUsed, 0, std::max(0, e.numbSilverDust));
    goldUsed = std::clamp(goldUsed, 0, std::max(0, e.numbGoldDust));
    const EnhanceBoost boost = Boost(*rune, silverUsed, goldUsed);
    // Chance and price are both read before the rune changes, as they are worked out from its
    // present state. A rune with no price gives an empty list and costs just the dust.
    const std::vector<RewardItemData> price = RuneEnhanceUtils::GetPrice(*rune).value_or(std::vector<RewardItemData>{});
    std::vector<std::shared_ptr<RewardItemData>> spent;
    for (const RewardItemData& p : price) spent.push_back(std::make_shared<RewardItemData>(p));
    // The shop's go-ahead for the price; the roll, the rune and the payment follow its answer.
    // The price is taken below, once: the go-ahead itself takes nothing.
    AttemptResult result = AttemptResult::Refused;
    // The lambda captures locals by reference and `result` is returned straight after, so this
    // relies on EnhanceRune giving its answer before it returns. Without a go-ahead the result
    // stays Refused and nothing is spent.
    ShopService::Instance().EnhanceRune(spent, [&](bool ok) {
        if (!ok) return;
        // Both values are percentage points: a chance of 30 with a bonus of 5 succeeds on rolls
        // below 35. A sum above 100 cannot fail.
        const bool success = RandomUtils::Range(0.0f, 100.0f) < boost.chance + boost.enhanceRatioBonus;
        rune->Enhance(success);
        BaseUser::Instance().Accessories().AddStackSaveData();
        // Posted for either outcome; the failure or five-star event follows as an extra.
        Post(EventID::RUNE_ENHANCE, rune);
        if (!success) Post(EventID::RUNE_ENHANCE_FAIL, rune);
        else if (rune->Star == kFiveStarIndex) Post(EventID::FIVE_STAR_RUNE_ENHANCE, rune);
        LocalData::GiftList spend;
        for (const RewardItemData& p : price)
            if (p.Quantity() != 0) spend.emplace_back(p.Id(), -p.Quantity(), p.Type());
        // Taken on failure as well as on success. The negative amount reaches the dust handler set
        // in Install, which adds it to the counter.
        if (silverUsed > 0) spend.emplace_back(0, -silverUsed, ItemType::SILVER_DUST);
        if (goldUsed > 0) spend.emplace_back(0, -goldUsed, ItemType::GOLD_DUST);
        RewardUtils::AddData(spend, true, "rune_enhance", "", false);
        CommitEventRoot();
        result = success ? AttemptResult::Success : AttemptResult::Failure;
    });
    return result;
}

int GetNumberCanReceiveEnhanceSupport() {
    // Quests count one by one, while sign-in adds 1 however many days wait: two daily quests, one
    // advance quest and three open days give 4.
    return Daily().GetNumberCanReceive() + Advance().GetNumberCanReceive() + (Event().CheckHaveGiftSignIn() ? 1 : 0);
}

bool IsOpen() { return Event().IsOpenEvent(); }

void UpdateAtWorldMap() {
    Event().RefreshNewDay();
    Daily().CalculateQuest();
    Advance().CalculateQuest();
}

void ForcedNewDay() {
    // Moves the sign-in and the daily quests on; the advance quests keep their progress.
    Event().FakeRefreshNewDay();
    Daily().FakeRefreshNewDay();
}

void Install() {
    EventData::RegisterChild(kMemberEvent, [] { return std::make_unique<EnhanceSupportEventData>(); });
    EventData::RegisterChild(kMemberDaily, [] { return std::make_unique<EnhanceSupportDailyQuestData>(); });
    EventData::RegisterChild(kMemberAdvance, [] { return std::make_unique<EnhanceSupportAdvanceQuestData>(); });

    // The type-50 record gates both quest sets.
    RegisterKeptSet<EnhanceSupportDailyQuest>(EventType::ENHANCE_SUPPORT_DAILY_QUEST, [] { return Event().IsOpenEvent(); },
                                              [] { return &Daily().Quest(); }, [] { Daily().FillWhenDue(); });
    // The lambdas look the record up at each call, so the quest manager is not left holding a
    // pointer to a record that has since been replaced.
    RegisterKeptSet<EnhanceSupportAdvanceQuest>(EventType::ENHANCE_SUPPORT_ADVANCE_QUEST, [] { return Event().IsOpenEvent(); },
                                                [] { return &Advance().Quest(); }, [] { Advance().FillWhenDue(); });

    // Serves gifts and payments alike, as the quantity may be negative. With `save` false, saving
    // is left to the caller.
    RewardUtils::SetKindHandler(ItemType::SILVER_DUST, [](const RewardItemData& item, bool save) {
        Event().numbSilverDust += item.Quantity();
        if (save) Event().AddStackSaveData();
    });
    RewardUtils::SetKindHandler(ItemType::GOLD_DUST, [](const RewardItemData& item, bool save) {
        Event().numbGoldDust += item.Quantity();
        if (save) Event().AddStackSaveData();
    });
    // The shop's bundles: their gifts (the dust and the VIP points) granted as a sale bundle.
    // Installed once a process, whatever the number of start-ups.
    static bool deliveryAdded = false;
    if (!deliveryAdded) {
        deliveryAdded = true;
        Shop::IAPManager::AddProductDelivery([](const ShopItemData* row, LocalData::GiftList& delivered) {
            // False leaves the row unhandled here, as it is not one of this event's bundles.
            if (!IsShopRow(row)) return false;
            const auto* b = dynamic_cast<const SaleBundleItemData*>(row);
            // An event row that is not a sale bundle delivers an empty list but still counts as
            // handled.
            delivered = b ? b->GetGifts() : LocalData::GiftList{};
            RewardUtils::AddData(delivered, true, "event_enhance_support_iap", std::to_string(row->Id()), true);
            return true;
        });
    }
    // The forced new day runs after what was installed before this event's first start-up.
    static std::function<void()> before;
    static bool chained = false;
    // The earlier handler is taken once. On a second run the slot already holds the lambda set
    // below, and storing that in `before` would make it call itself without end.
    if (!chained) {
        chained = true;
        before = RewardUtils::EventsForcedNewDay();
    }
    RewardUtils::EventsForcedNewDay() = [] {
        if (before) before();
        ForcedNewDay();
    };
}

} // namespace EnhanceSupport
