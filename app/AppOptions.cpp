/*
 * Turns the command line into an AppOptions value and supplies the usage text and the default data
 * folder. Parse walks the arguments once, fetching a value only when a flag asks for one, and
 * stops at the first problem, which it leaves as text in the error field. Callers must read that
 * field before using the rest, as main does, because options set before the problem keep their
 * values.
 */
#include "AppOptions.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace {
// Accepts a number only when the whole string is used up: for "12x" stoll reads 12 and sets used
// to 2, which differs from the size of 3. Text without digits and numbers too large for long long
// make stoll throw, which also ends as false; out is left unchanged on failure.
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
    // A variable that is set but empty counts as unset; otherwise the result would be a folder
    // directly under the root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/gatewatch";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/gatewatch";
    return "./gatewatch-data";
}

std::string AppOptions::Usage() {
    return "Usage: gatewatch [options]\n"
           "  --headless        run without a window (also chosen when no display is found)\n"
           "  --frames N        stop after N frames\n"
           "  --data-dir DIR    where saved data lives (default: $XDG_DATA_HOME/gatewatch,\n"
           "                    else ~/.local/share/gatewatch)\n"
           "  --seed N          seed the game's random source (a battle can be replayed)\n"
           "  --assets DIR      the assets folder (default: the one the build was made from)\n"
           "  --server URL      play against this game server (default: the one built into the game)\n"
           "  --deep-link NAME  open as through a campaign link naming NAME (a shop tab, hero or offer)\n"
           "  --help            show this text\n"
           "Values may also be given as --flag=value.\n";
}

AppOptions AppOptions::Parse(const std::vector<std::string>& args) {
    AppOptions o;
    // "--flag value" and "--flag=value" are the same; a value that starts with "-" is taken as a
    // value (so "--seed -5" reaches the number check instead of being an unknown option).
    for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        if (flag.rfind("--", 0) == 0) {
            // Only the first equals sign splits, so "--data-dir=a=b" gives the flag "--data-dir"
            // and the value "a=b".
            if (size_t eq = flag.find('='); eq != std::string::npos) {
                inlineValue = flag.substr(eq + 1);
                flag.resize(eq);
            }
        }
        // An inline value wins, even an empty one; otherwise the next argument is consumed by
        // moving i on, so the loop does not read it again as a flag.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 >= args.size()) {
                o.error = flag + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        auto noValue = [&] {
            if (inlineValue) o.error = flag + " takes no value";
        };
        if (flag == "--headless") {
            noValue();
            o.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            noValue();
            o.help = true;
        } else if (flag == "--frames" || flag == "--seed") {
            auto v = value();
            if (!v) break;
            int64_t n = 0;
            if (!ParseInt(*v, n) || n < 0) {
                o.error = flag + " needs a whole number of 0 or more";
            } else if (flag == "--frames") {
                o.frames = n;
            } else {
                o.seed = static_cast<uint64_t>(n);
            }
        } else if (flag == "--data-dir" || flag == "--assets") {
            auto v = value();
            if (!v) break;
            if (v->empty()) o.error = flag + " needs a folder";
            else (flag == "--data-dir" ? o.dataDir : o.assetsDir) = *v;
        } else if (flag == "--deep-link") {
            auto v = value();
            if (!v) break;
            if (v->empty()) o.error = "--deep-link needs a target name";
            else o.deepLink = *v;
        } else if (flag == "--server") {
            auto v = value();
            if (!v) break;
            if (v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0)
                o.error = "--server needs an http:// or https:// address";
            else o.server = *v;
        } else {
            // args[i] still holds the argument as typed, including an "=value" part already cut
            // from flag.
            o.error = "unknown option " + args[i];
        }
    }
    // Done after the loop, so the default is filled in even when parsing failed or help was asked
    // for.
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    return o;
}
