/*
 * Requests the event schedule and the gift-code claims, each with its own API version and client
 * key under a security header, and turns schedule text into records. The requests hand their
 * replies to the caller's callback as they come; ParseList is a separate step for the schedule's
 * text.
 */
#include "server/http/endpoints/EventHttpClient.h"

#include "foundation/core/Log.h"

std::vector<EventDataParse> EventDataParse::ParseList(const std::string& text) {
    std::vector<EventDataParse> out;
    auto j = nlohmann::json::parse(text, nullptr, false);
    // Parsing runs with exceptions off, so malformed text lands here too and gives an empty list,
    // the same result as an empty array.
    if (!j.is_array()) {
        Log::Error("[Event] The event list is not a JSON array");
        return out;
    }
    for (const auto& e : j) {
        // Keys "0", "1", "4" and "5" are required: {"0":"a","1":2,"4":100,"5":200} is kept with
        // empty name and data, while a "4" given as the string "100" drops the element. Presence
        // is tested first because operator[] on a const object needs the key to exist.
        if (!e.is_object() || !e.contains("0") || !e["0"].is_string() || !e.contains("1") || !e["1"].is_number_integer() ||
            !e.contains("4") || !e["4"].is_number_integer() || !e.contains("5") || !e["5"].is_number_integer()) {
            Log::Error("[Event] An event of the schedule could not be read; skipped");
            continue;
        }
        EventDataParse d;
        d.id = e["0"].get<std::string>();
        d.event_type = e["1"].get<int>();
        if (e.contains("2") && e["2"].is_string()) d.event_name = e["2"].get<std::string>();
        if (e.contains("3") && e["3"].is_string()) d.event_data = e["3"].get<std::string>();
        d.event_start = e["4"].get<int64_t>();
        d.event_end = e["5"].get<int64_t>();
        out.push_back(std::move(d));
    }
    return out;
}

void EventHttpClient::GetAllEvent(TextCallback callback, bool isShowLoading) {
    GameClient* c = GameClient::Instance;
    if (!c) return;
    JsonObject h = AbstractHttpClient::PrepareSecurityHeader(
        AbstractHttpClient::PrepareHeader(c->GetPlayerApiVersion(), c->GetServerClientKey()));
    c->CreateGET(c->GetServerUrl() + "event/get", &h, nullptr, std::move(callback), isShowLoading);
}

void EventHttpClient::GetAllGiftCodeReceived(const JsonObject& param, TextCallback callback, bool isShowLoading) {
    GameClient* c = GameClient::Instance;
    if (!c) return;
    JsonObject h = AbstractHttpClient::PrepareSecurityHeader(
        AbstractHttpClient::PrepareHeader(c->GiftCodeAPIVersion(), c->GiftCodeClientKey()));
    c->CreateGET(c->GetGiftCodeUrl() + "giftcode/admin/search", &h, &param, std::move(callback), isShowLoading);
}
