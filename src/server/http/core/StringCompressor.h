#pragma once
// The compressed backup text: base64 of the plain text's UTF-8 length (4 bytes, little-endian,
// signed) followed by one gzip stream of those bytes.
//
// Expansion checks everything (base64, the length, the stream, the number of bytes it yields)
// and gives nothing for a text that fails, so a damaged download never reaches the saved state.
#include <optional>
#include <string>
#include <string_view>

namespace CompressString {

class StringCompressor {
public:
    // Largest plain text accepted on expansion.
    static constexpr size_t MAX_PLAIN_BYTES = 64 * 1024 * 1024;

    static std::string CompressString(std::string_view text);
    static std::optional<std::string> DecompressString(std::string_view compressedText);
};

} // namespace CompressString
