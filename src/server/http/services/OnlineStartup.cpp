/*
 * Creates the game client at start-up and closes the HTTP client at the end; when the settings
 * file fails to load, Attach stops before any server or clients are set.
 */
#include "server/http/services/OnlineStartup.h"

#include "engine/core/Object.h"
#include "engine/net/HttpClient.h"
#include "foundation/core/Log.h"
#include "server/http/core/GameClient.h"

void OnlineStartup::Attach(engine::Object* root, const std::string& serverUrl) {
    engine::Object* o = engine::Object::Create("GameClient", root);
    GameClient* client = o->AddComponent<GameClient>();
    if (!client->LoadSettingsFile()) return;
    client->UseServer(serverUrl);
    client->CreateClients();
    // CreateClients has already run here, so an empty address changes only which line is logged.
    if (serverUrl.empty()) {
        Log::Error("[Server] No game server: the game runs offline");
        return;
    }
    Log::Info("[Server] Online at " + serverUrl);
}

void OnlineStartup::Shutdown() { engine::net::HttpClient::Instance().Shutdown(); }
