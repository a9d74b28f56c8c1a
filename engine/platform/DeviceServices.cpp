/*
 * Draws one reusable toast on its own canvas and keeps the device settings in a single static
 * record that the setters write and the getters read back. Toast::Show builds the view when the
 * stored Ref yields nothing, then fills it and sets a deadline, and the view's own Update hides it
 * once that passes. Screen sleep and vertical sync are also handed to SDL, but only while its
 * video subsystem is running.
 */
#include "engine/platform/DeviceServices.h"

#include <SDL.h>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::platform {

namespace {
struct State {
    int graphicsMB = 2048;
    bool sleep = true;
    bool background = false;
    bool vsync = true;
    int quality = 1;
    int width = 0, height = 0;
    bool full = true;
};
State& S() {
    static State s;
    return s;
}

// The toast: an overlay canvas with a dark strip and a text, hidden when its time is up.
class ToastView : public Component {
public:
    Ref<ui::Text> text;
    // The realtimeSinceStartup value at which the toast hides; 0 means no countdown is running.
    double until = 0;
    void Update() override {
        if (until > 0 && Time::realtimeSinceStartup() >= until) {
            until = 0;
            gameObject()->SetActive(false);
        }
    }
};

Ref<ToastView>& View() {
    static Ref<ToastView> v;
    return v;
}

ToastView* MakeView() {
    // Without a running Runtime there is nowhere to build the objects, so Show ends up only
    // logging.
    if (!Runtime::Current()) return nullptr;
    Object* root = Object::Create("Toast");
    root->DontDestroyOnLoad();
    ui::RectTransform::Of(root);
    root->AddComponent<ui::Canvas>()->SetSortingOrder(31000);
    Object* strip = Object::Create("Strip", root);
    ui::RectTransform::Of(strip)->Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 80}, {900, 70});
    auto* bg = strip->AddComponent<ui::Image>();
    bg->SetColor({0.1f, 0.1f, 0.1f, 0.85f});
    bg->SetRaycastTarget(false);
    Object* label = Object::Create("Text", strip);
    ui::RectTransform::Of(label)->Stretch();
    auto* t = label->AddComponent<ui::Text>();
    t->SetFontSize(26);
    t->SetAlignment(ui::TextAnchor::MiddleCenter);
    t->SetRaycastTarget(false);
    auto* v = root->AddComponent<ToastView>();
    v->text = t;
    // Remembered here so that the next Show reuses this view instead of stacking a second canvas.
    View() = v;
    return v;
}
} // namespace

void Toast::Show(const std::string& text, bool isLong) {
    ToastView* v = View().Get();
    if (!v) v = MakeView();
    // Logged before the null check, so the message is recorded even when no view can be made.
    Console::Info("[Toast] " + text);
    if (!v) return;
    v->gameObject()->SetActive(true);
    if (ui::Text* t = v->text.Get()) t->SetText(text);
    // Overwrites the earlier deadline: a long toast at 10.0 s sets 13.5, and a short one at 11.0 s
    // then sets 13.0.
    v->until = Time::realtimeSinceStartup() + (isLong ? LONG_SECONDS : SHORT_SECONDS);
}

std::string Toast::Current() {
    ToastView* v = View().Get();
    // Hiding leaves the last string in the Text, so the active state decides whether a toast
    // counts as shown.
    if (!v || !v->gameObject()->activeInHierarchy()) return {};
    ui::Text* t = v->text.Get();
    return t ? t->text() : std::string();
}

void Toast::Hide() {
    if (ToastView* v = View().Get()) {
        v->until = 0;
        v->gameObject()->SetActive(false);
    }
}

std::vector<std::string> DeviceServices::InstalledPackages() { return {}; }

bool DeviceServices::IsPackageInstalled(const std::string& packageName) {
    for (const auto& p : InstalledPackages())
        if (p == packageName) return true;
    return false;
}

int DeviceServices::SystemMemoryMB() { return SDL_GetSystemRAM(); }
int DeviceServices::GraphicsMemoryMB() { return S().graphicsMB; }
void DeviceServices::SetGraphicsMemoryMB(int mb) { S().graphicsMB = mb; }

void DeviceServices::SetScreenSleep(bool allowSleep) {
    S().sleep = allowSleep;
    // Before SDL video is up the call changes just the stored flag.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (allowSleep) SDL_EnableScreenSaver();
        else SDL_DisableScreenSaver();
    }
}
bool DeviceServices::screenSleepAllowed() { return S().sleep; }
void DeviceServices::SetRunInBackground(bool on) { S().background = on; }
bool DeviceServices::runInBackground() { return S().background; }

void DeviceServices::SetVSync(bool on) {
    S().vsync = on;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_GL_SetSwapInterval(on ? 1 : 0);
}
bool DeviceServices::vSync() { return S().vsync; }

void DeviceServices::SetQualityLevel(int preset, bool) { S().quality = preset; }
int DeviceServices::qualityLevel() { return S().quality; }

void DeviceServices::SetResolution(int width, int height, bool fullScreen) {
    S().width = width;
    S().height = height;
    S().full = fullScreen;
}
// Each axis falls back on its own: after SetResolution(1280, 0, true) the width is 1280 and the
// height is Screen::height().
int DeviceServices::resolutionWidth() { return S().width > 0 ? S().width : Screen::width(); }
int DeviceServices::resolutionHeight() { return S().height > 0 ? S().height : Screen::height(); }
bool DeviceServices::fullScreen() { return S().full; }
// Restores the initial values of State, such as 2048 MB and quality 1, without calling SDL, so a
// swap interval or screen saver setting already applied stays in force.
void DeviceServices::Reset() { S() = State{}; }

void DeviceServices::UnloadUnusedAssets() {}

} // namespace engine::platform
