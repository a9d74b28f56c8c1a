#pragma once
// The game's logger. Each message starts with a bracketed area tag and a blank ("[Data] ...").
// Info, Error and Exception lines go to the engine console while the log switch is on (it
// starts on); Warning lines are dropped.
#include <exception>
#include <string>
#include <string_view>

class Log {
public:
    static void Info(std::string_view content);
    static void Warning(std::string_view content);
    static void Error(std::string_view content);
    static void Exception(const std::exception& e);
    static void Exception(std::string_view content);
    // Runs `step`; an exception it throws is logged as one, anything else thrown as `unknown`
    // (a tagged line). Nothing leaves the call.
    template <class F>
    static void Guarded(F&& step, std::string_view unknown) {
        try {
            step();
        } catch (const std::exception& e) {
            Exception(e);
        } catch (...) {
            Exception(unknown);
        }
    }
    // Appends the waiting buffer to the log file when it holds anything.
    static void FlushToLogFile();

    static bool enabled;
    static std::string dataPath;
    static std::string builder;
};
