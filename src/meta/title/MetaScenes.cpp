#include "meta/title/MetaScenes.h"

#include "foundation/scenes/NxApplication.h"
#include "meta/heroroom/HeroRoomScenes.h"
#include "meta/heroroom/LevelUpScene.h"
#include "meta/heroroom/SelectHeroScene.h"
#include "meta/heroroom/UpgradeScene.h"
#include "meta/title/AccountScene.h"
#include "meta/title/MainMenuScene.h"
#include "meta/title/WorldMapController.h"
#include "meta/title/WorldMapSettingScene.h"

namespace MetaScenes {
void Register() {
    NxApplication::RegisterController<MainMenuScene>("MainMenu");
    NxApplication::RegisterController<WorldMapController>("WorldMap");
    NxApplication::RegisterController<WorldMapSettingScene>(WorldMapSettingScene::SCENE_NAME);
    NxApplication::RegisterController<BackupRestorePopupScene>("BackupRestorePopupScene");
    // The named account: its popup, the sign-in it asks for, and the login controller's question.
    NxApplication::RegisterController<AccountScene>(AccountScene::SCENE_NAME);
    AccountScene::Install();
    NxApplication::RegisterScene("CreditScene", [](engine::Object* r) {
        r->AddComponent<TextPopupScene>("setting/credit", "credit/credit_text");
    });
    NxApplication::RegisterScene("NewsFeedScene", [](engine::Object* r) {
        r->AddComponent<TextPopupScene>("setting/news", "news_feed/news_feed");
    });
    NxApplication::RegisterScene("FeedbackBetaScene", [](engine::Object* r) {
        r->AddComponent<TextPopupScene>("setting/feedback", "feedback/feedback_text");
    });
    NxApplication::RegisterController<SelectHeroScene>("SelectHeroScene");
    NxApplication::RegisterController<UpgradeScene>("UpgradeScene");
    NxApplication::RegisterController<LevelUpScene>("HeroLevelUpScene");
    NxApplication::RegisterController<BuyHeroPopupScene>("BuyHeroPopupScene");
    // The world map's hero and encyclopedia buttons open these.
    HeroRoomScenes::Register();
}
} // namespace MetaScenes
