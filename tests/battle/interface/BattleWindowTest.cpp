// A running battle drawn in a real X window under Xvfb (a child run of this program): the map's
// ground and roads, a tower on its spot, enemies on their lanes and the HUD; then a figure on a
// tower of every line and the health bar over a wounded enemy. Where the art
// package is installed the picture shows its painted sprites, not the generated stand-ins.
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "tests/support/Xvfb.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/BaseHero.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/controls/StartWaveButton.h"
#include "battle/interface/controls/TowerOption.h"
#include "battle/interface/effects/DamageNumbers.h"
#include "battle/interface/features/BattleItems.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/visual/GemEffect.h"
#include "battle/interface/hud/Instruction.h"
#include "battle/core/ui/HealthBarModule.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/TowerSpawner.h"
#include "battle/towers/common/TowerFigure.h"
#include "engine/core/Handle.h"
#include "engine/render/ArtResolver.h"
#include "foundation/util/DescriptionUtils.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIModule.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "tests/support/ScreenColours.h"
#include "battle/interface/hud/RangeIndicator.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

namespace fs = std::filesystem;

using screentest::Colours;

class BattleWindowTest : public InterfaceTest {};

// The pixels of the last drawn frame in a square of `half` pixels around a screen point (bottom-left
// origin, as the camera gives it).
std::vector<Uint32> PixelsAround(engine::Display& d, engine::Vec2 at, int half) {
    std::vector<Uint32> out;
    SDL_Surface* s = d.backend().surface();
    if (!s) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return out;
    const auto* p = static_cast<const Uint8*>(rgba->pixels);
    const int row = rgba->h - 1 - int(at.y);
    for (int y = row - half; y <= row + half; ++y)
        for (int x = int(at.x) - half; x <= int(at.x) + half; ++x)
            if (x >= 0 && y >= 0 && x < rgba->w && y < rgba->h) {
                Uint32 v;
                std::memcpy(&v, p + y * rgba->pitch + x * 4, 4);
                out.push_back(v);
            }
    SDL_FreeSurface(rgba);
    return out;
}

// While it lives, every world renderer outside `keep` (the object and what hangs under it) is
// hidden: with time stopped, a shot in flight, a skill's burst or an enemy in front of a figure
// would otherwise cover it at the very moment its pixels are compared.
class OthersHidden {
public:
    OthersHidden(const engine::Runtime& rt, const engine::Object* keep) {
        for (engine::Renderer* r : rt.FindObjectsOfType<engine::Renderer>())
            if (r->enabled() && !Under(r->gameObject(), keep)) {
                r->SetEnabled(false);
                hidden_.emplace_back(r);
            }
    }
    ~OthersHidden() {
        for (auto& r : hidden_)
            if (r) r->SetEnabled(true);
    }
    OthersHidden(const OthersHidden&) = delete;
    OthersHidden& operator=(const OthersHidden&) = delete;

private:
    static bool Under(const engine::Object* o, const engine::Object* keep) {
        for (; o; o = o->parent())
            if (o == keep) return true;
        return false;
    }
    std::vector<engine::Ref<engine::Renderer>> hidden_;
};

TEST_F(BattleWindowTest, RunningBattleUnderXvfb) {
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = shots;
        engine::ui::RegisterComponents();
        engine::ArtResolver::Install();
        BattleSetup s;
        s.heroes = {0, 2};
        Open(s, false);
        ASSERT_TRUE(display);
        DescriptionUtils::Init();  // the words the title screen prepares before any battle
        engine::Display* d = display.get();
        // The new window's focus counts as a return to the game, which pauses the battle: resume.
        rt->RunFrames(5);
        ASSERT_NO_FATAL_FAILURE(ResumeIfPaused());
        auto spots = Spots();
        ASSERT_GE(spots.size(), 4u);
        // Build an archer tower through the ring menu, then a mage.
        for (auto [spot, button] : {std::pair{2, 0}, std::pair{3, 2}}) {
            TapWorld(spots[size_t(spot)]->gameObject()->position());
            ASSERT_TRUE(Press("HUD/TowerOption/Btn" + std::to_string(button))) << "the choice";
            rt->RunFrames(10); // past the double-tap guard
            ASSERT_TRUE(Press("HUD/TowerOption/Btn" + std::to_string(button))) << "its confirmation";
            rt->RunFrames(10); // and the next tap past it too
        }
        // Call the first wave and let the enemies walk in: its button stands on the screen's edge,
        // points at its gate and shows the wave's kind.
        auto* buttons = StartButtonManager::Instance();
        ASSERT_TRUE(buttons && !buttons->ShownButtons().empty());
        rt->RunFrames(2);
        d->Present();
        ASSERT_TRUE(d->SaveScreenshot((out / "start_wave.png").string()));
        {
            StartWaveButton* first = buttons->ShownButtons().front();
            const engine::Vec2 at = CameraController::Instance()->WorldToScreenPoint(first->gameObject()->position());
            EXPECT_TRUE(at.x >= 0 && at.x <= 1280 && at.y >= 0 && at.y <= 720) << "the button is on the screen";
            engine::Object* icon = first->gameObject()->FindChild("icon");
            ASSERT_TRUE(icon && icon->GetComponent<engine::SpriteRenderer>()->enabled()) << "the wave's kind";
        }
        buttons->ShownButtons().front()->OnPressed();
        rt->Step();
        buttons->ShownButtons().front()->OnPressed();
        ASSERT_TRUE(RunUntil([] { return EnemySpawner::Instance() && EnemySpawner::Instance()->ActiveEnemies().size() >= 3; }, 30));
        rt->RunFrames(240);
        TapWorld(spots[2]->gameObject()->position());
        rt->RunFrames(3);
        d->Present();
        ASSERT_TRUE(d->SaveScreenshot((out / "battle.png").string()));
        // A tapped enemy's figures in the panel at the top.
        TapWorld({0, -5, 0});
        for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
            if (!e->IsDeath()) {
                TapWorld(e->Position());
                break;
            }
        {
            auto* ui = UIManager::Instance();
            ASSERT_TRUE(ui && ui->currentUnit.Get() && ui->unitInfo->activeSelf()) << "the tap selected an enemy";
            EXPECT_NE(ui->healthText->text().find('/'), std::string::npos) << ui->healthText->text();
            EXPECT_FALSE(ui->damageText->text().empty());
            EXPECT_FALSE(ui->moveSpeedText->text().empty());
            // The selection marker stands under it.
            auto* marker = rt->FindObjectOfType<SelectUnitEffect>();
            ASSERT_TRUE(marker && marker->target.Get() == ui->currentUnit.Get()) << "the marker under the enemy";
        }
        rt->RunFrames(2);
        d->Present();
        ASSERT_TRUE(d->SaveScreenshot((out / "unit_panel.png").string()));
        const int colours = Colours(*d);
        if (engine::ArtResolver::PackagePresent()) {
            EXPECT_FALSE(engine::ArtResolver::MappedFile("terrain/grass").empty());
            EXPECT_FALSE(engine::ArtResolver::MappedFile("UI/Hud/gold").empty());
            EXPECT_GT(colours, 150) << "the battle shows the package's painted pictures";
        }
        // The heroes draw their own pictures: with time stopped, the frame around each hero
        // changes when its sprite is hidden.
        {
            auto* heroes = HeroSpawner::Instance();
            ASSERT_TRUE(heroes);
            auto active = heroes->GetListHeroActive();
            EXPECT_EQ(active.size(), 2u);
            engine::Time::SetTimeScale(0);
            for (BaseHero* h : active) {
                SCOPED_TRACE("hero " + std::to_string(h->id));
                auto* r = h->gameObject()->GetComponent<engine::SpriteRenderer>();
                ASSERT_TRUE(r) << "the hero has no sprite renderer";
                ASSERT_FALSE(r->sprite().empty());
                if (engine::ArtResolver::PackagePresent()) {
                    EXPECT_FALSE(engine::ArtResolver::MappedFile(r->sprite()).empty()) << r->sprite();
                }
                const engine::Vec2 at = CameraController::Instance()->WorldToScreenPoint(h->Position() + engine::Vec3{0, 0.3f, 0});
                const OthersHidden alone(*rt, h->gameObject());
                rt->RunFrames(2);
                d->Present();
                const auto shown = PixelsAround(*d, at, 12);
                r->SetEnabled(false);
                rt->RunFrames(2);
                d->Present();
                const auto hidden = PixelsAround(*d, at, 12);
                r->SetEnabled(true);
                ASSERT_EQ(shown.size(), hidden.size());
                ASSERT_FALSE(shown.empty()) << "the hero stands outside the window";
                size_t changed = 0;
                for (size_t i = 0; i < shown.size(); ++i) changed += shown[i] != hidden[i];
                // With time stopped and the rest of the field hidden only the hero's sprite differs
                // between the two frames; how much of the square it covers depends on his pose and
                // where he stands, so the check asks for a small body of his pixels rather than a
                // share of the square.
                EXPECT_GE(changed, 16u) << "nothing of the hero is drawn";
            }
            engine::Time::SetTimeScale(1);
        }
        // The pop-up of a gem a kill dropped: "+ 7" beside the gem over the field, drawn by its text
        // (with time stopped, the pixels around the text change when its words are emptied).
        {
            engine::Time::SetTimeScale(0);
            auto* pop = EffectSpawner::Instance()->GetEffect<GemEffect>(18);
            ASSERT_TRUE(pop && pop->textUI && pop->unit);
            pop->SetPosition(spots[0]->gameObject()->position() + engine::Vec3{0, 0.8f, 0});
            pop->Init(7, GemEffect::TYPE::GEM);
            rt->RunFrames(2);
            d->Present();
            ASSERT_TRUE(d->SaveScreenshot((out / "gem_popup.png").string()));
            const engine::LocalRect r = pop->textUI->rectTransform()->WorldBounds();
            const engine::Vec2 at = CameraController::Instance()->WorldToScreenPoint({r.x + r.w * 0.3f, r.y + r.h / 2, 0});
            const auto shown = PixelsAround(*d, at, 10);
            pop->textUI->SetText("");
            rt->RunFrames(2);
            d->Present();
            const auto hidden = PixelsAround(*d, at, 10);
            ASSERT_EQ(shown.size(), hidden.size());
            ASSERT_FALSE(shown.empty()) << "the pop-up stands outside the window";
            size_t changed = 0;
            for (size_t i = 0; i < shown.size(); ++i) changed += shown[i] != hidden[i];
            EXPECT_GE(changed, 20u) << "the amount is not drawn";
            pop->gameObject()->SetActive(false);
            engine::Time::SetTimeScale(1);
        }
        // A figure on every tower line, and the health bar over a wounded ordinary enemy.
        {
            auto* spawner = TowerSpawner::Instance();
            ASSERT_TRUE(spawner);
            std::vector<BaseTower*> lines;
            for (BaseTower* t : {spots[2]->myTower, spots[3]->myTower}) lines.push_back(t);
            int spot = 4;
            for (int kind : {1, 3, 4}) {
                BaseTower* t = spawner->GetTower(kind, 0, 0);
                ASSERT_TRUE(t) << "kind " << kind;
                t->InitTower(spots[size_t(spot)]);
                spots[size_t(spot)]->myTower = t;
                spots[size_t(spot)]->SetMarkerVisible(false);
                lines.push_back(t);
                ++spot;
            }
            // The shooting figures play their attack frames as they shoot.
            bool attackFrame = false;
            for (int f = 0; f < 120; ++f) {
                rt->Step();
                for (BaseTower* t : lines)
                    if (auto* figure = t->gameObject()->GetComponent<TowerFigure>())
                        attackFrame |= figure->ShownSprite().find("/attack_") != std::string::npos;
            }
            if (engine::ArtResolver::PackagePresent()) {
                EXPECT_TRUE(attackFrame) << "no figure played its attack";
            }
            BaseEnemy* wounded = nullptr;
            for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
                if (!e->IsDeath() && !e->IsType(UnitType::FLY) && e->healthBarModule.Get()) {
                    wounded = e;
                    break;
                }
            ASSERT_TRUE(wounded) << "an ordinary enemy on the field";
            if (wounded->health >= wounded->maxHealth)
                wounded->EventGetAttacked(wounded->maxHealth * 0.4f, DamageType::DIRECT, AttackType::MELEE, nullptr, wounded);
            engine::Time::SetTimeScale(0);
            rt->RunFrames(2);
            d->Present();
            ASSERT_TRUE(d->SaveScreenshot((out / "towers.png").string()));
            auto* cam = CameraController::Instance();
            // What a renderer adds to the frame: the pixels around a point with it shown and hidden,
            // nothing else of the field drawn but what hangs under `keep`.
            auto drawn = [&](engine::Vec3 at, int half, const engine::Object* keep, const std::function<void(bool)>& show) {
                const engine::Vec2 screen = cam->WorldToScreenPoint(at);
                const OthersHidden alone(*rt, keep);
                rt->RunFrames(2);
                d->Present();
                const auto shown = PixelsAround(*d, screen, half);
                show(false);
                rt->RunFrames(2);
                d->Present();
                const auto hidden = PixelsAround(*d, screen, half);
                show(true);
                size_t changed = 0;
                for (size_t i = 0; i < std::min(shown.size(), hidden.size()); ++i) changed += shown[i] != hidden[i];
                return changed;
            };
            for (BaseTower* t : lines) {
                ASSERT_TRUE(t);
                SCOPED_TRACE("tower line " + std::to_string(t->id));
                auto* figure = t->gameObject()->GetComponent<TowerFigure>();
                ASSERT_TRUE(figure) << "no figure";
                auto* r = t->gameObject()->GetComponent<engine::SpriteRenderer>();
                if (engine::ArtResolver::PackagePresent()) {
                    EXPECT_FALSE(engine::ArtResolver::MappedFile(figure->Still()).empty()) << figure->Still();
                }
                EXPECT_GE(drawn(t->Position() + engine::Vec3{0, 0.3f, 0}, 12, t->gameObject(), [&](bool on) { r->SetEnabled(on); }), 16u)
                    << "nothing of the figure is drawn";
            }
            HealthBarModule* bar = wounded->healthBarModule.Get();
            ASSERT_TRUE(bar && bar->healthBarFrame && bar->healthBarFrame->activeSelf()) << "the wounded enemy's bar";
            EXPECT_GE(drawn(bar->healthBarFrame->position(), 6, bar->healthBarFrame, [&](bool on) { bar->healthBarFrame->SetActive(on); }), 8u)
                << "nothing of the health bar is drawn";
            engine::Time::SetTimeScale(1);
            // The tower panel on a barrack's upgrade tells of its troops.
            TapWorld(spots[4]->gameObject()->position());
            TowerButton* upgrade = nullptr;
            for (TowerButton* b : TowerOption::Instance()->myButton)
                if (b->Shown() && b->myAction == TowerOption::ACTION::UPGRADE) upgrade = b;
            ASSERT_TRUE(upgrade) << "the barrack's ring offers its upgrade";
            upgrade->PressButton();
            rt->RunFrames(3);
            d->Present();
            ASSERT_TRUE(d->SaveScreenshot((out / "tower_panel.png").string()));
            ASSERT_TRUE(Instruction::Instance() && Instruction::Instance()->RowShown(Instruction::HEALTH));
            TapWorld({0, -5, 0});
            // The pause popup with its graphics quality.
            auto* pause = Widget("HUD/BtnPause");
            ASSERT_TRUE(pause && pause->GetComponent<engine::ui::Button>()->Press());
            ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("PausePopupScene") && !mgr->IsBusy(); }, 5));
            rt->RunFrames(30);
            d->Present();
            ASSERT_TRUE(d->SaveScreenshot((out / "pause.png").string()));
            auto* resume = mgr->GetRoot("PausePopupScene")->FindChild("Canvas/Panel/BtnResume");
            ASSERT_TRUE(resume && resume->GetComponent<engine::ui::Button>()->Press());
            ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneInAnyStack("PausePopupScene") && !mgr->IsBusy(); }, 5));
        }
        // Feedback: the towers' hits rise as numbers over the enemies, and a meteor lands among
        // them with its explosion, its crater and a light shake.
        {
            auto* numbers = DamageNumbers::Instance();
            ASSERT_TRUE(numbers);
            EXPECT_GT(numbers->ShownCount(), 0) << "the towers' hits showed numbers";
            BaseEnemy* aim = nullptr;
            for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
                if (!e->IsDeath()) aim = e;
            ASSERT_TRUE(aim);
            auto* meteor = Widget("Items/item_0")->GetComponent<Item::MeteorItem>();
            ASSERT_TRUE(meteor && meteor->data);
            meteor->Init(aim->Position());
            auto craterShown = [] {
                for (engine::Object* o : EffectSpawner::Instance()->gameObject()->children())
                    if (auto* fx = o->GetComponent<BaseEffect>(); fx && o->activeSelf() && fx->id == 245) return true;
                return false;
            };
            ASSERT_TRUE(RunUntil(craterShown, 5)) << "the meteor left its crater";
            rt->RunFrames(4);
            EXPECT_GT(numbers->Busy(), 0u) << "numbers are on the screen";
            d->Present();
            ASSERT_TRUE(d->SaveScreenshot((out / "feedback.png").string()));
            // The explosion has burnt out; the crater stays a while.
            rt->RunFrames(50);
            EXPECT_TRUE(craterShown());
            d->Present();
            ASSERT_TRUE(d->SaveScreenshot((out / "crater.png").string()));
            rt->RunFrames(120);
        }
        // The end of the battle: the result popup over the field.
        GameController::Instance()->UpdateUI(true);
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardPopupScene") && !mgr->IsBusy(); }, 20));
        rt->RunFrames(90);
        d->Present();
        ASSERT_TRUE(d->SaveScreenshot((out / "result.png").string()));
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = fs::temp_directory_path() / ("gw_battle_window_" + std::to_string(::getpid()));
    fs::create_directories(shots);
    std::string cmd = screentest::XvfbRun() + "-s '-screen 0 1280x720x24' env GW_XVFB_CHILD=1 GW_SHOT_DIR=" + shots.string() +
                      " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 /proc/" +
                      std::to_string(::getpid()) + "/exe --gtest_filter=BattleWindowTest.RunningBattleUnderXvfb > " +
                      (shots / "child.log").string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::string log;
    if (FILE* f = std::fopen((shots / "child.log").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
        std::fclose(f);
    }
    EXPECT_EQ(rc, 0) << "windowed run failed:\n" << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
    EXPECT_TRUE(fs::exists(shots / "battle.png"));
    EXPECT_TRUE(fs::exists(shots / "result.png"));
    EXPECT_TRUE(fs::exists(shots / "towers.png"));
    EXPECT_TRUE(fs::exists(shots / "start_wave.png"));
    EXPECT_TRUE(fs::exists(shots / "tower_panel.png"));
    EXPECT_TRUE(fs::exists(shots / "pause.png"));
    EXPECT_TRUE(fs::exists(shots / "feedback.png"));
    EXPECT_TRUE(fs::exists(shots / "crater.png"));
    EXPECT_TRUE(fs::exists(shots / "unit_panel.png"));
    EXPECT_TRUE(fs::exists(shots / "gem_popup.png"));
    if (const char* keep = std::getenv("GW_KEEP_SHOTS"))
        for (const char* f : {"start_wave.png", "battle.png", "unit_panel.png", "gem_popup.png", "feedback.png", "crater.png", "towers.png", "tower_panel.png", "pause.png", "result.png"})
            if (fs::exists(shots / f)) fs::copy_file(shots / f, fs::path(keep) / f, fs::copy_options::overwrite_existing);
    fs::remove_all(shots);
}

// The smallest window with the battle fully zoomed out, on a tournament map whose spots lie
// close to the score and the portraits: the whole field sits between the HUD's bands.
TEST_F(BattleWindowTest, ZoomedOutFieldInTheSmallestWindow) {
    const engine::Vec2 window{float(engine::Display::MIN_WIDTH), float(engine::Display::MIN_HEIGHT)};
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        engine::ui::RegisterComponents();
        engine::ArtResolver::Install();
        BattleSetup s;
        s.mode = Data::GameMode::TOURNAMENT;
        s.mapId = 2;
        s.heroes = {0, 2};
        s.screen = window;
        Open(s, false);
        ASSERT_TRUE(display);
        rt->RunFrames(5);
        ASSERT_NO_FATAL_FAILURE(ResumeIfPaused());
        ZoomAllTheWayOut();
        rt->RunFrames(5);
        ASSERT_EQ(engine::Screen::height(), int(window.y));
        auto* cam = CameraController::Instance();
        ASSERT_TRUE(cam);
        const engine::Vec2 bands = cam->FramedBands();
        EXPECT_GT(bands.x, 0);
        EXPECT_GT(bands.y, 0);
        for (TowerPointController* spot : Spots()) {
            const engine::Vec2 at = cam->WorldToScreenPoint(spot->gameObject()->position());
            EXPECT_GT(at.y, bands.y) << spot->gameObject()->name() << " above the bottom band";
            EXPECT_LT(at.y, window.y - bands.x) << spot->gameObject()->name() << " below the top band";
        }
        display->Present();
        ASSERT_TRUE(display->SaveScreenshot((fs::path(shots) / "zoomed_out_small.png").string()));
        // The panels that open beside the corners: the selected hero's and the bag's items.
        for (const char* path : {"HUD/InventoryButton", "HUD/hero_button_0"}) {
            engine::Object* o = Widget(path);
            ASSERT_TRUE(o && o->GetComponent<engine::ui::Button>()) << path;
            ASSERT_TRUE(o->GetComponent<engine::ui::Button>()->Press()) << path;
            rt->RunFrames(20);
        }
        EXPECT_TRUE(Widget("HUD/UnitInfo")->activeInHierarchy());
        EXPECT_TRUE(Widget("HUD/ItemBar")->activeInHierarchy());
        {
            // The selected hero's figures, the word-valued ones too, as the default window shows them.
            auto* ui = UIManager::Instance();
            ASSERT_TRUE(ui && ui->currentUnit.Get());
            for (engine::ui::Text* t : {ui->moveSpeedText, ui->rangeText, ui->attackSpeedText, ui->damageText}) {
                ASSERT_TRUE(t);
                EXPECT_TRUE(t->isActiveAndEnabled()) << t->gameObject()->name();
                EXPECT_FALSE(t->text().empty()) << t->gameObject()->name();
            }
        }
        display->Present();
        ASSERT_TRUE(display->SaveScreenshot((fs::path(shots) / "zoomed_out_small_open.png").string()));
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = fs::temp_directory_path() / ("gw_battle_small_" + std::to_string(::getpid()));
    fs::create_directories(shots);
    const screentest::ChildRun run =
        screentest::RunWindowedChild("BattleWindowTest.ZoomedOutFieldInTheSmallestWindow", shots, 1);
    EXPECT_EQ(run.rc, 0) << "windowed run failed:\n" << run.log;
    const std::vector<std::string> kept{"zoomed_out_small.png", "zoomed_out_small_open.png"};
    for (const std::string& f : kept) EXPECT_TRUE(fs::exists(shots / f)) << f;
    screentest::KeepShots(shots, kept);
    fs::remove_all(shots);
}

} // namespace
} // namespace interfacetest
