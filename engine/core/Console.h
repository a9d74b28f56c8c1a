#pragma once
// The engine console: where every log line of the engine and the game ends up.
// Lines go to stderr by default; tests can capture them with a sink.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

class Console {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }
    static void Write(LogLevel level, std::string_view text);

    // Adds a sink; returns its id. With at least one sink present, stderr output is
    // kept only while EchoToStderr is on.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetEchoToStderr(bool on);
    static bool EchoToStderr();
};

// Collects console lines while it lives; for tests.
class ConsoleCapture {
public:
    struct Line { LogLevel level; std::string text; };
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    // Number of lines whose text contains `part`.
    int Count(std::string_view part) const;
    bool Contains(std::string_view part) const { return Count(part) > 0; }
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int id_;
};

} // namespace engine
