#pragma once
// One log line of the game server, written to stderr in a single write, so that lines of
// concurrent calls never run into one another (line breaks inside the text become blanks).
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace gameserver {

inline void WriteLogLine(std::string_view text) {
    static std::mutex mutex;
    std::string line(text);
    // A database's error text may run over several lines; a log line never does.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    line.push_back('\n');
    std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace gameserver
