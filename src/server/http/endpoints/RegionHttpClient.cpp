/*
 * Fetches the encrypted region reply, sets the game clock from it and then reports the country
 * code. OnSetUpRegion handles every outcome, so the clock is set up on success and on failure
 * alike, before the callback runs.
 */
#include "server/http/endpoints/RegionHttpClient.h"

#include "foundation/core/Log.h"
#include "server/http/core/AbstractHttpClient.h"
#include "foundation/time/TimeManager.h"
#include "server/http/core/DataEncryption.h"

std::optional<RegionInfo> RegionInfo::Parse(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    // Only the time is required. A missing country stays empty, so a successful call can report an
    // empty country code.
    if (!j.is_object() || !j.contains("0") || !j["0"].is_number_integer()) return std::nullopt;
    RegionInfo r;
    r.timeInMiliseconds = j["0"].get<int64_t>();
    if (j.contains("1") && j["1"].is_string()) r.countryCode = j["1"].get<std::string>();
    if (j.contains("2") && j["2"].is_string()) r.countryName = j["2"].get<std::string>();
    return r;
}

void RegionHttpClient::GetRegion(RegionCallback callback) {
    AbstractHttpClient::GetRawInto(getRegionCallback, std::move(callback), &GameClient::GetRegionServerUrl, &OnSetUpRegion);
}

void RegionHttpClient::OnSetUpRegion(const engine::net::HttpResponse* reply, const RegionCallback& getRegionCallback) {
    GameClient* client = GameClient::Instance;
    if (reply && reply->IsSuccess() && !reply->body.empty() && client) {
        auto plain = client->dataEncryption().Decrypt(reply->body);
        std::optional<RegionInfo> info = plain ? RegionInfo::Parse(*plain) : std::nullopt;
        if (info) {
            Log::Info("Region: " + *plain);
            // A test build keeps the device's time but passes the same true flag as a server time;
            // the failure path below passes false.
            if (!client->isTestBuild)
                TimeManager::Instance().Setup(TimeManager::ToDateTimeFromMiliseconds(info->timeInMiliseconds), true);
            else
                TimeManager::Instance().Setup(TimeManager::DeviceUtcNow(), true);
            if (getRegionCallback) getRegionCallback(true, info->countryCode);
            return;
        }
        Log::Warning("[Time] The region reply could not be read");
    }
    // A failed request, an empty body and an unreadable reply all end here, with the device's time
    // and "us" as the country.
    TimeManager::Instance().Setup(TimeManager::DeviceUtcNow(), false);
    if (getRegionCallback) getRegionCallback(false, "us");
}
