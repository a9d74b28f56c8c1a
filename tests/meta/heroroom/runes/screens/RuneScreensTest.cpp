// The rune tab walked to from the world map (world map, hero screen, rune tab) and used as a
// player would: choose a bag rune, put it on and take it off (by button and by a quick second
// tap), open each action panel beside the slots and merge, enhance and sell through it, buy and
// switch set pages, and choose runes from a reward in the rune choice popup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "data/items/ItemType.h"
#include "data/gifts/SpecialItem.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/widgets/ShopTabbarWidget.h"
#include "meta/heroroom/HeroScene.h"
#include "meta/heroroom/runes/screens/RuneActionPanels.h"
#include "meta/heroroom/runes/screens/RuneContents.h"
#include "meta/heroroom/runes/screens/RuneItemUI.h"
#include "meta/heroroom/runes/screens/RuneListItem.h"
#include "meta/heroroom/runes/screens/RuneSceneContent.h"
#include "meta/heroroom/runes/screens/SelectedRuneScene.h"
#include "meta/quests/features/RatingService.h"
#include "state/framework/StateServices.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/progress/Money.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/user/TutorialData.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

using Data::RuneItem;
const std::string kTab = "Canvas/Panel/Contents/RuneSceneContent/RunePanel/";
const std::string kMenu = kTab + "RuneHeroContent/RuneMenuContent/";
const std::string kBag = kTab + "RuneListItem/List/Content/";

class RuneScreensTest : public MetaTest {
public:
    void Arrive() {
        MainMenuScene::DataStep() = [](std::function<void()> done) {
            MainMenuScene::DefaultDataStep();
            BaseUser::Instance().TutorialData().skipMap0 = 1;
            done();
        };
        Boot();
        ToWorldMap();
        MainMenuScene::DataStep() = nullptr;
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
    }
    static RuneData& Bag() { return BaseUser::Instance().Accessories().RuneData(); }
    static Money& Purse() { return BaseUser::Instance().MoneyData(); }
    static RuneItem* Add(RuneType kind, int star, int level = 0) { return Bag().AddRune(RuneItem(int(kind), 1, star, level)); }
    // World map, hero screen, rune tab.
    Rune::RuneSceneContent* OpenRuneTab() {
        EXPECT_TRUE(Press("WorldMap", "Canvas/Menu/BtnHero"));
        auto* hero = Ctrl<HeroScene>("HeroScene");
        EXPECT_TRUE(hero && Top("HeroScene"));
        if (!hero) return nullptr;
        EXPECT_TRUE(Press("HeroScene", "Canvas/Panel/Tabs/Tab" + std::to_string(HeroScene::RUNE_TAB)));
        rt->RunFrames(5);
        Rune::RuneSceneContent* tab = hero->runeSceneContent();
        EXPECT_TRUE(tab && tab->gameObject()->activeInHierarchy());
        return tab;
    }
    bool Shown(const std::string& path) {
        engine::Object* o = Widget("HeroScene", path);
        return o && o->activeInHierarchy();
    }
    // The bag cell that shows the rune, as its path.
    std::string CellOf(Rune::RuneSceneContent* tab, const RuneItem* rune) {
        const auto& list = tab->runeContent->listData;
        const auto it = std::find(list.begin(), list.end(), rune);
        if (it == list.end()) return "";
        const int i = int(it - list.begin());
        return kBag + "Row" + std::to_string(i / 5) + "/Cell" + std::to_string(i % 5);
    }
    std::string Text(const std::string& path) {
        engine::Object* o = Widget("HeroScene", path);
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    bool Interactable(const std::string& path) {
        engine::Object* o = Widget("HeroScene", path);
        auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr;
        return b && b->interactable();
    }
};

TEST_F(RuneScreensTest, PutOnAndTakeOffFromTheBagAndTheSlots) {
    Arrive();
    RuneItem* power = Add(RuneType::Power, 2);
    RuneItem* guard = Add(RuneType::Guard, 1);
    Purse().SetCrystal(5000);
    Rune::RuneSceneContent* tab = OpenRuneTab();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->heroId, 0);
    EXPECT_EQ(Text(kTab + "RuneListItem/NumberItemLb"), "2/" + std::to_string(Bag().LimitNumber()));
    EXPECT_TRUE(Shown(kMenu + "RuneNotice")) << "no rune chosen yet";

    // A bag rune opens the menu with its description and the buttons it allows.
    ASSERT_TRUE(Press("HeroScene", CellOf(tab, power)));
    EXPECT_TRUE(Shown(kMenu + "RuneInfo"));
    EXPECT_NE(Text(kMenu + "RuneInfo/NameRuneLb").find("+0"), std::string::npos);
    EXPECT_TRUE(Shown(kMenu + "ActionPanel/Btn4")) << "equip";
    EXPECT_FALSE(Shown(kMenu + "ActionPanel/Btn5")) << "unequip";
    EXPECT_TRUE(Interactable(kMenu + "ActionPanel/Btn3")) << "sell";

    // Equip: the first free slot, the stat-change notice, the rune leaves the bag view.
    ASSERT_TRUE(Press("HeroScene", kMenu + "ActionPanel/Btn4"));
    EXPECT_EQ(Bag().GetHeroRune(0, 0), power);
    EXPECT_TRUE(Shown(kTab + "RuneStatsNotice"));
    EXPECT_NE(Text(kTab + "RuneStatsNotice/Text"), "");
    EXPECT_EQ(tab->runeContent->listData.size(), 1u);
    rt->RunFrames(75);
    EXPECT_FALSE(Shown(kTab + "RuneStatsNotice")) << "the notice goes after a second";

    // A quick second tap on a bag rune puts it on as well.
    ASSERT_TRUE(Press("HeroScene", CellOf(tab, guard)));
    ASSERT_TRUE(Press("HeroScene", CellOf(tab, guard)));
    EXPECT_EQ(Bag().GetHeroRune(0, 1), guard);

    // A slot tap opens the menu on the worn rune; taking it off pays its star's price.
    ASSERT_TRUE(Press("HeroScene", kTab + "RuneHeroContent/Slots/Slot0"));
    EXPECT_TRUE(Shown(kMenu + "ActionPanel/Btn5"));
    EXPECT_FALSE(Interactable(kMenu + "ActionPanel/Btn3")) << "a worn rune is not sold";
    ASSERT_TRUE(Press("HeroScene", kMenu + "ActionPanel/Btn5"));
    EXPECT_EQ(Bag().GetHeroRune(0, 0), nullptr);
    EXPECT_FLOAT_EQ(Purse().Crystal(), 5000.0f - 300.0f);
    EXPECT_EQ(tab->runeContent->listData.size(), 1u);
}

// A cell keeps no mark of the rune it showed before: the new rune's "N" and the worn mark go when
// the cell is reused as the "+" cell (the slot a rune left, the bag's last cell).
TEST_F(RuneScreensTest, AReusedCellShowsNoMarkOfItsFormerRune) {
    Arrive();
    RuneItem* fresh = Add(RuneType::Power, 2);
    fresh->SetShowNewRune(true);
    engine::Object* holder = engine::Object::Create("Holder", mgr->GetRoot("WorldMap"));
    auto* cell = Rune::RuneItemUI::Create(holder, "Cell", {0, 0}, 90);
    cell->SetData(fresh, {}, 0);
    ASSERT_TRUE(cell->newRuneGo.Get());
    EXPECT_TRUE(cell->newRuneGo->activeSelf()) << "a new rune is marked once";
    cell->SetData(nullptr, {}, 1);
    EXPECT_FALSE(cell->newRuneGo->activeSelf()) << "the + cell shows no N";
    EXPECT_FALSE(cell->runeEquipGo.Get() && cell->runeEquipGo->activeSelf());
    EXPECT_TRUE(cell->_addMoreElement.Get() && cell->_addMoreElement->activeSelf());
    engine::Object::Destroy(holder);
}

// The menu's description scrolls by itself once the player has left it alone for 3 s: a press
// starts the wait again, then it runs down one scroll length a second to its end; another rune
// starts again at the top.
TEST_F(RuneScreensTest, TheMenusDescriptionScrollsByItselfAfterThreeIdleSeconds) {
    Arrive();
    RuneItem* immortality = Add(RuneType::Immortality, 5, 10);  // two stat lines and a set of two
    RuneItem* other = Add(RuneType::Immortality, 4, 3);
    Rune::RuneSceneContent* tab = OpenRuneTab();
    ASSERT_TRUE(tab);
    ASSERT_TRUE(Press("HeroScene", CellOf(tab, immortality)));
    engine::Object* view = Widget("HeroScene", kMenu + "RuneInfo/DetailsScroller");
    ASSERT_TRUE(view);
    auto* sr = view->GetComponent<engine::ui::ScrollRect>();
    ASSERT_TRUE(sr && sr->content() && sr->viewport());
    ASSERT_GT(sr->content()->size().y, sr->viewport()->size().y) << "the description is longer than its view";
    EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 1.0f);
    rt->RunFrames(150);  // 2.5 s
    EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 1.0f) << "still waiting";
    // A press on the description: the wait starts again.
    const engine::Vec2 at = engine::ui::Canvas::Of(view)->ToScreen(engine::ui::RectTransform::Of(view)->WorldCenter());
    engine::Input::SimulateMouseDown(at);
    rt->Step();
    engine::Input::SimulateMouseUp(at);
    rt->Step();
    rt->RunFrames(150);
    EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 1.0f) << "2.5 s after the press";
    rt->RunFrames(60);
    const float moving = sr->verticalNormalizedPosition();
    EXPECT_LT(moving, 1.0f) << "more than 3 s after the press it runs down";
    EXPECT_GT(moving, 0.0f);
    rt->RunFrames(60);
    EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 0.0f) << "at most a second from top to end";
    ASSERT_TRUE(Press("HeroScene", CellOf(tab, other)));
    EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 1.0f) << "another rune starts at the top";
}

TEST_F(RuneScreensTest, ActionPanelsOpenBesideTheSlotsAndMergeEnhanceAndSell) {
    Arrive();
    RuneItem* a = Add(RuneType::Vitality, 1);
    Add(RuneType::Vitality, 1);
    Add(RuneType::Vitality, 1);
    RuneItem* loose = Add(RuneType::Rage, 0, 3);
    Purse().SetCrystal(100000);
    Purse().SetGem(100000);
    Rune::RuneSceneContent* tab = OpenRuneTab();
    ASSERT_TRUE(tab);

    // Merge: three slots filled, the result one star up; the bag holds one Vitality rune after.
    ASSERT_TRUE(Press("HeroScene", CellOf(tab, a)));
    ASSERT_TRUE(Press("HeroScene", kMenu + "ActionPanel/Btn1"));
    EXPECT_TRUE(Shown(kTab + "RuneComposeContent"));
    EXPECT_TRUE(Shown(kTab + "RuneHeroContent/Slots")) << "the slots stay beside the panel";
    ASSERT_TRUE(Interactable(kTab + "RuneComposeContent/BtnCompose"));
    ASSERT_TRUE(Press("HeroScene", kTab + "RuneComposeContent/BtnCompose"));
    EXPECT_EQ(a->Star, 2);
    EXPECT_EQ(Bag().NumberBagCurrent(), 2);
    EXPECT_FALSE(Interactable(kTab + "RuneComposeContent/BtnCompose"));
    // The merge gathers its particles; when the new rune shows they burst, and then die out.
    Rune::RuneComposeContent* compose = tab->composeContent;
    ASSERT_TRUE(compose && compose->particles);
    EXPECT_EQ(compose->particles->current(), Rune::RuneComposeContent::PARTICLES_MERGE);
    EXPECT_GT(compose->particles->ParticleCount(), 0);
    ASSERT_TRUE(RunUntil([&] { return compose->particles->current() == Rune::RuneComposeContent::PARTICLES_RESULT; }, 4))
        << "the result's burst at the clip's event";
    EXPECT_EQ(compose->resultItem->GetData(), &compose->resultCompose);
    ASSERT_TRUE(RunUntil([&] { return !compose->particles->IsPlaying(); }, 4));
    EXPECT_FALSE(Shown(kTab + "RuneComposeContent/Particles/Dot0")) << "no dot stays behind";
    ASSERT_TRUE(Press("HeroScene", kTab + "RuneComposeContent/BtnExit"));
    EXPECT_FALSE(Shown(kTab + "RuneComposeContent"));
    EXPECT_TRUE(Shown(kMenu + "RuneInfo")) << "back to the menu on the merged rune";

    // Enhance once: a seeded roll, the price taken, the panel shows the next chance.
    ASSERT_TRUE(Press("HeroScene", kMenu + "ActionPanel/Btn2"));
    EXPECT_TRUE(Shown(kTab + "RuneEnhanceContent"));
    const float crystals = Purse().Crystal();
    RandomUtils::Seed(11);
    ASSERT_TRUE(Press("HeroScene", kTab + "RuneEnhanceContent/BtnEnhance"));
    EXPECT_TRUE(a->Level == 1 || a->EnhanceRatioBonus > 0);
    EXPECT_LT(Purse().Crystal(), crystals);
    // The outcome plays its animation first; the panel shows the result at the clip's event, and
    // a second tap while it plays makes no attempt.
    Rune::RuneEnhanceContent* enhance = tab->enhanceContent;
    ASSERT_TRUE(enhance);
    EXPECT_EQ(Text(kTab + "RuneEnhanceContent/ResultLb"), "") << "no result before the animation shows it";
    EXPECT_TRUE(enhance->isProcess);
    ASSERT_TRUE(enhance->skeletonAnimation->GetCurrent(0));
    const std::string clip = enhance->skeletonAnimation->GetCurrent(0)->animationName();
    EXPECT_TRUE(clip == "enhance_success" || clip == "enhance_failure") << clip;
    EXPECT_EQ(enhance->particles->current(), clip == "enhance_success" ? Rune::RuneEnhanceContent::PARTICLES_SUCCESS
                                                                       : Rune::RuneEnhanceContent::PARTICLES_FAILURE)
        << "the outcome's particles play with its clip";
    EXPECT_GT(enhance->particles->ParticleCount(), 0);
    const float afterOne = Purse().Crystal();
    Press("HeroScene", kTab + "RuneEnhanceContent/BtnEnhance");
    EXPECT_FLOAT_EQ(Purse().Crystal(), afterOne) << "busy while the outcome plays";
    ASSERT_TRUE(RunUntil([&] { return Text(kTab + "RuneEnhanceContent/ResultLb") != ""; }, 3));
    ASSERT_TRUE(RunUntil([&] { return !enhance->isProcess; }, 3)) << "free again when the clip ends";
    EXPECT_FALSE(mgr->IsShowLoading());
    // Repeated enhancement makes an attempt every 1.5 s until stopped.
    ASSERT_TRUE(Press("HeroScene", kTab + "RuneEnhanceContent/BtnEnhanceAll"));
    const int before = a->Level;
    const float bonus = a->EnhanceRatioBonus;
    rt->RunFrames(60 * 4);
    ASSERT_TRUE(Press("HeroScene", kTab + "RuneEnhanceContent/BtnStop"));
    EXPECT_TRUE(a->Level > before || a->EnhanceRatioBonus != bonus);
    ASSERT_TRUE(Press("HeroScene", kTab + "RuneEnhanceContent/BtnExit"));

    // Sell: the bag list picks several runes; the total is their price; the sale pays it.
    ASSERT_TRUE(Press("HeroScene", CellOf(tab, loose)));
    ASSERT_TRUE(Press("HeroScene", kMenu + "ActionPanel/Btn3"));
    EXPECT_TRUE(Shown(kTab + "RuneSellRunesContent"));
    EXPECT_TRUE(tab->runeContent->isMultiSelect);
    EXPECT_EQ(Text(kTab + "RuneSellRunesContent/QuantityLb"), "203") << "star row 0 pays 200, plus the level";
    const float beforeSale = Purse().Crystal();
    ASSERT_TRUE(Press("HeroScene", kTab + "RuneSellRunesContent/BtnSell"));
    EXPECT_FLOAT_EQ(Purse().Crystal(), beforeSale + 203);
    EXPECT_EQ(Bag().NumberBagCurrent(), 1);
    EXPECT_EQ(Text(kTab + "RuneSellRunesContent/QuantityLb"), "0");
    ASSERT_TRUE(Press("HeroScene", kTab + "RuneSellRunesContent/BtnExit"));
    EXPECT_FALSE(tab->runeContent->isMultiSelect);
}

TEST_F(RuneScreensTest, SetPagesAreBoughtInTurnAndSwitchWhatHeroesWear) {
    Arrive();
    RuneItem* r = Add(RuneType::Fatal, 3);
    Bag().EquipRune(r, 0, 2);
    Purse().SetGem(600);
    Rune::RuneSceneContent* tab = OpenRuneTab();
    ASSERT_TRUE(tab);
    const std::string sets = kTab + "RuneSets/";
    EXPECT_FALSE(Shown(sets + "Set0/Lock") || Shown(sets + "Set1/Lock"));
    EXPECT_TRUE(Shown(sets + "Set3/Lock") && Shown(sets + "Set4/Lock"));
    ASSERT_TRUE(Press("HeroScene", sets + "Set3"));
    EXPECT_EQ(Bag().SetsIndex, 0) << "a locked page does not open";
    EXPECT_TRUE(Shown(sets + "Set2/Unlock"));
    EXPECT_FALSE(Shown(sets + "Set3/Unlock"));
    EXPECT_FALSE(Shown(sets + "Set4/Unlock"));

    ASSERT_TRUE(Press("HeroScene", sets + "Set2/Unlock"));
    ASSERT_TRUE(mgr->IsSceneActive("RequireBuyItemScene"));
    ASSERT_TRUE(Press("RequireBuyItemScene", "Canvas/Panel/BtnYes"));
    EXPECT_TRUE(Bag().CheckUnlockRuneSet(2));
    EXPECT_FLOAT_EQ(Purse().Gem(), 100);
    EXPECT_FALSE(Shown(sets + "Set2/Unlock"));
    EXPECT_TRUE(Shown(sets + "Set3/Unlock"));
    EXPECT_EQ(Bag().SetsIndex, 0) << "buying does not switch";

    // Page 2 wears nothing: the slot shows empty there and the rune again on page 1.
    auto* slot = Widget("HeroScene", kTab + "RuneHeroContent/Slots/Slot2")->GetComponent<Rune::RuneItemUI>();
    EXPECT_EQ(slot->GetData(), r);
    ASSERT_TRUE(Press("HeroScene", sets + "Set1"));
    rt->RunFrames(3);
    EXPECT_EQ(Bag().SetsIndex, 1);
    EXPECT_EQ(slot->GetData(), nullptr);
    ASSERT_TRUE(Press("HeroScene", sets + "Set0"));
    rt->RunFrames(3);
    EXPECT_EQ(slot->GetData(), r);
}

TEST_F(RuneScreensTest, ARuneChoiceRewardOpensThePopupAndHandsBackThePicks) {
    Arrive();
    bool answered = false, complete = false;
    LocalData::GiftList picked;
    RewardUtils::CheckGifts({LocalData::GiftItem(int(SpecialItemType::SelectedRune5Star), 3, ItemType::SpecialItem)},
                            [&](bool all, const LocalData::GiftList& gifts) {
                                answered = true;
                                complete = all;
                                picked = gifts;
                            });
    Settle();
    ASSERT_TRUE(mgr->IsSceneActive(SelectedRuneScene::SCENE_NAME));
    auto* popup = Ctrl<SelectedRuneScene>(SelectedRuneScene::SCENE_NAME);
    ASSERT_TRUE(popup);
    const std::string p = "Canvas/Panel/";
    auto press = [&](const std::string& path) { return Press(SelectedRuneScene::SCENE_NAME, p + path); };
    ASSERT_TRUE(press("Offers/Offer4"));
    ASSERT_TRUE(press("Offers/Offer4"));
    ASSERT_TRUE(press("Offers/Offer7"));
    EXPECT_EQ(popup->GetNumberRuneSelected(), 3);
    EXPECT_EQ(popup->scrollerData.size(), 2u) << "one stats row per kind";
    EXPECT_EQ(popup->scrollerData[0].Number, 2);
    // Emptying slot 1 and choosing another kind fills that slot.
    ASSERT_TRUE(press("Slots/Slot1"));
    ASSERT_TRUE(press("Offers/Offer9"));
    EXPECT_EQ(popup->runeSelected.at(1), 9);
    auto* slot3 = Widget(SelectedRuneScene::SCENE_NAME, p + "Slots/Slot3")->GetComponent<Rune::RuneItemUI>();
    EXPECT_TRUE(slot3->IsLock()) << "slots past the limit are locked";
    ASSERT_TRUE(press("BtnClaim"));
    ASSERT_TRUE(answered);
    EXPECT_TRUE(complete);
    std::vector<int> kinds;
    for (const auto& g : picked) kinds.push_back(g.Id);
    EXPECT_EQ(kinds, (std::vector<int>{4, 9, 7}));
}

} // namespace
} // namespace metatest

namespace metatest {
namespace {

TEST_F(RuneScreensTest, TheHeroListChoosesTheHeroAndASlotTapOpensTheMenu) {
    Arrive();
    RuneItem* worn = Add(RuneType::Endure, 1);
    Bag().EquipRune(worn, 0, 0);
    Purse().SetCrystal(1000);
    Rune::RuneSceneContent* tab = OpenRuneTab();
    ASSERT_TRUE(tab);
    auto* hero = Ctrl<HeroScene>("HeroScene");

    // A tap on a worn rune's slot opens the menu on that rune.
    ASSERT_TRUE(Press("HeroScene", kTab + "RuneHeroContent/Slots/Slot0"));
    EXPECT_EQ(hero->tabbar()->activeIndex, HeroScene::RUNE_TAB);
    EXPECT_TRUE(Shown(kMenu + "ActionPanel/Btn5"));
    auto* slot0 = Widget("HeroScene", kTab + "RuneHeroContent/Slots/Slot0")->GetComponent<Rune::RuneItemUI>();
    EXPECT_TRUE(slot0->IsCheck()) << "the chosen rune is marked in its slot";
    // A quick second tap on the same slot takes the rune off.
    ASSERT_TRUE(Press("HeroScene", kTab + "RuneHeroContent/Slots/Slot0"));
    EXPECT_EQ(Bag().GetHeroRune(0, 0), nullptr);
    EXPECT_FLOAT_EQ(Purse().Crystal(), 800);

    // Another hero from the list: chosen at the next frame, on the tab and on the screen; a hero
    // still locked shows every slot locked.
    ASSERT_FALSE(BaseUser::Instance().InfoData().GetHeroItem(2)->IsUnlock());
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/HeroList/Content/Hero_2"));
    rt->RunFrames(2);
    EXPECT_EQ(tab->heroId, 2);
    EXPECT_EQ(hero->heroId, 2);
    EXPECT_EQ(tab->heroContent->heroId, 2);
    auto* slot = Widget("HeroScene", kTab + "RuneHeroContent/Slots/Slot2")->GetComponent<Rune::RuneItemUI>();
    EXPECT_TRUE(slot->IsLock());
    // Putting a rune on a locked hero is refused with a notice.
    ASSERT_TRUE(Press("HeroScene", CellOf(tab, worn)));
    ASSERT_TRUE(Press("HeroScene", kMenu + "ActionPanel/Btn4"));
    EXPECT_TRUE(mgr->IsSceneActive("NotifyPopupScene"));
    EXPECT_TRUE(Bag().GetHeroRunes(2).empty());
}

TEST_F(RuneScreensTest, TheStatNoticeStaysASecondAfterTheLastChangeAndTheBagOrderFollowsTheButtons) {
    Arrive();
    RuneItem* a = Add(RuneType::Power, 1);
    RuneItem* b = Add(RuneType::Power, 3);
    Add(RuneType::Misery, 0);
    Rune::RuneSceneContent* tab = OpenRuneTab();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->runeContent->listData.front(), b) << "the highest star first";
    ASSERT_TRUE(Press("HeroScene", kTab + "RuneListItem/BtnReverse"));
    EXPECT_EQ(tab->runeContent->listData.back(), b) << "reversed: lowest first";
    ASSERT_TRUE(Press("HeroScene", kTab + "RuneListItem/BtnReverse"));

    ASSERT_TRUE(Press("HeroScene", CellOf(tab, a)));
    ASSERT_TRUE(Press("HeroScene", kMenu + "ActionPanel/Btn4"));
    const std::string first = Text(kTab + "RuneStatsNotice/Text");
    rt->RunFrames(40);
    ASSERT_TRUE(Press("HeroScene", CellOf(tab, b)));
    ASSERT_TRUE(Press("HeroScene", kMenu + "ActionPanel/Btn4"));
    const std::string second = Text(kTab + "RuneStatsNotice/Text");
    EXPECT_NE(second, first);
    EXPECT_NE(second.find(LocalizeUtils::GetFormattedText("rune/rune_setof", 2)), std::string::npos)
        << "the second Power rune completes a pair: " << second;
    rt->RunFrames(40);
    EXPECT_TRUE(Shown(kTab + "RuneStatsNotice")) << "a new change restarts the second";
    rt->RunFrames(40);
    EXPECT_FALSE(Shown(kTab + "RuneStatsNotice"));
}

TEST_F(RuneScreensTest, LeavingTheTabBringsTheWornRunesIntoTheHerosStats) {
    Arrive();
    RuneItem* vitality = Add(RuneType::Vitality, 4);
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnHero"));
    auto* hero = Ctrl<HeroScene>("HeroScene");
    ASSERT_TRUE(hero);
    const std::string hp = "Canvas/Panel/Contents/ContentInfoHero/LbHp";
    const std::string bare = Text(hp);
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Tabs/Tab" + std::to_string(HeroScene::RUNE_TAB)));
    Rune::RuneSceneContent* tab = hero->runeSceneContent();
    ASSERT_TRUE(Press("HeroScene", CellOf(tab, vitality)));
    ASSERT_TRUE(Press("HeroScene", kMenu + "ActionPanel/Btn4"));
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Tabs/Tab0"));
    const std::string geared = Text(hp);
    EXPECT_NE(geared, bare) << "the information tab shows the health the rune adds";
    EXPECT_GT(std::atof(geared.c_str()), std::atof(bare.c_str()));
}

} // namespace
TEST_F(RuneScreensTest, ARuneReachingTheTopEnhancementOpensTheLevelUpPopupWhenTheRatingIsDue) {
    struct Case {
        const char* what;
        bool rated; // the player answered the rating prompt already
        bool popup;
    } cases[] = {{"rating due", false, true}, {"rating answered", true, false}};
    Arrive();
    Purse().SetCrystal(1000000);
    Purse().SetGem(100000);
    const int top = StateServices::Limits().LimitMaxEnhanceRune;
    std::vector<RuneItem*> runes;
    for (size_t i = 0; i < std::size(cases); ++i) {
        runes.push_back(Add(i == 0 ? RuneType::Vitality : RuneType::Rage, 4, top - 1));
        runes.back()->EnhanceRatioBonus = 100; // the attempt cannot fail
    }
    Rune::RuneSceneContent* tab = OpenRuneTab();
    ASSERT_TRUE(tab);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        if (c.rated) RatingService::SetRate();
        RuneItem* rune = runes[i];
        ASSERT_TRUE(Press("HeroScene", CellOf(tab, rune)));
        ASSERT_TRUE(Press("HeroScene", kMenu + "ActionPanel/Btn2"));
        ASSERT_TRUE(Press("HeroScene", kTab + "RuneEnhanceContent/BtnEnhance"));
        EXPECT_EQ(rune->Level, top);
        EXPECT_EQ(mgr->IsSceneActive("HeroLevelUpScene"), c.popup);
        if (mgr->IsSceneActive("HeroLevelUpScene")) {
            mgr->CloseAllPopUp();
            Settle();
        }
        ASSERT_TRUE(Press("HeroScene", kTab + "RuneEnhanceContent/BtnExit"));
    }
}

} // namespace metatest
