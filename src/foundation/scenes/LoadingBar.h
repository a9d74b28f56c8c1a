#pragma once
// The full-screen loading screen with a percentage bar (title screen data load, battle start).
// The bar advances on a simulated schedule toward a target the caller raises to 100; the screen
// completes once the caller's time-out and one more second have passed. LoadingHeroItemUI shows
// one hero on the battle's loading screen; ShieldUI is the home shield under added screens.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/core/Callback.h"
#include "foundation/events/MulticastEvent.h"
#include "foundation/widgets/UiForward.h"

class LoadingBar : public engine::Component {
public:
    static constexpr const char* BACKGROUND = "UI/Frames/title_background";
    static constexpr const char* DECOR = "UI/Frames/loading_decor";
    static LoadingBar* Instance() { return instance_.Get(); }

    engine::Ref<engine::Object> rootGo, layoutHeroGo, logoGo;
    engine::Ref<engine::ui::Image> imageBg, imgLoadingBar, layoutHeroBg;
    engine::Ref<engine::ui::Text> lbText, lbInfo;
    MulticastEvent<> OnLoadingComplete;
    engine::Color colorBg{0, 0, 0, 1};
    int progress = 70;
    int progressCurrent = 0;
    float progressPrevious = 0;
    int maxRandomProgress = 0;
    float time = 0;
    float timeCurrent = 0;
    float timeFake = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The heroes chosen for the battle about to start, as indexes of the saved hero list; the
    // battle layer installs it. The battle's loading screen shows one item per hero.
    static std::function<std::vector<int>()> chosenHeroes;

    void ShowLoadingMainMenu(float time, float timeOut, NoParamCallback onComplete);
    void ShowLoadingGamePlay(float time, float timeOut, NoParamCallback onComplete);
    void ShowLoading(float time, float timeOut, bool isShowText);
    void RegisterEventLoadingComplete(NoParamCallback handle) { OnLoadingComplete.Add(handle); }
    void UpdateProgress(int value) { progress = value; }
    void UpdateTimeRemain(float timeRemain);
    void UpdateTimeOut(float timeOut);
    bool IsShowLoading() const;
    static void SetScaleLoading(float scale, engine::ui::Image* image);

    void IHide();
    void IComplete();

private:
    engine::Routine IProgress();
    void ShowAnimationBg(bool isShow, engine::ui::Image* image, float t, std::function<void()> callback);
    void FillHeroes();
    void Schedule(void (LoadingBar::*method)(), float delay);
    void Finish();
    static engine::Ref<LoadingBar> instance_;
    engine::RoutineHandle progressRoutine_;
};

class LoadingHeroItemUI : public engine::Component {
public:
    // What the item shows of the player's hero at an index of the saved hero list: its large
    // portrait (skin 0) and its level. The player state installs it; none hides the item.
    struct HeroView {
        std::string portrait;
        int level = 1;
    };
    static std::function<std::optional<HeroView>(int)> heroSource;

    engine::Ref<engine::ui::Image> imgHero;
    engine::Ref<engine::ui::Text> lbLevel;
    engine::Ref<engine::Object> heroGo;
    static constexpr float WIDTH = 160;

    // An item of the heroes' row: the portrait with the level under it.
    static LoadingHeroItemUI* Create(engine::Object* parent, const std::string& name);
    void SetData(int idHero);
};

class ShieldUI : public engine::Component {
public:
    engine::Ref<engine::ui::Canvas> ShieldCanvas;
    engine::Ref<engine::ui::Image> image;

    void Awake() override;
    void Start() override;
    // The dimming layer fades in / out (the "show" and "hide" of its animation).
    void Show();
    void Hide();
    void UpdateSortOrderCanvasHomeScene(int order);
    bool IsShown() const { return shown_; }

private:
    bool shown_ = false;
};
