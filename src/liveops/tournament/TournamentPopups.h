#pragma once
// The tournament's popups: the result of a tournament battle ("TournamentResultScene"), the
// reward table by rank and band ("TournamentRewardsScene") and the hero buffs with their re-rolls
// and upgrade ("TournamentHeroBuffScene").
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"
#include "liveops/tournament/TournamentRecords.h"

namespace Tournament {

class TournamentRewardItemUI;

class TournamentResultScene : public NxController {
public:
    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnShow() override;
    void OnHide() override;
    // Grants the gems once per showing, keeps the best score and uploads the result.
    void UpdateData();
    std::optional<GamePlayData> data;
    engine::Ref<engine::ui::Text> WaveLb, EnemiesKilledLb, ScoreLb, BestScoreLb, gemLb;
    bool isUpdateGem = false;

private:
    void LoadUI();
};

class TournamentRewardsScene : public NxController {
public:
    void Awake() override;
    void OnShow() override;
    void ShowTab(int tab);
    // Grand-season rows: the reward lists of keys 0, 1, 100... (absent keys skipped) and the band
    // limits in the same order (-3 first place, -2 places 2-10, then the rate percentages).
    static void GrandRows(const TournamentConfig::GrandReward& grand, std::vector<std::vector<RewardEntry>>& lists,
                          std::vector<int>& limits);
    // The text of a grand-season row's band.
    static std::string BandText(int startRate, int endRate);
    static constexpr int grandNumberGift = 8;
    engine::Ref<engine::Object> layout;
    std::vector<engine::Ref<TournamentRewardItemUI>> UIItems;
};

class TournamentHeroBuffScene : public NxController {
public:
    void Awake() override;
    void OnShow() override;
    void LoadData();
    void OnClickRollHeroButton();
    void OnClickRollStatButton();
    void OnClickUpgradeButton();
    engine::Ref<engine::ui::Text> detailsStatLb, currentLb, nextLb, rollHeroCostLb, rollStatCostLb, upgradeCostLb;
    std::array<engine::Ref<engine::ui::Image>, 2> heroesBuffImg;
    engine::Ref<engine::ui::Button> upgradeButton;
    engine::Ref<engine::Object> upgradeBadgeUI;

private:
    bool Guard();
};

// The buff tables: cost rows and stat values.
struct TournamentStatTables {
    static std::optional<Data::BaseItem> RollHeroCost();
    static std::optional<Data::BaseItem> RollStatCost();
    // The cost of reaching `levelNext`; nothing at the top.
    static std::optional<Data::BaseItem> UpgradeStatCost(int levelNext);
};

} // namespace Tournament
