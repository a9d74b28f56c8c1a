#pragma once
// What every route of the game server shares: the result codes of the error bodies and the reply
// and input helpers here; the server's state as the routes see it and the checks a call passes
// before its handler runs in ServerContext.h (included); the tournament's season and the player's
// record, which the tournament's, the store's and the social routes read, in TournamentSupport.h.
//
// Each area of the API registers its routes in a file of its own (see Routes.h); a new route
// goes into its area's file and uses only what these declare.
#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameserver/Cipher.h"
#include "gameserver/GameServer.h"
#include "gameserver/HttpFront.h"
#include "gameserver/ServerSettings.h"
#include "gameserver/Storage.h"

namespace gameserver::routes {

using json = nlohmann::json;

// Result codes of the error bodies, as the client's message tables name them.
enum Code {
    FAIL = 1, SERVER_ERROR = 2, PLAYER_NOT_FOUND = 4, INVALID_API_KEY = 5, INVALID_API_VERSION = 6, WRONG_API_KEY = 7,
    WRONG_API_VERSION = 8, INVALID_GAME_MODE = 13, INVALID_MAP = 14, INVALID_COMMENT_OFFSET = 15,
    INVALID_COMMENT_MESSAGE = 16, INVALID_COMMENT_ID = 17, TOURNAMENT_PLAYER_NOT_ENOUGH_ENERGY = 18,
    TOURNAMENT_PLAYER_NOT_START = 19, TOURNAMENT_INVALID_SEASON = 20, TOURNAMENT_INVALID_RANKING_TYPE = 21,
    TOURNAMENT_INVALID_DATA = 22, TOURNAMENT_IS_MAINTENANCE = 23, TOURNAMENT_INVALID_ENERGY = 24,
    TOURNAMENT_INVALID_VIP = 25, PLAYER_INVALID_NAME = 26, PLAYER_INVALID_LANGUAGE = 27, PLAYER_INVALID_COUNTRY = 28,
    PLAYER_IS_NOT_ADMIN = 30, SIGN_IN_LOCKED = 31,
};
// The gift-code server's own result codes.
enum GiftCode {
    GC_FAIL = 0, GC_GAME_NOT_FOUND = 8, GC_NOT_FOUND = 12, GC_ALREADY_USED = 13, GC_EXPIRED = 14,
    GC_SAME_USER_ALREADY_CLAIMED = 16, GC_USER_ID_INVALID = 17, GC_SEARCH_QUERY_INVALID = 21, GC_CODE_INVALID = 29,
};

// --- replies ------------------------------------------------------------------------------

void Reply(httplib::Response& res, int status, const json& body);
// A JSON body {"code": code}.
void Error(httplib::Response& res, int status, int code);

// --- input --------------------------------------------------------------------------------

// A whole decimal number of at most 18 characters (an optional leading "-"), or nothing.
std::optional<int64_t> ParseInt(const std::string& s);
// Exactly n lowercase letters a-z.
bool IsLetters(const std::string& s, size_t n);
// Without leading and trailing blanks and line breaks.
std::string Trim(const std::string& s);
// Strict UTF-8 (shortest forms, no surrogates, at most U+10FFFF) without control characters
// other than line breaks.
bool IsCleanText(const std::string& s);
// Whether the value can be written as JSON (its texts are valid UTF-8). A list reply leaves out,
// and logs, a row that cannot.
bool Encodes(const json& j);
// The number of code points of UTF-8 text.
size_t Utf8Length(const std::string& s);
std::string Sha256Hex(std::string_view s);
// 32 lowercase hex digits from 16 bytes of the random source (a ticket, a receipt id); empty when
// the source fails.
std::string RandomHexId();
// The deepest nesting of arrays and objects a call's JSON may have.
inline constexpr int kMaxJsonDepth = 64;
// Parses JSON text from a call; a discarded value when it is not JSON or nests deeper than
// kMaxJsonDepth (checked before parsing, so a deep text costs no stack).
json ParseJson(std::string_view text);
// The cells of one line of a table file (plain commas, no quoting; a carriage return dropped).
std::vector<std::string> CsvCells(const std::string& line);
// The integer member `key` of j, or def when it is missing or not an integer.
int64_t Num(const json& j, const char* key, int64_t def);

} // namespace gameserver::routes

#include "gameserver/routes/ServerContext.h"
