/*
 * Holds the non-template helpers for saved JSON: strict parsing of integer map keys, and text
 * output.
 */
#include "state/framework/StateJson.h"

#include <charconv>

namespace StateJson {

int ParseIntKey(const std::string& key) {
    int v = 0;
    auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), v);
    // The end pointer must reach the end of the text: "12a" parses as 12 but stops early and is
    // refused.
    if (key.empty() || ec != std::errc() || p != key.data() + key.size())
        throw BadRecord("map key \"" + key + "\" is not a whole number");
    return v;
}

std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

} // namespace StateJson
