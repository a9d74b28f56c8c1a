#pragma once
// Localised texts for the game server's result codes: the message models of the two shipped
// message tables, their loader, and the providers that turn a code, a message key or a server
// reply into the text the player sees. The static-data hub owns one LocalizeMessageProvider and
// forwards its message operations to it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "foundation/core/DataLoader.h"

namespace servermessage {

enum class ServerMessageKey : int {
    SUCCESS = 0, FAIL = 1, SERVER_ERROR = 2, FEATURE_NOT_IMPLEMENTED = 3, PLAYER_NOT_FOUND = 4,
    INVALID_API_KEY = 5, INVALID_API_VERSION = 6, WRONG_API_KEY = 7, WRONG_API_VERSION = 8,
    PLAYER_IS_BLOCKED = 9, PLAYER_IS_NOT_BLOCKED = 10, INVALID_GITLAB_TOKEN = 11,
    GITLAB_AUTHENTICATION_FAIL = 12, INVALID_GAME_MODE = 13, INVALID_MAP = 14, INVALID_COMMENT_OFFSET = 15,
    INVALID_COMMENT_MESSAGE = 16, INVALID_COMMENT_ID = 17, TOURNAMENT_PLAYER_NOT_ENOUGH_ENERGY = 18,
    TOURNAMENT_PLAYER_NOT_START = 19, TOURNAMENT_INVALID_SEASON = 20, TOURNAMENT_INVALID_RANKING_TYPE = 21,
    TOURNAMENT_INVALID_DATA = 22, TOURNAMENT_IS_MAINTENANCE = 23, TOURNAMENT_INVALID_ENERGY = 24,
    TOURNAMENT_INVALID_VIP = 25, PLAYER_INVALID_NAME = 26, PLAYER_INVALID_LANGUAGE = 27,
    PLAYER_INVALID_COUNTRY = 28, PLAYER_DUPLICATED_NAME = 29, PLAYER_IS_NOT_ADMIN = 30,
    FEATURE_IS_BLOCKED = 31, EVENT_WRONG_ID = 32, NETWORK_UNAVAILABLE = 33, UNKNOW_ERROR = 34,
};
inline constexpr int SERVER_MESSAGE_KEY_COUNT = 35;

enum class GiftCodeServerMessageKey : int {
    FAIL = 0, SERVER_ERROR = 1, FEATURE_NOT_IMPLEMENTED = 2, PLAYER_NOT_FOUND = 3, INVALID_API_KEY = 4,
    INVALID_API_VERSION = 5, WRONG_API_KEY = 6, WRONG_API_VERSION = 7, GAME_NOT_FOUND = 8,
    GAME_NAME_INVALID = 9, GROUP_NOT_FOUND = 10, GROUP_NAME_INVALID = 11, GIFT_CODE_NOT_FOUND = 12,
    GIFT_CODE_IS_ALREADY_USED = 13, GIFT_CODE_IS_EXPIRED = 14, ALREADY_CLAIMED_CODE_FROM_SAME_GROUP = 15,
    SAME_USER_ALREADY_CLAIMED_CODE = 16, USER_ID_INVALID = 17, USER_ID_TOO_MANY_CLAIM_REQUEST = 18,
    SORT_TAG_NOT_FOUND = 19, PAGE_INVALID = 20, SEARCH_QUERY_INVALID = 21, SEARCH_TYPE_INVALID = 22,
    GIFT_CODE_LENGTH_INVALID = 23, GIFT_CODE_NUMBER_CREATE_INVALID = 24, GIFT_CODE_GEN_TYPE_INVALID = 25,
    GIFT_CODE_EXPIRE_TIME_INVALID = 26, GIFT_CODE_NUMBER_USAGE_INVALID = 27, GIFT_CODE_PREFIX_INVALID = 28,
    GIFT_CODE_INVALID = 29,
};
inline constexpr int GIFT_CODE_SERVER_MESSAGE_KEY_COUNT = 30;

// The name of a key value ("NETWORK_UNAVAILABLE"); empty outside the enum.
std::string_view KeyName(ServerMessageKey key);
std::string_view KeyName(GiftCodeServerMessageKey key);
std::optional<ServerMessageKey> ServerMessageKeyFromName(std::string_view name);
std::optional<GiftCodeServerMessageKey> GiftCodeServerMessageKeyFromName(std::string_view name);

class IServerMessage {
public:
    virtual ~IServerMessage() = default;
    virtual const std::string& Message() const = 0;
    virtual int Code() const = 0;
    virtual int Key() const = 0;
};

using TableRow = std::unordered_map<std::string, std::string>;

// One row of a message table, as either model reads it. `ok` is false when a present column
// could not be read.
class ServerMessageRow : public IServerMessage {
public:
    const std::string& Message() const override { return message; }
    int Code() const override { return code; }
    int Key() const override { return key; }

    int code = 0;
    std::string message;
    int key = 0;
    bool ok = true;
    std::string error;
};

class ServerMessageModel : public ServerMessageRow {
public:
    static constexpr std::string_view CODE_KEY = "code";
    static constexpr std::string_view MESSAGE_KEY = "message";
    static constexpr std::string_view KEY_KEY = "key";

    ServerMessageModel() = default;
    explicit ServerMessageModel(const TableRow& row);
};

// The same row with its "key" column read as a GiftCodeServerMessageKey name.
class GiftCodeServerMessageModel : public ServerMessageRow {
public:
    GiftCodeServerMessageModel() = default;
    explicit GiftCodeServerMessageModel(const TableRow& row);
};

// Which table a message comes from.
enum class MessageKind { General, GiftCode };
template <class T>
inline constexpr MessageKind KindOf = std::is_same_v<T, ServerMessageModel> ? MessageKind::General : MessageKind::GiftCode;

// A table of either kind, code to message text and key number.
struct MessageTable {
    std::map<int, std::shared_ptr<const IServerMessage>> byCode;
};

class IMessageProvider {
public:
    virtual ~IMessageProvider() = default;
    virtual void SetServerMessage(MessageKind kind, MessageTable messages) = 0;
    virtual std::string GetServerMessageFromeServerResponse(MessageKind kind, std::string_view serverResponse) = 0;
    virtual void SetServerMessages(MessageTable serverMessage) = 0;
    virtual std::string GetServerMessage(MessageKind kind, int code) = 0;
    virtual std::string GetServerMessage(ServerMessageKey key) = 0;

    template <class T>
    std::string GetServerMessage(int code) {
        return GetServerMessage(KindOf<T>, code);
    }
    template <class T>
    std::string GetServerMessageFromeServerResponse(std::string_view serverResponse) {
        return GetServerMessageFromeServerResponse(KindOf<T>, serverResponse);
    }

    // The text of "social/error".
    static std::string DefaultMessage();
    // The "code" member of a reply body that is a JSON object; nothing for anything else.
    static std::optional<int> ReadReplyCode(std::string_view serverResponse);
};

// A provider's overrides of IMessageProvider, with its typed look-ups kept visible.
#define GW_MESSAGE_PROVIDER_STEPS                                                                  \
    void SetServerMessage(MessageKind kind, MessageTable messages) override;                       \
    std::string GetServerMessageFromeServerResponse(MessageKind kind, std::string_view serverResponse) override; \
    void SetServerMessages(MessageTable serverMessage) override;                                   \
    std::string GetServerMessage(MessageKind kind, int code) override;                             \
    std::string GetServerMessage(ServerMessageKey key) override;                                   \
    using IMessageProvider::GetServerMessage;                                                      \
    using IMessageProvider::GetServerMessageFromeServerResponse

// Answers from the term tables: "server_message/<n>" and "giftcode_server_message/<n>".
class LocalizeMessageProvider : public IMessageProvider {
public:
    // "server_message/" + code for the general kind, "giftcode_server_message/" + code otherwise.
    static std::string GetServerMessageKey(MessageKind kind, int code);

    GW_MESSAGE_PROVIDER_STEPS;

private:
    static std::string TextOrDefault(const std::string& key);
};

// Answers from the message tables themselves.
class CSVMessageProvider : public IMessageProvider {
public:
    GW_MESSAGE_PROVIDER_STEPS;

private:
    MessageTable _serverMessages;
    std::map<MessageKind, MessageTable> _messageDic;
};

// Reads the two shipped message tables and hands them to a provider. As a loader of the data
// step it hands them to `handOver` (the static-data hub's provider).
class ServerMessageLoader : public DataLoader {
public:
    static constexpr std::string_view SERVER_MESSAGE_TABLE = "server_message.csv";
    static constexpr std::string_view GIFT_CODE_MESSAGE_TABLE = "giftcode_server_message.csv";
    using HandOver = std::function<void(MessageKind kind, MessageTable messages)>;

    explicit ServerMessageLoader(HandOver handOver = {}) : handOver_(std::move(handOver)) {}
    // Both tables from the texts folder, each logged with "mesage: " and its model's name.
    void LoadData() override;

    // Rows that cannot be read and repeated codes are logged and skipped.
    template <class T>
    static MessageTable LoadTable(std::string_view csv, std::string_view sourceName);
    // The general table, then the gift-code table.
    static void LoadMessages(std::string_view serverMessageCsv, std::string_view giftCodeMessageCsv, IMessageProvider& provider);
    // Reads both tables from the texts folder.
    static void LoadMessages(IMessageProvider& provider);
    static void LoadMessages(const HandOver& handOver);

private:
    static void LoadMessages(std::string_view serverMessageCsv, std::string_view giftCodeMessageCsv, const HandOver& handOver);
    HandOver handOver_;
};

} // namespace servermessage
