#include "server/http/endpoints/SocialHttpClient.h"

#include "foundation/core/Log.h"

namespace {
JsonObject Headers() {
    GameClient& c = *GameClient::Instance;
    return AbstractHttpClient::PrepareHeader(c.GetSocialApiVersion(), c.GetServerClientKey());
}
} // namespace

void SocialHttpClient::GetComment(int gameMode, int mapId, const std::string& language, int offset, TextCallback callback,
                                  bool isShowLoading) {
    GameClient* c = GameClient::Instance;
    if (!c) return;
    JsonObject h = Headers(), p = JsonObject::object();
    p["game_mode"] = gameMode;
    p["map_id"] = mapId;
    p["language"] = language;
    p["offset"] = offset;
    c->CreateGET(c->GetServerUrl() + "social/get-comment", &h, &p, std::move(callback), isShowLoading);
}

void SocialHttpClient::CreateComment(int gameMode, int mapId, const std::string& language, const std::string& message,
                                     TextCallback callback, bool isShowLoading) {
    GameClient* c = GameClient::ForRealUser("create comment");
    if (!c) return;
    JsonObject h = Headers(), f = JsonObject::object();
    f["game_mode"] = gameMode;
    f["map_id"] = mapId;
    f["language"] = language;
    f["message"] = message;
    c->CreatePOST(c->GetServerUrl() + "social/create-comment", &h, GameClient::Body::Form(std::move(f)), std::move(callback),
                  isShowLoading);
}

void SocialHttpClient::LikeComment(const std::string& commentId, TextCallback callback, bool isShowLoading) {
    GameClient* c = GameClient::ForRealUser("like comment");
    if (!c) return;
    JsonObject h = Headers(), f = JsonObject::object();
    f["comment_id"] = commentId;
    c->CreatePOST(c->GetServerUrl() + "social/like-comment", &h, GameClient::Body::Form(std::move(f)), std::move(callback),
                  isShowLoading);
}
