#pragma once
// The record sealed into the security header "data": compact JSON {"0","1","2","3"}.
#include <cstdint>
#include <optional>
#include <string>

namespace SecurityHelper {

struct SecurityHeader {
    int versionCode = 0;
    std::string bundleName;
    int64_t requestTime = 0;
    std::optional<std::string> passphrase;

    // Taken now: the client's version, the build's identifier, the synced clock, the passphrase.
    static SecurityHeader Create();
    std::string ToJson() const;
};

} // namespace SecurityHelper
