// The figures standing on the archer and mage towers take the towers' shots: every archer and
// mage tower, from the first level to the top towers, shoots through its own figure kind, the
// archers in turn; each hit is raised by the figure that released it. The high elf's volley is
// played by the archer whose turn it is, one arrow per loop of its clip, while the other archer
// and the normal shots wait; it ends after its duration and comes back after its cool-down.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeinfo>

#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/towers/archer/Archer.h"
#include "battle/towers/archer/ArcherSkills.h"
#include "battle/towers/archer/ArcherTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "battle/towers/common/TowerFx.h"
#include "engine/core/Resources.h"
#include "battle/towers/mage/Mage.h"
#include "battle/towers/mage/MageTower.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "foundation/core/EffectIdConstants.h"
#include "tests/battle/towers/TowerBattle.h"

namespace {

class TowerFigures : public TowerBattle {
protected:
    BaseTower* Variant(int kind, int level, int branch, int spot) { return BuildTo(kind, spot, level, branch); }
    // A tough enemy held at `at` every frame (it has no path to walk).
    BaseEnemy* Dummy(engine::Vec3 at) {
        held_ = ToughEnemy(at);
        at_ = at;
        return held_;
    }
    void Hold() {
        if (BaseEnemy* e = held_) e->gameObject()->SetPosition({at_.x, at_.y, at_.y / 10});
    }
    void Step() {
        h->Step(&p);
        Hold();
    }
    static std::string State(ShotFigure* f) {
        auto* a = f && f->gameObject() ? f->gameObject()->GetComponent<engine::Animator>() : nullptr;
        return a ? a->currentStateName() : std::string();
    }
    BaseEnemy* held_ = nullptr;
    engine::Vec3 at_;
};

// Every archer and mage tower: its figures are the template's kind, the shots leave through them
// (the archers taking turns), and each hit that lands is the figure's.
TEST_F(TowerFigures, EveryArcherAndMageTowerShootsThroughItsFigures) {
    struct Case {
        int kind, level, branch;
        size_t figures;
        const std::type_info& figure;
    } cases[] = {
        {0, 0, 0, 2, typeid(Archer)},           {0, 1, 0, 2, typeid(Archer)},
        {0, 2, 0, 2, typeid(Archer)},           {0, 3, 0, 2, typeid(Archer)},
        {0, 3, 1, 2, typeid(Archer)},           {0, 3, 2, 2, typeid(HunterMoonArcher)},
        {2, 0, 0, 1, typeid(Mage)},             {2, 1, 0, 1, typeid(Mage)},
        {2, 2, 0, 1, typeid(Mage)},             {2, 3, 0, 1, typeid(DrStrange)},
        {2, 3, 1, 1, typeid(IcePriestessMage)}, {2, 3, 2, 1, typeid(VoodooMaster)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tower " << c.kind << "_" << c.level << "_" << c.branch);
        SetUp();
        auto* t = dynamic_cast<ShooterTower*>(Variant(c.kind, c.level, c.branch, 0));
        ASSERT_TRUE(t);
        ASSERT_EQ(t->level, c.level);
        ASSERT_EQ(t->Figures().size(), c.figures);
        for (auto& f : t->Figures()) {
            ASSERT_TRUE(f.Get());
            EXPECT_EQ(typeid(*f.Get()), c.figure);
            EXPECT_EQ(f->Tower(), t);
        }
        std::map<const BaseUnit*, int> hitsBy;
        CombatEvent::Handler seen([&](float, DamageType, AttackType attack, BaseUnit* a, BaseUnit*) {
            if (attack == AttackType::RANGED) ++hitsBy[a];
        });
        ListenAttacks(t, seen);
        Dummy(t->Position() + engine::Vec3{0.3f * t->attackRange, -0.2f * t->attackRange, 0});
        for (int i = 0; i < 60 * 12 && t->shots < 4; ++i) Step();
        for (int i = 0; i < 60; ++i) Step();  // the last shot's flight
        ListenAttacks(t, seen, false);
        ASSERT_GE(t->shots, 4);
        int released = 0;
        for (auto& f : t->Figures()) {
            EXPECT_GE(f->releases, 1) << "each figure shoots (the archers take turns)";
            released += f->releases;
        }
        EXPECT_GE(released, t->attacksBegun - int(c.figures)) << "the shots begun leave through the figures";
        EXPECT_EQ(hitsBy[t], 0) << "the tower fires no shot of its own";
        int figureHits = 0;
        for (auto& f : t->Figures()) figureHits += hitsBy[f.Get()];
        EXPECT_GE(figureHits, 2) << "the figures' bullets land";
    }
}

// The elf sentinel barracks, every variant: the archer on the tower takes the shots, one begun
// every `rangedAttackSpeed` seconds, and its arrows land as its hits; the elves on foot never
// shoot, so no elf arrow is counted twice.
TEST_F(TowerFigures, ElfBarracksShootThroughTheirArcherAndTheElvesDoNot) {
    struct Case {
        int level, branch;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tower 4_" << c.level << "_" << c.branch);
        SetUp();
        auto* t = dynamic_cast<ElfBarrackTower*>(Variant(4, c.level, c.branch, 0));
        ASSERT_TRUE(t);
        ASSERT_EQ(t->level, c.level);
        Archer* archer = t->MyArcher();
        ASSERT_TRUE(archer) << "the template carries the archer";
        EXPECT_EQ(typeid(*archer), typeid(Archer));
        EXPECT_EQ(archer->OwnerTower(), t);
        ASSERT_GT(t->rangedAttackSpeed, 0);
        std::map<const BaseUnit*, int> hitsBy;
        int soldierRanged = 0;
        CombatEvent::Handler seen([&](float, DamageType, AttackType attack, BaseUnit* a, BaseUnit*) {
            if (attack == AttackType::RANGED) ++hitsBy[a];
        });
        CombatEvent::Handler troops([&](float, DamageType, AttackType attack, BaseUnit*, BaseUnit*) {
            if (attack == AttackType::RANGED) ++soldierRanged;
        });
        ListenAttacks(t, seen);
        for (Soldier* s : t->Soldiers()) s->OnAttack.Add(troops);
        Dummy(t->Position() + engine::Vec3{0.3f * t->attackRange, -0.2f * t->attackRange, 0});
        // The first shot at once, then one per delay.
        const float seconds = 6;
        for (int i = 0; i < int(seconds * 60); ++i) Step();
        const int expected = 1 + int(seconds / t->rangedAttackSpeed);
        EXPECT_GE(archer->begun, expected - 1);
        EXPECT_LE(archer->begun, expected + 1);
        for (int i = 0; i < 60; ++i) Step();  // the last arrow's flight
        ListenAttacks(t, seen, false);
        for (Soldier* s : t->Soldiers()) s->OnAttack.Remove(troops);
        EXPECT_GE(archer->releases, 2);
        EXPECT_GE(t->shots, 2);
        EXPECT_GE(hitsBy[archer], 2) << "the archer's arrows land as its hits";
        EXPECT_EQ(hitsBy[t], 0) << "the tower sends no arrow of its own";
        EXPECT_EQ(soldierRanged, 0) << "the elves do not shoot";
        for (Soldier* s : t->Soldiers()) EXPECT_FALSE(s->canShoot);
    }
}

// With the exploding arrow bought and ready, the first shot at a target is the exploding arrow
// (the archer's "skill0" clip); the normal arrows follow at the shot delay, and the next
// exploding one waits for the cool-down.
TEST_F(TowerFigures, ElfBarracksArcherOpensWithTheExplodingArrow) {
    auto* t = dynamic_cast<ElfBarrackTower*>(Variant(4, 3, 0, 0));
    ASSERT_TRUE(t);
    ASSERT_FALSE(t->mySkills.empty());
    ASSERT_TRUE(dynamic_cast<ExplodeArrowSkill*>(t->mySkills[0].skill.Get()));
    BuySkill(t, 0);
    ASSERT_EQ(t->mySkills[0].level, 0);
    Archer* archer = t->MyArcher();
    ASSERT_TRUE(archer);
    Dummy(t->Position() + engine::Vec3{0.3f * t->attackRange, -0.2f * t->attackRange, 0});
    for (int i = 0; i < 600 && archer->releases < 1; ++i) Step();
    ASSERT_EQ(archer->releases, 1);
    EXPECT_EQ(t->explodingArrows, 1) << "the first shot is the exploding arrow";
    EXPECT_EQ(t->shots, 0);
    EXPECT_EQ(State(archer).rfind("skill0", 0), 0u) << State(archer);
    EXPECT_FALSE(t->CheckSkillCondition()) << "the skill cools down";
    for (int i = 0; i < int(t->rangedAttackSpeed * 60) + 60 && t->shots < 1; ++i) Step();
    EXPECT_EQ(t->shots, 1) << "a normal arrow follows at the shot delay";
    EXPECT_EQ(t->explodingArrows, 1);
}

// The watch tower shoots each target from the fire point of the target's side (the side it will
// be on when the arrow arrives).
TEST_F(TowerFigures, WatchTowerShootsFromTheTargetsSide) {
    engine::Object* o = engine::Resources::Instantiate("Towers/watch_tower");
    ASSERT_TRUE(o);
    auto* w = o->GetComponent<WatchTower>();
    ASSERT_TRUE(w);
    w->InitTower(h->Spot(1));
    ASSERT_NE(w->firePoints[0].x, w->firePoints[1].x) << "the template gives two points";
    struct Case {
        float dx;
        int dir;
    } cases[] = {{-1.0f, 0}, {1.0f, 1}, {-0.8f, 0}};
    BaseEnemy* e = Dummy(w->Position() + engine::Vec3{cases[0].dx, -0.3f, 0});
    ASSERT_TRUE(e);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        at_ = w->Position() + engine::Vec3{c.dx, -0.3f, 0};
        Hold();
        const int before = w->shots;
        for (int i = 0; i < 120 && w->shots == before; ++i) Step();
        ASSERT_GT(w->shots, before);
        EXPECT_EQ(w->dir, c.dir);
        const engine::Vec3 start = w->ShotStart() - w->Position();
        EXPECT_NEAR(start.x, w->firePoints[size_t(c.dir)].x, 1e-4);
        EXPECT_NEAR(start.y, w->firePoints[size_t(c.dir)].y, 1e-4);
        for (int i = 0; i < 60; ++i) Step();
    }
    EXPECT_FLOAT_EQ(w->timeFly, WatchTower::ARROW_FLIGHT);
    engine::Object::Destroy(o);
}

// An archer faces right (flipped) for a target on its right half, up to straight up, and looks
// down for a target not above it.
TEST_F(TowerFigures, ArchersFaceTheirTarget) {
    auto* t = dynamic_cast<ArcherTower*>(Build(0, 0));
    ASSERT_TRUE(t);
    Archer* archer = t->ArcherAt(0);
    ASSERT_TRUE(archer);
    BaseEnemy* e = Dummy(archer->Position());
    struct Case {
        engine::Vec3 offset;
        bool flipped, down;
    } cases[] = {{{0, 1, 0}, true, false}, {{0, -1, 0}, false, true}, {{1, 0, 0}, true, true},
                 {{-1, 0.5f, 0}, false, false}, {{-1, -0.5f, 0}, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        e->gameObject()->SetPosition(archer->Position() + c.offset);
        archer->BeginAttack(e);
        EXPECT_EQ(archer->Flipped(), c.flipped);
        EXPECT_EQ(archer->Down(), c.down);
    }
    struct MageCase {
        float angle;
        bool left, down;
    } mages[] = {{135, true, false}, {-135, true, true}, {-45, false, true}, {90, false, false}, {45, false, false}};
    for (const MageCase& c : mages) {
        const auto [left, down] = Mage::Facing(c.angle);
        EXPECT_EQ(left, c.left) << c.angle;
        EXPECT_EQ(down, c.down) << c.angle;
    }
}

// The volley: the archer whose turn it is plays the "skill" clip, one arrow per loop over the
// skill's duration, at the tower's target; the other archer and the normal shots wait; then the
// archer goes back to idle, normal shots resume, and the next volley waits for the cool-down.
TEST_F(TowerFigures, HighElfVolleyIsPlayedByOneArcher) {
    auto* t = dynamic_cast<HighElfTower*>(Variant(0, 3, 0, 0));
    ASSERT_TRUE(t);
    auto* combo = SkillAt<ComboShotSkill>(*t, 1, nullptr);
    ASSERT_TRUE(combo);
    BuySkill(t, 1);
    const int arrowsPerVolley = int(BaseSkill::At(combo->numberArrow, 0));
    const float duration = BaseSkill::At(combo->duration, 0), cooldown = BaseSkill::At(combo->cooldown, 0);
    ASSERT_GT(arrowsPerVolley, 0);
    ASSERT_GT(cooldown, duration);
    Dummy(t->Position() + engine::Vec3{0.3f * t->attackRange, -0.2f * t->attackRange, 0});
    const int turn = t->currentArcher;
    int frame = 0;
    for (; frame < 120 && !t->InVolley(); ++frame) Step();
    ASSERT_TRUE(t->InVolley()) << "bought and ready, the volley starts with the first enemy";
    const int start = frame;
    Archer* player = t->VolleyArcher();
    ASSERT_TRUE(player);
    EXPECT_EQ(player, t->ArcherAt(turn)) << "the archer whose turn it is";
    Archer* other = t->ArcherAt(1 - turn);
    ASSERT_TRUE(other);
    const int otherBegun = other->begun, playerBegun = player->begun;
    Step();
    ++frame;
    EXPECT_EQ(State(player), "skill");
    while (t->InVolley() && frame < start + 60 * 5) {
        Step();
        ++frame;
        if (!t->InVolley()) break;
        EXPECT_EQ(State(player), "skill");
        EXPECT_EQ(other->begun, otherBegun) << "the other archer waits";
        EXPECT_EQ(player->begun, playerBegun) << "no normal shot meanwhile";
    }
    EXPECT_NEAR(frame - start, duration * 60, 2) << "the volley lasts its duration";
    EXPECT_EQ(t->volleyArrowsShot, arrowsPerVolley) << "one arrow a loop of the clip";
    EXPECT_EQ(t->VolleyArcher(), nullptr);
    Step();
    ++frame;
    EXPECT_NE(State(player), "skill") << "the volley clip ends with the volley";
    const int shots = t->shots;
    for (int i = 0; i < int(t->attackSpeed * 60) + 30; ++i, ++frame) Step();
    EXPECT_GT(t->shots, shots) << "normal shots resume";
    EXPECT_EQ(t->volleyArrowsShot, arrowsPerVolley) << "no volley before the cool-down";
    while (!t->InVolley() && frame < start + int(cooldown * 60) + 60) {
        Step();
        ++frame;
    }
    ASSERT_TRUE(t->InVolley()) << "the next volley after the cool-down";
    EXPECT_NEAR(frame - start, cooldown * 60, 3) << "counted from the previous volley's start";
}

// A stun during the volley neither lengthens it nor adds arrows: the clip's arrows go on, and the
// volley ends after its duration.
TEST_F(TowerFigures, AStunDoesNotLengthenTheVolley) {
    auto* t = dynamic_cast<HighElfTower*>(Variant(0, 3, 0, 0));
    ASSERT_TRUE(t);
    auto* combo = SkillAt<ComboShotSkill>(*t, 1, nullptr);
    ASSERT_TRUE(combo);
    BuySkill(t, 1);
    Dummy(t->Position() + engine::Vec3{0.3f * t->attackRange, -0.2f * t->attackRange, 0});
    int frame = 0;
    for (; frame < 120 && !t->InVolley(); ++frame) Step();
    ASSERT_TRUE(t->InVolley());
    TowerFx::Stun(t, 10.0f, EffectIdConstants::STUN);
    ASSERT_TRUE(t->isStun());
    const int duration = int(BaseSkill::At(combo->duration, 0) * 60);
    for (int i = 0; i < duration + 3; ++i) Step();
    EXPECT_FALSE(t->InVolley()) << "over after its duration, stunned or not";
    EXPECT_EQ(t->VolleyArcher(), nullptr);
    const int arrows = t->volleyArrowsShot;
    EXPECT_EQ(arrows, int(BaseSkill::At(combo->numberArrow, 0)));
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_EQ(t->volleyArrowsShot, arrows) << "no arrow after its end";
    EXPECT_TRUE(t->isStun());
}

} // namespace
