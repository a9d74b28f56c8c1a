/*
 * Keeps version numbers in two levels, integer type and then file name, with zero as the answer
 * for a pair that was not recorded. Lookups leave the map unchanged, while setting a version
 * creates whichever level is absent. Saving turns the integer types into text, since JSON object
 * keys are strings, and loading parses them back.
 */
#include "state/user/DataVersion.h"

#include <nlohmann/json.hpp>

#include "state/framework/StateJson.h"

int DataVersion::GetVersion(int type, const std::string& fileName) const {
    auto t = _versions.find(type);
    if (t == _versions.end()) return 0;
    auto f = t->second.find(fileName);
    return f == t->second.end() ? 0 : f->second;
}

void DataVersion::SetVersion(int type, const std::string& fileName, int version) { _versions[type][fileName] = version; }

void DataVersion::InsertData(const IChildrenData* data) {
    if (auto* l = dynamic_cast<const DataVersion*>(data)) _versions = l->_versions;
}

void DataVersion::ToJson(nlohmann::json& out) const {
    nlohmann::json v = nlohmann::json::object();
    for (const auto& [type, files] : _versions) v[std::to_string(type)] = files;
    out["v"] = std::move(v);
}

// A missing or null "v" keeps the current versions; an object replaces them all, even when it is
// empty.
void DataVersion::FromJson(const nlohmann::json& in) {
    auto it = in.find("v");
    if (it == in.end() || it->is_null()) return;
    if (!it->is_object()) throw StateJson::BadRecord("member \"v\" is not an object");
    _versions.clear();
    for (const auto& [key, files] : it->items()) {
        if (files.is_null()) continue;
        if (!files.is_object()) throw StateJson::BadRecord("a version entry is not an object");
        auto& inner = _versions[StateJson::ParseIntKey(key)];
        for (const auto& [file, version] : files.items()) inner[file] = StateJson::Number<int>(version, "v");
    }
}
