#include "meta/title/MetaScenes.h"

#include "foundation/scenes/NxApplication.h"
#include "meta/heroroom/HeroRoomScenes.h"
#include "meta/heroroom/LevelUpScene.h"
#include "meta/heroroom/SelectHeroScene.h"
#include "meta/heroroom/upgrades/UpgradeScene.h"
#include "foundation/scenes/NxSceneManager.h"
#include "meta/title/AccountScene.h"
#include "meta/title/AchievementsScene.h"
#include "meta/title/BackupRestorePopupScene.h"
#include "meta/title/MainMenuScene.h"
#include "meta/title/SettingInfoScenes.h"
#include "meta/worldmap/WorldMapController.h"
#include "meta/title/WorldMapSettingScene.h"
#include "server/account/LocalAccountService.h"

namespace MetaScenes {
void Register() {
    NxApplication::RegisterController<MainMenuScene>("MainMenu");
    NxApplication::RegisterController<WorldMapController>("WorldMap");
    NxApplication::RegisterControllers<WorldMapSettingScene, SettingPopupScene, BackupRestorePopupScene,
                                       RestorePopupScene, CreditScene, NewsFeedScene, FeedbackBetaScene,
                                       AchievementsScene>();
    // The named account: its popup, the sign-in it asks for, and the login controller's question.
    NxApplication::RegisterController<AccountScene>(AccountScene::SCENE_NAME);
    AccountScene::Install();
    // The desktop's game account shows its achievements in the game's own screen.
    LocalAccountService::Instance().SetAchievementsScreen([] {
        if (auto* m = NxSceneManager::Instance()) m->PopUp(AchievementsScene::SCENE_NAME);
    });
    NxApplication::RegisterController<SelectHeroScene>("SelectHeroScene");
    NxApplication::RegisterController<UpgradeScene>("UpgradeScene");
    NxApplication::RegisterController<LevelUpScene>("HeroLevelUpScene");
    NxApplication::RegisterController<BuyHeroPopupScene>("BuyHeroPopupScene");
    // The world map's hero and encyclopedia buttons open these.
    HeroRoomScenes::Register();
}
} // namespace MetaScenes
