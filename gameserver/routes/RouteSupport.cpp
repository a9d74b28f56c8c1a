/*
 * Gives the route handlers their common tools: JSON replies, strict reading of numbers and text
 * from requests, hashing, random ids and guarded JSON parsing. The helpers keep no state between
 * calls. Bad input is reported through the return value, such as nullopt, false or a discarded
 * JSON value, so a handler can test it and answer with Error, which itself goes through Reply.
 */
#include "gameserver/routes/RouteSupport.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cctype>
#include <cstdlib>

#include "engine/crypto/Crypto.h"
#include "gameserver/LogLine.h"

#ifndef GW_ASSETS_DIR
#define GW_ASSETS_DIR "assets"
#endif

namespace gameserver::routes {

namespace ec = engine::crypto;

void Reply(httplib::Response& res, int status, const json& body) {
    res.status = status;
    // Text that is not UTF-8 (a row stored before the strict check) never fails the reply.
    res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}
void Error(httplib::Response& res, int status, int code) { Reply(res, status, json{{"code", code}}); }

std::optional<int64_t> ParseInt(const std::string& s) {
    // At most 18 characters, sign included, keeps the value inside int64_t, so atoll cannot
    // overflow.
    if (s.empty() || s.size() > 18) return std::nullopt;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return std::nullopt;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return std::nullopt;
    return std::atoll(s.c_str());
}

// Accepts lowercase ASCII only: with n = 2, "en" passes and "EN" does not.
bool IsLetters(const std::string& s, size_t n) {
    if (s.size() != n) return false;
    for (char c : s)
        if (c < 'a' || c > 'z') return false;
    return true;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

bool IsCleanText(const std::string& s) {
    // Strict UTF-8: the shortest form only, no surrogates, nothing above U+10FFFF; no control
    // characters other than line breaks.
    size_t i = 0;
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the
    // comparisons below.
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    while (i < s.size()) {
        unsigned char c = at(i);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\n') || c == 0x7f) return false;
            ++i;
            continue;
        }
        size_t n;
        unsigned char lo = 0x80, hi = 0xbf; // the allowed range of the second byte
        // n counts the bytes after the lead. For E2 82 AC, n is 2 and i moves on by 3. The
        // narrowed second-byte ranges refuse overlong forms (E0 80), surrogates (ED A0) and values
        // that are too high (F4 90).
        if (c >= 0xc2 && c <= 0xdf) n = 1;
        else if (c == 0xe0) n = 2, lo = 0xa0;
        else if (c == 0xed) n = 2, hi = 0x9f;
        else if (c >= 0xe1 && c <= 0xef) n = 2;
        else if (c == 0xf0) n = 3, lo = 0x90;
        else if (c >= 0xf1 && c <= 0xf3) n = 3;
        else if (c == 0xf4) n = 3, hi = 0x8f;
        else return false;
        // i + n is the index of the last byte, so a sequence cut off at the end is refused before
        // it is read.
        if (i + n >= s.size()) return false;
        if (at(i + 1) < lo || at(i + 1) > hi) return false;
        for (size_t k = 2; k <= n; ++k)
            if ((at(i + k) & 0xc0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

// dump() in its default strict mode throws on strings that are not UTF-8, and that exception
// becomes false here.
bool Encodes(const json& j) {
    try {
        (void)j.dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

// Counts the bytes that are not continuation bytes, so a two-byte letter counts once. It does not
// validate the text.
size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xc0) != 0x80) ++n;
    return n;
}

std::string Sha256Hex(std::string_view s) { return ec::ToHexLower(ec::Sha256(s)); }

// Returns 32 hex digits, or an empty string when the random source fails, which callers must
// check.
std::string RandomHexId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

// Scans the nesting depth before the real parse, so text nested beyond kMaxJsonDepth is discarded
// without building it. Brackets inside strings do not count.
json ParseJson(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return json(json::value_t::discarded);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return json::parse(text, nullptr, false);
}

// Falls back to def for a missing key and also for other types: 5.0 or "5" is not an integer here.
int64_t Num(const json& j, const char* key, int64_t def) {
    return j.contains(key) && j[key].is_number_integer() ? j[key].get<int64_t>() : def;
}

// Starts with one cell, so an empty line gives one empty cell and "a,,b" gives three. Quotes have
// no special meaning.
std::vector<std::string> CsvCells(const std::string& line) {
    std::vector<std::string> out(1);
    for (char ch : line)
        if (ch == ',') out.emplace_back();
        else if (ch != '\r') out.back() += ch;
    return out;
}

} // namespace gameserver::routes
