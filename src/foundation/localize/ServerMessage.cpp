/*
 * Turns server result codes, message keys and raw reply bodies into player texts, by two routes.
 * One provider builds a term key from the code and asks LocalizeUtils, so it needs no loading; the
 * other searches message tables that must be handed to it first. The loader reads two CSV files,
 * turns each row into a model through the name lists below, and passes each finished table on
 * through a callback. Where either provider finds nothing to match, it answers with the shared
 * default message, so callers get a text and not an error.
 */
#include "foundation/localize/ServerMessage.h"

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "foundation/localize/LocalizeKey.h"
#include "foundation/localize/LocalizePackage.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/core/Log.h"

namespace servermessage {

namespace {

// A name's position is its enum number, so the order must follow ServerMessageKey exactly:
// "NETWORK_UNAVAILABLE" sits at index 33. The compiler rejects a surplus name but not a swapped or
// missing one, which would shift the numbers read from the tables.
constexpr std::array<std::string_view, SERVER_MESSAGE_KEY_COUNT> kServerKeyNames{
    "SUCCESS", "FAIL", "SERVER_ERROR", "FEATURE_NOT_IMPLEMENTED", "PLAYER_NOT_FOUND", "INVALID_API_KEY",
    "INVALID_API_VERSION", "WRONG_API_KEY", "WRONG_API_VERSION", "PLAYER_IS_BLOCKED", "PLAYER_IS_NOT_BLOCKED",
    "INVALID_GITLAB_TOKEN", "GITLAB_AUTHENTICATION_FAIL", "INVALID_GAME_MODE", "INVALID_MAP",
    "INVALID_COMMENT_OFFSET", "INVALID_COMMENT_MESSAGE", "INVALID_COMMENT_ID", "TOURNAMENT_PLAYER_NOT_ENOUGH_ENERGY",
    "TOURNAMENT_PLAYER_NOT_START", "TOURNAMENT_INVALID_SEASON", "TOURNAMENT_INVALID_RANKING_TYPE",
    "TOURNAMENT_INVALID_DATA", "TOURNAMENT_IS_MAINTENANCE", "TOURNAMENT_INVALID_ENERGY", "TOURNAMENT_INVALID_VIP",
    "PLAYER_INVALID_NAME", "PLAYER_INVALID_LANGUAGE", "PLAYER_INVALID_COUNTRY", "PLAYER_DUPLICATED_NAME",
    "PLAYER_IS_NOT_ADMIN", "FEATURE_IS_BLOCKED", "EVENT_WRONG_ID", "NETWORK_UNAVAILABLE", "UNKNOW_ERROR",
};

// Numbered separately from the general list, in the order of GiftCodeServerMessageKey. The same
// name can have another number here: "FAIL" is 0 in this list and 1 in the general one, so the two
// lists must not be exchanged.
constexpr std::array<std::string_view, GIFT_CODE_SERVER_MESSAGE_KEY_COUNT> kGiftKeyNames{
    "FAIL", "SERVER_ERROR", "FEATURE_NOT_IMPLEMENTED", "PLAYER_NOT_FOUND", "INVALID_API_KEY", "INVALID_API_VERSION",
    "WRONG_API_KEY", "WRONG_API_VERSION", "GAME_NOT_FOUND", "GAME_NAME_INVALID", "GROUP_NOT_FOUND",
    "GROUP_NAME_INVALID", "GIFT_CODE_NOT_FOUND", "GIFT_CODE_IS_ALREADY_USED", "GIFT_CODE_IS_EXPIRED",
    "ALREADY_CLAIMED_CODE_FROM_SAME_GROUP", "SAME_USER_ALREADY_CLAIMED_CODE", "USER_ID_INVALID",
    "USER_ID_TOO_MANY_CLAIM_REQUEST", "SORT_TAG_NOT_FOUND", "PAGE_INVALID", "SEARCH_QUERY_INVALID",
    "SEARCH_TYPE_INVALID", "GIFT_CODE_LENGTH_INVALID", "GIFT_CODE_NUMBER_CREATE_INVALID", "GIFT_CODE_GEN_TYPE_INVALID",
    "GIFT_CODE_EXPIRE_TIME_INVALID", "GIFT_CODE_NUMBER_USAGE_INVALID", "GIFT_CODE_PREFIX_INVALID", "GIFT_CODE_INVALID",
};

// Exact, case-sensitive search that gives the name's index as its enum number. An empty or padded
// name matches nothing, since neither list holds such an entry.
template <size_t N>
std::optional<int> FindName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

// Reads a whole decimal int, for table cells and for codes sent as strings. Blanks at both ends
// and a trailing carriage return are dropped first, so " 12\r" gives 12.
std::optional<int> ParseDecimal(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    // std::from_chars accepts a leading minus but no plus, so the plus is taken off by hand.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end pointer must reach the end of the text, otherwise "12a" would pass as 12. Empty text
    // and numbers outside int also give nothing.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Fills the three fields of a model from a row; `readKey` turns the key column into a number.
template <class Model, class ReadKey>
void FillModel(Model& m, const TableRow& row, ReadKey readKey) {
    // An absent column is not an error: the field keeps its default, so a row without a code
    // column counts as code 0. Only a column that is present but unreadable marks the row as bad.
    if (auto it = row.find(std::string(ServerMessageModel::CODE_KEY)); it != row.end()) {
        if (auto v = ParseDecimal(it->second)) m.code = *v;
        else {
            m.ok = false;
            m.error = "the code \"" + it->second + "\" is not a whole number";
        }
    }
    if (auto it = row.find(std::string(ServerMessageModel::MESSAGE_KEY)); it != row.end()) m.message = it->second;
    if (auto it = row.find(std::string(ServerMessageModel::KEY_KEY)); it != row.end()) {
        if (auto v = readKey(it->second)) m.key = *v;
        else if (m.ok) {
            // Reached only while the row is still good, so when both code and key are unreadable
            // the error about the code is the one kept.
            m.ok = false;
            m.error = "the key \"" + it->second + "\" is not a known name";
        }
    }
}

// Picks the label for the loader's log lines at compile time.
template <class T>
constexpr std::string_view ModelName() {
    if constexpr (std::is_same_v<T, ServerMessageModel>) return "ServerMessageModel";
    else return "GiftCodeServerMessageModel";
}

// Reads the file in binary mode, so the bytes arrive without line-end conversion. `found` tells a
// file that cannot be opened from one that is merely empty, as both return empty text.
std::string ReadFile(const std::string& path, bool& found) {
    std::ifstream in(path, std::ios::binary);
    found = static_cast<bool>(in);
    if (!in) return {};
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

std::string_view KeyName(ServerMessageKey key) {
    const int v = static_cast<int>(key);
    // An enum can hold a number outside its list through a cast, so the range is checked before
    // indexing. The returned view points at a string literal and stays valid for the whole run.
    return v >= 0 && v < SERVER_MESSAGE_KEY_COUNT ? kServerKeyNames[static_cast<size_t>(v)] : std::string_view();
}

std::string_view KeyName(GiftCodeServerMessageKey key) {
    const int v = static_cast<int>(key);
    return v >= 0 && v < GIFT_CODE_SERVER_MESSAGE_KEY_COUNT ? kGiftKeyNames[static_cast<size_t>(v)] : std::string_view();
}

std::optional<ServerMessageKey> ServerMessageKeyFromName(std::string_view name) {
    if (auto v = FindName(kServerKeyNames, name)) return static_cast<ServerMessageKey>(*v);
    return std::nullopt;
}

std::optional<GiftCodeServerMessageKey> GiftCodeServerMessageKeyFromName(std::string_view name) {
    if (auto v = FindName(kGiftKeyNames, name)) return static_cast<GiftCodeServerMessageKey>(*v);
    return std::nullopt;
}

// The reader passed in is the one difference between the two models: it decides which name list
// the key column is looked up in.
ServerMessageModel::ServerMessageModel(const TableRow& row) {
    FillModel(*this, row, [](const std::string& s) { return FindName(kServerKeyNames, s); });
}

GiftCodeServerMessageModel::GiftCodeServerMessageModel(const TableRow& row) {
    FillModel(*this, row, [](const std::string& s) { return FindName(kGiftKeyNames, s); });
}

std::string IMessageProvider::DefaultMessage() { return LocalizeUtils::GetText(LocalizeKey::SOCIAL_ERROR); }

// Accepts the code as a JSON integer or as a string holding one: {"code":12} and {"code":"12"}
// both give 12. A fraction, a boolean, null or a nested value gives nothing.
std::optional<int> IMessageProvider::ReadReplyCode(std::string_view serverResponse) {
    if (serverResponse.empty()) return std::nullopt;
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next line tests, so a broken reply does not throw.
    const nlohmann::json j = nlohmann::json::parse(serverResponse, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto it = j.find("code");
    if (it == j.end()) return std::nullopt;
    if (it->is_number_integer()) {
        const auto v = it->get<int64_t>();
        // Checked at 64 bits before narrowing; 2147483648 would otherwise turn into a different
        // int and select the wrong message.
        if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return static_cast<int>(v);
    }
    if (it->is_string()) return ParseDecimal(it->get<std::string>());
    return std::nullopt;
}

// --- LocalizeMessageProvider ---

std::string LocalizeMessageProvider::GetServerMessageKey(MessageKind kind, int code) {
    const std::string_view stem = kind == MessageKind::General ? LocalizeKey::SERVER_MESSAGE_KEY_FORMAT
                                                               : LocalizeKey::GIFTCODE_SERVER_MESSAGE_KEY_FORMAT;
    return std::string(stem) + std::to_string(code);
}

std::string LocalizeMessageProvider::TextOrDefault(const std::string& key) {
    // GetText returns the key itself when no table has it, so without this test the player would
    // see something like "server_message/99".
    if (!LocalizeUtils::HasText(key)) return DefaultMessage();
    return LocalizeUtils::GetText(key);
}

// This provider keeps no tables, as its texts come from the term tables. A table passed in is
// dropped with a warning, so loading both tables into it logs two warnings and changes no answer.
void LocalizeMessageProvider::SetServerMessage(MessageKind, MessageTable) { Log::Warning("not implement"); }

void LocalizeMessageProvider::SetServerMessages(MessageTable) { Log::Warning("not implement"); }

std::string LocalizeMessageProvider::GetServerMessage(MessageKind kind, int code) {
    return TextOrDefault(GetServerMessageKey(kind, code));
}

std::string LocalizeMessageProvider::GetServerMessage(ServerMessageKey key) {
    // The key's number is used as the code: NETWORK_UNAVAILABLE asks for "server_message/33".
    return TextOrDefault(GetServerMessageKey(MessageKind::General, static_cast<int>(key)));
}

std::string LocalizeMessageProvider::GetServerMessageFromeServerResponse(MessageKind kind, std::string_view serverResponse) {
    const std::optional<int> code = ReadReplyCode(serverResponse);
    if (!code) return DefaultMessage();
    return TextOrDefault(GetServerMessageKey(kind, *code));
}

// --- CSVMessageProvider ---

void CSVMessageProvider::SetServerMessage(MessageKind kind, MessageTable messages) { _messageDic[kind] = std::move(messages); }

// Kept apart from the tables stored per kind: this one serves only the look-up by
// ServerMessageKey, and the per-kind tables serve only the look-ups by code.
void CSVMessageProvider::SetServerMessages(MessageTable serverMessage) { _serverMessages = std::move(serverMessage); }

std::string CSVMessageProvider::GetServerMessage(ServerMessageKey key) {
    // The map is ordered by code, not by key, so this is a linear scan; if several rows carry the
    // same key, the one with the lowest code answers.
    for (const auto& [code, model] : _serverMessages.byCode)
        if (model && model->Key() == static_cast<int>(key)) return model->Message();
    return DefaultMessage();
}

std::string CSVMessageProvider::GetServerMessage(MessageKind kind, int code) {
    auto table = _messageDic.find(kind);
    if (table == _messageDic.end()) return DefaultMessage();
    auto it = table->second.byCode.find(code);
    // A code may be present with a null model, because the table comes from the caller, so the
    // pointer is tested before use.
    if (it == table->second.byCode.end() || !it->second) return DefaultMessage();
    return it->second->Message();
}

std::string CSVMessageProvider::GetServerMessageFromeServerResponse(MessageKind kind, std::string_view serverResponse) {
    const std::optional<int> code = ReadReplyCode(serverResponse);
    if (!code) return DefaultMessage();
    return GetServerMessage(kind, *code);
}

// --- ServerMessageLoader ---

template <class T>
MessageTable ServerMessageLoader::LoadTable(std::string_view csv, std::string_view sourceName) {
    MessageTable table;
    const std::vector<LocalizePackage::Row> rows = LocalizePackage::ReadRows(csv, sourceName);
    for (size_t i = 0; i < rows.size(); ++i) {
        auto model = std::make_shared<T>(rows[i]);
        const std::string where = "[ServerMessage] " + std::string(sourceName) + " row " + std::to_string(i + 1) + ": ";
        if (!model->ok) {
            Log::Error(where + model->error + "; skipped");
            continue;
        }
        // emplace leaves an existing entry alone, which is what keeps the first row of a repeated
        // code. The model is copied into the map, not moved, so its code can still be read for the
        // log line.
        if (!table.byCode.emplace(model->code, model).second)
            Log::Error(where + "the code " + std::to_string(model->code) + " is repeated; the first row is kept");
    }
    return table;
}

// The template's body is in this source file, so other files can link only to the instantiations
// listed here. A new model type needs its own line.
template MessageTable ServerMessageLoader::LoadTable<ServerMessageModel>(std::string_view, std::string_view);
template MessageTable ServerMessageLoader::LoadTable<GiftCodeServerMessageModel>(std::string_view, std::string_view);

void ServerMessageLoader::LoadMessages(std::string_view serverMessageCsv, std::string_view giftCodeMessageCsv,
                                       const HandOver& handOver) {
    // The general table is handed over before the gift-code table is parsed. With an empty
    // callback both are still parsed and their bad rows logged, then discarded.
    MessageTable general = LoadTable<ServerMessageModel>(serverMessageCsv, SERVER_MESSAGE_TABLE);
    if (handOver) handOver(MessageKind::General, std::move(general));
    Log::Info("mesage: " + std::string(ModelName<ServerMessageModel>()));
    MessageTable gift = LoadTable<GiftCodeServerMessageModel>(giftCodeMessageCsv, GIFT_CODE_MESSAGE_TABLE);
    if (handOver) handOver(MessageKind::GiftCode, std::move(gift));
    Log::Info("mesage: " + std::string(ModelName<GiftCodeServerMessageModel>()));
}

void ServerMessageLoader::LoadMessages(std::string_view serverMessageCsv, std::string_view giftCodeMessageCsv,
                                       IMessageProvider& provider) {
    LoadMessages(serverMessageCsv, giftCodeMessageCsv,
                 HandOver([&provider](MessageKind kind, MessageTable t) { provider.SetServerMessage(kind, std::move(t)); }));
}

void ServerMessageLoader::LoadMessages(const HandOver& handOver) {
    const std::string dir = LocalizePackage::TextsDirectory() + "/";
    bool foundGeneral = false, foundGift = false;
    const std::string general = ReadFile(dir + std::string(SERVER_MESSAGE_TABLE), foundGeneral);
    const std::string gift = ReadFile(dir + std::string(GIFT_CODE_MESSAGE_TABLE), foundGift);
    // A missing file is logged but does not stop the load: its empty text goes through the same
    // parsing, and a table is handed over for that kind too.
    if (!foundGeneral) Log::Error("[ServerMessage] No table " + dir + std::string(SERVER_MESSAGE_TABLE));
    if (!foundGift) Log::Error("[ServerMessage] No table " + dir + std::string(GIFT_CODE_MESSAGE_TABLE));
    LoadMessages(general, gift, handOver);
}

void ServerMessageLoader::LoadMessages(IMessageProvider& provider) {
    // The provider is captured by reference, which holds because the callback is run and finished
    // within this call.
    LoadMessages(HandOver([&provider](MessageKind kind, MessageTable t) { provider.SetServerMessage(kind, std::move(t)); }));
}

// Uses the callback given to the constructor; a loader built without one reads and checks the
// files but delivers nothing.
void ServerMessageLoader::LoadData() { LoadMessages(handOver_); }

} // namespace servermessage
