/*
 * Fetches the configuration as a raw reply, parses it and hands the caller either true with the
 * result or false with null.
 */
#include "server/http/endpoints/ConfigZQHttpClient.h"

#include "foundation/core/Log.h"
#include "server/http/core/AbstractHttpClient.h"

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
        // The pointer refers to a local value and holds only during this call; a callback that
        // needs the configuration later must copy it.
        if (getConfigCallback) getConfigCallback(true, &*config);
        return;
    }
    if (getConfigCallback) getConfigCallback(false, nullptr);
}
