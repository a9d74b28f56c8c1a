/*
 * Packs text as a length prefix plus a gzip stream in base64, and unpacks it with the prefix as a
 * cross-check on the result.
 */
#include "server/http/core/StringCompressor.h"

#include <algorithm>

#include "engine/crypto/Crypto.h"

namespace CompressString {

namespace ec = engine::crypto;

std::string StringCompressor::CompressString(std::string_view text) {
    auto gz = ec::GzipCompress(ec::ToBytes(text));
    if (!gz) return {};
    uint32_t n = static_cast<uint32_t>(text.size());
    ec::Bytes out(4 + gz->size());
    // Low byte first: a length of 300 is stored as 44, 1, 0, 0.
    for (size_t k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>(n >> (8 * k));
    std::copy(gz->begin(), gz->end(), out.begin() + 4);
    return ec::Base64Encode(out);
}

std::optional<std::string> StringCompressor::DecompressString(std::string_view compressedText) {
    auto data = ec::Base64Decode(compressedText);
    if (!data || data->size() < 4) return std::nullopt;
    int32_t length = static_cast<int32_t>(uint32_t((*data)[0]) | (uint32_t((*data)[1]) << 8) |
                                          (uint32_t((*data)[2]) << 16) | (uint32_t((*data)[3]) << 24));
    // The sign is tested before the cast, since a negative length would turn into a huge size_t. A
    // length over the limit is refused before expansion starts.
    if (length < 0 || static_cast<size_t>(length) > MAX_PLAIN_BYTES) return std::nullopt;
    ec::Bytes gz(data->begin() + 4, data->end());
    auto plain = ec::GzipDecompress(gz, static_cast<size_t>(length));
    if (!plain || plain->size() != static_cast<size_t>(length)) return std::nullopt;
    return ec::ToString(*plain);
}

} // namespace CompressString
