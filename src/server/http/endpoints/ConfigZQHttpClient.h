#pragma once
// The remote game configuration the title screen applies.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/http/core/AbstractHttpClient.h"

struct ConfigInfo {
    int rate_show_popup_sale_endgame = 0;
    int limit_level_show_popup_sale = 0;
    int period_of_time_show_popup_sale = 0;
    bool enable_compensation = false;
    std::string version_compensation;
    std::string platform_compensation;
    std::vector<int> reward_compensation; // triples: item id, quantity, item type
    // Nothing when the text is no JSON object or a member has the wrong type.
    static std::optional<ConfigInfo> Parse(const std::string& json);
};

class ConfigZQHttpClient {
public:
    using ConfigCallback = std::function<void(bool success, const ConfigInfo* config)>;
    void GetConfigZQ(ConfigCallback callback);

private:
    static void OnGetConfig(const engine::net::HttpResponse* reply, const ConfigCallback& callback);
    std::shared_ptr<ConfigCallback> getConfigCallback = std::make_shared<ConfigCallback>();
};
