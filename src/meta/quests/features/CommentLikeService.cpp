/*
 * Keeps the player's record of likes and posting time, and turns server answers into comments.
 * Screens call LoadData before they use Data, then GetComment, CreateComment and LikeComment,
 * which go out through the ServerCalls table and report back through callbacks. The methods here
 * do not write likes or waiting times into the record; the caller does that.
 */
#include "meta/quests/features/CommentLikeService.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "foundation/core/Log.h"
#include "foundation/time/TimeManager.h"
#include "server/http/core/GameClient.h"
#include "server/http/endpoints/SocialHttpClient.h"
#include "state/framework/RecordJson.h"

// ---- a comment ----

std::optional<CommentItem> CommentItem::FromJson(const nlohmann::json& j) {
    // Also covers text that failed to parse, since the discarded JSON value is not an object.
    if (!j.is_object()) return std::nullopt;
    CommentItem c;
    auto text = [&](const char* k, std::string& out) {
        // A field that is missing or of another type keeps its default, so one bad field does not
        // cost the whole comment. {"0": "a1", "3": 7} gives id a1 with 7 likes and defaults
        // elsewhere.
        if (j.contains(k) && j[k].is_string()) out = j[k].get<std::string>();
    };
    text("0", c.id);
    text("1", c.language);
    text("2", c.time);
    text("4", c.player_name);
    text("5", c.message);
    if (j.contains("3") && j["3"].is_number_integer()) c.number_likes = j["3"].get<int64_t>();
    return c;
}

// ---- the like record ----

void CommentLikeData::AddCommentLikeId(const std::string& id) {
    // The id is both key and value, so adding it twice changes nothing. Empty ids are left out.
    if (!id.empty()) _liked[id] = id;
}
int64_t CommentLikeData::GetLikeComment(const std::string& id) const {
    auto it = cacheLiked.find(id);
    // Uses find, so asking about an unknown id adds no entry; it just reads as 0.
    return id.empty() || it == cacheLiked.end() ? 0 : it->second;
}
void CommentLikeData::SetCacheLike(const std::string& id, int64_t number) {
    if (!id.empty()) cacheLiked[id] = number;
}
// Strictly later: with 1300 stored, second 1300 is still refused and 1301 is allowed. The initial
// 0 stands for no wait.
bool CommentLikeData::CheckCanComment() const { return timeCommentFuture < TimeManager::Instance().NowInSeconds(); }

void CommentLikeData::InitData() {
    _liked.clear();
    timeCommentFuture = 0;
}
void CommentLikeData::InsertData(const IChildrenData* data) {
    auto* l = dynamic_cast<const CommentLikeData*>(data);
    // A null pointer or a record of another type fails the cast and changes nothing.
    if (!l) return;
    // Takes over the two stored values only. cacheLiked is not written by ToJson, so a loaded
    // record has no counts to offer.
    _liked = l->_liked;
    timeCommentFuture = l->timeCommentFuture;
}
void CommentLikeData::ToJson(nlohmann::json& out) const {
    nlohmann::json liked = nlohmann::json::object();
    // A record with one like is written as {"l": {"a1": "a1"}, "t": 1300}.
    for (const auto& [k, v] : _liked) liked[k] = v;
    out["l"] = liked;
    out["t"] = timeCommentFuture;
}
// A key that is absent keeps the present value, while one of the wrong type throws to the caller.
void CommentLikeData::FromJson(const nlohmann::json& in) {
    if (in.contains("l")) {
        // Checked before the clear, so a bad "l" leaves the present likes in place.
        if (!in["l"].is_object()) throw std::runtime_error("\"l\" is not an object");
        _liked.clear();
        for (const auto& [k, v] : in["l"].items())
            if (v.is_string()) _liked[k] = v.get<std::string>();
    }
    if (in.contains("t")) {
        if (!in["t"].is_number_integer()) throw std::runtime_error("\"t\" is not a whole number");
        timeCommentFuture = in["t"].get<int64_t>();
    }
}

// ---- the service ----

CommentLikeService& CommentLikeService::Instance() {
    static CommentLikeService s;
    return s;
}

// Made on first use and destroyed by Reset, so the reference must not be kept across a Reset.
CommentLikeData& CommentLikeService::Data() {
    if (!_data) {
        _data = std::make_unique<CommentLikeData>();
        _data->InitData();
    }
    return *_data;
}

void CommentLikeService::Reset() {
    _data.reset();
    // Cleared together with the record, or LoadData would return early and leave the new record
    // empty.
    isLoadData = false;
}

void CommentLikeService::LoadData() {
    // The screen calls this each time it is set; after one successful load the flag keeps the
    // stored record from replacing newer changes in memory.
    if (isLoadData) return;
    // A stored record that cannot be read leaves the empty one in use (the framework keeps the
    // unreadable text aside and logs it); the next call tries again.
    CommentLikeData& d = Data();
    const bool readable = d.LoadAndInsertData();
    if (!readable) return;
    isLoadData = true;
}

// The three server calls sit in one static table, handed out by a reference that can be changed.
// Without a GameClient these entries do nothing and the callback does not run, so callers must not
// count on an answer.
CommentLikeService::Calls& CommentLikeService::ServerCalls() {
    static Calls calls{
        [](int mode, int map, const std::string& language, int offset, std::function<void(const std::string&, int)> cb) {
            if (GameClient::Instance) GameClient::Instance->socialClient().GetComment(mode, map, language, offset, std::move(cb), true);
        },
        [](int mode, int map, const std::string& language, const std::string& message,
           std::function<void(const std::string&, int)> cb) {
            if (GameClient::Instance)
                GameClient::Instance->socialClient().CreateComment(mode, map, language, message, std::move(cb), true);
        },
        [](const std::string& id, bool loading, std::function<void(const std::string&, int)> cb) {
            if (GameClient::Instance) GameClient::Instance->socialClient().LikeComment(id, std::move(cb), loading);
        },
    };
    return calls;
}

std::vector<CommentItem> CommentLikeService::ParseList(const std::string& text, bool* ok) {
    std::vector<CommentItem> out;
    if (ok) *ok = false;
    // With exceptions turned off, bad text gives a discarded value, which fails the array check
    // below.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) {
        Log::Error("[Comment] The comment list cannot be read");
        return out;
    }
    // Rows that are not objects are skipped, so [{"0": "a1"}, 3] gives one comment. *ok tells an
    // empty list, "[]", from text that cannot be read.
    for (const auto& row : j)
        if (auto c = CommentItem::FromJson(row)) out.push_back(std::move(*c));
    if (ok) *ok = true;
    return out;
}

void CommentLikeService::GetComment(int gameMode, int mapId, const std::string& language, int offset,
                                    std::function<void(const std::vector<CommentItem>*)> callback) {
    ServerCalls().get(gameMode, mapId, language, offset, [callback](const std::string& text, int code) {
        if (!callback) return;
        bool ok = false;
        std::vector<CommentItem> list;
        if (code == 200) list = ParseList(text, &ok);
        // Null means another code than 200 or an unreadable answer. The list is local, so the
        // receiver must copy what it keeps.
        callback(ok ? &list : nullptr);
    });
}

void CommentLikeService::CreateComment(int gameMode, int mapId, const std::string& language, const std::string& message,
                                       std::function<void(const CommentItem*, int)> callback) {
    ServerCalls().create(gameMode, mapId, language, message, [callback](const std::string& text, int code) {
        if (!callback) return;
        std::optional<CommentItem> c;
        if (code == 200) {
            c = CommentItem::FromJson(nlohmann::json::parse(text, nullptr, false));
            if (!c) Log::Error("[Comment] The created comment cannot be read");
        }
        // The code goes along with the comment, so null with 200 means an unreadable answer. The
        // pointer is valid only during the call.
        callback(c ? &*c : nullptr, code);
    });
}

void CommentLikeService::LikeComment(const std::string& commentId, bool isShowLoading, std::function<void(int)> callback) {
    ServerCalls().like(commentId, isShowLoading, [callback](const std::string&, int code) {
        if (callback) callback(code);
    });
}
