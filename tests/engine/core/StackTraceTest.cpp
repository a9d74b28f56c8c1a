// The fatal-signal handler: a process that dies of a fault leaves the tagged stack trace in the
// log and still dies of the same signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>

#include "engine/core/StackTrace.h"

using engine::StackTrace;

namespace {

// Never inlined, so the trace has a frame below the fault's.
[[gnu::noinline]] void FaultBy(int sig) {
    if (sig == SIGABRT) std::abort();
    std::raise(sig);
}

void InstallAndFault(int sig) {
    StackTrace::InstallFatalSignalHandler(2);
    FaultBy(sig);
}

struct FaultCase {
    int sig;
    const char* header;
};

class FatalSignalTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FatalSignalTest, TheChildDiesOfItsSignalAfterWritingTheTaggedTrace) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const FaultCase& c = GetParam();
    // The header, the trace's title and at least two tagged frame lines after it.
    std::string pattern = std::string(c.header) + "\nX \\[Crash\\] Stack trace:\nX \\[Crash\\] [^\n]+\nX \\[Crash\\] [^\n]+\n";
    EXPECT_EXIT(InstallAndFault(c.sig), ::testing::KilledBySignal(c.sig), pattern);
}

INSTANTIATE_TEST_SUITE_P(Faults, FatalSignalTest,
                         ::testing::Values(FaultCase{SIGSEGV, "X \\[Crash\\] Fatal signal 11 \\(SIGSEGV\\)"},
                                           FaultCase{SIGABRT, "X \\[Crash\\] Fatal signal 6 \\(SIGABRT\\)"},
                                           FaultCase{SIGFPE, "X \\[Crash\\] Fatal signal 8 \\(SIGFPE\\)"}));

// The last `n` lines of a trace.
std::string Tail(const std::string& trace, long n) {
    size_t at = trace.size();
    for (long k = 0; k < n && at > 0; ++k) at = trace.rfind('\n', at - 1);
    return at == std::string::npos || at == 0 ? trace : trace.substr(at);
}

TEST(StackTraceTest, CaptureListsTheCallersFramesOneALine) {
    std::string all = StackTrace::Capture();
    std::string fewer = StackTrace::Capture(1);
    ASSERT_FALSE(all.empty());
    const long lines = std::count(all.begin(), all.end(), '\n');
    EXPECT_GT(lines, 2);
    // Skipping a frame drops exactly one line; the frames under the two calls' own are the same
    // (the innermost ones differ by where in this function each call stands, and by what the build
    // inlines).
    EXPECT_EQ(std::count(fewer.begin(), fewer.end(), '\n'), lines - 1);
    EXPECT_EQ(Tail(all, lines - 3), Tail(fewer, lines - 3));
}

} // namespace
