// The health bar and the visual effects: the bar follows its unit's health and hides; effects
// are placed as they should and return to their pool.
#include "tests/battle/bullets/BulletWorld.h"

#include "battle/core/ui/HealthBarModule.h"
#include "battle/core/visuals/VisualEffects.h"
#include "engine/ui/Text.h"

using namespace bullettest;

namespace {
// Bars and effects are built here on bare engine objects, driven through their setters and read
// back from the object tree: active flags, scale, position, pool count. MakeBar gives the smallest
// tree a bar can work with. Most results are expected as soon as the setter returns; only the
// explosion needs simulated time to pass.
class VisualsTest : public BulletWorld {
protected:
    HealthBarModule* MakeBar(bool boss = false) {
        engine::Object* frame = engine::Object::Create("bar");
        // A child that does not match comes first, so the bar has to search by name and cannot
        // just take the first child. Both children exist before the component is added, because
        // the bar has found its fill by the time MakeBar returns.
        engine::Object::Create("Back", frame);
        engine::Object::Create("HealthBarFill", frame);
        auto* bar = frame->AddComponent<HealthBarModule>();
        if (boss) bar->hpText = frame->AddComponent<engine::ui::Text>();
        return bar;
    }
};
} // namespace

TEST_F(VisualsTest, SmallBarShowsOnlyWhileHurtAndAlive) {
    HealthBarModule* bar = MakeBar();
    ASSERT_NE(bar->healthBar, nullptr);
    EXPECT_EQ(bar->healthBar->name(), "HealthBarFill") << "the first child whose name holds HealthBar";
    EXPECT_EQ(bar->healthBarFrame, bar->gameObject());
    struct Case {
        float hp, max;
        bool shown;
        float fill;
    } cases[] = {{200, 200, false, 0}, {0, 200, false, 0}, {50, 200, true, 0.25f}, {10, 0, false, 0}};
    for (const Case& c : cases) {
        // One bar goes through the cases in order, so it also has to come back from hidden and
        // hide again.
        bar->SetMinionHp(c.hp, c.max);
        EXPECT_EQ(bar->healthBarFrame->activeSelf(), c.shown) << c.hp << "/" << c.max;
        if (c.shown) EXPECT_FLOAT_EQ(bar->healthBar->localScale().x, c.fill);
    }
}

TEST_F(VisualsTest, BossBarWritesTheWholeHealthAndHidesAtZero) {
    HealthBarModule* bar = MakeBar(true);
    bar->SetBossHp(1234.9f, 5000);
    // The fraction is cut off and not rounded, as 1234.9 would round to 1235, while the fill keeps
    // it: 1234.9 / 5000 = 0.24698.
    EXPECT_EQ(bar->hpText->text(), "1234");
    EXPECT_NEAR(bar->healthBar->localScale().x, 0.24698f, 1e-5);
    EXPECT_TRUE(bar->healthBarFrame->activeSelf());
    bar->SetBossHp(0, 5000);
    EXPECT_FALSE(bar->healthBarFrame->activeSelf());
    // The bar is already hidden by the zero health above; without showing it again the next check
    // would pass even if a maximum of 0 did nothing.
    bar->Show();
    bar->SetBossHp(10, 0);
    EXPECT_FALSE(bar->healthBarFrame->activeSelf());
}

TEST_F(VisualsTest, BarHidesWithItsUnit) {
    auto* unit = MakeUnit(engine::Vec3{0, 0, 0});
    HealthBarModule* bar = MakeBar();
    bar->gameObject()->SetParent(unit->gameObject());
    bar->SetMinionHp(40, 100);
    unit->gameObject()->SetPosition({3, 4, 0});
    EXPECT_FLOAT_EQ(bar->gameObject()->position().x, 3) << "follows its unit";
    unit->gameObject()->SetActive(false);
    // Asked through the hierarchy, because it is the parent that was switched off and not the bar
    // itself.
    EXPECT_FALSE(bar->gameObject()->activeInHierarchy());
}

TEST_F(VisualsTest, TeleportStandsAboveItsPointAndEffectsReturnToTheirPool) {
    engine::Object* o = engine::Object::Create("effect_175", effects->gameObject());
    auto* tele = o->AddComponent<JuliusEndTeleportEffect>();
    tele->SetPosition({2, 3, 0});
    EXPECT_FLOAT_EQ(o->position().x, 2);
    // The effect is raised by 5 over the point it is given: 3 becomes 8.
    EXPECT_FLOAT_EQ(o->position().y, 8);
    EXPECT_FLOAT_EQ(o->position().z, 0.8f);
    int called = 0;
    tele->SetCallback([&] { ++called; });
    tele->ReadyStardUp();
    EXPECT_EQ(called, 1);

    auto* boom = engine::Object::Create("effect_x", effects->gameObject())->AddComponent<ExplodeEffect>();
    // The pool counts returned effects by id, so the id is set before the effect runs out.
    boom->id = 40;
    boom->liveTime = 0.5f;
    boom->Init({1, 1, 0});
    Seconds(0.6f);
    EXPECT_FALSE(boom->gameObject()->activeSelf());
    EXPECT_EQ(effects->PooledCount(40), 1u) << "back in its queue after its live time";

    auto* impact = engine::Object::Create("impact", effects->gameObject())->AddComponent<ImpactEffect>();
    impact->Init();  // an empty clip set plays nothing and does not fail
}
