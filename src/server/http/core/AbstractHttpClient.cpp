/*
 * Builds the plain and the sealed header sets that requests carry. Both read the current
 * GameClient and still give a header when there is none. The sealed set snapshots version, bundle
 * name, clock and passphrase into JSON, then runs that text through the client's cipher.
 */
#include "server/http/core/AbstractHttpClient.h"

#include "foundation/core/Log.h"
#include "foundation/time/TimeManager.h"
#include "server/http/core/DataEncryption.h"
#include "server/http/core/SecurityHeader.h"
#include "state/user/BaseUser.h"
#include "state/user/UserInfo.h"

namespace SecurityHelper {

SecurityHeader SecurityHeader::Create() {
    SecurityHeader h;
    if (GameClient* c = GameClient::Instance) {
        h.versionCode = c->GetVersionForCheck();
        h.bundleName = c->bundleName;
        h.passphrase = c->GetPassphrase();
    }
    // The clock is read once and kept, so PrepareSecurityHeader sends the same second in clear as
    // inside the sealed text.
    h.requestTime = TimeManager::Instance().NowInSeconds();
    return h;
}

std::string SecurityHeader::ToJson() const {
    nlohmann::ordered_json j;
    j["0"] = versionCode;
    j["1"] = bundleName;
    j["2"] = requestTime;
    if (passphrase) j["3"] = *passphrase;
    else j["3"] = nullptr;
    return j.dump();
}

} // namespace SecurityHelper

JsonObject AbstractHttpClient::PrepareHeader(int apiVersion, const std::string& clientKey) {
    JsonObject header = JsonObject::object();
    GameClient* c = GameClient::Instance;
    if (c && c->IsFakeUser()) {
        header["auth_provider"] = c->GetFakeAuthProvider();
        header["auth_token"] = c->GetFakeAuthToken();
    } else {
        const UserInfo& info = BaseUser::Instance().UserInfoData();
        header["auth_provider"] = info.auth_provider;
        header["auth_token"] = info.token_id;
    }
    header["api_version"] = apiVersion;
    header["client_key"] = clientKey;
    // Without a session the key is left out, not sent empty.
    if (c && !c->SessionToken().empty()) header["session_token"] = c->SessionToken();
    return header;
}

JsonObject AbstractHttpClient::PrepareSecurityHeader(JsonObject header) {
    // Assigning by a string key throws on a JSON array, so anything but an object is replaced by
    // an empty one.
    if (!header.is_object()) header = JsonObject::object();
    SecurityHelper::SecurityHeader sh = SecurityHelper::SecurityHeader::Create();
    std::string sealed;
    // The cipher exists only after CreateClients has run. A failed sealing is logged and leaves
    // "data" empty; the header is still returned.
    if (GameClient* c = GameClient::Instance) sealed = c->dataEncryption().Encrypt(sh.ToJson()).value_or("");
    if (sealed.empty()) Log::Error("[Server] The security header could not be sealed");
    header["data"] = sealed;
    header["time"] = sh.requestTime;
    return header;
}
