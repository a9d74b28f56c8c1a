#pragma once
// What the executable checks before it starts the game: that the assets folder is the game's,
// whether a display can be reached, and whether a sound device is likely to answer. Each check
// reads the environment through a lookup so that tests can hand in their own.
#include <functional>
#include <optional>
#include <string>

namespace StartupChecks {

using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
// The process environment (unset and empty variables both read as none).
std::optional<std::string> ProcessEnv(const char* name);

// Empty when `assetsDir` holds the game's content (the folders "tables", "texts" and "settings");
// otherwise one line naming the folder and what is missing.
std::string CheckAssetsFolder(const std::string& assetsDir);

// Where a window could be opened: none when there is no X or Wayland display and no SDL video
// driver was chosen by hand.
struct DisplayCheck {
    bool available = false;
    std::string reason; // why not, when not available
    // The SDL video driver to prefer ("x11" when only an X display is set), or empty.
    std::string preferDriver;
};
DisplayCheck CheckDisplay(const EnvLookup& env = ProcessEnv);

// Whether a sound server or an ALSA playback device is there (or a driver was chosen by hand).
// `devSnd` is the folder of the sound devices.
bool SoundDeviceLikely(const EnvLookup& env = ProcessEnv, const std::string& devSnd = "/dev/snd");

} // namespace StartupChecks
