#pragma once
// Comments and likes of a map of a game mode: the three calls of the game server, and the
// device's like record ("comment_like_data", never part of the cloud backup): the comments this
// player liked and when the next comment may be posted.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "state/framework/StateTypes.h"
#include "state/framework/IData.h"

struct CommentItem {
    std::string id;          // "0"
    std::string language;    // "1"
    std::string time;        // "2": epoch seconds as decimal text
    int64_t number_likes = 0; // "3"
    std::string player_name; // "4"
    std::string message;     // "5"
    // Nothing for a value that is not such an object.
    static std::optional<CommentItem> FromJson(const nlohmann::json& j);
};

// What a screen opens the comments with.
struct CommentLikeMapItem {
    Data::GameMode PlayType = Data::GameMode::CAMPAIGN;
    int MapId = 0;
    std::function<void()> Callback;
};

class CommentLikeData : public DataRecord<CommentLikeData> {
public:
    static constexpr const char* KEY = "comment_like_data";
    CommentLikeData() : DataRecord(KEY) {}

    std::map<std::string, std::string> _liked; // "l"
    int64_t timeCommentFuture = 0;             // "t"
    std::map<std::string, int64_t> cacheLiked; // this run only

    bool CheckLikedFromId(const std::string& id) const { return _liked.count(id) > 0; }
    void AddCommentLikeId(const std::string& id);
    size_t GetCount() const { return _liked.size(); }
    int64_t GetLikeComment(const std::string& id) const;
    void SetCacheLike(const std::string& id, int64_t number);
    bool CheckCanComment() const;
    int64_t TimeCommentFuture() const { return timeCommentFuture; }
    void SetTimeCommentFuture(int64_t t) { timeCommentFuture = t; }

    void InitData() override;
    void InsertData(const IChildrenData* data) override;
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;
};

class CommentLikeService {
public:
    static CommentLikeService& Instance();
    CommentLikeData& Data();
    void LoadData();
    bool IsLoaded() const { return isLoadData; }
    // Forgets the record and the read mark (tests).
    void Reset();

    // The server calls (the social client's; tests replace them): each answers the reply's text
    // and status code.
    struct Calls {
        std::function<void(int, int, const std::string&, int, std::function<void(const std::string&, int)>)> get;
        std::function<void(int, int, const std::string&, const std::string&, std::function<void(const std::string&, int)>)> create;
        std::function<void(const std::string&, bool, std::function<void(const std::string&, int)>)> like;
    };
    static Calls& ServerCalls();

    void GetComment(int gameMode, int mapId, const std::string& language, int offset,
                    std::function<void(const std::vector<CommentItem>*)> callback);
    void CreateComment(int gameMode, int mapId, const std::string& language, const std::string& message,
                       std::function<void(const CommentItem*, int)> callback);
    void LikeComment(const std::string& commentId, bool isShowLoading, std::function<void(int)> callback);

    static std::vector<CommentItem> ParseList(const std::string& text, bool* ok);

private:
    bool isLoadData = false;
    std::unique_ptr<CommentLikeData> _data;
};
