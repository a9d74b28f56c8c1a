/*
 * Holds the server settings and addresses, owns the endpoint clients and the payload cipher, and
 * passes requests to the engine's HTTP client. Settings should be loaded before Awake, which
 * publishes the instance and builds the owned objects; a password or salt changed later reaches
 * the cipher only at the next CreateClients. The text helpers wrap the raw ones, which build a
 * request and hand it to Send. Send adds the headers, shows the loading view if asked, and on
 * completion logs, hides the view and calls back. ParseResponse turns a reply into the code and
 * message for the text callbacks.
 */
#include "server/http/core/GameClient.h"

#include "data/hub/BaseData.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "foundation/core/Log.h"
#include "foundation/scenes/NxSceneManager.h"
#include "server/http/core/DataEncryption.h"
#include "server/http/core/HttpCode.h"
#include "server/http/endpoints/BackUpHttpClient.h"
#include "server/http/endpoints/ConfigZQHttpClient.h"
#include "server/http/endpoints/DataHttpClient.h"
#include "server/http/endpoints/EventHttpClient.h"
#include "server/http/endpoints/GiftCodeHttpClient.h"
#include "server/http/endpoints/PlayerHttpClient.h"
#include "server/http/endpoints/RegionHttpClient.h"
#include "server/http/endpoints/SocialHttpClient.h"
#include "server/http/endpoints/TournamentHttpClient.h"

using engine::net::HttpClient;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using engine::net::HttpResult;
using engine::net::RequestState;

GameClient* GameClient::Instance = nullptr;

GameClient::GameClient() = default;
GameClient::~GameClient() {
    // Another client may have taken over as the instance, so only the current one clears the
    // pointer.
    if (Instance == this) Instance = nullptr;
}

std::optional<ServerErrorResponseModel> ServerErrorResponseModel::Parse(std::string_view body) {
    auto code = servermessage::IMessageProvider::ReadReplyCode(body);
    if (!code) return std::nullopt;
    return ServerErrorResponseModel{*code};
}

// Lays the JSON over the current values: a key that is absent or of the wrong type keeps what was
// there. The required texts are checked last, so after a false result the readable settings are
// already in place.
bool GameClient::LoadSettings(const nlohmann::json& j) {
    if (!j.is_object()) {
        Log::Error("[Server] The server settings are not a JSON object");
        return false;
    }
    auto text = [&](const char* k, std::string& out) {
        if (j.contains(k) && j[k].is_string()) out = j[k].get<std::string>();
    };
    auto integer = [&](const char* k, int& out) {
        if (j.contains(k) && j[k].is_number_integer()) out = j[k].get<int>();
    };
    // Only a positive number is taken; a TimeOut of 0 in the file keeps the default of 15.
    if (j.contains("TimeOut") && j["TimeOut"].is_number() && j["TimeOut"].get<float>() > 0) TimeOut = j["TimeOut"].get<float>();
    integer("TournamentApiVersion", TournamentApiVersion);
    integer("PlayerApiVersion", PlayerApiVersion);
    integer("SocialApiVersion", SocialApiVersion);
    integer("CheckFeatureApiVersion", CheckFeatureApiVersion);
    integer("VersionForCheck", VersionForCheck);
    text("ClientKey", ClientKey);
    text("passphrase", passphrase);
    integer("GiftCodeGameId", GiftCodeGameId);
    text("giftCodeClientKey", giftCodeClientKey);
    integer("giftCodeApiVersion", giftCodeApiVersion);
    text("BackUpClientKey", BackUpClientKey);
    integer("BackUpApiVersion", BackUpApiVersion);
    integer("BackUpGameId", BackUpGameId);
    text("password", password);
    text("saltKey", saltKey);
    text("bundleName", bundleName);
    if (j.contains("bundles") && j["bundles"].is_array()) {
        bundles.clear();
        // An entry that is not a string becomes empty text instead of being skipped, because
        // positions count: IsAndroidFree reads entry 0 and IsAndroidPremium entry 3.
        for (const auto& b : j["bundles"]) bundles.push_back(b.is_string() ? b.get<std::string>() : std::string());
    }
    // Fake-user mode is a developer switch: honoured only in a developer build.
#ifdef GW_DEVELOPER_BUILD
    if (j.contains("isFakeUser") && j["isFakeUser"].is_boolean()) isFakeUser = j["isFakeUser"].get<bool>();
    integer("fakeAuthProvider", fakeAuthProvider);
    text("fakeAuthToken", fakeAuthToken);
#endif
    if (ClientKey.empty() || BackUpClientKey.empty() || password.empty() || saltKey.empty()) {
        Log::Error("[Server] The server settings lack a client key or the cipher's password or salt");
        return false;
    }
    return true;
}

bool GameClient::LoadSettingsFile() {
    auto text = engine::Resources::LoadText("settings/server");
    if (!text) {
        Log::Error("[Server] settings/server.json is missing; the game runs offline");
        return false;
    }
    // The last argument turns exceptions off, so malformed text yields a discarded value, tested
    // next.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::Error("[Server] settings/server.json is not valid JSON; the game runs offline");
        return false;
    }
    return LoadSettings(j);
}

void GameClient::UseServer(const std::string& baseUrl) {
    std::string base = baseUrl;
    // The paths below are appended directly, so the base needs its slash: "host:80" becomes
    // "host:80/" and the region address "host:80/region". An empty base stays empty.
    if (!base.empty() && base.back() != '/') base.push_back('/');
    // Live, test and local addresses all get the same base, so after this call isTestBuild and
    // isTestLocal no longer change where a request goes.
    ServerUrl = ServerTestUrl = serverLocalUrl = base;
    BackUpUrl = BackUpTestUrl = backupLocalUrl = base;
    GiftCodeUrl = base;
    RegionServerUrl = base + "region";
    CheckVersionUrl = CheckVersionTestUrl = base + "version/check";
    getConfigZQUrl = base + "config/get";
}

void GameClient::SetIsFakeUser(bool on) {
#ifdef GW_DEVELOPER_BUILD
    isFakeUser = on;
#else
    if (on) Log::Error("[Server] Fake-user mode exists only in developer builds");
    isFakeUser = false;
#endif
}

void GameClient::Awake() {
    // The client that awoke last is the instance, even if another was set before.
    Instance = this;
    CreateClients();
}

void GameClient::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Calling it again destroys the previous endpoint clients and cipher, so references taken from the
// accessors before then must not be used afterwards.
void GameClient::CreateClients() {
    HttpClient::Instance().SetTimeout(TimeOut);
    if (auto* rt = engine::Runtime::Current()) HttpClient::Instance().AttachTo(*rt);
    regionHttpClient_ = std::make_unique<RegionHttpClient>();
    tournamentClient_ = std::make_unique<TournamentHttpClient>();
    playerClient_ = std::make_unique<PlayerHttpClient>();
    socialClient_ = std::make_unique<SocialHttpClient>();
    dataClient_ = std::make_unique<DataHttpClient>();
    backUpClient_ = std::make_unique<BackUpHttpClient>();
    giftCodeClient_ = std::make_unique<GiftCodeHttpClient>();
    eventClient_ = std::make_unique<EventHttpClient>();
    // No hash mode is passed, so the cipher takes its default, MD5.
    dataEncryption_ = std::make_unique<SecurityHelper::DataEncryption>(password, saltKey);
    configZQ_ = std::make_unique<ConfigZQHttpClient>();
}

std::string GameClient::GetServerUrl() const {
    // isTestLocal counts only in a test build; otherwise the live address is returned whatever it
    // says.
    if (!isTestBuild) return ServerUrl;
    return isTestLocal ? serverLocalUrl : ServerTestUrl;
}
std::string GameClient::GetBackUpUrl() const {
    if (!isTestBuild) return BackUpUrl;
    return isTestLocal ? backupLocalUrl : BackUpTestUrl;
}
std::string GameClient::GetCheckVersionUrl() const { return isTestBuild ? CheckVersionTestUrl : CheckVersionUrl; }

std::string GameClient::ValueText(const JsonObject& v) {
    // Strings are handled apart because dump() would put quotes around them; 7 becomes "7", true
    // becomes "true", and an object becomes its JSON text.
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    return v.dump();
}

std::string GameClient::PrepareParam(const JsonObject* param) {
    // With nothing to add the result is empty, without a lone "?". Otherwise {"a":1,"b":"x&y"}
    // gives "?a=1&b=x%26y".
    if (!param || !param->is_object() || param->empty()) return {};
    std::string out = "?";
    bool first = true;
    for (const auto& [name, value] : param->items()) {
        if (!first) out += "&";
        first = false;
        // Escaped, so that a value can never add a parameter of its own.
        out += engine::net::UrlEncode(name) + "=" + engine::net::UrlEncode(ValueText(value));
    }
    return out;
}

std::string GameClient::MaskedHeaders(const JsonObject* header) {
    if (!header) return "null";
    // Masking works on a copy, so the caller's header keeps its real values for sending. Keys that
    // are not present are not added.
    JsonObject shown = *header;
    for (const char* secret : {"client_key", "session_token", "data", "admin_key"})
        if (shown.contains(secret)) shown[secret] = "***";
    return shown.dump(2);
}

GameClient* GameClient::ForRealUser(const char* what) {
    GameClient* c = Instance;
    // A missing client is returned as null without a warning; callers need just the one null test
    // for both cases.
    if (!c || !c->IsFakeUser()) return c;
    Log::Warning(std::string("Can't ") + what + ": fake user is turned on");
    return nullptr;
}

servermessage::ServerMessageModel GameClient::ParseResponse(const HttpResponse* response) {
    servermessage::ServerMessageModel m;
    // No reply at all is reported as a server error, so text callbacks get a code and a message
    // even when the network failed.
    if (!response) {
        m.code = static_cast<int>(HttpCode::INTERNAL_SERVER_ERROR);
        m.message = BaseData::Instance().GetServerMessage(servermessage::ServerMessageKey::NETWORK_UNAVAILABLE);
        return m;
    }
    m.code = response->statusCode;
    // Only the SUCCESS status passes the body through. For another status, 404 for example, the
    // body serves to look up a message and is not handed on itself.
    if (response->statusCode == static_cast<int>(HttpCode::SUCCESS)) m.message = response->body;
    else m.message = BaseData::Instance().GetServerMessageFromeServerResponse<servermessage::ServerMessageModel>(response->body);
    return m;
}

namespace {
// An address without its query, for the log.
std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }
} // namespace

void GameClient::LogRequest(const HttpRequest& request, const HttpResult& result) {
    switch (result.state) {
        case RequestState::Finished: {
            // A finished request without a response leaves no log line.
            if (!result.response) return;
            const HttpResponse& r = *result.response;
            std::string line = std::string("[") + HttpRequest::MethodName(request.method) + "][Response] Url=" +
                               WithoutQuery(request.url) + " \nCode=" + std::to_string(r.statusCode) + ", \nData=(" +
                               std::to_string(r.body.size()) + " bytes)";
            // Any status but 200 is logged as an error, other 2xx codes included.
            if (r.statusCode == 200) Log::Info(line);
            else Log::Error(line);
            return;
        }
        case RequestState::Error:
            Log::Error("Request Finished with Error! " + (result.error.empty() ? std::string("No Exception") : result.error));
            return;
        case RequestState::Aborted: Log::Error("Request Aborted!"); return;
        case RequestState::ConnectionTimedOut: Log::Error("Connection Timed Out!"); return;
        case RequestState::TimedOut: Log::Error("Processing the request Timed Out!"); return;
    }
}

void GameClient::Send(HttpRequest request, const JsonObject* header, bool isShowLoading,
                      std::function<void(const HttpResponse*)> done) {
    // The header is copied into the request here and its pointer is not kept, so the caller's
    // object may go away once the call returns. A null value is sent as an empty header.
    if (header && header->is_object())
        for (const auto& [name, value] : header->items()) request.headers.emplace_back(name, ValueText(value));
    // Shown before the request is handed over, since the completion is what hides it. The scene
    // manager is looked up again there instead of being captured, as it may be absent by then.
    if (isShowLoading)
        if (NxSceneManager* m = NxSceneManager::Instance()) m->ShowLoading(0, TimeOut, true);
    // The completion touches no member: the client may be gone by then.
    HttpClient::Instance().Send(std::move(request), [isShowLoading, done = std::move(done)](const HttpRequest& req,
                                                                                           const HttpResult& result) {
        LogRequest(req, result);
        // The loading view is hidden before the callback runs, so a callback that shows it again
        // for a follow-up request does not have it taken away.
        if (isShowLoading)
            if (NxSceneManager* m = NxSceneManager::Instance()) m->HideLoading(false);
        // The pointer refers into the result of this completion; a callback that needs the reply
        // later must copy it.
        if (done) done(result.response ? &*result.response : nullptr);
    });
}

void GameClient::CreateGETRaw(const std::string& url, const JsonObject* header, const JsonObject* param, RawCallback callback,
                              bool isShowLoading) {
    HttpRequest req;
    req.method = HttpRequest::Method::GET;
    req.url = url + PrepareParam(param);
    Log::Info("[Get] Url=" + url + " \nHeader=" + MaskedHeaders(header));
    Send(std::move(req), header, isShowLoading, [callback = std::move(callback)](const HttpResponse* reply) {
        // Calling an empty std::function throws, so a request made without a callback is tested
        // for here.
        if (callback) callback(reply);
    });
}

void GameClient::CreateGET(const std::string& url, const JsonObject* header, const JsonObject* param, TextCallback callback,
                           bool isShowLoading) {
    // Goes through the raw helper and converts the reply on the way back. With no callback the
    // request is still sent, but its reply is not parsed.
    CreateGETRaw(url, header, param, [callback = std::move(callback)](const HttpResponse* reply) {
        if (!callback) return;
        auto m = ParseResponse(reply);
        callback(m.message, m.code);
    }, isShowLoading);
}

void GameClient::CreatePOSTRaw(const std::string& url, const JsonObject* header, Body param, RawCallback callback,
                               bool isShowLoading) {
    HttpRequest req;
    req.method = HttpRequest::Method::POST;
    req.url = url;
    std::string shown;
    if (param.kind == Body::Kind::Text) {
        // The text is moved into the request first, so the size for the log must be read from
        // req.body and not from param.text.
        req.body = std::move(param.text);
        shown = "(" + std::to_string(req.body.size()) + " bytes)";
    } else if (param.kind == Body::Kind::Form) {
        engine::net::HeaderList fields;
        shown = "form:";
        for (const auto& [name, value] : param.form.items()) {
            fields.emplace_back(name, ValueText(value));
            // Only field names go into the log line; the values stay out of it.
            shown += " " + name;
        }
        req.form = std::move(fields);
    } else {
        // With no body the request still goes out as a POST, with neither body nor form set.
        shown = "null";
    }
    Log::Info("[Post] Url=" + url + " \nHeader=" + MaskedHeaders(header) + " \nParam=" + shown);
    Send(std::move(req), header, isShowLoading, [callback = std::move(callback)](const HttpResponse* reply) {
        if (callback) callback(reply);
    });
}

void GameClient::CreatePOST(const std::string& url, const JsonObject* header, Body param, TextCallback callback,
                            bool isShowLoading) {
    CreatePOSTRaw(url, header, std::move(param), [callback = std::move(callback)](const HttpResponse* reply) {
        if (!callback) return;
        // The message is the body itself on success and a message text otherwise, so a callback
        // must check the code before reading it as data.
        auto m = ParseResponse(reply);
        callback(m.message, m.code);
    }, isShowLoading);
}
