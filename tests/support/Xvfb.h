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
    // From that number on, the first display no server holds (no lock file, no socket): the server
    // of a child that just ended may still hold its display for a moment.
    const int first = 200 + (static_cast<int>(getpid()) + 10007 * slot) % 20000;
    int display = first;
    for (int step = 0; step < 64; ++step) {
        const int n = 200 + (first - 200 + 97 * step) % 20000;
        std::error_code ec;
        if (!std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock", ec) &&
            !std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n), ec)) {
            display = n;
            break;
        }
    }
    return "xvfb-run -n " + std::to_string(display) + " ";
}

struct ChildRun {
    int rc = -1;
    // The child's failure reports (each gtest "Failure" block, the first dozen), then its output's
    // last `tail` characters: a failure deep in a long walk is read first, even where only the
    // head of a test's output is shown.
    std::string log;
};

// The failure blocks of a gtest output: from each line that ends in ": Failure" to the next blank
// line or gtest status line, at most `lines` lines each and `blocks` blocks.
inline std::string FailureBlocks(const std::string& out, size_t blocks = 12, size_t lines = 14) {
    std::string found;
    size_t at = 0, taken = 0;
    while (taken < blocks) {
        const size_t mark = out.find(": Failure\n", at);
        if (mark == std::string::npos) break;
        size_t start = out.rfind('\n', mark);
        start = start == std::string::npos ? 0 : start + 1;
        size_t end = start;
        for (size_t n = 0; n < lines && end < out.size(); ++n) {
            const size_t next = out.find('\n', end);
            const size_t stop = next == std::string::npos ? out.size() : next + 1;
            const std::string line = out.substr(end, stop - end);
            if (n > 0 && (line == "\n" || line.rfind("[ ", 0) == 0)) break;
            end = stop;
        }
        found += out.substr(start, end - start);
        at = end > mark ? end : mark + 1;
        ++taken;
    }
    return found;
}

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
    const std::string failures = FailureBlocks(run.log);
    if (run.log.size() > tail) run.log = run.log.substr(run.log.size() - tail);
    if (!failures.empty()) run.log = "-- the child's failures --\n" + failures + "-- its output's end --\n" + run.log;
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
