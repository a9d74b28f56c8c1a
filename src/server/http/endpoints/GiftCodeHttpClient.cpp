/*
 * Sends gift code claims and asks whether the gift code feature is on, both as raw form POSTs
 * through the shared GameClient. Without a GameClient both calls return and the callback is not
 * run. Parsing a reward is separate from the requests: the callbacks are handed on as they came,
 * and Parse works on whatever text it is given.
 */
#include "server/http/endpoints/GiftCodeHttpClient.h"

#include "server/http/core/ServerSession.h"

namespace {
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    // The length counts both ends: " ab " gives b = 1 and e = 2, so two characters are kept. Text
    // of whitespace alone is answered first, before npos could enter the subtraction.
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}
} // namespace

std::optional<GiftCodeReward> GiftCodeReward::Parse(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("item") || !j["item"].is_array()) return std::nullopt;
    GiftCodeReward r;
    for (const auto& e : j["item"]) {
        // One entry that is not an object rejects the whole reward, while a missing or non-integer
        // field just keeps its 0. An empty array is still a valid reward with no items.
        if (!e.is_object()) return std::nullopt;
        GiftCodeItem i;
        auto get = [&](const char* k, int& out) {
            if (e.contains(k) && e[k].is_number_integer()) out = e[k].get<int>();
        };
        get("id", i.id);
        get("number", i.number);
        get("type", i.type);
        get("star", i.star);
        get("level", i.level);
        r.item.push_back(i);
    }
    return r;
}

void GiftCodeHttpClient::ClaimGiftCode(const std::string& giftCode, RawCallback callback, bool isShowLoading) {
    GameClient* c = GameClient::Instance;
    if (!c) return;
    JsonObject h = JsonObject::object();
    h["Content-Type"] = "application/x-www-form-urlencoded";
    // The server takes a claim only with the gift-code client key and the player's session.
    h["api_version"] = c->GiftCodeAPIVersion();
    h["client_key"] = c->GiftCodeClientKey();
    // Without a session the header is left out, not sent empty.
    if (!c->SessionToken().empty()) h["session_token"] = c->SessionToken();
    JsonObject f = JsonObject::object();
    f["game_id"] = c->GetGiftCodeGameId();
    f["code"] = Trim(giftCode);
    f["login_provider"] = ServerSession::CurrentProvider();
    f["user_id"] = Trim(ServerSession::CurrentUserId());
    c->CreatePOSTRaw(c->GetGiftCodeUrl() + "giftcode/claim", &h, GameClient::Body::Form(std::move(f)), std::move(callback),
                     isShowLoading);
}

void GiftCodeHttpClient::CheckGiftCodeEnabled(RawCallback callback) {
    GameClient* c = GameClient::Instance;
    if (!c) return;
    JsonObject f = JsonObject::object();
    f["client_version"] = c->GetCheckFeatureApiVersion();
    f["feature"] = "ios_gift_code";
    JsonObject h = JsonObject::object();
    h["api_version"] = c->GetCheckFeatureApiVersion();
    h["client_key"] = c->GetServerClientKey();
    c->CreatePOSTRaw(c->GetServerUrl() + "data/feature/check", &h, GameClient::Body::Form(std::move(f)),
                     std::move(callback), false);
}
