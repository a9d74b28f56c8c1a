#pragma once
// Gift codes, and the gift-code feature switch.
#include <optional>
#include <string>
#include <vector>

#include "server/http/core/AbstractHttpClient.h"

struct GiftCodeItem {
    int id = 0, number = 0, type = 0, star = 0, level = 0;
};
struct GiftCodeReward {
    std::vector<GiftCodeItem> item;
    static std::optional<GiftCodeReward> Parse(const std::string& json);
};

class GiftCodeHttpClient {
public:
    // The claim names the current login; it carries the session token too, so the server can
    // tell that the login is the caller's own.
    void ClaimGiftCode(const std::string& giftCode, RawCallback callback, bool isShowLoading = false);
    void CheckGiftCodeEnabled(RawCallback callback);
};
