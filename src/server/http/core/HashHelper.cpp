/*
 * Each digest is computed over the raw bytes of the text; a missing text gives nothing, while an
 * empty but present text is still hashed.
 */
#include "server/http/core/HashHelper.h"

#include "engine/crypto/Crypto.h"

namespace SecurityHelper {

std::optional<std::string> HashHelper::HashMD5(std::optional<std::string_view> input) {
    if (!input) return std::nullopt;
    return engine::crypto::ToHexLower(engine::crypto::Md5(*input));
}

std::optional<std::string> HashHelper::HashSHA256(std::optional<std::string_view> input) {
    if (!input) return std::nullopt;
    return engine::crypto::ToHexLower(engine::crypto::Sha256(*input));
}

} // namespace SecurityHelper
