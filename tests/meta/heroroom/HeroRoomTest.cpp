// The hero screen and the encyclopedia in the running game: opened from the world map's buttons,
// showing the saved player's heroes; levels, unlocks, skill training and resets bought with their
// prices (a price the player cannot pay changes nothing, and what is bought is saved with its price
// in one commit, also when the process is killed at once); the encyclopedia's unknown units, its
// difficulty switch, rune preview and tips.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <regex>

#include "tests/meta/MetaFixture.h"

#include "data/heroes/HeroData.h"
#include "data/heroes/UnlockHeroSkinItemData.h"
#include "data/hub/BaseData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/util/StatsUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "data/shop/ShopItemData.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/StandardPopups.h"
#include "foundation/events/EventManager.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/towers/BaseTower.h"
#include "meta/heroroom/EncyclopediaScene.h"
#include "state/framework/PlayerPrefsConstants.h"
#include "meta/heroroom/GuideRecorder.h"
#include "meta/heroroom/HeroItemUI.h"
#include "meta/heroroom/HeroPanels.h"
#include "meta/heroroom/HeroRoomWallet.h"
#include "meta/heroroom/HeroScene.h"
#include "meta/heroroom/runes/screens/RuneSceneContent.h"
#include "meta/quests/features/FeaturesWiring.h"
#include "meta/quests/features/RatingService.h"
#include "state/runes/Accessory.h"
#include "state/user/Guide.h"
#include "state/user/TutorialData.h"

namespace metatest {
namespace {

// Ends in a slash so that a widget's name can be appended as it is; Answer builds the paths of the
// popup's two buttons this way.
constexpr const char* kPanel = "Canvas/Panel/";

// Each test boots the game through Arrive, writes the state it needs straight into the user data,
// then drives the screens by pressing widgets by path. Arrive has to come first, since the openers
// press buttons on the world map and Hero and Wallet hand out the running game's records.
class HeroRoomTest : public MetaTest {
public:
    // A returning player on the world map (the first battle skipped).
    void Arrive() {
        // The flag is set between the default step and done(), so whatever waits for the data step
        // already finds the first battle skipped. Set before the default step, it could be lost to
        // whatever that step puts in place.
        MainMenuScene::DataStep() = [](std::function<void()> done) {
            MainMenuScene::DefaultDataStep();
            BaseUser::Instance().TutorialData().skipMap0 = 1;
            done();
        };
        Boot();
        ToWorldMap();
        // The hook is reached through a static call and so would outlive this method; clearing it
        // keeps the override from acting on a later boot that did not ask for it.
        MainMenuScene::DataStep() = nullptr;
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
    }
    // A method that returns a value cannot use ASSERT, so a failure here is recorded with EXPECT
    // and the test runs on. The result may therefore be null, and a test has to check it before
    // using it.
    HeroScene* OpenHeroScreen() {
        EXPECT_TRUE(Press("WorldMap", "Canvas/Menu/BtnHero"));
        rt->RunFrames(3);
        auto* s = Ctrl<HeroScene>("HeroScene");
        EXPECT_TRUE(s && Top("HeroScene")) << "the hero button opens the hero screen";
        return s;
    }
    // Works like OpenHeroScreen: failures are only recorded and the pointer may be null. The press
    // goes to the world map's button, so the map has to be up when this is called.
    EncyclopediaScene* OpenEncyclopedia() {
        EXPECT_TRUE(Press("WorldMap", "Canvas/Menu/BtnEncyclopedia"));
        auto* s = Ctrl<EncyclopediaScene>("EncyclopediaScene");
        EXPECT_TRUE(s && Top("EncyclopediaScene"));
        return s;
    }
    // A reference into the live user data, so a test prepares a state by writing through it. The
    // pointer is dereferenced unchecked: the id must belong to a hero in the data. A screen that
    // is already open has to be told to redraw after such a write.
    Data::HeroItem& Hero(int id) { return *BaseUser::Instance().InfoData().GetHeroItem(id); }
    Money& Wallet() { return BaseUser::Instance().MoneyData(); }
    // Every text drawn under the scene's root: none may be a raw text key.
    std::vector<std::string> RawKeys(const std::string& scene) {
        std::vector<std::string> raw;
        // Matches a whole text made of a lower-case group, a slash and a name: "hero/hero_name0"
        // is caught, while "16/32" is not, because the part before the slash may hold only letters
        // and underscores. A key without a slash, such as "gem", passes unnoticed.
        static const std::regex key("^[a-z_]+/[a-z0-9_']+$");
        engine::Object* root = mgr->GetRoot(scene);
        // A missing root returns one marker entry instead of an empty list, so a test that expects
        // no raw keys fails rather than passing on a scene that is not there.
        if (!root) return {"<no root>"};
        for (auto* t : root->GetComponentsInChildren<engine::ui::Text>(false))
            if (std::regex_match(t->text(), key)) raw.push_back(t->text());
        return raw;
    }
    // Needs the question to be open already. A failed ASSERT in here leaves only this helper; the
    // calling test carries on with its next line, so that test's own checks decide what the answer
    // did.
    void Answer(bool yes) {
        ASSERT_TRUE(mgr->IsSceneActive("RequirePopupScene"));
        ASSERT_TRUE(Press("RequirePopupScene", std::string(kPanel) + (yes ? "BtnYes" : "BtnNo")));
    }
};

TEST_F(HeroRoomTest, HeroScreenShowsTheSavedHeroAndItsExperience) {
    Arrive();
    // Both values are written before the screen opens, so its first drawing has to show them. 16
    // of the 32 points that level 1 needs fill half the bar, hence 0.5 below.
    Hero(0).Level = 1;
    Hero(0).Exp = 16;
    HeroScene* s = OpenHeroScreen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->heroId, 0);
    EXPECT_EQ(s->lbNameHero()->text(), LocalizeUtils::GetText("hero/hero_name0"));
    EXPECT_EQ(s->imgHero()->sprite(), PathUtils::HeroLargeIcon(0, 0));
    EXPECT_EQ(s->lbExpHero()->text(), "16/32");
    EXPECT_FLOAT_EQ(s->imgExpHero()->fillAmount(), 0.5f);
    // Half of the level still missing: half of the level-2 row's price (rounded half to even).
    auto row = BaseData::Instance().GetLocalData<ShopItemData>(LocalDataType::ShopExpHero, 2);
    ASSERT_TRUE(row);
    // nearbyint follows the current rounding mode, by default to the even neighbour: a row price
    // of 25 would give 12.5 and so 12, a price of 27 would give 13.5 and so 14. A rounding that
    // sends every half up would differ in the first case.
    EXPECT_EQ(s->levelUpPrice, int(std::nearbyint(row->price() * 0.5f)));
    EXPECT_EQ(s->levelUp().priceLb->text(), std::to_string(s->levelUpPrice));
    EXPECT_TRUE(s->levelUp().button->gameObject()->activeInHierarchy());
    EXPECT_FALSE(s->unlock().Visible());
    EXPECT_TRUE(RawKeys("HeroScene").empty()) << ::testing::PrintToString(RawKeys("HeroScene"));
    // The list leaves out the summoned hero and marks the shown one.
    EXPECT_EQ(s->HeroCell(1), nullptr);
    ASSERT_NE(s->HeroCell(0), nullptr);
    EXPECT_TRUE(s->HeroCell(0)->IsSelectedGo->gameObject()->activeSelf());
    // Tapping another hero shows it and plays one of its lines; tapping it again plays nothing new.
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/HeroList/Content/Hero_2"));
    EXPECT_EQ(s->heroId, 2);
    // Searching backwards from position 0 makes rfind a prefix test. The line must be one of hero
    // 2's, but which of them was picked is left open.
    EXPECT_EQ(s->lastVoice().rfind("voices/hero_2_", 0), 0u);
    EXPECT_TRUE(s->unlock().Visible()) << "hero 2 is locked";
    EXPECT_FALSE(s->levelUp().button->gameObject()->activeInHierarchy());
}

// The hero list recycles its rows: only the rows in view live, the arrows reach both ends, a row
// that scrolls in shows its own hero (and its mark), and a tap there selects that hero.
TEST_F(HeroRoomTest, TheHeroListRecyclesItsRowsAndReachesEveryHero) {
    Arrive();
    for (auto& h : BaseUser::Instance().InfoData().Heroes) h.SetUnlock(true);
    HeroScene* s = OpenHeroScreen();
    ASSERT_NE(s, nullptr);
    rt->RunFrames(3);
    Rune::RuneListHero* list = s->heroList();
    ASSERT_TRUE(list && list->scroller);
    const std::vector<Data::HeroItem*> heroes = BaseUser::Instance().InfoData().GetListHero();
    // The checks below need a list longer than the view. With only a few heroes every row could be
    // alive at once, and the last hero would not be waiting out of sight.
    ASSERT_GE(heroes.size(), 8u);
    ASSERT_EQ(list->listHero.size(), heroes.size()) << "every hero but the summoned one, taken once";
    EXPECT_EQ(list->scroller->numberOfCells(), int(heroes.size()));
    EXPECT_FLOAT_EQ(list->scroller->contentSize(), Rune::RuneListHero::ROW_HEIGHT * float(heroes.size()));
    engine::Object* content = Widget("HeroScene", "Canvas/Panel/HeroList/Content");
    ASSERT_TRUE(content);
    // Counts the rows that are switched on. Rows resting in the pool stay children of the content
    // but are inactive, and children without a HeroItemUI are no rows, so neither kind is counted.
    auto live = [&] {
        int n = 0;
        for (engine::Object* c : content->children()) n += c->activeSelf() && c->GetComponent<HeroItemUI>() ? 1 : 0;
        return n;
    };
    EXPECT_LT(live(), int(heroes.size())) << "only the rows in view are alive";
    const int last = heroes.back()->Id;
    EXPECT_EQ(s->HeroCell(last), nullptr) << "the last hero waits below the view";
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/BtnScrollDown"));
    rt->RunFrames(30);  // past the arrow's 0.2 s
    HeroItemUI* row = s->HeroCell(last);
    ASSERT_NE(row, nullptr) << "the down arrow reaches the list's end";
    // The index is the row's place in the list, while its object's name carries the hero's id. The
    // two can differ, because the summoned hero has an id but no row.
    EXPECT_EQ(row->dataIndex, int(heroes.size()) - 1);
    EXPECT_EQ(row->gameObject()->name(), "Hero_" + std::to_string(last));
    EXPECT_EQ(s->HeroCell(0), nullptr) << "the first row went back to the pool";
    // Bounds all children, pooled ones included, by the live rows plus two: with 5 rows in view at
    // most 7 children may exist. A list that made a new row for every hero it scrolled past would
    // go over this.
    EXPECT_LE(int(content->children().size()), live() + 2) << "rows are reused, not made anew for every hero";
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/HeroList/Content/Hero_" + std::to_string(last)));
    EXPECT_EQ(s->heroId, last);
    EXPECT_TRUE(s->HeroCell(last)->IsSelectedGo->gameObject()->activeSelf());
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/BtnScrollUp"));
    rt->RunFrames(30);
    ASSERT_NE(s->HeroCell(0), nullptr) << "the up arrow reaches the start";
    EXPECT_FALSE(s->HeroCell(0)->IsSelectedGo->gameObject()->activeSelf()) << "a reused row marks only its own hero";
    // The rune tab shows the chosen hero's portrait and level beside the list.
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Tabs/Tab3"));
    rt->RunFrames(3);
    Hero(last).Level = 7;
    Rune::RuneHeroContentDetails* details = s->runeSceneContent()->heroDetails;
    ASSERT_TRUE(details);
    // The level was written after the tab had opened, so it shows only because SetData reads the
    // hero's record again.
    details->SetData(last);
    EXPECT_TRUE(details->gameObject()->activeInHierarchy());
    EXPECT_EQ(details->heroLevelLb->text(), LocalizeUtils::GetText("gameplay/level") + " 7");
    EXPECT_EQ(details->heroLargeImg->sprite(), PathUtils::HeroLargeIcon(last, 0));
    EXPECT_FALSE(s->header()->activeInHierarchy()) << "the tab's details stand in for the covered header";
    // An id without a hero must leave the panel as it was, so the level 7 drawn just before is
    // still there.
    details->SetData(999);
    EXPECT_EQ(details->heroLevelLb->text(), LocalizeUtils::GetText("gameplay/level") + " 7") << "no such hero changes nothing";
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Tabs/Tab0"));
    EXPECT_TRUE(s->header()->activeInHierarchy());
}

// Tries the same button with one gem too few and then with five to spare. The pair pins the price
// from both sides: a purchase that is refused must leave level and wallet alone, and one that goes
// through must take the price and no more.
TEST_F(HeroRoomTest, LevelUpCostsItsPriceAndAPriceThatCannotBePaidChangesNothing) {
    Arrive();
    HeroScene* s = OpenHeroScreen();
    ASSERT_NE(s, nullptr);
    rt->RunFrames(2);
    // Copied before anything is bought, because levelUpPrice moves on to the next level's price
    // with the purchase and could no longer serve for the sums below.
    const int price = s->levelUpPrice;
    ASSERT_GT(price, 0);
    // Too few gems: the question leads to the shop; no level, no gems taken.
    Wallet().SetGem(float(price - 1));
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Header/BtnLevelUp"));
    EXPECT_TRUE(mgr->IsSceneActive("RequirePopupScene"));
    Answer(false);
    EXPECT_EQ(Hero(0).Level, 1);
    EXPECT_FLOAT_EQ(Wallet().Gem(), float(price - 1));
    // Enough: one level, the exact price, the bar starts empty and the next full price shows.
    Wallet().SetGem(float(price + 5));
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Header/BtnLevelUp"));
    rt->RunFrames(2);
    EXPECT_EQ(Hero(0).Level, 2);
    EXPECT_FLOAT_EQ(Wallet().Gem(), 5.0f);
    // Exp is a running total and not a count within the level. Level 2 begins at 32, and the label
    // shows what was gained since then out of what the level needs: 32 - 32 = 0, so "0/130".
    EXPECT_FLOAT_EQ(Hero(0).Exp, 32.0f);
    EXPECT_EQ(Hero(0).GetPointSkill(), 1);
    EXPECT_EQ(s->lbExpHero()->text(), "0/130");
    auto next = BaseData::Instance().GetLocalData<ShopItemData>(LocalDataType::ShopExpHero, 3);
    // Nothing of the new level has been gained yet, so the whole row price is asked, without the
    // share that a half-filled bar took off in the test above.
    EXPECT_EQ(s->levelUpPrice, int(next->price()));
    EXPECT_EQ(s->lbLevelHero()->text(), LocalizeUtils::GetText("gameplay/level") + " 2");
}

// The celebration of the highest level is the rating prompt's moment: it opens only while the
// prompt is due, and the prompt follows it.
TEST_F(HeroRoomTest, TheLevelLimitCelebratesOnlyWhenTheRatingPromptIsDue) {
    struct Case {
        const char* what;
        bool rated;  // the player answered the rating prompt already
        bool popup;
    } cases[] = {{"rating due", false, true}, {"rating answered", true, false}};
    Arrive();
    // Has to happen before a celebration is confirmed, since its OK button leads to the rating
    // scene that is looked for below.
    FeaturesWiring::RegisterScenes();
    const int limit = StateServices::Limits().LimitMaxLevelHero;
    // Enough for both rounds, which share this wallet, so that whether the celebration opens
    // depends on the rating alone and not on a price that could not be paid.
    Wallet().SetGem(1000000);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // Nothing in the loop takes the answer back, so the case with an answered prompt has to
        // stay after the one without. In the other order the first case would also run as rated.
        if (c.rated) RatingService::SetRate();
        RatingService::Instance().ResetEvent(RatingType::HERO_UP_LEVEL);
        Hero(0).Level = limit - 1;
        // Level and experience are set as a pair, with an argument one below the hero's level: for
        // a limit of 20 this would be level 19 with GetExpHeroUpLevel(18). A level raised alone
        // would leave the old experience beside it.
        Hero(0).Exp = StatsUtils::GetExpHeroUpLevel(limit - 2);
        // The second round starts with the first round's hero screen still open. Going home brings
        // back the world map, whose button OpenHeroScreen presses, and lets the screen open anew
        // on the record just written.
        mgr->GoHome();
        Settle();
        HeroScene* s = OpenHeroScreen();
        ASSERT_NE(s, nullptr);
        rt->RunFrames(2);
        ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Header/BtnLevelUp"));
        EXPECT_EQ(Hero(0).Level, limit);
        EXPECT_EQ(mgr->IsSceneActive("HeroLevelUpScene"), c.popup);
        if (!c.popup) continue;
        ASSERT_TRUE(Press("HeroLevelUpScene", "Canvas/Panel/BtnOk"));
        EXPECT_TRUE(mgr->IsSceneActive(RatingPopupScene::SCENE_NAME)) << "the prompt follows the celebration";
        ASSERT_TRUE(Press(RatingPopupScene::SCENE_NAME, "Canvas/Panel/BtnLater"));
        EXPECT_FALSE(mgr->IsSceneActive(RatingPopupScene::SCENE_NAME));
        EXPECT_FALSE(RatingService::Instance().CheckShowPopup(RatingType::HERO_UP_LEVEL))
            << "later: the record again (" << RatingService::Instance().levelHeroCount << " of "
            << RatingService::Instance().NUMBER_LEVEL_HERO << ")";
    }
}

TEST_F(HeroRoomTest, ReachingTheLevelLimitOpensTheCelebrationAndHidesTheButton) {
    Arrive();
    const int limit = StateServices::Limits().LimitMaxLevelHero;
    Hero(0).Level = limit - 1;
    Hero(0).Exp = StatsUtils::GetExpHeroUpLevel(limit - 2);
    Wallet().SetGem(100000);
    HeroScene* s = OpenHeroScreen();
    ASSERT_NE(s, nullptr);
    rt->RunFrames(2);
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Header/BtnLevelUp"));
    EXPECT_EQ(Hero(0).Level, limit);
    EXPECT_TRUE(mgr->IsSceneActive("HeroLevelUpScene"));
    ASSERT_TRUE(Press("HeroLevelUpScene", "Canvas/Panel/BtnOk"));
    rt->RunFrames(3);
    // At the limit there is no next level to count towards, so the numbers are gone and the bar
    // stands full in place of a fraction.
    EXPECT_EQ(s->lbExpHero()->text(), "");
    EXPECT_TRUE(s->maxLevelElement()->activeSelf());
    EXPECT_FLOAT_EQ(s->imgExpHero()->fillAmount(), 1.0f);
    EXPECT_FALSE(s->levelUp().button->gameObject()->activeSelf());
    // Another press at the limit only says so.
    const float gems = Wallet().Gem();
    // The handler is called directly because the button is hidden by now and no longer there to be
    // pressed. The limit must hold in the handler itself, not only through the hidden button.
    s->OnClickBtnUpLevel();
    Settle();
    EXPECT_TRUE(mgr->IsSceneActive("NotifyPopupScene"));
    EXPECT_FLOAT_EQ(Wallet().Gem(), gems);
}

TEST_F(HeroRoomTest, UnlockPanelsFollowThePricesAndTheMapCondition) {
    Arrive();
    HeroScene* s = OpenHeroScreen();
    ASSERT_NE(s, nullptr);
    auto shown = [&](const char* group) { return Widget("HeroScene", std::string("Canvas/Panel/Header/Unlock/") + group)->activeSelf(); };
    // Exactly one of the three groups is expected for each hero: hero 2 has only a price in gems,
    // hero 10 can be had with resources or through the store. No case here covers a hero sold for
    // money alone.
    struct Case {
        int hero;
        bool both, moneyOnly, resourceOnly;
    } cases[] = {{2, false, false, true}, {10, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        s->OnSelect(c.hero);
        EXPECT_EQ(shown("BuyGo"), c.both);
        EXPECT_EQ(shown("OnlyPurchaseGo"), c.moneyOnly);
        EXPECT_EQ(shown("OnlyBuyGo"), c.resourceOnly);
    }
    // Hero 2's map is not beaten: the condition covers the resource button and names the map.
    s->OnSelect(2);
    auto row = BaseData::Instance().GetLocalData<ShopUnlockHeroItemData>(LocalDataType::ShopUnlockHero, 2);
    engine::Object* cond = Widget("HeroScene", "Canvas/Panel/Header/Unlock/OnlyBuyGo/Condition");
    ASSERT_TRUE(cond && cond->activeSelf());
    // Map ids count from 0 and the player reads them from 1, so a row that names map 4 has to say
    // 5.
    EXPECT_EQ(ScreenWidgets::LabelOf(cond)->text(), LocalizeUtils::GetFormattedText("map/beat_map_to_unlock", row->MapUnlockId() + 1));
    BaseUser::Instance().InfoData().Maps[size_t(row->MapUnlockId())].Star = 1;
    // The star was written straight into the record, which does not redraw the panel; without this
    // call the condition would still be drawn from the old state.
    s->UpdateUI();
    EXPECT_FALSE(cond->activeSelf());
    // Not enough gems: nothing changes.
    const int price = row->ItemBuyQuantity();
    Wallet().SetGem(float(price - 1));
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Header/Unlock/OnlyBuyGo/BtnUnlock"));
    // The test accepts a question or none at this point, as long as hero and wallet stay the same.
    // If one did open it has to be answered, or it would lie over the button that is pressed next.
    if (mgr->IsSceneActive("RequirePopupScene")) Answer(false);
    EXPECT_FALSE(Hero(2).IsUnlock());
    EXPECT_FLOAT_EQ(Wallet().Gem(), float(price - 1));
    // Enough, asked and confirmed: the hero is owned and the price taken.
    Wallet().SetGem(float(price + 7));
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Header/Unlock/OnlyBuyGo/BtnUnlock"));
    {
        // The question names the hero, the price and its currency before anything is spent.
        auto* ask = Ctrl<RequirePopupScene>("RequirePopupScene");
        ASSERT_TRUE(ask && ask->lbContent.Get());
        const std::string q = ask->lbContent->text();
        // Only the three facts are searched for, so the wording around them may differ from one
        // language to another.
        EXPECT_NE(q.find(LocalizeUtils::GetHeroName(2)), std::string::npos) << q;
        EXPECT_NE(q.find(std::to_string(price)), std::string::npos) << q;
        EXPECT_NE(q.find(LocalizeUtils::GetText("gem")), std::string::npos) << q;
        EXPECT_FLOAT_EQ(Wallet().Gem(), float(price + 7)) << "nothing is spent before the answer";
    }
    Answer(true);
    EXPECT_TRUE(Hero(2).IsUnlock());
    EXPECT_FLOAT_EQ(Wallet().Gem(), 7.0f);
    EXPECT_FALSE(s->unlock().Visible());
    EXPECT_FALSE(s->HeroCell(2)->imgLock->gameObject()->activeSelf());
    // The store's product: this platform has no store; nothing is granted.
    s->OnSelect(10);
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Header/Unlock/BuyGo/BtnPurchase"));
    EXPECT_TRUE(mgr->IsSceneActive("NotifyPopupScene"));
    EXPECT_FALSE(Hero(10).IsUnlock());
}

TEST_F(HeroRoomTest, SkillTrainingFollowsTheLevelRulesAndResetCostsFiftyGems) {
    Arrive();
    HeroScene* s = OpenHeroScreen();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Tabs/Tab1"));
    ContentSkillHero* skills = s->contentSkillHero();
    ASSERT_TRUE(skills && skills->gameObject()->activeInHierarchy());
    // The pairs stand on both sides of the rule that the active skill needs five hero levels for
    // each level it already has. Going from 1 to 2 is refused at hero level 4 and allowed at 5;
    // going from 2 to 3 is refused at 9 and allowed at 10.
    struct Case {
        int heroLevel, activeLevel;
        bool trained;
    } cases[] = {{4, 1, false}, {5, 1, true}, {9, 2, false}, {10, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("hero level " + std::to_string(c.heroLevel) + ", active " + std::to_string(c.activeLevel));
        Data::HeroItem& h = Hero(0);
        h.Level = c.heroLevel;
        h.GetSkill(0)->level = c.activeLevel;
        // Untrained passives leave points over, so a refusal comes from the level rule and not
        // from an empty purse: hero level 4 with the active skill at 1 still has three points
        // free.
        for (int i = 1; i < 4; ++i) h.GetSkill(i)->level = 0;
        // The free points follow from the hero's level and the skill levels, so they are worked
        // out again once both are written. SetData and OnChange(0) then put this hero and its
        // active skill in front of TrainSkill, which trains whatever is selected.
        h.UpdatePointSkill();
        skills->SetData(&h);
        skills->OnChange(0);
        skills->TrainSkill();
        EXPECT_EQ(h.GetSkill(0)->level, c.activeLevel + (c.trained ? 1 : 0));
        if (!c.trained) {
            Settle();
            EXPECT_TRUE(mgr->IsSceneActive("NotifyPopupScene"));
            // The notice has to go before the next round, where a popup left from this one would
            // be mistaken for a new refusal.
            mgr->Close(false);
            Settle();
        }
    }
    // A passive trained with a point; the reset gives every point back for exactly 50 gems.
    Data::HeroItem& h = Hero(0);
    // Level 6 brings 6 - 1 = 5 points, as the active skill's first level costs none. Training the
    // passive below spends one and leaves 4.
    h.Level = 6;
    h.GetSkill(0)->level = 1;
    h.UpdatePointSkill();
    skills->SetData(&h);
    skills->OnChange(2);
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Contents/ContentSkillHero/BtnTrain"));
    EXPECT_EQ(h.GetSkill(2)->level, 1);
    EXPECT_EQ(h.GetPointSkill(), 4);
    EXPECT_NE(skills->lbDetailsSkill->text(), "");
    EXPECT_EQ(skills->lbNameSkill->text(), LocalizeUtils::GetText("hero/hero_nameskill0_2"));
    Wallet().SetGem(49);
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Contents/ContentSkillHero/BtnResetSkill"));
    Answer(false);
    EXPECT_EQ(h.GetSkill(2)->level, 1) << "49 gems do not pay a reset";
    // With enough gems the reset goes through without a question, so no Answer follows: 60 - 50
    // leaves 10. The active skill falls back to level 1 and not to 0, and all five points are free
    // again.
    Wallet().SetGem(60);
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Contents/ContentSkillHero/BtnResetSkill"));
    EXPECT_EQ(h.GetSkill(2)->level, 0);
    EXPECT_EQ(h.GetSkill(0)->level, 1);
    EXPECT_EQ(h.GetPointSkill(), 5);
    EXPECT_FLOAT_EQ(Wallet().Gem(), 10.0f);
    EXPECT_TRUE(RawKeys("HeroScene").empty()) << ::testing::PrintToString(RawKeys("HeroScene"));
    // The train button dims without points and shows its own plate and label again with them;
    // a locked hero has no points to count.
    engine::ui::Button* train = skills->btnTrain.Get();
    ASSERT_TRUE(train);
    auto* plate = train->gameObject()->GetComponent<engine::ui::Image>();
    auto* label = train->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_TRUE(plate && label);
    h.Level = 3;
    h.UpdatePointSkill();
    skills->SetData(&h);
    ASSERT_TRUE(train->IsInteractable());
    // Taken while the button can be pressed, as the reference for the loop below. Colours read
    // from a dimmed button would turn both comparisons round.
    const engine::Color platePainted = plate->color(), labelPainted = label->color();
    ASSERT_NE(platePainted, label->color()) << "the label stands out from its plate";
    // The order matters: level 1 dims the button first, and level 3 then has to bring back the
    // exact colours. Starting with 3 would never test the way back.
    for (int level : {1, 3}) {
        SCOPED_TRACE("hero level " + std::to_string(level));
        h.Level = level;
        h.GetSkill(0)->level = 1;
        for (int i = 1; i < 4; ++i) h.GetSkill(i)->level = 0;
        h.UpdatePointSkill();
        skills->SetData(&h);
        // With nothing trained beyond the active skill's first level, the free points are the
        // hero's level less one: 0 at level 1 and 2 at level 3.
        const bool points = level > 1;
        EXPECT_EQ(train->IsInteractable(), points);
        EXPECT_EQ(plate->color() == platePainted, points);
        EXPECT_EQ(label->color() == labelPainted, points);
    }
    Data::HeroItem& locked = Hero(2);
    ASSERT_FALSE(locked.IsUnlock());
    skills->SetData(&locked);
    EXPECT_EQ(skills->lbSkillPoint->text(), LocalizeUtils::GetFormattedText("hero/skill_point", 0));
}

TEST_F(HeroRoomTest, DescriptionTemplatesAreFilledOrRefused) {
    struct Case {
        const char* templ;
        bool ok;
        const char* out;
    } cases[] = {
        {"no placeholders", true, "no placeholders"},
        {"deals {0} and {2}", true, "deals A and C"},
        {"bad {x}", false, ""},
        {"beyond {11}", false, ""},
        {"open {1", false, ""},
    };
    // Eleven entries make 0 to 10 the valid numbers, so {11} in the table above is the first one
    // out of range. An argument that no placeholder names, like B in the second case, is no error.
    const std::vector<std::string> args = {"A", "B", "C", "", "", "", "", "", "", "", ""};
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(ContentSkillHero::FormatDetails(c.templ, args, out), c.ok) << c.templ;
        // The text is compared only after a success; what a refused template leaves in the output
        // is not part of the bargain, and a caller must not show it.
        if (c.ok) {
            EXPECT_EQ(out, c.out);
        }
    }
}

TEST_F(HeroRoomTest, InformationAndSkinsTabsShowTheHeroesRecords) {
    Arrive();
    HeroScene* s = OpenHeroScreen();
    ASSERT_NE(s, nullptr);
    ContentInfoHero* info = s->contentInfoHero();
    // No tab has been pressed yet: the information tab is the one the screen opens with.
    ASSERT_TRUE(info->gameObject()->activeInHierarchy());
    for (int r = 0; r < ContentInfoHero::ROWS; ++r) EXPECT_FALSE(info->Label(r)->text().empty()) << r;
    auto row = BaseData::Instance().GetLocalData<BaseHeroData>(LocalDataType::Hero, 0);
    char hp[32];
    std::snprintf(hp, sizeof hp, "%.2f", double(row->GetTotalHealth(1, 0, 0)));
    // Only the beginning of the label is compared, to two decimals; anything that follows the base
    // value in the same label is left open.
    EXPECT_EQ(info->Label(0)->text().rfind(hp, 0), 0u) << info->Label(0)->text();
    // Skins: skin 0 owned and equipped; skin 1 for sale in gems. Buying it costs its price, equipping
    // it changes the portrait.
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Tabs/Tab2"));
    ContentSkinHero* skins = s->contentSkinHero();
    HeroSkinList* list = skins->_heroSkinList.Get();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->_skinData.size(), 2u);
    ASSERT_NE(list->Cell(0), nullptr);
    ASSERT_NE(list->Cell(1), nullptr);
    EXPECT_TRUE(list->Cell(0)->_selectObject->activeSelf());
    EXPECT_FALSE(list->Cell(0)->_equipButton->gameObject()->activeSelf());
    EXPECT_TRUE(list->Cell(1)->_buyButton->gameObject()->activeSelf());
    EXPECT_GE(list->Cell(1)->_bonusStatsUIView._statsBonus.size(), 1u);
    EXPECT_TRUE(list->Cell(1)->_bonusStatsUIView._statsBonus[0].root->activeSelf());
    const int price = list->Cell(1)->_bundle->ItemBuyQuantity();
    // Exactly the price and not a gem more: the last gem may be spent, and the wallet has to end
    // at 0.
    Wallet().SetGem(float(price));
    const std::string cell1 = "Canvas/Panel/Contents/ContentSkinHero/HeroSkinList/Content/Skin1/";
    ASSERT_TRUE(Press("HeroScene", cell1 + "BtnBuy"));
    Answer(true);
    EXPECT_TRUE(Hero(0).CheckSkinOwner(1));
    EXPECT_FLOAT_EQ(Wallet().Gem(), 0.0f);
    // Owning a skin does not put it on. After the purchase the cell offers the equip button, and
    // the selected skin changes only with that second press.
    ASSERT_TRUE(list->Cell(1)->_equipButton->gameObject()->activeSelf());
    ASSERT_TRUE(Press("HeroScene", cell1 + "BtnEquip"));
    EXPECT_EQ(Hero(0).GetSkinSelectedId(), 1);
    EXPECT_EQ(s->imgHero()->sprite(), PathUtils::HeroLargeIcon(0, 1));
    EXPECT_TRUE(RawKeys("HeroScene").empty()) << ::testing::PrintToString(RawKeys("HeroScene"));
}

TEST_F(HeroRoomTest, SkinStatsAreFormattedByKind) {
    // Respawn time and cooldown are stored as positive amounts but shorten something, so they are
    // shown with a minus. Shares are turned into percent, 0.05 becoming "-5%" and 0.03 becoming
    // "3%", while seconds and health stay plain numbers.
    struct Case {
        HeroStatType type;
        float value;
        const char* text;
    } cases[] = {
        {HeroStatType::TIME_RESPAWN, 0.1f, "-0.1"},
        {HeroStatType::SKILL_COOLDOWN, 0.05f, "-5%"},
        {HeroStatType::CRIT_RATE, 0.03f, "3%"},
        {HeroStatType::HEALTH, 40, "40"},
    };
    for (const Case& c : cases) EXPECT_EQ(StatsUIView::GetStatsFormat({c.type, c.value}), c.text);
}

// A level bought or a reset paid for survives a process killed right after the tap: the price and
// what it bought land in one commit.
TEST_F(HeroRoomTest, PurchasesSurviveAKilledProcess) {
    // The two halves run in different processes: act in a child that is killed right after it,
    // check in the parent once it has loaded the store the child left behind. Nothing in memory
    // passes between them.
    struct Case {
        const char* name;
        std::function<void(HeroRoomTest&)> act;
        std::function<void(HeroRoomTest&)> check;
    };
    const Case cases[] = {
        {"level up",
         [](HeroRoomTest& t) {
             t.Wallet().SetGem(100);
             HeroScene* s = t.OpenHeroScreen();
             t.rt->RunFrames(2);
             // No frame runs between this call and the kill, so a save put off to a later frame
             // would be lost. Only what the handler itself has committed can be found by the
             // check.
             s->OnClickBtnUpLevel();
         },
         [](HeroRoomTest& t) {
             auto row = BaseData::Instance().GetLocalData<ShopItemData>(LocalDataType::ShopExpHero, 2);
             EXPECT_EQ(t.Hero(0).Level, 2);
             EXPECT_FLOAT_EQ(t.Wallet().Gem(), 100 - row->price());
         }},
        {"skill reset",
         [](HeroRoomTest& t) {
             t.Wallet().SetGem(80);
             t.Hero(0).Level = 3;
             t.Hero(0).GetSkill(1)->level = 1;
             t.Hero(0).UpdatePointSkill();
             HeroScene* s = t.OpenHeroScreen();
             s->contentSkillHero()->SetData(&t.Hero(0));
             s->contentSkillHero()->OnClickBtnResetSkill();
         },
         [](HeroRoomTest& t) {
             // The child set level 3 only through the live record, so finding it here shows that
             // the hero's record was stored together with the wallet, which holds 80 - 50 = 30.
             EXPECT_EQ(t.Hero(0).Level, 3);
             EXPECT_EQ(t.Hero(0).GetSkill(1)->level, 0);
             EXPECT_FLOAT_EQ(t.Wallet().Gem(), 30.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with an empty store, so the first purchase cannot lend its level or
        // gems to the second. The store is closed before the fork, so that parent and child do not
        // share one open store; each opens its own.
        store_->DeleteAll();
        store_->Save();
        CloseStore();
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            OpenStore();
            Arrive();
            c.act(*this);
            // SIGKILL cannot be caught, so no destructor, exit handler or closing of the store
            // gets a chance to save something late. The _exit after it is reached only if the
            // signal could not be raised.
            raise(SIGKILL);
            _exit(3);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // Any other ending, such as a crash inside act or the exit code 3, means the purchase may
        // not have been reached, and the check that follows would judge the wrong thing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended otherwise: " << status;
        OpenStore();
        Arrive();
        c.check(*this);
        // The parent's game is taken down before the next round, so that the next child is forked
        // without a running game and the next Arrive boots from the store again.
        rt.reset();
        NxApplication::Clear();
    }
}

// Follows one enemy from unknown to known. Enemy 3 first shows question marks, then a made-up
// battle reports it as spawned, and the same entry has to show its name and picture.
TEST_F(HeroRoomTest, EncyclopediaShowsWhatWasMetAndHidesTheRest) {
    Arrive();
    Guide& guide = BaseUser::Instance().GuideData();
    EncyclopediaScene* e = OpenEncyclopedia();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->contentMenuGo()->activeSelf());
    EXPECT_FALSE(e->contentInfoGo()->activeSelf());
    EXPECT_TRUE(RawKeys("EncyclopediaScene").empty()) << ::testing::PrintToString(RawKeys("EncyclopediaScene"));
    // Enemies: enemy 0 is known from the start, enemy 3 is not; the ignored enemy never shows.
    ASSERT_TRUE(Press("EncyclopediaScene", "Canvas/Panel/ContentMenu/Entry1"));
    EXPECT_EQ(e->titleLb()->text(), LocalizeUtils::GetText("default/guide_name_enemys"));
    auto& units = *e->unitsContent;
    for (auto& u : units.units) EXPECT_NE(u->Id, 31);
    ASSERT_TRUE(guide.CheckUnlockEnemy(0));
    EXPECT_EQ(units.nameText->text(), LocalizeUtils::GetText("enemy/enemy_name0"));
    ASSERT_FALSE(guide.CheckUnlockEnemy(3));
    // Entries are addressed by their place in the list and not by the enemy's id, in Item, in
    // OnSelectUnit and in the widget names alike. Since one enemy is left out, the place of enemy
    // 3 is searched for instead of assumed.
    int at3 = -1;
    for (size_t i = 0; i < units.units.size(); ++i)
        if (units.units[i]->Id == 3) at3 = int(i);
    ASSERT_GE(at3, 0);
    EXPECT_TRUE(units.Item(at3)->questionMark->activeSelf());
    ASSERT_TRUE(Press("EncyclopediaScene", "Canvas/Panel/ContentInfo/Pages/Units/List/Content/Unit" + std::to_string(at3)));
    EXPECT_EQ(units.nameText->text(), "???");
    EXPECT_EQ(units.skillText->text(), "???");
    EXPECT_EQ(units.stats[GuideContentUnit::HEALTH]->text(), "?");
    EXPECT_EQ(units.descriptionText->text(), LocalizeUtils::GetFormattedText("default/guide_unlock_enemy", 4));
    // The difficulty arrows: previous from normal is hell; the selection keeps its place.
    ASSERT_TRUE(Press("EncyclopediaScene", "Canvas/Panel/ContentInfo/Pages/Units/Difficulty/BtnPrev"));
    EXPECT_EQ(units.selectedDifficulty, Data::DifficultyType::HELL);
    EXPECT_EQ(units.difficultyText->text(), LocalizeUtils::GetText("map/map_mode_challenge"));
    EXPECT_EQ(units.dataIndex, at3);
    ASSERT_TRUE(Press("EncyclopediaScene", "Canvas/Panel/ContentInfo/Pages/Units/Difficulty/BtnNext"));
    EXPECT_EQ(units.selectedDifficulty, Data::DifficultyType::NORMAL);
    // An enemy that spawns in a battle and a tower that is built are known from then on (the
    // battle's events, joined when a battle starts).
    ASSERT_TRUE(GuideRecorder::IsInstalled());
    // Bare units with just the fields set here stand in for a battle. Both hang under one parent,
    // so destroying that parent removes them together.
    engine::Object* battle = engine::Object::Create("BattleUnits");
    auto* enemy = engine::Object::Create("Enemy", battle)->AddComponent<BaseEnemy>();
    enemy->id = 3;
    auto* tower = engine::Object::Create("Tower", battle)->AddComponent<BaseTower>();
    tower->id = 1;
    tower->level = 3;
    tower->branch = 1;
    // The start has to be raised first: the recorder joins the battle's events at that moment, and
    // a spawn or a built tower raised earlier would go unheard.
    EventManager::OnStartGame();
    EventManager::OnNewEnemySpawned(enemy);
    EventManager::NewTowerBuilt.Raise(tower);
    EXPECT_TRUE(guide.CheckUnlockEnemy(3));
    // A tower of level 3 on branch 1 is recorded under the single number 4.
    EXPECT_TRUE(guide.CheckUnlockTower(1, 4));
    // The record is queued for saving and not necessarily written yet; the test asks for no more
    // than that.
    EXPECT_TRUE(AutoSaveData::IsQueued(PlayerPrefsConstants::GUIDE));
    EventManager::ResetDelegate();
    engine::Object::Destroy(battle);
    // Recording changes the guide's data but not the open page, so the page is refreshed and the
    // entry selected again before its texts are read.
    e->Refresh();
    e->OnSelectUnit(at3);
    EXPECT_EQ(units.nameText->text(), LocalizeUtils::GetText("enemy/enemy_name3"));
    EXPECT_EQ(units.unitImage->sprite(), PathUtils::GuideEnemyIcon(3));
    // Towers: no elf sentinels; archer tower 0 known with its voice, a barrack shows its health row.
    ASSERT_TRUE(Press("EncyclopediaScene", "Canvas/Panel/ContentInfo/Tabs/Tab2"));
    EXPECT_EQ(e->titleLb()->text(), LocalizeUtils::GetText("default/guide_name_towers"));
    EXPECT_EQ(int(units.units.size()), BaseData::Instance().configGuide.MaxNumberTower -
                                           0) << "four tower tables, no elf rows";
    // No entry has been pressed since the tab changed: the first tower is selected by the switch
    // itself, and its voice is played with it.
    EXPECT_EQ(units.nameText->text(), LocalizeUtils::GetText("tower/tower_name_0_0"));
    EXPECT_EQ(e->lastVoice(), "voices/tower_archer_0");
    EXPECT_FALSE(units.statRows[GuideContentUnit::HEALTH]->activeSelf());
    EXPECT_FALSE(units.statRows[GuideContentUnit::MOVE_SPEED]->activeSelf());
    EXPECT_FALSE(units.difficultyPanel->activeSelf());
    EXPECT_TRUE(RawKeys("EncyclopediaScene").empty()) << ::testing::PrintToString(RawKeys("EncyclopediaScene"));
}

// Armour and resistance show what a player meets: the table's value and the share of each hit
// it stops (hell's armoured and warded kinds stop nine tenths); no defence shows a bare 0.
TEST_F(HeroRoomTest, EncyclopediaDefencesShowTheShareOfAHitTheyStop) {
    Arrive();
    // Done before the page opens, because an enemy not yet met would show a question mark in place
    // of its numbers.
    BaseUser::Instance().GuideData().UnlockAllEnemy();
    EncyclopediaScene* e = OpenEncyclopedia();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(Press("EncyclopediaScene", "Canvas/Panel/ContentMenu/Entry1"));
    auto& units = *e->unitsContent;
    auto stops = [](int share) { return " (" + LocalizeUtils::GetFormattedText("default/guide_defence_share", share) + ")"; };
    struct Case {
        bool hell;
        int enemy;
        GuideContentUnit::Stat stat;
        std::string shown;
    };
    // The expected shares fit value / (100 + value): 10 / 110 is about 9 percent and 900 / 1000 is
    // 90 percent. Enemy 1 has 10 armour on normal and 900 in hell, while a value of 0 comes
    // without any share.
    const Case cases[] = {
        {false, 0, GuideContentUnit::ARMOR, "0"},
        {false, 1, GuideContentUnit::ARMOR, "10" + stops(9)},
        {true, 1, GuideContentUnit::ARMOR, "900" + stops(90)},
        {true, 1, GuideContentUnit::RESISTANCE, "10" + stops(9)},
        {true, 5, GuideContentUnit::RESISTANCE, "900" + stops(90)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("enemy " + std::to_string(c.enemy) + (c.hell ? " hell" : " normal"));
        // The page opens on normal and keeps its difficulty from case to case, so an arrow is
        // pressed only when the next case needs the other one. BtnPrev leads from normal to hell
        // and BtnNext back again.
        if ((units.selectedDifficulty == Data::DifficultyType::HELL) != c.hell)
            ASSERT_TRUE(Press("EncyclopediaScene", std::string("Canvas/Panel/ContentInfo/Pages/Units/Difficulty/") +
                                                       (c.hell ? "BtnPrev" : "BtnNext")));
        int at = -1;
        for (size_t i = 0; i < units.units.size(); ++i)
            if (units.units[i]->Id == c.enemy) at = int(i);
        ASSERT_GE(at, 0);
        ASSERT_TRUE(Press("EncyclopediaScene", "Canvas/Panel/ContentInfo/Pages/Units/List/Content/Unit" + std::to_string(at)));
        EXPECT_EQ(units.stats[c.stat]->text(), c.shown);
    }
    EXPECT_TRUE(RawKeys("EncyclopediaScene").empty()) << ::testing::PrintToString(RawKeys("EncyclopediaScene"));
}

TEST_F(HeroRoomTest, EncyclopediaRunePreviewAndTips) {
    Arrive();
    EncyclopediaScene* e = OpenEncyclopedia();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(Press("EncyclopediaScene", "Canvas/Panel/ContentMenu/Entry3"));
    auto& r = *e->runesContent;
    // Both are the highest values and not counts: stars run from 0 to M and levels from 0 to L,
    // and the preview opens on the top of each.
    const int M = HeroRoomLimits::MaxStarRune(), L = HeroRoomLimits::MaxEnhanceRune();
    EXPECT_EQ(r.star, M);
    EXPECT_EQ(r.level, L);
    EXPECT_FLOAT_EQ(r.targetRune->starImage->fillAmount(), 1.0f);
    EXPECT_EQ(r.targetRune->levelText->text(), "+" + std::to_string(L));
    EXPECT_EQ(r.runeLevelText->text(), LocalizeUtils::GetText("gameplay/level") + " " + std::to_string(L));
    EXPECT_FALSE(r.runeNameText->text().empty());
    EXPECT_FALSE(r.bonusValueText->text().empty());
    // The arrows go round: next from the top star lands on 0, previous from 0 returns to the top,
    // and the level arrow does the same from L.
    ASSERT_TRUE(Press("EncyclopediaScene", "Canvas/Panel/ContentInfo/Pages/Runes/BtnStarNext"));
    EXPECT_EQ(r.star, 0);
    // The fill is (star + 1) / (M + 1), so star 0 still shows one star and the top star fills the
    // image. With M at 5 this would be 1/6 and 6/6.
    EXPECT_FLOAT_EQ(r.targetRune->starImage->fillAmount(), 1.0f / float(M + 1));
    EXPECT_TRUE(r.starsRoot->children()[0]->activeSelf());
    EXPECT_FALSE(r.starsRoot->children()[1]->activeSelf());
    ASSERT_TRUE(Press("EncyclopediaScene", "Canvas/Panel/ContentInfo/Pages/Runes/BtnStarPrev"));
    EXPECT_EQ(r.star, M);
    ASSERT_TRUE(Press("EncyclopediaScene", "Canvas/Panel/ContentInfo/Pages/Runes/BtnLevelNext"));
    EXPECT_EQ(r.level, 0);
    // Tips: tapping tip 7 shows its texts and picture.
    ASSERT_TRUE(Press("EncyclopediaScene", "Canvas/Panel/ContentInfo/Tabs/Tab0"));
    ASSERT_TRUE(Press("EncyclopediaScene", "Canvas/Panel/ContentInfo/Pages/Tips/List/Content/Tip7/Btn"));
    EXPECT_EQ(e->tipsContent->TipNameLb->text(), LocalizeUtils::GetText("tips/tip_name_7"));
    EXPECT_EQ(e->tipsContent->TipLb->text(), LocalizeUtils::GetText("tips/tip_description_7"));
    EXPECT_EQ(e->tipsContent->TipImg->sprite(), "GameplayTips/7");
    EXPECT_TRUE(RawKeys("EncyclopediaScene").empty()) << ::testing::PrintToString(RawKeys("EncyclopediaScene"));
    // Leaving and coming back returns to the menu.
    mgr->Close(false);
    Settle();
    e = OpenEncyclopedia();
    EXPECT_TRUE(e->contentMenuGo()->activeSelf());
}

} // namespace
} // namespace metatest
