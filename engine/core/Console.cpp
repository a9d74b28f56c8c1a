/*
 * Sends a log line to stderr while echo is on, then to the registered sinks. One function-local
 * state object holds the sinks, the next id and the echo flag, and its mutex is taken only to read
 * or change them. A capture is itself a sink, registered by its constructor and removed by its
 * destructor.
 */
#include "engine/core/Console.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {
struct ConsoleState {
    std::mutex mutex;
    std::map<int, Console::Sink> sinks;
    int nextId = 1;
    bool echo = true;
};
ConsoleState& State() {
    static ConsoleState s;
    return s;
}
const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "I ";
    case LogLevel::Warning: return "W ";
    case LogLevel::Error: return "E ";
    case LogLevel::Exception: return "X ";
    }
    return "? ";
}
} // namespace

void Console::Write(LogLevel level, std::string_view text) {
    // The log callback can arrive on another thread (the HTTP layer); sinks are called under the lock.
    auto& s = State();
    std::map<int, Sink> sinks;
    bool echo;
    {
        // The sinks and the echo flag are copied under the lock and used after its release, so a
        // sink may itself write, add or remove sinks without locking this mutex twice.
        std::lock_guard lock(s.mutex);
        sinks = s.sinks;
        echo = s.echo;
    }
    if (echo) {
        // A string_view need not end in a zero byte, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    for (auto& [id, sink] : sinks) sink(level, text);
}

int Console::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and the map is walked in key order, so sinks are called in the order
    // they were added.
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Console::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Console::SetEchoToStderr(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

bool Console::EchoToStderr() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.echo;
}

ConsoleCapture::ConsoleCapture() {
    id_ = Console::AddSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

ConsoleCapture::~ConsoleCapture() { Console::RemoveSink(id_); }

int ConsoleCapture::Count(std::string_view part) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(part) != std::string::npos) ++n;
    return n;
}

} // namespace engine
