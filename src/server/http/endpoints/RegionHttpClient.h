#pragma once
// The region and time service: the sealed RegionInfo that syncs the clock once per run.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/http/core/AbstractHttpClient.h"

struct RegionInfo {
    int64_t timeInMiliseconds = 0; // "0"
    std::string countryCode;       // "1"
    std::string countryName;       // "2"
    static std::optional<RegionInfo> Parse(const std::string& json);
};

class RegionHttpClient {
public:
    using RegionCallback = std::function<void(bool success, const std::string& countryCode)>;
    // One callback slot: a second call before the first completes takes it over.
    void GetRegion(RegionCallback callback);

private:
    // Shared with the request in flight, so a completion after the client is gone is harmless.
    static void OnSetUpRegion(const engine::net::HttpResponse* reply, const RegionCallback& callback);
    std::shared_ptr<RegionCallback> getRegionCallback = std::make_shared<RegionCallback>();
};
