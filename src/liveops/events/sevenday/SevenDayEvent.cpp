/*
 * Runs the seven-day programme: three saved records under the offline root for sign-in, quests and
 * bundles, the live quest set, and the claim and purchase functions. UpdateAtWorldMap drives it;
 * Start gives the three records the same start and end and then loads the quests. Two day counters
 * must not be mixed up: GetDaySignInCurrent counts elapsed game days and opens quests and bundles,
 * while dayIndexSignIn counts days on which the player came and opens sign-in gifts. A claim
 * checks the record, expands the gifts, checks again, grants, marks and commits.
 */
#include "liveops/events/sevenday/SevenDayEvent.h"

#include <memory>

#include "data/gifts/GiftData.h"
#include "data/hub/BaseData.h"
#include "data/quests/QuestItemData.h"
#include "data/shop/SaleBundleItemData.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/GameUtils.h"
#include "liveops/events/framework/EventSteps.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/ShopService.h"
#include "state/framework/RecordJson.h"
#include "state/framework/SaveAtOnce.h"
#include "state/framework/StateClock.h"
#include "state/framework/StateJson.h"
#include "state/framework/StateServices.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/quests/Quest.h"
#include "state/records/EventData.h"
#include "state/runes/Accessory.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

using namespace EventSteps;

namespace {

// Install registers the record factories under these keys and the accessors look the records up by
// them, so both sides must use the same constants. They also name the saved children, so changing
// one would lose touch with existing saves.
constexpr const char* kMemberSignIn = "00";
constexpr const char* kMemberQuest = "01";
constexpr const char* kMemberBundle = "02";
constexpr int kDays = EventConstants::SEVEN_DAY_EVENT_DAY_OPEN;

template <class T>
T& Offline(const char* member) {
    return Typed<T>(BaseUser::Instance().OfflineEventData(), member, "offline member ");
}

void QueueOffline() { BaseUser::Instance().OfflineEventData().AddStackSaveData(); }

// The offline root and every record a grant may touch, in one commit.
void Commit() {
    // The claim mark lives in the offline root and the goods in other records. Passing them to one
    // save keeps a claim from being stored without its goods, so a grant that touches a further
    // record needs that record added here.
    BaseUser& u = BaseUser::Instance();
    SaveRecordsAtOnce({&u.OfflineEventData(), &u.EventData(), &u.MoneyData(), &u.InfoData(), &u.Accessories(), &u.ShopData(),
                       &u.QuestData()});
}

// The floor of 1 keeps the division in GetDaySignInCurrent from dividing by zero when the limit is
// not set.
int64_t Day() { return std::max<int64_t>(1, StateServices::Limits().timeOfDaySeconds); }

// Null when there is no quest manager or when the registered quest is of another type; callers
// test for it.
SevenDayNewUserQuest* Set() {
    if (!QuestManager::HasInstance()) return nullptr;
    return dynamic_cast<SevenDayNewUserQuest*>(QuestManager::Instance().GetQuest(EventType::SEVEN_DAY_QUEST));
}

// Walks the quest table for the row's day. An id that is not found, or a row of another type, is
// logged and gives day 0, which counts as open from the first day.
int DayOfQuest(int questId) {
    for (const QuestItemData* r : Rows<QuestItemData>(LocalDataType::SEVEN_DAY_QUEST))
        if (r->Id() == questId)
            if (auto* s = dynamic_cast<const SevenDayQuestItemData*>(r)) return s->DayIndex();
    Log::Error("[Event] Data null");
    return 0;
}

} // namespace

// ---- quest event item ----

void QuestEventItem::ToJson(nlohmann::json& out) const {
    Data::QuestItem::ToJson(out);
    // The opening day is saved with the quest, beside the base members, so it need not be looked
    // up in the table again after loading.
    out["20"] = ItemId;
}
void QuestEventItem::FromJson(const nlohmann::json& in) {
    Data::QuestItem::FromJson(in);
    StateJson::Read(in, "20", ItemId);
}

// ---- sign-in record ----

int SevenDaySignInEventData::GetDaySignInCurrent() const {
    // Whole game days since the start of the start day, in 64-bit integer division.
    return int((StateClock::Now() - TimeStart) / Day());
}

void SevenDaySignInEventData::CheckRefreshEvent() {
    eventType = 11;
    const int current = BaseUser::Instance().InfoData().GetMapIdCurrent();
    if (numberMapCurrent == 0) {
        numberMapCurrent = current;
        QueueOffline();
    }
    // No end time means the programme has never been started. Starting needs a synced clock, since
    // the start and end are derived from the current day.
    if (TimeEnd <= 0) {
        if (StateClock::IsSynced() && current == 0 && numberMapCurrent != 0) {
            Start();
            return;
        }
        isOpenEvent = false;
        return;
    }
    // The end second itself still counts as open.
    isOpenEvent = StateClock::Now() <= TimeEnd;
}

void SevenDaySignInEventData::Start() {
    TimeManager& t = TimeManager::Instance();
    const int64_t start = t.GetStartTimeOfDaySeconds();
    const int64_t end = t.GetEndTimeOfDaySeconds(kDays);
    // The start day is already covered, so the index first rises once this day has ended. The
    // CheckAndAddSignIn that follows in UpdateAtWorldMap therefore changes nothing on the start
    // day.
    timeNextSignIn = t.GetEndTimeOfDaySeconds();
    TimeStart = start;
    TimeEnd = end;
    isOpenEvent = true;
    // Creates the slots 0 to kDays - 1 up front, because GetNumberCanReceive walks only slots that
    // exist.
    for (int d = 0; d < kDays; ++d) Item(quest, d);
    SevenDayQuestEventData& q = SevenDay::Quests();
    q.TimeStart = start;
    q.TimeEnd = end;
    q.eventType = 12;
    // Must be set before the quests are read below: SevenDayNewUserQuest tests this record's open
    // state and would otherwise leave its set empty.
    q.isOpenEvent = true;
    SevenDayMiniBundleEventData& b = SevenDay::Bundles();
    b.TimeStart = start;
    b.TimeEnd = end;
    b.eventType = 13;
    b.isOpenEvent = true;
    QueueOffline();
    Log::Info("[Event] Seven day programme started");
    if (QuestManager::HasInstance()) {
        // Reading builds the quest objects and updating binds them to their saved items, so the
        // order matters.
        QuestManager::Instance().ReadSevenDayNewUserQuest();
        QuestManager::Instance().UpdateSevenDayNewUserQuestData();
    }
}

// Adds at most one day per game day, however often it is called, because the next threshold is the
// end of today. Missed days are not made up: a player who comes on days 0, 1 and 4 has gained two
// steps, although four days have passed.
void SevenDaySignInEventData::CheckAndAddSignIn() {
    if (!IsOpenEvent() || !StateClock::IsSynced() || StateClock::Now() <= timeNextSignIn) return;
    ++dayIndexSignIn;
    timeNextSignIn = TimeManager::Instance().GetEndTimeOfDaySeconds();
    QueueOffline();
}

// Finds the slot or creates an unclaimed one, so even the Check and Can queries may add an entry
// to the map.
Data::QuestItem& SevenDaySignInEventData::Item(QuestMapType& map, int id) {
    auto it = map.find(id);
    if (it == map.end()) it = map.emplace(id, Data::QuestItem(id, Data::QuestItem::QUEST_ITEM_TYPE)).first;
    return it->second;
}

// Claimable from the day's index onward, so an earlier gift left unclaimed can still be taken
// later.
bool SevenDaySignInEventData::CanReceive(int id) { return !Item(quest, id).IsReceived() && dayIndexSignIn >= id; }
bool SevenDaySignInEventData::CheckReceived(int id) { return Item(quest, id).IsReceived(); }
void SevenDaySignInEventData::AddReceived(int id) {
    Item(quest, id).SetReceived(true);
    QueueOffline();
}
// Bonuses depend on the gifts claimed, not on the days reached: after three claimed gifts, bonus
// ids 0, 1 and 2 are open and id 3 is not.
bool SevenDaySignInEventData::CanReceiveBonus(int id) { return !Item(questBonus, id).IsReceived() && id < GetNumberReceived(); }
bool SevenDaySignInEventData::CheckReceivedBonus(int id) { return Item(questBonus, id).IsReceived(); }
void SevenDaySignInEventData::AddReceivedBonus(int id) {
    Item(questBonus, id).SetReceived(true);
    QueueOffline();
}

int SevenDaySignInEventData::GetNumberReceived() const {
    int n = 0;
    for (const auto& [id, q] : quest)
        if (q.IsReceived()) ++n;
    return n;
}

// Gives 0, 1 or 2, not the full number of gifts: one if a daily gift waits and one if a bonus
// waits.
int SevenDaySignInEventData::GetNumberCanReceive() {
    if (!IsOpenEvent()) return 0;
    int n = 0;
    for (auto& [id, q] : quest)
        if (CanReceive(id)) {
            ++n;
            break;
        }
    std::vector<int> bonus;
    for (auto& [id, q] : questBonus) bonus.push_back(id);
    for (int id : bonus)
        if (CanReceiveBonus(id)) {
            ++n;
            break;
        }
    return n;
}

int64_t SevenDaySignInEventData::GetTimeReceiveRemain() const {
    // Day indexes run from 0 to kDays - 1, so from kDays on there is no further gift to wait for.
    if (GetDaySignInCurrent() >= kDays) return 0;
    return TimeManager::Instance().GetEndTimeOfDaySecondsRemain();
}

const EventMembers::List& SevenDaySignInEventData::Members() const {
    using R = SevenDaySignInEventData;
    // The keys are the names in the save and must stay bound to the same members.
    static const EventMembers::List list{
        {"10", &R::questBonus}, {"11", &R::dayIndexSignIn}, {"12", &R::timeNextSignIn}, {"13", &R::numberMapCurrent}};
    return list;
}

// ---- quest record ----

QuestEventItem& SevenDayQuestEventData::GetOrCreateQuest(int id) {
    auto it = questEvent.find(id);
    if (it != questEvent.end()) return it->second;
    QuestEventItem item(id, Data::QuestItem::QUEST_ITEM_TYPE);
    // The day is looked up only when the item is created; afterwards the saved value is used, even
    // if the table's day changes.
    item.ItemId = DayOfQuest(id);
    return questEvent.emplace(id, item).first->second;
}

// A finished quest of a later day stays locked until that day: a quest of day 3 cannot be claimed
// on day 2, but can on day 3 or after.
bool SevenDayQuestEventData::CanReceive(int id, int dayCurrent) {
    QuestEventItem& q = GetOrCreateQuest(id);
    return q.CanReceive() && dayCurrent >= q.ItemId;
}

int SevenDayQuestEventData::GetNumberCanReceive() {
    if (!IsOpenEvent()) return 0;
    const int day = GetDaySignInCurrent();
    int n = 0;
    for (auto& [id, q] : questEvent)
        if (q.CanReceive() && day >= q.ItemId) ++n;
    return n;
}

// Unlike the overload without a day, this does not test whether the event is open. A day still
// ahead gives 0 even if its quests are finished.
int SevenDayQuestEventData::GetNumberCanReceive(int dayIndex) {
    const int day = GetDaySignInCurrent();
    int n = 0;
    for (auto& [id, q] : questEvent)
        if (q.ItemId == dayIndex && q.CanReceive() && day >= q.ItemId) ++n;
    return n;
}

int SevenDayQuestEventData::GetNumberReceived(int dayIndex) {
    int n = 0;
    for (auto& [id, q] : questEvent)
        if (q.ItemId == dayIndex && q.IsReceived()) ++n;
    return n;
}

// Compares the claimed items saved for the day with the number of quests the live set holds for
// it, so the set must have been read and bound first.
bool SevenDayQuestEventData::CheckReceivedDay(int dayIndex) {
    SevenDayNewUserQuest* set = Set();
    auto quests = set ? set->GetQuests(dayIndex) : std::nullopt;
    return GetNumberReceived(dayIndex) == (quests ? int(quests->size()) : 0);
}

int SevenDayQuestEventData::GetDaySignInCurrent() const { return SevenDay::SignIn().GetDaySignInCurrent(); }
int64_t SevenDayQuestEventData::GetTimeRemainNextDay() const { return TimeManager::Instance().GetEndTimeOfDaySecondsRemain(); }
// Only today's entry counts: 1 until AddShowNotice has marked the current day, then 0 until the
// next day begins.
int SevenDayQuestEventData::GetNumberNotify() { return mapsNotice[GetDaySignInCurrent()] == 0 ? 1 : 0; }
void SevenDayQuestEventData::AddShowNotice(int day) {
    // Returning early avoids queueing a save each time the same day is shown.
    if (mapsNotice[day] >= 1) return;
    mapsNotice[day] = 1;
    QueueOffline();
}

const EventMembers::List& SevenDayQuestEventData::Members() const {
    static const EventMembers::List list{{"10", &SevenDayQuestEventData::questEvent}, {"11", &SevenDayQuestEventData::mapsNotice}};
    return list;
}

// ---- bundle record ----

bool SevenDayMiniBundleEventData::CanBuy(const SaleBundleItemData* row) {
    // The tests run in order: a row must exist, its purchase limit must not be reached and its day
    // must have come. Only then does the kind of bundle decide which ownership test applies.
    if (!row) return false;
    const int openDay = int(row->TimeResetNextBuy() & 0xffffffff);
    const int bought = GetNumberBuyCurrent(row->Id());
    if (bought >= row->LimitTotalNumber() || !CheckDayOpen(openDay)) return false;
    // The winning-start bundle is found by its place in the table (its id picks the bundle kind
    // that carries the player's picks); it stays for sale while neither offered hero is owned.
    if (row == SevenDay::LargeBundle(EventConstants::SEVEN_DAY_EVENT_WINNING_BUNDLE_INDEX)) return CheckConditionWinningBundle(row);
    return !RewardUtils::CheckReceivedSaleBundle(row);
}

bool SevenDayMiniBundleEventData::CheckDayOpen(int dayOpen) const { return SevenDay::SignIn().GetDaySignInCurrent() >= dayOpen; }

// Seconds until the given programme day begins, 0 once it has come. With opening day 4 on day 2, d
// is 2: the rest of today plus one whole day. With an hour left and days of 86,400 seconds, that
// is 3,600 + 86,400 = 90,000.
int64_t SevenDayMiniBundleEventData::TimeWillOpen(int64_t dayOpen) const {
    const int64_t d = dayOpen - SevenDay::SignIn().GetDaySignInCurrent();
    if (d < 1) return 0;
    TimeManager& t = TimeManager::Instance();
    return t.GetEndTimeOfDaySeconds() + (d - 1) * Day() - t.NowInSeconds();
}

void SevenDayMiniBundleEventData::AddBuyNumber(int id, int number) {
    maps[id] += number;
    QueueOffline();
}

void SevenDayMiniBundleEventData::AddReceivedWinningBundle() {
    receivedWinningBundle = 1;
    QueueOffline();
}

// The row is not used: owning even one of the offered heroes closes the offer.
bool SevenDayMiniBundleEventData::CheckConditionWinningBundle(const SaleBundleItemData*) const {
    const Info& info = BaseUser::Instance().InfoData();
    for (const auto& h : EventConstants::SEVEN_DAY_EVENT_WINNING_LIST_HEROES_SELECT)
        if (info.CheckUnlockHero(h.id)) return false;
    return true;
}

bool SevenDayMiniBundleEventData::CheckConditionEndiaBundle(const SaleBundleItemData* row) const {
    return row && !RewardUtils::CheckReceivedSaleBundle(row);
}

void SevenDayMiniBundleEventData::AddShowNotice(int id) {
    if (mapsNotice[id] >= 1) return;
    mapsNotice[id] = 1;
    QueueOffline();
}

// Counts rows that can be bought now and have not been shown yet, so a locked row adds nothing
// until its day opens.
int SevenDayMiniBundleEventData::GetNumberNotifyMiniBundle() {
    if (!IsOpenEvent()) return 0;
    int n = 0;
    for (const SaleBundleItemData* r : SevenDay::MiniGiftRows())
        if (mapsNotice[r->Id()] == 0 && CanBuy(r)) ++n;
    return n;
}

int SevenDayMiniBundleEventData::GetNumberNotifyWinningBundle() {
    const SaleBundleItemData* r = SevenDay::LargeBundle(EventConstants::SEVEN_DAY_EVENT_WINNING_BUNDLE_INDEX);
    if (!IsOpenEvent() || !r || mapsNotice[r->Id()] != 0) return 0;
    return CanBuy(r) ? 1 : 0;
}

int SevenDayMiniBundleEventData::GetNumberNotifyEndiaBundle() {
    const SaleBundleItemData* r = SevenDay::LargeBundle(EventConstants::SEVEN_DAY_EVENT_ENDIA_BUNDLE_INDEX);
    if (!IsOpenEvent() || !r || mapsNotice[r->Id()] != 0) return 0;
    return CanBuy(r) ? 1 : 0;
}

const EventMembers::List& SevenDayMiniBundleEventData::Members() const {
    using R = SevenDayMiniBundleEventData;
    // A new run clears only the purchases; the winning bundle's claim and the notices stay.
    static const EventMembers::List list{
        {"10", &R::maps}, {"11", &R::receivedWinningBundle, EventMembers::OnInit}, {"12", &R::mapsNotice, EventMembers::OnInit}};
    return list;
}

// ---- quest set ----

bool SevenDayNewUserQuest::Open() const { return SevenDay::Quests().IsOpenEvent(); }

void SevenDayNewUserQuest::ReadQuests() {
    // Cleared before the open test, so reading while the event is closed leaves an empty set and
    // no stale quests.
    Clear();
    if (!Open()) return;
    for (const QuestItemData* row : Rows<QuestItemData>(LocalDataType::SEVEN_DAY_QUEST))
        if (!AddQuest(*row, nullptr, nullptr))
            Log::Error("[Quest] Not implement quest type: " + std::string(QuestTypeName(row->QuestType())));
}

void SevenDayNewUserQuest::UpdateDataQuests(QuestMapType*) {
    if (!Open()) return;
    SevenDayQuestEventData& record = SevenDay::Quests();
    const auto handler = BaseQuest::QuestEvent::Handler::Bind(this, &SevenDayNewUserQuest::HandleOnIncrementOffline);
    for (auto& [id, q] : mapQuest) {
        if (!q) continue;
        QuestEventItem& item = record.GetOrCreateQuest(id);
        q->SetDataSave(&BaseUser::Instance().OfflineEventData());
        q->SetData(&item);
        // Copies the opening day onto the live quest, which is what GetQuests filters by.
        q->ItemId(item.ItemId);
        if (QuestManager::CanSaveDataIncrement(q->questType)) {
            // Removed before it is added, so binding the same quests again does not make one
            // increment queue several saves.
            q->OnIncrement.Remove(handler);
            q->OnIncrement.Add(handler);
        }
    }
}

void SevenDayNewUserQuest::HandleOnIncrementOffline(BaseQuest*) { QueueOffline(); }

std::optional<QuestList> SevenDayNewUserQuest::GetQuests(int dayIndex) const {
    QuestList out;
    // A closed event gives an empty list, not an empty optional.
    if (!Open()) return out;
    for (const auto& [id, q] : mapQuest)
        if (q && q->ItemId() == dayIndex) out.push_back(q);
    return out;
}

namespace SevenDay {

SevenDaySignInEventData& SignIn() { return Offline<SevenDaySignInEventData>(kMemberSignIn); }
SevenDayQuestEventData& Quests() { return Offline<SevenDayQuestEventData>(kMemberQuest); }
SevenDayMiniBundleEventData& Bundles() { return Offline<SevenDayMiniBundleEventData>(kMemberBundle); }

std::vector<const GiftItemLocalData*> SignInRows() { return Rows<GiftItemLocalData>(LocalDataType::EVENT_SEVEN_DAY_OFFLINE_SIGN_IN_GIFT); }
std::vector<const GiftItemLocalData*> BonusRows() { return Rows<GiftItemLocalData>(LocalDataType::EVENT_SEVEN_DAY_OFFLINE_SIGN_IN_BONUS_GIFT); }
std::vector<const SaleBundleItemData*> MiniGiftRows() { return Rows<SaleBundleItemData>(LocalDataType::EVENT_SEVEN_DAY_MINI_GIFT); }
// The position is the row's place in the table, not its id; outside the table the result is null.
const SaleBundleItemData* LargeBundle(int position) {
    const auto rows = Rows<SaleBundleItemData>(LocalDataType::EVENT_SEVEN_DAY_BUNDLE);
    return position >= 0 && position < int(rows.size()) ? rows[size_t(position)] : nullptr;
}

namespace {
// Claims a daily or a bonus gift. The position picks the row, while the row's id is the key in the
// record, so the two are kept apart.
bool ClaimDay(bool bonus, int position) {
    const auto rows = bonus ? BonusRows() : SignInRows();
    if (position < 0 || position >= int(rows.size())) return false;
    const GiftItemLocalData* row = rows[size_t(position)];
    const int id = row->Id();
    SevenDaySignInEventData& r = SignIn();
    if (!r.IsOpenEvent() || !(bonus ? r.CanReceiveBonus(id) : r.CanReceive(id))) return false;
    // Shared because the callback may outlive this call. The function returns true only if the
    // grant was made before ExpandThen returned.
    auto granted = std::make_shared<bool>(false);
    ExpandThen(row->GetGifts(), [bonus, position, id, granted](const LocalData::GiftList& gifts) {
        SevenDaySignInEventData& s = SignIn();
        // Tested again at the moment of granting: if two claims of the same gift were started, the
        // second finds it received and grants nothing.
        if (!(bonus ? s.CanReceiveBonus(id) : s.CanReceive(id))) return;
        RewardUtils::AddData(gifts, true, bonus ? "seven_day_sign_in_bonus" : "seven_day_sign_in", std::to_string(position), false);
        if (bonus) s.AddReceivedBonus(id);
        else s.AddReceived(id);
        // Comes after both the goods and the mark, so the save holds the two together, and before
        // the popup and the event, whose receivers then meet the finished state.
        Commit();
        *granted = true;
        PopUpUtils::ShowGiftPopup(gifts);
        Post(EventID::ReloadEventSevenDayNewUser);
        if (!bonus)
            if (auto& backup = StateServices::Hooks().autoSaveToCloud) backup("[Event] Seven day event sign in");
    });
    return *granted;
}

// Common path of the store purchases. On success the caller's step marks the record first, so the
// save that follows includes the mark. A failed purchase changes nothing here, and done runs in
// both cases.
void Buy(const SaleBundleItemData* row, std::function<void(const LocalData::GiftList&)> then, std::function<void(bool)> done) {
    ShopService::Instance().BuySevenDayEventIAP(row, [row, then, done](bool ok, const LocalData::GiftList& items) {
        if (ok) {
            if (then) then(items);
            SaveRecordsAtOnce({&BaseUser::Instance().OfflineEventData()});
            PopUpUtils::ShowGiftPopup(items);
            Post(EventID::ReloadEventSevenDayNewUser);
        }
        if (done) done(ok);
    });
}
} // namespace

bool ClaimSignIn(int position) { return ClaimDay(false, position); }
bool ClaimBonus(int position) { return ClaimDay(true, position); }

bool ClaimQuest(int questId) {
    // Quest claims need a connection, which the sign-in claims do not test here.
    if (!GlobalFunction::IsConnect(true)) return false;
    SevenDayNewUserQuest* set = Set();
    BaseQuest* q = set ? set->Find(questId) : nullptr;
    SevenDayQuestEventData& record = Quests();
    const int day = record.GetDaySignInCurrent();
    if (!q || !record.IsOpenEvent() || !record.CanReceive(questId, day)) return false;
    auto granted = std::make_shared<bool>(false);
    ExpandThen(q->RawGifts(), [questId, granted](const LocalData::GiftList& gifts) {
        SevenDayQuestEventData& r = Quests();
        const int today = r.GetDaySignInCurrent();
        if (!r.CanReceive(questId, today)) return;
        QuestEventItem& item = r.GetOrCreateQuest(questId);
        // Marked before the goods are added; both reach the save through the Commit below.
        item.SetReceived(true);
        // The log detail joins day and quest id: quest 205 of day 2 gives "2_205".
        RewardUtils::AddData(gifts, true, "seven_day_quest", std::to_string(item.ItemId) + "_" + std::to_string(questId), false);
        if (SevenDayNewUserQuest* s = Set())
            if (BaseQuest* bq = s->Find(questId)) bq->ReloadData();
        Commit();
        *granted = true;
        PopUpUtils::ShowGiftPopup(gifts);
        Post(EventID::ReloadBadgeEventSevenDayNewUser);
        if (auto& backup = StateServices::Hooks().autoSaveToCloud) backup("[Event] Seven day event quest: " + std::to_string(questId));
    });
    return *granted;
}

void BuyMiniGift(const SaleBundleItemData* row, std::function<void(bool)> done) {
    // A refused purchase still reports false, so a caller waiting on done is not left hanging.
    if (!row || !row->CanBuyIAP() || !Bundles().CanBuy(row)) {
        if (done) done(false);
        return;
    }
    const int id = row->Id();
    Buy(row, [id](const LocalData::GiftList&) { Bundles().AddBuyNumber(id, 1); }, std::move(done));
}

void BuyEndia(std::function<void(bool)> done) {
    const SaleBundleItemData* row = LargeBundle(EventConstants::SEVEN_DAY_EVENT_ENDIA_BUNDLE_INDEX);
    if (!row || !Bundles().CanBuy(row)) {
        if (done) done(false);
        return;
    }
    const int id = row->Id();
    Buy(row, [id](const LocalData::GiftList&) { Bundles().AddBuyNumber(id, 1); }, std::move(done));
}

// First step of the winning-start purchase: puts the chosen hero and one rune per chosen kind into
// the shop record and saves them before the store is called, so the choice is on record when the
// purchase is made. BuyStoredWinning is the second step.
bool StoreWinningChoice(int heroId, const std::vector<int>& runeKinds) {
    const SaleBundleItemData* row = LargeBundle(EventConstants::SEVEN_DAY_EVENT_WINNING_BUNDLE_INDEX);
    if (!row || !Bundles().CanBuy(row)) {
        PopUpUtils::ShowNotifyError();
        return false;
    }
    std::vector<Data::RuneItem> runes;
    for (int kind : runeKinds)
        runes.emplace_back(kind, 1, StateServices::Limits().LimitMaxStarRune, EventConstants::SEVEN_DAY_EVENT_RUNE_LEVEL_DEFAULT);
    ShopData& shop = BaseUser::Instance().ShopData();
    shop.SetGiftsWinning({Data::BaseItem(heroId, 1, int(ItemType::Hero))}, std::move(runes));
    SaveRecordsAtOnce({&shop});
    return true;
}

void BuyStoredWinning(std::function<void(bool)> done) {
    // Checked again: the frame between the two steps may have changed what can be bought.
    const SaleBundleItemData* row = LargeBundle(EventConstants::SEVEN_DAY_EVENT_WINNING_BUNDLE_INDEX);
    if (!row || !Bundles().CanBuy(row)) {
        PopUpUtils::ShowNotifyError();
        if (done) done(false);
        return;
    }
    const int id = row->Id();
    // The purchase is counted and the bundle flagged as received in the same step, before Buy
    // saves the record.
    Buy(row, [id](const LocalData::GiftList&) {
        Bundles().AddBuyNumber(id, 1);
        Bundles().AddReceivedWinningBundle();
    }, std::move(done));
}

// Adds gifts to claim and offers not yet seen: one daily gift, two finished quests and one unseen
// bundle give 4.
int GetNumberCanReceive() {
    SevenDayMiniBundleEventData& b = Bundles();
    return SignIn().GetNumberCanReceive() + Quests().GetNumberCanReceive() + b.GetNumberNotifyMiniBundle() +
           b.GetNumberNotifyWinningBundle() + b.GetNumberNotifyEndiaBundle();
}

bool IsOpen() { return SignIn().IsOpenEvent(); }

// The open state is refreshed first, since the sign-in step depends on it and would otherwise work
// with the state of the previous visit.
void UpdateAtWorldMap() {
    SevenDaySignInEventData& s = SignIn();
    s.CheckRefreshEvent();
    s.CheckAndAddSignIn();
}

// Must run before the records are used, so that the offline root can create its three children.
// The quest set is tied to the quest record's open state.
void Install() {
    OfflineEventData::RegisterChild(kMemberSignIn, [] { return std::make_unique<SevenDaySignInEventData>(); });
    OfflineEventData::RegisterChild(kMemberQuest, [] { return std::make_unique<SevenDayQuestEventData>(); });
    OfflineEventData::RegisterChild(kMemberBundle, [] { return std::make_unique<SevenDayMiniBundleEventData>(); });
    RegisterKeptSet<SevenDayNewUserQuest>(EventType::SEVEN_DAY_QUEST, [] { return Quests().IsOpenEvent(); }, nullptr);
}

} // namespace SevenDay
