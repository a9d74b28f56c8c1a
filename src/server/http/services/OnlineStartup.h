#pragma once
// Puts the game online: the game client on the first scene's kept object, pointed at the given
// server (the title screen's chain then makes the region call that syncs the clock). An empty
// address leaves the game offline (every call then completes at once with the network code).
#include <string>

namespace engine {
class Object;
}

class OnlineStartup {
public:
    // Adds the "GameClient" object under `root`.
    static void Attach(engine::Object* root, const std::string& serverUrl);
    // Drops requests in flight (before the runtime goes).
    static void Shutdown();
};
