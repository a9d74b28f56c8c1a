#pragma once
// The analytics facade: the one entry through which the game reports what the player does.
//
// Most operations are hooks that accept their arguments and do nothing; those that act forward
// to the attribution tracker, and only while tracking is allowed (IsValidTracking). Nothing is
// ever returned to the caller and nothing is thrown.
//
// On the desktop the facade owns the tracker and its uploader (AnalyticsUploader): events are
// sent in batches to our game server and kept in the data folder while offline. It is a
// component so that its Update sends the batches.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "server/analytics/AnalyticsConstants.h"
#include "server/analytics/AnalyticsUploader.h"
#include "server/analytics/ZQAppsFlyerAnalytics.h"
#include "state/framework/StateTypes.h"

using Data::DifficultyType;
using Data::GameMode;

struct FireBaseParameter {
    enum class FireBaseParameterType { String = 0, Long = 1, Double = 2 };
    FireBaseParameterType type = FireBaseParameterType::String;
    std::string parameterName;
    std::string parameterStringValue;
    int64_t parameterLongValue = 0;
    double parameterDoubleValue = 0;
    FireBaseParameter(std::string name, std::string value)
        : type(FireBaseParameterType::String), parameterName(std::move(name)), parameterStringValue(std::move(value)) {}
    FireBaseParameter(std::string name, int64_t value)
        : type(FireBaseParameterType::Long), parameterName(std::move(name)), parameterLongValue(value) {}
    FireBaseParameter(std::string name, double value)
        : type(FireBaseParameterType::Double), parameterName(std::move(name)), parameterDoubleValue(value) {}
};

// The store's record of a completed purchase, as the purchase event reads it.
struct PurchasedProduct {
    double localizedPrice = 0;
    std::string isoCurrencyCode;
    std::string localizedTitle;
    std::string transactionID;
};

class ZQAnalytics : public engine::Component, public BaseTracking {
public:
    static ZQAnalytics* Instance;
    // The build's test switch and its tester e-mails (settings of the game constants).
    static inline bool IsTestBuild = false;
    static inline std::vector<std::string> TestEmails;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The queue file of the uploader (under the data folder).
    void SetDataDir(const std::string& dataDir);
    AnalyticsUploader& Uploader() { return uploader_; }
    ZQAppsFlyerAnalytics& Tracker() { return *tracker_; }

    bool IsValidTracking() const;
    void Init() override;
    bool IsInited() const { return isInit; }

    void StartMap(GameMode gameMode, DifficultyType type, int id, int starCurrent);
    void ReplayMap(GameMode gameMode, DifficultyType type, int id) { StartMap(gameMode, type, id, 0); }
    void LogPassMapNormal(int level);
    void LogPassMapHell(int level);
    void LogFirstPlayTournament();
    void LoginFacebook(bool success);
    void LogLoyalUser();
    // `adsType` null: no ad service.
    void LogRewardedVideo(int placementType, const int* adsType);
    void LogIapPurchaseSuccess(const PurchasedProduct* product);
    void LogTextureFormatSupport();

    // A named event with its parameters in order (named "p0", "p1", ...), sent through the
    // uploader while tracking is allowed.
    template <class... A>
    void LogEvent(const std::string& name, A&&... args) {
        LogEventValues(name, std::vector<std::string>{ParameterText(std::forward<A>(args))...});
    }
    void LogEventValues(const std::string& name, const std::vector<std::string>& values);
    // A named event with named parameters.
    void LogEventInternal(const std::string& name, const std::vector<FireBaseParameter>& parameters);

    // Hooks (accepted and dropped).
    void LogResource(const std::string&, const std::string&, const std::string&, float, const std::string&,
                     const std::string&, bool) {}
    void LogButtonClick(const std::string&, const std::string&, int) {}
    void LogViewItem(const std::string&, const std::string&, const std::string&) {}
    void LogPresentItem(const std::string&, const std::string&, const std::string&) {}
    void LogStageStart(int, DifficultyType) {}
    void LogStageEnd(int, DifficultyType, bool, int) {}
    void CheckLogUnlockStage(int, int, int) {}
    void ReplayCampaign(GameMode, DifficultyType, int, int) {}
    void ReplayTournament(int, int) {}
    void ReplayTrialHero(int, int, int) {}
    void SelectHero(int, GameMode, DifficultyType) {}
    void LogPlayTrialHero(int) {}
    void LogPlayTournament(const std::string&, int64_t, int64_t, float) {}
    void LogRollHeroTournament(int) {}
    void LogRollStatTournament(int) {}
    void LogUpgradeStatTournament(int) {}
    void LogFirstTutorialStartEvent() {}
    void LogFirstTutorialEndEvent() {}
    void LogStartTutoralEvent(const std::string&) {}
    void LogCompleteTutorialEvent(const std::string&) {}
    void LogSkiptutorialEvent(const std::string&) {}
    void LogLoginEvent() {}
    void LogTapToPlay() {}
    void LogUnlockAchievement(const std::string&) {}
    void LogHeroLevelUp(int, const std::string&) {}
    void CrystalMineUpLevel(int, const std::string&) {}
    void LogCustomCrystalMine(int) {}
    void LogCustomMoneyAchieve(const std::string&, int64_t) {}
    void LogCustomMoneySpend(const std::string&, int64_t) {}
    void LogCustomNotEnoughSource(const std::string&, int) {}
    void LogEarnVirtualCurrency(const std::string&, const std::string&, const std::string&, float, const std::string&,
                                const std::string&) {}
    void LogSpentVirtualCurrency(const std::string&, const std::string&, const std::string&, float, const std::string&,
                                 const std::string&) {}
    void LogBuyVirtualCurrency(const std::string&, const std::string&, const std::string&, float, const std::string&,
                               const std::string&) {}
    void LogLevelProperty() {}
    void BackupData() {}
    void RestoreData() {}

    static int GetFullStageIdConvert(int mapId, DifficultyType type);
    static int GetFullStageIdConvert(int mapId, int star);
    static int GetStarConvert(int star);
    static std::string GetGameModeName(GameMode gameMode, int id);
    static std::string GetDiffycultyName(DifficultyType type);

private:
    static std::string ParameterText(const std::string& v) { return v; }
    static std::string ParameterText(const char* v) { return v ? v : ""; }
    static std::string ParameterText(bool v) { return v ? "true" : "false"; }
    template <class N, class = std::enable_if_t<std::is_arithmetic_v<std::decay_t<N>>>>
    static std::string ParameterText(N v) {
        return std::to_string(v);
    }
    void AddStartCount();
    bool isInit = false;
    AnalyticsUploader uploader_;
    std::unique_ptr<ZQAppsFlyerAnalytics> tracker_;
};
