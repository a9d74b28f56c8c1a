#pragma once
// The tournament screen ("TournamentScene"): the open chain (connection, version, login, name,
// configuration), then rank, season, time left, energy, the banned hero, the buffed heroes and
// four ranking tabs; from it the player plays, collects season rewards, opens the reward table,
// the hero-buff popup and the rules. Also the set-name popup and the rules popup.
#include <array>
#include <string>

#include "battle/game/RewardGamePlayData.h"
#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"
#include "liveops/tournament/TournamentRanking.h"
#include "liveops/tournament/TournamentRecords.h"

namespace engine::ui {
class InputField;
} // namespace engine::ui
class CheckWaitConnect;

namespace Tournament {

// The banned hero and the buffed heroes on the screen.
class TournamentHeroUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> heroBannedUI, statBuffIcon;
    std::array<engine::Ref<engine::ui::Image>, 2> heroesBuffUI;
    engine::Ref<engine::Object> buffHeroBadgeUI;
    void SetData();
};

class TournamentScene : public NxController {
public:
    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void OnClickPlayBtn();
    void OnClickRewardBtn();
    void OnClickCollectBtn();
    void OnClickHeroBanned();
    void OnClickHeroBuff();
    void OnClickRulesBtn();
    void OnClickCommentBtn();
    void OnClickTab(int tab);
    void HandleCallbackGetRanking(RankUserData rank);
    void ShowEnergyUI();
    void ShowTimeRemain();
    void ReloadTournament();
    void LoadUI();
    void OnReloadTournamentEvent(engine::Component*, const std::any&);

    engine::Ref<engine::ui::Text> RankLb, SeasonLb, TimeReamainLb, EnergyLb;
    engine::Ref<engine::ui::Image> RankImg, fillAmountTimeRemainImg, badgeCollect;
    // The collect button's face: green while a season reward waits, grey otherwise (a tap still
    // asks the server, whose answer decides).
    engine::Ref<engine::ui::Image> collectFace;
    std::array<engine::Ref<TournamentContentUI>, 4> Contents;
    std::array<engine::Ref<engine::ui::Button>, 4> tabs;
    engine::Ref<TournamentHeroUI> tournamentHeroUI;
    engine::Ref<CheckWaitConnect> checkWaitConnect;
    bool isOpen = false;
    bool isRefreshData = false;
    bool isFirstPlayTournament = false;
    std::string formatDay, formatHour, formatMinutes, formatSeconds;

private:
    void Subscribe();
    void HandleOnRestoreData();
    void CheckLogin();
    void CheckNameUser();
    void GetConfig();
    void CloseThenNotice(const std::string& key);
    void PlayGame(PopupCallbackType type);
    void RollBuffsWhenDue();
    void SetReward(const std::vector<int>& ids);
    void GetAndUpdateNotifyReceive();
    void UpdateNotifyReceive();
    void RefreshTabs(int tab);
    bool subscribed_ = false;
    int currentTab_ = 0;
};

struct TournamentSetNameData {
    std::string languageCode;
    std::function<void(bool)> callback;
};

class TournamentSetNameScene : public NxController {
public:
    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnShow() override;
    void OnHide() override;
    void OnClickOk();
    // The trimmed name has 4 to 20 characters.
    static bool NameFits(const std::string& name);
    engine::Ref<engine::ui::InputField> inputField;
    engine::Ref<engine::ui::Image> countryCodeImg;
    std::string country;
    std::function<void(bool)> OnClick;
    bool isOk = false;
};

class TournamentRules : public NxController {
public:
    void Awake() override;
};

} // namespace Tournament
