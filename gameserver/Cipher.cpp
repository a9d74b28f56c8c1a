#include "gameserver/Cipher.h"

#include <zlib.h>

#include <istream>
#include <streambuf>

#include <nlohmann/json.hpp>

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

// Follows the text's shape without keeping it: its first value must be an object, and nothing
// may nest deeper than the limit.
struct StateShape : nlohmann::json_sax<nlohmann::json> {
    explicit StateShape(int maxDepth) : maxDepth_(maxDepth) {}
    bool object = false;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        if (first_) object = true;
        first_ = false;
        return ++depth_ <= maxDepth_;
    }
    bool key(string_t&) override { return true; }
    bool end_object() override { return --depth_ >= 0; }
    bool start_array(std::size_t) override {
        first_ = false;
        return ++depth_ <= maxDepth_;
    }
    bool end_array() override { return --depth_ >= 0; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool Value() {
        first_ = false;
        return true;
    }
    int maxDepth_, depth_ = 0;
    bool first_ = true;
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
    std::istream in(&text);
    StateShape shape(maxDepth);
    bool parsed = nlohmann::json::sax_parse(in, &shape, nlohmann::json::input_format_t::json, true);
    return parsed && shape.object && text.Whole() && text.Produced() == len;
}

} // namespace gameserver
