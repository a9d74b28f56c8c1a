#pragma once
// Points the title screen's start-up chain at the game client: the region and clock call, the
// silent login, the player's server data, the version gate and the remote game settings. Each
// step looks the client up when it runs, so a chain started before the client exists (or after
// it is gone) answers as a device without a connection.
class TitleNetworkOnline {
public:
    static void Install();
};
