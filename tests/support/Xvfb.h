#pragma once
// The start of a command that runs a test's child under an Xvfb server of its own. `xvfb-run -a`
// takes the first display without a lock file, so two windowed tests that a parallel ctest starts
// in the same moment can take the same one, and the second server fails to start; each test
// process takes a display number from its own process id instead.
#include <unistd.h>

#include <string>

namespace screentest {

inline std::string XvfbRun() { return "xvfb-run -n " + std::to_string(200 + static_cast<int>(getpid()) % 20000) + " "; }

}  // namespace screentest
