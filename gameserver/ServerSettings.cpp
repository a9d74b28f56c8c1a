/*
 * Fills the server's settings and content from JSON files, reporting failure as false with a text
 * in `error`. Both Load methods read through ReadJson, and the settings then go through LoadJson,
 * which can also be called on JSON already parsed. Values are stored as they are checked, so after
 * a failure the object may be partly filled.
 */
#include "gameserver/ServerSettings.h"

#include <filesystem>
#include <fstream>

namespace gameserver {

namespace {
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    // The false turns parse exceptions off: bad input, an empty file included, comes back as a
    // discarded value.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        error = path.string() + " is not valid JSON";
        return std::nullopt;
    }
    return j;
}
} // namespace

bool ServerSettings::LoadJson(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "the settings are not a JSON object";
        return false;
    }
    // For the required settings: a value of another type counts as missing, just like an absent
    // one.
    auto text = [&](const char* name, std::string& out) {
        if (j.contains(name) && j[name].is_string()) {
            out = j[name].get<std::string>();
            return true;
        }
        error = std::string("setting \"") + name + "\" is missing";
        return false;
    };
    // For the optional settings: an absent value or one that is not an integer, such as "2" or
    // 2.5, leaves the field as it was and is no error.
    auto number = [&](const char* name, int& out) {
        if (j.contains(name) && j[name].is_number_integer()) out = j[name].get<int>();
    };
    // Stops at the first setting that fails, so `error` names that one.
    if (!text("ClientKey", clientKey) || !text("BackUpClientKey", backUpClientKey) ||
        !text("giftCodeClientKey", giftCodeClientKey) || !text("password", password) || !text("saltKey", saltKey) ||
        !text("passphrase", passphrase))
        return false;
    if (clientKey.empty() || backUpClientKey.empty() || password.empty() || saltKey.empty()) {
        error = "a client key or a cipher setting is empty";
        return false;
    }
    number("TournamentApiVersion", tournamentApiVersion);
    number("PlayerApiVersion", playerApiVersion);
    number("SocialApiVersion", socialApiVersion);
    number("CheckFeatureApiVersion", checkFeatureApiVersion);
    number("BackUpApiVersion", backUpApiVersion);
    number("giftCodeApiVersion", giftCodeApiVersion);
    number("GiftCodeGameId", giftCodeGameId);
    number("BackUpGameId", backUpGameId);
    if (j.contains("SandboxStore") && j["SandboxStore"].is_boolean()) sandboxStore = j["SandboxStore"].get<bool>();
    if (j.contains("ConnectionsPerAddress")) {
        // The sign is checked before the cast below, which would turn -1 into a huge cap. 0
        // passes.
        if (!j["ConnectionsPerAddress"].is_number_integer() || j["ConnectionsPerAddress"].get<int64_t>() < 0) {
            error = "setting \"ConnectionsPerAddress\" must be a whole number, 0 or more";
            return false;
        }
        connectionsPerAddress = static_cast<size_t>(j["ConnectionsPerAddress"].get<int64_t>());
    }
    if (j.contains("TrustedProxies")) {
        const auto& list = j["TrustedProxies"];
        // The whole list is checked before the old one is cleared, so a bad entry, as in ["a",
        // ""], leaves trustedProxies untouched. Once `ok` is false the remaining entries are not
        // read, and the type test comes before get, which would throw on a non-string.
        bool ok = list.is_array();
        if (ok)
            for (const auto& a : list) ok = ok && a.is_string() && !a.get<std::string>().empty();
        if (!ok) {
            error = "setting \"TrustedProxies\" must be a list of addresses";
            return false;
        }
        trustedProxies.clear();
        for (const auto& a : list) trustedProxies.push_back(a.get<std::string>());
    }
    return true;
}

// Compares exact text, so an entry must be spelled just as the caller passes the address.
bool ServerSettings::IsTrustedProxy(const std::string& address) const {
    for (const std::string& p : trustedProxies)
        if (p == address) return true;
    return false;
}

bool ServerSettings::Load(const std::string& path, std::string& error) {
    auto j = ReadJson(path, error);
    return j && LoadJson(*j, error);
}

bool ServerContent::Load(const std::string& dir, std::string& error) {
    // Ties each file name to the member it fills and to the kind of JSON value it must hold at the
    // top.
    struct File {
        const char* name;
        nlohmann::json* target;
        bool array;
    } files[] = {
        {"events.json", &events, true},        {"giftcodes.json", &giftCodes, true}, {"config.json", &config, false},
        {"version.json", &version, false},     {"tournament.json", &tournament, false},
        {"features.json", &features, false},   {"achievements.json", &achievements, true},
        {"store_products.json", &storeProducts, true},
    };
    for (const File& f : files) {
        std::filesystem::path p = std::filesystem::path(dir) / f.name;
        // An absent file is no error: its member keeps the value it had, by default an empty array
        // or object.
        if (!std::filesystem::exists(p)) continue;
        auto j = ReadJson(p, error);
        if (!j) return false;
        // The first test catches an array where an object is due and anything but an array where
        // one is due. A file holding just 5 in place of an object passes it, as neither side is an
        // array, and is caught by the second.
        if (f.array != j->is_array() || (!f.array && !j->is_object())) {
            error = p.string() + (f.array ? " must hold a JSON array" : " must hold a JSON object");
            return false;
        }
        *f.target = std::move(*j);
    }
    // Comes after the loop because it needs the events read there; it runs without events.json as
    // well, on what `events` already holds.
    return schedule.Load(events, error);
}

} // namespace gameserver
