// How towers and their shots look in a running battle: the figure on every tower turns to its
// target and plays its attack when it shoots, every line's shot is a bullet of its own (the
// mages' balls, the archers' arrows, the golems' rocks), a frozen tower keeps its colour under the ice picture that fades,
// Zedad's frost arrow flies to the point she chose, and the top towers' skill slots stand in
// their order.
#include <cmath>

#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/IceEffects.h"
#include "battle/core/effects/visual/ShotLook.h"
#include "battle/heroes/zedad/DadoFrostArrow.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/heroes/zedad/Dado.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/controls/StartWaveButton.h"
#include "battle/towers/BaseSkill.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/TowerSpawner.h"
#include "battle/towers/common/ShooterTower.h"
#include "battle/towers/common/TowerFigure.h"
#include "battle/towers/mage/MageTower.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

class TowerLooksTest : public InterfaceTest {
public:
    BaseTower* Place(int kind, int level, int branch, int spotIndex) {
        TowerPointController* spot = Spots()[size_t(spotIndex)];
        BaseTower* tower = TowerSpawner::Instance()->GetTower(kind, level, branch);
        if (!tower) return nullptr;
        tower->InitTower(spot);
        spot->myTower = tower;
        spot->SetMarkerVisible(false);
        return tower;
    }
    void CallWave() {
        auto* buttons = StartButtonManager::Instance();
        ASSERT_TRUE(buttons && !buttons->ShownButtons().empty());
        buttons->ShownButtons().front()->OnClick();
        buttons->ShownButtons().front()->OnClick();
    }
};

// Every line's figure stands on its building; a shooting figure turns toward its target and plays
// its attack frames as it shoots; mages throw their ball, archers their arrow, golems their rock.
TEST_F(TowerLooksTest, FiguresTurnAndShootAndTheirShotsFly) {
    Open();
    struct Case {
        int kind;
        bool drawsShot;
    } cases[] = {{0, false}, {1, false}, {2, true}, {3, false}, {4, false}};
    std::vector<BaseTower*> towers;
    int spot = 0;
    for (const Case& c : cases) {
        BaseTower* t = Place(c.kind, 0, 0, spot++);
        ASSERT_TRUE(t) << c.kind;
        auto* figure = t->gameObject()->GetComponent<TowerFigure>();
        ASSERT_TRUE(figure) << "kind " << c.kind << " has its figure";
        EXPECT_EQ(figure->Still(), "Towers/tower_" + std::to_string(c.kind) + "_0_0");
        EXPECT_TRUE(t->gameObject()->FindChild("Building")) << "standing on its building";
        towers.push_back(t);
    }
    CallWave();
    auto* mage = dynamic_cast<MageTower*>(towers[2]);
    ASSERT_TRUE(mage);
    bool turned = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (BaseUnit* target = mage->target.Get()) {
                auto* figure = mage->gameObject()->GetComponent<TowerFigure>();
                turned = figure->FacesRight() == (target->Position().x > mage->Position().x);
            }
            return mage->shots >= 3 && turned;
        },
        90));
    EXPECT_GT(mage->ballsThrown, 0) << "the mage's ball flies";
    EXPECT_TRUE(turned) << "the figure faces its target";
    // Without the shot pictures' table rows there are no frames to play; with them, the attack
    // frames follow each shot.
    if (engine::ArtResolver::FrameCount("Towers/tower_2_0_0/attack") > 1) {
        auto* figure = mage->gameObject()->GetComponent<TowerFigure>();
        const int before = mage->shots;
        ASSERT_TRUE(RunUntil([&] { return mage->shots > before; }, 10));
        rt->Step();
        EXPECT_TRUE(figure->Attacking());
        EXPECT_NE(figure->ShownSprite().find("/attack_"), std::string::npos) << figure->ShownSprite();
    }
}

// The figure keeps its renderer between frames; one put in place of it is the one it draws on.
TEST_F(TowerLooksTest, AFigureDrawsOnTheRendererThatStandsNow) {
    Open();
    if (engine::ArtResolver::FrameCount("Towers/tower_2_0_0/attack") <= 1) GTEST_SKIP() << "no attack frames";
    auto* mage = dynamic_cast<ShooterTower*>(Place(2, 0, 0, 2));
    ASSERT_TRUE(mage);
    auto* figure = mage->gameObject()->GetComponent<TowerFigure>();
    ASSERT_TRUE(figure);
    rt->Step();  // the figure has found its renderer
    engine::Object* o = mage->gameObject();
    o->RemoveComponent(o->GetComponent<engine::SpriteRenderer>());
    auto* fresh = o->AddComponent<engine::SpriteRenderer>();
    CallWave();
    ASSERT_TRUE(RunUntil([&] { return figure->Attacking() && fresh->sprite() == figure->ShownSprite(); }, 90))
        << figure->ShownSprite() << " shown, the renderer has " << fresh->sprite();
    EXPECT_NE(fresh->sprite().find("/attack_"), std::string::npos) << fresh->sprite();
}

// The mage's ball, the archer's arrow and the golem's rock are bullets of their own: their lines
// draw no second shot.
TEST_F(TowerLooksTest, OnlyLinesWhoseHitLandsAsTheyFireDrawAShotPicture) {
    Open();
    auto* archer = dynamic_cast<ShooterTower*>(Place(0, 0, 0, 0));
    auto* golem = dynamic_cast<ShooterTower*>(Place(3, 0, 0, 1));
    auto* mage = dynamic_cast<ShooterTower*>(Place(2, 0, 0, 2));
    ASSERT_TRUE(archer && golem && mage);
    CallWave();
    int maxInFlight = 0;
    ASSERT_TRUE(RunUntil([&] {
        maxInFlight = std::max(maxInFlight, ShotLook::InFlight());
        return archer->shots >= 3 && golem->shots >= 3 && mage->shots >= 3;
    }, 90));
    EXPECT_EQ(maxInFlight, 0);
}

// A frozen tower keeps its colour and shows the tower's ice picture, which fades over the last
// tenth of the freeze; a frozen enemy is tinted and shows the unit picture.
TEST_F(TowerLooksTest, FrozenTowersShowTheirIcePictureAndFade) {
    Open();
    BaseTower* tower = Place(2, 0, 0, 0);
    ASSERT_TRUE(tower);
    auto* pool = EffectSpawner::Instance();
    auto* ice = pool->GetEffect<FrozenEffect>(4);
    ASSERT_TRUE(ice);
    auto* own = tower->myRenderer.Get();
    ASSERT_TRUE(own);
    const engine::Color before = own->color();
    ice->Init(tower, 2.0f);
    auto* picture = ice->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->sprite(), "Effects/effect_4_tower");
    EXPECT_EQ(own->color().r, before.r) << "the tower keeps its colour";
    EXPECT_EQ(own->color().b, before.b);
    rt->RunFrames(60);
    EXPECT_FLOAT_EQ(picture->color().a, 1) << "whole until the last tenth";
    rt->RunFrames(51);
    EXPECT_LT(picture->color().a, 1) << "fading";

    CallWave();
    ASSERT_TRUE(RunUntil([] { return !EnemySpawner::Instance()->ActiveEnemies().empty(); }, 30));
    BaseEnemy* enemy = EnemySpawner::Instance()->ActiveEnemies().front();
    auto* cold = pool->GetEffect<FrozenEffect>(4);
    ASSERT_TRUE(cold);
    cold->Init(enemy, 1.0f);
    EXPECT_EQ(cold->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite(), "Effects/effect_4");
    ASSERT_TRUE(enemy->myRenderer.Get());
    EXPECT_EQ(enemy->myRenderer.Get()->color().b, FrozenEffect::ICE.b);
}

// Zedad's frost arrow flies from her bow to the point she chose over its flight time.
TEST_F(TowerLooksTest, ZedadsFrostArrowFliesToTheChosenPoint) {
    BattleSetup s;
    s.heroes = {2};
    s.ownHeroes = true;
    Open(s);
    auto heroes = HeroSpawner::Instance()->GetListHeroActive();
    ASSERT_EQ(heroes.size(), 1u);
    auto* zedad = dynamic_cast<Dado*>(heroes.front());
    ASSERT_TRUE(zedad) << "hero 2 is Zedad";
    auto* frost = dynamic_cast<Skill::DadoSkill0*>(zedad->skillModule.GetSkill(0));
    ASSERT_TRUE(frost);
    const engine::Vec3 point = zedad->Position() + engine::Vec3{1.5f, 0.5f, 0};
    zedad->Skill(point);
    Skill::DadoReadySkill0* arrow = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        arrow = rt->FindObjectOfType<Skill::DadoReadySkill0>();
        return arrow != nullptr && arrow->flying;
    }, 3)) << "the arrow leaves the bow";
    EXPECT_NEAR(arrow->endPos.x, point.x, 1e-4f);
    EXPECT_NEAR(arrow->endPos.y, point.y, 1e-4f);
    const engine::Vec3 from = arrow->gameObject()->position();
    rt->RunFrames(int(frost->flyTime * 60 / 2));
    EXPECT_TRUE(arrow->flying) << "still in the air half way";
    EXPECT_GT(arrow->gameObject()->position().y, std::max(from.y, point.y)) << "on a high arc";
    rt->RunFrames(int(frost->flyTime * 60 / 2) + 3);
    EXPECT_FALSE(arrow->flying) << "landed";
    EXPECT_NEAR(arrow->gameObject()->position().x, point.x, 0.15f);
}

// The top archer and golem branches hold their skills in their order: the high elf's armour-piercing
// shot before its volley, the magnetic golem's slowing spikes before its slam.
TEST_F(TowerLooksTest, TopTowersHoldTheirSkillsInTheirOrder) {
    Open();
    struct Case {
        int kind, branch;
        const char* first;
        const char* second;
    } cases[] = {{0, 0, "skill_damage_ignore_armor", "skill_combo_shot"},
                 {3, 0, "skill_slow_passive", "skill_ground_smash"}};
    for (const Case& c : cases) {
        BaseTower* t = TowerSpawner::Instance()->Peek(c.kind, 3, c.branch);
        ASSERT_TRUE(t);
        auto skills = t->gameObject()->GetComponents<BaseSkill>();
        ASSERT_EQ(skills.size(), 2u);
        EXPECT_NE(skills[0]->icon.find(c.first), std::string::npos) << skills[0]->icon;
        EXPECT_NE(skills[1]->icon.find(c.second), std::string::npos) << skills[1]->icon;
    }
}

} // namespace
} // namespace interfacetest
