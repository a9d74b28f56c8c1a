// The challenge counters, the buy-back price, the walkable-point search and the twinkling
// sprite, each against a running battle where it needs one.
#include <cmath>
#include <string>

#include "battle/game/GameController.h"
#include "battle/core/GameData.h"
#include "battle/heroes/BaseHero.h"
#include "battle/interface/controls/HeroButton.h"
#include "battle/towers/common/Aura.h"
#include "battle/interface/features/BuyBackHero.h"
#include "battle/game/CheckConditionService.h"
#include "battle/interface/features/Twinkling.h"
#include "battle/interface/scenes/DialogPopupScene.h"
#include "battle/interface/scenes/GamePlayUtils.h"
#include "battle/towers/BaseTower.h"
#include "data/hub/LocalDataType.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "state/progress/Money.h"
#include "foundation/events/EventManager.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

// The service is a singleton fed only through the static EventManager events, so its counters
// carry over from one step of the test to the next. Init chooses whether a battle counts at all,
// and OnStartGame then sets the counters back to zero, so the mode is set before the start event
// is raised.
TEST(CheckConditionServiceTest, CountsOnlyInChallengeBattlesAndResetsAtEachStart) {
    CheckConditionService::provider = nullptr;
    auto& s = CheckConditionService::Instance();
    s.Init(Data::GameMode::CAMPAIGN);
    MapDataUse use;
    EXPECT_FALSE(CheckConditionService::GetConditionData(use)) << "no record outside a challenge";
    s.Init(Data::GameMode::CHALLENGE);
    EventManager::OnStartGame();
    // The counts differ where it matters: kind 0 three times gives Archer 3 and kind 2 twice gives
    // Mage 2. Kind 4 is built five times and must show up nowhere, so Golem stays at the 1 that
    // kind 3 gives it.
    struct Built {
        int kind;
        int times;
    } built[] = {{0, 3}, {1, 1}, {2, 2}, {3, 1}, {4, 5}};
    std::vector<std::unique_ptr<engine::Object>> keep;
    for (const Built& b : built)
        for (int i = 0; i < b.times; ++i) {
            // Each tower lives for one pass of the loop, so the pointer handed to the event is
            // valid only during the call. Only the id is set, because that is what decides which
            // counter goes up.
            BaseTower t;
            t.id = b.kind;
            EventManager::OnNewTowerBuilt(&t);
        }
    for (int i = 0; i < 3; ++i) EventManager::OnUseItem(1, 1);
    // Null will do for the hero and the enemy here: these counters go by the number of events, and
    // the listeners must cope without a unit.
    EventManager::OnNewHeroSpawned(nullptr);
    EventManager::OnNewHeroSpawned(nullptr);
    EventManager::OnEnemyPassGate(nullptr);
    EventManager::OnFinishGame(true);
    EXPECT_EQ(s.Archer, 3);
    EXPECT_EQ(s.Barrack, 1);
    EXPECT_EQ(s.Mage, 2);
    EXPECT_EQ(s.Golem, 1) << "elf barracks count towards no kind";
    EXPECT_EQ(s.PowerUp, 3);
    EXPECT_EQ(s.HeroUse, 2);
    EXPECT_EQ(s.Heart, 1);
    EXPECT_EQ(s.Victory, 1);
    // In challenge mode the same call that was refused before now returns true and fills the
    // record with the counters of the battle just finished.
    ASSERT_TRUE(CheckConditionService::GetConditionData(use));
    EXPECT_EQ(use.Archer, 3);
    EXPECT_EQ(use.PowerUp, 3);
    // ONLY_MAGE fails once any other basic kind was built.
    ChallengeCondition onlyMage;
    // The record holds two mages, but also three archers and a barrack, so the condition has to
    // look at what else was built and not only at the mage count.
    onlyMage.conditionType = int(ChallengeConditionType::ONLY_MAGE);
    EXPECT_FALSE(onlyMage.IsPass(use));
    // The mode is still the challenge here, so the zero comes from the start event itself and not
    // from leaving the mode.
    EventManager::OnStartGame();
    EXPECT_EQ(s.Archer, 0) << "a new battle starts from zero";
    s.Init(Data::GameMode::CAMPAIGN);
    BaseTower t;
    EventManager::OnNewTowerBuilt(&t);
    EXPECT_EQ(s.Archer, 0) << "outside a challenge nothing counts";
}

// The price is the seconds left times 100 plus level times earlier buy-backs times 50. For the
// first row that is 3.2 x 100 + 5 x 1 x 50 = 320 + 250 = 570.
TEST(BuyBackPrice, RevivesSecondsAndEarlierBuyBacks) {
    // The other two rows isolate one part each: level 9 without an earlier buy-back costs only its
    // 2 seconds, 200, and level 3 with two of them and no time left costs 3 x 2 x 50 = 300.
    struct Case {
        int level, number;
        float remain, price;
    } cases[] = {{5, 1, 3.2f, 570}, {9, 0, 2.0f, 200}, {3, 2, 0, 300}};
    for (const Case& c : cases)
        EXPECT_NEAR(GamePlayUtils::GetGoldSpentBuyBack(c.level, c.number, c.remain), c.price, 1e-3f) << c.level;
}

// The text is cut into lines at each @ and a line into portrait, side and text at each underscore.
// An underscore inside the text therefore ends it, and a line with too few fields still yields an
// entry, so the four pieces here give four lines.
TEST(DialogLines, PortraitSideAndText) {
    auto lines = DialogComponent::Parse("0_0_Hello there@1_1_Well met@0_0_a_b@broken");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].id, 0);
    EXPECT_EQ(lines[0].text, "Hello there");
    EXPECT_EQ(lines[1].id, 1);
    EXPECT_EQ(lines[1].side, 1);
    EXPECT_EQ(lines[2].text, "a") << "fields after the third are dropped";
    EXPECT_EQ(lines[3].id, 0);
    EXPECT_TRUE(lines[3].text.empty()) << "a short line shows portrait 0 without text";
}

// Depth is a tenth of the height, so y -2 gives z -0.2 and the z of 7 that came in is discarded. A
// difficulty outside the handled values falls back to the normal enemy table.
TEST(GeometryHelpers, DepthAndEnemyTables) {
    engine::Vec3 p = GamePlayUtils::UpdatePosition({3, -2, 7});
    EXPECT_FLOAT_EQ(p.z, -0.2f);
    EXPECT_EQ(GamePlayUtils::GetEnemyDataType(Data::DifficultyType::NIGHTMARE), LocalDataType::EnemyHard);
    EXPECT_EQ(GamePlayUtils::GetEnemyDataType(Data::DifficultyType::HELL), LocalDataType::EnemyChallenge);
    EXPECT_EQ(GamePlayUtils::GetEnemyDataType(static_cast<Data::DifficultyType>(7)), LocalDataType::EnemyNormal);
}

class FeatureBattleTest : public InterfaceTest {};

// The rows run in order on one player, so each expectation is the state after all the rows before
// it, and moving a row changes the ones below. Stars above three count as nightmare stars: 5 gives
// 5 - 3 = 2 of those, while the normal ones stay at 3.
TEST_F(FeatureBattleTest, BookkeepingRaisesStarsOnlyUpwardsAndGrantsGemsEveryTime) {
    Open();
    auto& user = BaseUser::Instance();
    Money& money = user.MoneyData();
    struct Case {
        bool won;
        int stars, gem;
        int mapStars, normal, nightmare;  // after the record
    } cases[] = {
        {true, 2, 10, 2, 2, 0},   // a first win with two stars
        {true, 3, 10, 3, 3, 0},   // one star more
        {true, 1, 10, 3, 3, 0},   // fewer stars change nothing but the gems
        {false, 1, 7, 3, 3, 0},   // a defeat keeps the stars
        {true, 5, 10, 5, 3, 2},   // nightmare, two of three
    };
    // Balances are measured from where the player stands, since money may already be there. The
    // map's own stars are compared as they are, so the first row's gain of 2 needs map 0 to begin
    // without stars.
    const float gems0 = money.Gem();
    const int normal0 = money.Star(), nightmare0 = money.NightmareStar();
    float gems = gems0;
    for (const Case& c : cases) {
        RewardGamePlayData r;
        r.isVictory = c.won;
        r.numberStar = c.stars;
        r.gem = c.gem;
        GamePlayUtils::SetData(&r);
        // The expected gems build up to 10, 20, 30, 37 and 47 above the start, the defeat's 7
        // included.
        gems += float(r.gem);
        EXPECT_EQ(user.InfoData().Maps[0].Star, c.mapStars) << c.stars;
        EXPECT_EQ(money.Star() - normal0, c.normal) << c.stars;
        EXPECT_EQ(money.NightmareStar() - nightmare0, c.nightmare) << c.stars;
        EXPECT_FLOAT_EQ(money.Gem(), gems) << "gems are granted after every battle";
    }
    // The cast gives the null the same pointer type as in the loop, so the null case of that same
    // call is tested.
    GamePlayUtils::SetData(static_cast<RewardGamePlayData*>(nullptr));
    EXPECT_FLOAT_EQ(money.Gem(), gems) << "no record, nothing written";
}

TEST_F(FeatureBattleTest, NearestWalkablePointOnTheWayToTheUnit) {
    Open();
    auto* ui = UIManager::Instance();
    // The hook takes the place of the terrain lookup. Its edge at x 2 lies halfway between the
    // wanted point and the unit, and the answer must be on that edge, not at the unit, although
    // the unit's place is walkable too.
    ui->terrainTest = [](engine::Vec2 p) { return p.x <= 2.0f; };
    // From x 4 towards 0: the first step at or below 2 is 40 % of the way (steps of 5 %).
    engine::Vec2 p = GamePlayUtils::HandleCheckNearestPosition({4, 0}, {0, 0});
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
    ui->terrainTest = [](engine::Vec2) { return false; };
    p = GamePlayUtils::HandleCheckNearestPosition({4, 0}, {1, 1});
    EXPECT_NEAR(p.x, 1.0f, 1e-4f) << "no walkable point: the unit's own place";
    // The hook is cleared so that its constant false does not carry over into the rally checks
    // below.
    ui->terrainTest = nullptr;
    // A rally point must also lie near a lane.
    EXPECT_FALSE(ui->IsRallyRange({0, -5.5f}));
    auto* map = Map::MapController::Instance();
    ASSERT_TRUE(map && !map->path.empty());
    // A point taken from the map's own first lane is near a lane by construction, whatever the
    // map's layout.
    EXPECT_TRUE(ui->IsRallyRange(map->path[0].wayPoint[0].points[1].xy()));
}

TEST_F(FeatureBattleTest, RallyTapOffTheRoadIsRefusedAndTheStateReturnsToFree) {
    Open();
    auto* ui = UIManager::Instance();
    engine::Vec3 got;
    int results = 0;
    // Starting from true shows that the false checked below was really delivered by the event.
    bool ok = true;
    EventManager::ControlEvent1::Handler h([&](engine::Vec3 p, bool s) {
        got = p;
        ok = s;
        ++results;
    });
    EventManager::RallyDone.Add(h);
    ui->myUIState(UI_STATE::RALLY);
    TapWorld({0, -5.4f, 0});
    // The handler refers to locals of this test, so it has to be taken off the static event before
    // they go out of scope.
    EventManager::RallyDone.Remove(h);
    EXPECT_EQ(results, 1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ui->myUIState(), UI_STATE::FREE);
    EXPECT_TRUE(ui->isLock) << "the same tap selects nothing";
    rt->RunFrames(6);
    EXPECT_FALSE(ui->isLock);
}

TEST_F(FeatureBattleTest, BuyBackOnlyInTournamentAndOnlyForADeadHero) {
    Open();
    auto* ui = UIManager::Instance();
    HeroButton* b = ui->listBtnHero[0];
    ASSERT_TRUE(b->myHero());
    // The controller sits on a bare object without the HUD's items, so the refusal comes from the
    // battle's mode even though the button has a hero.
    engine::Object* o = engine::Object::Create("BuyBack");
    auto* c = o->AddComponent<BuyBackHeroController>();
    EXPECT_FALSE(c->Active()) << "a campaign battle has no buy-back";
    EXPECT_FALSE(c->HandleOnClick(b));
}

TEST_F(FeatureBattleTest, BuyBackItemsShowThePriceAndRevivePaidInBattleGold) {
    Open();
    engine::Object* root = mgr->GetRoot("GamePlay");
    auto* c = root->GetComponentInChildren<BuyBackHeroController>(true);
    ASSERT_TRUE(c);
    ASSERT_FALSE(c->buyBacksUI.empty());
    BuyBackHeroItemUI* item = c->buyBacksUI[0];
    EXPECT_FALSE(item->gameObject()->activeSelf()) << "a campaign battle hides the items";
    EXPECT_FALSE(c->Refreshing());
    // The same HUD in a tournament battle.
    Gameplay::StartGameData::selectedMode = Data::GameMode::TOURNAMENT;
    // The mode was changed after the HUD had opened. Switching the object off and on runs its
    // enabling again, which reads the new mode, shows the items and starts the refresh.
    c->gameObject()->SetActive(false);
    c->gameObject()->SetActive(true);
    ASSERT_TRUE(c->Active());
    EXPECT_TRUE(item->gameObject()->activeSelf());
    EXPECT_TRUE(c->Refreshing());
    HeroButton* portrait = item->portrait;
    BaseHero* hero = portrait->myHero();
    ASSERT_TRUE(hero);
    rt->RunFrames(10);
    EXPECT_FALSE(item->activeGo->activeSelf()) << "nothing to buy while the hero lives";
    auto& data = Gameplay::GameData::Instance();

    // Level 5 with one earlier buy-back fixes one part of the price at 5 x 1 x 50 = 250. With 10
    // gold the hero is thus out of reach however few seconds are left.
    hero->level = 5;
    BuyBackHeroService::Instance().SetBuyBackNumber(1);
    hero->Dead();
    data.Gold(10);
    rt->RunFrames(12);
    EXPECT_TRUE(item->activeGo->activeSelf());
    EXPECT_TRUE(item->blockGo->activeSelf()) << "10 gold cannot pay";
    item->OnClickBtn();
    EXPECT_TRUE(hero->isDead) << "a press that cannot be paid does nothing";
    EXPECT_EQ(data.Gold(), 10);
    // The price: the revive seconds left x 100 plus level x earlier buy-backs x 50.
    float remain = portrait->GetCooldownDeadRemain();
    // With no time left the check below would only cover the fixed part of 250.
    ASSERT_GT(remain, 0.0f);
    EXPECT_NEAR(BuyBackHeroController::Price(portrait), remain * 100 + 250, 0.01f);
    data.Gold(100000);
    // Refresh is called directly, without running a frame, so the text and the price compared with
    // it belong to the same moment.
    c->Refresh();
    EXPECT_FALSE(item->blockGo->activeSelf());
    EXPECT_EQ(item->goldLb->text(), std::to_string(std::lround(BuyBackHeroController::Price(portrait))))
        << "the text is written at once when the price becomes payable, rounded";
    std::string shown = item->goldLb->text();
    rt->RunFrames(12);
    EXPECT_EQ(item->goldLb->text(), shown) << "then it changes at most every half second";
    // The price falls by 100 for each second, so once the half second is over the rounded text
    // must have changed.
    rt->RunFrames(30);
    EXPECT_NE(item->goldLb->text(), shown);
    // Exactly the gold is not enough: the price must stay below it.
    float price = BuyBackHeroController::Price(portrait);
    data.Gold(int(std::ceil(price)));
    EXPECT_EQ(item->CheckCanBuyBack(float(data.Gold())), false);
    data.Gold(100000);
    // The price is read again because it has dropped since. No frame runs before the press, so
    // this is the very amount charged: at 412.7, for example, 412 gold would go.
    price = BuyBackHeroController::Price(portrait);
    item->OnClickBtn();
    EXPECT_FALSE(hero->isDead) << "paid and revived at once";
    EXPECT_EQ(data.Gold(), 100000 - int(price)) << "the fraction of the price is dropped";
    EXPECT_EQ(BuyBackHeroService::Instance().BuyBackNumber, 2);
    EXPECT_FALSE(item->activeGo->activeSelf());
    // The item acts on the hero's state at the press, so a second press before any refresh must
    // not charge again.
    item->OnClickBtn();
    EXPECT_EQ(data.Gold(), 100000 - int(price)) << "a living hero is not bought twice";
    // The end of the battle stops the refresh.
    GameController::isEndGame = true;
    rt->RunFrames(2);
    EXPECT_FALSE(c->Refreshing());
    // The flag is static and would outlast this battle, so it is put back.
    GameController::isEndGame = false;
}

// Auras of one kind compete for a tower. The loser keeps the tower on its black list instead of
// forgetting it, and when the winner lets go, the waiting aura is applied without a new
// OnUnitEnter.
TEST_F(FeatureBattleTest, StrongerAuraWinsAndTheWeakerReturnsWhenItGoes) {
    Open();
    engine::Object* to = engine::Object::Create("tower");
    auto* tower = to->AddComponent<BaseTower>();
    tower->health = tower->maxHealth = 100;
    tower->maxAttackRange = tower->attackRange = 4;
    auto make = [](const char* name) {
        engine::Object* o = engine::Object::Create(name);
        auto* a = o->AddComponent<TrueshotAura>();
        // The shared kind is what makes these auras exclude each other; without it their bonuses
        // would not be tested against one another.
        a->instanceKind = 90;
        return a;
    };
    TrueshotAura* weak = make("weak");
    TrueshotAura* strong = make("strong");
    // The last three arguments are the priority, the critical chance and the range bonus in
    // percent. On a range of 4, 10 % gives 4.4 and 20 % gives 4.8; a sum of both would give 5.2.
    weak->Init(nullptr, 5, 1, 5, 10);
    strong->Init(nullptr, 5, 2, 10, 20);
    weak->OnUnitEnter(tower);
    EXPECT_EQ(tower->critChance, 5);
    EXPECT_NEAR(tower->attackRange, 4.4f, 1e-4f);
    strong->OnUnitEnter(tower);
    EXPECT_EQ(tower->critChance, 10) << "one instance of a kind: the stronger";
    EXPECT_NEAR(tower->attackRange, 4.8f, 1e-4f);
    EXPECT_TRUE(weak->InBlackList(tower));
    strong->OnUnitExit(tower);
    EXPECT_EQ(tower->critChance, 5) << "the weaker aura gives its instance back";
    EXPECT_NEAR(tower->attackRange, 4.4f, 1e-4f);
    EXPECT_FALSE(weak->InBlackList(tower));
    weak->OnUnitExit(tower);
    EXPECT_EQ(tower->critChance, 0);
    EXPECT_NEAR(tower->attackRange, 4.0f, 1e-4f);
    // Equal priorities: the first keeps the unit, the second waits.
    TrueshotAura* other = make("other");
    // Its chance of 7 beats the 5 already there, so this shows that the priority decides and not
    // the size of the bonus.
    other->Init(nullptr, 5, 1, 7, 0);
    weak->OnUnitEnter(tower);
    other->OnUnitEnter(tower);
    EXPECT_EQ(tower->critChance, 5);
    EXPECT_TRUE(other->InBlackList(tower));
}

TEST_F(FeatureBattleTest, TwinklingAlternatesBetweenItsLevels) {
    Open();
    engine::Object* o = engine::Object::Create("Twinkle");
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    auto* t = o->AddComponent<Map::Twinkling>();
    t->_minAlpha = 0.2f;
    t->_maxAlpha = 0.9f;
    t->_holdDuration = 0.5f;
    t->_durationTranfer = 0.5f;
    rt->RunFrames(2);
    // Low, high and low again proves a full cycle, not just one fade. The narrow tolerance asks
    // for the levels themselves to be reached.
    ASSERT_TRUE(RunUntil([&] { return std::abs(sr->alpha() - 0.2f) < 1e-3f; }, 3));
    ASSERT_TRUE(RunUntil([&] { return std::abs(sr->alpha() - 0.9f) < 1e-3f; }, 3));
    ASSERT_TRUE(RunUntil([&] { return std::abs(sr->alpha() - 0.2f) < 1e-3f; }, 3));
}

// The rune stones of the later maps glow and dim by their Twinkling, each at its own pace.
TEST_F(FeatureBattleTest, TheRuneStonesOfAMapTwinkleOutOfStep) {
    Open({.mapId = 15});
    auto stones = rt->FindObjectsOfType<Map::Twinkling>();
    ASSERT_GE(stones.size(), 2u) << "the map's rune stones carry their glow";
    std::vector<engine::SpriteRenderer*> glows;
    for (auto* t : stones) {
        auto* sr = t->gameObject()->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(sr);
        EXPECT_EQ(sr->sprite(), "Scenery/rune_stone_glow");
        glows.push_back(sr);
    }
    // Each extreme starts at the opposite end of the alpha range, so the first frame's value
    // replaces both.
    std::vector<float> lowest(glows.size(), 1), highest(glows.size(), 0);
    int apart = 0;  // frames in which two glows differ
    for (int f = 0; f < 600; ++f) {
        rt->Step();
        for (size_t i = 0; i < glows.size(); ++i) {
            lowest[i] = std::min(lowest[i], glows[i]->alpha());
            highest[i] = std::max(highest[i], glows[i]->alpha());
        }
        // Only the first two stones are compared. Differences up to 0.05 do not count, so stones
        // that are almost in step would not pass.
        if (std::abs(glows[0]->alpha() - glows[1]->alpha()) > 0.05f) ++apart;
    }
    for (size_t i = 0; i < glows.size(); ++i) {
        EXPECT_LT(lowest[i], 0.4f) << "stone " << i << " dims";
        EXPECT_GT(highest[i], 0.7f) << "stone " << i << " brightens again";
    }
    EXPECT_GT(apart, 100) << "two stones never pulse in step";
}

} // namespace
} // namespace interfacetest
