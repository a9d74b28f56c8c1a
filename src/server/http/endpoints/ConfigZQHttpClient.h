/*
 * Declares a one-request client: GetConfigZQ takes the caller's callback, and OnGetConfig later
 * calls it with the outcome.
 */
#pragma once
// The remote game configuration the title screen applies.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/hub/ConfigInfo.h"
#include "server/http/core/AbstractHttpClient.h"

class ConfigZQHttpClient {
public:
    using ConfigCallback = std::function<void(bool success, const ConfigInfo* config)>;
    void GetConfigZQ(ConfigCallback callback);

private:
    // Static, so the reply is handled without needing the client object.
    static void OnGetConfig(const engine::net::HttpResponse* reply, const ConfigCallback& callback);
    std::shared_ptr<ConfigCallback> getConfigCallback = std::make_shared<ConfigCallback>();
};
