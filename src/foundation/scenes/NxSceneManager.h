#pragma once
// The scene manager: opens and closes every screen and popup. Open scenes sit on stacks: one
// popup stack, and one screen stack per base screen ("MainMenu", "WorldMap", "GamePlay"), of
// which one is current. It loads scenes by name (NxApplication) or re-activates cached ones,
// hands each controller its data, plays the show and hide transitions on real time, puts each
// level on its own camera depth and canvas order with a dimming shield under every popup,
// serialises opening and closing through one busy flag, turns the back key into a close, and
// destroys or caches each scene when it closes. It also owns the solid and effect cameras, the
// shields and the loading overlay.
//
// One manager, made with the first scene and kept across loads; reached through Instance(), and
// by the scene framework below it as ISceneHost. The scenes it opens are registered beforehand
// (RootSceneBuilder::RegisterScenes).
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/core/Callback.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/scenes/NxController.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/SceneHost.h"

namespace engine {
class Camera;
class Object;
namespace ui {
class Image;
}
} // namespace engine

class LoadingScene;

class NxSceneManager : public engine::Component, public ISceneHost {
public:
    static constexpr int DEPTH_DISTANCE = 10;
    static constexpr int SHIELD_TOP_INDEX = 9;

    static NxSceneManager* Instance() { return m_Instance.Get(); }
    // The popup that shows a notice text for FoundationServices::Notice() while a manager lives;
    // set with the scene registrations (RootSceneBuilder). Unset, a notice shows nothing.
    static void SetNoticePopup(std::function<void(const std::string&)> show);
    // Told each time a screen or popup has been shown, after its own OnShow, with its name (the
    // screen tutorials hang their hints on it). Empty: nobody is told.
    static inline std::function<void(const std::string& sceneName, NxController* controller)> onSceneShown;

    NxSceneManager();
    ~NxSceneManager() override;

    // Scene settings (left to the build; these are the defaults of this game).
    engine::Color m_DefaultShieldColor{0, 0, 0, 0.8f};
    engine::Color m_DefaultShieldColor0{0, 0, 0, 0};
    int m_SceneDistance = 10;
    bool m_IsLoadAsync = false;
    bool m_ClearOnLoad = false;
    bool m_IsAllAdditive = true;
    std::vector<std::string> m_AdditiveSceneList;
    std::vector<std::string> m_ListNoColorShield;
    std::vector<std::string> m_ListNotOnKeyBack;
    std::vector<std::string> m_ListNoTargetRaycast;

    // ---- Opening and closing ----
    virtual void Screen(const std::string& sceneName, std::any data = {}, NxCallBackDelegate onActive = {},
                        NxCallBackDelegate onDeactive = {});
    virtual void Reset(std::any data = {}, NxCallBackDelegate onActive = {}, NxCallBackDelegate onDeactive = {});
    virtual void AddScreen(const std::string& sceneName, std::any data = {}, NxCallBackDelegate onActive = {},
                           NxCallBackDelegate onDeactive = {});
    virtual void PopUp(const std::string& sceneName, std::any data = {}, NxCallBackDelegate onActive = {},
                       NxCallBackDelegate onDeactive = {}, bool isWatchAds = false, int ratio = 1);
    virtual void LoadMenu(const std::string& sceneName, std::any data = {}, NxCallBackDelegate onActive = {},
                          NxCallBackDelegate onDeactive = {});
    void Close(bool immediate = false, NoParamCallback callback = {}) override;
    void GoHome() override;

    void BackToScreen();
    void PreLoadScene(const std::string& sceneName);
    void DestroyScenesFrom(const std::string& sceneName);
    void DestroyInactiveScenes(const std::vector<std::string>& exceptList) override;
    std::string DestroyCurrentStack();
    void CloseAllPopUp();

    // ---- Queries ----
    bool IsSceneInAnyStack(const std::string& sceneName) const override;
    bool IsSceneActive(const std::string& sceneName) const;
    bool IsSceneInStack() const { return false; }
    NxController* GetController(const std::string& sceneName) const;
    engine::Object* GetRoot(const std::string& sceneName) const;
    std::string StackScreenBottom() const;
    bool IsBusy() const { return m_IsBusy; }
    const std::vector<std::string>& PopUpStack() const override { return m_StackPopUp; }
    std::vector<std::string> CurrentScreenStack() const override;
    bool IsLoaded(const std::string& sceneName) const { return GetRoot(sceneName) != nullptr; }

    void ShowMenu();
    void HideMenu();
    void SetCanKeyBack(bool on) { canKeyBack = on; }
    bool CanKeyBack() const { return canKeyBack; }

    // ---- Levels, shields, cameras and the loading overlay ----
    void SetCameras(engine::Object* root, float level);
    void SetCameras(const std::string& sceneName, float level);
    void SetCanvases(engine::Object* root, float level);
    void SetCanvases(const std::string& sceneName, float level);
    void SetPosition(engine::Object* root, int ip);
    void SetPosition(const std::string& sceneName, int ip);

    void ShieldOn(int level, bool isColor, bool isTarget);
    void ShieldOn(int level, engine::Color color, bool isTarget);
    void ShieldOff();
    bool IsShieldActive(int level) const;
    void ShieldTopOn(float alpha);
    void ShieldTopOff();
    void ShowEmptyShield();
    void HideEmptyShield();
    void SetShieldAnimation(engine::Object* shield, bool isActive, float time, NoParamCallback callback);
    void SetShieldColor(engine::Object* shield, engine::Color color, bool isTarget);
    engine::Object* GetShield(int level) const;
    engine::Object* ShieldTop() const { return m_ShieldTop.Get(); }
    engine::Object* ShieldEmpty() const { return m_ShieldEmpty.Get(); }
    engine::ui::Image* ShieldImage(engine::Object* shield);

    void ShowCamera() override;
    void HideCamera() override;
    void ShowEffectCamera();
    void HideEffectCamera();
    void SetTagCameraMainTutorial(bool isMain);
    engine::Camera* GetSolidCamera() const override { return m_SolidCamera.Get(); }
    engine::Camera* GetEffectCamera() const { return m_EffectCamera.Get(); }

    void ShowLoading(float alpha = 0, float timeOut = 0, bool isShowImage = true, NoParamCallback callBack = {});
    void HideLoading(bool isForceHide = false);
    bool IsShowLoading() const;
    int LoadingCount() const { return m_LoadingCount; }
    engine::Object* LoadingTop() const { return m_LoadingTop.Get(); }

    // Engine hooks.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    virtual void CreateLoadingsThenLoadFirstScene();
    virtual void OnFirstSceneLoad();
    virtual void ShowHomeShield(const std::string& /*sceneName*/) {}
    virtual void HideHomeShield(const std::string& /*sceneName*/) {}

private:
    using Stack = std::vector<std::string>;
    using StackPtr = std::shared_ptr<Stack>;
    using Action = std::function<void()>;

    // Busy flag: waits until it is free, takes it, then runs `open`.
    engine::Routine IWhenFree(Action open);
    engine::Routine IPopUp(std::string sceneName, std::any data, NxCallBackDelegate onActive, NxCallBackDelegate onDeactive,
                           bool isWatchAds, int ratio);
    engine::Routine ILoadMenu(std::string sceneName, NxCallBackDelegate onActive, NxCallBackDelegate onDeactive);
    engine::Routine IClose(bool immediate, NoParamCallback callback);
    engine::Routine IBackToScreen();
    engine::Routine IAnim(std::string sceneName, AnimType kind, Action callback);
    engine::Routine ILoadingTimeOut(float timeOut, NoParamCallback callBack);

    void OpenScreen(const std::string& sceneName, std::any data, NxCallBackDelegate onActive,
                    NxCallBackDelegate onDeactive, bool releaseBusy);
    bool CanOpenScreen(const std::string& sceneName);
    void StackScreen(const std::string& sceneName);
    void HideAll(const StackPtr& stack);
    void OpenScreenAdd(const std::string& sceneName, std::any data, bool imme, NxCallBackDelegate onActive,
                       NxCallBackDelegate onDeactive);
    void OpenPopUp(const std::string& sceneName, std::any data, bool isWatchAds, int ratio, bool imme,
                   NxCallBackDelegate onActive, NxCallBackDelegate onDeactive);
    void OpenMenu(const std::string& sceneName, NxCallBackDelegate onActive, NxCallBackDelegate onDeactive, bool releaseBusy);
    void CmOpen(const std::string& sceneName, int ip, float ic, std::any data, bool imme, bool isWatchAds, int ratio,
                Action onAnimEnded, Action onLoaded, NxCallBackDelegate onActive, NxCallBackDelegate onDeactive,
                bool releaseBusy);
    void RunWaitingForPreload(const std::string& sceneName);
    void ShieldOffAt(int level);
    void ShieldOffAtTop();
    void LoadOrActive(const std::string& sceneName, NxCallBackDelegate onActive, NxCallBackDelegate onDeactive,
                      std::function<void(engine::Object*)> next, Action onFailed);
    void RegisterRoot(const std::string& sceneName, engine::Object* root);
    void SetActiveDeactiveCallback(const std::string& sceneName, NxCallBackDelegate onActive, NxCallBackDelegate onDeactive);
    void ActiveAScene(const std::string& sceneName);
    void DeactiveAScene(const std::string& sceneName);
    // Runs and clears the scene's one-shot show or hide callback (once), then shows or hides its root.
    void ShowOrHideScene(const std::string& sceneName, NxCallBackDelegate NxController::*once, bool active);
    void CloseAny(bool immediate, NoParamCallback callback, bool releaseBusy);
    void ClosePopUp(bool immediate, NoParamCallback callback, bool releaseBusy);
    void CloseScreen(bool immediate, NoParamCallback callback, bool releaseBusy);
    void CmClose(const std::string& sceneName, bool imme, Action onAnimEnded, bool forceDontDestroy, bool releaseBusy);
    void DestroyOrCache(const std::string& sceneName);
    void DestroyScene(engine::Object* root);
    void DestroyScene(const std::string& sceneName);
    void PlayAnim(const std::string& sceneName, AnimType kind, Action callback);
    void ReleaseBusy(bool releaseBusy) {
        if (releaseBusy) m_IsBusy = false;
    }
    bool InList(const std::vector<std::string>& list, const std::string& name) const;
    StackPtr FindStackOf(const std::string& base) const;
    void CreateCameras();
    void CreateLoadingTop(engine::Object* root);
    engine::Object* CreateShield(int level);
    void CheckBackKey();

    static engine::Ref<NxSceneManager> m_Instance;

    Stack m_StackPopUp;
    std::vector<std::pair<std::string, StackPtr>> m_DictScreen; // in the order the stacks were made
    StackPtr m_CurrentStackScreen;
    std::map<std::string, engine::Ref<engine::Object>> m_DictAllScene;
    std::map<std::string, std::vector<Action>> m_WaitingForPreload;
    engine::Ref<engine::Object> m_Scenes, m_Shields, m_Menu;

    std::vector<engine::Ref<engine::Object>> m_ListShield;
    engine::Ref<engine::Object> m_ShieldTop, m_ShieldEmpty;
    int m_ShieldEmptyCount = 0;
    engine::Ref<engine::Object> m_LoadingTop;
    engine::Ref<LoadingScene> m_LoadingScene;
    int m_LoadingCount = 0;
    engine::RoutineHandle loadingCoroutine;
    engine::Ref<engine::Camera> m_SolidCamera, m_EffectCamera;
    std::map<const engine::Object*, engine::Ref<engine::ui::Image>> m_ShieldImages;

    bool m_IsBusy = false;
    bool canKeyBack = false;
    bool deferFirstLoad_ = false;

    // The foundation's loading-overlay and notice services, answered by this manager.
    struct LoadingAdapter;
    struct NoticeAdapter;
    struct ScenesAdapter;
    std::unique_ptr<LoadingAdapter> loadingAdapter_;
    std::unique_ptr<NoticeAdapter> noticeAdapter_;
    std::unique_ptr<ScenesAdapter> scenesAdapter_;
    static std::function<void(const std::string&)>& NoticePopup();
};
