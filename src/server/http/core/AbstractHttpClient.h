#pragma once
// The base of the endpoint clients: the plain header set and the security header.
#include <string>

#include "server/http/core/GameClient.h"

class AbstractHttpClient {
public:
    virtual ~AbstractHttpClient() = default;

    // {"auth_provider", "auth_token", "api_version", "client_key"} and, with a session, the
    // server's "session_token". In fake-user mode the identity is the configured one.
    static JsonObject PrepareHeader(int apiVersion, const std::string& clientKey);
    // Adds "data" (the sealed SecurityHeader) and "time" (its requestTime).
    static JsonObject PrepareSecurityHeader(JsonObject header = JsonObject::object());

protected:
    static GameClient& Client() { return *GameClient::Instance; }
    static bool HasClient() { return GameClient::Instance != nullptr; }
};
