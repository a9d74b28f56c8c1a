#pragma once
// The title screen "MainMenu". Behind its loading bar it runs the start-up chain: region and
// server time, a silent login with the stored account, the player's server name, the version
// gate, then the data step (every static table, the whole saved state, the star upgrades, the
// description words, the refresh of the saved records). Without a connection every network step
// is skipped. When the bar completes the tap-to-play object shows; a tap opens the world map. A
// player who has never played is started by itself after a short delay.
#include <any>
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"

struct ConfigInfo;

// What the chain asks of the server layer; the defaults answer as a device without a connection.
struct TitleNetwork {
    std::function<bool()> isConnect = [] { return false; };
    std::function<void(std::function<void(bool, std::string)>)> getRegion;
    std::function<void(std::function<void(bool)>)> silentLogin;
    std::function<void(std::function<void(int)>)> getPlayerData;
    std::function<void(std::function<void()>)> verifyVersion;
    // The remote game settings, asked beside the chain (nothing waits for them).
    std::function<void(std::function<void(bool, const ConfigInfo*)>)> getConfig;
};

class MainMenuScene : public NxController {
public:
    static constexpr float TIME_DELAY_AUTO_PLAY_GAME = 4.0f;
    static constexpr const char* VERIFY_CLIENT_CODE = "verify_client_code";
    static constexpr const char* VERIFY_CLIENT_VERSION = "verify_client_version";
    static constexpr const char* COUNT_NEWSFEED_CHECK = "count_newsfeed_check";

    // The data step, which calls `done` when it has finished (at once or on a later frame); the
    // start-up installs the game's own (tables, saved state, hero stats). Empty: DefaultDataStep.
    using DataStepFn = std::function<void(std::function<void()> done)>;
    static DataStepFn& DataStep();
    // The data step as this screen runs it without one installed.
    static void DefaultDataStep();
    static TitleNetwork& Network();
    // The application version as text ("1.0.0") and the HTTP time-out that the bar waits for.
    static inline std::string appVersion = "1.0.0";
    static inline float httpTimeOut = 15.0f;

    engine::Ref<engine::Object> readyGo;
    engine::Ref<engine::ui::Button> languageButton;
    engine::Ref<engine::ui::Text> versionLb;
    bool canPlay = false;
    bool isComplete = false;
    bool isReloadData = false;
    int dataSteps = 0;  // data steps run by this screen

    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnBackKeyPressed() override;
    void OnDestroy() override;
    void PlayGame();
    void OnClickShowNewFeeds();
    void HandleOnLoadingComplete();
    bool AutoStartArmed() const { return autoStart_.IsRunning(); }

    static int GetVersionToInt(const std::string& version);
    // Takes the remote game settings in: the sale pop-up limits and the compensation settings and
    // rewards. A failed reply changes nothing; a reward list that is no set of triples switches
    // the compensation off.
    static void ApplyRemoteSettings(bool success, const ConfigInfo* config);

private:
    void StartLoadingGame();
    void Login();
    void UpdateUserName();
    void VerifyGameVersion();
    void ReadData();
    void DataStepDone();
    bool dataStepRunning_ = false;
    bool barCompleted_ = false;
    void CheckAndShowNewsFeed();
    engine::Routine IEFakeLoading();
    engine::Routine IEAutoStartGame();
    engine::RoutineHandle autoStart_;
};
