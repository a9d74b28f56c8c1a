/*
 * Reads, writes and likes the comments of a map through the shared GameClient. Reading and writing
 * build the same thread fields, so a comment is posted to the thread that a read with the same
 * arguments lists. Reading needs only a GameClient, while the two writes also go through the
 * real-user check. All three return without running the callback when no client is available.
 */
#include "server/http/endpoints/SocialHttpClient.h"

#include "foundation/core/Log.h"

namespace {
// Dereferences the instance unchecked, so callers must test for a client first, as each method
// below does.
JsonObject Headers() {
    GameClient& c = *GameClient::Instance;
    return AbstractHttpClient::PrepareHeader(c.GetSocialApiVersion(), c.GetServerClientKey());
}
// Where a comment stands: the mode, the map and the language of its thread.
JsonObject Thread(int gameMode, int mapId, const std::string& language) {
    JsonObject f = JsonObject::object();
    f["game_mode"] = gameMode;
    f["map_id"] = mapId;
    f["language"] = language;
    return f;
}
} // namespace

void SocialHttpClient::GetComment(int gameMode, int mapId, const std::string& language, int offset, TextCallback callback,
                                  bool isShowLoading) {
    GameClient* c = GameClient::Instance;
    if (!c) return;
    JsonObject h = Headers(), p = Thread(gameMode, mapId, language);
    // A read goes out as a GET with the thread and offset as parameters; the writes below send
    // theirs as a form body.
    p["offset"] = offset;
    c->CreateGET(c->GetServerUrl() + "social/get-comment", &h, &p, std::move(callback), isShowLoading);
}

void SocialHttpClient::CreateComment(int gameMode, int mapId, const std::string& language, const std::string& message,
                                     TextCallback callback, bool isShowLoading) {
    GameClient* c = GameClient::ForRealUser("create comment");
    if (!c) return;
    JsonObject h = Headers(), f = Thread(gameMode, mapId, language);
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
