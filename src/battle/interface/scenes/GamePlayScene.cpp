/*
 * Runs the battle screen and its two popups, from the start of the battle to the choice made after
 * it. Register ties the scene names to their builders; GamePlayScene then starts the controller on
 * its first show and handles the back key, pausing and speed. The pause popup stops the clock and
 * carries out its choice as it is disabled. The reward popup takes the result in OnSet, presents
 * it in OnShow, counts the gems when an animation message says so, and passes the button's choice
 * to SaveDataEndGame. All of them share the engine's time scale, so each resets it on leaving.
 */
#include "battle/interface/scenes/GamePlayScene.h"

#include "foundation/time/TimeManager.h"
#include "state/shop/RandomEventAndBundle.h"

#include "battle/game/GameController.h"
#include <algorithm>

#include "battle/core/GameData.h"
#include "battle/core/StartGameData.h"
#include "battle/game/CheckConditionService.h"
#include "battle/interface/hud/CameraController.h"
#include "battle/interface/BattleWiring.h"
#include "battle/interface/hud/UIManager.h"
#include "battle/interface/scenes/BattleScene.h"
#include "battle/interface/scenes/DialogPopupScene.h"
#include "battle/interface/scenes/GamePlayUtils.h"
#include "battle/interface/scenes/TrialHeroConditionService.h"
#include "data/hub/BaseData.h"
#include "battle/interface/features/Twinkling.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/core/Object.h"
#include "foundation/scenes/SceneUtils.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "data/items/ItemType.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/popups/StandardPopups.h"
#include "foundation/scenes/LoadingBar.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneNameConstants.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/UiSkin.h"
#include "state/progress/Info.h"
#include "state/quests/Quest.h"
#include "state/records/AnalyticsData.h"
#include "foundation/util/DeviceUtils.h"
#include "state/user/BaseUser.h"
#include "state/user/Setting.h"
#include "state/user/TutorialData.h"

using engine::Object;

// Must run before any of these names is opened. The battle scene is built by a function of its
// own, because its objects exist before the screen component is added; the popups build theirs in
// Awake.
void GamePlayScene::Register() {
    // The battle screen's end: its result is written and the result screen's choice routed here.
    BattleWiring::InstallResultRoad();
    NxApplication::RegisterScene("GamePlay", [](Object* root) {
        GameController* controller = BattleScene::BuildUnder(root);
        auto* scene = root->AddComponent<GamePlayScene>();
        scene->controler = controller;
        // Both fields are filled after AddComponent, so Awake does not read them and OnShow is
        // where they are first used. A build that returned no controller leaves both null.
        scene->managerUI = controller ? root->GetComponentInChildren<UIManager>(true) : nullptr;
    });
    NxApplication::RegisterController<PausePopupScene>("PausePopupScene");
    NxApplication::RegisterController<RewardPopupScene>("RewardPopupScene");
    NxApplication::RegisterController<DialogPopupScene>("DialogPopupScene");
    NxApplication::RegisterController<DialogEndGamePopupScene>("DialogEndGamePopupScene");
    // The first tutorial's quit question: the yes/no popup under its own name.
    NxApplication::RegisterController<RequirePopupScene>(SceneNameConstants::REQUIRE_QUIT_POPUP);
}

// ---- the battle screen ----

void GamePlayScene::Awake() {
    // Not cached: a closed battle scene is destroyed (the base's creation step is replaced).
    instance_ = this;
    dataGA = &BaseUser::Instance().AnalyticData();
    isOpenPopupQuit = false;
}

// Leaves nothing of the battle behind: the camera state goes to NONE and the clock to 1, so the
// next scene does not inherit a stopped or doubled speed. The instance is cleared if it still
// points here.
void GamePlayScene::OnDestroy() {
    if (auto* cam = CameraController::Instance()) cam->cameraState = CameraController::CameraState::NONE;
    if (instance_.Get() == this) instance_.Reset();
    engine::Time::SetTimeScale(1);
}

void GamePlayScene::OnShow() {
    // The screen can be shown again, for example after a popup over it; the flag keeps that from
    // starting the battle a second time.
    if (shown_) return;
    shown_ = true;
    // The HUD draws and takes the pointer with the battle camera (the scene manager's own
    // background camera is off while a battle runs).
    if (managerUI)
        if (auto* canvas = managerUI->gameObject()->GetComponent<engine::ui::Canvas>())
            if (auto* cam = CameraController::Instance()) canvas->SetWorldCamera(cam->myCamera);
    // Both condition services are set up for the selected mode before PlayGame starts the battle.
    CheckConditionService::Instance().Init(Gameplay::StartGameData::selectedMode);
    TrialHeroConditionService::Instance().Init();
    if (controler) controler->PlayGame();
    // The back key reaches the battle once its loading screen has completed.
    LoadingBar* bar = LoadingBar::Instance();
    if (bar && bar->IsShowLoading()) {
        // The loading screen may outlast this scene, so the handler goes through a weak reference.
        engine::Ref<GamePlayScene> self(this);
        bar->RegisterEventLoadingComplete(NoParamCallback::Owned(this, [self] {
            if (auto* s = self.Get()) s->HandleOnLoadingComplete();
        }));
    } else {
        HandleOnLoadingComplete();
    }
}

void GamePlayScene::HandleOnLoadingComplete() { SetCanProcessBackKey(true); }

// Outside the first tutorial the key pauses a running battle, or closes the top popup when the
// clock is stopped, and does nothing once the battle has ended. During the first tutorial it asks
// whether to leave instead.
void GamePlayScene::OnBackKeyPressed() {
    if (BaseUser::Instance().TutorialData().IsCompletFirstTutorial()) {
        if (GameController::isEndGame) return;
        if (engine::Time::timeScale() <= 0) {
            if (auto* s = NxSceneManager::Instance()) s->Close(false, {});
        } else {
            OnClickPause();
        }
        return;
    }
    auto* scenes = NxSceneManager::Instance();
    // Two guards against a second question: the flag covers the time from the request to the
    // answer, the stack check a popup already open.
    if (!scenes || isOpenPopupQuit || scenes->IsSceneInAnyStack(SceneNameConstants::REQUIRE_QUIT_POPUP)) return;
    isOpenPopupQuit = true;
    engine::Ref<GamePlayScene> self(this);
    RequirePopupData question;
    question.details = LocalizeUtils::GetText("popup/require_leave_battle");
    question.callback = PopUpUtils::BoolCallback([self](bool yes) {
        if (auto* s = self.Get()) {
            // Cleared on either answer, so that after a no the back key can ask again.
            s->isOpenPopupQuit = false;
            // Leaving the first tutorial map counts as having won it.
            if (yes)
                if (auto* gc = s->controler) gc->UpdateUI(true);
        }
    });
    scenes->PopUp(SceneNameConstants::REQUIRE_QUIT_POPUP, std::move(question), {}, {}, false, 1);
}

// Opens the pause popup unless the battle is over or the popup is already in a stack. The first
// callback locks the battle camera and the second frees it again.
void GamePlayScene::OnClickPause() {
    auto* scenes = NxSceneManager::Instance();
    if (!scenes || GameController::isEndGame || scenes->IsSceneInAnyStack("PausePopupScene")) return;
    scenes->PopUp("PausePopupScene", {}, NxCallBackDelegate([](NxController*) {
                      if (auto* cam = CameraController::Instance()) cam->cameraState = CameraController::CameraState::LOCK;
                  }),
                  NxCallBackDelegate([](NxController*) {
                      if (auto* cam = CameraController::Instance()) cam->cameraState = CameraController::CameraState::FREE;
                  }));
}

namespace {
// False as well when there is no LockScene instance.
bool IsTestBuild() { return LockScene::Instance && LockScene::Instance->IsTest; }
} // namespace

// Player builds step 1, 2, 1 and test builds 1, 2, 3, 1. A clock at 0 gives 1 in both, so the
// button also starts a stopped clock.
void GamePlayScene::SpeedUpButton() {
    // 1 and 2 in turn (a stopped clock becomes 1); test builds go on to 3.
    const float s = engine::Time::timeScale();
    float next = 1;
    if (IsTestBuild()) next = (s < 3 && s != 0) ? std::min(s + 1, 3.0f) : 1;
    else next = (s < 2 && s != 0) ? 2 : 1;
    engine::Time::SetTimeScale(next);
    if (auto* ui = UIManager::Instance()) ui->UpdateUISpeedUp(int(next));
}

void GamePlayScene::Update() {
    if (!IsTestBuild()) return;
    // Test builds: V wins the battle, L loses it, C adds 500 gold.
    if (engine::Input::GetKeyUp(SDLK_v) && controler) controler->UpdateUI(true);
    if (engine::Input::GetKeyUp(SDLK_l) && controler) controler->UpdateUI(false);
    if (engine::Input::GetKeyUp(SDLK_c)) {
        auto& data = Gameplay::GameData::Instance();
        data.Gold(data.Gold() + 500);
    }
}

// Leaving the app changes nothing here; on the return, a battle whose clock is running opens the
// pause popup so that it does not go on unattended.
void GamePlayScene::OnApplicationPause(bool pauseStatus) {
    Log::Info(std::string("Pause game: ") + (pauseStatus ? "True" : "False"));
    if (pauseStatus || engine::Time::timeScale() <= 0) return;
    auto* scenes = NxSceneManager::Instance();
    if (!scenes) return;
    // Under the loading screen no popup is opened; the clock is set to normal speed and the call
    // ends.
    if (scenes->IsShowLoading()) {
        engine::Time::SetTimeScale(1);
        return;
    }
    // With one of these in a stack the battle is already paused or has its result showing, and a
    // pause popup must not open on top.
    for (const char* name : {"PausePopupScene", "RewardPopupScene", "FeedbackBetaScene", "TournamentResultScene"})
        if (scenes->IsSceneInAnyStack(name)) return;
    // In the first tutorial the return opens no pause popup, in line with the back key, which
    // offers the quit question there instead.
    if (BaseUser::Instance().TutorialData().IsCompletFirstTutorial()) OnClickPause();
}

// ---- the pause popup ----

void PausePopupScene::Awake() {
    NxController::Awake();
    SetIsCache(false);
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {660, 500});
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("popup/pause"), {400, 60}, {0, 200}, 34);
    engine::Ref<PausePopupScene> self(this);
    auto* resume = ScreenWidgets::Button(panel, "BtnResume", LocalizeUtils::GetText("button/resume"), {320, 70}, {0, 70},
                                         {0.2f, 0.6f, 0.3f, 1});
    resume->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickExit();
    });
    auto* replay = ScreenWidgets::Button(panel, "BtnReplay", LocalizeUtils::GetText("button/replay"), {320, 70}, {0, -20});
    replay->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickRestart();
    });
    auto* quit = ScreenWidgets::Button(panel, "BtnQuit", LocalizeUtils::GetText("button/quit"), {320, 70}, {0, -110},
                                       {0.7f, 0.25f, 0.2f, 1});
    quit->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickQuit();
    });
    // The graphics quality: its heading over the three choices.
    ScreenWidgets::Label(panel, "QualityTitle", LocalizeUtils::GetText("setting/quality"), {400, 34}, {0, -163}, 22);
    const char* qualityKeys[3] = {"setting/quality_low", "setting/quality_medium", "setting/quality_high"};
    // Index q is the stored quality level as well as the place in the row: x is -205, 0 and 205
    // for q 0, 1 and 2.
    engine::Ref<engine::ui::Button>* slots[3] = {&lowQuality, &mediumQuality, &highQuality};
    for (int q = 0; q < 3; ++q) {
        auto* b = ScreenWidgets::Button(panel, "Quality" + std::to_string(q), LocalizeUtils::GetText(qualityKeys[q]),
                                        {190, 52}, {-205.0f + 205 * float(q), -214});
        b->onClick().AddListener([self, q] {
            if (auto* s = self.Get()) s->OnQualitySettingsChanged(q);
        });
        *slots[q] = b;
    }
}

void PausePopupScene::Refresh() {
    const int level = BaseUser::Instance().SettingData().qualityLevel;
    engine::Ref<engine::ui::Button>* slots[3] = {&lowQuality, &mediumQuality, &highQuality};
    // The chosen one looks chosen (a selected tab), not disabled; pressing it again does nothing.
    for (int q = 0; q < 3; ++q)
        if (auto* b = slots[q]->Get()) {
            b->SetInteractable(true);
            UiSkin::SetTabSelected(b->gameObject()->GetComponent<engine::ui::Image>(), q == level);
        }
}

// Ignores a level outside 0 to 2 and the one already set. The setting is stored before Refresh,
// which reads it back to decide which button looks selected.
void PausePopupScene::OnQualitySettingsChanged(int value) {
    if (value < 0 || value > 2 || value == BaseUser::Instance().SettingData().qualityLevel) return;
    BaseUser::Instance().SettingData().SetQualityLevel(value);
    Refresh();
    DeviceUtils::SetUpQualityLevel(value);
}

// Exit is the starting choice, so closing the popup by any way other than its quit or replay
// question counts as resuming.
void PausePopupScene::OnSet(const std::any&) { popupCallbackType = PopupCallbackType::Exit; }

void PausePopupScene::OnEnable() {
    // Remembers the speed to return to, at least 1: a battle at 2 goes on at 2, while a clock
    // already at 0 comes back as 1 and not stopped.
    previousTimeScale = std::max(engine::Time::timeScale(), 1.0f);
    engine::Time::SetTimeScale(0);
    routed_ = false;
    Refresh();
}

// Carries out the choice here and not in the button handlers, so that closing by button or by back
// key takes the same road. routed_ limits it to once per opening.
void PausePopupScene::OnDisable() {
    if (routed_) return;
    routed_ = true;
    // Restored before SaveDataEndGame, so a speed set during that call is not overwritten
    // afterwards.
    engine::Time::SetTimeScale(previousTimeScale);
    if (auto* s = NxSceneManager::Instance()) s->HideCamera();
    GamePlayUtils::SaveDataEndGame(popupCallbackType, nullptr, false);
}

// Both question handlers call this before they close the popup, so the four records are handed
// over before OnDisable carries out the choice.
void PausePopupScene::SaveData() {
    BaseUser& user = BaseUser::Instance();
    user.AnalyticData().AddStackSaveData();
    user.TutorialData().AddStackSaveData();
    user.InfoData().AddStackSaveData();
    user.QuestData().AddStackSaveData();
}

void PausePopupScene::OnClickExit() {
    popupCallbackType = PopupCallbackType::Exit;
    if (auto* s = NxSceneManager::Instance()) s->Close(false, {});
}

// Asks first and leaves the pause popup open, with its clock still stopped, until the answer
// arrives in HandleOnClickQuit.
void PausePopupScene::OnClickQuit() {
    engine::Ref<PausePopupScene> self(this);
    PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_leave_battle"), PopUpUtils::BoolCallback([self](bool ok) {
        if (auto* s = self.Get()) s->HandleOnClickQuit(ok);
    }));
}

void PausePopupScene::OnClickRestart() {
    engine::Ref<PausePopupScene> self(this);
    PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_replay"), PopUpUtils::BoolCallback([self](bool ok) {
        if (auto* s = self.Get()) s->HandleOnClickRestart(ok);
    }));
}

// A yes sets the type that OnDisable passes on. A no leaves Exit in place, and the popup closes
// either way, so the battle resumes.
void PausePopupScene::HandleOnClickQuit(bool isOk) {
    if (isOk) popupCallbackType = PopupCallbackType::Quit;
    SaveData();
    if (auto* s = NxSceneManager::Instance()) s->Close(false, {});
}

// Works like the quit answer: yes turns the choice into Replay, no keeps Exit, and closing the
// popup triggers OnDisable.
void PausePopupScene::HandleOnClickRestart(bool isOk) {
    if (isOk) popupCallbackType = PopupCallbackType::Replay;
    SaveData();
    if (auto* s = NxSceneManager::Instance()) s->Close(false, {});
}

// ---- the reward popup ----

void RewardPopupScene::Awake() {
    NxController::Awake();
    SetIsCache(false);
    Object* canvasGo = ScreenWidgets::Canvas(gameObject());
    canvas = canvasGo->GetComponent<engine::ui::Canvas>();
    Object* panel = ScreenWidgets::Panel(canvasGo, "Panel", {620, 460});
    banner = ScreenWidgets::Image(panel, "Banner", {120, 120}, {0, 150}, {1, 1, 1, 1});
    banner->SetPreserveAspect(true);
    title = ScreenWidgets::Label(panel, "Title", "", {560, 60}, {0, 60}, 40);
    // The victory presentation: the star frames, the earned stars over them and the decoration
    // of a nightmare or hell win; its animation sounds each star and ends with the gem count.
    effects = panel->AddComponent<Gameplay::FBX_Effect>();
    // The order matters: PlaySoundStar shows effect 0 for a star and IShowEffectVictory shows
    // effect 1 for the bursts.
    effects->Particle = {"ResultFx/star_burst", "ResultFx/victory_burst"};
    Object* victory = ScreenWidgets::Panel(panel, "AnimVictory", {560, 120}, {0, -10}, {0, 0, 0, 0});
    auto* fake = ScreenWidgets::Image(victory, "StarFake", {330, 110}, {0, 0}, {1, 1, 1, 0.8f});
    fake->SetSprite("UI/Result/decoration");
    fake->SetRaycastTarget(false);
    starFakeGo = fake->gameObject();
    // The frames are made before the stars so that they lie beneath them. Both rows use x -90, 0
    // and 90, and OnShow pairs them by index.
    for (int i = 0; i < 3; ++i) {
        const engine::Vec2 at{-90.0f + 90 * float(i), 0};
        auto* bg = ScreenWidgets::Image(victory, "StarBg" + std::to_string(i), {70, 70}, at, {0.3f, 0.3f, 0.35f, 0.9f});
        bg->SetPreserveAspect(true);
        listStarBg.push_back(bg);
    }
    for (int i = 0; i < 3; ++i) {
        auto* star = ScreenWidgets::Image(victory, "Star" + std::to_string(i), {70, 70}, {-90.0f + 90 * float(i), 0},
                                          {1, 1, 1, 1});
        star->SetPreserveAspect(true);
        listStar.push_back(star);
    }
    myAnimVictory = victory->AddComponent<engine::Animator>();
    myAnimVictory->SetController("UI/result_victory");
    effectVictory = victory->AddComponent<SoundStarVictory>();
    effectVictory->effects = effects;
    // The position in ListStart is the number an animation event passes to PlaySoundStar.
    for (auto* star : listStar) effectVictory->ListStart.push_back(star->gameObject());
    // The defeat presentation has no stars; its animation ends with the gem count too.
    Object* lose = ScreenWidgets::Panel(panel, "AnimLose", {560, 120}, {0, -10}, {0, 0, 0, 0});
    myAnimLose = lose->AddComponent<engine::Animator>();
    myAnimLose->SetController("UI/result_lose");
    effectLose = lose->AddComponent<SoundStarVictory>();
    effectLose->effects = effects;
    // Both presentations start hidden; OnShow switches on the one that fits the outcome.
    for (Object* o : {victory, lose}) o->SetActive(false);
    GemGo = ScreenWidgets::Panel(panel, "GemGo", {220, 60}, {-20, -80}, {0, 0, 0, 0});
    auto* gemIcon = ScreenWidgets::Image(GemGo, "GemIcon", {44, 44}, {-30, 0}, {1, 1, 1, 1});
    gemIcon->SetSprite("UI/Hud/gem");
    lbGem = ScreenWidgets::Label(GemGo, "Gem", "+0", {160, 50}, {50, 0}, 32);
    GemGo->SetActive(false);
    engine::Ref<RewardPopupScene> self(this);
    // The rewarded-video offer: watch a video for the gems once more.
    auto* video = ScreenWidgets::Button(panel, "BtnVideo", LocalizeUtils::GetText("button/watch_video"), {200, 60},
                                        {190, -80}, {0.85f, 0.55f, 0.15f, 1});
    gemBonusGo = video->gameObject();
    auto* bonusIcon = ScreenWidgets::Image(gemBonusGo, "GemIcon", {34, 34}, {-120, 0}, {1, 1, 1, 1});
    bonusIcon->SetSprite("UI/Hud/gem");
    lbGemBonus = ScreenWidgets::Label(gemBonusGo, "Bonus", "+10", {90, 40}, {-170, 0}, 26);
    video->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickRewardVideoBtn();
    });
    gemBonusGo->SetActive(false);
    struct B {
        const char* name;
        const char* key;
        PopupCallbackType type;
        float x;
        engine::Color c;
    };
    // OnShow finds the first two again by the path "Canvas/Panel/" plus this name to swap their
    // places and texts, so a renamed button would keep the look given here.
    const B buttons[] = {{"BtnReplay", "button/replay", PopupCallbackType::Replay, -190, {0.2f, 0.45f, 0.8f, 1}},
                         {"BtnContinue", "button/continue", PopupCallbackType::Continue, 0, {0.2f, 0.6f, 0.3f, 1}},
                         {"BtnQuit", "button/quit", PopupCallbackType::Quit, 190, {0.7f, 0.25f, 0.2f, 1}}};
    for (const B& b : buttons) {
        auto* btn = ScreenWidgets::Button(panel, b.name, LocalizeUtils::GetText(b.key), {170, 70}, {b.x, -170}, b.c);
        if (b.type == PopupCallbackType::Replay) {
            stateBtn = btn->gameObject()->AddComponent<RewardStateBtn>();
            stateBtn->startBtn = btn;
        }
        // Copied out of the loop's entry, since the listener runs long after the local array is
        // gone.
        PopupCallbackType t = b.type;
        btn->onClick().AddListener([self, t] {
            if (auto* s = self.Get()) s->OnClickBtn(int(t));
        });
    }
}

void RewardPopupScene::OnEnable() {
    NxController::OnEnable();
    PlaceOnBattleCamera();
}

// Moves the popup and its shield onto the battle camera and numbers their canvases above the
// battle's own. With battle canvases at orders 0 and 5, the shield gets 6 and the popup's canvases
// 7 and up. It runs from both OnEnable and OnSet, so it has to bear repeating.
void RewardPopupScene::PlaceOnBattleCamera() {
    auto* cam = CameraController::Instance();
    engine::Camera* battle = cam ? cam->myCamera : nullptr;
    if (!battle || !canvas) return;
    // Above every canvas the battle camera draws for the battle screen (the HUD and its panels).
    int top = 0;
    if (GamePlayScene* screen = GamePlayScene::Instance())
        for (auto* c : screen->gameObject()->GetComponentsInChildren<engine::ui::Canvas>(true))
            if (c->worldCamera() == battle) top = std::max(top, c->sortingOrder());
    // The dimming shield of this popup's level comes along, just beneath it: left on the scene
    // manager's camera it would be drawn over the popup and take its touches.
    auto* scenes = NxSceneManager::Instance();
    const auto& stack = scenes ? scenes->PopUpStack() : std::vector<std::string>{};
    auto at = std::find(stack.begin(), stack.end(), std::string("RewardPopupScene"));
    // The place in the popup stack is the popup's level, which is how its shield is looked up. A
    // popup not yet in the stack has no shield to move.
    engine::Object* shield = at != stack.end() ? scenes->GetShield(int(at - stack.begin())) : nullptr;
    if (auto* sc = shield ? shield->GetComponent<engine::ui::Canvas>() : nullptr) {
        // The original camera and order are saved just when a new shield is met. On a repeated
        // call they would already be the battle's values, and giving the shield back would restore
        // the wrong ones.
        if (shieldCanvas_.Get() != sc) {
            GiveShieldBack();
            shieldCanvas_ = sc;
            shieldCamera_ = sc->worldCamera();
            shieldOrder_ = sc->sortingOrder();
        }
        sc->SetWorldCamera(battle);
        sc->SetSortingOrder(++top);
    }
    // The popup's canvases keep their order among themselves.
    auto own = gameObject()->GetComponentsInChildren<engine::ui::Canvas>(true);
    // Sorted by current order and then renumbered; the stable sort keeps canvases of equal order
    // in the sequence they were found.
    std::stable_sort(own.begin(), own.end(),
                     [](engine::ui::Canvas* a, engine::ui::Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    canvas->SetWorldCamera(battle);
    for (auto* c : own) c->SetSortingOrder(++top);
}

// Returns the borrowed shield to the camera and order it had. Clearing the references makes a
// second call harmless, and a shield destroyed meanwhile is skipped.
void RewardPopupScene::GiveShieldBack() {
    if (auto* sc = shieldCanvas_.Get()) {
        sc->SetWorldCamera(shieldCamera_.Get());
        sc->SetSortingOrder(shieldOrder_);
    }
    shieldCanvas_.Reset();
    shieldCamera_.Reset();
}

// Prepares a fresh result before it is shown: takes the data, silences the music and hides the gem
// row and both presentations.
void RewardPopupScene::OnSet(const std::any& d) {
    // The scene manager has just placed the popup on its level; the battle camera takes it.
    PlaceOnBattleCamera();
    callbackType = PopupCallbackType::Quit;
    // Accepts the result as a shared pointer or as a plain value, which is copied into a new
    // shared object. With any other payload data keeps what it held, and OnShow stops if that is
    // null.
    if (const auto* p = std::any_cast<std::shared_ptr<RewardGamePlayData>>(&d)) data = *p;
    else if (const auto* r = std::any_cast<RewardGamePlayData>(&d)) data = std::make_shared<RewardGamePlayData>(*r);
    SetCanProcessBackKey(true);
    if (auto* sound = SoundManager::Instance()) sound->StopBGMMusic();
    canClickAds = false;
    if (GemGo) GemGo->SetActive(false);
    if (myAnimVictory) myAnimVictory->gameObject()->SetActive(false);
    if (myAnimLose) myAnimLose->gameObject()->SetActive(false);
    const bool trial = Gameplay::StartGameData::selectedMode == Data::GameMode::HERO_TRIAL;
    // The video offer needs an installed canShowVideo that agrees, and a hero trial does not get
    // it.
    if (gemBonusGo) gemBonusGo->SetActive(!trial && canShowVideo && canShowVideo());
    engine::Ref<RewardPopupScene> self(this);
    // Either presentation can finish and ask for the gem count, so both get the same callback.
    for (SoundStarVictory* e : {effectLose, effectVictory})
        if (e)
            e->ShowEffecGemCallback = [self] {
                if (auto* s = self.Get()) s->HandleShowEffecCallback();
            };
}

// Fills the popup from the result and starts the matching presentation. The gem count is not
// started here; it waits for the animation's message.
void RewardPopupScene::OnShow() {
    if (!data) return;
    // Campaign and challenge battle ends are counted for the after-battle offer.
    const Data::GameMode played = Gameplay::StartGameData::selectedMode;
    RandomEventAndBundle& offers = RandomEventAndBundle::Instance();
    if ((played == Data::GameMode::CAMPAIGN || played == Data::GameMode::CHALLENGE) && offers.CheckCanCount())
        ++offers.CountEndGame;
    canClickAds = false;
    gemCountStarted = false;
    // The video pays the battle's gems once more, but at least 10: a result of 25 offers 25, a
    // result of 4 offers 10.
    giftRewardVideo = Data::BaseItem(0, std::max(10, data->gem), int(ItemType::Gem));
    if (lbGemBonus) lbGemBonus->SetText("+" + std::to_string(giftRewardVideo.Quantity));
    // A lost battle offers another try first, with the way back to the world map beside it.
    const bool won = data->isVictory;
    struct Look {
        const char* name;
        const char* key;
        float x;
        engine::Color color;
    };
    const engine::Color primary{0.2f, 0.6f, 0.3f, 1}, secondary{0.2f, 0.45f, 0.8f, 1};
    // The main choice stands in the middle in green: Continue after a win, with Replay on the
    // left, and the reverse after a defeat.
    const Look looks[] = {{"BtnReplay", won ? "button/replay" : "button/retry", won ? -190.0f : 0.0f, won ? secondary : primary},
                          {"BtnContinue", won ? "button/continue" : "button/back_to_map", won ? 0.0f : -190.0f,
                           won ? primary : secondary}};
    for (const Look& l : looks)
        if (Object* b = gameObject()->FindChild(std::string("Canvas/Panel/") + l.name)) {
            if (auto* label = ScreenWidgets::LabelOf(b)) label->SetText(LocalizeUtils::GetText(l.key));
            if (auto* rt = engine::ui::RectTransform::Of(b)) rt->SetAnchoredPosition({l.x, -170});
            if (auto* img = b->GetComponent<engine::ui::Image>()) img->SetColor(l.color);
        }
    shownGem = data->gem;
    lbGem->SetText("+" + std::to_string(data->gem));
    if (stateBtn) stateBtn->SetData(played, won);
    if (won) {
        EventManager::OnCompleteMap(Gameplay::StartGameData::selectedMapId, data->numberStar);
        // The stars: the tier's picture over the frames of the tier below.
        const auto& cfg = BaseData::Instance().configMap;
        // numberStar runs on through the difficulty tiers, so the lower tier's maximum is taken
        // off to get the stars to show. If the normal maximum were 3 and the nightmare one higher,
        // a result of 4 would show one star with picture 1 over frames with picture 0.
        const int s = data->numberStar;
        int shown = s, starPicture = 0, framePicture = 0;
        if (s > cfg.MaxNumberStarNightmare) shown = s - cfg.MaxNumberStarNightmare, starPicture = 2, framePicture = 1;
        else if (s > cfg.MaxNumberStarNormal) shown = s - cfg.MaxNumberStarNormal, starPicture = 1, framePicture = 0;
        if (starFakeGo) starFakeGo->SetActive(s > cfg.MaxNumberStarNormal);
        for (size_t d = 0; d < listStar.size(); ++d) {
            // Stars not earned are switched off, which also keeps PlaySoundStar silent for them;
            // their frames stay visible.
            listStar[d]->gameObject()->SetActive(int(d) < shown);
            listStar[d]->SetSprite(listSpriteStar[size_t(starPicture)]);
            if (d < listStarBg.size()) listStarBg[d]->SetSprite(listSpriteStar[size_t(framePicture)]);
        }
        title->SetText(LocalizeUtils::GetText("popup/victory"));
        banner->SetSprite("UI/Hud/victory");
        myAnimVictory->gameObject()->SetActive(true);
        myAnimLose->gameObject()->SetActive(false);
        // The victory bursts go round the banner.
        if (auto* rt = banner->rectTransform()) {
            const engine::Vec2 c = rt->WorldCenter();
            // Set before the trigger, because the animation's message makes IShowEffectVictory
            // read this list.
            effectVictory->listEfxVictory = {{c.x - 150, c.y - 10, 0}, {c.x + 150, c.y - 10, 0}, {c.x, c.y + 40, 0}};
        }
        myAnimVictory->SetTrigger("idle");
        if (auto* sound = SoundManager::Instance()) sound->PlayUISound(UI_SOUND::VICTORY);
    } else {
        title->SetText(LocalizeUtils::GetText("popup/defeat"));
        banner->SetSprite("UI/Hud/defeat");
        myAnimVictory->gameObject()->SetActive(false);
        myAnimLose->gameObject()->SetActive(true);
        myAnimLose->SetTrigger("idle");
        if (auto* sound = SoundManager::Instance()) sound->PlayUISound(UI_SOUND::DEFEAT);
    }
}

// Starts the gem count once per result, however often the animation sends its message; OnShow
// clears the flag for the next one.
void RewardPopupScene::HandleShowEffecCallback() {
    if (gemCountStarted || !data) return;
    gemCountStarted = true;
    StartRoutine(IShowEffectGem());
    CheckShowGiftBonus();
}

// Shows the gifts that running events add for this outcome and wave. With no eventGifts installed,
// or an empty answer, no popup opens.
void RewardPopupScene::CheckShowGiftBonus() {
    if (!data || !eventGifts) return;
    std::vector<Data::BaseItem> gifts = eventGifts(data->isVictory, Gameplay::GameData::Instance().CurrentWave());
    if (!gifts.empty()) PopUpUtils::ShowGiftPopup(gifts);
}

// Refuses until the gem count has finished, and whenever no video function is installed.
void RewardPopupScene::OnClickRewardVideoBtn() {
    if (!canClickAds || !showVideo || !data) return;
    engine::Ref<RewardPopupScene> self(this);
    showVideo([self](bool watched) {
        RewardPopupScene* s = self.Get();
        // Checked again when the video ends: the popup may be gone, or an earlier video may
        // already have paid, in which case the flag is down.
        if (!watched || !s || !s->canClickAds) return;
        s->canClickAds = false;
        // First, so that the events restore what the battle paid and pay it once more.
        if (EventDispatcher* d = EventDispatcher::Instance)
            d->PostEvent(EventDispatcher::Sender(s), EventID::REWARD_VIDEO, std::any(0));
        std::vector<Data::BaseItem> gifts{s->giftRewardVideo};
        if (eventVideoGifts)
            for (const Data::BaseItem& g : eventVideoGifts(Gameplay::GameData::Instance().CurrentWave())) gifts.push_back(g);
        PopUpUtils::ShowGiftPopup(gifts);
        GamePlayUtils::GrantItem(s->giftRewardVideo, "video_reward");
        if (s->gemBonusGo) s->gemBonusGo->SetActive(false);
        if (auto& log = GamePlayUtils::Analytics().LogEvent) log("reward_video_" + std::to_string(0));
    });
}

// Counts up to the result in ten steps of 0.1 s, then opens the video offer and the rating prompt
// if one is due. For 25 gems the step is 2, so the label runs 0, 2, 4 up to 18 and then jumps to
// 25.
engine::Routine RewardPopupScene::IShowEffectGem() {
    if (GemGo) GemGo->SetActive(true);
    int n = data ? data->gem : 0;
    if (auto* sound = SoundManager::Instance()) sound->PlayUISound(UI_SOUND::GEM_COUNT);
    if (n >= 1) {
        int step = int(0.1f * float(n));
        for (int i = 0; i < 10; ++i) {
            shownGem = i * step;
            lbGem->SetText("+" + std::to_string(shownGem));
            co_await engine::WaitForSeconds(0.1f);
        }
    }
    // The step is rounded down, so the exact total is written at the end; a result of 0 comes
    // straight here.
    shownGem = n;
    lbGem->SetText("+" + std::to_string(n));
    canClickAds = true;
    // The battle's end asked for the rating prompt: it opens over the result, once.
    if (GameController::showRateGameScene) {
        co_await engine::WaitForSeconds(0.5f);
        GameController::showRateGameScene = false;
        if (auto* scenes = NxSceneManager::Instance()) scenes->PopUp(SceneNameConstants::RATING_SCENE);
    }
    // The battle behind the popup stops.
    engine::Time::SetTimeScale(0);
}

// Undoes what the popup borrowed: the shield goes back to its own camera, and the clock stopped by
// IShowEffectGem runs again.
void RewardPopupScene::OnDisable() {
    GiveShieldBack();
    engine::Time::SetTimeScale(1);
}

// Closes the popup and routes the choice. Campaign and challenge battles may show a bundle offer
// before a replay or continue; quitting them, and the other modes, go straight to SaveDataEndGame.
void RewardPopupScene::OnClickBtn(int choice) {
    callbackType = PopupCallbackType(choice);
    const Data::GameMode mode = Gameplay::StartGameData::selectedMode;
    // In a hero trial both ways out lead to the trial's own ending; Replay keeps its meaning.
    if (mode == Data::GameMode::HERO_TRIAL && (callbackType == PopupCallbackType::Quit || callbackType == PopupCallbackType::Continue))
        callbackType = PopupCallbackType::RewardTrialHero;
    // Data and choice are held in locals from here on, because Close may end the popup. The shared
    // pointer also travels into the offer's callback, so the result lives until that callback has
    // run.
    std::shared_ptr<RewardGamePlayData> keep = data;
    PopupCallbackType type = callbackType;
    if (auto* s = NxSceneManager::Instance()) s->Close(false, {});
    if (auto* sound = SoundManager::Instance()) sound->PlayUISound(UI_SOUND::CONFIRM);
    if (mode != Data::GameMode::CAMPAIGN && mode != Data::GameMode::CHALLENGE) {
        GamePlayUtils::SaveDataEndGame(type, keep.get(), true);
        return;
    }
    if (type == PopupCallbackType::Replay || type == PopupCallbackType::Continue) {
        if (offerBundle && RandomEventAndBundle::Instance().CheckCanShow(Gameplay::StartGameData::selectedMapId + 1)) {
            // Saving waits until the offer calls back, and the time of the offer is noted just
            // before it.
            offerBundle(keep.get(), [type, keep] {
                RandomEventAndBundle::Instance().currTimeShowPopup = TimeManager::Instance().Now();
                GamePlayUtils::SaveDataEndGame(type, keep.get(), true);
            });
            return;
        }
        GamePlayUtils::SaveDataEndGame(type, keep.get(), true);
    } else if (type == PopupCallbackType::Quit)
        GamePlayUtils::SaveDataEndGame(type, keep.get(), true);
}

// ---- the result presentations

void SoundStarVictory::Awake() {
    // The handlers are found by these message names, so they must match the names used in the
    // animations. The star number comes from the event's intParameter; a message with another
    // payload is ignored.
    OnMessage("PlaySoundStar", [this](const std::any& a) {
        if (const auto* e = std::any_cast<engine::AnimationEvent>(&a)) PlaySoundStar(e->intParameter);
    });
    OnMessage("IShowEffectVictory", std::function<void()>([this] { StartRoutine(IShowEffectVictory()); }));
    OnMessage("ShowEffectGem", std::function<void()>([this] { ShowEffectGem(); }));
}

// Gives one star its sound and burst. After a two-star win the calls for 0 and 1 play, and the
// call for 2 returns because that star is inactive.
void SoundStarVictory::PlaySoundStar(int i) {
    if (i < 0 || i >= int(ListStart.size()) || !ListStart[size_t(i)] || !ListStart[size_t(i)]->activeInHierarchy()) return;
    ++starSounds;
    if (auto* sound = SoundManager::Instance()) sound->PlayUISound(UI_SOUND::STAR);
    if (effects) {
        auto* rt = ListStart[size_t(i)]->GetComponent<engine::ui::RectTransform>();
        // Prefers the centre of the star's rectangle and falls back to the object's position when
        // it has none.
        const engine::Vec2 at = rt ? rt->WorldCenter() : ListStart[size_t(i)]->position().xy();
        effects->Show(0, {at.x, at.y, 0});
    }
}

// Starts one burst per frame. The list is walked across frames, so it must not be replaced while
// this runs; the defeat presentation leaves it empty and shows no bursts.
engine::Routine SoundStarVictory::IShowEffectVictory() {
    for (engine::Vec3 at : listEfxVictory) {
        if (effects) effects->Show(1, at);
        co_await engine::EndOfFrame();
    }
}

void SoundStarVictory::ShowEffectGem() {
    if (ShowEffecGemCallback) ShowEffecGemCallback();
}

// Turns the replay button off for a hero trial that was won. After a lost trial, and in the other
// modes, it stays on.
void RewardStateBtn::SetData(Data::GameMode gameMode, bool isVictory) {
    SceneUtils::SetStateButton(startBtn, !(gameMode == Data::GameMode::HERO_TRIAL && isVictory));
}
