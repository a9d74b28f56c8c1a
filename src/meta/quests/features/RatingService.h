#pragma once
// The rating prompt. Two roads: the post-battle popup "RateGameScene" (first normal victory of
// maps 3, 6, 9 and 12; never again once answered No or Yes), and the widget prompts of screens,
// which this run's counters allow (victories in a row, the ladder's last video, the highest hero
// level and rune enhancement, the furthest tournament wave). No postpones the widget prompts by
// a day, Yes ends them. The answers are kept in the live-event record ("game_event_data").
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"

enum class RatingType : int { VICTORY = 0, REWARD_VIDEO = 1, HERO_UP_LEVEL = 2, RUNE_ENHANCE = 3, TOURNAMENT_RESULT = 4 };

class RatingService {
public:
    static constexpr int NUMBER_VICTORY = 4;
    static constexpr int NUMBER_REWARD_VIDEO = 3;
    static constexpr int TOURNAMENT_WAVE = 20;
    static RatingService& Instance();
    // Forgets the run's counters (tests).
    static void Reset();

    int NUMBER_LEVEL_HERO = 12;
    int NUMBER_LEVEL_RUNE_ENHANCE = 15;
    int victoryCount = 0;
    int rewardNumberVideo = 0;
    int levelHeroCount = 0;
    int runeEnhanceLevel = 0;
    int tournamentNumberWave = 0;
    bool isShowGiftRewardVideo = false;

    void Init();
    bool CheckShowPopup(RatingType type) const;
    void ResetEvent(RatingType type);
    bool IsShowPopupGiftRewardVideo() const { return isShowGiftRewardVideo; }
    void SetShowPopupRewardVideo(bool v) { isShowGiftRewardVideo = v; }

    // The wave of a tournament battle's result as the battle posts it (the tournament installs
    // it); nothing for a payload that is no such result.
    static inline std::function<std::optional<int>(const std::any& result)> tournamentWave;

    // The saved answers (members "2", "3" and "132" of the live-event record).
    static bool IsCanRate();
    static void SetRate();
    static void SetTimeCanRating(int64_t seconds);
    static bool DisableShowRating();
    static void SetDisableShowRating(bool v);

    void HandleFinishCampaign(engine::Component*, const std::any& p);
    void HandleRewardVideo(engine::Component*, const std::any& p);
    void HandleHeroLevelUp(engine::Component*, const std::any& p);
    void HandleRuneEnhance(engine::Component*, const std::any& p);
    void HandleTournamentResult(engine::Component*, const std::any& p);
    // Back on the world map after a winning streak or a far tournament run: the prompt of that
    // success opens once the map has settled with no popup over it.
    void HandleWorldMapActive(engine::Component* sender, const std::any& p);
    static constexpr float WORLD_MAP_PROMPT_DELAY = 1.0f;
    // The success a world-map visit asks about now, if any.
    std::optional<RatingType> DueOnWorldMap() const;
};

// The widget prompt of a screen.
class RatingController : public engine::Component {
public:
    RatingType ratingType = RatingType::VICTORY;
    engine::Ref<engine::Object> go;
    bool canResetRating = false;
    void SetData();
    void OnClickBtnLater();
    void OnClickBtnNo();
    void OnClickBtnYes();
};

// The post-battle popup. It asks over the result popup itself: shown over another popup on top
// of the result (the battle's gifts), it steps aside and comes back once that one has closed.
class RateGameScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "RateGameScene";
    static constexpr const char* RESULT_SCENE = "RewardPopupScene";
    void Awake() override;
    void OnShow() override;
    void OnClickBtnLater();
    void OnClickBtnNo();
    void OnClickBtnYes();
};

// Brings the post-battle prompt back once the result popup is the top one again; gives up when
// the result popup has gone. Lives on the scene manager's object.
class RateGameWaiter : public engine::Component {
public:
    bool pending = false;
    static void Arm();
    void Update() override;
};

// The widget prompt as a popup of its own, "RatingPopupScene": the moment of success is the
// screen's (a hero or a rune at its highest level), the question is the widget's. Opened with
// the RatingType it asks for; when the widget's rules do not allow the prompt it closes at once.
class RatingPopupScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "RatingPopupScene";
    // Opens the popup for `type` when the prompt of that type may show now; true when it did.
    static bool ShowIfDue(RatingType type);

    engine::Ref<RatingController> rating;
    engine::Ref<engine::Object> panel;
    RatingType ratingType = RatingType::VICTORY;

    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnShow() override;
    void OnClickBtnLater();
    void OnClickBtnNo();
    void OnClickBtnYes();
};
