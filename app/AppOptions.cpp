#include "AppOptions.h"

#include <cstdlib>
#include <stdexcept>

namespace {
bool ParseInt(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    size_t used = 0;
    try {
        long long v = std::stoll(s, &used, 10);
        if (used != s.size()) return false;
        out = v;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
} // namespace

std::string AppOptions::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/gatewatch";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/gatewatch";
    return "./gatewatch-data";
}

std::string AppOptions::Usage() {
    return "Usage: gatewatch [options]\n"
           "  --headless        run without a window\n"
           "  --frames N        stop after N frames\n"
           "  --data-dir DIR    where saved data lives (default: $XDG_DATA_HOME/gatewatch,\n"
           "                    else ~/.local/share/gatewatch)\n"
           "  --seed N          seed the game's random source (a battle can be replayed)\n"
           "  --assets DIR      the assets folder (default: the one the build was made from)\n"
           "  --server URL      play against this game server (default: the one built into the game)\n"
           "  --help            show this text\n";
}

AppOptions AppOptions::Parse(const std::vector<std::string>& args) {
    AppOptions o;
    auto need = [&](size_t& i, const std::string& flag) -> const std::string* {
        if (i + 1 >= args.size()) {
            o.error = flag + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            auto* v = need(i, a);
            int64_t n;
            if (v && (!ParseInt(*v, n) || n < 0)) o.error = "--frames needs a whole number of 0 or more";
            else if (v) o.frames = n;
        } else if (a == "--seed") {
            auto* v = need(i, a);
            int64_t n;
            if (v && !ParseInt(*v, n)) o.error = "--seed needs a whole number";
            else if (v) o.seed = static_cast<uint64_t>(n);
        } else if (a == "--data-dir") {
            if (auto* v = need(i, a)) o.dataDir = *v;
        } else if (a == "--assets") {
            if (auto* v = need(i, a)) o.assetsDir = *v;
        } else if (a == "--server") {
            auto* v = need(i, a);
            if (v && v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0)
                o.error = "--server needs an http:// or https:// address";
            else if (v) o.server = *v;
        } else {
            o.error = "unknown option " + a;
        }
    }
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    return o;
}
