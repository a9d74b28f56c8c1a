// The battle's controls as a player meets them: start-wave buttons on the screen's edge that
// point at their gate and show the kind of the coming wave, the markers where a rally or a target
// was accepted or refused, the camera held inside the map's own limits, the graphics quality in
// the pause popup, the item bag's uses-left label and the troop rows of the tower panel.
#include <cmath>

#include "battle/core/effects/BaseEffect.h"
#include "battle/core/map/SetupCameraMap.h"
#include "battle/interface/controls/InventoryButton.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/controls/StartWaveButton.h"
#include "battle/interface/controls/TowerOption.h"
#include "battle/interface/hud/Instruction.h"
#include "battle/towers/TowerSpawner.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Graphic.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/UiSkin.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/DescriptionUtils.h"
#include "state/user/Setting.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

using Gameplay::EnemyIconType;
using LOCATION = StartWaveButton::LOCATION;

class BattleControlsTest : public InterfaceTest {
public:
    // Active effect objects of the pool's template `id` standing near a point.
    int EffectsAt(int id, engine::Vec3 at) {
        int n = 0;
        for (BaseEffect* e : rt->FindObjectsOfType<BaseEffect>())
            if (e->id == id && engine::Vec2::Distance(e->gameObject()->position().xy(), at.xy()) < 0.01f) ++n;
        return n;
    }
    // The battle opened, a frame stepped, and its first start-wave button (null: none).
    StartWaveButton* FirstButtonAfterAFrame() {
        Open();
        auto* buttons = StartButtonManager::Instance();
        StartWaveButton* b = buttons ? buttons->GetButton(0) : nullptr;
        rt->Step();
        return b;
    }
};

// A button stands on the screen edge nearest its entrance, slid along that edge toward it within
// its stretch, and its pointer turns toward the entrance; on a 1920 x 1080 screen the stretches
// scale with the screen.
TEST_F(BattleControlsTest, StartWaveButtonsSlideOnTheirEdgeAndPointAtTheirGate) {
    for (engine::Vec2 screen : {engine::Vec2{1280, 720}, engine::Vec2{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)));
        BattleSetup s;
        s.screen = screen;
        s.zoomedOut = false;
        Open(s);
        auto* cam = CameraController::Instance();
        auto* buttons = StartButtonManager::Instance();
        ASSERT_TRUE(cam && buttons);
        const float w = screen.x / 1280, hs = screen.y / 720;
        int checked = 0;
        for (int id = 0; StartWaveButton* b = buttons->GetButton(id); ++id) {
            const engine::Vec2 at = cam->WorldToScreenPoint(b->gameObject()->position());
            const engine::Vec2 gate = cam->WorldToScreenPoint(b->TargetPosition());
            // On its edge, level with its gate as far as the edge's range allows, unless a build
            // spot stands there: then it slid along the edge off the spot.
            auto along = [&](float shown, float expected, bool alongX) {
                if (std::fabs(shown - expected) <= 1) return;
                const engine::Vec2 there = alongX ? engine::Vec2{expected, at.y} : engine::Vec2{at.x, expected};
                EXPECT_TRUE(StartWaveButton::OverBuildSpot(cam->ScreenToWorldPoint(there)))
                    << "button " << id << " left its place level with the gate (" << expected << ") with no spot there";
                EXPECT_FALSE(StartWaveButton::OverBuildSpot(b->gameObject()->position())) << "button " << id;
            };
            switch (b->myLocation) {
            case LOCATION::LEFT:
                EXPECT_NEAR(at.x, 60 * w, 1);
                along(at.y, std::clamp(gate.y, 160 * hs, 585 * hs), false);
                break;
            case LOCATION::RIGHT:
                EXPECT_NEAR(at.x, 1220 * w, 1);
                along(at.y, std::clamp(gate.y, 168 * hs, 606.5f * hs), false);
                break;
            case LOCATION::TOP:
                EXPECT_NEAR(at.y, 660 * hs, 1);
                along(at.x, std::clamp(gate.x, 295 * w, 1099 * w), true);
                break;
            case LOCATION::BOTTOM:
                EXPECT_NEAR(at.y, 60 * hs, 1);
                along(at.x, std::clamp(gate.x, 342 * w, 792 * w), true);
                break;
            }
            const engine::Vec3 d = b->TargetPosition() - b->gameObject()->position();
            EXPECT_NEAR(b->PointerAngle(), std::atan2(d.y, d.x) * 57.29578f, 0.01f);
            engine::Object* pointer = b->gameObject()->FindChild("pointer");
            ASSERT_TRUE(pointer);
            EXPECT_NEAR(pointer->localRotation(), b->PointerAngle(), 0.01f);
            ++checked;
        }
        EXPECT_GT(checked, 0);
        // Worked figures for a right-hand button on a 1920 x 1080 screen.
        if (screen.x == 1920) {
            StartWaveButton* right = nullptr;
            buttons->RegisterButton({cam->rightBound - 0.5f, 0.2f, 0}, 7);
            right = buttons->GetButton(7);
            ASSERT_TRUE(right);
            EXPECT_EQ(right->myLocation, LOCATION::RIGHT);
            EXPECT_NEAR(right->rangePos.x, 252, 0.01f);
            EXPECT_NEAR(right->rangePos.y, 909.75f, 0.01f);
            EXPECT_NEAR(cam->WorldToScreenPoint(right->gameObject()->position()).x, 1830, 1);
        }
        Close();
    }
}

// A button finds its pointer and icon once; parts put in place of them are the ones it turns and
// tints from then on.
TEST_F(BattleControlsTest, StartWaveButtonsTurnAndTintThePartsThatStandNow) {
    StartWaveButton* b = FirstButtonAfterAFrame();
    ASSERT_TRUE(b);
    engine::Object* self = b->gameObject();
    engine::Object* oldPointer = self->FindChild("pointer");
    engine::Object* oldIcon = self->FindChild("icon");
    ASSERT_TRUE(oldPointer && oldIcon);
    oldPointer->SetName("pointer_old");
    oldIcon->SetName("icon_old");
    oldPointer->SetLocalRotation(123);
    engine::Object* pointer = engine::Object::Create("pointer", self);
    engine::Object* icon = engine::Object::Create("icon", self);
    auto* iconLook = icon->AddComponent<engine::SpriteRenderer>();
    iconLook->SetColor({0, 0, 0, 0});
    b->OnClick();  // the preview: the button takes its open tint
    rt->Step();
    EXPECT_NEAR(pointer->localRotation(), b->PointerAngle(), 0.01f);
    EXPECT_NEAR(oldPointer->localRotation(), 123, 0.01f) << "the replaced pointer is left alone";
    const engine::Color tint = self->GetComponent<engine::SpriteRenderer>()->color();
    EXPECT_EQ(iconLook->color().r, tint.r);
    EXPECT_EQ(iconLook->color().g, tint.g);
    EXPECT_EQ(iconLook->color().a, tint.a);
}

// The pointer keeps its pose while nothing moves; a new target, or a pointer turned by someone
// else, is pointed at again the next frame.
TEST_F(BattleControlsTest, StartWavePointersFollowANewTargetAndPutBackATurnedPointer) {
    StartWaveButton* b = FirstButtonAfterAFrame();
    ASSERT_TRUE(b);
    engine::Object* pointer = b->gameObject()->FindChild("pointer");
    ASSERT_TRUE(pointer);
    const float first = pointer->localRotation();
    EXPECT_NEAR(first, b->PointerAngle(), 0.01f);
    b->target = b->gameObject()->position() + engine::Vec3{0, -3, 0};  // straight down
    rt->Step();
    EXPECT_NEAR(pointer->localRotation(), -90, 0.01f);
    EXPECT_NEAR(pointer->localPosition().x, 0, 1e-4f);
    EXPECT_LT(pointer->localPosition().y, 0.0f) << "below the button";
    pointer->SetLocalRotation(45);
    pointer->SetLocalPosition({0, 0, 0});
    rt->Step();
    EXPECT_NEAR(pointer->localRotation(), -90, 0.01f);
    EXPECT_LT(pointer->localPosition().y, 0.0f);
}

// The icon is the coming wave's kind at the gate; entrances less than a unit apart share one
// button, kept by the stronger kind (the later one on a tie), with both gates.
TEST_F(BattleControlsTest, StartWaveButtonsShowTheWaveKindAndMergeByRank) {
    Open();
    auto* buttons = StartButtonManager::Instance();
    ASSERT_TRUE(buttons);
    StartWaveButton* shown = buttons->ShownButtons().front();
    ASSERT_TRUE(shown);
    const int kind = int(Gameplay::GameData::Instance().GetIconTypeEnemy(shown->id));
    engine::Object* icon = shown->gameObject()->FindChild("icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->GetComponent<engine::SpriteRenderer>()->sprite(), shown->sprites[size_t(kind)]);
    EXPECT_EQ(shown->GetSprite(1), "UI/Hud/wave_fly");
    EXPECT_EQ(shown->GetSprite(2), "UI/Hud/wave_boss");
    EXPECT_EQ(shown->GetSprite(9), "") << "a kind outside the list shows no icon";
    shown->SetIconWave(shown->id);

    struct Case {
        EnemyIconType first, second;
        bool firstKeeps;
    } cases[] = {{EnemyIconType::Boss, EnemyIconType::Normal, true},
                 {EnemyIconType::Normal, EnemyIconType::Fly, false},
                 {EnemyIconType::Fly, EnemyIconType::Fly, false}};
    const engine::Vec3 gate = shown->TargetPosition();
    for (const Case& c : cases) {
        buttons->HideAllBtn();
        buttons->RegisterButton(gate + engine::Vec3{0, 0.2f, 0}, 10);
        buttons->RegisterButton(gate + engine::Vec3{0, 0.7f, 0}, 11);
        buttons->ShowButton(10, 0);
        buttons->ShowButton(11, 0);
        StartWaveButton *a = buttons->GetButton(10), *b = buttons->GetButton(11);
        a->EnemyIcon = c.first;
        b->EnemyIcon = c.second;
        buttons->SortAllBtn();
        StartWaveButton* keeper = c.firstKeeps ? a : b;
        StartWaveButton* gone = c.firstKeeps ? b : a;
        EXPECT_TRUE(keeper->IsShown());
        EXPECT_FALSE(gone->IsShown());
        EXPECT_EQ(keeper->Gates.size(), 2u);
    }
}

// The HUD marks where a rally or a target was accepted, and where one was refused, whoever raised
// the outcome.
TEST_F(BattleControlsTest, OutcomeMarkersStandWhereTheyWereAskedFor) {
    Open();
    auto* ui = UIManager::Instance();
    struct Case {
        void (*raise)(engine::Vec3, bool);
        bool ok;
        int effect;
    } cases[] = {{EventManager::OnRallyDone, true, ui->flagID},    {EventManager::OnRallyDone, false, ui->invalidID},
                 {EventManager::OnRally2Done, true, ui->flagID2},  {EventManager::OnRally2Done, false, ui->invalidID},
                 {EventManager::OnTargetDone, true, ui->validID},  {EventManager::OnTargetDone, false, ui->invalidID}};
    float x = -3;
    for (const Case& c : cases) {
        const engine::Vec3 at{x += 0.9f, -1.0f, 0};
        c.raise(at, c.ok);
        rt->Step();
        EXPECT_EQ(EffectsAt(c.effect, {at.x, at.y, at.y / 10}), 1) << "effect " << c.effect << " at x " << at.x;
    }
    rt->RunFrames(90);
    EXPECT_EQ(EffectsAt(ui->invalidID, {-2.1f, -1, -0.1f}), 0) << "a marker goes after its moment";
}

// The camera keeps to the map's limits: a map that names none is held to the ground drawn about its
// playable area; a map's own limits replace them; limits that cannot hold a view fall back.
TEST_F(BattleControlsTest, CameraKeepsToTheMapsLimits) {
    Open();
    auto* cam = CameraController::Instance();
    auto* map = Map::MapController::Instance();
    ASSERT_TRUE(cam && map);
    EXPECT_FLOAT_EQ(cam->rightBound, map->limitWidth + SetupCameraMap::GROUND_MARGIN_X);
    EXPECT_FLOAT_EQ(cam->topBound, map->limitHeight + SetupCameraMap::GROUND_MARGIN_Y);
    EXPECT_FLOAT_EQ(cam->leftBound, -cam->rightBound);
    EXPECT_FLOAT_EQ(cam->bottomBound, -cam->topBound);

    engine::Object* other = engine::Object::Create("map_other");
    auto* own = other->AddComponent<SetupCameraMap>();
    own->minOrtho = 2, own->maxOrtho = 4;
    own->topBound = 6, own->bottomBound = -5, own->leftBound = -12, own->rightBound = 13;
    own->OnEnable();
    EXPECT_FLOAT_EQ(cam->topBound, 6);
    EXPECT_FLOAT_EQ(cam->rightBound, 13);
    const float half = cam->OrthographicSize(), ratio = float(engine::Screen::width()) / float(engine::Screen::height());
    const engine::Vec3 far = cam->ClampCameraPosition({100, 100, 0});
    EXPECT_NEAR(far.x, 13 - half * ratio, 1e-3f);
    // Upwards and downwards the view may go past the bounds as far as the HUD's bands reach in,
    // so that the spots by the edges come out from under them; never further.
    const float h = float(engine::Screen::height());
    const engine::Vec2 bands = cam->FramedBands();
    EXPECT_GE(far.y, 6 - half - 1e-3f);
    EXPECT_LE(far.y, 6 - half + 2 * half * bands.x / h + 1e-3f);
    const engine::Vec3 low = cam->ClampCameraPosition({-100, -100, 0});
    EXPECT_LE(low.y, -5 + half + 1e-3f);
    EXPECT_GE(low.y, -5 + half - 2 * half * bands.y / h - 1e-3f);
    EXPECT_NEAR(low.x, -12 + half * ratio, 1e-3f);

    own->minOrtho = 5, own->maxOrtho = 1;  // no view fits
    own->OnEnable();
    EXPECT_FLOAT_EQ(cam->topBound, 6 + SetupCameraMap::GROUND_MARGIN_Y) << "the ground's limits instead";
    engine::Object::Destroy(other);
}

// The pause popup offers the three qualities under their heading; the saved one looks chosen (not
// disabled), pressing it again changes nothing, and a press of another saves the choice.
TEST_F(BattleControlsTest, PausePopupChoosesTheGraphicsQuality) {
    Open();
    BaseUser::Instance().SettingData().SetQualityLevel(2);
    ASSERT_TRUE(Press("HUD/BtnPause"));
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("PausePopupScene") && !mgr->IsBusy(); }, 5));
    engine::Object* panel = mgr->GetRoot("PausePopupScene")->FindChild("Canvas/Panel");
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->FindChild("QualityTitle"));
    EXPECT_EQ(panel->FindChild("QualityTitle")->GetComponent<engine::ui::Text>()->text(),
              LocalizeUtils::GetText("setting/quality"));
    auto button = [&](int q) { return panel->FindChild("Quality" + std::to_string(q))->GetComponent<engine::ui::Button>(); };
    auto chosen = [&](int q) {
        const engine::Color c = button(q)->gameObject()->GetComponent<engine::ui::Image>()->color();
        return c.r == UiSkin::kTabSelected.r && c.g == UiSkin::kTabSelected.g && c.b == UiSkin::kTabSelected.b;
    };
    for (int q = 0; q < 3; ++q) {
        EXPECT_TRUE(button(q)->IsInteractable()) << q;
        EXPECT_EQ(chosen(q), q == 2) << q;
    }
    ASSERT_TRUE(button(2)->Press());
    EXPECT_EQ(BaseUser::Instance().SettingData().qualityLevel, 2);
    for (int q : {0, 1}) {
        ASSERT_TRUE(button(q)->Press());
        EXPECT_EQ(BaseUser::Instance().SettingData().qualityLevel, q);
        for (int other = 0; other < 3; ++other) EXPECT_EQ(chosen(other), other == q) << other;
    }
}

// Campaign battles do not count item uses and hide the label; a battle that counts them shows what
// is left and counts down with every use.
TEST_F(BattleControlsTest, ItemBagShowsTheUsesLeftWhereTheyAreCounted) {
    Open();
    auto* bag = InventoryButton::Instance();
    ASSERT_TRUE(bag && bag->ItemLb);
    engine::Object* holder = bag->ItemLb->gameObject()->parent();
    EXPECT_FALSE(holder->activeSelf()) << "a campaign battle";
    EXPECT_EQ(bag->ItemLb->text(), "");
    struct Case {
        Data::GameMode mode;
        bool shown;
    } cases[] = {{Data::GameMode::TOURNAMENT, true},  {Data::GameMode::PvP, true},   {Data::GameMode::HERO_DEFENSE, true},
                 {Data::GameMode::HERO_TRIAL, false}, {Data::GameMode::CHALLENGE, false}};
    for (const Case& c : cases) {
        Gameplay::StartGameData::selectedMode = c.mode;
        bag->NumberItem = 3;
        bag->ShowNumberItem();
        EXPECT_EQ(holder->activeSelf(), c.shown) << int(c.mode);
        EXPECT_EQ(bag->ItemLb->text(), c.shown ? "3" : "") << int(c.mode);
    }
    // A use in a counted battle lowers the label.
    Gameplay::StartGameData::selectedMode = Data::GameMode::TOURNAMENT;
    bag->NumberItem = 2;
    bag->ShowNumberItem();
    ASSERT_TRUE(Press("HUD/InventoryButton"));
    ASSERT_TRUE(Press("HUD/ItemBar/Item0"));
    EventManager::OnTargetDone({0, 0, 0}, true);
    rt->Step();
    EXPECT_EQ(bag->NumberItem, 1);
    EXPECT_EQ(bag->ItemLb->text(), "1");
    Gameplay::StartGameData::selectedMode = Data::GameMode::CAMPAIGN;
}

// The tower panel tells a barrack's troops (health, armour, resistance, melee damage) beside speed and
// range; a shooting tower shows its ranged damage and no troop rows; a skill shows no stats.
TEST_F(BattleControlsTest, TowerPanelShowsTroopRowsForBarracks) {
    Open();
    DescriptionUtils::Init();  // the words the title screen prepares before any battle
    TowerPointController* spot = Spots()[1];
    TapWorld(spot->gameObject()->position());
    auto* ring = TowerOption::Instance();
    ASSERT_TRUE(ring && ring->IsOpen());
    auto* panel = Instruction::Instance();
    ASSERT_TRUE(panel);
    TowerButton* barrack = nullptr;
    TowerButton* archer = nullptr;
    for (TowerButton* b : ring->myButton)
        if (b->Shown() && b->myAction == TowerOption::ACTION::BUILD) {
            if (b->kind == 1) barrack = b;
            if (b->kind == 0) archer = b;
        }
    ASSERT_TRUE(barrack && archer);
    barrack->PressButton();
    auto* tower = dynamic_cast<BarrackTower*>(TowerSpawner::Instance()->Peek(1, 0, 0));
    ASSERT_TRUE(tower);
    using R = Instruction::StatRow;
    for (R r : {R::HEALTH, R::ARMOR, R::RESIST, R::DAMAGE, R::SPEED, R::RANGE}) EXPECT_TRUE(panel->RowShown(r)) << r;
    EXPECT_EQ(panel->RowText(R::HEALTH), std::to_string(int(tower->maxHealth)));
    EXPECT_EQ(panel->RowText(R::ARMOR), std::to_string(int(tower->maxArmor)));
    EXPECT_EQ(panel->RowText(R::RESIST), std::to_string(int(tower->maxResistance)));
    EXPECT_EQ(panel->RowText(R::DAMAGE),
              std::to_string(int(tower->minDamage)) + " - " + std::to_string(int(tower->maxDamage)));
    EXPECT_GT(tower->maxHealth, 0);
    archer->PressButton();
    BaseTower* shooter = TowerSpawner::Instance()->Peek(0, 0, 0);
    for (R r : {R::HEALTH, R::ARMOR, R::RESIST}) EXPECT_FALSE(panel->RowShown(r)) << r;
    for (R r : {R::DAMAGE, R::SPEED, R::RANGE}) EXPECT_TRUE(panel->RowShown(r)) << r;
    EXPECT_EQ(panel->RowText(R::DAMAGE), std::to_string(int(shooter->minRangedDamage)) + " - " +
                                             std::to_string(int(shooter->maxRangedDamage)));
}

} // namespace
} // namespace interfacetest
