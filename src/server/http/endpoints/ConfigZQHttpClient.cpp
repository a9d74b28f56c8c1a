#include "server/http/endpoints/ConfigZQHttpClient.h"

#include "foundation/core/Log.h"
#include "server/http/core/AbstractHttpClient.h"

std::optional<ConfigInfo> ConfigInfo::Parse(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    ConfigInfo c;
    try {
        auto get = [&](const char* k, auto& out) {
            if (j.contains(k) && !j[k].is_null()) j[k].get_to(out);
        };
        get("rate_show_popup_sale_endgame", c.rate_show_popup_sale_endgame);
        get("limit_level_show_popup_sale", c.limit_level_show_popup_sale);
        get("period_of_time_show_popup_sale", c.period_of_time_show_popup_sale);
        get("enable_compensation", c.enable_compensation);
        get("version_compensation", c.version_compensation);
        get("platform_compensation", c.platform_compensation);
        get("reward_compensation", c.reward_compensation);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return c;
}

void ConfigZQHttpClient::GetConfigZQ(ConfigCallback callback) {
    AbstractHttpClient::GetRawInto(getConfigCallback, std::move(callback), &GameClient::GetConfigZQUrl, &OnGetConfig);
}

void ConfigZQHttpClient::OnGetConfig(const engine::net::HttpResponse* reply, const ConfigCallback& getConfigCallback) {
    if (reply && reply->IsSuccess() && !reply->body.empty()) {
        Log::Info("Config: (" + std::to_string(reply->body.size()) + " bytes)");
        auto config = ConfigInfo::Parse(reply->body);
        if (!config) {
            Log::Error("[Config] The remote configuration could not be read");
            if (getConfigCallback) getConfigCallback(false, nullptr);
            return;
        }
        if (getConfigCallback) getConfigCallback(true, &*config);
        return;
    }
    if (getConfigCallback) getConfigCallback(false, nullptr);
}
