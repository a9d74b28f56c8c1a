/*
 * Builds a full-screen loading display in code and runs it on two independent tracks. One is a
 * routine that moves the bar by random steps toward a target percentage. The other is a chain of
 * delayed calls, IHide then IComplete then Finish, that closes the screen whether or not the bar
 * has filled. Both tracks start in ShowLoading, which the main menu and gameplay variants call
 * after switching their own widgets on or off. The hero items are filled from hooks set from
 * outside, and the shield is a separate overlay that fades its image with tweens.
 */
#include "foundation/scenes/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/core/Log.h"
#include "foundation/scenes/SceneHost.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/UiSkin.h"

using engine::Object;

engine::Ref<LoadingBar> LoadingBar::instance_;
// This hook and chosenHeroes are tested before they are called: without heroSource an item hides
// itself, and without chosenHeroes the row counts as having no heroes.
std::function<std::optional<LoadingHeroItemUI::HeroView>(int)> LoadingHeroItemUI::heroSource;
std::function<std::vector<int>()> LoadingBar::chosenHeroes;

void LoadingBar::Awake() {
    instance_ = this;
    // Keeps the object alive across scene loads, so a loading that spans a scene change is not cut
    // off with the old scene.
    gameObject()->DontDestroyOnLoad();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    canvas->GetComponent<engine::ui::Canvas>()->SetSortingOrder(20000); // over the screens, under the click guard
    Object* root = ScreenWidgets::Stretch(canvas, "Root");
    rootGo = root;
    auto* bg = root->AddComponent<engine::ui::Image>();
    // The painting of the art package behind the bar where it is installed, else a dark plain.
    if (!engine::TextureCache::ForSprite(BACKGROUND)->placeholder()) {
        bg->SetSprite(BACKGROUND);
        bg->SetColor({1, 1, 1, 1});
    } else {
        bg->SetColor({0.05f, 0.06f, 0.09f, 1});
    }
    imageBg = bg;
    Object* logo = ScreenWidgets::Panel(root, "Logo", {460, 150}, {0, 180}, UiSkin::kPanel);
    ScreenWidgets::Label(logo, "Text", "Gatewatch", {420, 90}, {0, 18}, 52);
    auto* decor = ScreenWidgets::Image(logo, "Decor", {400, 25}, {0, -42}, {1, 1, 1, 1});
    decor->SetSprite(DECOR);
    decor->SetRaycastTarget(false);
    logoGo = logo;
    Object* heroes = ScreenWidgets::Panel(root, "LayoutHeroBg", {900, 180}, {0, 0}, {0, 0, 0, 0.5f});
    layoutHeroBg = heroes->GetComponent<engine::ui::Image>();
    Object* heroRow = ScreenWidgets::Stretch(heroes, "LayoutHero");
    layoutHeroGo = heroRow;
    Object* barBg = ScreenWidgets::Panel(root, "BarBg", {800, 30}, {0, -200}, {0.15f, 0.15f, 0.15f, 1});
    Object* bar = Object::Create("Bar", barBg);
    // The pivot sits on the left edge, so scaling x in SetScaleLoading makes the bar grow to the
    // right instead of from its centre.
    engine::ui::RectTransform::Of(bar)->Set({0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    auto* barImg = bar->AddComponent<engine::ui::Image>();
    barImg->SetColor({0.95f, 0.75f, 0.2f, 1});
    imgLoadingBar = barImg;
    lbText = ScreenWidgets::Label(root, "Percent", "0%", {200, 40}, {0, -245}, 26);
    lbInfo = ScreenWidgets::Label(root, "Info", "", {1000, 40}, {0, -290}, 22);
    SetScaleLoading(0, barImg);
}

void LoadingBar::Start() {
    // ShowAnimationBg reuses this red, green and blue and overwrites only the alpha.
    if (engine::ui::Image* img = layoutHeroBg.Get()) colorBg = img->color();
    // The root stays active through Awake and is switched off here, so calls that show the screen
    // belong after Start.
    if (Object* r = rootGo.Get()) r->SetActive(false);
}

void LoadingBar::OnDestroy() {
    // A newer LoadingBar may already have taken the slot in its Awake; the comparison keeps this
    // one's destruction from clearing it.
    if (instance_.Get() == this) instance_.Reset();
}

bool LoadingBar::IsShowLoading() const {
    Object* r = rootGo.Get();
    return r && r->activeInHierarchy();
}

// Clamps to 0..1 and leaves the y scale as it was, so callers may pass a fraction above 1.
void LoadingBar::SetScaleLoading(float scale, engine::ui::Image* image) {
    if (!image) return;
    engine::Vec2 s = image->gameObject()->localScale();
    image->gameObject()->SetLocalScale({std::clamp(scale, 0.0f, 1.0f), s.y});
}

// Runs a member function after a delay through the shared scheduler, or through this component's
// own Invoke when there is no scheduler. Either way the closing chain goes on.
void LoadingBar::Schedule(void (LoadingBar::*method)(), float delay) {
    if (Invoke::InvokeCallbackUtils* inv = Invoke::InvokeCallbackUtils::Instance) {
        inv->Invoke(this, method, delay);
        return;
    }
    Log::Error("[Loading] No delayed-call scheduler; the loading screen completes on its own timer");
    Invoke([this, method] { (this->*method)(); }, delay);
}

// Resets the counters, restarts the bar routine and books the close. The close depends on timeOut
// alone: with timeOut 5, IHide runs at 5 s and IComplete at 6 s, even if the bar is still short of
// 100.
void LoadingBar::ShowLoading(float t, float timeOut, bool isShowText) {
    if (Object* r = rootGo.Get()) r->SetActive(true);
    time = t;
    timeCurrent = 0;
    timeFake = 0;
    // Each start puts the target back to 70, so UpdateProgress(100) has to come after this call to
    // have an effect.
    progress = 70;
    progressCurrent = 0;
    progressPrevious = 0;
    if (engine::ui::Text* txt = lbText.Get()) txt->SetEnabled(isShowText);
    // An earlier routine still running would advance the same counters alongside the new one.
    progressRoutine_.Stop();
    progressRoutine_ = StartRoutine(IProgress());
    Schedule(&LoadingBar::IHide, timeOut);
}

// Advances the bar until the simulated time has reached `time` and the target is at least 100;
// either condition alone keeps it looping. Its end only fills the bar, as hiding the screen is
// left to Finish.
engine::Routine LoadingBar::IProgress() {
    for (;;) {
        while (timeCurrent < time || progress < 100) {
            // The share of the target due by now: with time 10, timeCurrent 5 and progress 70 it
            // is 35. A `time` of zero or less uses the whole target and avoids the division.
            int fromTime = time > 0 ? int(timeCurrent * float(progress) / time) : progress;
            // The upper bound stays at least one above the current value, so the random range is
            // not empty when the schedule lags behind the bar.
            maxRandomProgress = std::max(progressCurrent + 1, fromTime);
            progressCurrent = RandomUtils::Range(progressCurrent, maxRandomProgress);
            timeFake = RandomUtils::Range(0.0f, 0.3f);
            // The clock moves by the random step about to be waited for, not by measured frame
            // time.
            timeCurrent += timeFake;
            if (float(progressCurrent) >= progressPrevious) {
                progressPrevious = float(progressCurrent);
                // The value can pass 100 because timeCurrent keeps growing while the target is
                // below 100: time 10, timeCurrent 20 and progress 70 give a bound of 140. Hence
                // the cap on the text.
                if (engine::ui::Text* txt = lbText.Get()) txt->SetText(std::to_string(std::min(progressCurrent, 100)) + "%");
                SetScaleLoading(float(progressCurrent) / 100.0f, imgLoadingBar.Get());
            }
            // A step of exactly zero still yields one frame, so each pass of the loop suspends.
            if (timeFake > 0) co_await engine::WaitForSeconds(timeFake);
            else co_await engine::NextFrame{};
        }
        SetScaleLoading(1, imgLoadingBar.Get());
        if (engine::ui::Text* txt = lbText.Get()) txt->SetText("100%");
        co_await engine::WaitForSeconds(0.5f);
        co_return;
    }
}

// Makes the simulated time left equal to timeRemain, then books the close for the same delay. With
// time 10 and timeCurrent 4, a remainder of 2 moves timeCurrent to 8, while a remainder of 9
// extends time to 13.
void LoadingBar::UpdateTimeRemain(float timeRemain) {
    if (timeRemain < time - timeCurrent) timeCurrent = time - timeRemain;
    else time = timeCurrent + timeRemain;
    timeCurrent = std::max(timeCurrent, 0.0f);
    UpdateTimeOut(timeRemain);
}

void LoadingBar::UpdateTimeOut(float timeOut) { Schedule(&LoadingBar::IHide, timeOut); }

void LoadingBar::IHide() {
    // Does nothing if the screen was hidden meanwhile; otherwise it leaves one more second before
    // completion.
    if (IsShowLoading()) Schedule(&LoadingBar::IComplete, 1.0f);
}

void LoadingBar::Finish() {
    // The root goes off before the event is raised, so handlers already see IsShowLoading() return
    // false.
    if (Object* r = rootGo.Get()) r->SetActive(false);
    progressRoutine_.Stop();
    OnLoadingComplete.Raise();
    // Handlers serve one completion only and must be added again for the next loading.
    OnLoadingComplete.Clear();
}

void LoadingBar::IComplete() {
    SetScaleLoading(1, imgLoadingBar.Get());
    if (engine::ui::Text* txt = lbText.Get()) txt->SetText("100%");
    engine::ui::Image* bg = layoutHeroBg.Get();
    // After ShowLoadingMainMenu this box is inactive, so completion is immediate; after
    // ShowLoadingGamePlay its 0.2 s fade comes first.
    if (bg && bg->gameObject()->activeInHierarchy()) {
        // The bar may be destroyed during the fade, so the callback holds a Ref and checks it
        // instead of capturing `this`.
        engine::Ref<LoadingBar> self(this);
        ShowAnimationBg(false, bg, 0.2f, [self] {
            if (LoadingBar* s = self.Get()) s->Finish();
        });
        return;
    }
    Finish();
}

// Showing applies full alpha and runs the callback at once; hiding tweens to alpha 0 over t and
// runs it at the end. A null image returns without running the callback, so a caller that relies
// on it must check first, as IComplete does.
void LoadingBar::ShowAnimationBg(bool isShow, engine::ui::Image* image, float t, std::function<void()> callback) {
    if (!image) return;
    if (isShow) {
        colorBg.a = 1;
        image->SetColor(colorBg);
        image->gameObject()->SetActive(true);
        if (callback) callback();
        return;
    }
    colorBg.a = 0;
    image->gameObject()->SetActive(true);
    engine::Ref<engine::ui::Image> ref(image);
    engine::Tweens::To([ref] { return ref ? ref->color() : engine::Color{}; },
                       [ref](engine::Color c) {
                           if (ref) ref->SetColor(c);
                       },
                       colorBg, t)
        .SetTarget(static_cast<const engine::Tracked*>(image))
        .OnComplete([callback] {
            if (callback) callback();
        });
}

// Leaves only the bar visible. ShowLoadingGamePlay turns the same widgets back on, so a widget
// added to one variant needs its counterpart in the other.
void LoadingBar::ShowLoadingMainMenu(float t, float timeOut, NoParamCallback onComplete) {
    OnLoadingComplete.Add(onComplete);
    if (Object* r = rootGo.Get()) r->SetActive(true);
    if (engine::ui::Text* info = lbInfo.Get()) info->gameObject()->SetActive(false);
    if (engine::ui::Image* bg = imageBg.Get()) bg->SetEnabled(false);
    if (Object* h = layoutHeroGo.Get()) h->SetActive(false);
    if (engine::ui::Image* hb = layoutHeroBg.Get()) hb->gameObject()->SetActive(false);
    ShowLoading(t, timeOut, false);
    if (Object* l = logoGo.Get()) l->SetActive(false);
}

void LoadingBar::ShowLoadingGamePlay(float t, float timeOut, NoParamCallback onComplete) {
    OnLoadingComplete.Add(onComplete);
    if (Object* r = rootGo.Get()) r->SetActive(true);
    if (engine::ui::Text* info = lbInfo.Get()) {
        info->gameObject()->SetActive(true);
        info->SetText(LocalizeUtils::GetText("tips/loading_" + std::to_string(RandomUtils::Range(0, 3))));
    }
    if (engine::ui::Image* bg = imageBg.Get()) bg->SetEnabled(true);
    if (Object* h = layoutHeroGo.Get()) h->SetActive(true);
    if (Object* l = logoGo.Get()) l->SetActive(true);
    FillHeroes();
    // Restores the alpha that the fade of an earlier loading left at 0.
    ShowAnimationBg(true, layoutHeroBg.Get(), 0.1f, {});
    // The box frames the heroes' portraits: without any it is not drawn (its fade still paces
    // the end of the loading).
    bool anyHero = false;
    if (Object* h = layoutHeroGo.Get())
        for (Object* child : h->children()) anyHero = anyHero || child->activeSelf();
    if (engine::ui::Image* hb = layoutHeroBg.Get()) hb->SetEnabled(anyHero);
    ShowLoading(t, timeOut, false);
}

// One item per chosen hero, centred in the row; items of an earlier battle beyond them are hidden.
void LoadingBar::FillHeroes() {
    Object* row = layoutHeroGo.Get();
    if (!row) return;
    const std::vector<int> heroes = chosenHeroes ? chosenHeroes() : std::vector<int>{};
    std::vector<LoadingHeroItemUI*> items;
    for (Object* child : row->children())
        if (auto* item = child->GetComponent<LoadingHeroItemUI>()) items.push_back(item);
    // Items are kept between loadings and only added when the row is too short.
    while (items.size() < heroes.size())
        items.push_back(LoadingHeroItemUI::Create(row, "Hero" + std::to_string(items.size())));
    // Centres the row around x = 0: three heroes start at -160 and four at -240, in steps of 160.
    // The zero check matters because size() is unsigned and 0 - 1 would wrap to a huge number.
    const float first = -0.5f * float(heroes.size() > 0 ? heroes.size() - 1 : 0) * LoadingHeroItemUI::WIDTH;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i >= heroes.size()) {
            items[i]->SetData(-1);
            continue;
        }
        // The slot follows the index, so a hero that SetData cannot resolve leaves a gap instead
        // of shifting the others.
        engine::ui::RectTransform::Of(items[i]->gameObject())->SetAnchoredPosition({first + float(i) * LoadingHeroItemUI::WIDTH, 0});
        items[i]->SetData(heroes[i]);
    }
}

// ---- hero item ----

LoadingHeroItemUI* LoadingHeroItemUI::Create(Object* parent, const std::string& name) {
    // Ten units narrower than the 160 step, which leaves a gap between neighbours.
    Object* o = ScreenWidgets::Panel(parent, name, {WIDTH - 10, 170}, {0, 0}, {0, 0, 0, 0});
    auto* item = o->AddComponent<LoadingHeroItemUI>();
    item->heroGo = o;
    item->imgHero = ScreenWidgets::Image(o, "ImgHero", {130, 130}, {0, 15}, {1, 1, 1, 1});
    item->imgHero->SetRaycastTarget(false);
    item->lbLevel = ScreenWidgets::Label(o, "LbLevel", "", {140, 30}, {0, -68}, 24);
    return item;
}

void LoadingHeroItemUI::SetData(int idHero) {
    Object* go = heroGo ? heroGo.Get() : gameObject();
    // A negative index is the normal way to hide a surplus item, so unlike an unknown hero it is
    // not logged.
    if (idHero < 0) {
        go->SetActive(false);
        return;
    }
    std::optional<HeroView> view = heroSource ? heroSource(idHero) : std::nullopt;
    if (!view) {
        Log::Error("[Loading] No hero at index " + std::to_string(idHero) + " of the saved hero list");
        go->SetActive(false);
        return;
    }
    go->SetActive(true);
    if (engine::ui::Image* i = imgHero.Get()) i->SetSprite(view->portrait);
    if (engine::ui::Text* t = lbLevel.Get()) t->SetText(std::to_string(view->level));
}

// ---- home shield ----

void ShieldUI::Awake() {
    engine::ui::RectTransform::Of(gameObject());
    ShieldCanvas = gameObject()->GetComponent<engine::ui::Canvas>();
    if (!ShieldCanvas) ShieldCanvas = gameObject()->AddComponent<engine::ui::Canvas>();
    image = ScreenWidgets::Blocker(gameObject(), "Image");
}

void ShieldUI::Start() {
    if (ISceneHost* m = ISceneHost::Current())
        if (engine::ui::Canvas* c = ShieldCanvas.Get()) c->SetWorldCamera(m->GetSolidCamera());
}

namespace {
// The shield image's alpha to `alpha` in a quarter second on real time, the tween tracked by the
// image.
engine::Tween FadeShield(engine::ui::Image* img, float alpha) {
    // The lambdas test this Ref because the tween may still call them after the image is gone.
    engine::Ref<engine::ui::Image> ref(img);
    engine::Tween t = engine::Tweens::ToAlpha([ref] { return ref ? ref->color() : engine::Color{}; },
                                              [ref](engine::Color c) {
                                                  if (ref) ref->SetColor(c);
                                              },
                                              alpha, 0.25f);
    t.SetUpdate(true).SetTarget(static_cast<const engine::Tracked*>(img));
    return t;
}
} // namespace

void ShieldUI::Show() {
    shown_ = true;
    engine::ui::Image* img = image.Get();
    if (!img) return;
    // Without this, a fade begun by Hide could finish later and deactivate the image that is being
    // shown.
    engine::Tweens::Kill(dynamic_cast<const void*>(img));
    img->gameObject()->SetActive(true);
    FadeShield(img, 0.8f);
}

void ShieldUI::Hide() {
    // IsShown() turns false at once, while the image stays active until its quarter-second fade
    // ends.
    shown_ = false;
    engine::ui::Image* img = image.Get();
    if (!img) return;
    engine::Tweens::Kill(dynamic_cast<const void*>(img));
    engine::Ref<engine::ui::Image> ref(img);
    FadeShield(img, 0.0f).OnComplete([ref] {
        if (ref) ref->gameObject()->SetActive(false);
    });
}

void ShieldUI::UpdateSortOrderCanvasHomeScene(int order) {
    // The shield sits one above the order given: 10 puts it at 11.
    if (engine::ui::Canvas* c = ShieldCanvas.Get()) c->SetSortingOrder(order + 1);
}
