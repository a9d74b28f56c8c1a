/*
 * Replaces the offline answers in the title screen's shared TitleNetwork with lambdas that call
 * the game client and its services. Each lambda hands its reply to the `done` callback it was
 * given, and where a client or manager is missing it calls `done` at once with a failure value.
 * Fetching the player data also signs the stored account in and delivers pending store purchases
 * before it asks for the ranking.
 */
#include "meta/title/TitleNetworkOnline.h"

#include <string>
#include <utility>

#include "foundation/core/Log.h"
#include "foundation/util/GameUtils.h"
#include "meta/shop/store/Store.h"
#include "meta/title/MainMenuScene.h"
#include "server/account/SocialManager.h"
#include "server/http/core/GameClient.h"
#include "server/http/core/ServerSession.h"
#include "server/http/endpoints/ConfigZQHttpClient.h"
#include "server/http/endpoints/RegionHttpClient.h"
#include "server/http/endpoints/TournamentHttpClient.h"
#include "server/http/services/DataService.h"

void TitleNetworkOnline::Install() {
    TitleNetwork& net = MainMenuScene::Network();
    net.isConnect = [] { return GameClient::Instance != nullptr && GlobalFunction::IsConnect(false); };
    net.getRegion = [](std::function<void(bool, std::string)> done) {
        GameClient* client = GameClient::Instance;
        if (!client) {
            done(false, {});
            return;
        }
        // The callback is moved into the reply handler because the answer may arrive after this
        // lambda has returned. A country code is stored only from a successful, non-empty reply.
        client->regionHttpClient().GetRegion([done = std::move(done)](bool success, const std::string& code) {
            if (!success) Log::Error("[Time] The game server's clock could not be read; the device clock is used");
            if (success && !code.empty() && SocialManager::Instance) SocialManager::Instance->SetCountryCode(code);
            done(success, code);
        });
    };
    net.silentLogin = [](std::function<void(bool)> done) {
        if (!SocialManager::Instance) {
            done(false);
            return;
        }
        SocialManager::Instance->Init(std::move(done));
    };
    // The player's server data needs a session: the stored account signs in first (its device
    // proof, no question); a player with no account yet has nothing on the server to fetch.
    net.getPlayerData = [](std::function<void(int)> done) {
        // 403, the HTTP status for a forbidden request, is also the local answer when there is no
        // client or no session, so the caller handles one kind of result.
        if (!GameClient::Instance || !ServerSession::IsSignedIn()) {
            done(403);
            return;
        }
        ServerSession::Ensure([done = std::move(done)](bool ok) {
            // Looked up again, since the client may have gone while the sign-in was under way.
            GameClient* client = GameClient::Instance;
            if (!ok || !client) {
                done(403);
                return;
            }
            // On start: the store's purchases whose answer never came are delivered now.
            Shop::Store::Current().DeliverPending();
            client->tournamentClient().GetPlayerRanking([done](const std::string&, int code) { done(code); });
        });
    };
    net.verifyVersion = [](std::function<void()> done) {
        // The verification result is dropped here: `done` runs whatever the reply holds.
        DataService::Instance().VerifyTournamentVersion(
            [done = std::move(done)](const DataService::ParseVerifyGameVersion*) { done(); }, false);
    };
    net.getConfig = [](std::function<void(bool, const ConfigInfo*)> done) {
        GameClient* client = GameClient::Instance;
        if (!client) {
            done(false, nullptr);
            return;
        }
        client->configZQ().GetConfigZQ(std::move(done));
    };
}
