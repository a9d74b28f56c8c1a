// What the HUD tells the player at a glance, driven as a player drives it: the ring menu stays on
// the field clear of the HUD's bars, marks the chosen option with a tick and a skill's levels with
// pips; the selected portrait and item wear the skin's tick; the bag shows the shop's pictures at
// one size; a barrack's attack speed reads the same in its panel and on its option; the
// tournament's score is named. The windowed run keeps the pictures of the ring and of the
// selected controls.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "battle/interface/controls/HeroButton.h"
#include "battle/interface/controls/InventoryButton.h"
#include "battle/interface/controls/TowerOption.h"
#include "battle/interface/features/BattleItems.h"
#include "battle/interface/hud/Instruction.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "data/hub/BaseData.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/util/DescriptionUtils.h"
#include "foundation/widgets/UiSkin.h"
#include "tests/battle/interface/InterfaceFixture.h"
#include "tests/support/Xvfb.h"

namespace interfacetest {
namespace {

namespace fs = std::filesystem;
using ACTION = TowerOption::ACTION;
using Gameplay::GameData;

class HudClarityTest : public InterfaceTest {
public:
    UIManager* Ui() { return UIManager::Instance(); }
    TowerButton* Btn(int i) { return TowerOption::Instance()->myButton[size_t(i)]; }
    static engine::ScreenRect Bounds(engine::Object* o) {
        const engine::LocalRect r = engine::ui::RectTransform::Of(o)->WorldBounds();
        return {r.x, r.y, r.w, r.h};
    }
    // The HUD's bars: its drawn controls, less the ring's own explanation and the wave preview.
    std::vector<std::pair<std::string, engine::ScreenRect>> HudBars() {
        std::vector<std::pair<std::string, engine::ScreenRect>> out;
        for (engine::Object* o : Widget("HUD")->children()) {
            auto* img = o->GetComponent<engine::ui::Image>();
            if (!o->activeInHierarchy() || !img || img->color().a <= 0.01f) continue;
            if (o->name() == "Instruction" || o->name() == "WaveInfo") continue;
            const engine::ScreenRect r = Bounds(o);
            if (r.w >= 2 && r.h >= 2) out.push_back({o->name(), r});
        }
        for (HeroButton* b : Ui()->listBtnHero)
            if (b->gameObject()->activeInHierarchy()) {
                out.push_back({"portrait", Bounds(b->gameObject())});
                if (b->mySkill && b->mySkill->activeInHierarchy()) out.push_back({"skill", Bounds(b->mySkill)});
            }
        return out;
    }
    // Every shown option of the ring, its price and pips with it, lies clear of every bar.
    void ExpectRingClear(const std::string& where) {
        const auto bars = HudBars();
        for (TowerButton* b : TowerOption::Instance()->myButton) {
            if (!b->Shown()) continue;
            std::vector<engine::Object*> parts{b->gameObject()};
            for (engine::Object* c : b->gameObject()->children())
                if (c->activeInHierarchy()) parts.push_back(c);
            for (engine::Object* p : parts)
                for (const auto& [name, r] : bars) {
                    const engine::ScreenRect o = Bounds(p).Intersect(r);
                    EXPECT_FALSE(o.w > 0.5f && o.h > 0.5f)
                        << where << ": option " << b->id << " (" << p->name() << ") lies over " << name;
                }
        }
    }
    void CloseRing() { TapWorld({0, -4.5f, 0}); }
};

TEST_F(HudClarityTest, RingStaysOnTheFieldClearOfTheHudAtEverySpot) {
    for (int map : {0, 3}) {
        SCOPED_TRACE("map " + std::to_string(map));
        Open({.mapId = map, .heroes = {0, 2}});
        GameData::Instance().Gold(100000);
        int opened = 0;
        const auto spots = Spots();
        for (size_t i = 0; i < spots.size(); ++i) {
            TowerPointController* spot = spots[i];
            TapWorld(spot->gameObject()->position());
            if (!TowerOption::Instance()->IsOpen()) continue;  // the spot lies under a control
            ++opened;
            ExpectRingClear("spot " + std::to_string(i));
            // Built: the ring on the tower, with the selected tower's panel at the top.
            Btn(1)->PressButton();
            Btn(1)->PressButton();
            TapWorld(spot->gameObject()->position());
            ASSERT_TRUE(TowerOption::Instance()->IsOpen());
            ASSERT_TRUE(Ui()->unitInfo->activeSelf());
            ExpectRingClear("tower on spot " + std::to_string(i));
            CloseRing();
        }
        EXPECT_GE(opened, 4);
        Close();
    }
}

TEST_F(HudClarityTest, ChosenOptionShowsATickAndSkillsTheirLevelPips) {
    Open();
    GameData::Instance().Gold(100000);
    TowerPointController* spot = Spots()[2];
    TapWorld(spot->gameObject()->position());
    const std::string archerIcon = Btn(0)->icon->sprite();
    Btn(0)->PressButton();
    EXPECT_EQ(Btn(0)->icon->sprite(), Btn(0)->confirmImage) << "the chosen option wears the tick";
    Btn(1)->PressButton();
    EXPECT_EQ(Btn(0)->icon->sprite(), archerIcon) << "choosing another gives the first its picture back";
    EXPECT_EQ(Btn(1)->icon->sprite(), Btn(1)->confirmImage);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Btn(i)->skillFrame->activeSelf()) << "a build option has no pips";
    Btn(0)->PressButton();
    Btn(0)->PressButton();
    ASSERT_TRUE(spot->myTower);
    // Up to a top-level tower, whose ring offers its two skills.
    ConfirmOnRing(spot, 4, 2);
    ConfirmOnRing(spot, 0);
    ASSERT_EQ(spot->myTower->level, 3);
    TapWorld(spot->gameObject()->position());
    auto pips = [&](int slot) {
        int earned = 0;
        for (engine::ui::Image* p : Btn(slot)->skillLevel) earned += p->sprite() == UiSkin::StarIcon(true);
        return earned;
    };
    for (int slot : {0, 1}) {
        ASSERT_EQ(Btn(slot)->myAction, ACTION::SKILL);
        EXPECT_TRUE(Btn(slot)->skillFrame->activeSelf());
        EXPECT_EQ(pips(slot), 0) << "nothing bought yet";
    }
    EXPECT_FALSE(Btn(5)->skillFrame->activeSelf()) << "selling has no pips";
    ConfirmOnRing(spot, 0);
    TapWorld(spot->gameObject()->position());
    EXPECT_EQ(pips(0), 1) << "one level bought, one pip";
    EXPECT_EQ(pips(1), 0);
}

TEST_F(HudClarityTest, SelectedPortraitAndItemWearTheSkinsTick) {
    Open({.heroes = {0}});
    HeroButton* portrait = Ui()->listBtnHero[0];
    ASSERT_TRUE(portrait->myHero() && portrait->selectedMark);
    EXPECT_FALSE(portrait->selectedMark->activeSelf());
    portrait->OnPressed();
    ASSERT_TRUE(portrait->isSelected);
    EXPECT_TRUE(portrait->selectedMark->activeSelf());
    EXPECT_EQ(portrait->selectedMark->GetComponent<engine::ui::Image>()->sprite(), UiSkin::SelectedIcon());
    EXPECT_TRUE(portrait->frame->color() == HeroButton::FRAME_SELECTED_COLOR);
    portrait->OnPressed();
    EXPECT_FALSE(portrait->selectedMark->activeSelf());
    EXPECT_TRUE(portrait->frame->color() == HeroButton::FRAME_COLOR);
    // The bag's item, chosen for its target.
    InventoryButton* bag = InventoryButton::Instance();
    ASSERT_TRUE(bag);
    bag->ShowButton();
    if (!bag->isSelected) bag->OnPressed();
    ItemButton* item = bag->myItemButton[0];
    item->OnPressed();
    ASSERT_TRUE(item->selectedImage->activeSelf());
    EXPECT_EQ(item->selectedImage->GetComponent<engine::ui::Image>()->sprite(), UiSkin::SelectedIcon());
    // Every selection mark of the HUD is the skin's picture, none a plain square.
    for (engine::ui::Image* img : Widget("HUD")->GetComponentsInChildren<engine::ui::Image>(true)) {
        if (img->gameObject()->name() != "Selected") continue;
        EXPECT_EQ(img->sprite(), UiSkin::SelectedIcon()) << "a flat mark";
    }
}

TEST_F(HudClarityTest, BagShowsTheShopsItemPicturesAtOneSize) {
    Open();
    InventoryButton* bag = InventoryButton::Instance();
    ASSERT_TRUE(bag && bag->myItemButton.size() == 5u);
    engine::Vec2 size{0, 0};
    for (ItemButton* b : bag->myItemButton) {
        const int id = b->myItem->id;
        const auto shop = BaseData::Instance().GetImage(ImageType::PowerItem, id);
        const std::string want = shop && !shop->path.empty() ? shop->path : "UI/PowerItems/power_item_" + std::to_string(id);
        EXPECT_EQ(b->myImage->sprite(), want) << "item " << id;
        const engine::Vec2 s = engine::ui::RectTransform::Of(b->myImage->gameObject())->sizeDelta();
        if (size.x == 0) size = s;
        EXPECT_TRUE(s == size) << "item " << id << " is drawn at another size";
    }
}

TEST_F(HudClarityTest, BarrackSpeedReadsTheSameInItsPanelAndOnItsOption) {
    Open();
    DescriptionUtils::Init();  // the words the title screen prepares before any battle
    GameData::Instance().Gold(100000);
    TowerPointController* spot = Spots()[2];
    TapWorld(spot->gameObject()->position());
    ASSERT_EQ(Btn(1)->myAction, ACTION::BUILD);
    Btn(1)->PressButton();
    ASSERT_TRUE(Instruction::Instance() && Instruction::Instance()->RowShown(Instruction::SPEED));
    const std::string onOption = Instruction::Instance()->rowTexts[Instruction::SPEED]->text();
    EXPECT_FALSE(onOption.empty());
    Btn(1)->PressButton();
    ASSERT_TRUE(dynamic_cast<BarrackTower*>(spot->myTower));
    TapWorld(spot->gameObject()->position());
    ASSERT_EQ(Ui()->currentUnit.Get(), spot->myTower);
    EXPECT_EQ(Ui()->attackSpeedText->text(), onOption) << "the panel and the option tell of one speed";
    // The preview of a mage tower on another spot: its panel and its option agree as well.
    CloseRing();
    TapWorld(Spots()[3]->gameObject()->position());
    Btn(2)->PressButton();
    ASSERT_TRUE(Ui()->currentUnit.Get()) << "the preview is shown in the panel";
    EXPECT_EQ(Ui()->attackSpeedText->text(), Instruction::Instance()->rowTexts[Instruction::SPEED]->text());
}

TEST_F(HudClarityTest, TheTournamentScoreIsNamedAndHiddenElsewhere) {
    Open();
    engine::Object* panel = Widget("HUD/ScorePanel");
    ASSERT_TRUE(panel && Ui()->scoreLb);
    EXPECT_FALSE(panel->activeSelf()) << "a campaign battle has no score";
    EXPECT_EQ(Ui()->scoreLb->parent(), panel);
    auto* caption = panel->FindChild("Caption")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(caption->text(), LocalizeUtils::GetText("tournament/score"));
    EXPECT_NE(caption->text(), "tournament/score");
}

// The ring on an empty spot with an option chosen, the ring on a top-level tower with its skill
// pips, and the selected hero with the battle at double speed and an item chosen in the bag.
TEST_F(HudClarityTest, HudMarksUnderXvfb) {
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = shots;
        engine::ui::RegisterComponents();
        engine::ArtResolver::Install();
        Open({.heroes = {0, 2}}, false);
        ASSERT_TRUE(display);
        DescriptionUtils::Init();
        rt->RunFrames(5);
        ASSERT_NO_FATAL_FAILURE(ResumeIfPaused());
        engine::Display* d = display.get();
        auto shot = [&](const std::string& name) {
            rt->RunFrames(3);
            d->Present();
            EXPECT_TRUE(d->SaveScreenshot((out / name).string())) << name;
        };
        GameData::Instance().Gold(100000);
        TowerPointController* spot = Spots()[2];
        TapWorld(spot->gameObject()->position());
        Btn(2)->PressButton();
        shot("ring_menu.png");
        Btn(0)->PressButton();
        Btn(0)->PressButton();
        ConfirmOnRing(spot, 4, 2);
        ConfirmOnRing(spot, 1, 2);  // branch 1, then its first skill
        TapWorld(spot->gameObject()->position());
        shot("ring_skills.png");
        CloseRing();
        ASSERT_TRUE(Press("HUD/BtnSpeed"));
        InventoryButton* bag = InventoryButton::Instance();
        bag->ShowButton();
        if (!bag->isSelected) bag->OnPressed();
        bag->myItemButton[1]->OnPressed();
        Ui()->listBtnHero[0]->OnPressed();
        shot("hud_selected.png");
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = fs::temp_directory_path() / ("gw_hud_marks_" + std::to_string(::getpid()));
    fs::create_directories(shots);
    const screentest::ChildRun run = screentest::RunWindowedChild("HudClarityTest.HudMarksUnderXvfb", shots);
    EXPECT_EQ(run.rc, 0) << "windowed run failed:\n" << run.log;
    const std::vector<std::string> files{"ring_menu.png", "ring_skills.png", "hud_selected.png"};
    for (const std::string& f : files) EXPECT_TRUE(fs::exists(shots / f)) << f;
    screentest::KeepShots(shots, files);
    fs::remove_all(shots);
}

} // namespace
} // namespace interfacetest
