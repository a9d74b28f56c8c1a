/*
 * Turns the settings reply into a ConfigInfo in two ways that share one member table: EachMember
 * pairs each key with its field, and the callback it is given decides how strict the reading is.
 * Both readers fill a fresh object, so nothing carries over from an earlier reply, and storing the
 * result in Current() is left to the caller.
 */
#include "data/hub/ConfigInfo.h"

#include <nlohmann/json.hpp>

#include "foundation/core/Log.h"

namespace {
// Every member of the reply, by its name.
template <class F>
void EachMember(ConfigInfo& c, F&& take) {
    take("rate_show_popup_sale_endgame", c.rate_show_popup_sale_endgame);
    take("limit_level_show_popup_sale", c.limit_level_show_popup_sale);
    take("period_of_time_show_popup_sale", c.period_of_time_show_popup_sale);
    take("enable_compensation", c.enable_compensation);
    take("version_compensation", c.version_compensation);
    take("platform_compensation", c.platform_compensation);
    take("reward_compensation", c.reward_compensation);
}

template <class T>
void Take(const nlohmann::json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    try {
        // A mismatched type throws before the assignment, so the field is untouched.
        field = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        Log::Error(std::string("[Config] Member \"") + key + "\" has the wrong type; keeping its default");
    }
}
} // namespace

LocalData::GiftList ConfigInfo::CompensationRewards() const {
    LocalData::GiftList out;
    // Seven numbers give triples at 0 and 3; at i = 6 the test 8 < 7 ends the loop.
    for (size_t i = 0; i + 2 < reward_compensation.size(); i += 3)
        out.emplace_back(reward_compensation[i], reward_compensation[i + 1], reward_compensation[i + 2]);
    return out;
}

std::optional<ConfigInfo> ConfigInfo::FromJson(std::string_view text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("[Config] The game-settings reply is not a JSON object");
        return std::nullopt;
    }
    ConfigInfo c;
    EachMember(c, [&](const char* key, auto& field) { Take(j, key, field); });
    return c;
}

std::optional<ConfigInfo> ConfigInfo::Parse(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    // A syntax error yields a discarded value, which is no object either, so one test covers both.
    if (!j.is_object()) return std::nullopt;
    ConfigInfo c;
    try {
        EachMember(c, [&](const char* key, auto& field) {
            if (j.contains(key) && !j[key].is_null()) j[key].get_to(field);
        });
    } catch (const std::exception&) {
        // Fields already read are dropped with the local object.
        return std::nullopt;
    }
    return c;
}

ConfigInfo& ConfigInfo::Current() {
    static ConfigInfo current;
    return current;
}
