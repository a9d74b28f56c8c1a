#include "gameserver/Cipher.h"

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

std::optional<std::string> ExpandBackupBody(std::string_view body, size_t maxPlain) {
    auto data = ec::Base64Decode(body);
    if (!data || data->size() < 4) return std::nullopt;
    uint32_t len = uint32_t((*data)[0]) | (uint32_t((*data)[1]) << 8) | (uint32_t((*data)[2]) << 16) |
                   (uint32_t((*data)[3]) << 24);
    if (static_cast<int32_t>(len) < 0 || len > maxPlain) return std::nullopt;
    ec::Bytes gz(data->begin() + 4, data->end());
    // The stream must end exactly at the length it claims, with nothing after it: one byte of
    // room shows a stream that goes on past its claim.
    bool complete = false;
    size_t unread = 0;
    auto plain = ec::GzipDecompress(gz, static_cast<size_t>(len) + 1, &complete, &unread);
    if (!plain || !complete || plain->size() != len || unread != 0) return std::nullopt;
    return ec::ToString(*plain);
}

} // namespace gameserver
