// The figures that see for themselves and the pace of every figure. The mage keeps its own range
// circle (centred on the tower, its radius the tower's range, following a changed range) and its
// own pause: it takes the first enemy to come into sight, attacks once per pause of its tower,
// and stops when the enemy has gone. The elf barracks' archer sees through the tower's circle.
// A tower sped up past its figures' clips still gets every attack released: the clips play
// faster, so the raised attack speed reaches the shots. The elf barracks' numbers come from the
// two trees they belong to: the troops' from the barrack tree, the archer's, the price and the
// skills' prices from the archer tree.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/towers/archer/Archer.h"
#include "battle/towers/archer/ArcherTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "battle/towers/common/TowerFx.h"
#include "battle/towers/mage/Mage.h"
#include "battle/towers/mage/MageTower.h"
#include "data/hub/BaseData.h"
#include "data/towers/TowerData.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"
#include "tests/battle/harness/PlainPlayers.h"
#include "tests/battle/towers/TowerBattle.h"

namespace {

class FigureSight : public TowerBattle {
protected:
    // A tough enemy that hits nobody, held at `at` every step.
    BaseEnemy* Dummy(engine::Vec3 at) {
        held_ = ToughEnemy(at);
        at_ = at;
        return held_;
    }
    void Move(engine::Vec3 at) {
        at_ = at;
        Hold();
    }
    void Hold() {
        if (BaseEnemy* e = held_) e->gameObject()->SetPosition({at_.x, at_.y, at_.y / 10});
    }
    void Run(float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            h->Step(&p);
            Hold();
        }
    }
    static float Radius(Unit::range* r) {
        auto* c = r ? r->gameObject()->GetComponent<engine::CircleCollider2D>() : nullptr;
        return c ? c->radius() : -1;
    }
    BaseEnemy* held_ = nullptr;
    engine::Vec3 at_;
};

// The mage sees and paces for itself: nothing in sight, no attack; the enemy that walks in is its
// target and is attacked once per pause; a changed range moves the circle's edge; the enemy gone,
// the mage stands idle.
TEST_F(FigureSight, TheMageKeepsItsOwnSightAndPace) {
    auto* t = dynamic_cast<MageTower*>(Build(2, 0));
    ASSERT_TRUE(t);
    Mage* m = t->MyMage();
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->MyRange()) << "the template gives the mage its range circle";
    EXPECT_EQ(t->PacedFigure(), m);
    EXPECT_NEAR(Radius(m->MyRange()), t->attackRange, 1e-4f);
    EXPECT_LT((m->MyRange()->gameObject()->position().xy() - t->Position().xy()).Length(), 1e-3f)
        << "the circle is the tower's";
    const engine::Vec3 far = t->Position() + engine::Vec3{t->attackRange * 3, 0, 0};
    Dummy(far);
    Run(1);
    EXPECT_EQ(m->begun, 0) << "nothing in sight";
    EXPECT_EQ(m->AIState, Mage::AI_STATE::NONE);
    // In sight: the target, attacked once per pause of the tower.
    Move(t->Position() + engine::Vec3{0.4f * t->attackRange, -0.2f * t->attackRange, 0});
    Run(0.1f);
    EXPECT_EQ(m->target.Get(), held_);
    EXPECT_EQ(m->AIState, Mage::AI_STATE::ATTACK);
    const int before = m->begun;
    const float seconds = 6;
    Run(seconds);
    const int expected = int(seconds / t->attackSpeed);
    EXPECT_GE(m->begun - before, expected - 1);
    EXPECT_LE(m->begun - before, expected + 1);
    EXPECT_GE(m->releases, m->begun - 1) << "every attack begun is released";
    EXPECT_GE(t->shots, m->releases - 1);
    // A widened range widens the circle (and back).
    const float range = t->attackRange;
    t->UpdateRanged(range * 1.5f);
    EXPECT_NEAR(Radius(m->MyRange()), range * 1.5f, 1e-4f);
    t->UpdateRanged(range);
    EXPECT_NEAR(Radius(m->MyRange()), range, 1e-4f);
    // Out of sight: no target, no more attacks.
    Move(far);
    Run(0.2f);
    EXPECT_EQ(m->target.Get(), nullptr);
    EXPECT_EQ(m->AIState, Mage::AI_STATE::NONE);
    const int idle = m->begun;
    Run(2);
    EXPECT_EQ(m->begun, idle);
}

// The elf barracks' archer takes what the tower's circle reports: an enemy inside is shot, one
// outside never is, and the one that came first stays the target while a second one stands by.
TEST_F(FigureSight, TheElfArcherSeesThroughTheTowersCircle) {
    auto* t = dynamic_cast<ElfBarrackTower*>(Build(4, 0));
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->MyRange()) << "the template gives the tower its range circle";
    EXPECT_NEAR(Radius(t->MyRange()), t->attackRange, 1e-4f);
    Archer* archer = t->MyArcher();
    ASSERT_TRUE(archer);
    const engine::Vec3 far = t->Position() + engine::Vec3{t->attackRange * 3, 0, 0};
    BaseEnemy* first = Dummy(far);
    Run(1);
    EXPECT_EQ(archer->begun, 0) << "nothing in sight";
    Move(t->Position() + engine::Vec3{0.5f * t->attackRange, 0, 0});
    Run(0.1f);
    EXPECT_EQ(t->target.Get(), first);
    // A second enemy nearer the tower comes in later: the first stays the target.
    BaseEnemy* second = EnemySpawner::Instance()->GetEnemy(0, nullptr);
    ASSERT_TRUE(second);
    second->Init();
    second->maxHealth = second->health = 1e7f;
    second->minDamage = second->maxDamage = 0;
    const engine::Vec3 near = t->Position() + engine::Vec3{0.1f, 0.1f, 0};
    for (int i = 0; i < 180; ++i) {
        second->gameObject()->SetPosition({near.x, near.y, near.y / 10});
        h->Step(&p);
        Hold();
    }
    EXPECT_EQ(t->target.Get(), first);
    EXPECT_GE(archer->releases, 1);
    // The first leaves: the second is next.
    Move(far);
    for (int i = 0; i < 30; ++i) {
        second->gameObject()->SetPosition({near.x, near.y, near.y / 10});
        h->Step(&p);
        Hold();
    }
    EXPECT_EQ(t->target.Get(), second);
}

// Sped up to the shortest pause there is, shorter than the attack clips before their release,
// the figures still release every attack they begin: the clips play faster.
TEST_F(FigureSight, ARaisedAttackSpeedReachesTheShots) {
    struct Case {
        int kind;
    } cases[] = {{0}, {2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        SetUp();
        auto* t = dynamic_cast<ShooterTower*>(Build(c.kind, 0));
        ASSERT_TRUE(t);
        Dummy(t->Position() + engine::Vec3{0.3f * t->attackRange, -0.2f * t->attackRange, 0});
        Run(2);
        const float slow = t->attackSpeed;
        TowerFx::Stat(t, nullptr, StatType::ATTACK_SPEED, DynamicEffect::EFFECT_TYPE::ATTACK_SPEED, 20, true, true, 60);
        ASSERT_LT(t->attackSpeed, slow / 2) << "the buff speeds the tower up";
        ASSERT_LE(t->attackSpeed, 0.2f) << "shorter than the clips up to their release";
        Run(2);  // the pause under way when the buff came ends
        int begun = 0, released = 0;
        for (auto& f : t->Figures()) begun -= f->begun, released -= f->releases;
        const float seconds = 4;
        Run(seconds);
        for (auto& f : t->Figures()) begun += f->begun, released += f->releases;
        // One attack per pause, the pause counted in whole frames.
        const int frames = int(std::ceil(t->attackSpeed * 60 - 1e-3f));
        EXPECT_GE(begun, int(seconds * 60) / frames - 1) << "attacks at the raised pace";
        EXPECT_GE(released, begun - int(t->Figures().size())) << "each begun attack reaches its release";
    }
}

// The elf barracks belong to two trees: with the barrack tree and the archer tree at different
// levels, the troops' health and training follow the barrack levels, the archer's ranged damage
// and range, the price and the skills' prices the archer levels.
TEST_F(FigureSight, TheElfBarracksTakeEachNumberFromItsOwnTree) {
    auto& info = BaseUser::Instance().InfoData();
    auto level = [&](Data::UpgradeType kind) -> int& { return info.TowerUpgrades[size_t(kind)].Level; };
    ASSERT_GT(info.TowerUpgrades.size(), size_t(Data::UpgradeType::Mage));
    const int keptArcher = level(Data::UpgradeType::Archer), keptBarrack = level(Data::UpgradeType::Barrack);
    auto& data = BaseData::Instance();
    auto record = data.GetLocalData<ElfSentinelTowerData>(LocalDataType::ElfBarrack, 0);
    ASSERT_TRUE(record);
    struct Case {
        int archer, barrack;
    } cases[] = {{0, 0}, {5, 0}, {0, 5}, {5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "archer tree " << c.archer << ", barrack tree " << c.barrack);
        level(Data::UpgradeType::Archer) = c.archer;
        level(Data::UpgradeType::Barrack) = c.barrack;
        auto* t = dynamic_cast<ElfBarrackTower*>(TowerSpawner::Instance()->Peek(4, 0, 0));
        ASSERT_TRUE(t);
        t->InitData();
        const int pa = info.GetTowerUpgradeStarPurpleLevel(Data::UpgradeType::Archer);
        const int pb = info.GetTowerUpgradeStarPurpleLevel(Data::UpgradeType::Barrack);
        EXPECT_FLOAT_EQ(t->maxHealth, record->GetTotalHealth(0, c.barrack, pb));
        EXPECT_FLOAT_EQ(t->timeTrainNewSoldier, record->GetTotalTimeTrainNewSoldier(0, c.barrack, pb));
        EXPECT_FLOAT_EQ(t->maxRangedDamage, record->GetTotalMaxRangeDamage(0, c.archer, pa));
        EXPECT_FLOAT_EQ(t->minRangedDamage, record->GetTotalMinRangeDamage(0, c.archer, pa));
        EXPECT_FLOAT_EQ(t->maxAttackRange, record->GetTotalAttackRange(0, c.archer, pa));
        EXPECT_EQ(t->cost, record->GetTotalCost(0, c.archer, pa));
        const float discount = record->GetCostReducedPercent(c.archer, 0);
        for (BaseSkill* skill : t->gameObject()->GetComponents<BaseSkill>()) {
            skill->SetPriceFromCached();
            std::vector<int> table = skill->price;
            t->InitData();
            for (size_t i = 0; i < table.size(); ++i)
                EXPECT_EQ(skill->price[i], table[i] - int(discount * float(table[i]))) << "price " << i;
        }
    }
    level(Data::UpgradeType::Archer) = keptArcher;
    level(Data::UpgradeType::Barrack) = keptBarrack;
}

} // namespace

namespace {

// Every kind of figure, on the first tower of its line and on each top tower: the first shot
// leaves at the clip's release, some frames into the attack clip and within it, not as the attack
// begins; nothing has left before.
TEST_F(FigureSight, EveryFigureShootsAtItsClipsRelease) {
    struct Case {
        int kind, level, branch;
    } cases[] = {{0, 0, 0}, {0, 3, 0}, {0, 3, 1}, {0, 3, 2}, {2, 0, 0}, {2, 3, 0}, {2, 3, 1}, {2, 3, 2}, {4, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tower " << c.kind << "_" << c.level << "_" << c.branch);
        SetUp();
        BaseTower* t = Build(c.kind, 0);
        if (c.level == 3) t = ToTop(t, c.branch);
        ASSERT_TRUE(t);
        ASSERT_EQ(t->level, c.level);
        auto* shooter = dynamic_cast<ShooterTower*>(t);
        auto* elf = dynamic_cast<ElfBarrackTower*>(t);
        ShotFigure* figure = elf ? static_cast<ShotFigure*>(elf->MyArcher()) : shooter ? shooter->Figure(0) : nullptr;
        ASSERT_TRUE(figure);
        auto* mage = dynamic_cast<MageTower*>(t);
        auto launched = [&] {
            if (elf) return elf->shots + elf->explodingArrows;
            return shooter->shots + (mage ? mage->ballsThrown : 0);
        };
        Dummy(t->Position() + engine::Vec3{0.3f * t->attackRange, -0.2f * t->attackRange, 0});
        int begunAt = -1, releasedAt = -1;
        for (int frame = 0; frame < 600 && releasedAt < 0; ++frame) {
            const int before = launched();
            h->Step(&p);
            Hold();
            if (begunAt < 0 && figure->begun > 0) begunAt = frame;
            if (figure->releases > 0) {
                releasedAt = frame;
                EXPECT_GT(launched(), before) << "the shot leaves at the release";
            } else {
                EXPECT_EQ(launched(), 0) << "nothing leaves before the release";
            }
        }
        ASSERT_GE(begunAt, 0);
        ASSERT_GE(releasedAt, 0);
        EXPECT_GE(releasedAt - begunAt, 3) << "some frames into the clip";
        EXPECT_LE(releasedAt - begunAt, 24) << "within the clip";
    }
}

} // namespace

// The elf sentinel barracks the map presets (map 4) in a whole harness battle: a player who builds
// nothing and buys the exploding arrow on them by the ring's path (its levels as gold allows) sees
// it fired at the waves that reach them.
TEST(ElfSentinelBattle, APresetBarracksFiresTheExplodingArrowOnceBought) {
    battletest::BattleOptions o;
    o.mapId = 4;
    o.seed = 3;
    battletest::BattleHarness h(o);
    h.Start();
    ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
    int spot = -1;
    for (int i = 0; i < int(h.Spots().size()); ++i)
        if (h.Spot(i)->myTower && dynamic_cast<ElfBarrackTower*>(h.Spot(i)->myTower)) spot = i;
    ASSERT_GE(spot, 0) << "map 4 presets the elf barracks";
    auto* elf = dynamic_cast<ElfBarrackTower*>(h.Spot(spot)->myTower);
    battletest::ScriptedPlayer p = battletest::PlanFor(h, battletest::RuleOf(battletest::PlainPlayer::NOTHING));
    battletest::ScriptedPlayer buy;
    for (int level = 0; level < BaseSkill::MAX_LEVEL; ++level) buy.Skill(spot, 0);
    // The exploding arrow's hits are magic ones the archer deals (its normal arrows are physical).
    int bursts = 0;
    CombatEvent::Handler seen([&](float, DamageType type, AttackType, BaseUnit*, BaseUnit*) {
        bursts += type == DamageType::MAGIC;
    });
    elf->MyArcher()->OnDealDamage.Add(seen);
    int frames = 0;
    while (h.Step(&p) && ++frames) {
        if (frames % 30 == 0) buy.Act(h);
        if (elf != h.Spot(spot)->myTower) break;
    }
    ASSERT_EQ(elf, h.Spot(spot)->myTower);
    EXPECT_GE(elf->mySkills[0].level, 0) << "bought";
    EXPECT_GT(elf->shots, 0) << "the archer shoots what comes into its circle";
    EXPECT_GT(elf->explodingArrows, 0) << "and fires the exploding arrow once bought";
    EXPECT_GT(bursts, 0) << "which bursts on what it lands among";
    elf->MyArcher()->OnDealDamage.Remove(seen);
}
