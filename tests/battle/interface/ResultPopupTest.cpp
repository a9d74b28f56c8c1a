// The result popup of a battle that ends: the victory or defeat presentation plays, each shown
// star sounds and bursts as it lands over the frames of its tier, and only the end of the star
// animation starts the gem count (and with it the video offer); the replay button of a won hero
// trial is greyed. Played on a battle opened as the game opens it, ended by its controller.
#include <string>
#include <vector>

#include "battle/core/GameData.h"
#include "battle/core/StartGameData.h"
#include "battle/interface/features/Twinkling.h"
#include "battle/interface/scenes/GamePlayUtils.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

using Data::DifficultyType;
using Data::GameMode;
using Gameplay::GameData;
using Gameplay::StartGameData;

class ResultPopupTest : public InterfaceTest {
public:
    RewardPopupScene* Popup() {
        engine::Object* root = mgr->GetRoot("RewardPopupScene");
        return root ? root->GetComponent<RewardPopupScene>() : nullptr;
    }
    // Ends the battle with `lives` left of 20 (three stars from 18, two from 10).
    RewardPopupScene* End(GameMode mode, DifficultyType difficulty, bool victory, int lives) {
        StartGameData::ChooseMode(mode);
        StartGameData::ChooseDifficulty(difficulty);
        GameData& d = GameData::Instance();
        d.TotalHealth = 20;
        d.rate3Star = 18;
        d.rate2Star = 10;
        d.CurrentHealth(lives);
        GameController::Instance()->UpdateUI(victory);
        if (!RunUntil([&] { return mgr->IsSceneActive("RewardPopupScene") && !mgr->IsBusy(); }, 20)) return nullptr;
        return Popup();
    }
};

struct StarCase {
    const char* name;
    DifficultyType difficulty;
    int lives;
    int shown;               // stars shown
    const char* star;        // their picture
    const char* frame;       // the frames' picture
    bool decoration;         // the nightmare and hell decoration
};

TEST_F(ResultPopupTest, AWinShowsItsTiersStarsOverTheFramesBelowAndCountsGemsOnlyAfterTheStars) {
    const StarCase cases[] = {
        {"normal, three stars", DifficultyType::NORMAL, 20, 3, "UI/Hud/star", "UI/Hud/star", false},
        {"nightmare, two stars (5)", DifficultyType::NIGHTMARE, 12, 2, "UI/Hud/star_nightmare", "UI/Hud/star", true},
        {"hell, three stars (9)", DifficultyType::HELL, 20, 3, "UI/Hud/star_hell", "UI/Hud/star_nightmare", true},
    };
    for (const StarCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        RewardPopupScene* p = End(c.difficulty == DifficultyType::HELL ? GameMode::CHALLENGE : GameMode::CAMPAIGN,
                                  c.difficulty, true, c.lives);
        ASSERT_TRUE(p);
        ASSERT_TRUE(p->myAnimVictory && p->myAnimLose);
        EXPECT_TRUE(p->myAnimVictory->gameObject()->activeInHierarchy());
        EXPECT_FALSE(p->myAnimLose->gameObject()->activeInHierarchy());
        EXPECT_EQ(p->starFakeGo->activeInHierarchy(), c.decoration);
        ASSERT_EQ(p->listStar.size(), 3u);
        for (int d = 0; d < 3; ++d) {
            EXPECT_EQ(p->listStar[size_t(d)]->gameObject()->activeSelf(), d < c.shown) << "star " << d;
            if (d < c.shown) EXPECT_EQ(p->listStar[size_t(d)]->sprite(), c.star);
            EXPECT_EQ(p->listStarBg[size_t(d)]->sprite(), c.frame) << "frame " << d;
        }
        // The stars land one by one; the gem count waits for the end of the star animation.
        EXPECT_FALSE(p->GemGo->activeSelf()) << "no count while the stars land";
        EXPECT_FALSE(p->canClickAds);
        int firstBurst = -1;
        ASSERT_TRUE(RunUntil([&] {
            if (firstBurst < 0 && !p->effects->listParticle.empty()) firstBurst = p->effectVictory->starSounds;
            return p->GemGo->activeSelf();
        }, 5)) << "the animation ends in the gem count";
        EXPECT_EQ(p->effectVictory->starSounds, c.shown) << "one star sound a shown star";
        EXPECT_EQ(firstBurst, 1) << "the first star bursts as it lands";
        EXPECT_FALSE(p->canClickAds) << "the video waits for the count";
        ASSERT_TRUE(RunUntil([&] { return p->canClickAds; }, 3));
        EXPECT_TRUE(RunUntil([] { return engine::Time::timeScale() == 0; }, 3)) << "the battle behind stops";
        Close();
    }
}

// The result is drawn by the battle camera over the HUD, its dimming shield just beneath it; the
// shield goes back to the scene manager's camera with the popup, for the popups after the battle.
TEST_F(ResultPopupTest, TheResultIsDrawnByTheBattleCameraOverTheHudWithItsShieldBeneath) {
    Open();
    RewardPopupScene* p = End(GameMode::CAMPAIGN, DifficultyType::NORMAL, true, 20);
    ASSERT_TRUE(p && p->canvas);
    engine::Camera* battle = CameraController::Instance()->myCamera;
    ASSERT_TRUE(battle);
    EXPECT_EQ(p->canvas->worldCamera(), battle);
    auto* hud = UIManager::Instance()->gameObject()->GetComponent<engine::ui::Canvas>();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->worldCamera(), battle);
    EXPECT_GT(p->canvas->sortingOrder(), hud->sortingOrder()) << "over the HUD";
    engine::Object* shield = mgr->GetShield(0);
    ASSERT_TRUE(shield && shield->activeSelf());
    auto* shieldCanvas = shield->GetComponent<engine::ui::Canvas>();
    EXPECT_EQ(shieldCanvas->worldCamera(), battle);
    EXPECT_GT(shieldCanvas->sortingOrder(), hud->sortingOrder());
    EXPECT_LT(shieldCanvas->sortingOrder(), p->canvas->sortingOrder()) << "the shield dims what is under the popup only";
    // A press on the popup's button reaches it through the battle camera.
    ASSERT_TRUE(RunUntil([&] { return p->canClickAds; }, 5));
    engine::Object* quit = p->gameObject()->FindChild("Canvas/Panel/BtnQuit");
    ASSERT_TRUE(quit);
    auto* rtQuit = engine::ui::RectTransform::Of(quit);
    engine::Vec2 at = p->canvas->ToScreen(rtQuit->WorldCenter());
    engine::Input::SimulateMouseMove(at);
    engine::Input::SimulateMouseDown(at);
    rt->Step();
    engine::Input::SimulateMouseUp(at);
    EXPECT_TRUE(RunUntil([&] { return !mgr->IsSceneInAnyStack("RewardPopupScene"); }, 5)) << "the tap closes the result";
    EXPECT_EQ(shieldCanvas->worldCamera(), mgr->GetSolidCamera()) << "the shield is given back";
}

TEST_F(ResultPopupTest, ADefeatPlaysItsOwnPresentationAndStillCountsTheGems) {
    Open();
    RewardPopupScene* p = End(GameMode::CAMPAIGN, DifficultyType::NORMAL, false, 0);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->myAnimVictory->gameObject()->activeInHierarchy());
    EXPECT_TRUE(p->myAnimLose->gameObject()->activeInHierarchy());
    ASSERT_TRUE(RunUntil([&] { return p->canClickAds; }, 5));
    EXPECT_TRUE(p->GemGo->activeSelf());
    EXPECT_EQ(p->effectLose->starSounds + p->effectVictory->starSounds, 0) << "a defeat has no star sounds";
}

// A watched video after the count pays once and reaches the analytics as "reward_video_0".
TEST_F(ResultPopupTest, AWatchedVideoIsLoggedAsItsRewardEvent) {
    std::vector<std::string> events;
    auto keep = GamePlayUtils::Analytics();
    auto canShow = RewardPopupScene::canShowVideo;
    auto show = RewardPopupScene::showVideo;
    GamePlayUtils::Analytics().LogEvent = [&](const std::string& name) { events.push_back(name); };
    RewardPopupScene::canShowVideo = [] { return true; };
    RewardPopupScene::showVideo = [](std::function<void(bool)> done) { done(true); };
    Open();
    RewardPopupScene* p = End(GameMode::CAMPAIGN, DifficultyType::NORMAL, true, 20);
    ASSERT_TRUE(p);
    p->OnClickRewardVideoBtn();
    EXPECT_TRUE(events.empty()) << "the video waits for the count";
    ASSERT_TRUE(RunUntil([&] { return p->canClickAds; }, 5));
    p->OnClickRewardVideoBtn();
    p->OnClickRewardVideoBtn();
    EXPECT_EQ(events, std::vector<std::string>{"reward_video_0"});
    GamePlayUtils::Analytics() = keep;
    RewardPopupScene::canShowVideo = canShow;
    RewardPopupScene::showVideo = show;
}

TEST_F(ResultPopupTest, ReplayIsGreyedAfterAWonHeroTrialOnly) {
    struct Case {
        GameMode mode;
        bool victory;
        bool replay;
    };
    const Case cases[] = {{GameMode::HERO_TRIAL, true, false}, {GameMode::HERO_TRIAL, false, true}, {GameMode::CAMPAIGN, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode == GameMode::HERO_TRIAL ? "trial " : "campaign ") + (c.victory ? "won" : "lost"));
        Open();
        RewardPopupScene* p = End(c.mode, DifficultyType::NORMAL, c.victory, c.victory ? 20 : 0);
        ASSERT_TRUE(p && p->stateBtn && p->stateBtn->startBtn);
        EXPECT_EQ(p->stateBtn->startBtn->interactable(), c.replay);
        if (!c.replay) {
            // A greyed replay does nothing when pressed.
            p->stateBtn->startBtn->Press();
            rt->RunFrames(3);
            EXPECT_TRUE(mgr->IsSceneActive("RewardPopupScene"));
        }
        Close();
    }
}

} // namespace
} // namespace interfacetest
