#pragma once
// The single access point to the game's servers: every server setting, the endpoint clients and
// the payload cipher, and the four request helpers.
//
// Settings come from the settings file shared with the game server (settings/server.json); the
// addresses from one base address (UseServer), the embedded server's or the one given with
// --server. Requests go through the engine's HTTP client: one attempt each, completed on the
// main thread. Every exchange is logged with its address and status; the client key, the session
// token and the security header are masked, and bodies are logged by their size only (they hold
// the player's saved state and texts).
//
// The game server issues a session token at sign-in (ServerSession); every request that carries
// the player header set carries it in "session_token".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/net/HttpClient.h"
#include "foundation/localize/ServerMessage.h"

class RegionHttpClient;
class TournamentHttpClient;
class PlayerHttpClient;
class SocialHttpClient;
class DataHttpClient;
class BackUpHttpClient;
class GiftCodeHttpClient;
class EventHttpClient;
class ConfigZQHttpClient;
namespace SecurityHelper {
class DataEncryption;
}

// Header sets and parameters: members in the order they were added.
using JsonObject = nlohmann::ordered_json;
using TextCallback = std::function<void(const std::string& text, int code)>;
// The raw reply, or null when none came.
using RawCallback = std::function<void(const engine::net::HttpResponse* reply)>;

class GameClient : public engine::Component {
public:
    static GameClient* Instance;
    GameClient();
    ~GameClient() override;

    // ---- settings ----
    float TimeOut = 15.0f;
    bool isTestLocal = false;
    bool isTestBuild = false; // the build's test switch
    std::string RegionServerUrl;
    int TournamentApiVersion = 1, PlayerApiVersion = 1, SocialApiVersion = 1, CheckFeatureApiVersion = 1;
    int VersionForCheck = 0;
    std::string ServerUrl, ServerTestUrl, serverLocalUrl;
    std::string ClientKey;
    std::string CheckVersionUrl, CheckVersionTestUrl;
    std::string passphrase;
    std::string GiftCodeUrl;
    int GiftCodeGameId = 0;
    std::string giftCodeClientKey;
    int giftCodeApiVersion = 1;
    std::string BackUpUrl, backupLocalUrl, BackUpTestUrl;
    std::string BackUpClientKey;
    int BackUpApiVersion = 1, BackUpGameId = 0;
    bool isFakeUser = false;
    int fakeAuthProvider = 0;
    std::string fakeAuthToken;
    std::string password, saltKey;
    std::vector<std::string> bundles;
    std::string getConfigZQUrl;
    // The running build's application identifier.
    std::string bundleName;

    // Reads the settings file's object; false (with a tagged line) when a key setting is missing.
    bool LoadSettings(const nlohmann::json& settings);
    // Reads settings/server.json through the resource store.
    bool LoadSettingsFile();
    // Points every address at one server ("http://host:port/").
    void UseServer(const std::string& baseUrl);

    void Awake() override;
    void OnDestroy() override;
    // Makes the endpoint clients and the cipher from the settings (Awake does it; tests that
    // change the settings afterwards call it again).
    void CreateClients();

    // ---- accessors ----
    std::string GetServerUrl() const;
    std::string GetBackUpUrl() const;
    std::string GetCheckVersionUrl() const;
    const std::string& GetRegionServerUrl() const { return RegionServerUrl; }
    const std::string& GetServerClientKey() const { return ClientKey; }
    int GetTournamentApiVersion() const { return TournamentApiVersion; }
    int GetPlayerApiVersion() const { return PlayerApiVersion; }
    int GetSocialApiVersion() const { return SocialApiVersion; }
    int GetCheckFeatureApiVersion() const { return CheckFeatureApiVersion; }
    int GetVersionForCheck() const { return VersionForCheck; }
    const std::string& GetGiftCodeUrl() const { return GiftCodeUrl; }
    int GetGiftCodeGameId() const { return GiftCodeGameId; }
    const std::string& GiftCodeClientKey() const { return giftCodeClientKey; }
    int GiftCodeAPIVersion() const { return giftCodeApiVersion; }
    const std::string& GetBackUpClientKey() const { return BackUpClientKey; }
    int GetBackUpApiVersion() const { return BackUpApiVersion; }
    int GetBackUpGameId() const { return BackUpGameId; }
    const std::string& GetPassphrase() const { return passphrase; }
    const std::string& GetConfigZQUrl() const { return getConfigZQUrl; }
    bool IsFakeUser() const { return isFakeUser; }
    // The client for a call that a fake user may not make: null when there is none, and null with
    // a warning naming `what` while fake-user mode is on.
    static GameClient* ForRealUser(const char* what);
    int GetFakeAuthProvider() const { return fakeAuthProvider; }
    const std::string& GetFakeAuthToken() const { return fakeAuthToken; }
    void SetTournamentApiVersion(int v) { TournamentApiVersion = v; }
    void SetPlayerApiVersion(int v) { PlayerApiVersion = v; }
    void SetSocialApiVersion(int v) { SocialApiVersion = v; }
    void SetVersionForCheck(int v) { VersionForCheck = v; }
    void SetBackupUrl(const std::string& url) { BackUpUrl = url; }
    void SetBackupTestUrl(const std::string& url) { BackUpTestUrl = url; }
    // Fake-user mode exists only in developer builds; elsewhere the switch stays off.
    void SetIsFakeUser(bool on);
    void SetIsLocal(bool on) { isTestLocal = on; }
    bool IsAndroidFree() const { return bundles.size() > 0 && bundleName == bundles[0]; }
    bool IsAndroidPremium() const { return bundles.size() > 3 && bundleName == bundles[3]; }
    bool IsIOS() const { return false; }
    bool IsIOSPremium() const { return false; }

    // The session issued by the game server at sign-in; empty when none.
    const std::string& SessionToken() const { return sessionToken_; }
    void SetSessionToken(std::string token) { sessionToken_ = std::move(token); }

    // ---- owned objects ----
    RegionHttpClient& regionHttpClient() { return *regionHttpClient_; }
    TournamentHttpClient& tournamentClient() { return *tournamentClient_; }
    PlayerHttpClient& playerClient() { return *playerClient_; }
    SocialHttpClient& socialClient() { return *socialClient_; }
    DataHttpClient& dataClient() { return *dataClient_; }
    BackUpHttpClient& backUpClient() { return *backUpClient_; }
    GiftCodeHttpClient& giftCodeClient() { return *giftCodeClient_; }
    EventHttpClient& eventClient() { return *eventClient_; }
    SecurityHelper::DataEncryption& dataEncryption() { return *dataEncryption_; }
    ConfigZQHttpClient& configZQ() { return *configZQ_; }

    // ---- requests ----
    void CreateGET(const std::string& url, const JsonObject* header, const JsonObject* param, TextCallback callback,
                   bool isShowLoading = false);
    void CreateGETRaw(const std::string& url, const JsonObject* header, const JsonObject* param, RawCallback callback,
                      bool isShowLoading = false);
    // A POST body: a text (sent as it is), a form object, or none.
    struct Body {
        enum class Kind { None, Text, Form } kind = Kind::None;
        std::string text;
        JsonObject form;
        static Body None() { return {}; }
        static Body Text(std::string t) { return {Kind::Text, std::move(t), {}}; }
        static Body Form(JsonObject f) { return {Kind::Form, {}, std::move(f)}; }
    };
    void CreatePOST(const std::string& url, const JsonObject* header, Body param, TextCallback callback,
                    bool isShowLoading = false);
    void CreatePOSTRaw(const std::string& url, const JsonObject* header, Body param, RawCallback callback,
                       bool isShowLoading = false);

    static std::string PrepareParam(const JsonObject* param);
    // (code, message) of a completed request: 500 and the network text without a reply, 200 and
    // the body on success, else the status and the localised text of the body's code.
    static servermessage::ServerMessageModel ParseResponse(const engine::net::HttpResponse* response);
    static void LogRequest(const engine::net::HttpRequest& request, const engine::net::HttpResult& result);
    // A JSON value's plain text: a string as it is, a number in decimal, null as empty text.
    static std::string ValueText(const JsonObject& value);
    // The header object as indented JSON with the secrets masked.
    static std::string MaskedHeaders(const JsonObject* header);

private:
    void Send(engine::net::HttpRequest request, const JsonObject* header, bool isShowLoading,
              std::function<void(const engine::net::HttpResponse*)> done);

    std::string sessionToken_;
    std::unique_ptr<RegionHttpClient> regionHttpClient_;
    std::unique_ptr<TournamentHttpClient> tournamentClient_;
    std::unique_ptr<PlayerHttpClient> playerClient_;
    std::unique_ptr<SocialHttpClient> socialClient_;
    std::unique_ptr<DataHttpClient> dataClient_;
    std::unique_ptr<BackUpHttpClient> backUpClient_;
    std::unique_ptr<GiftCodeHttpClient> giftCodeClient_;
    std::unique_ptr<EventHttpClient> eventClient_;
    std::unique_ptr<SecurityHelper::DataEncryption> dataEncryption_;
    std::unique_ptr<ConfigZQHttpClient> configZQ_;
};
