// Social: the comments of a map (list, write, like) and the claim of a gift code.
#include "gameserver/routes/Routes.h"
#include "gameserver/routes/TournamentSupport.h"

namespace gameserver::routes {

namespace {

// Shared by the list and the create reply, so both send a comment in the same shape. The id and
// the time go out as strings, the likes as the record holds them: id 7 becomes "0": "7".
json CommentJson(const Comment& c) {
    return json{{"0", std::to_string(c.id)}, {"1", c.language}, {"2", std::to_string(c.time)},
                {"3", c.likes},              {"4", c.playerName}, {"5", c.message}};
}

// `anyLanguage`: an empty language asks for the comments of every language.
bool ReadMapParams(const httplib::Request& req, httplib::Response& res, int& mode, int& map, std::string& language,
                   bool anyLanguage) {
    auto m = ParseInt(req.get_param_value("game_mode"));
    auto id = ParseInt(req.get_param_value("map_id"));
    language = req.get_param_value("language");
    if (!m || *m < 0 || *m > 6) {
        Error(res, 400, INVALID_GAME_MODE);
        return false;
    }
    if (!id || *id < 0 || *id > 10000) {
        Error(res, 400, INVALID_MAP);
        return false;
    }
    // An absent parameter reads as an empty string, so a list call without a language skips the
    // letters check, while a create call without one still has to pass it.
    if (!(anyLanguage && language.empty()) && !IsLetters(language, 2)) {
        Error(res, 400, PLAYER_INVALID_LANGUAGE);
        return false;
    }
    // Written only once all three checks have passed; the language is filled in even when the call
    // fails. The ranges above fit an int, so the casts lose nothing.
    mode = static_cast<int>(*m);
    map = static_cast<int>(*id);
    return true;
}

void GetComments(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    int mode = 0, map = 0;
    std::string language;
    // The reply is already set when this returns false.
    if (!ReadMapParams(req, res, mode, map, language, true)) return;
    auto offset = ParseInt(req.get_param_value("offset"));
    if (!offset || *offset < 0 || *offset > 100000) return Error(res, 400, INVALID_COMMENT_OFFSET);
    json out = json::array();
    for (const Comment& c : ctx.storage->ListComments(mode, map, language, static_cast<int>(*offset), 20)) {
        json row = CommentJson(c);
        // Checked row by row because the JSON library throws when it writes invalid UTF-8, and one
        // bad row would then cost the whole list. A page can therefore hold fewer than 20 rows
        // although more comments follow.
        if (!Encodes(row)) {
            ctx.LogLine("[Server] Comment " + std::to_string(c.id) + " holds text that is not UTF-8; left out of its list");
            continue;
        }
        out.push_back(std::move(row));
    }
    Reply(res, 200, out);
}

void CreateComment(ServerContext& ctx, const Player& p, const httplib::Request& req, httplib::Response& res) {
    int mode = 0, map = 0;
    std::string language;
    if (!ReadMapParams(req, res, mode, map, language, false)) return;
    // The length is counted in characters as the game counts it (blanks included); a text of
    // blanks only is refused, and the blanks at its ends are not kept. The text is stored as it
    // came: the game shows it as plain text.
    const std::string sent = req.get_param_value("message");
    std::string message = Trim(sent);
    // Measured on the untrimmed text: two blanks, "hi" and two blanks count as 6 characters, but
    // only "hi" is stored.
    size_t length = Utf8Length(sent);
    if (length < ctx.settings.minCommentChars || length > ctx.settings.maxCommentChars || message.empty() ||
        !IsCleanText(sent))
        return Error(res, 400, INVALID_COMMENT_MESSAGE);
    bool tooSoon = false;
    auto c = ctx.storage->AddComment(p.id, mode, map, language, message, ctx.Now(), ctx.settings.commentIntervalSeconds,
                                     &tooSoon);
    // Tested before the result itself, so that a comment refused for coming too early is answered
    // 429 and not as a server error. The header carries the whole configured interval, not what is
    // left of it.
    if (tooSoon) {
        res.set_header("Retry-After", std::to_string(ctx.settings.commentIntervalSeconds));
        return Error(res, 429, FAIL);
    }
    if (!c) return Error(res, 500, SERVER_ERROR);
    Reply(res, 200, CommentJson(*c));
}

void LikeComment(ServerContext& ctx, const Player& p, const httplib::Request& req, httplib::Response& res) {
    auto id = ParseInt(req.get_param_value("comment_id"));
    if (!id || *id <= 0) return Error(res, 400, INVALID_COMMENT_ID);
    // There is no default, so a new LikeResult needs its own case here or the call ends without a
    // reply being set. The two 400 answers differ only in their error code.
    switch (ctx.storage->LikeComment(*id, p.id)) {
        case LikeResult::Liked: return Reply(res, 200, json{{"code", 0}});
        case LikeResult::AlreadyLiked: return Error(res, 400, FAIL);
        case LikeResult::NotFound: return Error(res, 400, INVALID_COMMENT_ID);
        case LikeResult::Failed: return Error(res, 500, SERVER_ERROR);
    }
}

void ClaimGiftCode(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    IStorage& storage = *ctx.storage;
    // The gift-code client key, and a session that is the claim's own player's (the claim names
    // its player by provider and user id).
    if (!ctx.CheckKey(req, res, ctx.settings.giftCodeClientKey, ctx.settings.giftCodeApiVersion)) return;
    auto player = ctx.CheckSession(req, res);
    if (!player) return;
    auto gameId = ParseInt(req.get_param_value("game_id"));
    std::string code = Trim(req.get_param_value("code"));
    auto provider = ParseInt(req.get_param_value("login_provider"));
    std::string userId = Trim(req.get_param_value("user_id"));
    if (!gameId || *gameId != ctx.settings.giftCodeGameId) return Error(res, 400, GC_GAME_NOT_FOUND);
    if (userId.empty() || !provider) return Error(res, 400, GC_USER_ID_INVALID);
    if (*provider != player->provider || userId != player->userId) return Error(res, 403, GC_USER_ID_INVALID);
    if (code.empty() || code.size() > 64 || !IsCleanText(code)) return Error(res, 400, GC_CODE_INVALID);
    const json* found = nullptr;
    // The loop does not stop at a match: if two entries share a code, the later one counts. The
    // pointer leads into the loaded content, which must stay unchanged until the reply is built.
    for (const json& c : ctx.content.giftCodes)
        if (c.is_object() && c.value("code", std::string()) == code) found = &c;
    if (!found) return Error(res, 400, GC_NOT_FOUND);
    // An entry without a positive "expires" has no end. The limit itself still counts: with 1000,
    // a claim at 1000 passes and one at 1001 is refused.
    if (Num(*found, "expires", 0) > 0 && ctx.Now() > Num(*found, "expires", 0)) return Error(res, 400, GC_EXPIRED);
    // Every outcome but Claimed returns here, so the VIP step and the reward are reached only
    // after storage has recorded the claim.
    switch (storage.ClaimGiftCode(code, player->id, ctx.Now(), Num(*found, "max_claims", 0))) {
        case ClaimResult::Claimed: break;
        case ClaimResult::AlreadyClaimed: return Error(res, 400, GC_SAME_USER_ALREADY_CLAIMED);
        case ClaimResult::AllClaimed: return Error(res, 400, GC_ALREADY_USED);
        case ClaimResult::Failed: return Error(res, 500, GC_FAIL);
    }
    tournament::RaiseVipFromGrants(ctx, *player); // VIP points the code grants
    // A code without a reward still gets a well-formed answer with an empty item list.
    Reply(res, 200, found->contains("reward") ? (*found)["reward"] : json{{"item", json::array()}});
}

} // namespace

// The handlers hold ctx by reference, so it must outlive the server they are registered on.
void RegisterSocialRoutes(httplib::Server& http, ServerContext& ctx) {
    http.Get("/social/get-comment",
             WithSession(ctx, kSocialGuard, [&ctx](const Player&, const httplib::Request& req, httplib::Response& res) {
                 GetComments(ctx, req, res);
             }));
    http.Post("/social/create-comment",
              WithSession(ctx, kSocialGuard, [&ctx](const Player& p, const httplib::Request& req, httplib::Response& res) {
                  CreateComment(ctx, p, req, res);
              }));
    http.Post("/social/like-comment",
              WithSession(ctx, kSocialGuard, [&ctx](const Player& p, const httplib::Request& req, httplib::Response& res) {
                  LikeComment(ctx, p, req, res);
              }));
    // Registered without WithSession because the handler checks the client key first and then the
    // session itself.
    http.Post("/giftcode/claim", [&ctx](const httplib::Request& req, httplib::Response& res) { ClaimGiftCode(ctx, req, res); });
}

} // namespace gameserver::routes
