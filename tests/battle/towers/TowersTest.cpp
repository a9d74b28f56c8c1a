// Towers and their troops on the shipped maps: every line built, upgraded through each branch
// and sold; skills bought and cast; soldiers that block, fight, fall, come back and rally; the
// account trees that change a tower's stats and refund.
#include <gtest/gtest.h>

#include <set>

#include "battle/towers/BasicShooterTower.h"
#include "battle/towers/RallyModules.h"
#include "battle/towers/SoldierSpawner.h"
#include "battle/towers/archer/ArcherSkills.h"
#include "battle/towers/archer/ArcherTower.h"
#include "battle/towers/barrack/BarrackSkills.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "battle/towers/common/ShooterTower.h"
#include "battle/towers/golem/GolemTower.h"
#include "battle/towers/mage/MageTower.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "data/skills/SkillStatChanges.h"
#include "engine/physics/Collider2D.h"
#include "data/table/CSVReader.h"
#include "foundation/core/Log.h"
#include "state/progress/Info.h"
#include "tests/battle/harness/BattleHarness.h"

using battletest::BattleHarness;
using battletest::BattleOptions;
using battletest::ScriptedPlayer;

namespace {

constexpr int kVariants[6][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}};

// A battle on map 0 with plenty of gold, ready for building.
class TowerBattle : public ::testing::Test {
protected:
    void SetUp() override {
        BattleOptions o;
        o.mapId = 0;
        o.seed = 11;
        h = std::make_unique<BattleHarness>(o);
        h->Start();
        ASSERT_TRUE(h->StepUntil([&] { return h->MapReady(); }, 600));
        SetGold(100000);
    }
    void TearDown() override { h.reset(); }

    static int Gold() { return Gameplay::GameData::Instance().Gold(); }
    static void SetGold(int g) { Gameplay::GameData::Instance().Gold(g); }

    BaseTower* Build(int kind, int spot) {
        EXPECT_EQ(h->Build(kind, spot), ScriptedPlayer::Outcome::Done);
        return h->Spot(spot)->myTower;
    }
    // What the ring menu does on an upgrade button: the battle charges the next variant, then the
    // tower replaces itself.
    BaseTower* RingUpgrade(BaseTower* cur, int branch) {
        int level = std::min(cur->level + 1, 3);
        int b = cur->level >= 2 ? branch : 0;
        BaseTower* next = TowerSpawner::Instance()->Peek(cur->id, level, b);
        EventManager::OnUpgradeTower(cur);
        EventManager::OnNewTowerBuilt(next);
        return cur->OnUpgrade(branch);
    }
    void BuySkill(BaseTower* t, int slot) {
        t->OnUpgradeSkill(slot);
        EventManager::OnUpgradeSkill(t->mySkills[size_t(slot)].skill.Get(), t->mySkills[size_t(slot)].level);
    }
    void StartWaves() {
        p.CallWavesEarly();
        h->StepFrames(1, &p);
    }
    void Seconds(float s) { h->StepFrames(int64_t(s * 60), &p); }
    BaseTower* ToTop(BaseTower* t, int branch) {
        while (t && t->level < 3) t = RingUpgrade(t, branch);
        return t;
    }

    std::unique_ptr<BattleHarness> h;
    ScriptedPlayer p;
};

// ---- skills framework and rally modules ----

TEST(TowerSkillFramework, UnlockDetailsTexts) {
    struct Case {
        std::vector<float> values;
        bool percent;
        std::string text;
    } cases[] = {
        {{0.1f, 0.2f, 0.3f}, true, "10/20/30"}, {{1.5f, 2, 2.5f}, false, "1.5/2/2.5"}, {{5, 5, 5}, false, "5"},
        {{0.25f, 0.25f, 0.25f}, true, "25"},    {{}, false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(BaseSkill::GetUnlockDetails(c.values, c.percent), c.text);
    EXPECT_EQ(BaseSkill::GetUnlockDetails(std::vector<int>{100, 150, 200}, false), "100/150/200");
}

TEST(TowerSkillFramework, PricesAndCache) {
    BaseSkill s;
    s.price = {100, 150, 200};
    EXPECT_EQ(s.GetPrice(-1), 0);
    EXPECT_EQ(s.GetPrice(3), 0);
    EXPECT_EQ(s.GetPrice(1), 150);
    s.ReadPriceCached(s.price);
    s.price = {90, 135, 180};  // a tower's discount
    s.ReadPriceCached(s.price); // a second load keeps the table prices
    s.SetPriceFromCached();
    EXPECT_EQ(s.price, (std::vector<int>{100, 150, 200}));
}

TEST(TowerSkillFramework, ReadPropertiesSkipsRowsWithoutTheColumn) {
    auto rows = CSVReader::Read(std::string_view("a,b\n1,\n2,3\n"), "t");
    rows[0].Erase("b");
    auto more = CSVReader::Read(std::string_view("b\n7\n"), "t2");
    rows.push_back(more[0]);
    EXPECT_EQ(SkillPropertyReader::ReadProperties(rows, "b"), (std::vector<float>{3, 7}));
}

TEST(TowerSkillFramework, ShippedTablesReadAllLevels) {
    engine::Resources::SetRoot(GW_ASSETS_DIR);
    ComboShotSkill combo;
    combo.skillData = "tower_skills/combo_shot";
    combo.EnsureData();
    EXPECT_EQ(combo.price, (std::vector<int>{120, 150, 180}));
    EXPECT_EQ(combo.GetUnlockDetails().param0, "3/4/5");
    BaseSkill missing;
    missing.skillData = "tower_skills/no_such_table";
    missing.EnsureData();  // logged, zeroes
    EXPECT_EQ(missing.price, (std::vector<int>{0, 0, 0}));
}

TEST(RallyModules, FlagAndFormationSlots) {
    TowerRallyModule flag;
    flag.Rally({2, 1, 5});
    EXPECT_FLOAT_EQ(flag.rallyPoint.z, 0.1f);
    flag.Upgrade({2, 1, 5});
    EXPECT_FLOAT_EQ(flag.rallyPoint.z, 5);
    flag.Reset();
    EXPECT_FALSE(flag.isRally);
    struct Slot {
        int id;
        engine::Vec3 at;
    } slots[] = {{0, {-0.433f, 0.25f, 0.025f}}, {1, {0.433f, 0.25f, 0.025f}}, {2, {0, -0.3f, -0.03f}}, {3, {0, 0, 0}}};
    for (const Slot& s : slots) {
        SoldierRallyModule m;
        m.Init(s.id);
        m.Rally({0, 0, 0});
        EXPECT_FLOAT_EQ(m.rallyPoint.x, s.at.x) << s.id;
        EXPECT_FLOAT_EQ(m.rallyPoint.y, s.at.y) << s.id;
        EXPECT_FLOAT_EQ(m.rallyPoint.z, s.at.z) << s.id;
    }
}

TEST(RallyModules, TrainingModule) {
    int a = 0, b = 0;
    TowerTrainTroopModule<int> m(2, 5);
    m.AddTroop(&a);
    m.AddTroop(&a);  // "[TrainTroop] troop exists"
    EXPECT_EQ(m.NumberTroopCurrent(), 1);
    EXPECT_TRUE(m.CanTrainTroop());
    m.SetNewTroopReady(false);
    EXPECT_FALSE(m.CanTrainTroop());
    m.SetNewTroopReady(true);
    m.AddTroop(&b);
    EXPECT_FALSE(m.CanTrainTroop());
    m.RemoveTroop(&a);
    EXPECT_EQ(m.FreeSlot([&](int* t) { return t == &a ? 0 : 1; }), 0);
}

// ---- the pool and the templates ----

TEST_F(TowerBattle, EveryTemplateInstantiatesWithItsRecord) {
    static const char* lines[] = {"ArcherTower", "BarrackTower", "MageTower", "GolemTower", "ElfBarrackTower"};
    for (int kind = 0; kind < 5; ++kind)
        for (auto [level, branch] : kVariants) {
            BaseTower* t = TowerSpawner::Instance()->Peek(kind, level, branch);
            ASSERT_NE(t, nullptr) << kind << level << branch;
            EXPECT_EQ(dynamic_cast<BasicShooterTower*>(t), nullptr) << "stand-in for " << lines[kind];
            EXPECT_EQ(t->GetTowerId(), level + branch);
            EXPECT_EQ(t->cost, *BattleHarness::TowerCost(kind, level, branch));
            EXPECT_GT(t->sellValue, 0);
            if (level == 3) {
                EXPECT_FALSE(t->gameObject()->GetComponents<BaseSkill>().empty());
            }
            bool troops = kind == 1 || kind == 4;
            EXPECT_EQ(dynamic_cast<BarrackTower*>(t) != nullptr, troops);
            EXPECT_EQ(dynamic_cast<ShooterTower*>(t) != nullptr, !troops);
        }
    for (int id : {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15}) {
        Soldier* s = SoldierSpawner::Instance()->GetSoldier(id);
        ASSERT_NE(s, nullptr) << id;
        SoldierSpawner::Instance()->PushSoldier(s);
    }
}

TEST_F(TowerBattle, PoolReusesTheLastSoldTowerAndKeepsADoublePushOnce) {
    BaseTower* a = Build(0, 0);
    BaseTower* b = Build(0, 1);
    ASSERT_TRUE(a && b);
    h->Sell(0);
    h->Sell(1);  // the harness pushes again after OnSell: still one entry each
    EXPECT_EQ(TowerSpawner::Instance()->PooledCount(0, 0, 0), 2);
    EXPECT_EQ(Build(0, 2), b);
    BaseTower* peeked = TowerSpawner::Instance()->Peek(2, 1, 0);
    EXPECT_EQ(TowerSpawner::Instance()->GetTower(2, 1, 0), peeked);
}

TEST_F(TowerBattle, NameAndIdentifiers) {
    BaseTower* t = Build(2, 0);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetNameKey(), "tower/tower_name_2_0");
    EXPECT_EQ(t->GetUnitTagKey(), "tower/tower_tag_2");
    EXPECT_EQ(t->GetID(), 10);
    EXPECT_EQ(t->lastVoice, "towers/build");
    EXPECT_FALSE(Build(1, 1)->CheckCanShowRangeTower());
}

// ---- each line through its levels and branches, and sold ----

TEST_F(TowerBattle, EveryLineUpgradesThroughEachBranchAndSells) {
    for (int kind = 0; kind < 5; ++kind)
        for (int branch = 0; branch < 3; ++branch) {
            SetGold(100000);
            BaseTower* t = Build(kind, 0);
            ASSERT_TRUE(t) << kind;
            int spent = *BattleHarness::TowerCost(kind, 0, 0);
            for (int level = 1; level <= 3; ++level) {
                int before = Gold();
                t = RingUpgrade(t, branch);
                ASSERT_TRUE(t) << kind << " " << level;
                int b = level == 3 ? branch : 0;
                EXPECT_EQ(t->level, level);
                EXPECT_EQ(t->branch, b);
                EXPECT_EQ(before - Gold(), *BattleHarness::TowerCost(kind, level, b));
                EXPECT_EQ(h->Spot(0)->myTower, t);
                spent += before - Gold();
            }
            EXPECT_FALSE(t->OnUpgrade(1) && branch != 0) << "no variant past the top";
            t = h->Spot(0)->myTower;
            // Before any wave: the whole price of the standing variant.
            int before = Gold();
            int expected = t->GetSellCostInit();
            h->Sell(0);
            EXPECT_EQ(Gold() - before, expected);
            EXPECT_GE(expected, t->cost);
            EXPECT_EQ(TowerSpawner::Instance()->TowersActive().size(), 0u);
        }
}

TEST_F(TowerBattle, SellingAfterTheFirstWaveRefundsTheSellValue) {
    BaseTower* t = Build(0, 0);
    t = RingUpgrade(t, 0);
    StartWaves();
    ASSERT_GE(Gameplay::GameData::Instance().CurrentWave(), 1);
    int before = Gold();
    int expected = t->GetSellCost();
    EXPECT_EQ(expected, t->sellValue);  // no purple refund share without the purple tree
    h->Sell(0);
    EXPECT_EQ(Gold() - before, expected);
}

TEST_F(TowerBattle, UpgradeHandsTheSalePriceOnAsRefund) {
    BaseTower* t = Build(0, 0);
    EXPECT_EQ(t->GoldRefund(), 0);
    int sell = t->GetSellCost();
    BaseTower* next = RingUpgrade(t, 0);
    EXPECT_EQ(next->GoldRefund(), sell);
    EXPECT_FALSE(t->IsInService());
    EXPECT_FALSE(t->canAttack);
}

// ---- skills ----

TEST_F(TowerBattle, SkillPurchaseChargesAndJoinsTheRefund) {
    BaseTower* t = ToTop(Build(0, 0), 1);
    ASSERT_EQ(t->mySkills.size(), 2u);
    int refund = t->GoldRefund();
    int before = Gold();
    BuySkill(t, 0);
    EXPECT_EQ(t->mySkills[0].level, 0);
    EXPECT_EQ(before - Gold(), 120);
    EXPECT_EQ(t->GoldRefund(), refund + 120);
    EXPECT_EQ(t->lastVoice, "towers/archer_shot_1");
    t->lastVoice.clear();
    BuySkill(t, 0);
    EXPECT_EQ(t->GoldRefund(), refund + 270);
    EXPECT_TRUE(t->lastVoice.empty()) << "the voice plays on the first purchase only";
    BuySkill(t, 0);
    int atMax = t->GoldRefund();
    t->OnUpgradeSkill(0);  // already at level 2
    EXPECT_EQ(t->GoldRefund(), atMax);
    EXPECT_EQ(t->mySkills[0].level, 2);
    // A pooled tower taken again has no skill bought.
    h->Sell(0);
    BaseTower* again = TowerSpawner::Instance()->GetTower(0, 3, 1);
    again->InitTower(h->Spot(1));
    EXPECT_EQ(again, t);
    for (const Skills& s : again->mySkills) EXPECT_EQ(s.level, -1);
}

// Each shooter line's active skill is cast once bought and an enemy is in range; the skill then
// waits for its cool-down.
TEST_F(TowerBattle, ShooterSkillsAreCastOnEnemies) {
    for (int kind : {0, 2, 3}) {
        SetUp();  // a battle of its own per line, so no other tower takes the kills
        auto* t = dynamic_cast<ShooterTower*>(ToTop(Build(kind, 1), 0));
        ASSERT_TRUE(t) << kind;
        BuySkill(t, 0);
        StartWaves();
        Seconds(60);
        EXPECT_GT(t->skillCasts, 0) << kind;
        EXPECT_GT(t->shots, 0) << kind;
        // Cool-downs: far fewer casts than seconds.
        EXPECT_LT(t->skillCasts, 60 / 5) << kind;
        EXPECT_FALSE(t->mySkills[0].isReady && t->skillCasts == 0);
    }
}

TEST_F(TowerBattle, ArmourIgnoringArrowsHitDirect) {
    auto* t = dynamic_cast<ShooterTower*>(ToTop(Build(0, 1), 0));
    for (int i = 0; i < 3; ++i) BuySkill(t, 1);
    int direct = 0, shots = 0;
    CombatEvent::Handler seen([&](float, DamageType type, AttackType, BaseUnit* a, BaseUnit*) {
        if (a != t) return;
        ++shots;
        if (type == DamageType::DIRECT) ++direct;
    });
    t->OnAttack.Add(seen);
    StartWaves();
    Seconds(60);
    t->OnAttack.Remove(seen);
    ASSERT_GT(shots, 20);
    EXPECT_GT(direct, 0);
    EXPECT_LT(direct, shots);
}

// Enemies with a body are shot with flying arrows: the hit lands on arrival, through the pool.
TEST_F(TowerBattle, ArchersLooseArrowsAtEnemiesWithABody) {
    auto* t = dynamic_cast<ShooterTower*>(Build(0, 1));
    ASSERT_TRUE(t);
    int hits = 0, inFlight = 0;
    CombatEvent::Handler seen([&](float, DamageType, AttackType, BaseUnit* a, BaseUnit*) { hits += a == t; });
    t->OnAttack.Add(seen);
    StartWaves();
    for (int i = 0; i < 60 * 40; ++i) {
        for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
            if (!e->gameObject()->GetComponent<engine::CircleCollider2D>()) {
                e->gameObject()->SetLayer(LayerConstants::ENEMY);
                e->gameObject()->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
            }
        h->Step(&p);
        inFlight = std::max(inFlight, BulletSpawner::Instance()->ActiveCount());
    }
    t->OnAttack.Remove(seen);
    EXPECT_GT(t->shots, 5);
    EXPECT_GT(inFlight, 0) << "arrows fly";
    EXPECT_GT(hits, 0) << "and land";
}

// ---- barracks and soldiers ----

class BarrackBattle : public TowerBattle {
protected:
    BarrackTower* Barrack(int kind = 1) {
        auto* b = dynamic_cast<BarrackTower*>(Build(kind, 0));
        EXPECT_TRUE(b);
        // The lane passes below spot 0 at y 3.2.
        EXPECT_TRUE(b->SetRallyPoint({-6.5f, 3.2f, 0}));
        return b;
    }
    BaseEnemy* BlockedBy(BarrackTower* b) {
        for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
            for (Soldier* s : b->Soldiers())
                if (e->Blocker() == s) return e;
        return nullptr;
    }
    bool WaitFor(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            h->Step(&p);
        }
        return done();
    }
};

TEST_F(BarrackBattle, SoldiersRallyWithinRangeOnly) {
    BarrackTower* b = Barrack();
    ASSERT_EQ(b->Soldiers().size(), 3u);
    EXPECT_FALSE(b->SetRallyPoint({5, -3, 0})) << "outside the rally range";
    Seconds(4);
    std::set<int> slots;
    for (Soldier* s : b->Soldiers()) {
        EXPECT_EQ(s->myState(), Soldier::AI_STATE::NONE);
        EXPECT_LT(engine::Vec2::Distance(s->Position().xy(), s->soldierRallyModule.rallyPoint.xy()), 0.01f);
        slots.insert(s->soldierRallyModule.id);
    }
    EXPECT_EQ(slots, (std::set<int>{0, 1, 2}));
}

TEST_F(BarrackBattle, SoldiersBlockAndFight) {
    BarrackTower* b = Barrack();
    StartWaves();
    BaseEnemy* e = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (e = BlockedBy(b)) != nullptr; }, 60));
    Seconds(1);
    engine::Vec3 at = e->Position();
    float hp = e->health;
    Seconds(2);
    if (!e->IsDeath() && e->Blocker()) {
        EXPECT_LT(engine::Vec2::Distance(e->Position().xy(), at.xy()), 0.01f) << "a blocked enemy stands";
        EXPECT_LT(e->health, hp);
    }
    int hits = 0;
    for (Soldier* s : b->Soldiers()) hits += s->hits;
    EXPECT_GT(hits, 0);
}

TEST_F(BarrackBattle, AFallenSoldierReleasesItsEnemyAndIsReplaced) {
    BarrackTower* b = Barrack();
    StartWaves();
    BaseEnemy* e = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (e = BlockedBy(b)) != nullptr && e->Blocker()->IsType(UnitType::GROUND) == false; }, 60));
    auto* s = dynamic_cast<Soldier*>(e->Blocker());
    ASSERT_TRUE(s);
    s->EventTakeDamage(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, nullptr, s);
    EXPECT_EQ(s->myState(), Soldier::AI_STATE::DIE);
    EXPECT_FALSE(e->IsBlocked()) << "released at once";
    float walked = e->DistanceWalked();
    h->Step(&p);
    h->Step(&p);
    if (!e->IsDeath() && !e->Blocker()) {
        EXPECT_GT(e->DistanceWalked(), walked);
    }
    // The body leaves after 3 s; a replacement is trained at once.
    Seconds(3.2f);
    EXPECT_FALSE(s->gameObject()->activeSelf() && s->myOffice == nullptr);
    EXPECT_EQ(b->Soldiers().size(), 3u);
}

TEST_F(BarrackBattle, ReplacementsFollowTheTrainingTime) {
    BarrackTower* b = Barrack();
    Seconds(3);
    auto soldiers = b->Soldiers();
    Soldier* slot2 = nullptr;
    Soldier* slot0 = nullptr;
    for (Soldier* s : soldiers) {
        if (s->soldierRallyModule.id == 2) slot2 = s;
        if (s->soldierRallyModule.id == 0) slot0 = s;
    }
    ASSERT_TRUE(slot2 && slot0);
    slot2->PushSoldier();
    slot0->PushSoldier();
    // The first replacement at once (the lowest slot free then: 2), the next a training time later.
    ASSERT_EQ(b->Soldiers().size(), 2u);
    EXPECT_EQ(b->Soldiers().back()->soldierRallyModule.id, 2);
    Seconds(b->timeTrainNewSoldier + 0.2f);
    ASSERT_EQ(b->Soldiers().size(), 3u);
    EXPECT_EQ(b->Soldiers().back()->soldierRallyModule.id, 0);
}

TEST_F(BarrackBattle, SellingMidFightReleasesEnemiesAndStopsTraining) {
    BarrackTower* b = Barrack();
    StartWaves();
    BaseEnemy* e = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (e = BlockedBy(b)) != nullptr; }, 60));
    auto soldiers = b->Soldiers();
    soldiers.front()->PushSoldier();  // a training call is now pending for the tower
    h->Sell(0);
    EXPECT_FALSE(e->IsBlocked());
    for (Soldier* s : soldiers) EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_TRUE(b->Soldiers().empty());
    Seconds(b->timeTrainNewSoldier + 1);
    EXPECT_TRUE(b->Soldiers().empty()) << "nothing trains for a tower that is gone";
    for (BaseEnemy* x : EnemySpawner::Instance()->ActiveEnemies()) EXPECT_FALSE(x->IsBlocked());
}

TEST_F(BarrackBattle, UpgradeKeepsTheFlagAndHandsTheFightOn) {
    BarrackTower* b = Barrack();
    StartWaves();
    BaseEnemy* e = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (e = BlockedBy(b)) != nullptr; }, 60));
    auto old = b->Soldiers();
    auto* next = dynamic_cast<BarrackTower*>(RingUpgrade(b, 0));
    ASSERT_TRUE(next);
    EXPECT_FLOAT_EQ(next->towerRallyModule.rallyPoint.y, 3.2f);
    EXPECT_EQ(next->Soldiers().size(), 3u);
    for (Soldier* s : old) EXPECT_FALSE(s->gameObject()->activeSelf() && s->myOffice == b);
    EXPECT_FALSE(e->Blocker() && e->Blocker()->gameObject() && !e->Blocker()->gameObject()->activeSelf());
}

TEST_F(BarrackBattle, SoldierSkillsHealAndArmour) {
    BarrackTower* b = dynamic_cast<BarrackTower*>(ToTop(Barrack(), 0));
    ASSERT_TRUE(b);
    ASSERT_EQ(b->mySkills.size(), 2u);
    float armor = b->Soldiers().front()->maxArmor;
    BuySkill(b, 1);  // DefenseUpSkill
    EXPECT_FLOAT_EQ(b->Soldiers().front()->maxArmor, armor + 10);
    BuySkill(b, 0);  // SelfHealingSkill
    Soldier* s = b->Soldiers().front();
    Seconds(3);
    s->health = s->maxHealth - 100;
    StartWaves();
    BaseEnemy* e = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (e = BlockedBy(b)) != nullptr; }, 60));
    // Lowered health on a fighting soldier is healed by its skill.
    Soldier* fighter = dynamic_cast<Soldier*>(e->Blocker());
    ASSERT_TRUE(fighter);
    fighter->health = std::max(1.0f, fighter->maxHealth - 200);
    float low = fighter->health;
    Seconds(1);
    EXPECT_TRUE(fighter->IsDeath() || fighter->health > low);
}

TEST_F(BarrackBattle, ElvesShootWhileIdle) {
    BarrackTower* b = Barrack(4);
    StartWaves();
    ASSERT_TRUE(WaitFor([&] {
        for (Soldier* s : b->Soldiers())
            if (s->lastAttackType == AttackType::RANGED && s->hits > 0) return true;
        return false;
    }, 60));
}

// ---- account trees ----

TEST_F(TowerBattle, StarTreeAndPurpleLevelsChangeTheArcher) {
    BaseTower* plain = TowerSpawner::Instance()->InstantiateTower(0, 1, 0);
    auto& info = BaseUser::Instance().InfoData();
    ASSERT_GT(info.TowerUpgrades.size(), 0u);
    ASSERT_GT(info.TowerUpgradesStarPurple.size(), 0u);
    info.TowerUpgrades[0].Level = 4;           // damage, range, armour, cost
    info.TowerUpgradesStarPurple[0].Level = 3; // damage, crit damage, refund
    BaseTower* up = TowerSpawner::Instance()->InstantiateTower(0, 1, 0);
    EXPECT_GT(up->maxRangedDamage, plain->maxRangedDamage);
    EXPECT_GT(up->maxAttackRange, plain->maxAttackRange);
    EXPECT_LT(up->cost, plain->cost);
    up->SetGoldRefund(200);
    plain->SetGoldRefund(200);
    EXPECT_GT(up->GetSellCost() - up->sellValue, 0) << "the purple refund share of the refund";
    EXPECT_EQ(plain->GetSellCost(), plain->sellValue);
    info.TowerUpgrades[1].Level = 2;  // barrack: health, faster training
    auto* b = dynamic_cast<BarrackTower*>(TowerSpawner::Instance()->InstantiateTower(1, 0, 0));
    auto* b0 = dynamic_cast<BarrackTower*>(TowerSpawner::Instance()->Peek(1, 1, 0));
    ASSERT_TRUE(b && b0);
    EXPECT_GT(b->maxHealth, 50);
    EXPECT_LT(b->timeTrainNewSoldier, 10);
}

} // namespace
