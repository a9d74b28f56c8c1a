/*
 * Adds the game's own reactions to the scene manager, plus a frame-rate readout and a start-up
 * step. RootScene binds its two event handlers in Awake, registers them at the first scene load
 * and removes them in OnDestroy. Its VIP reaction reaches the player's data through the hooks in
 * Services(), testing each one before the call. FPS and Splash are separate components that share
 * no state with RootScene.
 */
#include "foundation/scenes/RootScene.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/localize/ScreenRelabel.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/util/DeviceUtils.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/scenes/LoadingBar.h"
#include "foundation/widgets/ScreenWidgets.h"

RootScene::ServiceHooks& RootScene::Services() {
    // Made on the first call, so a layer can fill its hooks before a RootScene exists.
    static ServiceHooks hooks;
    return hooks;
}

// Null when there is no manager yet, or when the live one is not a RootScene.
RootScene* RootScene::Instance() { return dynamic_cast<RootScene*>(NxSceneManager::Instance()); }

void RootScene::Awake() {
    NxSceneManager::Awake();
    if (!ShieldBg) {
        engine::Object* shield = engine::Object::Create("ShieldBg", gameObject());
        ShieldBg = shield->AddComponent<ShieldUI>();
    }
    // Kept as members because OnDestroy must remove the same callbacks that OnFirstSceneLoad
    // registers.
    vipHandler_ = NoParamCallback::Bind(this, &RootScene::OnNewVipChange);
    restoreHandler_ = NoParamCallback::Bind(this, &RootScene::OnRestoreData);
}

void RootScene::OnDestroy() {
    EventManager::OnNewVipChange.Remove(vipHandler_);
    EventManager::OnRestoreData.Remove(restoreHandler_);
    ScreenRelabel::Uninstall();
    NxSceneManager::OnDestroy();
}

void RootScene::OnFirstSceneLoad() {
    NxSceneManager::OnFirstSceneLoad();
    if (LockScene::Instance && LockScene::Instance->ShowFPS) {
        Log::Info("Add FPS counter");
        if (!gameObject()->GetComponent<FPS>()) gameObject()->AddComponent<FPS>();
    }
    // Without a LockScene the log object is switched off, just as when ShowLog is false.
    if (engine::Object* log = LogGo.Get()) log->SetActive(LockScene::Instance && LockScene::Instance->ShowLog);
    AddOnce(EventManager::OnNewVipChange, vipHandler_);
    AddOnce(EventManager::OnRestoreData, restoreHandler_);
    // A new language relabels the screens already open.
    ScreenRelabel::Install();
}

void RootScene::ShowHomeShield(const std::string&) {
    if (ShieldUI* s = ShieldBg.Get()) s->Show();
}

void RootScene::HideHomeShield(const std::string&) {
    if (ShieldUI* s = ShieldBg.Get()) s->Hide();
}

void RootScene::Init() {
    Log::Info("Root scene init");
    if (Services().mainMenuInit) Services().mainMenuInit();
    if (Services().questInit) Services().questInit();
}

void RootScene::UpdateSortOrderCanvasHomeScene(int order) {
    // The shield adds the one that puts it just over the home screen.
    if (ShieldUI* s = ShieldBg.Get()) s->UpdateSortOrderCanvasHomeScene(order);
}

void RootScene::OnApplicationPause(bool paused) {
    EventDispatcher::Sender sender(this);
    EventDispatcherExtension::PostEvent(sender, EventID::OnApplicationPause, paused);
}

void RootScene::OnRestoreData() { LocalizeUtils::ClearCachedLocalize(); }

// The notice and the level 3 log wait for the first tutorial; the free entries and the
// tournament's VIP level are updated either way. With no hooks set, the level and the bonus count
// as 0 and no notice appears.
void RootScene::OnNewVipChange() {
    auto& s = Services();
    const int vip = s.currentVip ? s.currentVip() : 0;
    if (s.isCompleteFirstTutorial && s.isCompleteFirstTutorial()) {
        PopUpUtils::ShowNotifyRequirePopup(LocalizeUtils::GetText("mainmenu/new_vip_title"),
                                           FormatUtils::Format(LocalizeUtils::GetText("mainmenu/new_vip_details"), {vip}));
        if (vip == 3 && s.logAchievedVip3) s.logAchievedVip3();
    }
    const float bonus = s.vipValueBonus ? s.vipValueBonus(0, VIP_BUFF_TOURNAMENT_ENERGY) : 0.0f;
    // Rounds to the nearest whole number, where a bare cast would cut 2.9 down to 2. In the
    // default rounding mode ties go to the even number, so 2.5 gives 2.
    if (s.setFreeTournamentEntries) s.setFreeTournamentEntries(static_cast<int>(std::nearbyint(bonus)));
    if (s.tournamentSetVip) s.tournamentSetVip(vip);
}

// ---- frame-rate counter ----

void FPS::Awake() {
    engine::Object* canvas = ScreenWidgets::Canvas(gameObject(), "FPSCanvas");
    const int h = engine::Screen::height(), w = engine::Screen::width();
    // A height of 1080 gives a strip of 21 (21.6 floored), centred at 540 - 10.5 = 529.5, so its
    // upper edge lies at 540, half the height.
    const float stripH = std::floor(h * 0.02f);
    engine::ui::Text* t = ScreenWidgets::Label(canvas, "FPS", "", {static_cast<float>(w), stripH},
                                               {0, h * 0.5f - stripH * 0.5f}, static_cast<int>(std::floor(h * 0.03f)));
    t->SetFontStyle(engine::ui::FontStyle::Bold);
    t->SetColor({0, 1, 0, 1});
    t->SetAlignment(engine::ui::TextAnchor::UpperLeft);
    label_ = t->gameObject();
    timeLeft_ = updateInterval;
}

void FPS::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    // Moves a tenth of the way to the newest frame: from 0.016, a frame of 0.116 s gives 0.026. It
    // starts at 0, so the first readings climb towards the real value.
    deltaTime_ += (dt - deltaTime_) * 0.1f;
    timeLeft_ -= dt;
    // The rate is multiplied by the time scale, so a scale of 0 adds nothing. A frame of zero
    // length is left out of the sum, to avoid dividing by zero, but still counts in frames_.
    if (dt > 0) accum_ += engine::Time::timeScale() / dt;
    ++frames_;
    if (timeLeft_ <= 0) {
        // The mean of the single frame rates, not frames over time: frames of 0.01 s and 0.03 s
        // give (100 + 33.3) / 2, about 67, not 50.
        fps_ = frames_ > 0 ? accum_ / frames_ : 0;
        timeLeft_ = updateInterval;
        accum_ = 0;
        frames_ = 0;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", deltaTime_ * 1000.0f, fps_);
    text_ = buf;
    if (engine::Object* o = label_.Get())
        if (auto* t = o->GetComponent<engine::ui::Text>()) t->SetText(text_);
}

// ---- splash ----

std::function<void()>& Splash::InitFB() {
    static std::function<void()> initFB;
    return initFB;
}

void Splash::Start() {
    // The hook is optional, and calling an empty std::function would throw. It runs before the
    // device set-up.
    if (InitFB()) InitFB()();
    DeviceUtils::AutoSetupDevice();
}
