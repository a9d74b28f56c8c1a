#pragma once
// The remote game-settings reply: a plain JSON object whose member names are the fields'. Until
// the server has answered, Current() holds the defaults below; a reply is read with FromJson,
// which takes every member of the right type and keeps the default of any other (logged), or with
// Parse, which takes all of them or nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/items/GiftItem.h"

struct ConfigInfo {
    int rate_show_popup_sale_endgame = 0;
    int limit_level_show_popup_sale = 0;
    int period_of_time_show_popup_sale = 0; // minutes
    bool enable_compensation = false;
    std::string version_compensation;
    std::string platform_compensation;
    std::vector<int> reward_compensation; // triples: item id, quantity, item type

    // The compensation items, one per whole triple (a trailing partial triple is dropped).
    LocalData::GiftList CompensationRewards() const;

    // None, with a "[Config] " line, when the text is no JSON object.
    static std::optional<ConfigInfo> FromJson(std::string_view text);
    // The server client's reading: none when the text is no JSON object or a member has the
    // wrong type, so that a reply that does not fit is not applied at all.
    static std::optional<ConfigInfo> Parse(const std::string& text);
    static ConfigInfo& Current();
};
