/*
 * Runs navigation between base screens, screens added on top, popups and a menu. Each base screen
 * has its own stack in m_DictScreen, popups share one stack, and loaded roots are found by name in
 * m_DictAllScene. Opens go through CmOpen, LoadOrActive and PlayAnim, closes through CmClose; the
 * last step of the animation callback releases m_IsBusy, which Screen, AddScreen, PopUp, Close and
 * BackToScreen wait for before they start. Touch shields, camera depths and canvas orders are
 * derived from the stack positions, and the loading overlay sits above them.
 */
#include "foundation/scenes/NxSceneManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scenes/LoadingBar.h"
#include "foundation/scenes/LoadingScene.h"
#include "foundation/core/Log.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/core/SoundManager.h"

using engine::Object;

engine::Ref<NxSceneManager> NxSceneManager::m_Instance;

// The foundation's do-nothing loading overlay and notice popup, answered by the real ones.
struct NxSceneManager::LoadingAdapter : ILoadingOverlay {
    explicit LoadingAdapter(NxSceneManager* m) : manager(m) {}
    void ShowLoading(float alpha, float timeout, bool withImage) override {
        // The adapters reach the manager through a Ref, so a call made after the manager is gone
        // does nothing.
        if (auto* m = manager.Get()) m->ShowLoading(alpha, timeout, withImage, {});
    }
    void HideLoading(bool force) override {
        if (auto* m = manager.Get()) m->HideLoading(force);
    }
    engine::Ref<NxSceneManager> manager;
};

struct NxSceneManager::NoticeAdapter : INoticePopup {
    void ShowNotice(const std::string& text) override {
        if (const auto& show = NoticePopup()) show(text);
    }
};

struct NxSceneManager::ScenesAdapter : IOpenScenes {
    explicit ScenesAdapter(NxSceneManager* m) : manager(m) {}
    bool IsOpen(const std::string& sceneName) const override {
        auto* m = manager.Get();
        return m && m->IsSceneInAnyStack(sceneName);
    }
    void CloseFrontMost() override {
        if (auto* m = manager.Get()) m->Close(false, {});
    }
    engine::Ref<NxSceneManager> manager;
};

// Held in a static rather than in the manager, so the popup can be set before a manager exists and
// outlasts it. While none is set, a notice is dropped.
std::function<void(const std::string&)>& NxSceneManager::NoticePopup() {
    static std::function<void(const std::string&)> show;
    return show;
}

void NxSceneManager::SetNoticePopup(std::function<void(const std::string&)> show) { NoticePopup() = std::move(show); }

namespace {
constexpr const char* kEmptyScene = "NxEmpty";
constexpr const char* kLoadingScene = "LoadingScene";

// Rounds to the nearest integer, halves to the even one.
int RoundEven(double v) { return int(std::nearbyint(v)); }

bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}
} // namespace

// The current stack starts as an empty one, not as null, because many methods here read it without
// a check.
NxSceneManager::NxSceneManager() : m_CurrentStackScreen(std::make_shared<Stack>()) {}

NxSceneManager::~NxSceneManager() = default;

// ---------------------------------------------------------------- lifecycle

void NxSceneManager::Awake() {
    m_Instance = this;
    // Made while its scene is being built: the first loads wait for the start hook, so that no
    // scene load runs inside another scene's build.
    deferFirstLoad_ = engine::Runtime::Get().isBuildingScene();
    // The cameras, the loaded scenes and the shields are children of this object, so they are kept
    // across a replacing load together with it.
    gameObject()->DontDestroyOnLoad();
    CreateCameras();
    Object* scenes = Object::Create("Scenes", gameObject());
    scenes->SetLocalPosition({0, 0, 0});
    m_Scenes = scenes;
    Object* shields = Object::Create("Shields", gameObject());
    shields->SetLocalPosition({0, 0, 0});
    m_Shields = shields;
    loadingAdapter_ = std::make_unique<LoadingAdapter>(this);
    noticeAdapter_ = std::make_unique<NoticeAdapter>();
    scenesAdapter_ = std::make_unique<ScenesAdapter>(this);
    FoundationServices::SetLoading(loadingAdapter_.get());
    FoundationServices::SetNotice(noticeAdapter_.get());
    FoundationServices::SetScenes(scenesAdapter_.get());
    // Has to be in place before the first load: a root whose Awake finds no scene host does not
    // report, and its callback would not run.
    ISceneHost::SetLookup([] { return static_cast<ISceneHost*>(NxSceneManager::Instance()); });
    if (!deferFirstLoad_) CreateLoadingsThenLoadFirstScene();
}

void NxSceneManager::Start() {
    // Runs the first loads only if Awake put them off; otherwise they have been started already.
    if (!deferFirstLoad_) return;
    deferFirstLoad_ = false;
    CreateLoadingsThenLoadFirstScene();
}

void NxSceneManager::OnDestroy() {
    FoundationServices::SetLoading(nullptr);
    FoundationServices::SetNotice(nullptr);
    FoundationServices::SetScenes(nullptr);
    if (m_Instance.Get() == this) m_Instance.Reset();
    // The stored callbacks capture this manager, so they are dropped together with it.
    NxApplication::Clear();
}

void NxSceneManager::CreateLoadingsThenLoadFirstScene() {
    if (m_LoadingTop) return;
    // The first screen is asked for from the overlay's callback, so the overlay exists before any
    // screen is opened from here.
    NxApplication::LoadLevel(kLoadingScene, m_IsLoadAsync, true, [this](Object* root) {
        CreateLoadingTop(root);
        OnFirstSceneLoad();
    });
}

void NxSceneManager::OnFirstSceneLoad() { Screen("MainMenu"); }

void NxSceneManager::Update() { CheckBackKey(); }

// ---------------------------------------------------------------- helpers

bool NxSceneManager::InList(const std::vector<std::string>& list, const std::string& name) const {
    return Contains(list, name);
}

NxSceneManager::StackPtr NxSceneManager::FindStackOf(const std::string& base) const {
    // The stack returned is shared, not copied: a change made through it is seen by m_DictScreen
    // and, for the current base, by m_CurrentStackScreen.
    for (auto& [name, stack] : m_DictScreen)
        if (name == base) return stack;
    return nullptr;
}

std::vector<std::string> NxSceneManager::CurrentScreenStack() const {
    return m_CurrentStackScreen ? *m_CurrentStackScreen : Stack{};
}

Object* NxSceneManager::GetRoot(const std::string& sceneName) const {
    auto it = m_DictAllScene.find(sceneName);
    // Null for a name that was not loaded and also for a root that has been destroyed but is still
    // listed.
    return it == m_DictAllScene.end() ? nullptr : it->second.Get();
}

NxController* NxSceneManager::GetController(const std::string& sceneName) const {
    Object* root = GetRoot(sceneName);
    // Inactive objects are searched too, since callbacks and data are handed to controllers whose
    // scene is still hidden.
    return root ? root->GetComponentInChildren<NxController>(true) : nullptr;
}

bool NxSceneManager::IsSceneInAnyStack(const std::string& sceneName) const {
    // Looks at the current base's stack and the popups. A screen that lies on another base's stack
    // does not count.
    return (m_CurrentStackScreen && Contains(*m_CurrentStackScreen, sceneName)) || Contains(m_StackPopUp, sceneName);
}

bool NxSceneManager::IsSceneActive(const std::string& sceneName) const {
    Object* root = GetRoot(sceneName);
    return root && root->activeInHierarchy();
}

std::string NxSceneManager::StackScreenBottom() const {
    return m_CurrentStackScreen && !m_CurrentStackScreen->empty() ? m_CurrentStackScreen->front() : std::string();
}

void NxSceneManager::ShowMenu() {
    if (Object* m = m_Menu.Get()) m->SetActive(true);
}

void NxSceneManager::HideMenu() {
    if (Object* m = m_Menu.Get()) m->SetActive(false);
}

// ---------------------------------------------------------------- waiting operations

void NxSceneManager::Screen(const std::string& sceneName, std::any data, NxCallBackDelegate onActive,
                            NxCallBackDelegate onDeactive) {
    StartRoutine(IWhenFree([this, sceneName, data = std::move(data), onActive = std::move(onActive),
                            onDeactive = std::move(onDeactive)]() mutable {
        OpenScreen(sceneName, std::move(data), std::move(onActive), std::move(onDeactive), true);
    }));
}

engine::Routine NxSceneManager::IWhenFree(Action open) {
    while (m_IsBusy) co_await engine::EndOfFrame{};
    // There is no wait between the test and this line, so of several waiting operations just one
    // gets the flag. It is not released here: the opened operation has to do that on each way it
    // can end.
    m_IsBusy = true;
    open();
}

void NxSceneManager::AddScreen(const std::string& sceneName, std::any data, NxCallBackDelegate onActive,
                               NxCallBackDelegate onDeactive) {
    StartRoutine(IWhenFree([this, sceneName, data = std::move(data), onActive = std::move(onActive),
                            onDeactive = std::move(onDeactive)]() mutable {
        OpenScreenAdd(sceneName, std::move(data), false, std::move(onActive), std::move(onDeactive));
    }));
}

void NxSceneManager::PopUp(const std::string& sceneName, std::any data, NxCallBackDelegate onActive,
                           NxCallBackDelegate onDeactive, bool isWatchAds, int ratio) {
    // The routine takes its arguments by value, because it goes on after PopUp has returned and a
    // reference to the caller's name could dangle by then.
    StartRoutine(IPopUp(sceneName, std::move(data), std::move(onActive), std::move(onDeactive), isWatchAds, ratio));
}

// A popup that is still open (or still closing) is waited for: the flag is let go meanwhile, so
// the close that takes it away can run, and taken again once the scene is inactive. Holding the
// flag through that close (and taking it back without looking) would let two operations run at
// once.
engine::Routine NxSceneManager::IPopUp(std::string sceneName, std::any data, NxCallBackDelegate onActive,
                                       NxCallBackDelegate onDeactive, bool isWatchAds, int ratio) {
    for (;;) {
        while (m_IsBusy) co_await engine::EndOfFrame{};
        m_IsBusy = true;
        if (!IsSceneActive(sceneName)) break;
        m_IsBusy = false;
        while (IsSceneActive(sceneName)) co_await engine::EndOfFrame{};
    }
    // The flag is held from the loop above; OpenPopUp or the callbacks it sets up let it go.
    OpenPopUp(sceneName, std::move(data), isWatchAds, ratio, false, std::move(onActive), std::move(onDeactive));
}

// The data argument is not passed on: the menu's controller gets an empty data object in OnSet.
void NxSceneManager::LoadMenu(const std::string& sceneName, std::any, NxCallBackDelegate onActive,
                              NxCallBackDelegate onDeactive) {
    StartRoutine(ILoadMenu(sceneName, std::move(onActive), std::move(onDeactive)));
}

engine::Routine NxSceneManager::ILoadMenu(std::string sceneName, NxCallBackDelegate onActive, NxCallBackDelegate onDeactive) {
    co_await engine::EndOfFrame{};
    // Does not wait for the flag; it only lets it go when it took it.
    bool took = !m_IsBusy;
    m_IsBusy = true;
    OpenMenu(sceneName, std::move(onActive), std::move(onDeactive), took);
}

void NxSceneManager::Close(bool immediate, NoParamCallback callback) { StartRoutine(IClose(immediate, std::move(callback))); }

engine::Routine NxSceneManager::IClose(bool immediate, NoParamCallback callback) {
    while (m_IsBusy) co_await engine::EndOfFrame{};
    m_IsBusy = true;
    // Decided only now, after the wait, so the scene closed is the one on top when the flag was
    // got, not when Close was called.
    CloseAny(immediate, std::move(callback), true);
}

void NxSceneManager::BackToScreen() { StartRoutine(IBackToScreen()); }

engine::Routine NxSceneManager::IBackToScreen() {
    while (m_IsBusy) co_await engine::EndOfFrame{};
    m_IsBusy = true;
    CloseAllPopUp();
    // With [A, B] the close of B is animated. With [A, B, C] both C and B are closed at once,
    // which leaves A.
    if (m_CurrentStackScreen->size() == 2) {
        CloseAny(false, {}, true); // its end lets the flag go
        co_return;
    }
    // Immediate closes end in this frame; the flag is let go after the last.
    while (m_CurrentStackScreen->size() > 1) CloseAny(true, {}, false);
    m_IsBusy = false;
}

// ---------------------------------------------------------------- base screens

bool NxSceneManager::CanOpenScreen(const std::string& sceneName) {
    for (auto& [base, stack] : m_DictScreen) {
        if (stack == m_CurrentStackScreen && !stack->empty() && stack->front() == sceneName) {
            // BackToScreen queues up for the busy flag, which this operation still holds;
            // OpenScreen releases it right after the refusal.
            if (stack->size() >= 2) BackToScreen();
            return false;
        }
        // Starts above the base: a name at the bottom of another stack may be opened, which makes
        // that stack current again, but a name added on top of a base is refused.
        for (size_t i = 1; i < stack->size(); ++i)
            if ((*stack)[i] == sceneName) {
                Log::Warning("[Scene] This screen was added to stack!");
                return false;
            }
    }
    return true;
}

void NxSceneManager::StackScreen(const std::string& sceneName) {
    StackPtr stack = FindStackOf(sceneName);
    if (!stack) {
        stack = std::make_shared<Stack>();
        m_DictScreen.emplace_back(sceneName, stack);
    }
    m_CurrentStackScreen = stack;
    // A known base can have an empty stack, after its scenes were destroyed; it then starts again
    // with its own name.
    if (stack->empty()) stack->push_back(sceneName);
}

void NxSceneManager::OpenScreen(const std::string& sceneName, std::any data, NxCallBackDelegate onActive,
                                NxCallBackDelegate onDeactive, bool releaseBusy) {
    if (!CanOpenScreen(sceneName)) {
        ReleaseBusy(releaseBusy);
        return;
    }
    // Saved first, since StackScreen replaces the current stack and the old one still has to be
    // hidden.
    StackPtr previous = m_CurrentStackScreen;
    // This has to come before HideAll: DestroyScenesFrom refuses to touch the current stack, so
    // the old one must no longer be current.
    StackScreen(sceneName);
    // With m_ClearOnLoad the old screens go before the new one is loaded; otherwise they are
    // hidden once it is shown.
    if (m_ClearOnLoad) HideAll(previous);
    StackPtr current = m_CurrentStackScreen;
    bool ok = NxApplication::LoadLevel(kEmptyScene, false, false,
                                       [this, sceneName, data, onActive, onDeactive, previous, current, releaseBusy](Object*) {
        std::string top = current->empty() ? std::string() : current->back();
        // A stack that holds more than its base ends in another name. If B was added on A and then
        // C was opened, opening A again finds [A, B] and shows B, provided A's scenes were kept.
        if (top == sceneName) {
            HideHomeShield(sceneName);
            Action hidePrevious;
            if (!m_ClearOnLoad) hidePrevious = [this, previous] { HideAll(previous); };
            CmOpen(sceneName, 0, 0, data, true, false, 0, hidePrevious, {}, onActive, onDeactive, releaseBusy);
            return;
        }
        // The base already had screens on it: show its top again; data and callbacks are not used.
        if (!m_ClearOnLoad) HideAll(previous);
        ActiveAScene(top);
        if (NxController* c = GetController(top)) {
            c->OnShow();
            if (onSceneShown) onSceneShown(top, c);
        }
        ReleaseBusy(releaseBusy);
    });
    // A refused load does not run its callback, so the flag has to be released here.
    if (!ok) ReleaseBusy(releaseBusy);
}

void NxSceneManager::HideAll(const StackPtr& stack) {
    CloseAllPopUp();
    if (!stack || stack->empty()) return;
    std::string base = stack->front();
    Object* baseRoot = GetRoot(base);
    NxController* baseCtrl = GetController(base);
    // Worked out before the close below, while the controller can still be asked. The base goes if
    // its controller does not cache or if its scene is not loaded additively.
    bool destroyBase = baseRoot && ((baseCtrl && !baseCtrl->IsCache()) || (!m_IsAllAdditive && !InList(m_AdditiveSceneList, base)));
    if (m_CurrentStackScreen->size() <= 1) HideHomeShield("");
    // A close on the way of another operation leaves the busy flag to that operation.
    CmClose(stack->back(), true, {}, true, false);
    if (destroyBase) {
        // The close above was told not to destroy anything, because here the base goes together
        // with whatever is stacked on it.
        DestroyScenesFrom(base);
        stack->clear();
    }
}

// Closing and destroying happen at once; only the reopening waits for the busy flag.
void NxSceneManager::Reset(std::any data, NxCallBackDelegate onActive, NxCallBackDelegate onDeactive) {
    CloseAllPopUp();
    std::string base = DestroyCurrentStack();
    if (base.empty()) {
        Log::Warning("[Scene] Reset without a base screen: nothing to reopen");
        return;
    }
    Screen(base, std::move(data), std::move(onActive), std::move(onDeactive));
}

std::string NxSceneManager::DestroyCurrentStack() {
    std::string last;
    StackPtr stack = m_CurrentStackScreen;
    // Goes from top to bottom, so the last name taken is the base, which Reset reopens. [A, B]
    // destroys B, then A, and returns A.
    while (stack && !stack->empty()) {
        last = stack->back();
        stack->pop_back();
        DestroyScene(last);
    }
    // The emptied stack stays in m_DictScreen under its base, and StackScreen fills it again when
    // that base is reopened.
    m_CurrentStackScreen = std::make_shared<Stack>();
    return last;
}

void NxSceneManager::GoHome() {
    // Already at home: no scene is destroyed and the time scale is left alone.
    if (!m_CurrentStackScreen->empty() && m_CurrentStackScreen->back() == "WorldMap") return;
    DestroyInactiveScenes({});
    engine::Time::SetTimeScale(1);
    // Does not wait for the flag; it only lets it go when it took it.
    bool took = !m_IsBusy;
    m_IsBusy = true;
    OpenScreen("WorldMap", {}, {}, {}, took);
}

// ---------------------------------------------------------------- added screens, popups, menu

void NxSceneManager::OpenScreenAdd(const std::string& sceneName, std::any data, bool imme, NxCallBackDelegate onActive,
                                   NxCallBackDelegate onDeactive) {
    for (auto& [base, stack] : m_DictScreen)
        if (Contains(*stack, sceneName)) {
            Log::Warning("[Scene] This screen was added to stack!");
            // The flag was taken by the routine that called this, so each refusal has to release
            // it, or the next operation would wait without end.
            m_IsBusy = false;
            return;
        }
    if (m_CurrentStackScreen->empty()) {
        Log::Warning("[Scene] Main screen is not exist, can't add this screen above!");
        m_IsBusy = false;
        return;
    }
    int n = int(m_CurrentStackScreen->size());
    std::string preSn = m_CurrentStackScreen->back();
    // Multiplied by DEPTH_DISTANCE this gives n plus 0.3 of the distance, so each further added
    // screen starts one step higher: the second one's order is one above the first one's.
    float level = float(n) / DEPTH_DISTANCE + 0.3f;
    if (sceneName == "WorldMap") HideHomeShield(sceneName);
    else ShowHomeShield(sceneName);
    StackPtr stack = m_CurrentStackScreen;
    // Runs when the new screen's root is there, so the old one slides back while the new one comes
    // in, and is switched off at the end of its own motion.
    Action onLoaded = [this, preSn, imme] {
        PlayAnim(preSn, imme ? AnimType::NO_ANIM : AnimType::HIDE_BACK, [this, preSn] { DeactiveAScene(preSn); });
    };
    // The name goes on the stack only after the show animation; until then the screen below still
    // counts as the top. The stack is captured because the current one may have changed by that
    // time.
    Action onAnimEnded = [this, sceneName, stack] {
        if (NxController* c = GetController(sceneName)) c->SetIsCache(true);
        stack->push_back(sceneName);
    };
    CmOpen(sceneName, -2 - n, level, std::move(data), imme, false, 0, onAnimEnded, onLoaded, std::move(onActive),
           std::move(onDeactive), true);
}

void NxSceneManager::OpenPopUp(const std::string& sceneName, std::any data, bool isWatchAds, int ratio, bool imme,
                               NxCallBackDelegate onActive, NxCallBackDelegate onDeactive) {
    if (Contains(m_StackPopUp, sceneName)) {
        Log::Warning("[Scene] This popup was added to stack!");
        m_IsBusy = false;
        return;
    }
    // The index of the new popup is also the index of its shield. Shield n has sorting order
    // DEPTH_DISTANCE * (n + 1) and the popup's canvases start one above it, so the shield covers
    // all popups below.
    int n = int(m_StackPopUp.size());
    std::string below = n > 0 ? m_StackPopUp.back() : (m_CurrentStackScreen->empty() ? std::string() : m_CurrentStackScreen->back());
    if (GetController(below))
        ShieldOn(n, !InList(m_ListNoColorShield, sceneName), !InList(m_ListNoTargetRaycast, sceneName));
    else
        ShieldOn(0, true, true);
    // Pushed before the load so that it already counts as open; if the load is refused, CmOpen
    // takes it off again.
    m_StackPopUp.push_back(sceneName);
    CmOpen(sceneName, n + 1, float(n + 1), std::move(data), imme, isWatchAds, ratio, {}, {}, std::move(onActive),
           std::move(onDeactive), true);
}

void NxSceneManager::OpenMenu(const std::string& sceneName, NxCallBackDelegate onActive, NxCallBackDelegate onDeactive,
                              bool releaseBusy) {
    if (sceneName == "WorldMap") HideHomeShield(sceneName);
    else ShowHomeShield(sceneName);
    // m_Menu is set as soon as the root is registered, so ShowMenu and HideMenu work from then on.
    Action onLoaded = [this, sceneName] { m_Menu = GetRoot(sceneName); };
    // Level 0.8 lies between the 0.3 from which added screens start and the 1 of the first popup.
    CmOpen(sceneName, -1, 0.8f, {}, true, false, 0, {}, onLoaded, std::move(onActive), std::move(onDeactive), releaseBusy);
}

// ---------------------------------------------------------------- common open

void NxSceneManager::CmOpen(const std::string& sceneName, int ip, float ic, std::any data, bool imme, bool isWatchAds,
                            int ratio, Action onAnimEnded, Action onLoaded, NxCallBackDelegate onActive,
                            NxCallBackDelegate onDeactive, bool releaseBusy) {
    // Blocks touches from the request until the scene is shown. Each way to the end has to call
    // HideEmptyShield once, or the blocker stays.
    ShowEmptyShield();
    // Runs once the root is there and active. Depths and data are set before the animation, so the
    // controller gets OnSet before OnShow and the first visible frame is already in the right
    // layer.
    auto next = [this, sceneName, ip, ic, data, imme, isWatchAds, ratio, onAnimEnded, onLoaded, releaseBusy](Object* root) {
        if (onLoaded) onLoaded();
        SetCameras(root, ic);
        SetCanvases(root, ic);
        SetPosition(root, ip);
        if (NxController* c = GetController(sceneName)) {
            if (isWatchAds) c->OnSet(data, true, ratio);
            else c->OnSet(data);
        }
        PlayAnim(sceneName, imme ? AnimType::NO_ANIM : AnimType::SHOW, [this, sceneName, onAnimEnded, releaseBusy] {
            if (NxController* c = GetController(sceneName)) {
                c->OnShow();
                if (onSceneShown) onSceneShown(sceneName, c);
            }
            HideEmptyShield();
            if (onAnimEnded) onAnimEnded();
            // Last on purpose: a waiting operation may start as soon as the flag is free and must
            // find the stacks already updated.
            ReleaseBusy(releaseBusy);
        });
    };
    auto failed = [this, sceneName, releaseBusy] {
        // The name cannot be loaded: take it off the stacks it was put on, so nothing waits for it.
        m_StackPopUp.erase(std::remove(m_StackPopUp.begin(), m_StackPopUp.end(), sceneName), m_StackPopUp.end());
        // Only a base can be on its stack at this point, because an added screen is pushed after
        // its animation.
        if (!m_CurrentStackScreen->empty() && m_CurrentStackScreen->back() == sceneName && m_CurrentStackScreen->size() == 1)
            m_CurrentStackScreen->clear();
        // The failed popup is off the stack by now, so the stack size is the index of its shield:
        // with one popup left, shield 1 is switched off.
        ShieldOffAtTop();
        HideEmptyShield();
        ReleaseBusy(releaseBusy);
    };
    LoadOrActive(sceneName, std::move(onActive), std::move(onDeactive), next, failed);
}

void NxSceneManager::LoadOrActive(const std::string& sceneName, NxCallBackDelegate onActive, NxCallBackDelegate onDeactive,
                                  std::function<void(Object*)> next, Action onFailed) {
    if (Object* root = GetRoot(sceneName)) {
        // Set before the activation, which uses up OnActive.
        SetActiveDeactiveCallback(sceneName, onActive, onDeactive);
        ActiveAScene(sceneName);
        next(root);
        return;
    }
    // A preload that has not reported yet: the open goes on when it does, instead of asking the
    // loader again (which refuses, and the open would never end).
    if (NxApplication::IsPending(sceneName)) {
        m_WaitingForPreload[sceneName].push_back([this, sceneName, onActive, onDeactive, next, onFailed] {
            // Starts over rather than calling next directly: the root is registered by then, so
            // the first branch above takes it.
            LoadOrActive(sceneName, onActive, onDeactive, next, onFailed);
        });
        return;
    }
    bool additive = m_IsAllAdditive || InList(m_AdditiveSceneList, sceneName);
    bool ok = NxApplication::LoadLevel(sceneName, m_IsLoadAsync, additive, [this, sceneName, onActive, onDeactive, next](Object* root) {
        // Has to come first, since the callbacks and the activation find the scene through the map
        // filled here.
        RegisterRoot(sceneName, root);
        SetActiveDeactiveCallback(sceneName, onActive, onDeactive);
        ActiveAScene(sceneName);
        next(root);
        RunWaitingForPreload(sceneName);
    });
    if (!ok) {
        Log::Error("[Scene] \"" + sceneName + "\" cannot be opened: its name is held by another load");
        onFailed();
    }
}

void NxSceneManager::RunWaitingForPreload(const std::string& sceneName) {
    auto it = m_WaitingForPreload.find(sceneName);
    if (it == m_WaitingForPreload.end()) return;
    // Moved out and erased before the calls, because a waiting open may put itself on the list
    // again under the same name.
    auto waiting = std::move(it->second);
    m_WaitingForPreload.erase(it);
    for (auto& w : waiting) w();
}

void NxSceneManager::RegisterRoot(const std::string& sceneName, Object* root) {
    // Parked far to the side so the scene is not seen in its final place before its transition.
    // IAnim, the slides and the scale pop bring it back to 0.
    if (NxMotion* m = root->GetComponentInChildren<NxMotion>(true))
        if (auto* rt = m->gameObject()->GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition({99999, 0});
    m_DictAllScene[sceneName] = root;
    // The parent belongs to the manager's kept object, so the scene is kept across later replacing
    // loads as well.
    root->SetParent(m_Scenes.Get(), false);
}

void NxSceneManager::SetActiveDeactiveCallback(const std::string& sceneName, NxCallBackDelegate onActive,
                                               NxCallBackDelegate onDeactive) {
    if (NxController* c = GetController(sceneName)) {
        // Overwrites what an earlier open left behind, even with an empty callback.
        c->OnActive = std::move(onActive);
        c->OnDeactive = std::move(onDeactive);
    }
}

void NxSceneManager::ActiveAScene(const std::string& sceneName) {
    if (!GetRoot(sceneName)) return;
    ShowOrHideScene(sceneName, &NxController::OnActive, true);
}

void NxSceneManager::DeactiveAScene(const std::string& sceneName) { ShowOrHideScene(sceneName, &NxController::OnDeactive, false); }

void NxSceneManager::ShowOrHideScene(const std::string& sceneName, NxCallBackDelegate NxController::*once, bool active) {
    if (NxController* c = GetController(sceneName)) {
        // Taken out and cleared before the call, so it runs at most once and a new callback set
        // from inside it is not wiped. It runs before the root is switched on or off.
        NxCallBackDelegate cb = std::move(c->*once);
        c->*once = {};
        if (cb.IsAlive()) cb(c);
    }
    // Looked up again, since the callback may have destroyed the scene.
    if (Object* r = GetRoot(sceneName)) r->SetActive(active);
}

void NxSceneManager::PreLoadScene(const std::string& sceneName) {
    bool additive = m_IsAllAdditive || InList(m_AdditiveSceneList, sceneName);
    NxApplication::LoadLevel(sceneName, m_IsLoadAsync, additive, [this, sceneName](Object* root) {
        RegisterRoot(sceneName, root);
        // Hidden before the waiting opens run; the other way round it would switch off the scene
        // they have just shown.
        root->SetActive(false);
        RunWaitingForPreload(sceneName);
    });
}

// ---------------------------------------------------------------- closing

void NxSceneManager::CloseAny(bool immediate, NoParamCallback callback, bool releaseBusy) {
    // Popups go first, then the top added screen. The base is not closed: if it stands alone the
    // callback runs straight away, and with no screen at all the callback is skipped.
    if (!m_StackPopUp.empty()) {
        ClosePopUp(immediate, std::move(callback), releaseBusy);
    } else if (m_CurrentStackScreen->size() >= 2) {
        CloseScreen(immediate, std::move(callback), releaseBusy);
    } else {
        if (callback && m_CurrentStackScreen->size() == 1) callback();
        ReleaseBusy(releaseBusy);
    }
}

void NxSceneManager::ClosePopUp(bool immediate, NoParamCallback callback, bool releaseBusy) {
    std::string name = m_StackPopUp.back();
    m_StackPopUp.pop_back();
    // The size after the pop is the closed popup's shield index: with two popups open, closing the
    // top one gives n = 1, and shield 1 fades out and is then switched off.
    int n = int(m_StackPopUp.size());
    if (Object* shield = GetShield(n); shield && !immediate) SetShieldAnimation(shield, false, 0.4f, {});
    CmClose(name, immediate, [this, n, callback] {
        ShieldOffAt(n);
        if (callback) callback();
    }, false, releaseBusy);
}

void NxSceneManager::CloseScreen(bool immediate, NoParamCallback callback, bool releaseBusy) {
    std::string name = m_CurrentStackScreen->back();
    // Taken off before the animation, so the screen below counts as the top at once.
    m_CurrentStackScreen->pop_back();
    std::string newTop = m_CurrentStackScreen->empty() ? std::string() : m_CurrentStackScreen->back();
    HideHomeShield("");
    CmClose(name, immediate, [callback] {
        if (callback) callback();
    }, false, releaseBusy);
    if (!newTop.empty()) {
        ActiveAScene(newTop);
        // Runs beside the hide animation of the closed screen. The busy flag follows the close
        // alone, not this motion.
        PlayAnim(newTop, immediate ? AnimType::NO_ANIM : AnimType::SHOW_BACK, {});
    }
}

// Relies on ClosePopUp taking the name off the stack before it returns. The busy flag is left to
// the caller.
void NxSceneManager::CloseAllPopUp() {
    while (!m_StackPopUp.empty()) ClosePopUp(true, {}, false);
}

void NxSceneManager::CmClose(const std::string& sceneName, bool imme, Action onAnimEnded, bool forceDontDestroy,
                             bool releaseBusy) {
    // A scene without a controller (or no longer loaded) still closes, so the flag is let go.
    ShowEmptyShield();
    if (NxController* c = GetController(sceneName)) c->OnHide();
    PlayAnim(sceneName, imme ? AnimType::NO_ANIM : AnimType::HIDE, [this, sceneName, onAnimEnded, forceDontDestroy, releaseBusy] {
        // Deactivated before it can be destroyed, because OnDeactive reaches the controller
        // through the root.
        DeactiveAScene(sceneName);
        if (!forceDontDestroy) DestroyOrCache(sceneName);
        HideEmptyShield();
        if (onAnimEnded) onAnimEnded();
        ReleaseBusy(releaseBusy);
    });
}

void NxSceneManager::DestroyOrCache(const std::string& sceneName) {
    Object* root = GetRoot(sceneName);
    if (!root) return;
    NxController* c = GetController(sceneName);
    // A scene is kept only if it was loaded additively and its controller, if it has one, caches.
    if ((c && !c->IsCache()) || (!m_IsAllAdditive && !InList(m_AdditiveSceneList, root->name()))) DestroyScene(root);
}

// ---------------------------------------------------------------- destroying

void NxSceneManager::DestroyScene(Object* root) {
    if (!root) return;
    // Drops this root and, on the way, entries whose root is already gone.
    for (auto it = m_DictAllScene.begin(); it != m_DictAllScene.end();)
        if (it->second.Get() == root || !it->second) it = m_DictAllScene.erase(it);
        else ++it;
    if (m_Menu.Get() == root) m_Menu.Reset();
    // Frees the name in NxApplication. Otherwise the next LoadLevel for it would be refused.
    NxApplication::OnUnloaded(root);
    Object::Destroy(root);
}

void NxSceneManager::DestroyScene(const std::string& sceneName) {
    if (Object* root = GetRoot(sceneName)) DestroyScene(root);
}

// Destroys the named scene and the screens stacked above it. Open popups and scenes on the current
// stack are refused with a warning, which is what lets DestroyInactiveScenes pass names without
// sorting out the active ones first.
void NxSceneManager::DestroyScenesFrom(const std::string& sceneName) {
    if (!GetRoot(sceneName)) {
        Log::Warning("[Scene] No exist scene to destroy: " + sceneName);
        return;
    }
    if (Contains(m_StackPopUp, sceneName)) {
        Log::Warning("[Scene] This pop up is active now: " + sceneName);
        return;
    }
    for (auto& [base, stack] : m_DictScreen) {
        if (!Contains(*stack, sceneName)) continue;
        if (stack == m_CurrentStackScreen) {
            Log::Warning("[Scene] Can't destroy this scene. It's in an active stack: " + sceneName);
            return;
        }
        while (!stack->empty()) {
            std::string n = stack->back();
            stack->pop_back();
            DestroyScene(n);
            if (n == sceneName) break;
        }
        break;
    }
    // Reached with the root still there when the scene lies on no stack, such as a preloaded one.
    DestroyScene(sceneName);
}

void NxSceneManager::DestroyInactiveScenes(const std::vector<std::string>& exceptList) {
    auto stacks = m_DictScreen;
    for (auto& [base, stack] : stacks)
        if (!stack->empty() && !Contains(exceptList, stack->front())) DestroyScenesFrom(stack->front());
    // The names are collected first, since destroying a scene erases from the map being walked. A
    // loaded menu is on no stack, so it goes too unless exceptList names it.
    std::vector<std::string> names;
    for (auto& [name, root] : m_DictAllScene) names.push_back(name);
    for (auto& name : names)
        if (!Contains(exceptList, name) && GetRoot(name)) DestroyScenesFrom(name);
}

// ---------------------------------------------------------------- transitions

void NxSceneManager::PlayAnim(const std::string& sceneName, AnimType kind, Action callback) {
    StartRoutine(IAnim(sceneName, kind, std::move(callback)));
}

engine::Routine NxSceneManager::IAnim(std::string sceneName, AnimType kind, Action callback) {
    Object* root = GetRoot(sceneName);
    if (!root) {
        // Gone before its transition: the steps after it still run, so the flag is let go.
        if (callback) callback();
        co_return;
    }
    // Held as a Ref because the scene can be destroyed during the waits below.
    engine::Ref<NxMotion> motion = root->GetComponentInChildren<NxMotion>(true);
    if (!motion || kind == AnimType::NO_ANIM) {
        // Without an animation nothing else would move the rect back from where RegisterRoot
        // parked it.
        if (NxMotion* m = motion.Get())
            if (auto* rt = m->gameObject()->GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition({0, 0});
        if (callback) callback();
        co_return;
    }
    motion->Reset(kind);
    co_await engine::NextFrame{};
    float duration = 0;
    if (NxMotion* m = motion.Get()) {
        // If the motion is gone by now the duration stays 0, and the callback still runs after the
        // closing waits.
        duration = m->TimeOf(kind);
        m->PlayKind(kind);
    }
    double start = engine::Time::realtimeSinceStartup();
    while (engine::Time::realtimeSinceStartup() - start < duration) co_await engine::NextFrame{};
    // Gives the motion another frame to reach its end value before the callback hides or destroys
    // the scene.
    co_await engine::NextFrame{};
    co_await engine::EndOfFrame{};
    if (callback) callback();
}

// ---------------------------------------------------------------- levels

void NxSceneManager::SetCameras(Object* root, float level) {
    if (!root) return;
    NxRoot* nxRoot = root->GetComponent<NxRoot>();
    if (!nxRoot) return;
    std::vector<engine::Camera*> cams = nxRoot->cameras();
    // Sorts by depth so the scene's own camera order survives the renumbering. Destroyed cameras
    // come last, so the loop below can stop at the first null.
    std::stable_sort(cams.begin(), cams.end(), [](engine::Camera* a, engine::Camera* b) {
        if (!a || !b) return a && !b;
        return a->depth() < b->depth();
    });
    int k = 1;
    for (engine::Camera* c : cams) {
        if (!c) return;
        // Level 0 is the base screen, which gets back the clear settings saved by NxRoot. Scenes
        // above it clear depth only, so what lies below stays visible.
        if (level == 0) {
            auto it = nxRoot->AllCameraClearFlags.find(c);
            if (it != nxRoot->AllCameraClearFlags.end()) c->SetClearFlags(engine::CameraClearFlags(it->second));
        } else {
            c->SetClearFlags(engine::CameraClearFlags::DepthOnly);
        }
        // The cameras of a scene are numbered from 1 above its level: at level 2 the second camera
        // gets 2 * DEPTH_DISTANCE + 2.
        c->SetDepth(float(RoundEven(double(DEPTH_DISTANCE) * level) + k));
        ++k;
    }
}

void NxSceneManager::SetCameras(const std::string& sceneName, float level) {
    if (Object* r = GetRoot(sceneName)) SetCameras(r, level);
}

void NxSceneManager::SetCanvases(Object* root, float level) {
    if (!root) return;
    auto canvases = root->GetComponentsInChildren<engine::ui::Canvas>(true);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](engine::ui::Canvas* a, engine::ui::Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    // Only the lowest canvas is given the manager's camera, and only when it has none of its own.
    if (!canvases.empty() && !canvases.front()->worldCamera() && m_SolidCamera)
        canvases.front()->SetWorldCamera(m_SolidCamera.Get());
    int k = 1;
    for (auto* c : canvases) {
        // Replaces the scene's own orders by consecutive ones in the same sequence: orders 5, 5
        // and 9 at level 0 become 1, 2 and 3.
        c->SetSortingOrder(RoundEven(double(DEPTH_DISTANCE) * level) + k);
        c->SetEnabled(false);
        c->SetEnabled(true);
        ++k;
    }
}

void NxSceneManager::SetCanvases(const std::string& sceneName, float level) {
    if (Object* r = GetRoot(sceneName)) SetCanvases(r, level);
}

void NxSceneManager::SetPosition(Object* root, int) {
    // Roots share the origin; what lies on top is decided by the depths and sorting orders from
    // SetCameras and SetCanvases.
    if (root) root->SetLocalPosition({0, 0, 0});
}

void NxSceneManager::SetPosition(const std::string& sceneName, int ip) {
    if (Object* r = GetRoot(sceneName)) SetPosition(r, ip);
}

// ---------------------------------------------------------------- shields

Object* NxSceneManager::CreateShield(int level) {
    Object* shield = Object::Create("Shield" + std::to_string(level), nullptr);
    shield->SetParent(m_Shields.Get(), true);
    engine::ui::RectTransform::Of(shield);
    auto* canvas = shield->AddComponent<engine::ui::Canvas>();
    if (m_SolidCamera) canvas->SetWorldCamera(m_SolidCamera.Get());
    // One below the first canvas of a scene opened at level + 1, which SetCanvases numbers from
    // DEPTH_DISTANCE * (level + 1) + 1.
    canvas->SetSortingOrder(DEPTH_DISTANCE * (level + 1));
    Object* image = Object::Create("Image", shield);
    engine::ui::RectTransform::Of(image)->Stretch();
    auto* img = image->AddComponent<engine::ui::Image>();
    img->SetColor(m_DefaultShieldColor0);
    return shield;
}

engine::ui::Image* NxSceneManager::ShieldImage(Object* shield) {
    if (!shield) return nullptr;
    auto it = m_ShieldImages.find(shield);
    // A remembered image counts only while it is alive; otherwise it is searched for again. A
    // failed search is not remembered.
    if (it != m_ShieldImages.end() && it->second) return it->second.Get();
    auto* img = shield->GetComponentInChildren<engine::ui::Image>(true);
    if (img) m_ShieldImages[shield] = img;
    return img;
}

Object* NxSceneManager::GetShield(int level) const {
    if (level < 0 || level >= int(m_ListShield.size())) return nullptr;
    return m_ListShield[size_t(level)].Get();
}

void NxSceneManager::ShieldOn(int level, bool isColor, bool isTarget) {
    ShieldOn(level, isColor ? m_DefaultShieldColor : m_DefaultShieldColor0, isTarget);
}

void NxSceneManager::ShieldOn(int level, engine::Color color, bool isTarget) {
    if (level < 0) return;
    while (int(m_ListShield.size()) <= level) m_ListShield.emplace_back();
    Object* shield = m_ListShield[size_t(level)].Get();
    // Shields are made on first use and then kept and reused; a slot whose shield was destroyed
    // gets a new one.
    if (!shield) {
        shield = CreateShield(level);
        m_ListShield[size_t(level)] = shield;
    }
    shield->SetActive(true);
    SetShieldColor(shield, color, isTarget);
    // A shield asked for without colour gets no fade and serves just to take touches.
    if (!(color == m_DefaultShieldColor0)) SetShieldAnimation(shield, true, 0.35f, {});
}

void NxSceneManager::ShieldOff() { ShieldOffAt(int(m_StackPopUp.size())); }

void NxSceneManager::ShieldOffAt(int level) {
    if (Object* shield = GetShield(level)) {
        // A fade still running ends where it was going (transparent).
        if (auto* img = ShieldImage(shield)) engine::Tweens::Kill(dynamic_cast<const void*>(img), true);
        shield->SetActive(false);
    }
}

// Shields 0 to size - 1 belong to the open popups, so the stack size is the first index above
// them.
void NxSceneManager::ShieldOffAtTop() { ShieldOffAt(int(m_StackPopUp.size())); }

bool NxSceneManager::IsShieldActive(int level) const {
    Object* s = GetShield(level);
    return s && s->activeInHierarchy();
}

void NxSceneManager::SetShieldColor(Object* shield, engine::Color, bool isTarget) {
    // Sets only whether the shield takes touches; its colour is changed by SetShieldAnimation.
    if (auto* img = ShieldImage(shield)) img->SetRaycastTarget(isTarget);
}

void NxSceneManager::SetShieldAnimation(Object* shield, bool isActive, float time, NoParamCallback callback) {
    engine::ui::Image* img = ShieldImage(shield);
    if (!img) return;
    // The cast gives the address of the whole object, so the key is the same whichever base class
    // the pointer has.
    const void* key = dynamic_cast<const void*>(img);
    engine::Tweens::Kill(key);
    // The tween can outlive the image; through the Ref it then reads a default colour and writes
    // nothing.
    engine::Ref<engine::ui::Image> ref(img);
    auto get = [ref] { return ref ? ref->color() : engine::Color{}; };
    auto set = [ref](engine::Color c) {
        if (ref) ref->SetColor(c);
    };
    engine::Color end = m_DefaultShieldColor0;
    // A fade-in restarts from the clear colour. A fade-out starts from the colour the image has
    // now, so cutting a fade-in halfway causes no jump.
    if (isActive) {
        img->SetColor(m_DefaultShieldColor0);
        end = m_DefaultShieldColor;
    }
    engine::Tweens::To(get, set, end, time).SetUpdate(true).SetTarget(static_cast<const engine::Tracked*>(img)).OnComplete([callback] {
        if (callback) callback();
    });
}

void NxSceneManager::ShieldTopOn(float alpha) {
    Object* top = m_ShieldTop.Get();
    if (!top) {
        // CreateShield adds 1 to the level, so this shield gets order DEPTH_DISTANCE *
        // SHIELD_TOP_INDEX, just below the overlay's canvases.
        top = CreateShield(SHIELD_TOP_INDEX - 1);
        m_ShieldTop = top;
    }
    // A fade-out still running would turn the shield off under the overlay: it is cut here.
    if (auto* img = ShieldImage(top)) engine::Tweens::Kill(dynamic_cast<const void*>(img));
    top->SetActive(true);
    if (auto* img = ShieldImage(top)) img->SetRaycastTarget(true);
    // alpha acts as a switch: a positive value fades to the default shield colour, whatever its
    // size.
    if (alpha > 0 && !(m_DefaultShieldColor == m_DefaultShieldColor0)) SetShieldAnimation(top, true, 0.4f, {});
}

void NxSceneManager::ShieldTopOff() {
    Object* top = m_ShieldTop.Get();
    if (!top) return;
    top->SetActive(false);
    engine::Ref<Object> ref(top);
    SetShieldAnimation(top, false, 0.2f, NoParamCallback([ref] {
        if (Object* o = ref.Get()) o->SetActive(false);
    }));
}

void NxSceneManager::ShowEmptyShield() {
    Object* s = m_ShieldEmpty.Get();
    if (!s) {
        // One level below the loading shield, so the overlay stays above this blocker.
        s = CreateShield(SHIELD_TOP_INDEX - 2);
        m_ShieldEmpty = s;
    }
    s->SetActive(true);
    if (auto* img = ShieldImage(s)) img->SetRaycastTarget(true);
    // Counted because operations can overlap: if a menu opens while a popup closes, the count is 2
    // and the blocker stays until both have ended.
    ++m_ShieldEmptyCount;
}

void NxSceneManager::HideEmptyShield() {
    Object* s = m_ShieldEmpty.Get();
    if (!s) return;
    if (--m_ShieldEmptyCount <= 0) {
        m_ShieldEmptyCount = 0;
        s->SetActive(false);
    }
}

// ---------------------------------------------------------------- cameras

void NxSceneManager::CreateCameras() {
    Object* solid = Object::Create("SolidCamera", gameObject());
    solid->SetLocalPosition({0, 0, 0});
    auto* sc = solid->AddComponent<engine::Camera>();
    sc->SetClearFlags(engine::CameraClearFlags::DepthOnly);
    sc->SetCullingMask(0); // canvases only
    sc->SetDepth(100);
    solid->SetTag("MainCamera");
    m_SolidCamera = sc;
    Object* effect = Object::Create("EffectCamera", gameObject());
    effect->SetLocalPosition({0, 0, 0});
    auto* ec = effect->AddComponent<engine::Camera>();
    ec->SetClearFlags(engine::CameraClearFlags::DepthOnly);
    ec->SetCullingMask(0);
    // One below the solid camera's depth of 100.
    ec->SetDepth(99);
    m_EffectCamera = ec;
}

// LoadLevel hides both cameras when it loads GamePlay and shows them again on the next load of
// another scene.
void NxSceneManager::ShowCamera() {
    if (auto* c = m_SolidCamera.Get()) c->gameObject()->SetActive(true);
    if (auto* c = m_EffectCamera.Get()) c->gameObject()->SetActive(true);
}

void NxSceneManager::HideCamera() {
    if (auto* c = m_SolidCamera.Get()) c->gameObject()->SetActive(false);
    if (auto* c = m_EffectCamera.Get()) c->gameObject()->SetActive(false);
}

void NxSceneManager::ShowEffectCamera() {
    if (auto* c = m_EffectCamera.Get()) c->gameObject()->SetActive(true);
}

void NxSceneManager::HideEffectCamera() {
    if (auto* c = m_EffectCamera.Get()) c->gameObject()->SetActive(false);
}

void NxSceneManager::SetTagCameraMainTutorial(bool isMain) {
    if (auto* c = m_SolidCamera.Get()) c->gameObject()->SetTag(isMain ? "MainCamera" : "Untagged");
}

// ---------------------------------------------------------------- loading overlay

void NxSceneManager::CreateLoadingTop(Object* root) {
    m_LoadingTop = root;
    // The entry in NxApplication stays under the old name, so that name remains taken for as long
    // as the entry lives.
    root->SetName(root->name() + "Top");
    root->SetLocalPosition({0, 0, 0});
    SetCameras(root, float(SHIELD_TOP_INDEX));
    SetCanvases(root, float(SHIELD_TOP_INDEX));
    // Goes under the manager itself and is not entered in m_DictAllScene, so the methods that
    // destroy inactive scenes do not find it.
    root->SetParent(gameObject(), false);
    root->SetActive(false);
    m_LoadingScene = root->GetComponentInChildren<LoadingScene>(true);
}

void NxSceneManager::ShowLoading(float alpha, float timeOut, bool isShowImage, NoParamCallback callBack) {
    // Set even when the overlay does not exist yet; HideLoading then sets it back on its early way
    // out.
    canKeyBack = false;
    Object* top = m_LoadingTop.Get();
    if (!top) return;
    ShieldTopOn(alpha);
    // Set before the activation, as the overlay's OnEnable reads it.
    if (LoadingScene* ls = m_LoadingScene.Get()) ls->isShowImage = isShowImage;
    top->SetActive(true);
    ++m_LoadingCount;
    // A new time-out replaces the running one. Without a time-out the earlier one keeps running
    // and callBack is not called.
    if (timeOut > 0) {
        loadingCoroutine.Stop();
        loadingCoroutine = StartRoutine(ILoadingTimeOut(timeOut, std::move(callBack)));
    }
}

engine::Routine NxSceneManager::ILoadingTimeOut(float timeOut, NoParamCallback callBack) {
    co_await engine::WaitForSeconds(timeOut);
    // Counts down one ShowLoading, so with two outstanding the overlay stays up after this.
    HideLoading(false);
    if (callBack) callBack();
}

// Only the last HideLoading (the count back at 0) hides the overlay, stops the time-out and lets
// the back key work again; an earlier one only counts down.
void NxSceneManager::HideLoading(bool isForceHide) {
    Object* top = m_LoadingTop.Get();
    if (!top || !top->activeInHierarchy()) {
        canKeyBack = true;
        return;
    }
    --m_LoadingCount;
    // A forced hide ignores the count: with three shows outstanding it closes the overlay and
    // starts again from 0.
    if (m_LoadingCount <= 0 || isForceHide) {
        m_LoadingCount = 0;
        ShieldTopOff();
        top->SetActive(false);
        loadingCoroutine.Stop();
        canKeyBack = true;
    }
}

bool NxSceneManager::IsShowLoading() const {
    // The loading bar counts as loading too, even when the overlay is hidden.
    if (LoadingBar* bar = LoadingBar::Instance(); bar && bar->IsShowLoading()) return true;
    Object* top = m_LoadingTop.Get();
    return top && top->activeInHierarchy();
}

// ---------------------------------------------------------------- back key

void NxSceneManager::CheckBackKey() {
    if (!canKeyBack || !engine::Input::backKeyDown()) return;
    NxController* c = nullptr;
    // An open popup gets the key before any screen; without popups it goes to the top of the
    // current stack.
    if (!m_StackPopUp.empty()) c = GetController(m_StackPopUp.back());
    else if (!m_CurrentStackScreen->empty()) c = GetController(m_CurrentStackScreen->back());
    if (c && !InList(m_ListNotOnKeyBack, c->gameObject()->name())) {
        // Swallows the key, and the sound below is skipped as well.
        if (c->DisableBackKey()) return;
        if (c->CanProcessBackKey()) c->OnBackKeyPressed();
        else Close(false, {});
    }
    if (SoundManager* s = SoundManager::Instance()) s->PlayUISound(UI_SOUND::POPUP_CLOSE);
}
