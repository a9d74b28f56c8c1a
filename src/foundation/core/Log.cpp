/*
 * Passes messages to the engine console behind one shared switch, while the text in builder
 * reaches the disk only through FlushToLogFile, which ignores that switch.
 */
#include "foundation/core/Log.h"

#include <fstream>

#include "engine/core/Console.h"

bool Log::enabled = true;
std::string Log::dataPath = "./Log_korvath.txt";
std::string Log::builder;

void Log::Info(std::string_view content) {
    if (enabled) engine::Console::Info(content);
}

void Log::Warning(std::string_view) {}

void Log::Error(std::string_view content) {
    if (enabled) engine::Console::Error(content);
}

void Log::Exception(const std::exception& e) {
    if (enabled) engine::Console::Exception(std::string("Exception: ") + e.what());
}

void Log::Exception(std::string_view content) {
    if (enabled) engine::Console::Exception(content);
}

void Log::FlushToLogFile() {
    if (builder.empty()) return;
    std::ofstream out(dataPath, std::ios::app | std::ios::binary);
    // When the file cannot be opened the buffer is kept, so a later flush can still write it.
    if (!out) return;
    out << builder;
    builder.clear();
}
