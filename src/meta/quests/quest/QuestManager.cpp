/*
 * Takes quests through one cycle: a container or event set reads its quests, refreshes its texts
 * and is bound to saved records, which come from BaseUser or from the callbacks an event
 * registered. Event sets are created only in the constructor, so registrations must come before
 * the first Instance() call. Signals for language change, restore and new day rerun parts of the
 * cycle. Platform achievements take a separate path: ReadAchievementData turns usable table rows
 * into quests, whose OnFinish and OnIncrement handlers send progress back through SocialManager.
 */
#include "meta/quests/quest/QuestManager.h"

#include "data/hub/BaseData.h"
#include "foundation/core/Log.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventManager.h"
#include "meta/quests/quest/QuestContainer.h"
#include "meta/quests/quest/QuestEvents.h"
#include "meta/quests/quest/QuestKinds.h"
#include "server/account/SocialManager.h"
#include "server/analytics/ZQAnalytics.h"
#include "state/quests/Quest.h"
#include "state/user/BaseUser.h"

namespace {
// A function-local static is built on first use, so an event may register its set from a static
// initialiser in another source file without depending on initialisation order.
std::map<EventType, QuestManager::EventQuestSet>& EventSets() {
    static std::map<EventType, QuestManager::EventQuestSet> sets;
    return sets;
}
std::unique_ptr<QuestManager>& TheInstance() {
    static std::unique_ptr<QuestManager> instance;
    return instance;
}
} // namespace

GW_ENUM_NAME_FUNCTION(EventType, GW_EVENT_TYPES, EventTypeName)

void QuestManager::RegisterEventQuestSet(EventType type, EventQuestSet set) { EventSets()[type] = std::move(set); }
void QuestManager::ClearEventQuestSets() { EventSets().clear(); }

QuestManager& QuestManager::Instance() {
    auto& i = TheInstance();
    if (!i) i = std::make_unique<QuestManager>();
    return *i;
}
bool QuestManager::HasInstance() { return static_cast<bool>(TheInstance()); }
void QuestManager::Reset() { TheInstance().reset(); }

// The constructor walks this list, not the registrations: a type that is registered but absent
// here gets no quest set.
const std::vector<EventType>& QuestManager::EventOrder() {
    static const std::vector<EventType> order = {
        EventType::TRIPLE_EVENT,         EventType::CHALLENGE_SEVEN_DAY,        EventType::ONLINE,
        EventType::ACTIVITY_GIFT,        EventType::LIMITED_TIME_QUEST,         EventType::REFUND_EVENT,
        EventType::NEW_CHRISTMAS,        EventType::SEVEN_DAY_QUEST,            EventType::BATTLE_ORDER_DAILY_QUEST,
        EventType::BATTLE_ORDER_ADVANCE_QUEST, EventType::ENHANCE_SUPPORT_DAILY_QUEST,
        EventType::ENHANCE_SUPPORT_ADVANCE_QUEST};
    return order;
}

QuestManager::QuestManager() {
    for (EventType type : EventOrder()) {
        auto it = EventSets().find(type);
        if (it == EventSets().end() || !it->second.create) continue;
        // A creator may return null; the type then stays out of mapEvent, just like one nobody
        // registered.
        if (auto set = it->second.create()) mapEvent.emplace(type, std::move(set));
    }
    // These three entries exist from here on and are not removed, which is why the rest of the
    // class can use mapQuest.at() without a check.
    mapQuest.emplace(QuestType::Daily, std::make_unique<DailyQuest>());
    mapQuest.emplace(QuestType::Weekly, std::make_unique<WeeklyQuest>());
    mapQuest.emplace(QuestType::Achievement, std::make_unique<AchievementQuest>());
    // The bound handlers are kept as members so that the destructor can remove the same ones; left
    // behind, they would call into a destroyed registry.
    languageHandler_ = gw::Callback<>::Bind(this, &QuestManager::OnLanguageChange);
    restoreHandler_ = gw::Callback<>::Bind(this, &QuestManager::OnRestoreData);
    newDayHandler_ = gw::Callback<>::Bind(this, &QuestManager::OnNewDay);
    AddOnce(EventManager::OnLanguageChange, languageHandler_);
    AddOnce(EventManager::OnRestoreData, restoreHandler_);
    AddOnce(EventManager::OnNewDay, newDayHandler_);
}

QuestManager::~QuestManager() {
    EventManager::OnLanguageChange.Remove(languageHandler_);
    EventManager::OnRestoreData.Remove(restoreHandler_);
    EventManager::OnNewDay.Remove(newDayHandler_);
    // This listener is not stored: an equal binding to the same object and method is made again to
    // take it off.
    QuestEvents::Unlisten(EventID::ONWORLDMAP_ACTIVE, QuestEvents::Listener::Bind(this, &QuestManager::OnWorldMapActive));
    for (auto& [id, quest] : mapAchievementGoogle) quest->CleanEventQuest();
    if (newEnemyQuest) newEnemyQuest->CleanEventQuest();
}

// ---- creating quests ----

std::shared_ptr<BaseQuest> QuestManager::CreateQuest(QUEST_TYPE questType) {
    std::shared_ptr<BaseQuest> quest = QuestKinds::Make(questType);
    if (!quest) {
        const int v = static_cast<int>(questType);
        // QuestTypeName is asked only for values from NONE to ENHANCE_FAIL; a value outside that
        // range, such as one cast from a bad table cell, is logged as its number.
        const bool named = v >= static_cast<int>(QUEST_TYPE::NONE) && v <= static_cast<int>(QUEST_TYPE::ENHANCE_FAIL);
        Log::Error(std::string("[QuestType] questtype not found: ") + (named ? QuestTypeName(questType) : std::to_string(v)));
    }
    return quest;
}

bool QuestManager::CanSaveDataIncrement(QUEST_TYPE t) {
    return t != QUEST_TYPE::KILL && t != QUEST_TYPE::KILL_BY && t != QUEST_TYPE::ONLINE_VIP;
}

bool QuestManager::CanSetAutoSave(QUEST_TYPE t) { return t == QUEST_TYPE::KILL || t == QUEST_TYPE::KILL_BY; }

// ---- lookup ----

IEventQuest* QuestManager::GetQuest(QuestType type) const {
    auto it = mapQuest.find(type);
    return it == mapQuest.end() ? nullptr : it->second.get();
}

IEventQuest* QuestManager::GetQuest(EventType type) const {
    auto it = mapEvent.find(type);
    if (it == mapEvent.end()) {
        Log::Error("[Event] event data null type: " + EventTypeName(type));
        return nullptr;
    }
    return it->second.get();
}

// ---- the normal quests ----

QuestMapType* QuestManager::RecordsOf(QuestType type) const {
    auto& user = BaseUser::Instance();
    // The pointers lead into the user's own records, so what a container changes through them is
    // changed in the saved data, not in a copy.
    switch (type) {
    case QuestType::Daily: return &user.DailyQuestUserData().QuestMap();
    case QuestType::Weekly: return &user.WeeklyQuestUserData().QuestMap();
    case QuestType::Achievement: return &user.QuestData().List();
    }
    return nullptr;
}

void QuestManager::ReadNormalQuests() {
    for (QuestType t : {QuestType::Daily, QuestType::Weekly, QuestType::Achievement}) {
        QuestContainer& c = *mapQuest.at(t);
        c.ReadQuests();
        c.UpdateDataQuests(RecordsOf(t));
    }
    for (QuestType t : {QuestType::Daily, QuestType::Weekly, QuestType::Achievement}) mapQuest.at(t)->RefreshLocalize();
    // The old tracker is cleaned before its pointer is replaced, so two trackers are not left
    // counting side by side after a second read.
    if (newEnemyQuest) newEnemyQuest->CleanEventQuest();
    newEnemyQuest = QuestKinds::MakeNewEnemyQuest();
    if (newEnemyQuest) newEnemyQuest->Init();
}

void QuestManager::Init() {
    QuestEvents::Listen(EventID::ONWORLDMAP_ACTIVE, QuestEvents::Listener::Bind(this, &QuestManager::OnWorldMapActive));
    ReadNormalQuests();
    for (QuestType t : {QuestType::Daily, QuestType::Weekly, QuestType::Achievement}) mapQuest.at(t)->RefreshLocalize();
}

// Rereads a single tab; unlike ReadNormalQuests it leaves the other containers and the
// encyclopedia tracker as they are.
void QuestManager::ReadContainer(QuestType type) {
    QuestContainer& c = *mapQuest.at(type);
    c.ReadQuests();
    c.RefreshLocalize();
    c.UpdateDataQuests(RecordsOf(type));
}

void QuestManager::ReadDailyQuestNormal() { ReadContainer(QuestType::Daily); }
void QuestManager::ReadWeeklyQuestNormal() { ReadContainer(QuestType::Weekly); }
void QuestManager::ReadAchievementQuestNormal() { ReadContainer(QuestType::Achievement); }

void QuestManager::OnRestoreData() { Init(); }

void QuestManager::OnWorldMapActive(engine::Component*, const std::any&) {
    auto& user = BaseUser::Instance();
    user.DailyQuestUserData().CalculateQuest();
    user.WeeklyQuestUserData().CalculateQuest();
}

void QuestManager::OnLanguageChange() {
    // The platform achievement quests are left out: their description is the platform's lookup
    // key, not a text to translate.
    for (QuestType t : {QuestType::Daily, QuestType::Weekly, QuestType::Achievement}) mapQuest.at(t)->RefreshLocalize();
    for (EventType t : EventOrder()) {
        auto it = mapEvent.find(t);
        if (it != mapEvent.end()) it->second->RefreshLocalize();
    }
}

void QuestManager::OnNewDay() {
    UpdateChallengeSeventEventData();
    // The check-in day moves before the online set is updated, so that the set is bound against
    // the new day.
    ResetNewDayOnlineCheckIn();
    UpdateOnlineEventData();
    UpdateLimitedTimeQuestEventData();
}

// ---- the live events ----

void QuestManager::ReadEventQuests(EventType type) {
    IEventQuest* set = GetQuest(type);
    if (!set) return;
    // A map reference stays valid even if a callback registers another set. After
    // ClearEventQuestSets the lookup adds an empty entry, which counts as open, with no records
    // and no special update.
    const EventQuestSet& how = EventSets()[type];
    if (how.readOnlyWhileOpen && how.isOpen && !how.isOpen()) return;
    // Filling comes before the binding below, because records() must hand out the map in its
    // refilled state. A closed event's records are not filled.
    if (how.readBinds && how.fillRecords && (!how.isOpen || how.isOpen())) how.fillRecords();
    set->ReadQuests();
    if (how.readRefreshes) set->RefreshLocalize();
    if (how.readBinds) set->UpdateDataQuests(how.records ? how.records() : nullptr);
}

void QuestManager::UpdateEventQuests(EventType type) {
    IEventQuest* set = GetQuest(type);
    if (!set) return;
    const EventQuestSet& how = EventSets()[type];
    if (how.isOpen && !how.isOpen()) return;
    // An event's own update takes over completely; `records` is then not consulted here.
    if (how.update) how.update(*set);
    else set->UpdateDataQuests(how.records ? how.records() : nullptr);
}

QuestList QuestManager::GetEventQuests(EventType type, int index) const {
    IEventQuest* set = GetQuest(type);
    if (!set) return {};
    // The caller gets its own list and may sort or trim it without disturbing the set; the quests
    // in it are still the shared ones.
    auto list = set->GetQuests(index);
    return list ? *list : QuestList{};
}

int QuestManager::GetCountEventCanReceive(EventType type) const {
    IEventQuest* set = GetQuest(type);
    return set ? set->GetCountCanReceive() : 0;
}

bool QuestManager::ActivityEventCheckCanReceive(int dayIndex) const {
    IEventQuest* set = GetQuest(EventType::ACTIVITY_GIFT);
    return set && set->CheckCanReceive(dayIndex);
}
bool QuestManager::ActivityEventCheckComplete(int dayIndex) const {
    IEventQuest* set = GetQuest(EventType::ACTIVITY_GIFT);
    return set && set->CheckComplete(dayIndex);
}
bool QuestManager::ActivityEventCheckReceived(int dayIndex) const {
    IEventQuest* set = GetQuest(EventType::ACTIVITY_GIFT);
    return set && set->CheckReceived(dayIndex);
}

void QuestManager::ReadQuestEventData() {
    // Types without a set are passed over here, since GetQuest would log an error for each of
    // them.
    for (EventType t : EventOrder())
        if (mapEvent.count(t)) ReadEventQuests(t);
}

void QuestManager::UpdateEventQuestData() {
    for (EventType t : EventOrder()) {
        if (!mapEvent.count(t)) continue;
        // The battle-order sets are bound by their reads.
        if (t == EventType::BATTLE_ORDER_DAILY_QUEST || t == EventType::BATTLE_ORDER_ADVANCE_QUEST) continue;
        UpdateEventQuests(t);
    }
}

// ---- the platform's achievements ----

void QuestManager::ReadAchievementData() {
    Log::Info("[Achievement] Read achievement data");
    // Quests are cleaned before the map lets them go, because someone else may still hold a shared
    // pointer to one.
    for (auto& [id, quest] : mapAchievementGoogle) quest->CleanEventQuest();
    mapAchievementGoogle.clear();
    achievementReported.clear();
    const auto rows = QuestTableRows(LocalDataType::QuestAchievement);
    // The maps are already empty at this point, so a load without rows or without a platform layer
    // leaves no achievement quests from an earlier load.
    if (rows.empty() || !SocialManager::Instance) return;
    auto& platform = SocialManager::Instance->Achievements().Achievements();
    const auto finish = BaseQuest::QuestEvent::Handler::Bind(this, &QuestManager::CompleteAchievement);
    const auto increment = BaseQuest::QuestEvent::Handler::Bind(this, &QuestManager::IncrementAchievement);
    for (const auto& row : rows) {
        if (!row) continue;
        auto quest = QuestKinds::Make(row->QuestType());
        if (!quest || row->Description().empty()) continue;
        auto entry = platform.find(row->Description());
        // An achievement the platform does not know, or has already unlocked, gets no quest and so
        // costs no counting.
        if (entry == platform.end() || entry->second.unlock) continue;
        quest->SetLocalData(row.get());
        // The description is the key of the platform's entry; CompleteAchievement and
        // IncrementAchievement pass it back unchanged to name the achievement.
        quest->description = row->Description();
        quest->IsQuestAchievement = true;
        quest->currentCount(entry->second.step);
        // The platform already holds the progress the quest starts from.
        achievementReported[quest->id] = quest->currentCount();
        // Init runs after the mark is set but before the handlers are attached. If it raised the
        // count from 4 to 6, nothing would be sent yet, and a later increment to 7 would report 3.
        quest->Init();
        AddOnce(quest->OnFinish, finish);
        AddOnce(quest->OnIncrement, increment);
        mapAchievementGoogle[quest->id] = quest;
        // This check comes last because it may finish the quest at once, and CompleteAchievement
        // needs the handlers and the mark in place by then.
        QuestKinds::CheckCompleteAchievement(*quest);
    }
}

void QuestManager::CompleteAchievement(BaseQuest* quest) {
    if (!quest || !SocialManager::Instance) return;
    SocialManager::Instance->Achievements().UnlockAchievement(quest->description);
    if (ZQAnalytics::Instance) ZQAnalytics::Instance->LogUnlockAchievement(quest->description);
    // Any gain not yet reported goes out before CompleteAllQuest runs, while the count is still
    // the one the quest finished with.
    IncrementAchievement(quest);
    quest->CompleteAllQuest();
}

void QuestManager::IncrementAchievement(BaseQuest* quest) {
    if (!quest || !SocialManager::Instance) return;
    // The platform adds up steps: report what the quest gained since its last report, never its
    // whole count again. A count that went down (a new level) only moves the mark.
    auto mark = achievementReported.find(quest->id);
    if (mark == achievementReported.end()) return; // not one of this load's achievement quests
    const int count = quest->currentCount();
    // With the mark at 5, a count of 8 sends 3 and moves the mark to 8. If the count then drops to
    // 0, the gain is -8: nothing is sent and the mark becomes 0, so a later count of 2 sends 2.
    const int gain = count - mark->second;
    mark->second = count;
    if (gain > 0) SocialManager::Instance->Achievements().IncrementAchievement(quest->description, gain);
}
