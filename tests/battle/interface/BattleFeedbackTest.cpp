// The battle's feedback looks in a running battle: a number rises over an enemy for each hit and
// fades, damage over time shows once a second as one sum, the labels are pooled, a heavy blow
// and a meteor's landing shake the drawn picture without moving the view or what a tap hits, and
// the meteor leaves its explosion and crater; a killed enemy gives off a flash; the summoned giant
// is drawn larger than a hero.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/interface/effects/DamageNumbers.h"
#include "battle/interface/features/BattleItems.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/heroes/roroz/Roroz.h"
#include "battle/interface/controls/InventoryButton.h"
#include "data/items/PowerUpItemData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

class BattleFeedbackTest : public InterfaceTest {
protected:
    BaseEnemy* Enemy(float health = 1000) {
        BaseEnemy* e = EnemySpawner::Instance()->GetEnemy(0, nullptr);
        if (!e) return nullptr;
        e->Init();
        e->maxHealth = e->health = health;
        e->isImportal = false;
        // Far from the heroes and the spots, so that only the test's hits land on it.
        e->gameObject()->SetPosition({40, 40, 4});
        return e;
    }
    static void Hit(BaseEnemy* e, float damage, AttackType kind) {
        e->EventGetAttacked(damage, DamageType::DIRECT, kind, nullptr, e);
    }
    static std::vector<std::string> ShownTexts(const DamageNumbers& n) {
        std::vector<std::string> out;
        for (auto& s : n.Pool())
            if (s.busy) out.push_back(s.label->text());
        return out;
    }
};

TEST_F(BattleFeedbackTest, HitsShowNumbersThatRiseFadeAndGoBackToThePool) {
    Open();
    auto* numbers = DamageNumbers::Instance();
    ASSERT_TRUE(numbers) << "the battle's HUD holds the damage numbers";
    BaseEnemy* e = Enemy();
    ASSERT_TRUE(e);
    Hit(e, 37, AttackType::RANGED);
    ASSERT_EQ(ShownTexts(*numbers), std::vector<std::string>{"37"});
    const auto* label = numbers->Pool()[0].label.Get();
    ASSERT_TRUE(label && label->gameObject()->activeInHierarchy());
    const float y0 = engine::ui::RectTransform::Of(label->gameObject())->anchoredPosition().y;
    rt->RunFrames(20);
    EXPECT_GT(engine::ui::RectTransform::Of(label->gameObject())->anchoredPosition().y, y0) << "the number rises";
    rt->RunFrames(30);
    EXPECT_LT(label->color().a, 1.0f) << "and fades";
    rt->RunFrames(20);
    EXPECT_EQ(numbers->Busy(), 0u);
    EXPECT_FALSE(label->gameObject()->activeSelf());
    // Three at once need three labels; three more after they faded reuse them.
    for (int i = 0; i < 3; ++i) Hit(e, 5, AttackType::MELEE);
    EXPECT_EQ(numbers->Busy(), 3u);
    const size_t made = numbers->Pool().size();
    EXPECT_GE(made, 3u);
    rt->RunFrames(70);
    ASSERT_EQ(numbers->Busy(), 0u);
    for (int i = 0; i < 3; ++i) Hit(e, 5, AttackType::MELEE);
    EXPECT_EQ(numbers->Pool().size(), made) << "the pool is reused, not grown";
    // A flood of hits stays within the pool's bound.
    for (int i = 0; i < 200; ++i) Hit(e, 1, AttackType::MELEE);
    EXPECT_LE(numbers->Pool().size(), DamageNumbers::MAX_LABELS);
}

TEST_F(BattleFeedbackTest, DamageOverTimeShowsOnceASecondAsOneSum) {
    Open();
    auto* numbers = DamageNumbers::Instance();
    ASSERT_TRUE(numbers);
    BaseEnemy* e = Enemy();
    ASSERT_TRUE(e);
    const int before = numbers->ShownCount();
    for (int tick = 0; tick < 5; ++tick) {
        Hit(e, 4, AttackType::DAMAGE_OVER_TIME);
        rt->RunFrames(6);
    }
    EXPECT_EQ(numbers->ShownCount(), before) << "no number per tick";
    rt->RunFrames(40);
    EXPECT_EQ(numbers->ShownCount(), before + 1);
    EXPECT_EQ(ShownTexts(*numbers), std::vector<std::string>{"20"});
    // A hit that takes no health (an immortal enemy) shows nothing.
    e->isImportal = true;
    Hit(e, 50, AttackType::MELEE);
    EXPECT_EQ(numbers->ShownCount(), before + 1);
    // Burnt to death: the sum shows at once, of the health it had.
    BaseEnemy* burnt = Enemy(10);
    ASSERT_TRUE(burnt);
    Hit(burnt, 4, AttackType::DAMAGE_OVER_TIME);
    rt->Step();
    Hit(burnt, 8, AttackType::DAMAGE_OVER_TIME);
    ASSERT_TRUE(burnt->IsDeath());
    rt->Step();
    EXPECT_EQ(numbers->ShownCount(), before + 2);
    const auto shown = ShownTexts(*numbers);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "10"), shown.end());
}

TEST_F(BattleFeedbackTest, AHeavyBlowShakesThePictureButNotTheViewOrTheTaps) {
    Open();
    auto* cam = CameraController::Instance();
    ASSERT_TRUE(cam && cam->myCamera);
    BaseEnemy* e = Enemy(1000);
    ASSERT_TRUE(e);
    Hit(e, 50, AttackType::MELEE);
    rt->Step();
    EXPECT_FALSE(cam->LookShaking()) << "a light hit does not shake";
    const engine::Vec3 view = cam->Position();
    const engine::Vec3 tapAt = cam->ScreenToWorldPoint({640, 360});
    Hit(e, 400, AttackType::MELEE);
    EXPECT_TRUE(cam->LookShaking());
    bool moved = false;
    for (int f = 0; f < 10; ++f) {
        rt->Step();
        const engine::Vec2 o = cam->myCamera->drawOffset();
        moved = moved || std::fabs(o.x) + std::fabs(o.y) > 1e-4f;
        EXPECT_LE(std::fabs(o.x), 0.2f);
        EXPECT_EQ(cam->Position().x, view.x);
        EXPECT_EQ(cam->Position().y, view.y);
        const engine::Vec3 w = cam->ScreenToWorldPoint({640, 360});
        EXPECT_EQ(w.x, tapAt.x) << "a tap hits what it hit before the shake";
        EXPECT_EQ(w.y, tapAt.y);
    }
    EXPECT_TRUE(moved) << "the picture shakes";
    rt->RunFrames(30);
    EXPECT_FALSE(cam->LookShaking());
    EXPECT_EQ(cam->myCamera->drawOffset().x, 0.0f);
    EXPECT_EQ(cam->myCamera->drawOffset().y, 0.0f);
}

TEST_F(BattleFeedbackTest, AKilledEnemyGivesOffAFlashWhereItFell) {
    Open();
    BaseEnemy* e = Enemy(30);
    ASSERT_TRUE(e);
    auto flashes = [] {
        int n = 0;
        for (engine::Object* o : EffectSpawner::Instance()->gameObject()->children())
            if (auto* fx = o->GetComponent<BaseEffect>(); fx && o->activeSelf() && fx->id == DamageNumbers::DEATH_FLASH_EFFECT) ++n;
        return n;
    };
    EXPECT_EQ(flashes(), 0);
    Hit(e, 100, AttackType::MELEE);
    ASSERT_TRUE(e->IsDeath());
    rt->Step();
    EXPECT_EQ(flashes(), 1);
    rt->RunFrames(40);
    EXPECT_EQ(flashes(), 0) << "the flash is short";
}

TEST_F(BattleFeedbackTest, AMeteorLandsWithItsExplosionItsCraterAndAShake) {
    Open();
    auto* cam = CameraController::Instance();
    ASSERT_TRUE(cam);
    engine::Object* io = Widget("Items/item_0");
    ASSERT_TRUE(io);
    auto* meteor = io->GetComponent<Item::MeteorItem>();
    ASSERT_TRUE(meteor && meteor->data) << "the meteor item has its record";
    meteor->Init({0, 0, 0});
    bool explosion = false, crater = false, shook = false;
    for (int f = 0; f < 180; ++f) {
        rt->Step();
        shook = shook || cam->LookShaking();
        for (engine::Object* o : EffectSpawner::Instance()->gameObject()->children())
            if (auto* fx = o->GetComponent<BaseEffect>(); fx && o->activeSelf()) {
                explosion = explosion || fx->id == 244;
                crater = crater || fx->id == 245;
            }
    }
    EXPECT_TRUE(explosion);
    EXPECT_TRUE(crater);
    EXPECT_TRUE(shook);
}

// Every bullet that bursts where it lands (meteors, fireballs, exploding arrows) names the effect
// of its impact, and that effect has a template and a picture.
TEST(BattleImpactTemplates, EveryBurstingBulletShowsItsImpact) {
    const std::map<std::string, std::string> impactKey = {
        {"Meteor", "myEffect"}, {"FireBall", "myEffect"}, {"AncientOfFireMeteor", "myEffect"}, {"ExplodeArrow", "impactEffect"}};
    const std::filesystem::path dir = std::filesystem::path(GW_ASSETS_DIR) / "prefabs" / "Bullets";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (!j.is_object() || !j.contains("components")) continue;
        for (const auto& c : j["components"]) {
            auto key = impactKey.find(c.value("type", std::string()));
            if (key == impactKey.end()) continue;
            SCOPED_TRACE(entry.path().filename().string());
            const int effect = c.value(key->second, -1);
            ASSERT_GE(effect, 0) << "no impact";
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(GW_ASSETS_DIR) / "prefabs" / "Effects" /
                                                ("effect_" + std::to_string(effect) + ".json")));
            ++checked;
        }
    }
    // The hunter's explosive ball is a plain arcing ball: its burst picture is the tower's.
    EXPECT_GE(checked, 4);
}

TEST_F(BattleFeedbackTest, TheSummonedGiantIsDrawnLargerThanAHeroWithHisOwnBody) {
    Open({.items = 3});
    auto* bag = InventoryButton::Instance();
    ASSERT_TRUE(bag);
    bag->OnItemSelected(3);
    bag->EventManager_TargetDone({0, 0, 0}, true);
    auto* giant = dynamic_cast<Roroz*>(HeroSpawner::Instance()->GetHeroActive(RorozItemData::HeroId));
    ASSERT_TRUE(giant);
    auto* r = giant->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(r);
    EXPECT_GE(r->drawScale(), 1.5f) << "a giant that is giant";
    EXPECT_FLOAT_EQ(giant->gameObject()->localScale().x, 1.0f) << "his body and reach stay his own";
}

} // namespace
} // namespace interfacetest
