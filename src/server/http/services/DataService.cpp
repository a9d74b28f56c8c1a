/*
 * Asks the server whether this client version may play, remembers the answer and turns it into a
 * yes or no for the caller. VerifyTournamentVersion makes the request and stores the code in the
 * singleton and in the preferences. CheckVerifyVersion asks only while the code is None and
 * afterwards answers from the stored one. The two small predicates at the end read that same code.
 */
#include "server/http/services/DataService.h"

#include "engine/net/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/Log.h"
#include "foundation/core/LockScene.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "server/http/core/GameClient.h"
#include "server/http/endpoints/DataHttpClient.h"

std::function<void(const std::string&)> DataService::showNotice = [](const std::string& key) {
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText(key));
};

std::string DataService::RootPath() const { return Log::dataPath + "/Parameters"; }

std::optional<DataService::ParseVerifyGameVersion> DataService::ParseVerifyGameVersion::Parse(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("code") || !j["code"].is_number_integer()) return std::nullopt;
    int code = j["code"].get<int>();
    // Checked before the cast, because static_cast would let a number outside the expected range
    // into the enum unnoticed.
    if (code < 0 || code > 3) return std::nullopt;
    ParseVerifyGameVersion r;
    r.code = static_cast<VerifyResponseCode>(code);
    // The details are optional: a missing or wrongly typed field keeps its default and the code
    // still counts.
    if (j.contains("data") && j["data"].is_object()) {
        const auto& d = j["data"];
        if (d.contains("message") && d["message"].is_string()) r.data.message = d["message"].get<std::string>();
        if (d.contains("storeUrl") && d["storeUrl"].is_string()) r.data.storeUrl = d["storeUrl"].get<std::string>();
        if (d.contains("dateTime") && d["dateTime"].is_string()) r.data.dateTime = d["dateTime"].get<std::string>();
    }
    return r;
}

void DataService::VerifyTournamentVersion(std::function<void(const ParseVerifyGameVersion*)> callback, bool isShowLoading) {
    GameClient* c = GameClient::Instance;
    if (!c) {
        // Null tells the caller that there is no usable answer, here as well as after a failed or
        // unreadable reply.
        if (callback) callback(nullptr);
        return;
    }
    c->dataClient().CheckGameVersion(
        [callback = std::move(callback)](const std::string& text, int code) {
            std::optional<ParseVerifyGameVersion> record;
            if (code == 200) {
                record = ParseVerifyGameVersion::Parse(text);
                if (!record) Log::Warning("[Version] The version reply could not be read");
            }
            // Without a readable record the earlier code stays as it was. A first check that fails
            // therefore leaves None, and the next CheckVerifyVersion asks the server again.
            if (record) {
                DataService::Instance().GameVerifyResponseCode = record->code;
                engine::PlayerPrefs::SetInt(VERIFY_CLIENT_CODE, static_cast<int>(record->code));
                engine::PlayerPrefs::SetInt(VERIFY_CLIENT_VERSION, LockScene::Instance ? LockScene::Instance->GetVersionToInt() : 0);
            }
            // The pointer refers to a local of this completion, so the callback must copy whatever
            // it wants to keep.
            if (callback) callback(record ? &*record : nullptr);
        },
        isShowLoading);
}

void DataService::CheckVerifyVersion(std::function<void(bool)> callback) {
    // Being offline is refused first, even if an earlier check already stored a good code.
    if (!engine::net::Reachability::IsReachable()) {
        showNotice("social/connect_internet");
        if (callback) callback(false);
        return;
    }
    if (GameVerifyResponseCode == VerifyResponseCode::None) {
        VerifyTournamentVersion(
            [callback](const ParseVerifyGameVersion*) {
                // The record argument is ignored because the code was stored before this callback
                // runs. None here means that the request brought no answer, which is why the
                // notice is about the connection and not about an update.
                DataService& self = DataService::Instance();
                if (self.CanSkipUpdate()) {
                    if (callback) callback(true);
                    return;
                }
                showNotice(self.GameVerifyResponseCode == VerifyResponseCode::None ? "social/connect_internet"
                                                                                    : "social/notify_update_client");
                if (callback) callback(false);
            },
            true);
        return;
    }
    if (!callback) return;
    if (GameVerifyResponseCode == VerifyResponseCode::ForceUpdate) showNotice("social/notify_update_client");
    // With a code already known, only ForceUpdate stops the player; ShouldUpdate lets the game go
    // on without a notice.
    callback(GameVerifyResponseCode != VerifyResponseCode::ForceUpdate);
}

bool DataService::CheckCanUpdateClient() const {
    return GameVerifyResponseCode == VerifyResponseCode::ShouldUpdate || GameVerifyResponseCode == VerifyResponseCode::ForceUpdate;
}

// ShouldUpdate satisfies both this test and CheckCanUpdateClient, as the update is offered but not
// required. None satisfies neither, so an unanswered check does not pass as permission.
bool DataService::CanSkipUpdate() const {
    return GameVerifyResponseCode == VerifyResponseCode::Normal || GameVerifyResponseCode == VerifyResponseCode::ShouldUpdate;
}
