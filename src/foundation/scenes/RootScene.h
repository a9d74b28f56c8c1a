#pragma once
// The game's scene manager on the first scene: the manager's own start (cameras, containers, the
// loading overlay, then the title screen "MainMenu"), the frame-rate counter and the log viewer
// switch, the home shield, and three application-wide reactions: a restore empties the cached
// texts, a new VIP level shows its notice (once the first tutorial is done), sets the day's free
// tournament entries and tells the tournament service, and a pause of the application is posted
// to the dispatcher.
//
// What those reactions need of later layers (the player's records, VIP bonuses, the tournament,
// analytics, the main-menu data step, the quests) comes through Services(), which those layers
// fill at start-up; each unset service does nothing (the checks answer "no").
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "foundation/scenes/NxSceneManager.h"

class ShieldUI;

class RootScene : public NxSceneManager {
public:
    struct ServiceHooks {
        std::function<void()> mainMenuInit;             // the main-menu data step
        std::function<void()> questInit;                // quests read and texts refreshed
        std::function<bool()> isCompleteFirstTutorial;  // the player's tutorial record
        std::function<int()> currentVip;                // the current VIP level
        // The VIP bonus of a kind (a VipBuffType value) on a base value.
        std::function<float(float baseValue, int vipBuffType)> vipValueBonus;
        std::function<void(int)> setFreeTournamentEntries;  // the daily record, queued for saving
        std::function<void(int)> tournamentSetVip;
        std::function<void()> logAchievedVip3;
    };
    static ServiceHooks& Services();
    static constexpr int VIP_BUFF_TOURNAMENT_ENERGY = 1; // BonusTournamentEnergyNewDay

    static RootScene* Instance();

    engine::Ref<engine::Object> LogGo;
    engine::Ref<ShieldUI> ShieldBg;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void OnFirstSceneLoad() override;
    void ShowHomeShield(const std::string& sceneName) override;
    void HideHomeShield(const std::string& sceneName) override;
    // "Root scene init", then the main-menu data step and the quests' set-up.
    void Init();
    void UpdateSortOrderCanvasHomeScene(int order);

    void OnNewVipChange();
    void OnRestoreData();

private:
    NoParamCallback vipHandler_, restoreHandler_;
};

// The frame-rate counter: one green line at the top left, "{ms} ms ({fps} fps)", the frame time
// smoothed by a tenth of each change and the frame rate averaged over half a second.
class FPS : public engine::Component {
public:
    float updateInterval = 0.5f;
    void Awake() override;
    void Update() override;
    const std::string& text() const { return text_; }

private:
    engine::Ref<engine::Object> label_;
    float deltaTime_ = 0, accum_ = 0, timeLeft_ = 0;
    int frames_ = 0;
    float fps_ = 0;
    std::string text_;
};

// Starts the Facebook layer and sets the device up when the first scene starts.
class Splash : public engine::Component {
public:
    static std::function<void()>& InitFB();
    void Start() override;
};
