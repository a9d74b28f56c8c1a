#pragma once
// Command-line options of the gatewatch executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    bool help = false;
    int64_t frames = -1; // -1: run until quit
    std::string dataDir;
    std::string assetsDir;
    std::string server; // the game server's address; empty: the embedded one
    std::string deepLink; // a campaign link's target the game opens as (empty: none)
    std::optional<uint64_t> seed;
    std::string error; // non-empty when the arguments could not be read

    static AppOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();
    // $XDG_DATA_HOME/gatewatch, else ~/.local/share/gatewatch, else ./gatewatch-data.
    static std::string DefaultDataDir();
};
