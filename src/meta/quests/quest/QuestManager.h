#pragma once
// The one registry of every quest: it creates the quest object of each kind, owns the three
// containers of the quest screen (daily, weekly, achievements) and the quest sets of the live
// events, keeps the quests that mirror the platform's achievements and renews the encyclopedia
// tracker. It builds the normal quests at start-up and after a restore, rebinds the event quests
// on a new day and refreshes every text on a language change.
//
// The live events register their quest sets by EventType (RegisterEventQuestSet, before the
// registry is made); they then reach them only through the entry points below.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "foundation/core/Callback.h"
#include "meta/quests/quest/BaseQuest.h"
#include "meta/quests/quest/EventType.h"
#include "meta/quests/quest/IEventQuest.h"

class QuestContainer;
namespace engine {
class Component;
}

// The tabs of the quest screen.
enum class QuestType : int { Daily = 0, Weekly = 1, Achievement = 2 };

class QuestManager {
public:
    // How the registry makes and reaches a live event's quest set.
    struct EventQuestSet {
        std::function<std::unique_ptr<IEventQuest>()> create;
        // Whether the event is open now; unset: always. A closed event's set is not read or bound
        // by the entry points.
        std::function<bool()> isOpen;
        // The saved records the set is bound to; unset or null: the set reads its own.
        std::function<QuestMapType*()> records;
        // Replaces the plain binding (UpdateDataQuests with `records`) for the sets whose binding
        // depends on the event's day.
        std::function<void(IEventQuest&)> update;
        // Fills the saved records when they are due (none yet, or the day is over) before a read
        // binds the set to them; unset: the records are filled elsewhere. A set bound to no
        // record would count in memory only, and the later refill would drop those counts.
        std::function<void()> fillRecords = nullptr;
        // The read runs only while the event is open (the seven-day new-user, battle-order and
        // enhance-support sets keep their quests while closed); it then refreshes the texts
        // and binds at once where the set asks for it.
        bool readOnlyWhileOpen = false;
        bool readRefreshes = false;
        bool readBinds = false;
    };
    static void RegisterEventQuestSet(EventType type, EventQuestSet set);
    static void ClearEventQuestSets();

    static QuestManager& Instance();
    static bool HasInstance();
    // Forgets the registry (its quests are cleaned); the next Instance() makes a fresh one.
    static void Reset();

    QuestManager();
    ~QuestManager();
    QuestManager(const QuestManager&) = delete;
    QuestManager& operator=(const QuestManager&) = delete;

    // ---- creating quests ----
    // A new quest of the kind's class, not yet filled; none (logged) for NONE and unknown kinds.
    static std::shared_ptr<BaseQuest> CreateQuest(QUEST_TYPE questType);
    // Every kind but KILL, KILL_BY and ONLINE_VIP stores each count change through its container.
    static bool CanSaveDataIncrement(QUEST_TYPE questType);
    // KILL and KILL_BY count during a battle and queue their save target when it ends.
    static bool CanSetAutoSave(QUEST_TYPE questType);

    // ---- lookup ----
    IEventQuest* GetQuest(QuestType type) const;
    // None, logged, for an event without a quest set.
    IEventQuest* GetQuest(EventType type) const;
    // The same without a log line for a kind no one registered.
    IEventQuest* FindQuest(EventType type) const {
        auto it = mapEvent.find(type);
        return it == mapEvent.end() ? nullptr : it->second.get();
    }

    // ---- start-up and rebuilding ----
    void Init();
    void ReadDailyQuestNormal();
    void ReadWeeklyQuestNormal();
    void ReadAchievementQuestNormal();
    // The platform's achievements as quests (after the platform layer loaded them).
    void ReadAchievementData();
    const std::map<int, std::shared_ptr<BaseQuest>>& AchievementQuests() const { return mapAchievementGoogle; }
    BaseQuest* NewEnemyQuestInstance() const { return newEnemyQuest.get(); }

    void OnLanguageChange();
    void OnRestoreData();
    void OnNewDay();
    // Each showing of the world map: the daily and weekly records start over when due.
    void OnWorldMapActive(engine::Component* sender, const std::any& param);

    // ---- the live events' entry points ----
    void ReadEventQuests(EventType type);
    void UpdateEventQuests(EventType type);
    QuestList GetEventQuests(EventType type, int index = -1) const;
    int GetCountEventCanReceive(EventType type) const;

    void ReadQuestTripleEvent() { ReadEventQuests(EventType::TRIPLE_EVENT); }
    void UpdateTripleEventData() { UpdateEventQuests(EventType::TRIPLE_EVENT); }
    QuestList GetTripleEventQuests() const { return GetEventQuests(EventType::TRIPLE_EVENT); }
    int GetCountTripleEventCanReceive() const { return GetCountEventCanReceive(EventType::TRIPLE_EVENT); }
    void ReadQuestChallengeSevenEvent() { ReadEventQuests(EventType::CHALLENGE_SEVEN_DAY); }
    void UpdateChallengeSeventEventData() { UpdateEventQuests(EventType::CHALLENGE_SEVEN_DAY); }
    QuestList GetChallengeSeventEventQuests() const { return GetEventQuests(EventType::CHALLENGE_SEVEN_DAY); }
    int GetCountChallengeSeventEventCanReceive() const { return GetCountEventCanReceive(EventType::CHALLENGE_SEVEN_DAY); }
    void ReadQuestOnlineEvent() { ReadEventQuests(EventType::ONLINE); }
    void UpdateOnlineEventData() { UpdateEventQuests(EventType::ONLINE); }
    QuestList GetOnlineEventQuests() const { return GetEventQuests(EventType::ONLINE); }
    int GetCountOnlineEventCanReceive() const { return GetCountEventCanReceive(EventType::ONLINE); }
    // The online-time event's check-in day moved to yesterday (the online event installs it).
    static inline std::function<void()> resetNewDayOnlineCheckIn;
    void ResetNewDayOnlineCheckIn() {
        if (resetNewDayOnlineCheckIn) resetNewDayOnlineCheckIn();
    }
    void ReadQuestActivityEvent() { ReadEventQuests(EventType::ACTIVITY_GIFT); }
    void UpdateActivityGiftEventData() { UpdateEventQuests(EventType::ACTIVITY_GIFT); }
    QuestList GetActivityQuests(int dayIndex) const { return GetEventQuests(EventType::ACTIVITY_GIFT, dayIndex); }
    bool ActivityEventCheckCanReceive(int dayIndex) const;
    bool ActivityEventCheckComplete(int dayIndex) const;
    bool ActivityEventCheckReceived(int dayIndex) const;
    int GetCountActivityEventCanReceive() const { return GetCountEventCanReceive(EventType::ACTIVITY_GIFT); }
    void ReadLimitedTimeQuest() { ReadEventQuests(EventType::LIMITED_TIME_QUEST); }
    void UpdateLimitedTimeQuestEventData() { UpdateEventQuests(EventType::LIMITED_TIME_QUEST); }
    void ReadRefundQuest() { ReadEventQuests(EventType::REFUND_EVENT); }
    void UpdateRefundQuestData() { UpdateEventQuests(EventType::REFUND_EVENT); }
    void ReadChristmasQuest() { ReadEventQuests(EventType::NEW_CHRISTMAS); }
    void UpdateChrismasQuestData() { UpdateEventQuests(EventType::NEW_CHRISTMAS); }
    void ReadSevenDayNewUserQuest() { ReadEventQuests(EventType::SEVEN_DAY_QUEST); }
    void UpdateSevenDayNewUserQuestData() { UpdateEventQuests(EventType::SEVEN_DAY_QUEST); }
    void ReadBattleOrderDailyQuest() { ReadEventQuests(EventType::BATTLE_ORDER_DAILY_QUEST); }
    void ReadBattleOrderAdvanceQuest() { ReadEventQuests(EventType::BATTLE_ORDER_ADVANCE_QUEST); }
    void ReadEnhanceSupportDailyQuest() { ReadEventQuests(EventType::ENHANCE_SUPPORT_DAILY_QUEST); }
    void ReadEnhanceSupportAdvanceQuest() { ReadEventQuests(EventType::ENHANCE_SUPPORT_ADVANCE_QUEST); }
    void UpdateEnhanceSupportDailyQuestData() { UpdateEventQuests(EventType::ENHANCE_SUPPORT_DAILY_QUEST); }
    void UpdateEnhanceSupportAdvanceQuestData() { UpdateEventQuests(EventType::ENHANCE_SUPPORT_ADVANCE_QUEST); }
    void ReadBattleOrderQuest() {
        ReadBattleOrderDailyQuest();
        ReadBattleOrderAdvanceQuest();
    }
    void ReadEnhanceSupportQuest() {
        ReadEnhanceSupportDailyQuest();
        ReadEnhanceSupportAdvanceQuest();
    }
    void UpdateEnhanceSupportQuestData() {
        UpdateEnhanceSupportDailyQuestData();
        UpdateEnhanceSupportAdvanceQuestData();
    }
    // After every load of the server's event list: every set read, then bound, in the fixed order.
    void ReadQuestEventData();
    void UpdateEventQuestData();

    // The fixed order of the event quest sets.
    static const std::vector<EventType>& EventOrder();

private:
    void ReadNormalQuests();
    void ReadContainer(QuestType type);
    QuestMapType* RecordsOf(QuestType type) const;
    void CompleteAchievement(BaseQuest* quest);
    void IncrementAchievement(BaseQuest* quest);

    std::map<QuestType, std::unique_ptr<QuestContainer>> mapQuest;
    std::map<EventType, std::unique_ptr<IEventQuest>> mapEvent;
    std::map<int, std::shared_ptr<BaseQuest>> mapAchievementGoogle;
    // Per achievement quest: the count the platform was last told of.
    std::map<int, int> achievementReported;
    std::shared_ptr<BaseQuest> newEnemyQuest;
    gw::Callback<> languageHandler_, restoreHandler_, newDayHandler_;
};
