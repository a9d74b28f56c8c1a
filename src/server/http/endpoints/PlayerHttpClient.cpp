/*
 * Posts the player's name, country and language to the server profile as a form, for a real user
 * only; a refused call returns without running the callback.
 */
#include "server/http/endpoints/PlayerHttpClient.h"

#include <algorithm>
#include <cctype>

#include "foundation/core/Log.h"

namespace {
std::string Lower(std::string s) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
} // namespace

void PlayerHttpClient::UpdateUserInfo(const std::string& name, const std::string& country, const std::string& language,
                                      TextCallback callback, bool isShowLoading) {
    GameClient* c = GameClient::ForRealUser("update user info");
    if (!c) return;
    JsonObject h = AbstractHttpClient::PrepareSecurityHeader(
        AbstractHttpClient::PrepareHeader(c->GetPlayerApiVersion(), c->GetServerClientKey()));
    JsonObject f = JsonObject::object();
    f["name"] = name;
    f["country"] = Lower(country);
    f["language"] = Lower(language);
    c->CreatePOST(c->GetServerUrl() + "player/update-info", &h, GameClient::Body::Form(std::move(f)), std::move(callback),
                  isShowLoading);
}
