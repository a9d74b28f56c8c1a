#pragma once
// The player's server profile.
#include "server/http/core/AbstractHttpClient.h"

class PlayerHttpClient {
public:
    // Country and language are sent in lowercase. Refused in fake-user mode.
    void UpdateUserInfo(const std::string& name, const std::string& country, const std::string& language,
                        TextCallback callback, bool isShowLoading = false);
};
