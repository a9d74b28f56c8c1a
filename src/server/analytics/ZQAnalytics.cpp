/*
 * Checks whether tracking is allowed, then passes what the player did along one of two paths.
 * Fixed events go to the attribution tracker, which sends them through the uploader given to it in
 * Awake; free-form named events go straight to the uploader. Awake must come first, as it creates
 * the tracker, and Init then starts it once. Update gives the uploader its time, and OnDestroy
 * takes back the shared pointers. The static helpers at the end only compute stage numbers and
 * names.
 */
#include "server/analytics/ZQAnalytics.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <map>
#include <sstream>

#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/Log.h"
#include "state/framework/StateServices.h"
#include "state/records/AnalyticsData.h"
#include "state/progress/Info.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"
#include "state/user/UserInfo.h"

ZQAnalytics* ZQAnalytics::Instance = nullptr;

void ZQAnalytics::Awake() {
    Instance = this;
    // The tracker keeps the plain address of uploader_, so the uploader must live longer. The
    // member order in the class ensures this too: uploader_ is declared first and so destroyed
    // last.
    tracker_ = std::make_unique<ZQAppsFlyerAnalytics>(&uploader_);
}

void ZQAnalytics::OnDestroy() {
    // Cleared only when it still points here, so destroying an older facade doesn't unhook a newer
    // one.
    if (Instance == this) Instance = nullptr;
    // The cached pointer must go before the tracker is freed, or later calls through Appsflyer()
    // would use a dead object.
    if (appsflyer == tracker_.get()) appsflyer = nullptr;
    tracker_.reset();
}

void ZQAnalytics::Update() {
    // The steady clock never runs backwards, so a change of the system time can't disturb the
    // intervals. The value is in seconds and has no meaning as a date.
    double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    uploader_.Tick(now);
}

void ZQAnalytics::SetDataDir(const std::string& dataDir) {
    // An empty folder is passed on as an empty file name, rather than as the bare queue name,
    // which would point into the working directory.
    uploader_.SetQueueFile(dataDir.empty() ? std::string()
                                           : (std::filesystem::path(dataDir) / AnalyticsUploader::QUEUE_FILE_NAME).string());
}

bool ZQAnalytics::IsValidTracking() const {
    // A normal build always tracks. A test build tracks only when the user's mail is in the tester
    // list, compared exactly, including case; an empty mail is refused even if the list holds an
    // empty entry.
    if (!IsTestBuild) return true;
    const std::string& mail = BaseUser::Instance().UserInfoData().Gmail;
    return !mail.empty() && std::find(TestEmails.begin(), TestEmails.end(), mail) != TestEmails.end();
}

void ZQAnalytics::Init() {
    if (isInit) return;
    // Set before the start, so a repeated call can't send the session event twice.
    isInit = true;
    // The qualified name calls the base version; a plain Init() would call this method again.
    BaseTracking::Init();
}

void ZQAnalytics::AddStartCount() {
    AnalyticsData& a = BaseUser::Instance().AnalyticData();
    a.SetStartMapCount(a.StartMapCount + 1);
    a.AddStackSaveData();
}

// When tracking is refused, nothing is counted either. Without a tracker the event is skipped, but
// the start is still counted for challenge and campaign maps. Exceptions end in the log, so they
// can't stop the map from starting.
void ZQAnalytics::StartMap(GameMode gameMode, DifficultyType type, int id, int) {
    if (!IsValidTracking()) return;
    try {
        ZQAppsFlyerAnalytics* t = Appsflyer();
        switch (gameMode) {
            case GameMode::CHALLENGE:
                // A challenge has no event of its own and is reported as a hell map, whatever
                // difficulty was passed.
                if (t) t->StartHellMap(id);
                AddStartCount();
                break;
            case GameMode::TOURNAMENT:
                if (t) t->StartTournament();
                break;
            case GameMode::CAMPAIGN:
                if (t) {
                    if (type == DifficultyType::HELL) t->StartHellMap(id);
                    else if (type == DifficultyType::NIGHTMARE) t->StartNightmareMap(id);
                    else if (type == DifficultyType::NORMAL) t->StartNormalMap(id);
                }
                AddStartCount();
                break;
            default: break;
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("[Analytics] StartMap: ") + e.what());
    }
}

void ZQAnalytics::LogPassMapNormal(int level) {
    if (IsValidTracking() && Appsflyer()) Appsflyer()->LogPassMapNormal(level);
}
void ZQAnalytics::LogPassMapHell(int level) {
    if (IsValidTracking() && Appsflyer()) Appsflyer()->LogPassMapHell(level);
}
void ZQAnalytics::LogFirstPlayTournament() {
    if (IsValidTracking() && Appsflyer()) Appsflyer()->LogFirstTournament();
}
void ZQAnalytics::LoginFacebook(bool success) {
    if (IsValidTracking() && Appsflyer()) Appsflyer()->LoginFacebook(success);
}
void ZQAnalytics::LogLoyalUser() {
    if (!IsValidTracking() || !Appsflyer()) return;
    // Hands over the raw counts; the tracker holds the thresholds. A missing preference counts as
    // 0 videos.
    Appsflyer()->CheckAndUpdateLoyalUser(BaseUser::Instance().ShopData().NumberBuyIAP,
                                         engine::PlayerPrefs::GetInt("reward_video_count", 0));
}
void ZQAnalytics::LogRewardedVideo(int, const int* adsType) {
    if (!IsValidTracking() || !Appsflyer()) return;
    Appsflyer()->RewardedComplete(adsType, BaseUser::Instance().InfoData().GetMapIdCurrent());
}

void ZQAnalytics::LogIapPurchaseSuccess(const PurchasedProduct* product) {
    if (!IsValidTracking()) return;
    try {
        // Thrown to reach the handler below, so a missing record becomes a log line and the caller
        // notices nothing.
        if (!product) throw std::runtime_error("no product record");
        std::ostringstream revenue;
        // Streaming drops trailing zeros: 4.99 becomes "4.99", where std::to_string would give
        // "4.990000".
        revenue << static_cast<float>(product->localizedPrice);
        if (Appsflyer())
            Appsflyer()->PurChase(revenue.str(), product->isoCurrencyCode, "1", product->localizedTitle, product->transactionID);
    } catch (const std::exception& e) {
        Log::Error(std::string("[Analytics] LogIapPurchaseSuccess: ") + e.what());
    }
}

void ZQAnalytics::LogEventValues(const std::string& name, const std::vector<std::string>& values) {
    if (!IsValidTracking() || name.empty()) return;
    std::map<std::string, std::string> named;
    // Names come from the position: "a" and "b" become p0=a and p1=b. With no values a null
    // pointer is passed instead of an empty map.
    for (size_t i = 0; i < values.size(); ++i) named["p" + std::to_string(i)] = values[i];
    uploader_.SendEvent(name, named.empty() ? nullptr : &named);
}

void ZQAnalytics::LogEventInternal(const std::string& name, const std::vector<FireBaseParameter>& parameters) {
    if (!IsValidTracking() || name.empty()) return;
    std::map<std::string, std::string> named;
    // A name that occurs twice keeps its last value. Doubles are written with six decimals, so 0.5
    // is sent as "0.500000".
    for (const FireBaseParameter& p : parameters) {
        switch (p.type) {
        case FireBaseParameter::FireBaseParameterType::String: named[p.parameterName] = p.parameterStringValue; break;
        case FireBaseParameter::FireBaseParameterType::Long: named[p.parameterName] = std::to_string(p.parameterLongValue); break;
        case FireBaseParameter::FireBaseParameterType::Double: named[p.parameterName] = std::to_string(p.parameterDoubleValue); break;
        }
    }
    uploader_.SendEvent(name, named.empty() ? nullptr : &named);
}

void ZQAnalytics::LogTextureFormatSupport() { engine::PlayerPrefs::SetInt("check_support_texture", 1); }

// The difficulty fills the thousands and the map the tens: type value 2 with map 5 gives 2050.
int ZQAnalytics::GetFullStageIdConvert(int mapId, DifficultyType type) { return static_cast<int>(type) * 1000 + mapId * 10; }

int ZQAnalytics::GetFullStageIdConvert(int mapId, int star) {
    const StateContent& c = StateServices::Content();
    // The higher limit is tested first, since a star above it is above the lower one too. With
    // limits 3 and 6, star 7 gives 2000, star 4 gives 1000 and star 3 gives 0; map 12 with star 4
    // is then 1120.
    int base = star > c.MaxNumberStarNightmare ? 2000 : star > c.MaxNumberStarNormal ? 1000 : 0;
    return base + mapId * 10;
}

int ZQAnalytics::GetStarConvert(int star) {
    const StateContent& c = StateServices::Content();
    // Turns the running star number into the star within its difficulty. With limits 3 and 6, star
    // 7 becomes 1, star 5 becomes 2 and star 3 stays 3.
    if (star > c.MaxNumberStarNightmare) return star - c.MaxNumberStarNightmare;
    if (star > c.MaxNumberStarNormal) return star - c.MaxNumberStarNormal;
    return star;
}

std::string ZQAnalytics::GetGameModeName(GameMode mode, int id) {
    const char* p = mode == GameMode::CAMPAIGN     ? "map_campaign_"
                    : mode == GameMode::TOURNAMENT ? "map_tournament_"
                    : mode == GameMode::HERO_TRIAL ? "map_trialhero_"
                    : mode == GameMode::CHALLENGE  ? "map_challenge_"
                                                   : "map_something_";
    return p + std::to_string(id);
}

std::string ZQAnalytics::GetDiffycultyName(DifficultyType type) {
    switch (static_cast<int>(type)) {
        case 0: return "normal";
        case 1: return "nighmare";
        case 2: return "hell";
        default: return "something";
    }
}
