// The live events in the game as main() starts it, headless: the schedule the embedded game
// server ships is fetched and applied, the quest-driven events open with their quests bound to
// the saved records, and they count the play.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "AppOptions.h"
#include "HeadlessGame.h"
#include "MainMenuController.h"
#include "data/hub/BaseData.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "engine/ui/UIModule.h"
#include "foundation/events/EventManager.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/framework/EventService.h"
#include "liveops/events/records/QuestEventRecords.h"
#include "meta/quests/quest/QuestManager.h"
#include "state/framework/AutoSaveData.h"
#include "state/user/BaseUser.h"

namespace fs = std::filesystem;

TEST(LiveEventsStartupTest, TheRunningGameAppliesTheServersScheduleToTheQuestEvents) {
    const fs::path dir = fs::temp_directory_path() / ("gw_events_startup_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::ui::RegisterComponents();
    Singleton<BaseData>::Reset();
    BaseUser::ResetInstance();
    AutoSaveData::ClearStack();
    QuestManager::Reset();
    EventService::Instance().IsUpdateEvent = false;
    {
        HeadlessGame game;
        ASSERT_TRUE(game.Start(dir, "events-startup-secret"));
        engine::Runtime& runtime = *game.runtime;
        // The fetch the world map makes at its start.
        bool answered = false, applied = false;
        EventService::Instance().GetAllEvent([&](bool ok) { answered = true; applied = ok; }, false);
        for (int f = 0; f < 1200 && !answered; ++f) runtime.Step();
        ASSERT_TRUE(answered);
        ASSERT_TRUE(applied);
        EXPECT_EQ(EventRecords::GetNumberEventOpen(), 6) << "the shipped schedule runs the six quest events now";
        QuestList limited = QuestManager::Instance().GetEventQuests(EventType::LIMITED_TIME_QUEST);
        ASSERT_FALSE(limited.empty());
        for (const auto& q : limited) EXPECT_NE(q->GetData(), nullptr) << "bound to today's saved set";
        // A battle played counts into today's set of the saved record.
        LimitedTimeQuestData& record = EventRecords::LimitedTimeQuest();
        EventManager::OnFinishGame(false);
        EXPECT_EQ(record.GetQuest(record.DayIndex).Get(0)->Count, 1);
        game.Stop();
    }
    MainMenuController::OnReady() = nullptr;
    QuestManager::Reset();
    EventService::Instance().IsUpdateEvent = false;
    fs::remove_all(dir);
}
