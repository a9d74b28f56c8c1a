/*
 * Checks how AppOptions turns argument lists into options or an error, and how it picks the
 * default data directory from the environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "AppOptions.h"

TEST(AppOptionsTest, ParsesFlags) {
    // One argument list with the outcome expected of it. For rows with error set, the other
    // expectations are placeholders that the loop never compares.
    struct Case {
        std::vector<std::string> args;
        bool headless;
        int64_t frames;
        std::string dataDir;
        bool hasSeed;
        uint64_t seed;
        bool error;
    };
    // Frames of -1 is what Parse must report when --frames is absent, as in the second row. Rows
    // with "12x" or a missing value show that a count must be present and wholly numeric.
    std::vector<Case> cases = {
        {{"--headless", "--frames", "120"}, true, 120, "", false, 0, false},
        {{"--seed", "42", "--data-dir", "/tmp/x"}, false, -1, "/tmp/x", true, 42, false},
        {{"--frames"}, false, -1, "", false, 0, true},
        {{"--frames", "-3"}, false, -1, "", false, 0, true},
        {{"--frames", "12x"}, false, -1, "", false, 0, true},
        {{"--bogus"}, false, -1, "", false, 0, true},
        // Negative numbers are refused alike for both counts.
        {{"--seed", "-5"}, false, -1, "", false, 0, true},
        {{"--seed=-5"}, false, -1, "", false, 0, true},
        // --flag=value is the same as --flag value.
        {{"--frames=5", "--seed=7", "--data-dir=/tmp/y"}, false, 5, "/tmp/y", true, 7, false},
        {{"--frames="}, false, -1, "", false, 0, true},
        {{"--data-dir="}, false, -1, "", false, 0, true},
        {{"--headless=yes"}, false, -1, "", false, 0, true},
    };
    for (auto& c : cases) {
        auto o = AppOptions::Parse(c.args);
        EXPECT_EQ(!o.error.empty(), c.error) << c.args[0];
        if (c.error) continue;
        EXPECT_EQ(o.headless, c.headless);
        EXPECT_EQ(o.frames, c.frames);
        // An empty dataDir in a row means the directory is not compared, not that it must be
        // empty.
        if (!c.dataDir.empty()) {
            EXPECT_EQ(o.dataDir, c.dataDir);
        }
        // Presence is checked apart from the value, so an absent seed cannot pass for a seed of 0.
        EXPECT_EQ(o.seed.has_value(), c.hasSeed);
        if (c.hasSeed) {
            EXPECT_EQ(*o.seed, c.seed);
        }
    }
}

TEST(AppOptionsTest, DefaultDataDirFollowsXdg) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv and unsetenv calls below may invalidate the pointer getenv
    // returned.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(AppOptions::DefaultDataDir(), "/tmp/xdg/gatewatch");
    // With the variable gone, the path must be built from HOME instead.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(AppOptions::DefaultDataDir(), "/home/p/.local/share/gatewatch");
    // If the variable was unset at the start, the unsetenv above has already left it that way.
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}
