#pragma once
// The base of the endpoint clients: the plain header set and the security header.
#include <memory>
#include <string>
#include <utility>

#include "server/http/core/GameClient.h"

class AbstractHttpClient {
public:
    virtual ~AbstractHttpClient() = default;

    // {"auth_provider", "auth_token", "api_version", "client_key"} and, with a session, the
    // server's "session_token". In fake-user mode the identity is the configured one.
    static JsonObject PrepareHeader(int apiVersion, const std::string& clientKey);
    // Adds "data" (the sealed SecurityHeader) and "time" (its requestTime).
    static JsonObject PrepareSecurityHeader(JsonObject header = JsonObject::object());
    // A plain GET of `url` (asked of the client) whose reply goes to `onReply` with the callback
    // then held in `slot`; `callback` is stored there first, even when there is no client to ask.
    template <class Callback, class Url, class OnReply>
    static void GetRawInto(const std::shared_ptr<Callback>& slot, Callback callback, Url url, OnReply onReply) {
        *slot = std::move(callback);
        if (!GameClient::Instance) return;
        GameClient::Instance->CreateGETRaw((GameClient::Instance->*url)(), nullptr, nullptr,
                                           [slot, onReply](const engine::net::HttpResponse* reply) { onReply(reply, *slot); });
    }

protected:
    static GameClient& Client() { return *GameClient::Instance; }
    static bool HasClient() { return GameClient::Instance != nullptr; }
};
