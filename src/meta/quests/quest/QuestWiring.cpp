/*
 * Fills in the callbacks through which start-up, the state layer and the achievements reach
 * QuestManager, and registers the quest controller under its scene name.
 */
#include "meta/quests/quest/QuestWiring.h"

#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/RootScene.h"
#include "meta/quests/quest/QuestManager.h"
#include "meta/quests/quest/QuestScene.h"
#include "server/account/ZQAchievements.h"
#include "state/framework/StateServices.h"

namespace QuestWiring {

void RegisterScenes() { NxApplication::RegisterController<QuestScene>(QuestScene::SCENE_NAME); }

void Install() {
    // The lambda fetches the manager when it is called, so running Install does not itself build
    // the quests.
    RootScene::Services().questInit = [] { QuestManager::Instance().Init(); };
    StateHooks& h = StateServices::Hooks();
    h.readDailyQuests = [] { QuestManager::Instance().ReadDailyQuestNormal(); };
    h.readWeeklyQuests = [] { QuestManager::Instance().ReadWeeklyQuestNormal(); };
    ZQAchievements::OnLoaded = [] { QuestManager::Instance().ReadAchievementData(); };
    RegisterScenes();
}

} // namespace QuestWiring
