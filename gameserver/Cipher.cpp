#include "gameserver/Cipher.h"

#include <zlib.h>

#include <streambuf>
#include <string>

namespace gameserver {

namespace ec = engine::crypto;

Cipher::Cipher(std::string_view password, std::string_view salt) {
    auto material = ec::Pbkdf2HmacSha1(password, ec::ToBytes(salt), 100, 32);
    if (!material) return;
    key_.assign(material->begin(), material->begin() + 16);
    iv_.assign(material->begin() + 16, material->end());
    valid_ = true;
}

std::string Cipher::Seal(std::string_view plain) const {
    auto c = ec::AesCbcEncrypt(key_, iv_, ec::ToBytes(plain));
    if (!c) return {};
    return ec::ToHexLower(ec::Md5(plain)) + "." + ec::Base64Encode(*c);
}

std::optional<std::string> Cipher::Open(std::string_view sealed) const {
    auto dot = sealed.find('.');
    if (dot == std::string_view::npos || dot == 0 || sealed.find('.', dot + 1) != std::string_view::npos ||
        dot + 1 == sealed.size())
        return std::nullopt;
    auto raw = ec::Base64Decode(sealed.substr(dot + 1));
    if (!raw) return std::nullopt;
    auto plain = ec::AesCbcDecrypt(key_, iv_, *raw);
    if (!plain) return std::nullopt;
    std::string text = ec::ToString(*plain);
    if (ec::ToHexLower(ec::Md5(text)) != sealed.substr(0, dot)) return std::nullopt;
    return text;
}

namespace {

// A gzip stream read as a character stream, expanded a piece at a time; past `limit` bytes of
// text, or at a damaged stream, it fails (and reports the end).
class InflateBuffer : public std::streambuf {
public:
    InflateBuffer(const unsigned char* data, size_t size, size_t limit) : limit_(limit) {
        z_.next_in = const_cast<unsigned char*>(data);
        z_.avail_in = static_cast<uInt>(size);
        ok_ = inflateInit2(&z_, 16 + MAX_WBITS) == Z_OK;
        open_ = ok_;
    }
    ~InflateBuffer() override {
        if (open_) inflateEnd(&z_);
    }
    InflateBuffer(const InflateBuffer&) = delete;
    InflateBuffer& operator=(const InflateBuffer&) = delete;

    // The whole stream was read, ended where its text ends, with no byte after it.
    bool Whole() const { return ok_ && ended_ && z_.avail_in == 0; }
    size_t Produced() const { return produced_; }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        while (ok_ && !ended_) {
            z_.next_out = reinterpret_cast<unsigned char*>(out_);
            z_.avail_out = sizeof out_;
            int r = inflate(&z_, Z_NO_FLUSH);
            size_t n = sizeof out_ - z_.avail_out;
            produced_ += n;
            if (r == Z_STREAM_END) ended_ = true;
            else if (r != Z_OK || (n == 0 && z_.avail_in == 0)) ok_ = false; // damaged or cut short
            if (produced_ > limit_) ok_ = false;
            if (!ok_) break;
            if (n > 0) {
                setg(out_, out_, out_ + n);
                return traits_type::to_int_type(*gptr());
            }
        }
        return traits_type::eof();
    }

private:
    z_stream z_{};
    char out_[16 * 1024];
    size_t limit_, produced_ = 0;
    bool ok_ = false, open_ = false, ended_ = false;
};

// Follows the text's shape without keeping any of it: not a key, not a string, not a number
// (a string of the whole text would otherwise be held while it is read). Strict JSON as the
// game writes it: one value, an object, nothing after it but blanks, nothing nested deeper than
// the limit, strings of valid UTF-8 with valid escapes.
class StateShape {
public:
    StateShape(std::streambuf& in, int maxDepth) : in_(in), maxDepth_(maxDepth) {}

    bool Object() {
        Blank();
        if (Peek() != '{') return false;
        if (!Value(0)) return false;
        Blank();
        return Peek() == kEnd;
    }

private:
    static constexpr int kEnd = std::char_traits<char>::eof();

    int Peek() { return in_.sgetc(); }
    int Take() { return in_.sbumpc(); }
    void Blank() {
        for (int c = Peek(); c == ' ' || c == '\t' || c == '\n' || c == '\r'; c = Peek()) Take();
    }
    bool Word(const char* w) {
        for (; *w; ++w)
            if (Take() != static_cast<unsigned char>(*w)) return false;
        return true;
    }
    bool Value(int depth) {
        switch (Peek()) {
        case '{': return Container(depth, '}', true);
        case '[': return Container(depth, ']', false);
        case '"': return String();
        case 't': return Word("true");
        case 'f': return Word("false");
        case 'n': return Word("null");
        default: return Number();
        }
    }
    bool Container(int depth, int close, bool keys) {
        if (depth + 1 > maxDepth_) return false;
        Take();
        Blank();
        if (Peek() == close) return Take(), true;
        for (;;) {
            if (keys) {
                if (Peek() != '"' || !String()) return false;
                Blank();
                if (Take() != ':') return false;
                Blank();
            }
            if (!Value(depth + 1)) return false;
            Blank();
            int c = Take();
            if (c == close) return true;
            if (c != ',') return false;
            Blank();
        }
    }
    static bool Digit(int c) { return c >= '0' && c <= '9'; }
    bool Digits() {
        if (!Digit(Peek())) return false;
        while (Digit(Peek())) Take();
        return true;
    }
    bool Number() {
        if (Peek() == '-') Take();
        if (Peek() == '0') Take();
        else if (!Digits()) return false;
        if (Peek() == '.') {
            Take();
            if (!Digits()) return false;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            Take();
            if (Peek() == '+' || Peek() == '-') Take();
            if (!Digits()) return false;
        }
        return true;
    }
    int Hex4() {
        int v = 0;
        for (int i = 0; i < 4; ++i) {
            int c = Take(), d = Digit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) return -1;
            v = v * 16 + d;
        }
        return v;
    }
    bool Escape() {
        switch (Take()) {
        case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': return true;
        case 'u': {
            int u = Hex4();
            if (u < 0 || (u >= 0xDC00 && u <= 0xDFFF)) return false; // a lone low surrogate
            if (u < 0xD800 || u > 0xDBFF) return true;
            // A high surrogate is followed by its low one.
            if (Take() != '\\' || Take() != 'u') return false;
            int low = Hex4();
            return low >= 0xDC00 && low <= 0xDFFF;
        }
        default: return false;
        }
    }
    // One UTF-8 character after its lead byte `c`.
    bool Utf8(int c) {
        int more = 0, low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) more = 1;
        else if (c >= 0xE0 && c <= 0xEF) more = 2, low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
        else if (c >= 0xF0 && c <= 0xF4) more = 3, low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
        else return false;
        for (int i = 0; i < more; ++i) {
            int b = Take();
            if (b < low || b > high) return false;
            low = 0x80, high = 0xBF;
        }
        return true;
    }
    bool String() {
        Take(); // the opening quote
        for (;;) {
            int c = Take();
            if (c == '"') return true;
            if (c == kEnd || c < 0x20) return false;
            if (c == '\\') {
                if (!Escape()) return false;
            } else if (c >= 0x80 && !Utf8(c)) {
                return false;
            }
        }
    }

    std::streambuf& in_;
    int maxDepth_;
};

} // namespace

bool BackupBodyHoldsState(std::string_view body, size_t maxPlain, size_t maxRatio, int maxDepth) {
    auto data = ec::Base64Decode(body);
    if (!data || data->size() < 4) return false;
    uint32_t len = uint32_t((*data)[0]) | (uint32_t((*data)[1]) << 8) | (uint32_t((*data)[2]) << 16) |
                   (uint32_t((*data)[3]) << 24);
    const size_t stream = data->size() - 4;
    if (static_cast<int32_t>(len) < 0 || len > maxPlain || len > maxRatio * stream) return false;
    // One byte of room past the claim shows a stream that goes on past it.
    InflateBuffer text(data->data() + 4, stream, size_t(len));
    bool object = StateShape(text, maxDepth).Object();
    return object && text.Whole() && text.Produced() == len;
}

} // namespace gameserver
