#pragma once
#include <functional>
// The battle screen "GamePlay" and the two popups of a battle, as scene controllers: the
// battle screen starts the battle controller when it has been shown and turns the back key,
// the pause and speed buttons and the return from the background into actions on the game
// clock; the pause popup stops the clock while it is open and hands the player's choice
// (resume, replay, quit) to the end-of-battle router when it closes; the reward popup shows
// victory or defeat with the stars and the gems won and routes the player's choice.
#include <memory>

#include <vector>

#include "battle/game/RewardGamePlayData.h"
#include "engine/core/Handle.h"
#include "state/framework/BaseItem.h"
#include "foundation/scenes/NxController.h"

class GameController;
class UIManager;
namespace engine {
class Object;
}
namespace engine::ui {
class Button;
class Text;
class Image;
} // namespace engine::ui

class GamePlayScene : public NxController {
public:
    static GamePlayScene* Instance() { return instance_.Get(); }
    // Registers the battle screen and its popups by name, and installs the end of a battle
    // (BattleWiring::InstallResultRoad).
    static void Register();

    GameController* controler = nullptr;
    UIManager* managerUI = nullptr;
    bool isOpenPopupQuit = false;

    void Awake() override;
    void OnDestroy() override;
    void OnShow() override;
    void OnBackKeyPressed() override;
    void OnClickPause();
    void OnClickBtnSpeed() { SpeedUpButton(); }
    // 1 -> 2 -> 1 (a stopped clock becomes 1); test builds also 3.
    static void SpeedUpButton();
    void OnApplicationPause(bool pauseStatus) override;

private:
    static inline engine::Ref<GamePlayScene> instance_;
    bool shown_ = false;
};

class PausePopupScene : public NxController {
public:
    float previousTimeScale = 1;
    PopupCallbackType popupCallbackType = PopupCallbackType::Exit;

    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClickExit();
    void OnClickQuit();
    void OnClickRestart();
    void HandleOnClickQuit(bool isOk);
    void HandleOnClickRestart(bool isOk);
    // The graphics quality: the button of the saved one (0 low, 1 medium, 2 high) is the one
    // that cannot be pressed.
    void Refresh();
    void OnQualitySettingsChanged(int value);
    engine::Ref<engine::ui::Button> lowQuality, mediumQuality, highQuality;

private:
    bool routed_ = true;
};

class RewardPopupScene : public NxController {
public:
    std::shared_ptr<RewardGamePlayData> data;
    PopupCallbackType callbackType = PopupCallbackType::None;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* lbGem = nullptr;
    engine::ui::Image* stars[3] = {nullptr, nullptr, nullptr};
    engine::ui::Image* banner = nullptr;
    engine::Object* gemBonusGo = nullptr; // the rewarded-video offer
    engine::ui::Text* lbGemBonus = nullptr;
    int shownGem = 0;
    // The video's reward: the battle's gems, at least 10.
    Data::BaseItem giftRewardVideo;
    // The video button works once the gem count has finished, and pays once per popup.
    bool canClickAds = false;

    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnShow() override;
    void OnDisable() override;
    void OnBackKeyPressed() override {}
    void OnClickBtn(int choice);
    // How many stars of which tier (0 normal, 1 nightmare, 2 hell) a result shows.
    static void StarsOf(int numberStar, int& shown, int& tier);
    // The seasonal events' gifts of this battle, granted and shown in the gift popup.
    void CheckShowGiftBonus();
    void OnClickRewardVideoBtn();
    // The gifts that the running seasonal events pay for the battle just ended (granted by the
    // call; the live events install it) and for the popup's watched video.
    static inline std::function<std::vector<Data::BaseItem>(bool isVictory, int wave)> eventGifts;
    static inline std::function<std::vector<Data::BaseItem>(int wave)> eventVideoGifts;
    // The rewarded video of the battle's end (the ads road installs both).
    static inline std::function<bool()> canShowVideo;
    static inline std::function<void(std::function<void(bool watched)>)> showVideo;
    // The sale offered after some campaign and challenge battles (the live events install it):
    // it opens one offer, or none, and runs `closed` when that is over.
    static inline std::function<void(const RewardGamePlayData* result, std::function<void()> closed)> offerBundle;

private:
    engine::Routine IShowEffectGem();
};
