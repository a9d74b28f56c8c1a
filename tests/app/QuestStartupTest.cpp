// The quests in the game as main() starts it, headless: read and bound to the saved records at
// the end of the data step, counting battles, and claimed into the player's currencies.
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
#include "meta/quests/quest/QuestClaim.h"
#include "meta/quests/quest/QuestManager.h"
#include "state/framework/AutoSaveData.h"
#include "state/progress/Money.h"
#include "state/quests/Quest.h"
#include "state/user/BaseUser.h"

namespace fs = std::filesystem;

// Takes one full start of the game on an empty data directory, then drives a single achievement of
// the USE type until it can be claimed, and claims it. Item events sent through the static event
// manager raise its count, and the claim pays into the shared user's money, so the test reads the
// crystals before and after. The shared instances are reset before the start, so nothing an
// earlier test left in this process is counted.
TEST(QuestStartupTest, TheRunningGameReadsCountsAndPaysQuests) {
    const fs::path dir = fs::temp_directory_path() / ("gw_quest_startup_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::ui::RegisterComponents();
    Singleton<BaseData>::Reset();
    BaseUser::ResetInstance();
    AutoSaveData::ClearStack();
    QuestManager::Reset();
    {
        // The inner scope destroys the game before the quest instance is reset and the directory
        // is deleted.
        HeadlessGame game;
        ASSERT_TRUE(game.Start(dir, "quest-startup-secret"));
        engine::Runtime& runtime = *game.runtime;
        runtime.RunFrames(3);

        ASSERT_TRUE(QuestManager::HasInstance()) << "the data step read the quests";
        QuestManager& m = QuestManager::Instance();
        auto achievements = m.GetQuest(QuestType::Achievement)->GetQuests(-1);
        ASSERT_TRUE(achievements && !achievements->empty());
        for (const auto& q : *achievements) EXPECT_NE(q->GetData(), nullptr) << "bound to the saved record";

        // The first achievement counts kills of whole battles; the one of items counts each use.
        std::shared_ptr<BaseQuest> items;
        // There is no break, so with several achievements of this type the last one in the list is
        // used.
        for (const auto& q : *achievements)
            if (q->questType == QUEST_TYPE::USE) items = q;
        ASSERT_TRUE(items);
        // One event is sent for each unit of Count(), after which the quest has to be claimable.
        for (int i = 0; i < items->Count(); ++i) EventManager::OnUseItem(0, 1);
        ASSERT_TRUE(items->CanReceive());
        const float crystals = BaseUser::Instance().MoneyData().Crystal();
        bool paid = false;
        // The callback sets a local that is checked on the next line, so the claim has to answer
        // before Claim returns.
        QuestClaim::Claim(QuestType::Achievement, items, [&](bool ok, const LocalData::GiftList&) { paid = ok; });
        EXPECT_TRUE(paid);
        EXPECT_GT(BaseUser::Instance().MoneyData().Crystal(), crystals);
        EXPECT_EQ(items->level, 1) << "the achievement moved to its next level";
        game.Stop();
    }
    // The handler is static and outlives the game, so it is emptied for the tests that follow.
    MainMenuController::OnReady() = nullptr;
    QuestManager::Reset();
    fs::remove_all(dir);
}
