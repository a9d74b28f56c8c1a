/*
 * Inspects the assets folder, the display variables and the sound devices without opening a window
 * or an audio device. The assets check answers with an error text, the display check with a result
 * that may also name a driver, and the sound check with a plain guess. Main uses these answers to
 * stop, to run headless or to run silent.
 */
#include "StartupChecks.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace StartupChecks {

std::optional<std::string> ProcessEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}

std::string CheckAssetsFolder(const std::string& assetsDir) {
    // The error_code overloads keep the filesystem calls from throwing; a path that cannot be
    // examined counts as no folder.
    std::error_code ec;
    if (assetsDir.empty()) return "no assets folder was given; pass --assets DIR (the game's assets folder)";
    if (!fs::is_directory(assetsDir, ec))
        return "the assets folder " + assetsDir + " does not exist; pass --assets DIR (the game's assets folder)";
    std::string missing;
    for (const char* sub : {"tables", "texts", "settings"}) {
        // With "tables" and "settings" absent, missing becomes "tables/, settings/".
        if (!fs::is_directory(fs::path(assetsDir) / sub, ec)) missing += (missing.empty() ? "" : ", ") + std::string(sub) + "/";
    }
    if (!missing.empty())
        return "the folder " + assetsDir + " is not the game's assets folder (it has no " + missing +
               "); pass --assets DIR (the game's assets folder)";
    return {};
}

DisplayCheck CheckDisplay(const EnvLookup& env) {
    DisplayCheck c;
    const auto driver = env("SDL_VIDEODRIVER");
    const auto x11 = env("DISPLAY");
    const auto wayland = env("WAYLAND_DISPLAY");
    if (driver) {
        // Chosen by hand: trust it (dummy and offscreen drivers need no display).
        c.available = true;
        return c;
    }
    if (!x11 && !wayland) {
        c.reason = "no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return c;
    }
    // When both displays are set, preferDriver stays empty and the choice is left to SDL.
    c.available = true;
    // Without a Wayland display SDL would still probe for one and complain about the runtime dir.
    if (x11 && !wayland) c.preferDriver = "x11";
    return c;
}

bool SoundDeviceLikely(const EnvLookup& env, const std::string& devSnd) {
    if (env("SDL_AUDIODRIVER")) return true;
    if (env("PULSE_SERVER")) return true;
    std::error_code ec;
    if (auto runtimeDir = env("XDG_RUNTIME_DIR")) {
        // Finding the socket's path is enough; no connection is tried.
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (fs::exists(fs::path(*runtimeDir) / socket, ec)) return true;
    }
    if (!fs::is_directory(devSnd, ec)) return false;
    // An error while reading the folder ends the scan, and the answer is then false.
    for (fs::directory_iterator it(devSnd, ec), end; !ec && it != end; it.increment(ec)) {
        // For example, "pcmC0D0p" matches, while the capture device "pcmC0D0c" does not.
        const std::string name = it->path().filename().string();
        // ALSA playback devices are named pcmC<card>D<device>p.
        if (name.rfind("pcm", 0) == 0 && !name.empty() && name.back() == 'p') return true;
    }
    return false;
}

} // namespace StartupChecks
