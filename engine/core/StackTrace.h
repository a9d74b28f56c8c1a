#pragma once
// The calling thread's stack as text, and a handler that writes it to the log when the process
// dies of a fatal signal (a bad memory access, an abort, an illegal instruction, an arithmetic
// fault). Every line the handler writes carries the "[Crash]" tag.
#include <string>

namespace engine {

class StackTrace {
public:
    // One frame a line, innermost first, without this function's own frame and `skip` more.
    static std::string Capture(int skip = 0);

    // Installs the handler on SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT. It writes
    //   [Crash] Fatal signal <n> (<name>)
    //   [Crash] Stack trace:
    //   [Crash] <frame>                (one line a frame)
    // to `fd` (stderr, where the log goes, by default) and then lets the signal end the process
    // as it would have without the handler, so the exit status and a core dump stay as they were.
    // The handler runs on its own stack, so an overflowed stack is still reported.
    static void InstallFatalSignalHandler(int fd = 2);
};

} // namespace engine
