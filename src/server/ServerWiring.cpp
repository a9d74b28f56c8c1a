/*
 * Fills the callback slots of the state, scene, widget and time layers with small functions that
 * reach the server and account services. Install only assigns: no request is sent until a layer
 * calls its hook. The service hooks look up their Instance pointer at call time, so Install can
 * run before those objects exist. SendVip serves both the state hooks and the root scene, while
 * the region client is handed over as a pointer to an object that has to stay alive.
 */
#include "server/ServerWiring.h"

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/RootScene.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "server/account/SocialManager.h"
#include "server/analytics/ZQAnalytics.h"
#include "server/http/core/GameClient.h"
#include "server/http/endpoints/BackUpHttpClient.h"
#include "server/http/endpoints/RegionHttpClient.h"
#include "server/http/endpoints/TournamentHttpClient.h"
#include "server/http/services/BackupController.h"
#include "server/http/services/BackupRestoreFlow.h"
#include "server/http/services/PlayerService.h"
#include "server/http/core/ServerSession.h"
#include "state/user/BaseUser.h"
#include "state/user/UserInfo.h"
#include "state/framework/BaseItem.h"
#include "state/framework/PlayerPrefsConstants.h"
#include "state/framework/StateServices.h"

namespace {

// The clock's region call through the game client; without one it keeps the device's time, as
// a call without a connection does.
class GameRegionClient : public IRegionClient {
public:
    void GetRegion(std::function<void(bool, const std::string&)> callback) override {
        if (GameClient* client = GameClient::Instance) {
            client->regionHttpClient().GetRegion(std::move(callback));
            return;
        }
        // The clock is set up before the callback runs, so a callback that reads the time finds it
        // ready. The false result tells the caller that "us" is a stand-by region, not an answer
        // from the server.
        TimeManager::Instance().Setup(TimeManager::DeviceUtcNow(), false);
        if (callback) callback(false, "us");
    }
};

// The VIP level to the server; the reply says whether it must be sent again on the next refresh.
void SendVip(int vip) {
    // Without a client the resend flag stays as it was, so a 1 left by an earlier failure is kept.
    GameClient* client = GameClient::Instance;
    if (!client) return;
    client->tournamentClient().SetVip(vip, [](const std::string&, int code) {
        // Any code but 200 asks for another try: 200 stores 0, while 503 stores 1.
        engine::PlayerPrefs::SetInt(PlayerPrefsConstants::CHECK_FORCE_UPDATE_VIP, code == 200 ? 0 : 1);
    });
}

// A line that arrives while there is no client is dropped, not queued.
void ReportToServer(const std::string& line) {
    if (GameClient* client = GameClient::Instance) client->backUpClient().LogExceptionToServer(line);
}

} // namespace

void ServerWiring::Install() {
    // A reference to the shared hooks, not a copy: the assignments below take effect for the state
    // layer at once.
    StateHooks& h = StateServices::Hooks();
    h.autoSaveToCloud = [](const std::string& reason) {
        if (GameClient* client = GameClient::Instance) client->backUpClient().AutoSaveToCloud(reason);
    };
    h.isAuthenticated = [] { return SocialManager::Instance && SocialManager::Instance->Logins().IsAuthenticated(); };
    // The lambda returns its own string, and an empty one when there is no social manager, so
    // callers have to accept an empty id.
    h.loginUserId = [] { return SocialManager::Instance ? SocialManager::Instance->Logins().GetUserID() : std::string(); };
    h.achievementsInit = [] {
        if (SocialManager::Instance) SocialManager::Instance->Achievements().Init();
    };
    h.facebookCheckLogAnalytics = [] {
        if (SocialManager::Instance) SocialManager::Instance->Facebooks().CheckLogAnalytics();
    };
    h.countryCode = [] { return SocialManager::Instance ? SocialManager::Instance->countryCode() : std::string(); };
    h.sendVipToServer = SendVip;
    h.logNotEnoughSource = [](const std::string& source, int id) {
        if (ZQAnalytics* a = ZQAnalytics::Instance) a->LogCustomNotEnoughSource(source, id);
    };
    h.logMoneyAchieve = [](const std::string& money, int64_t total) {
        if (ZQAnalytics* a = ZQAnalytics::Instance) a->LogCustomMoneyAchieve(money, total);
    };
    h.logMoneySpend = [](const std::string& money, int64_t total) {
        if (ZQAnalytics* a = ZQAnalytics::Instance) a->LogCustomMoneySpend(money, total);
    };
    h.crystalMineUpLevel = [](int level, const std::string& source) {
        if (ZQAnalytics* a = ZQAnalytics::Instance) a->CrystalMineUpLevel(level, source);
    };
    // Type and id travel as decimal text. The quantity becomes a float, which holds whole numbers
    // exactly only up to 16777216; larger ones may be rounded.
    h.itemGranted = [](const Data::BaseItem& item, const std::string& source, const std::string& sourceId) {
        if (ZQAnalytics* a = ZQAnalytics::Instance)
            a->LogResource("resource", std::to_string(item.Type), std::to_string(item.Id), static_cast<float>(item.Quantity),
                           source, sourceId, false);
    };

    RootScene::ServiceHooks& root = RootScene::Services();
    // The same function as the state's hook, so a report from either side updates the one resend
    // flag.
    root.tournamentSetVip = SendVip;
    root.logAchievedVip3 = [] {
        if (ZQAnalytics* a = ZQAnalytics::Instance) a->Tracker().LogAchievedVip3();
    };
    // InitFB() hands back the slot itself. This line stores the function and does not start
    // Facebook.
    Splash::InitFB() = [] {
        if (SocialManager::Instance) SocialManager::Instance->Facebooks().InitFB();
    };
    BaseButtonUI::logButtonClick = [](const std::string& category, const std::string& name, int value) {
        if (ZQAnalytics* a = ZQAnalytics::Instance) a->LogButtonClick(category, name, value);
    };
    LocalizeUtils::GetHooks().reportException = ReportToServer;
    // Static because SetRegion receives its address: a plain local would end with Install and
    // leave the clock a dangling pointer.
    static GameRegionClient region;
    FoundationServices::SetRegion(&region);
    BackupController::onBackupData = [] {
        if (ZQAnalytics* a = ZQAnalytics::Instance) a->BackupData();
    };
    // The day's backups and restores are counted in the player's daily record.
    BackupRestoreCounters::UseDailyRecord();
    RestoreController::onRestoreData = [] {
        if (ZQAnalytics* a = ZQAnalytics::Instance) a->RestoreData();
    };
    // A screen that needs the server account: the device's guest goes on as the guest it is
    // (made now when there is none); an account of the player's that this device has not
    // signed in is asked for through the login controller's question.
    PlayerService::loginController = [](std::function<void(bool)> done) {
        const UserInfo& info = BaseUser::Instance().UserInfoData();
        // An empty token counts as a guest whatever the provider says. This branch answers before
        // it returns, with the sign-in state as it stands right after EnsureGuestAccount.
        if (info.token_id.empty() || info.auth_provider == static_cast<int>(LoginProvider::GUEST)) {
            ServerSession::EnsureGuestAccount();
            if (done) done(ServerSession::IsSignedIn());
            return;
        }
        // Login's callback carries no result, so reaching it counts as success. `done` is captured
        // by copy, which keeps it usable after this function has returned.
        AndroidLoginController::Instance().Login([done] {
            if (done) done(true);
        });
    };
}
