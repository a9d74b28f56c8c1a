// Battles counted by every "play battles" quest of the running game, headless: the quest tabs
// and the event tabs show every battle played, each kept in a saved record, from the first
// battle after the event list opened an event through the returns to the world map between.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

#include "AppOptions.h"
#include "HeadlessGame.h"
#include "MainMenuController.h"
#include "data/hub/BaseData.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "engine/ui/UIModule.h"
#include "foundation/events/EventManager.h"
#include "liveops/events/framework/EventService.h"
#include "meta/quests/quest/QuestManager.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "state/framework/AutoSaveData.h"
#include "state/quests/Quest.h"
#include "state/user/BaseUser.h"

namespace fs = std::filesystem;

namespace {
// Holds a share of the quest, so it stays alive while the checks run; the label only names its
// place in failure messages.
struct Shown {
    std::string where;
    std::shared_ptr<BaseQuest> quest;
};

// Walks the three quest tabs and the listed events and keeps the quests whose quest type and
// target type are both PLAY. A quest reachable by several routes appears once, labelled with the
// place that gave it first.
std::vector<Shown> PlayQuests() {
    std::vector<Shown> out;
    std::set<const BaseQuest*> seen;
    // An empty optional adds nothing. The insert into seen comes last in the condition, so only
    // matching quests are remembered, and out keeps each of them alive, so no address in seen can
    // be reused by another quest.
    auto take = [&](const std::string& where, const std::optional<QuestList>& list) {
        if (!list) return;
        for (const auto& q : *list)
            if (q && q->questType == QUEST_TYPE::PLAY && q->targetType == TARGET_TYPE::PLAY && seen.insert(q.get()).second)
                out.push_back({where, q});
    };
    QuestManager& m = QuestManager::Instance();
    for (QuestType t : {QuestType::Daily, QuestType::Weekly, QuestType::Achievement})
        if (IEventQuest* set = m.GetQuest(t)) take("quest tab " + std::to_string(int(t)), set->GetQuests(-1));
    // Events with no quest set are skipped. Each set is asked for days -1 to 7, nine calls, and a
    // quest returned for several days is still kept once.
    for (EventType t : {EventType::TRIPLE_EVENT, EventType::CHALLENGE_SEVEN_DAY, EventType::ONLINE, EventType::ACTIVITY_GIFT,
                        EventType::LIMITED_TIME_QUEST, EventType::REFUND_EVENT, EventType::NEW_CHRISTMAS,
                        EventType::SEVEN_DAY_QUEST, EventType::BATTLE_ORDER_DAILY_QUEST, EventType::BATTLE_ORDER_ADVANCE_QUEST,
                        EventType::ENHANCE_SUPPORT_DAILY_QUEST, EventType::ENHANCE_SUPPORT_ADVANCE_QUEST})
        if (IEventQuest* set = m.FindQuest(t))
            for (int day = -1; day < 8; ++day) take("event " + std::to_string(int(t)), set->GetQuests(day));
    return out;
}
} // namespace

TEST(PlayCountStartupTest, EveryPlayQuestShowsTheBattlesPlayed) {
    const fs::path dir = fs::temp_directory_path() / ("gw_play_count_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // These singletons outlive a single test, so they are emptied before the game starts on its
    // new folder.
    engine::ui::RegisterComponents();
    Singleton<BaseData>::Reset();
    BaseUser::ResetInstance();
    AutoSaveData::ClearStack();
    QuestManager::Reset();
    EventService::Instance().IsUpdateEvent = false;
    {
        HeadlessGame game;
        ASSERT_TRUE(game.Start(dir, "play-count-secret"));
        engine::Runtime& runtime = *game.runtime;
        // Steps the runtime until the callback has run, for at most 1200 frames. Whether the fetch
        // succeeded is ignored here.
        auto fetch = [&] {
            bool answered = false;
            EventService::Instance().GetAllEvent([&](bool) { answered = true; }, false);
            for (int f = 0; f < 1200 && !answered; ++f) runtime.Step();
            ASSERT_TRUE(answered);
        };
        runtime.RunFrames(300);
        // The hook may be unset, so it is tested before the call.
        if (WorldMapEvents::updateEventData) WorldMapEvents::updateEventData();
        BaseUser::Instance().DailyQuestUserData().CalculateQuest();
        fetch();
        runtime.RunFrames(3);
        for (int battle = 1; battle <= 3; ++battle) {
            EventManager::OnStartGame();
            EventManager::OnFinishGame(false);
            runtime.RunFrames(3);
            const std::vector<Shown> shown = PlayQuests();
            // Without this minimum, an empty list would pass the loop below with nothing checked.
            ASSERT_GE(shown.size(), 3u) << "the daily list and the event tabs each have one";
            for (const Shown& s : shown) {
                SCOPED_TRACE(s.where + ", quest " + std::to_string(s.quest->id) + ", after battle " + std::to_string(battle));
                // The count stops at the quest's target: with a target of 2, the three battles
                // must show 1, 2, 2. Equality also catches a battle counted twice.
                EXPECT_EQ(s.quest->currentCount(), std::min(battle, s.quest->Count())) << "every battle counted once";
                EXPECT_NE(s.quest->GetData(), nullptr) << "the count is kept in a saved record";
                // A failed EXPECT_NE does not leave the test, so the record is tested again before
                // it is read.
                if (s.quest->GetData()) {
                    EXPECT_EQ(s.quest->GetData()->Count, s.quest->currentCount());
                }
            }
            // Back on the world map.
            if (WorldMapEvents::updateEventData) WorldMapEvents::updateEventData();
            // Recalculating and fetching again must neither lose nor repeat a count; the next
            // battle's exact comparison would show either.
            BaseUser::Instance().DailyQuestUserData().CalculateQuest();
            BaseUser::Instance().WeeklyQuestUserData().CalculateQuest();
            fetch();
            runtime.RunFrames(3);
        }
        // Saves and closes the store while the game still exists; the end of the block then
        // destroys it, before the folder is removed.
        game.Stop();
    }
    MainMenuController::OnReady() = nullptr;
    QuestManager::Reset();
    EventService::Instance().IsUpdateEvent = false;
    fs::remove_all(dir);
}
