#include "engine/core/StackTrace.h"

#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {
constexpr int kMaxFrames = 64;
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

std::atomic<int> g_fd{2};
std::atomic<bool> g_inHandler{false};

// Only async-signal-safe calls from here on: write(2), backtrace_symbols_fd, raise.
void WriteText(int fd, const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

void WriteNumber(int fd, int value) {
    char buf[16];
    int i = static_cast<int>(sizeof buf) - 1;
    buf[i] = '\0';
    unsigned v = value < 0 ? 0u : static_cast<unsigned>(value);
    do {
        buf[--i] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0 && i > 0);
    WriteText(fd, buf + i);
}

const char* SignalName(int sig) {
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    }
    return "signal";
}

void OnFatalSignal(int sig) {
    // A second fault inside the handler goes straight to the default action.
    if (!g_inHandler.exchange(true)) {
        int fd = g_fd.load();
        WriteText(fd, "X [Crash] Fatal signal ");
        WriteNumber(fd, sig);
        WriteText(fd, " (");
        WriteText(fd, SignalName(sig));
        WriteText(fd, ")\nX [Crash] Stack trace:\n");
        void* frames[kMaxFrames];
        int n = ::backtrace(frames, kMaxFrames);
        // backtrace_symbols_fd writes one frame a line; each line is tagged by writing the frames one by one.
        for (int i = 0; i < n; ++i) {
            WriteText(fd, "X [Crash] ");
            ::backtrace_symbols_fd(&frames[i], 1, fd);
        }
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}
} // namespace

std::string StackTrace::Capture(int skip) {
    void* frames[kMaxFrames];
    int n = ::backtrace(frames, kMaxFrames);
    char** names = ::backtrace_symbols(frames, n);
    std::string out;
    for (int i = 1 + (skip > 0 ? skip : 0); i < n; ++i) {
        if (!out.empty()) out += '\n';
        out += names ? names[i] : "?";
    }
    std::free(names);
    return out;
}

void StackTrace::InstallFatalSignalHandler(int fd) {
    g_fd = fd;
    // backtrace() loads its unwinder on first use, which is not safe inside a handler: load it now.
    void* warm[1];
    ::backtrace(warm, 1);
    static char altStack[64 * 1024];
    stack_t ss{};
    ss.ss_sp = altStack;
    ss.ss_size = sizeof altStack;
    ::sigaltstack(&ss, nullptr);
    struct sigaction sa{};
    sa.sa_handler = OnFatalSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (int sig : kSignals) ::sigaction(sig, &sa, nullptr);
}

} // namespace engine
