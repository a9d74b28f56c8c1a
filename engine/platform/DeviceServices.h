#pragma once
// Stand-ins for what a phone gives and a desktop has not: the toast (a short message drawn as
// on-screen text over everything), the list of installed applications (none: every package
// check answers "not installed"), memory sizes, screen sleep, vertical sync, rendering quality
// presets and the screen resolution.
#include <string>
#include <vector>

namespace engine::platform {

class Toast {
public:
    static constexpr float SHORT_SECONDS = 2.0f;
    static constexpr float LONG_SECONDS = 3.5f;
    // Shows the text at the bottom of the screen for the short or long duration (real time); a
    // newer toast replaces the one shown.
    static void Show(const std::string& text, bool isLong);
    // The text shown now, empty when none.
    static std::string Current();
    static void Hide();
};

class DeviceServices {
public:
    // Installed applications: a desktop has none of the phone's packages.
    static std::vector<std::string> InstalledPackages();
    static bool IsPackageInstalled(const std::string& packageName);

    static int SystemMemoryMB();
    // The graphics memory; a desktop does not report it, so it is a setting (2048 unless set).
    static int GraphicsMemoryMB();
    static void SetGraphicsMemoryMB(int mb);

    static void SetScreenSleep(bool allowSleep);
    static bool screenSleepAllowed();
    static void SetRunInBackground(bool on);
    static bool runInBackground();
    static void SetVSync(bool on);
    static bool vSync();
    // Rendering quality presets, counted from 0 (the lowest).
    static void SetQualityLevel(int preset, bool applyExpensiveChanges);
    static int qualityLevel();
    // The rendering resolution asked for. The desktop window keeps its size (the layout follows
    // the window); the asked size is kept and reported.
    static void SetResolution(int width, int height, bool fullScreen);
    static int resolutionWidth();
    static int resolutionHeight();
    static bool fullScreen();
    // Forgets the settings (tests).
    static void Reset();
    // Frees cached resources nobody holds any more.
    static void UnloadUnusedAssets();
};

} // namespace engine::platform
