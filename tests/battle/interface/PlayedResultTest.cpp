// The result popup at the end of a played battle, as the battle screen shows it: a battle on a
// small map file where the walkers that get through decide the stars, played by the harness to
// its end, then its result presented. The stars of the tier over the frames of the tier below,
// the decoration of a nightmare win, one star sound a shown star, the gem count only once the
// presentation has called ShowEffectGem, and a greyed replay after a won hero trial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/core/GameData.h"
#include "data/hub/BaseData.h"
#include "engine/core/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/battle/harness/BattleHarness.h"

namespace {

using battletest::BattleHarness;
using battletest::BattleOptions;
using Data::DifficultyType;
using Data::GameMode;

// One wave of `walkers` goblins on map 1 (map 0's royal guards would stop them) and 20 lives: three stars only with every life kept, two
// with any fewer (a goblin through costs a life or two, never ten).
std::string WalkersFile(int walkers) {
    std::string text =
        "wave,no,time,enemy_id,gate,lane,gold,health,time_show_button_next,time_auto_next_wave,rate_3_star,"
        "rate_2_star,tower_lock\n";
    for (int i = 0; i < walkers; ++i) text += "0," + std::to_string(i) + ",1,0,0," + (i == 0 ? std::string(",300,20,5,5,20,1,\n") : ",,,,,,,\n");
    return text;
}

struct Case {
    const char* name;
    GameMode mode;
    DifficultyType difficulty;
    int stars;            // on the map's scale
    int shown;            // stars shown
    const char* star;     // their picture
    const char* frame;    // the frames' picture
    bool decoration;
    bool replay;          // the replay button can be pressed
};

TEST(PlayedResultTest, APlayedBattlesEndPresentsItsStarsThenCountsTheGems) {
    const Case cases[] = {
        {"nightmare, two stars (5)", GameMode::CAMPAIGN, DifficultyType::NIGHTMARE, 5, 2, "UI/Hud/star_nightmare", "UI/Hud/star",
         true, true},
        {"won hero trial", GameMode::HERO_TRIAL, DifficultyType::NORMAL, 2, 2, "UI/Hud/star", "UI/Hud/star", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleOptions o;
        o.mapId = 1;
        o.seed = 3;
        o.mode = c.mode;
        o.difficulty = c.difficulty;
        o.mapFile = WalkersFile(2);
        // A hero trial reads its waves from the trial's list of map files.
        std::vector<std::string> trialFiles = BaseData::Instance().trialhero_map_data;
        if (c.mode == GameMode::HERO_TRIAL) {
            o.mapDataId = 0;
            o.preparePlayer = [] {
                engine::Resources::AddText("tests/trial_walkers", WalkersFile(2));
                auto& files = BaseData::Instance().trialhero_map_data;
                if (files.empty()) files.resize(1);
                files[0] = "tests/trial_walkers";
            };
        }
        o.resultPopup = false;  // opened below, to watch it frame by frame
        BattleHarness h(o);
        battletest::ScriptedPlayer none;
        none.CallWave();
        battletest::BattleResult r = h.Run(none);
        ASSERT_TRUE(r.ended);
        ASSERT_TRUE(r.victory) << "the walkers got through with lives to spare";
        ASSERT_LT(r.lives, r.totalLives);
        EXPECT_EQ(r.stars, c.stars);

        RewardPopupScene* p = h.ShowResultPopup();
        ASSERT_TRUE(p);
        // The count waits for the presentation's end: watch the call that starts it.
        int gemCalls = 0;
        bool countedEarly = false;
        auto start = p->effectVictory->ShowEffecGemCallback;
        ASSERT_TRUE(start);
        p->effectVictory->ShowEffecGemCallback = [&, start] {
            ++gemCalls;
            start();
        };
        EXPECT_TRUE(p->myAnimVictory->gameObject()->activeInHierarchy());
        EXPECT_FALSE(p->myAnimLose->gameObject()->activeInHierarchy());
        EXPECT_EQ(p->starFakeGo->activeInHierarchy(), c.decoration);
        ASSERT_EQ(p->listStar.size(), 3u);
        for (int d = 0; d < 3; ++d) {
            EXPECT_EQ(p->listStar[size_t(d)]->gameObject()->activeSelf(), d < c.shown) << "star " << d;
            if (d < c.shown) EXPECT_EQ(p->listStar[size_t(d)]->sprite(), c.star);
            EXPECT_EQ(p->listStarBg[size_t(d)]->sprite(), c.frame) << "frame " << d;
        }
        EXPECT_EQ(p->stateBtn->startBtn->interactable(), c.replay);
        int frames = 0;
        for (; frames < 60 * 10 && !(p->canClickAds && engine::Time::timeScale() == 0); ++frames) {
            if (p->GemGo->activeSelf() && gemCalls == 0) countedEarly = true;
            h.Runtime()->Step();
        }
        EXPECT_FALSE(countedEarly) << "no count before ShowEffectGem";
        EXPECT_EQ(gemCalls, 1) << "the presentation ends once";
        EXPECT_TRUE(p->GemGo->activeSelf());
        EXPECT_TRUE(p->canClickAds);
        EXPECT_EQ(engine::Time::timeScale(), 0) << "the battle behind stops";
        EXPECT_EQ(p->effectVictory->starSounds, c.shown) << "one star sound a shown star";
        EXPECT_EQ(p->lbGem->text(), "+" + std::to_string(r.gems));
        h.CloseResultPopup();
        EXPECT_EQ(engine::Time::timeScale(), 1);
        BaseData::Instance().trialhero_map_data = trialFiles;
    }
}

// Run() plays the result to its end, as every battle of a played campaign shows it, and closes it.
TEST(PlayedResultTest, RunShowsTheResultAndClosesItAgain) {
    BattleOptions o;
    o.mapId = 0;
    o.mapFile = WalkersFile(1);
    BattleHarness h(o);
    battletest::ScriptedPlayer none;
    none.CallWave();
    battletest::BattleResult r = h.Run(none);
    ASSERT_TRUE(r.ended);
    EXPECT_TRUE(r.resultShown);
    EXPECT_EQ(engine::Time::timeScale(), 1) << "closed again";
}

} // namespace
