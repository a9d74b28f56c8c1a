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
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "state/framework/StateTypes.h"
#include "state/framework/BaseItem.h"
#include "foundation/scenes/NxController.h"

class AnalyticsData;
class GameController;
class UIManager;
namespace engine {
class Animator;
class Camera;
class Object;
} // namespace engine
namespace Gameplay {
class FBX_Effect;
}
namespace engine::ui {
class Button;
class Canvas;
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
    // The player's analytics record, taken when the scene is created.
    AnalyticsData* dataGA = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void OnShow() override;
    void Update() override;
    // The battle's loading screen has completed: the back key reaches the scene.
    void HandleOnLoadingComplete();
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
    // Queues the analytics, guide, progress and quest records for saving, in that order.
    static void SaveData();
    // The graphics quality: the button of the saved one (0 low, 1 medium, 2 high) is the one
    // that cannot be pressed.
    void Refresh();
    void OnQualitySettingsChanged(int value);
    engine::Ref<engine::ui::Button> lowQuality, mediumQuality, highQuality;

private:
    bool routed_ = true;
};

// The helper of one result presentation (victory or defeat), called by its animation's events:
// a star sound and burst as each star lands, the victory bursts, and at the end the gem count.
class SoundStarVictory : public engine::Component {
public:
    Gameplay::FBX_Effect* effects = nullptr;
    std::vector<engine::Object*> ListStart;      // the presentation's star objects
    std::vector<engine::Vec3> listEfxVictory;    // where the victory bursts go
    std::function<void()> ShowEffecGemCallback;  // set by the popup

    void Awake() override;
    // Star `i`, when shown: the STAR sound and burst 0 at the star.
    void PlaySoundStar(int i);
    // Burst 1 at each victory point in turn, one a frame.
    engine::Routine IShowEffectVictory();
    void ShowEffectGem();
    int starSounds = 0;  // stars that sounded (for the popup's own checks)
};

// The result popup's replay button: greyed after a won hero trial (the trial is over), live
// otherwise.
class RewardStateBtn : public engine::Component {
public:
    engine::ui::Button* startBtn = nullptr;
    void SetData(Data::GameMode gameMode, bool isVictory);
};

class RewardPopupScene : public NxController {
public:
    std::shared_ptr<RewardGamePlayData> data;
    PopupCallbackType callbackType = PopupCallbackType::None;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* lbGem = nullptr;
    engine::ui::Image* banner = nullptr;
    // The two presentations, each an animator with an "idle" trigger and its helper.
    engine::Animator* myAnimVictory = nullptr;
    engine::Animator* myAnimLose = nullptr;
    SoundStarVictory* effectVictory = nullptr;
    SoundStarVictory* effectLose = nullptr;
    Gameplay::FBX_Effect* effects = nullptr;
    // The earned stars over their frames; the pictures: 0 normal, 1 nightmare, 2 hell.
    std::vector<engine::ui::Image*> listStar, listStarBg;
    std::vector<std::string> listSpriteStar = {"UI/Hud/star", "UI/Hud/star_nightmare", "UI/Hud/star_hell"};
    engine::Object* starFakeGo = nullptr;  // the decoration of a nightmare or hell win
    engine::Object* GemGo = nullptr;       // the gem count block
    RewardStateBtn* stateBtn = nullptr;
    engine::Object* gemBonusGo = nullptr; // the rewarded-video offer
    engine::ui::Text* lbGemBonus = nullptr;
    // The popup's canvas: drawn by the battle camera above the HUD, with the dimming shield of
    // its level just beneath it (given back to the scene manager's camera when the popup goes).
    engine::ui::Canvas* canvas = nullptr;
    int shownGem = 0;
    // The video's reward: the battle's gems, at least 10.
    Data::BaseItem giftRewardVideo;
    // The video button works once the gem count has finished, and pays once per popup.
    bool canClickAds = false;

    void Awake() override;
    void OnEnable() override;
    void OnSet(const std::any& data) override;
    void OnShow() override;
    void OnDisable() override;
    void OnBackKeyPressed() override {}
    // Puts the canvas (and the shield under it) on the battle camera, sorted over the battle
    // screen's own canvases.
    void PlaceOnBattleCamera();
    void OnClickBtn(int choice);
    // The seasonal events' gifts of this battle, granted and shown in the gift popup.
    void CheckShowGiftBonus();
    void OnClickRewardVideoBtn();
    // The end of the presentation's star animation: the gem count and the event gifts.
    void HandleShowEffecCallback();
    bool gemCountStarted = false;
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
    void GiveShieldBack();
    engine::Ref<engine::ui::Canvas> shieldCanvas_;
    engine::Ref<engine::Camera> shieldCamera_;
    int shieldOrder_ = 0;
};
