#pragma once
// The live-event schedule, and the gift-code claims search (an admin call: the server refuses it
// without its admin credential).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/http/core/AbstractHttpClient.h"

struct EventDataParse {
    std::string id;          // "0"
    int event_type = -1;     // "1"
    std::string event_name;  // "2"
    std::string event_data;  // "3"
    int64_t event_start = 0; // "4"
    int64_t event_end = 0;   // "5"
    // The elements of a reply that can be read; others are skipped with a line.
    static std::vector<EventDataParse> ParseList(const std::string& json);
};

class EventHttpClient {
public:
    void GetAllEvent(TextCallback callback, bool isShowLoading = false);
    void GetAllGiftCodeReceived(const JsonObject& param, TextCallback callback, bool isShowLoading = false);
};
