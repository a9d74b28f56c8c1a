/*
 * Looks up remote settings by type and turns JSON text into records. The manager builds its source
 * on the first request and runs Init on it before handing it out. A source answers from its own
 * map and, for a type not in it, falls back to the manager's record factory.
 */
#include "server/http/services/RemoteConfigManager.h"

#include <nlohmann/json.hpp>

#include "foundation/core/Log.h"

namespace RemoteConfig {

std::string_view TypeName(RemoteConfigType type) {
    switch (type) {
        case RemoteConfigType::NEW_BUNDLE_USER_PURCHASED: return "NEW_BUNDLE_USER_PURCHASED";
        case RemoteConfigType::NEW_REWARD_VIDEO_WHITH_USER_NOT_VIEW_VIDEO: return "NEW_REWARD_VIDEO_WHITH_USER_NOT_VIEW_VIDEO";
        case RemoteConfigType::NEW_CONDITION_NEXT_WORLDMAP_OWNED_HERO: return "NEW_CONDITION_NEXT_WORLDMAP_OWNED_HERO";
        case RemoteConfigType::NONE: return "NONE";
    }
    return "UNKNOWN";
}

// ordered_json keeps the members in the order they are set: start 5, end 9 and type 2 give
// {"00":5,"01":9,"02":2}.
std::string IRemoteConfigData::GetStringValue() const {
    nlohmann::ordered_json j;
    j["00"] = startTime;
    j["01"] = endTime;
    j["02"] = remoteConfigType;
    return j.dump();
}

void DefaultRemoteConfig::Init() { Log::Info("[RemoteConfig] Create default remote config"); }

std::shared_ptr<IRemoteConfigData> DefaultRemoteConfig::GetData(RemoteConfigType type) {
    auto it = configMap.find(type);
    // The fallback record is not put in the map, so two look-ups of a missing type give two
    // separate objects.
    return it != configMap.end() ? it->second : RemoteConfigManager::GetRemoteConfigDataFactory(type);
}

std::shared_ptr<IRemoteConfigData> FirebaseRemoteConfig::GetData(RemoteConfigType type) {
    auto it = configMap.find(type);
    if (it != configMap.end()) return it->second;
    Log::Error("[RemoteConfig] Can not get data type: " + std::string(TypeName(type)));
    return RemoteConfigManager::GetRemoteConfigDataFactory(type);
}

RemoteConfigManager& RemoteConfigManager::Instance() {
    static RemoteConfigManager m;
    return m;
}

IRemoteConfig& RemoteConfigManager::RemoteConfig() {
    if (!remoteConfig) {
        remoteConfig = GetRemoteConfigFactory();
        remoteConfig->Init();
    }
    return *remoteConfig;
}

std::unique_ptr<IRemoteConfig> RemoteConfigManager::GetRemoteConfigFactory() { return std::make_unique<FirebaseRemoteConfig>(); }

namespace {
// NONE has a name in TypeName but counts as unknown here.
bool IsKnown(RemoteConfigType t) {
    return t == RemoteConfigType::NEW_BUNDLE_USER_PURCHASED || t == RemoteConfigType::NEW_REWARD_VIDEO_WHITH_USER_NOT_VIEW_VIDEO ||
           t == RemoteConfigType::NEW_CONDITION_NEXT_WORLDMAP_OWNED_HERO;
}
} // namespace

std::shared_ptr<IRemoteConfigData> RemoteConfigManager::GetRemoteConfigDataFactory(RemoteConfigType type) {
    // An unknown type is only logged; the caller still gets a record with all fields 0.
    if (!IsKnown(type)) Log::Error("[RemoteConfig] Get data remote type: " + std::string(TypeName(type)));
    return std::make_shared<DefaultRemoteConfigData>();
}

std::shared_ptr<IRemoteConfigData> RemoteConfigManager::GetRemoteConfigDataFactory(RemoteConfigType type,
                                                                                   std::string_view stringValue) {
    if (stringValue.empty()) return GetRemoteConfigDataFactory(type);
    if (!IsKnown(type)) {
        Log::Error("[RemoteConfig] Get data remote type: " + std::string(TypeName(type)));
        return std::make_shared<DefaultRemoteConfigData>();
    }
    auto record = std::make_shared<DefaultRemoteConfigData>();
    // With exceptions turned off, unreadable text gives a discarded value, which fails the object
    // test below just as an array or a number does.
    auto j = nlohmann::json::parse(stringValue, nullptr, false);
    if (!j.is_object()) {
        Log::Error("[RemoteConfig] A remote record could not be read; the default stands");
        return record;
    }
    // A member that is missing or not an integer leaves its field alone: {"00":5,"01":"9"} sets
    // startTime to 5 and keeps endTime at 0.
    auto get = [&](const char* k, auto& out) {
        if (j.contains(k) && j[k].is_number_integer()) out = j[k].get<std::remove_reference_t<decltype(out)>>();
    };
    get("00", record->startTime);
    get("01", record->endTime);
    get("02", record->remoteConfigType);
    return record;
}

} // namespace RemoteConfig
