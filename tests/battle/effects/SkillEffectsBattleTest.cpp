// Skill effects as a battle uses them: the yeti's roar enrages the enemies around it, a barrack's
// berserk soldiers rage through their BerserkEffect and its self-healing soldiers show their heal.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/enemies/bosses/BossYeti.h"
#include "battle/towers/barrack/BarrackSkills.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/visuals/VisualEffects.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/EffectIdConstants.h"
#include "tests/battle/enemies/EnemyTestKit.h"
#include "tests/battle/units/TroopBattle.h"

using namespace enemytest;

namespace {

using SkillEffectsBattle = trooptest::TroopBattle;

// The roar's bullet hands a berserk effect to every enemy in its circle: more damage for the
// skill's time, given back exactly when it ends.
TEST_F(SkillEffectsBattle, TheYetisRoarEnragesTheEnemiesAroundIt) {
    engine::ConsoleCapture log;
    auto* yeti = dynamic_cast<BossYeti*>(Sturdy(13, {0, 0, 0}));
    ASSERT_TRUE(yeti);
    BaseEnemy* near = Sturdy(0, {0.8f, 0.3f, 0});
    BaseEnemy* far = Sturdy(0, {12, 0, 0});
    ASSERT_TRUE(near && far);
    const float nearMax = near->maxDamage, farMax = far->maxDamage;
    yeti->Roar();
    Frames(kFps / 4);
    auto* rage = EffectOn<BerserkEffect>(near);
    ASSERT_TRUE(rage) << "the roar's buff never landed";
    EXPECT_GT(near->maxDamage, nearMax);
    EXPECT_FLOAT_EQ(far->maxDamage, farMax) << "out of the roar's circle";
    ASSERT_TRUE(h->StepUntil([&] { return !EffectOn<BerserkEffect>(near); }, 60 * kFps));
    EXPECT_FLOAT_EQ(near->maxDamage, nearMax) << "given back when it ends";
    EXPECT_EQ(log.Count("[Effect]"), 0) << "the roar's effect is of the kind its bullet asks for";
}

// A berserk soldier in a fight rages through its BerserkEffect: the damage, attack interval and
// armour move as the effect computes them, the picture stays hidden on the soldier (its own
// animation shows the rage), and everything comes back at the end.
TEST_F(SkillEffectsBattle, ABerserkSoldierRagesThroughItsBerserkEffect) {
    BarrackTower* b = TopBarrackWith<BerserkSkill>(0);
    ASSERT_TRUE(b) << "no barrack line carries the berserk skill";
    Frames(4 * kFps);
    std::vector<Soldier*> soldiers = b->Soldiers();
    ASSERT_FALSE(soldiers.empty());
    Soldier* s = soldiers.front();
    const float dmg = s->maxDamage, armor = s->armor, interval = s->attackSpeed;
    Sturdy(0, s->Position() + engine::Vec3{0.6f, 0, 0});
    ASSERT_TRUE(h->StepUntil([&] { return EffectOn<BerserkEffect>(s) != nullptr; }, 10 * kFps)) << "never raged";
    BerserkEffect* rage = EffectOn<BerserkEffect>(s);
    EXPECT_GT(s->maxDamage, dmg);
    EXPECT_LT(s->attackSpeed, interval) << "attacks come faster";
    EXPECT_LE(s->armor, armor);
    auto* pic = rage->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(pic);
    EXPECT_FALSE(pic->enabled()) << "hidden on a soldier";
    ASSERT_TRUE(h->StepUntil([&] { return !EffectOn<BerserkEffect>(s); }, 60 * kFps));
    EXPECT_FLOAT_EQ(s->maxDamage, dmg);
    EXPECT_FLOAT_EQ(s->attackSpeed, interval);
    EXPECT_FLOAT_EQ(s->armor, armor);
}

// A wounded self-healing soldier heals and its heal effect shows at its feet.
TEST_F(SkillEffectsBattle, ASelfHealingSoldierShowsItsHeal) {
    BarrackTower* b = TopBarrackWith<SelfHealingSkill>(0);
    ASSERT_TRUE(b) << "no barrack line carries the self-healing skill";
    Frames(4 * kFps);
    std::vector<Soldier*> soldiers = b->Soldiers();
    ASSERT_FALSE(soldiers.empty());
    Soldier* s = soldiers.front();
    s->health = s->maxHealth * 0.3f;
    Sturdy(0, s->Position() + engine::Vec3{0.6f, 0, 0});
    const float wounded = s->health;
    bool shown = false;
    ASSERT_TRUE(h->StepUntil([&] {
        for (engine::Object* o : EffectSpawner::Instance()->gameObject()->children())
            if (auto* fx = o->GetComponent<BaseEffect>(); fx && o->activeSelf() && fx->id == EffectIdConstants::REGEN_2) {
                shown = true;
                EXPECT_NEAR(o->position().x, s->Position().x, 0.05f) << "at the soldier";
            }
        return shown;
    }, 10 * kFps)) << "no heal effect";
    EXPECT_GT(s->health, wounded);
}

// A resistance break holds a walking enemy and a fighting soldier where they stand for its time;
// the enemy walks on and the soldier fights again when it ends.
TEST_F(SkillEffectsBattle, AResistanceBreakHoldsTheUnitForItsTime) {
    constexpr int kBreak = 249;
    engine::Resources::AddTemplate(
        "Effects/effect_249",
        *engine::ObjectTemplate::FromJson(
            nlohmann::json::parse(R"({"name":"break","components":[{"type":"ResistanceBreakEffect","id":249,"myType":4}]})"),
            "Effects/effect_249"));
    ASSERT_EQ(h->Build(1, 0), battletest::ScriptedPlayer::Outcome::Done);
    auto* b = dynamic_cast<BarrackTower*>(h->Spot(0)->myTower);
    ASSERT_TRUE(b);
    ASSERT_TRUE(h->StepUntil([&] { return !b->Soldiers().empty() &&
                                          b->Soldiers().front()->myState() == Soldier::AI_STATE::NONE; },
                             20 * kFps));
    Soldier* s = b->Soldiers().front();
    BaseEnemy* walker = Sturdy(0, s->Position() + engine::Vec3{-12, 4, 0});
    ASSERT_TRUE(walker);
    for (BaseUnit* u : std::vector<BaseUnit*>{walker, s}) {
        auto* hold = EffectSpawner::Instance()->GetEffect<ResistanceBreakEffect>(kBreak);
        ASSERT_TRUE(hold);
        hold->SetStunData(1.0f, u->Position(), false, u, 1);
        hold->Init();
        EXPECT_TRUE(u->isStun());
    }
    const engine::Vec3 held = walker->Position();
    Sturdy(0, s->Position() + engine::Vec3{0.5f, 0, 0});
    const int hitsBefore = s->hits;
    Frames(kFps * 9 / 10);
    EXPECT_LT(engine::Vec2::Distance(walker->Position().xy(), held.xy()), 1e-3f) << "held where it stood";
    EXPECT_EQ(s->hits, hitsBefore) << "a held soldier does not strike";
    Frames(kFps * 3);
    EXPECT_FALSE(walker->isStun());
    EXPECT_FALSE(s->isStun());
    EXPECT_GT(engine::Vec2::Distance(walker->Position().xy(), held.xy()), 0.5f) << "walks on";
    EXPECT_GT(s->hits, hitsBefore) << "fights again";
}

// The battle's one-shot pictures are of the kinds that place and sound them: the last wave's
// banner sounds its horn for 2 s, the king's teleport flashes stand 5 units above their point.
TEST_F(SkillEffectsBattle, TheLastWavesBannerAndTheTeleportFlashesAreOfTheirKinds) {
    battletest::ScriptedPlayer p;
    p.CallWavesEarly();
    h->StepFrames(2, &p);
    FinalWaveEffect* banner = nullptr;
    for (engine::Object* o : EffectSpawner::Instance()->gameObject()->children())
        if (auto* fx = o->GetComponent<FinalWaveEffect>(); fx && o->activeSelf()) banner = fx;
    ASSERT_TRUE(banner) << "the only wave is the last: its banner shows";
    EXPECT_EQ(banner->finalWave, "battle/final_wave");
    EXPECT_FLOAT_EQ(banner->liveTime, 2);
    for (int id : {EffectIdConstants::JULIUS_END_TELEPORT, EffectIdConstants::JULIUS_INIT_SPAWN_TELEPORT}) {
        auto* flash = EffectSpawner::Instance()->GetEffect<JuliusEndTeleportEffect>(id);
        ASSERT_TRUE(flash) << id;
        flash->Init(engine::Vec3{2, 3, 0});
        const engine::Vec3 at = flash->gameObject()->position();
        EXPECT_NEAR(at.x, 2, 1e-5) << id;
        EXPECT_NEAR(at.y, 8, 1e-5) << id;
        EXPECT_NEAR(at.z, 0.8f, 1e-5) << id;
    }
}

}  // namespace
