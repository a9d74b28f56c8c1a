#pragma once
// The start of a command that runs a test's child under an Xvfb server of its own. `xvfb-run -a`
// takes the first display without a lock file, so two windowed tests that a parallel ctest starts
// in the same moment can take the same one, and the second server fails to start; each test
// process takes a display number from its own process id instead. A test that starts several
// children one after the other gives each its own `slot`, since the server of the one before may
// still hold its display for a moment.
#include <unistd.h>

#include <string>

namespace screentest {

inline std::string XvfbRun(int slot = 0) {
    return "xvfb-run -n " + std::to_string(200 + (static_cast<int>(getpid()) + 10007 * slot) % 20000) + " ";
}

}  // namespace screentest
