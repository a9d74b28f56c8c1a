#pragma once
// The start of a command that runs a test's child under an Xvfb server of its own. `xvfb-run -a`
// takes the first display without a lock file, so two windowed tests that a parallel ctest starts
// in the same moment can take the same one, and the second server fails to start; each test
// process takes a display number from its own process id instead. A test that starts several
// children one after the other gives each its own `slot`, since the server of the one before may
// still hold its display for a moment.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace screentest {

inline std::string XvfbRun(int slot = 0) {
    return "xvfb-run -n " + std::to_string(200 + (static_cast<int>(getpid()) + 10007 * slot) % 20000) + " ";
}

struct ChildRun {
    int rc = -1;
    std::string log;  // the child's output, its last `tail` characters
};

// Runs this test program again as the windowed child: under an X server of its own (`slot` as for
// XvfbRun), with GW_XVFB_CHILD set, its screenshots going to `dir` (GW_SHOT_DIR), only the tests of
// `filter`, and `env` (more "NAME=value" words) in its environment. Its output is kept in
// dir/child.log.
inline ChildRun RunWindowedChild(const std::string& filter, const std::filesystem::path& dir, int slot = 0,
                                 const std::string& env = "", size_t tail = 8000) {
    const std::filesystem::path logFile = dir / "child.log";
    const std::string cmd = XvfbRun(slot) + "-s '-screen 0 1280x720x24' env GW_XVFB_CHILD=1 GW_SHOT_DIR=" + dir.string() +
                            " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                            (env.empty() ? "" : env + " ") + "/proc/" + std::to_string(::getpid()) +
                            "/exe --gtest_filter=" + filter + " > " + logFile.string() + " 2>&1";
    ChildRun run;
    run.rc = std::system(cmd.c_str());
    if (FILE* f = std::fopen(logFile.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) run.log.append(buf, n);
        std::fclose(f);
    }
    if (run.log.size() > tail) run.log = run.log.substr(run.log.size() - tail);
    return run;
}

// Copies the screenshots that exist into the folder GW_KEEP_SHOTS names, when it names one.
inline void KeepShots(const std::filesystem::path& dir, const std::vector<std::string>& shots) {
    const char* keep = std::getenv("GW_KEEP_SHOTS");
    if (!keep) return;
    std::error_code ec;
    std::filesystem::create_directories(keep, ec);
    for (const std::string& f : shots)
        if (std::filesystem::exists(dir / f))
            std::filesystem::copy_file(dir / f, std::filesystem::path(keep) / f,
                                       std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace screentest
