/*
 * Runs the title screen: it loads the game's data behind a loading bar and then lets a tap through
 * to the home screen. A normal opening goes from StartLoadingGame through Login, UpdateUserName
 * and VerifyGameVersion to ReadData and DataStepDone, each step going on from the server's answer,
 * or at once when offline; a reload starts at ReadData. The bar's end calls ReadData too, so
 * canPlay and dataStepRunning_ keep the data step from running twice. canPlay opens the tap,
 * isComplete releases the routine that fills the bar, and barCompleted_ tells DataStepDone to show
 * the tap button itself.
 */
#include "meta/title/MainMenuScene.h"

#include <algorithm>
#include <exception>

#include "data/hub/BaseData.h"
#include "data/hub/DataStorage.h"
#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/events/LocalNotificationManager.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LanguageSettings.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/LoadingBar.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/util/DescriptionUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/heroroom/UpgradeManager.h"
#include "meta/shop/ads/AdsManager.h"
#include "meta/quests/features/RatingService.h"
#include "meta/title/WorldMapSettingScene.h"
#include "server/account/SocialUtils.h"
#include "server/analytics/ZQAnalytics.h"
#include "server/http/endpoints/ConfigZQHttpClient.h"
#include "server/http/services/DataService.h"
#include "state/shop/RandomEventAndBundle.h"
#include "state/records/AnalyticsData.h"
#include "state/user/BaseUser.h"
#include "state/user/Setting.h"
#include "state/user/TutorialData.h"
#include "state/user/UserInfo.h"

using engine::Object;

namespace {
// The title screen's analytics events: logged, and sent through the analytics layer when it runs.
template <class... A>
void LogTitleEvent(const char* name, A... values) {
    Log::Info(std::string("[Analytics] ") + name);
    if (ZQAnalytics* a = ZQAnalytics::Instance) a->LogEvent(name, values...);
}
} // namespace

MainMenuScene::DataStepFn& MainMenuScene::DataStep() {
    // A slot for another way of loading the data. ReadData hands the step a `done` callback to
    // call at its end, and runs DefaultDataStep when the slot is empty.
    static DataStepFn step;
    return step;
}

TitleNetwork& MainMenuScene::Network() {
    // One set of server calls shared by every title screen of the run. Each slot is tested before
    // use, so with nothing installed the title goes through offline.
    static TitleNetwork n;
    return n;
}

namespace {
// Asks the server through `call` when online and it is installed, and goes on with `next` on the
// answer (while the scene is there); goes on at once otherwise.
template <class... Answer, class Call>
void AskThen(MainMenuScene* scene, const Call& call, void (MainMenuScene::*next)()) {
    TitleNetwork& net = MainMenuScene::Network();
    // With no connection check installed the title counts as offline.
    const bool online = net.isConnect && net.isConnect();
    if (!online || !call) {
        (scene->*next)();
        return;
    }
    engine::Ref<MainMenuScene> self(scene);
    // Answer only names the parameter types the call's callback must accept; their values are
    // dropped, so a bad answer leads on just like a good one. If the scene is gone the chain ends
    // here.
    call([self, next](Answer...) {
        if (auto* s = self.Get()) (s->*next)();
    });
}
} // namespace

void MainMenuScene::DefaultDataStep() {
    DataStorage storage;
    // The tables come first, because the map count below is taken from the hub, and the player's
    // data is refreshed last, when everything it may draw on is loaded.
    storage.LoadData();
    // Without a map table of its own the campaign counts its map files.
    BaseData& hub = BaseData::Instance();
    if (hub.configMap.MaxNumberMap <= 0) hub.configMap.MaxNumberMap = int(hub.map_data.size());
    BaseUser::Instance().LoadData();
    DescriptionUtils::Init();
    BaseUser::Instance().RefreshData();
}

int MainMenuScene::GetVersionToInt(const std::string& version) {
    std::string digits;
    // The dots are dropped and the rest is read as one number: "1.4.2" becomes 142.
    for (char c : version)
        if (c != '.') digits += c;
    try {
        size_t used = 0;
        const int v = std::stoi(digits, &used);
        // stoi stops at the first character that is not a digit, so "1.4.2b" uses 3 of its 4
        // characters and gives 0. An empty or too large number throws and gives 0 as well.
        return used == digits.size() ? v : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

void MainMenuScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    auto* bg = ScreenWidgets::Image(canvas, "Background", {1280, 960}, {0, 0}, {1, 1, 1, 1});
    bg->SetSprite("Worldmap/title");
    ScreenWidgets::Label(canvas, "Logo", "Gatewatch", {800, 120}, {0, 200}, 72);
    versionLb = ScreenWidgets::Label(canvas, "VersionLb", "", {300, 40}, {-480, -320}, 22);
    // A see-through button of 1280 by 720 takes the tap anywhere. The language and news buttons
    // are made after it and so come later among the canvas's children.
    auto* tap = ScreenWidgets::Button(canvas, "ReadyGo", LocalizeUtils::GetText("default/tap_to_play"), {1280, 720},
                                      {0, 0}, {0, 0, 0, 0});
    readyGo = tap->gameObject();
    ScreenWidgets::OnClick(tap, this, &MainMenuScene::PlayGame);
    languageButton = ScreenWidgets::Button(canvas, "BtnLanguage", LocalizeUtils::GetText("setting/language"), {200, 60},
                                           {520, 320});
    languageButton->onClick().AddListener([] { SettingButton::OpenSceneSelectLanguage(); });
    auto* news = ScreenWidgets::Button(canvas, "BtnNews", LocalizeUtils::GetText("setting/news"), {200, 60}, {300, 320});
    ScreenWidgets::OnClick(news, this, &MainMenuScene::OnClickShowNewFeeds);
}

// The delayed start runs on this object and would call PlayGame on it after its end.
void MainMenuScene::OnDestroy() { autoStart_.Stop(); }

void MainMenuScene::OnSet(const std::any& data) {
    try {
        if (auto* t = versionLb.Get()) t->SetText("v" + appVersion);
        SetCanProcessBackKey(true);
        // The pointer form of any_cast gives null instead of throwing, so data that holds no bool
        // leaves isReloadData as it was.
        if (const bool* reload = std::any_cast<bool>(&data)) isReloadData = *reload;
        if (auto* r = readyGo.Get()) r->SetActive(false);
        // Cleared before the bar starts, since the bar's end sets it.
        barCompleted_ = false;
        engine::Ref<MainMenuScene> self(this);
        if (auto* bar = LoadingBar::Instance()) {
            bar->ShowLoadingMainMenu(httpTimeOut, 10, NoParamCallback::Owned(this, [self] {
                if (auto* s = self.Get()) s->HandleOnLoadingComplete();
            }));
            bar->UpdateProgress(60);
        }
        if (isReloadData) {
            if (auto* m = NxSceneManager::Instance()) m->DestroyScenesFrom(WorldMapSettingScene::SCENE_NAME);
            // Both flags must fall before the next two calls: ReadData returns at once while
            // canPlay is set, and the routine would fill the bar at once if isComplete still stood
            // from the last load.
            canPlay = false;
            isComplete = false;
            StartRoutine(IEFakeLoading());
            ReadData();
        } else {
            BaseUser::Instance().LoadVersionData();
            StartLoadingGame();
        }
        // The world map asks for ads once after each opening of the title screen.
        if (AdsManager* ads = AdsManager::Instance) ads->SetFirstReloadAds(false);
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

void MainMenuScene::StartLoadingGame() {
    canPlay = false;
    isComplete = false;
    StartRoutine(IEFakeLoading());
    // A player who never chose a language starts in the desktop's, where the game has it.
    LanguageSettings::SetDefaultLanguageFromDevice();
    // The profile is needed before Login, whose answer writes the first-login mark into it. The
    // rest of the player's data waits for the data step.
    BaseUser::Instance().LoadUserInfoData();
    BaseUser::Instance().LoadSettingData();
    Log::Info("[MainMenu] Update region");
    TitleNetwork& net = Network();
    const bool online = net.isConnect && net.isConnect();
    engine::Ref<MainMenuScene> self(this);
    // Decides who calls Login: the region's answer when one is asked for, otherwise the last line
    // of this method. Without the test Login would run twice. The region's own values are not used
    // here.
    const bool askRegion = online && net.getRegion;
    if (askRegion) {
        net.getRegion([self](bool, std::string) {
            if (auto* s = self.Get()) s->Login();
        });
    }
    Log::Info("[MainMenu] Get Config ZQ");
    // Runs beside the login chain and no step waits for it. The handler needs no scene, so its
    // answer is applied even after the title has closed.
    if (online && net.getConfig) net.getConfig(&MainMenuScene::ApplyRemoteSettings);
    if (!askRegion) Login();
}

void MainMenuScene::ApplyRemoteSettings(bool success, const ConfigInfo* config) {
    if (!success || !config) return;
    RandomEventAndBundle& offers = RandomEventAndBundle::Instance();
    // A configuration without the after-battle offer values (read as 0) keeps the shipped ones.
    if (config->rate_show_popup_sale_endgame > 0) offers.rateShowEndGame = config->rate_show_popup_sale_endgame;
    if (config->limit_level_show_popup_sale > 0) offers.limitLevelCampaign = config->limit_level_show_popup_sale;
    if (config->period_of_time_show_popup_sale > 0) offers.SetPeriodOfTimeSecond(config->period_of_time_show_popup_sale);
    ConfigData& cfg = BaseData::Instance().configData;
    cfg.enableCompensation = config->enable_compensation;
    cfg.versionCompensation = config->version_compensation;
    cfg.platformCompensation = config->platform_compensation;
    // The list is optional: it is created on the first configuration and emptied on later ones, so
    // rewards do not pile up.
    if (!cfg.listReward) cfg.listReward.emplace();
    cfg.listReward->clear();
    const std::vector<int>& values = config->reward_compensation;
    // The rewards come as one flat list in groups of three: six values make two rewards. An empty
    // list, or one of four values, switches the compensation off again, although the server's flag
    // was copied above.
    if (values.empty() || values.size() % 3 != 0) {
        engine::Console::Error("Reward Compensation Invalidate!");
        cfg.enableCompensation = false;
        return;
    }
    try {
        for (size_t i = 0; i + 2 < values.size(); i += 3)
            cfg.listReward->push_back(ConfigReward{values[i], values[i + 1], values[i + 2]});
    } catch (const std::exception& e) {
        cfg.enableCompensation = false;
        Log::Error(std::string("[Config ZQ] Get Config ZQ parse json error: ") + e.what());
    }
}

void MainMenuScene::Login() {
    Log::Info("[MainMenu] Login");
    if (auto* bar = LoadingBar::Instance()) bar->UpdateTimeRemain(httpTimeOut);
    engine::Ref<MainMenuScene> self(this);
    auto after = [self](bool result) {
        UserInfo& info = BaseUser::Instance().UserInfoData();
        // A failed or offline login sets the mark, a successful one clears it. This is saved even
        // when the scene has gone; only the step after it needs the scene.
        info.SetUserIgnoreFirstLogin(!result);
        info.AddStackSaveData();
        LogTitleEvent(AnalyticsConstants::ANALYTICS_EVENT_LOGIN_RESULT, result);
        if (auto* s = self.Get()) s->UpdateUserName();
    };
    TitleNetwork& net = Network();
    const bool online = net.isConnect && net.isConnect();
    if (online && net.silentLogin) net.silentLogin(after);
    else after(false);
}

void MainMenuScene::UpdateUserName() {
    Log::Info("[MainMenu] Update User Name from server");
    // The int is the type of the answer's one parameter, which is not looked at here.
    AskThen<int>(this, Network().getPlayerData, &MainMenuScene::VerifyGameVersion);
}

void MainMenuScene::VerifyGameVersion() {
    // The bar can run out while the server is still answering, and its end then loads the data. A
    // late answer stops here and does not touch the bar's time again.
    if (canPlay) return;
    Log::Info("[MainMenu] Verify Game Version");
    if (auto* bar = LoadingBar::Instance()) bar->UpdateTimeRemain(httpTimeOut);
    AskThen(this, Network().verifyVersion, &MainMenuScene::ReadData);
}

void MainMenuScene::ReadData() {
    // Two routes lead here, the version answer and the end of the bar. canPlay means the data is
    // loaded, dataStepRunning_ that a step is under way.
    if (canPlay || dataStepRunning_) return;
    Log::Info("[MainMenu] Read game local data");
    // Raised before the step starts, because a step may call `done` before it returns, as the
    // default one does, and DataStepDone ignores a call made while the flag is down.
    dataStepRunning_ = true;
    engine::Ref<MainMenuScene> self(this);
    auto done = [self] {
        if (auto* s = self.Get()) s->DataStepDone();
    };
    try {
        if (auto& step = DataStep()) step(done);
        else {
            DefaultDataStep();
            done();
        }
    } catch (const std::exception& e) {
        // The tap then says the game cannot start; the world map is not opened.
        Log::Exception(e);
        // Lowered so that a later call, such as the one from the bar's end, can try again.
        // isComplete stays false, so the fill routine goes on waiting.
        dataStepRunning_ = false;
    }
}

void MainMenuScene::DataStepDone() {
    // A second `done` for the same step is ignored, so nothing below is counted twice.
    if (!dataStepRunning_) return;
    dataStepRunning_ = false;
    ++dataSteps;
    // The star upgrades are read and handed to the gated apply (it acts once per run and after a
    // restore of the saved state).
    UpgradeManager& upgrades = UpgradeManager::Instance();
    upgrades.ReadUpgradeData();
    upgrades.ApplyUpgrade();
    // The rating counters of this run, once the quests are built (whichever data step ran).
    RatingService::Instance().Init();
    BaseUser::Instance().SettingData().ApplyLanguage();
    LogTitleEvent(AnalyticsConstants::ANALYTICS_EVENT_CAN_CLICK_TAP_TO_PLAY);
    AnalyticsData& analytics = BaseUser::Instance().AnalyticData();
    // The first data step of this run of the application counts a game start and a title load;
    // a title screen opened again in the same run does not.
    DataService& dataService = DataService::Instance();
    if (dataService.CheckFirstLoadData()) {
        analytics.AddSessionNumber(1);
        analytics.AddStackSaveData();
        dataService.AddNumberLoadMainMenu(1);
    }
    if (ZQAnalytics* a = ZQAnalytics::Instance) {
        if (!a->IsInited()) a->Init();
        a->LogLoyalUser();
    }
    // A player who has not played before is taken into the game after a delay without a tap. The
    // mark is set now, so this happens once per saved state, and any earlier delayed start is
    // stopped first.
    if (!analytics.CheckPlayedGame()) {
        analytics.SetPlayedGame(1);
        analytics.AddStackSaveData();
        autoStart_.Stop();
        autoStart_ = StartRoutine(IEAutoStartGame());
    }
    if (auto* b = languageButton.Get()) b->SetInteractable(true);
    // Set at the end, so that an exception above leaves the tap closed and the bar waiting.
    canPlay = true;
    isComplete = true;
    // The bar went before the data step ended: the screen is ready now.
    if (barCompleted_)
        if (auto* r = readyGo.Get()) r->SetActive(true);
}

// Looks once a frame whether the data step has ended, then cuts the bar's remaining time to 1 and
// sends it to 100. If the step never ends, the bar still finishes through its own time limit.
engine::Routine MainMenuScene::IEFakeLoading() {
    Log::Info("[MainMenu] IEWaitStartGame");
    while (!isComplete) co_await engine::NextFrame{};
    Log::Info("[Loading] Finish loading");
    if (auto* bar = LoadingBar::Instance()) {
        bar->UpdateTimeRemain(1);
        bar->UpdateProgress(100);
    }
}

engine::Routine MainMenuScene::IEAutoStartGame() {
    co_await engine::WaitForSeconds{TIME_DELAY_AUTO_PLAY_GAME};
    // Goes the same way as a tap, version check included.
    PlayGame();
}

void MainMenuScene::HandleOnLoadingComplete() {
    Log::Info("OnLoadingComplete");
    // Must come before ReadData: a step that ends later finds it set and shows the tap button
    // itself.
    barCompleted_ = true;
    if (!canPlay) {
        Log::Info("[WhileTimeOut] Set data local");
        // Time ran out before the server steps were through, so the game goes on with the local
        // data.
        ReadData();
    }
    if (auto* m = NxSceneManager::Instance()) m->HideLoading(false);
    // The default step finishes inside ReadData, so canPlay is already true here. With a longer
    // step the button stays hidden until DataStepDone.
    if (auto* r = readyGo.Get()) r->SetActive(canPlay);
    // This run's version verdict asks for an update: the question instead of the news.
    if (DataService::Instance().CheckCanUpdateClient()) {
        PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("social/require_update_client"), [](bool yes) {
            if (yes) SocialUtils::OpenStoreLink();
        });
        return;
    }
    CheckAndShowNewsFeed();
}

void MainMenuScene::CheckAndShowNewsFeed() {
    const std::string text = LocalizeUtils::GetText("news_feed/news_feed");
    if (text.empty()) return;
    // The length in characters (a letter with an accent is one), not in bytes of its encoding.
    const int length = int(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    // The length stands in for the text itself: news of the same length as the last counts as
    // already seen.
    if (length == engine::PlayerPrefs::GetInt(COUNT_NEWSFEED_CHECK, 0)) return;
    // Stored before the tutorial check, so news that arrives during the first tutorial is not
    // opened by itself later; the button still shows it.
    engine::PlayerPrefs::SetInt(COUNT_NEWSFEED_CHECK, length);
    if (BaseUser::Instance().TutorialData().IsCompletFirstTutorial()) OnClickShowNewFeeds();
}

void MainMenuScene::OnClickShowNewFeeds() {
    auto* m = NxSceneManager::Instance();
    // The button and the automatic opening both come here, and the test keeps a second copy from
    // being opened.
    if (m && !m->IsSceneInAnyStack("NewsFeedScene")) m->PopUp("NewsFeedScene");
}

void MainMenuScene::OnBackKeyPressed() {
    PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_exit"), [](bool yes) {
        if (yes) engine::Runtime::Get().Quit();
    });
}

void MainMenuScene::PlayGame() {
    // A tap and the delayed start both end here; stopping the routine keeps it from starting the
    // game again after a tap.
    autoStart_.Stop();
    LogTitleEvent(AnalyticsConstants::EVENT_PRESS_TAP_TO_PLAY);
    const int verdict = engine::PlayerPrefs::GetInt(VERIFY_CLIENT_CODE, 0);
    const int storedVersion = engine::PlayerPrefs::GetInt(VERIFY_CLIENT_VERSION, 0);
    const int current = GetVersionToInt(appVersion);
    // From the first tap on, reminders are scheduled whenever the game goes to the background.
    auto allowNotifications = [] {
        if (auto* n = LocalNotificationManager::Instance()) n->CanPushNotification = true;
    };
    // The stored verdict holds only for the version it was stored with, or an older one. With 142
    // stored, version 142 is held back, while 150 passes even though the old verdict is still in
    // the preferences.
    if (verdict == 2 && current <= storedVersion) {
        PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("social/require_update_client"), [](bool yes) {
            if (yes) SocialUtils::OpenStoreLink();
            // Quits on either answer; a yes opens the store first. The same question at the end of
            // loading lets the player stay.
            engine::Runtime::Get().Quit();
        });
        allowNotifications();
        return;
    }
    if (canPlay) {
        LogTitleEvent(AnalyticsConstants::EVENT_CLICK_TAP_TO_PLAY);
        if (auto* m = NxSceneManager::Instance()) m->GoHome();
    } else {
        // Reached when the data step failed or is still running; the player stays on the title.
        PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/server_maintain"));
    }
    allowNotifications();
}
