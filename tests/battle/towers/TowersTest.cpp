// Towers and their troops on the shipped maps: every line built, upgraded through each branch
// and sold; skills bought and cast; soldiers that block, fight, fall, come back and rally; the
// account trees that change a tower's stats and refund.
#include <gtest/gtest.h>

#include "battle/core/bullets/status/StatusMarks.h"

#include <algorithm>
#include <set>

#include "battle/towers/BasicShooterTower.h"
#include "battle/towers/RallyModules.h"
#include "battle/towers/SoldierSpawner.h"
#include "battle/towers/TowerSkillTables.h"
#include "battle/towers/archer/ArcherSkills.h"
#include "battle/towers/archer/ArcherTower.h"
#include "battle/towers/barrack/BarrackSkills.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "battle/towers/common/ShooterTower.h"
#include "battle/towers/common/TowerFx.h"
#include "foundation/core/EffectIdConstants.h"
#include "battle/towers/golem/GolemTower.h"
#include "battle/towers/mage/Mage.h"
#include "battle/towers/mage/MageTower.h"
#include "battle/towers/mage/MageSkills.h"
#include "battle/towers/mage/MageDragon.h"
#include "battle/core/bullets/areas/AreaBullets.h"
#include "battle/towers/barrack/SoldierKinds.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "state/user/BaseUser.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/status/StatusMarks.h"
#include "data/skills/SkillStatChanges.h"
#include "engine/physics/Collider2D.h"
#include "data/table/CSVReader.h"
#include "foundation/core/Log.h"
#include "state/progress/Info.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/stats/UnitSkillEffects.h"
#include "data/hub/BaseData.h"
#include "data/hub/DataStorage.h"
#include "data/towers/TowerData.h"
#include "foundation/localize/LocalizeUtils.h"
#include "tests/battle/harness/BattleHarness.h"
#include "tests/battle/towers/TowerBattle.h"

using battletest::BattleHarness;
using battletest::BattleOptions;
using battletest::ScriptedPlayer;

namespace {

constexpr int kVariants[6][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}};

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

// The data step reads each table the tower templates name once; a skill made afterwards takes its
// rows and first prices from there without reading the file, and a table read again (the star
// trees applied anew) is what the next skill sees, its first prices still cached.
TEST(TowerSkillFramework, DataStepReadsTheTemplatesTables) {
    engine::Resources::SetRoot(GW_ASSETS_DIR);
    const std::string path = "tower_skills/combo_shot";
    const std::optional<std::string> shipped = engine::Resources::LoadText(path);
    ASSERT_TRUE(shipped);
    DataStorage storage{std::vector<std::unique_ptr<DataLoader>>{}};
    storage.skillData = TowerSkillTables::ForTemplates();
    std::vector<std::string> named;
    for (const auto& t : storage.skillData) named.push_back(dynamic_cast<const TowerSkillTable&>(*t).path());
    EXPECT_EQ(std::count(named.begin(), named.end(), path), 1);
    EXPECT_EQ(std::count(named.begin(), named.end(), "tower_skills/bleed"), 1) << "the elf lines share their tables";
    EXPECT_EQ(std::count(named.begin(), named.end(), "tower_skills/summon_dragon"), 1);
    EXPECT_EQ(TowerSkillTables::Find(path), nullptr) << "not read before the data step";
    storage.ReadSkillData();
    ASSERT_NE(TowerSkillTables::Find(path), nullptr);

    int fileReads = 0;
    CSVReader::ReadObserver() = [&](const std::string& p) { fileReads += p.rfind("tower_skills/", 0) == 0; };
    ComboShotSkill combo;
    combo.skillData = path;
    combo.EnsureData();
    EXPECT_EQ(fileReads, 0) << "the rows come from the data step";
    EXPECT_EQ(combo.price, (std::vector<int>{120, 150, 180}));
    EXPECT_EQ(combo.GetUnlockDetails().param0, "3/4/5");

    engine::Resources::AddText(path, "level,price,cooldown,number_arrow\n0,100,8,6\n1,130,7,7\n2,160,6,8\n");
    storage.ReadSkillData();
    ComboShotSkill next;
    next.skillData = path;
    next.EnsureData();
    EXPECT_EQ(next.GetUnlockDetails().param0, "6/7/8") << "the table as read again";
    ASSERT_TRUE(next.priceCached);
    EXPECT_EQ(*next.priceCached, (std::vector<int>{120, 150, 180})) << "the first read's prices stay cached";
    CSVReader::ReadObserver() = nullptr;
    engine::Resources::AddText(path, *shipped);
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
            EXPECT_FALSE(t->OnUpgrade(1)) << "nothing past the top";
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
    BaseSkill* skill = t->mySkills[0].skill.Get();
    ASSERT_TRUE(skill);
    const int first = skill->GetPrice(0), second = skill->GetPrice(1);
    ASSERT_GT(first, 0);
    BuySkill(t, 0);
    EXPECT_EQ(t->mySkills[0].level, 0);
    EXPECT_EQ(before - Gold(), first);
    EXPECT_EQ(t->GoldRefund(), refund + first);
    BuySkill(t, 0);
    EXPECT_EQ(t->GoldRefund(), refund + first + second);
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
        // The line's first active skill, wherever its slot stands.
        int active = -1;
        for (int i = 0; i < int(t->mySkills.size()); ++i)
            if (active < 0 && t->mySkills[size_t(i)].skill->myType != BaseSkill::SKILL_TYPE::PASSIVE) active = i;
        ASSERT_GE(active, 0) << kind;
        BuySkill(t, active);
        StartWaves();
        Seconds(60);
        EXPECT_GT(t->skillCasts, 0) << kind;
        EXPECT_GT(t->shots, 0) << kind;
        // Cool-downs: far fewer casts than seconds.
        EXPECT_LT(t->skillCasts, 60 / 5) << kind;
        EXPECT_FALSE(t->mySkills[size_t(active)].isReady && t->skillCasts == 0);
    }
}

// The archer tops' skill shots are bullets in flight: the dead shot (an armour-ignoring arrow,
// DIRECT, its damage the share of the target's resistance alone), the sleeping arrow (a stun
// after the hit) and the hunter's explosive ball (PHYSICS AOE where it lands). A table of
// (tower, bullet, flight): the hit comes at the end of the flight, never at the shot.
TEST_F(TowerBattle, ArcherSkillShotsFlyAndHitOnArrival) {
    struct Case {
        int branch;
        const char* what;
        float flight;
        DamageType type;
        AttackType attack;  // of the tower's own hit (the ball's burst is the area's, seen as lost health)
    } cases[] = {
        {0, "dead shot", 0.4f, DamageType::DIRECT, AttackType::AOE},
        {1, "sleeping arrow", 0.4f, DamageType::PHYSICS, AttackType::RANGED},
        {2, "explosive ball", HunterOfTheMoonArcherTower::TIME_FLY, DamageType::PHYSICS, AttackType::AOE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto* t = dynamic_cast<ArcherTower*>(ToTop(Build(0, 1), c.branch));
        ASSERT_TRUE(t);
        BuySkill(t, 0);
        // Every shot a skill shot.
        if (auto* dead = SkillAt<DamageIgnoreAmor>(*t, 0, nullptr)) dead->chance = {100, 100, 100};
        if (auto* sleep = SkillAt<SleepArrowSkill>(*t, 0, nullptr)) sleep->sleepChance = {100, 100, 100};
        if (auto* ball = SkillAt<HunterExplodeArrowSkill>(*t, 0, nullptr)) ball->ratePercent = {1, 1, 1};
        auto count = [&] {
            if (auto* e = dynamic_cast<HighElfTower*>(t)) return e->deadShots;
            if (auto* e = dynamic_cast<NightElfTower*>(t)) return e->sleepShots;
            if (auto* e = dynamic_cast<HunterOfTheMoonArcherTower*>(t)) return e->explosiveShots;
            return 0;
        };
        std::vector<int> hitFrames;
        int frame = 0;
        BaseUnit* struck = nullptr;
        float dealt = -1, expected = -1;
        CombatEvent::Handler seen([&](float d, DamageType type, AttackType attack, BaseUnit* a, BaseUnit* v) {
            if (c.branch == 2 || !ByTower(t, a) || type != c.type || attack != c.attack || !hitFrames.empty()) return;
            hitFrames.push_back(frame), struck = v, dealt = d;
            if (auto* dead = SkillAt<DamageIgnoreAmor>(*t, 0, nullptr)) expected = dead->DeadShotDamage(0, v);
        });
        ListenAttacks(t, seen);
        StartWaves();
        int shotFrame = -1;
        BaseEnemy* aimed = nullptr;
        for (; frame < 60 * 60 && shotFrame < 0; ++frame) {
            h->Step(&p);
            if (count() > 0) shotFrame = frame, aimed = t->CurrentTarget();
        }
        ASSERT_GE(shotFrame, 0) << "the skill shot is fired";
        ASSERT_TRUE(aimed);
        const int flightFrames = int(c.flight * 60);
        hitFrames.clear();
        // The ball's burst is an area hit on the enemies' side: it shows as the first loss of
        // health after the throw (every shot of this tower is a ball).
        auto health = [] {
            float sum = 0;
            for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies()) sum += e->health;
            return sum;
        };
        for (int i = 0; i < flightFrames + 20; ++i, ++frame) {
            const float was = health();
            h->Step(&p);
            if (c.branch == 2 && hitFrames.empty() && health() < was - 1e-3f) hitFrames.push_back(frame);
        }
        ListenAttacks(t, seen, false);
        ASSERT_FALSE(hitFrames.empty()) << "the bullet lands";
        // Arrows may meet their target from half the flight on; the ball near its end.
        const int earliest = shotFrame + (c.branch == 2 ? flightFrames * 3 / 4 : flightFrames / 2) - 1;
        EXPECT_GE(hitFrames.front(), earliest) << "no hit before the bullet arrives";
        EXPECT_LE(hitFrames.front(), shotFrame + flightFrames + 2);
        if (c.branch == 0) EXPECT_FLOAT_EQ(dealt, expected) << "the share of the resistance alone";
        if (c.branch == 1 && struck && TowerFx::Alive(struck)) EXPECT_TRUE(struck->isStun()) << "asleep after the hit";
    }
}

// The fire skills of the mage and golem tops are bullets that fall where they were aimed: the
// big fire ball lobbed for its second (a MAGIC AOE hit of the tower on landing, not before) and
// the ancient of fire's meteors, each falling from the sky and bursting where it lands, leaving
// lava that burns ground enemies that walk in afterwards.
TEST_F(TowerBattle, FireSkillsLandBeforeTheyHit) {
    // The big fire ball: the tower's area hit comes at the end of its flight.
    {
        auto* t = dynamic_cast<FireMasterTemple*>(ToTop(Build(2, 1), 0));
        ASSERT_TRUE(t);
        BuySkill(t, 0);
        int frame = 0, castFrame = -1, hitFrame = -1, throwFrame = -1, ballHitFrame = -1;
        CombatEvent::Handler seen([&](float, DamageType type, AttackType attack, BaseUnit* a, BaseUnit*) {
            if (!ByTower(t, a) || type != DamageType::MAGIC) return;
            if (attack == AttackType::AOE && hitFrame < 0 && castFrame >= 0) hitFrame = frame;
            if (attack == AttackType::RANGED && ballHitFrame < 0 && throwFrame >= 0) ballHitFrame = frame;
        });
        ListenAttacks(t, seen);
        StartWaves();
        for (; frame < 90 * 60 && (castFrame < 0 || hitFrame < 0 || ballHitFrame < 0 || frame < castFrame + 120); ++frame) {
            h->Step(&p);
            if (castFrame < 0 && !t->mySkills[0].isReady) castFrame = frame;
            if (throwFrame < 0 && t->ballsThrown > 0) throwFrame = frame;
        }
        ListenAttacks(t, seen, false);
        ASSERT_GE(castFrame, 0) << "the big fire ball is thrown";
        ASSERT_GE(hitFrame, 0) << "it lands on the enemies it was aimed at";
        const int flight = int(BigFireBallSkill::TIME_FLY * 60);
        EXPECT_GE(hitFrame, castFrame + flight - 10) << "no hit before the ball comes down";
        EXPECT_LE(hitFrame, castFrame + flight + 40);
        // Its normal shot is a fire ball too: the hit comes when the ball has crossed the distance.
        ASSERT_GE(throwFrame, 0);
        ASSERT_GE(ballHitFrame, 0);
        EXPECT_GE(ballHitFrame, throwFrame + 5) << "the fire ball's hit waits for its flight";
        h->Sell(1);
    }
    // The meteors: each lands after its fall, and its lava burns later comers.
    auto* t = dynamic_cast<AncientOfFireGolemTower*>(ToTop(Build(3, 1), 1));
    ASSERT_TRUE(t);
    BuySkill(t, 1);
    auto* meteor = SkillAt<AncientOfFireSkill1Data>(*t, 1, nullptr);
    ASSERT_TRUE(meteor);
    StartWaves();
    int castFrame = -1, landFrame = -1;
    engine::Vec3 landing;
    std::set<BaseEnemy*> onTheSpot;
    bool laterComerBurns = false;
    for (int frame = 0; frame < 150 * 60 && !laterComerBurns; ++frame) {
        const int fallen = t->meteorsFallen;
        h->Step(&p);
        if (castFrame < 0 && !t->mySkills[1].isReady) castFrame = frame;
        if (landFrame < 0 && t->meteorsFallen > fallen) {
            landFrame = frame;
            // Those standing where the first meteor came down (and a margin) do not count.
            landing = t->lastMeteorLanding;
            const float r = BaseSkill::At(meteor->region, 0) + 0.5f;
            for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
                if ((e->Position().xy() - landing.xy()).Length() <= r) onTheSpot.insert(e);
        }
        if (landFrame >= 0 && frame > landFrame + 30)
            for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
                if (!onTheSpot.count(e))
                    for (auto& r : e->myEffects)
                        if (r.Get() && r->id == EffectIdConstants::LAVA_IGNITE) laterComerBurns = true;
    }
    ASSERT_GE(castFrame, 0) << "the meteors are called";
    ASSERT_GE(landFrame, 0) << "a meteor lands";
    const int earliest = castFrame + int(BaseSkill::At(meteor->delayStartSpawn, 0) * 60) + int(meteor->distance / 10 * 60 / 2);
    EXPECT_GE(landFrame, earliest) << "the meteor falls before it lands";
    EXPECT_TRUE(laterComerBurns) << "the lava burns an enemy that walks in after the meteor";
}

// Enemies with a body are shot with flying arrows: the hit lands on arrival, through the pool.
TEST_F(TowerBattle, ArchersLooseArrowsAtEnemiesWithABody) {
    auto* t = dynamic_cast<ShooterTower*>(Build(0, 1));
    ASSERT_TRUE(t);
    int hits = 0, inFlight = 0;
    CombatEvent::Handler seen([&](float, DamageType, AttackType, BaseUnit* a, BaseUnit*) { hits += ByTower(t, a); });
    ListenAttacks(t, seen);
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
    ListenAttacks(t, seen, false);
    EXPECT_GT(t->shots, 5);
    EXPECT_GT(inFlight, 0) << "arrows fly";
    EXPECT_GT(hits, 0) << "and land";
}

// A new tower shoots as soon as an enemy is in range, and keeps the enemy that entered its range
// first: after a kill it takes the one that has been in range longest, not the one furthest on.
TEST_F(TowerBattle, ShootersFireAtOnceAndTakeTheFirstEnemyToEnter) {
    for (int kind : {0, 2, 3}) {
        SetUp();
        auto ground = [&] {
            std::vector<BaseEnemy*> out;
            for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
                if (!e->IsDeath() && !e->IsType(UnitType::FLY)) out.push_back(e);
            return out;
        };
        StartWaves();
        for (int i = 0; i < 60 * 60 && ground().size() < 3; ++i) h->Step(&p);
        std::vector<BaseEnemy*> es = ground();
        ASSERT_GE(es.size(), 3u) << kind;
        // The spot furthest from every enemy, so that the tower starts with nobody in range.
        int spot = -1;
        float best = 0;
        auto spots = h->Spots();
        for (int i = 0; i < int(spots.size()); ++i) {
            float nearest = 1e9f;
            for (BaseEnemy* e : es)
                nearest = std::min(nearest, engine::Vec2::Distance(e->Position().xy(), spots[size_t(i)]->gameObject()->position().xy()));
            if (nearest > best) best = nearest, spot = i;
        }
        auto* t = dynamic_cast<ShooterTower*>(Build(kind, spot));
        ASSERT_TRUE(t) << kind;
        ASSERT_GT(t->attackSpeed, 0.2f) << kind;
        float r = t->attackRange;
        engine::Vec2 at = t->Position().xy();
        for (BaseEnemy* e : es)
            ASSERT_GT(engine::Vec2::Distance(e->Position().xy(), at), r) << "nobody in range yet " << kind;
        ASSERT_EQ(t->shots, 0) << kind;
        // a walked least, b furthest: b is the one a "furthest on" rule would take.
        std::sort(es.begin(), es.end(), [](BaseEnemy* x, BaseEnemy* y) { return x->DistanceWalked() < y->DistanceWalked(); });
        BaseEnemy* a = es[0];
        BaseEnemy* c = es[1];
        BaseEnemy* b = es[2];
        ASSERT_LT(c->DistanceWalked(), b->DistanceWalked()) << kind;
        auto place = [&](BaseEnemy* e, float dx) {
            float y = at.y + 0.2f * r;
            e->gameObject()->SetPosition({at.x + dx * r, y, y / 10.0f});
        };
        place(a, 0.3f);
        h->Step(&p);
        h->Step(&p);
        EXPECT_GE(t->attacksBegun, 1) << "the first shot is begun at once " << kind;
        EXPECT_EQ(t->target.Get(), a) << kind;
        place(a, 0.3f);
        place(c, -0.2f);
        h->Step(&p);
        h->Step(&p);
        place(a, 0.3f);
        place(c, -0.2f);
        place(b, 0.0f);
        h->Step(&p);
        h->Step(&p);
        EXPECT_EQ(t->target.Get(), a) << "kept while it stays in range " << kind;
        a->EventTakeDamage(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, nullptr, a);
        place(c, -0.2f);
        place(b, 0.0f);
        h->Step(&p);
        ASSERT_FALSE(c->IsDeath()) << kind;
        EXPECT_EQ(t->target.Get(), c) << "the one in range longest " << kind;
    }
}

TEST_F(TowerBattle, AShotLeavesAtItsReleaseMomentAndOnlyAtTheEnemyItWasBegunAt) {
    // What may happen between a shot's start and its release: nothing (it leaves on time), a stun
    // (a golem waits for the stun to end; a figure's clip already playing still releases), the
    // enemy's death (it is dropped, not turned on another). The archers and the mage release at
    // their attack clip's event; the golem, which has no figure, at its template's moment.
    enum class Meanwhile { NOTHING, STUN, TARGET_DIES };
    for (int kind : {0, 2, 3})
        for (Meanwhile m : {Meanwhile::NOTHING, Meanwhile::STUN, Meanwhile::TARGET_DIES}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", case " << int(m));
            SetUp();
            auto* t = dynamic_cast<ShooterTower*>(Build(kind, 0));
            ASSERT_TRUE(t);
            const bool figures = !t->Figures().empty();
            ASSERT_EQ(figures, kind != 3) << "archers and mages shoot through their figures";
            // The golem's release moment is the template's; a quarter of a second shows its rules.
            t->releaseTime = 0.25f;
            ASSERT_GT(t->attackSpeed, t->releaseTime + 0.1f);
            BaseEnemy* e = EnemySpawner::Instance()->GetEnemy(0, nullptr);
            ASSERT_TRUE(e);
            e->Init();
            e->maxHealth = e->health = 1e6f;
            const engine::Vec3 at = t->Position() + engine::Vec3{0.3f * t->attackRange, 0.2f * t->attackRange, 0};
            auto hold = [&] { e->gameObject()->SetPosition({at.x, at.y, at.y / 10.0f}); };
            hold();
            for (int i = 0; i < 60 && t->attacksBegun == 0; ++i) {
                h->Step(&p);
                hold();
            }
            ASSERT_EQ(t->attacksBegun, 1) << "the first shot is begun at once";
            EXPECT_EQ(t->shots, 0) << "and has not left yet";
            EXPECT_FLOAT_EQ(e->health, e->maxHealth);
            ShotFigure* figure = figures ? t->Figure(0) : nullptr;
            if (figures) {
                ASSERT_TRUE(figure);
                EXPECT_EQ(figure->begun, 1) << "the first figure takes the first shot";
                EXPECT_EQ(figure->TempTarget(), e);
                EXPECT_EQ(figure->releases, 0) << "its clip has not reached the release yet";
            }
            if (m == Meanwhile::STUN) TowerFx::Stun(t, 1.0f, EffectIdConstants::STUN);
            if (m == Meanwhile::TARGET_DIES)
                e->EventTakeDamage(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, nullptr, e);
            int frames = 0;
            for (; frames < 60 && (figures ? figure->releases == 0 : frames < int(t->releaseTime * 60) + 2); ++frames) {
                h->Step(&p);
                if (m != Meanwhile::TARGET_DIES) hold();
                if (figures && figure->releases == 0) EXPECT_EQ(t->shots, 0) << "nothing leaves before the release";
            }
            // The mage sees for itself: its last enemy gone from its sight, it stands idle, the
            // clip cut before its release.
            if (kind == 2 && m == Meanwhile::TARGET_DIES) {
                EXPECT_EQ(figure->releases, 0) << "the clip is cut";
                EXPECT_EQ(t->shots, 0);
                auto* mage = dynamic_cast<Mage*>(figure);
                ASSERT_TRUE(mage);
                EXPECT_EQ(mage->AIState, Mage::AI_STATE::NONE);
                continue;
            }
            if (figures) {
                EXPECT_EQ(figure->releases, 1) << "the clip's event releases the shot";
                EXPECT_GE(frames, 3) << "some frames into the clip, not as it begins";
                EXPECT_EQ(t->shots, m == Meanwhile::TARGET_DIES ? 0 : 1);
                if (m != Meanwhile::TARGET_DIES) EXPECT_FLOAT_EQ(e->health, e->maxHealth) << "the hit waits for the bullet";
                if (m == Meanwhile::NOTHING) {
                    for (int i = 0; i < 90 && e->health == e->maxHealth; ++i) {
                        h->Step(&p);
                        hold();
                    }
                    EXPECT_LT(e->health, e->maxHealth) << "and lands when it arrives";
                }
                continue;
            }
            EXPECT_EQ(t->shots, m == Meanwhile::NOTHING ? 1 : 0);
            if (m == Meanwhile::STUN) {
                for (int i = 0; i < 62; ++i) {
                    h->Step(&p);
                    hold();
                }
                EXPECT_GE(t->shots, 1) << "released once the stun is over";
            }
            if (m == Meanwhile::TARGET_DIES) {
                EXPECT_FALSE(t->ReleasePending());
            }
        }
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
    ASSERT_TRUE(WaitFor([&] { return BlockedBy(b) != nullptr; }, 60));
    // Who holds whom just before the upgrade, by the soldier's place in the tower's list.
    auto old = b->Soldiers();
    std::vector<std::pair<size_t, BaseEnemy*>> held;
    for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
        for (size_t i = 0; i < old.size(); ++i)
            if (e->Blocker() == old[i]) held.push_back({i, e});
    ASSERT_FALSE(held.empty());
    std::vector<engine::Vec3> places;
    for (Soldier* s : old) places.push_back(s->Position());
    auto* next = dynamic_cast<BarrackTower*>(RingUpgrade(b, 0));
    ASSERT_TRUE(next);
    EXPECT_FLOAT_EQ(next->towerRallyModule.rallyPoint.y, 3.2f);
    auto fresh = next->Soldiers();
    ASSERT_EQ(fresh.size(), 3u);
    for (Soldier* s : old) EXPECT_FALSE(s->gameObject()->activeSelf() && s->myOffice == b);
    for (auto [i, e] : held) {
        EXPECT_EQ(e->Blocker(), fresh[i]) << "the new soldier " << i << " holds the old one's enemy";
        EXPECT_EQ(fresh[i]->target.Get(), e);
    }
    for (size_t i = 0; i < fresh.size() && i < places.size(); ++i)
        if (old[i]->myState() != Soldier::AI_STATE::DIE) {
            EXPECT_LT(engine::Vec2::Distance(fresh[i]->Position().xy(), places[i].xy()), 0.01f)
                << "soldier " << i << " starts where the old one stood";
        }
    // The fight goes on: the held enemies stay held and take hits from the new soldiers.
    Seconds(2);
    for (auto [i, e] : held)
        if (!e->IsDeath()) {
            EXPECT_TRUE(e->Blocker() == fresh[i] || !e->IsBlocked() || fresh[i]->IsDeath());
        }
    int hits = 0;
    for (Soldier* s : fresh) hits += s->hits;
    EXPECT_GT(hits, 0);
}

TEST_F(BarrackBattle, SoldierSkillsHealAndArmour) {
    BarrackTower* b = dynamic_cast<BarrackTower*>(ToTop(Barrack(), 0));
    ASSERT_TRUE(b);
    ASSERT_EQ(b->mySkills.size(), 2u);
    auto* up = dynamic_cast<DefenseUpSkill*>(b->mySkills[1].skill.Get());
    ASSERT_TRUE(up);
    BuySkill(b, 1);  // DefenseUpSkill
    BuySkill(b, 0);  // SelfHealingSkill
    Seconds(3);
    // Defense Up is a buff cast in a fight, not a standing bonus.
    for (Soldier* s : b->Soldiers()) EXPECT_FLOAT_EQ(s->armor, s->maxArmor);
    StartWaves();
    Soldier* buffed = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (Soldier* s : b->Soldiers())
            if (!s->IsDeath() && s->armor > s->maxArmor) buffed = s;
        return buffed != nullptr;
    }, 60));
    float bonus = up->ArmorAt(0);
    EXPECT_FLOAT_EQ(buffed->armor, buffed->maxArmor + bonus);
    EXPECT_FLOAT_EQ(buffed->resistance, buffed->maxResistance + bonus);
    Seconds(up->DurationAt(0) + 0.2f);
    if (!buffed->IsDeath()) {
        EXPECT_FLOAT_EQ(buffed->armor, buffed->maxArmor) << "the buff runs out";
        EXPECT_FLOAT_EQ(buffed->resistance, buffed->maxResistance);
    }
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

// A stun on the way to the enemy ends the fight: the enemy walks on and the soldier, once free,
// goes back to its place.
TEST_F(BarrackBattle, AStunBeforeTheEnemyIsReachedCancelsTheApproach) {
    BarrackTower* b = Barrack();
    StartWaves();
    Soldier* s = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (Soldier* x : b->Soldiers())
            if (x->myState() == Soldier::AI_STATE::ATTACK && !x->closeToAttack && x->target) s = x;
        return s != nullptr;
    }, 60));
    auto* e = dynamic_cast<BaseEnemy*>(s->target.Get());
    ASSERT_TRUE(e);
    TowerFx::Stun(s, 1.0f, EffectIdConstants::STUN);
    EXPECT_EQ(s->myState(), Soldier::AI_STATE::RALLY);
    EXPECT_FALSE(s->target);
    EXPECT_NE(e->Blocker(), s);
    engine::Vec3 stood = s->Position();
    Seconds(0.5f);
    EXPECT_LT(engine::Vec2::Distance(s->Position().xy(), stood.xy()), 1e-4f) << "a stunned soldier stands";
    Seconds(3);
    EXPECT_NE(s->myState(), Soldier::AI_STATE::RALLY) << "back at its place, or fighting again";
}

// A rally in mid-fight sends the soldier to the new place at once; the enemy it held waits until
// it arrives and is let go there (met again when it is still near).
TEST_F(BarrackBattle, ARallyMidFightMovesTheSoldierAtOnce) {
    BarrackTower* b = Barrack();
    StartWaves();
    BaseEnemy* e = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        e = BlockedBy(b);
        return e && dynamic_cast<Soldier*>(e->Blocker())->closeToAttack;
    }, 60));
    auto* s = dynamic_cast<Soldier*>(e->Blocker());
    ASSERT_TRUE(b->SetRallyPoint({-6.5f, 2.4f, 0}));
    EXPECT_EQ(s->myState(), Soldier::AI_STATE::RALLY);
    EXPECT_EQ(e->Blocker(), s) << "the fight is not given up on the way";
    bool arrived = false;
    for (int i = 0; i < 60 * 5 && !arrived && !s->IsDeath(); ++i) {
        h->Step(&p);
        arrived = s->myState() != Soldier::AI_STATE::RALLY;
    }
    ASSERT_TRUE(arrived || s->IsDeath());
    if (s->IsDeath()) return;
    EXPECT_LT(engine::Vec2::Distance(s->Position().xy(), s->soldierRallyModule.rallyPoint.xy()), 0.5f);
    h->Step(&p);
    for (BaseEnemy* x : EnemySpawner::Instance()->ActiveEnemies())
        if (x->Blocker() == s) {
            EXPECT_EQ(s->myState(), Soldier::AI_STATE::ATTACK) << "nobody held from afar";
        }
}

// In a played wave the elves fight on foot only, and the tower's archer does the shooting.
TEST_F(BarrackBattle, ElvesFightOnFootWhileTheirArcherShoots) {
    auto* b = dynamic_cast<ElfBarrackTower*>(Barrack(4));
    ASSERT_TRUE(b);
    StartWaves();
    ASSERT_TRUE(WaitFor([&] { return b->MyArcher() && b->MyArcher()->releases > 0 && b->shots > 0; }, 60));
    ASSERT_TRUE(WaitFor([&] {
        for (Soldier* s : b->Soldiers())
            if (s->hits > 0) return true;
        return false;
    }, 60));
    for (Soldier* s : b->Soldiers()) EXPECT_NE(s->lastAttackType, AttackType::RANGED);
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

// ---- the lines of the top level ----

// A battle whose account trees are as a test sets them, back to none afterwards.
class LineBattle : public TowerBattle {
protected:
    void TearDown() override {
        auto& info = BaseUser::Instance().InfoData();
        for (auto& u : info.TowerUpgrades) u.Level = 0;
        for (auto& u : info.TowerUpgradesStarPurple) u.Level = 0;
        TowerBattle::TearDown();
    }
    template <class T>
    T* Top(int kind, int branch, int spot = 1) {
        auto* t = dynamic_cast<T*>(ToTop(Build(kind, spot), branch));
        EXPECT_TRUE(t) << kind << " " << branch;
        return t;
    }
    static int Count(const std::function<bool(BaseEnemy*)>& pick) {
        int n = 0;
        for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies()) n += pick(e);
        return n;
    }
};

// The star tree's cost reduction lowers the skill prices of the lines whose tree has it (a tenth
// in the shipped tables), each price by the whole part of its share; the others keep the table's.
TEST_F(LineBattle, StarTreeLowersSkillPricesOfItsLines) {
    struct Case {
        int kind, branch, tree, treeLevel;
        bool lowered;
        const char* name;
    } cases[] = {
        {0, 0, 0, 4, true, "high elf, archer tree 4"},  {0, 1, 0, 3, false, "night elf, archer tree 3"},
        {3, 0, 3, 3, true, "magnetic golem, golem tree 3"}, {3, 1, 3, 2, false, "ancient of fire, golem tree 2"},
        {4, 0, 0, 4, true, "elf barracks, archer tree 4"}, {2, 0, 2, 5, false, "fire master, mage tree 5"},
        {1, 0, 1, 5, false, "barrack, barrack tree 5"},
    };
    auto& info = BaseUser::Instance().InfoData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& u : info.TowerUpgrades) u.Level = 0;
        info.TowerUpgrades[size_t(c.tree)].Level = c.treeLevel;
        BaseTower* t = TowerSpawner::Instance()->InstantiateTower(c.kind, 3, c.branch);
        ASSERT_TRUE(t);
        t->InitTower(nullptr);
        ASSERT_EQ(t->mySkills.size(), 2u);
        for (const Skills& s : t->mySkills) {
            ASSERT_TRUE(s.skill && s.skill->priceCached);
            const std::vector<int>& table = *s.skill->priceCached;
            ASSERT_EQ(table.size(), 3u);
            for (int l = 0; l < 3; ++l) {
                int expected = c.lowered ? table[size_t(l)] - int(0.1f * float(table[size_t(l)])) : table[size_t(l)];
                EXPECT_EQ(s.skill->GetPrice(l), expected) << "level " << l;
            }
        }
        // The refund counts the lowered price that was paid.
        int price = t->mySkills[0].skill->GetPrice(0);
        t->OnUpgradeSkill(0);
        EXPECT_EQ(t->GoldRefund(), price);
        t->OnInactive();
    }
}

TEST_F(LineBattle, EveryTopVariantIsItsLineWithTwoSkillsOfThreeLevels) {
    struct Case {
        int kind, branch;
        std::function<bool(BaseTower*)> isLine;
        const char* name;
    } cases[] = {
        {0, 0, [](BaseTower* t) { return dynamic_cast<HighElfTower*>(t) != nullptr; }, "high elf"},
        {0, 1, [](BaseTower* t) { return dynamic_cast<NightElfTower*>(t) != nullptr; }, "night elf"},
        {0, 2, [](BaseTower* t) { return dynamic_cast<HunterOfTheMoonArcherTower*>(t) != nullptr; }, "hunter"},
        {2, 0, [](BaseTower* t) { return dynamic_cast<FireMasterTemple*>(t) != nullptr; }, "fire master"},
        {2, 1, [](BaseTower* t) { return dynamic_cast<IcePriestessMageTower*>(t) != nullptr; }, "ice priestess"},
        {2, 2, [](BaseTower* t) { return dynamic_cast<DruidTemple*>(t) != nullptr; }, "druid"},
        {3, 0, [](BaseTower* t) { return dynamic_cast<MagneticGolemTower*>(t) != nullptr; }, "magnetic"},
        {3, 1, [](BaseTower* t) { return dynamic_cast<AncientOfFireGolemTower*>(t) != nullptr; }, "ancient of fire"},
        {3, 2, [](BaseTower* t) { return dynamic_cast<TreeGolemTower*>(t) != nullptr; }, "tree"},
        {1, 0, [](BaseTower* t) { return dynamic_cast<BarrackTower*>(t) != nullptr; }, "barrack"},
        {1, 1, [](BaseTower* t) { return dynamic_cast<BarrackTower*>(t) != nullptr; }, "berserkers"},
        {1, 2, [](BaseTower* t) { return dynamic_cast<BarrackTower*>(t) != nullptr; }, "dragoons"},
        {4, 0, [](BaseTower* t) { return dynamic_cast<ElfBarrackTower*>(t) != nullptr; }, "elf sentinel"},
    };
    for (const Case& c : cases) {
        BaseTower* t = TowerSpawner::Instance()->Peek(c.kind, 3, c.branch);
        ASSERT_TRUE(t) << c.name;
        EXPECT_TRUE(c.isLine(t)) << c.name;
        t->InitTower(nullptr);
        ASSERT_EQ(t->mySkills.size(), 2u) << c.name;
        for (const Skills& s : t->mySkills) {
            ASSERT_TRUE(s.skill) << c.name;
            for (int l = 0; l < 3; ++l) EXPECT_GT(s.skill->GetPrice(l), 0) << c.name << " level " << l;
        }
        t->OnInactive();
    }
    // The soldiers of the top barracks and the summons come from their templates.
    EXPECT_TRUE(dynamic_cast<DragoonSoldier*>(SoldierSpawner::Instance()->GetSoldier(5)));
    EXPECT_TRUE(dynamic_cast<ElfWarrior*>(SoldierSpawner::Instance()->GetSoldier(13)));
    for (const char* path : {"Soldiers/golem_minion", "Soldiers/tree_minion", "Soldiers/mage_dragon", "Towers/watch_tower"}) {
        engine::Object* o = engine::Resources::Instantiate(path);
        ASSERT_TRUE(o) << path;
        EXPECT_TRUE(o->GetComponent<BaseUnit>()) << path;
        engine::Object::Destroy(o);
    }
}

TEST(TowerSkillFramework, ShippedSkillColumns) {
    engine::Resources::SetRoot(GW_ASSETS_DIR);
    HunterExplodeArrowSkill hunter;
    hunter.skillData = "tower_skills/hunter_explode_arrow";
    hunter.EnsureData();
    // 10 % and 2 % more per other archer tower, percent columns kept as fractions.
    EXPECT_NEAR(hunter.Chance(0, 3), 0.16f, 1e-5);
    EXPECT_FLOAT_EQ(hunter.GetDetails(0).param0, 10);
    HunterDoubleArrowSkill twin;
    twin.skillData = "tower_skills/hunter_double_arrow";
    twin.EnsureData();
    EXPECT_FLOAT_EQ(twin.GetReduceDamage(0, 1, 100), 40);
    EXPECT_FLOAT_EQ(twin.GetReduceDamage(0, 0, 100), 100) << "the first archer's arrows keep their damage";
    EXPECT_FLOAT_EQ(twin.GetReduceDamage(-1, 1, 100), 100);
    BerserkSkill rage;
    rage.skillData = "tower_skills/berserk";
    rage.EnsureData();
    EXPECT_FLOAT_EQ(rage.damageAmount[0], 0.25f);
    EXPECT_FLOAT_EQ(rage.GetDetails(0).param1, 25);
    CritSkilllData crit;
    crit.skillData = "tower_skills/crit";
    crit.EnsureData();
    EXPECT_EQ(crit.GetUnlockDetails().param5, "4/4/3");
    EXPECT_EQ(crit.GetUnlockDetails().param1, "5/8/10");
    // Whole numbers stay whole in the texts.
    EXPECT_EQ(BaseSkill::GetUnlockDetails(std::vector<float>{14, 20, 28}, false), "14/20/28");
    EXPECT_EQ(BaseSkill::GetUnlockDetails(std::vector<float>{20, 20, 20}, false), "20");
}

// The purple tree's share of the refund and the record's purple share of the sell value: a sale
// never returns more than the gold the tower took, and never less than without the tree.
TEST_F(LineBattle, PurpleRefundIsNotCountedTwice) {
    for (int purple : {0, 3, 5}) {
        SetUp();
        auto& info = BaseUser::Instance().InfoData();
        info.TowerUpgradesStarPurple[0].Level = purple;
        StartWaves();
        BaseTower* t = Build(0, 0);
        int spent = t->cost;
        int plain = *BattleHarness::TowerCost(0, 0, 0);
        EXPECT_EQ(spent, plain);
        for (int level = 1; level <= 3; ++level) {
            int before = Gold();
            t = RingUpgrade(t, 0);
            spent += before - Gold();
        }
        int before = Gold();
        BuySkill(t, 0);
        spent += before - Gold();
        int sale = t->GetSellCost();
        EXPECT_LE(sale, spent) << "purple " << purple;
        if (purple < 3) EXPECT_EQ(sale, 399) << "the table's sell value alone";
        else EXPECT_GT(sale, 399) << "purple " << purple;
        info.TowerUpgradesStarPurple[0].Level = 0;
    }
}

TEST_F(LineBattle, HighElfVolleyPausesNormalShots) {
    auto* t = Top<HighElfTower>(0, 0);
    ASSERT_TRUE(t);
    BuySkill(t, 1);  // the volley
    StartWaves();
    ASSERT_TRUE(h->StepUntil([&] { return t->InVolley(); }, 60 * 60));
    int arrows = t->volleyArrowsShot;
    int frames = 0;
    // While the volley lasts only its arrows leave the tower.
    while (t->InVolley() && frames++ < 60 * 5) {
        int shots = t->shots, volley = t->volleyArrowsShot;
        h->Step(&p);
        if (t->InVolley()) {
            EXPECT_EQ(t->shots - shots, t->volleyArrowsShot - volley);
        }
    }
    EXPECT_NEAR(frames, 90, 2) << "the volley lasts its 1.5 s";
    EXPECT_GT(t->volleyArrowsShot, 0);
    EXPECT_LE(t->volleyArrowsShot - arrows, 3);
}

// The night elf's aura is a pooled trueshot aura around the tower: the towers inside it (the elf
// among them) gain critical chance and range while it stands, a tower outside gains nothing, and
// all of it goes back when the aura is replaced or the elf is sold.
TEST_F(LineBattle, NightElfAuraRaisesNeighboursAndLeavesWithTheTower) {
    auto* elf = Top<NightElfTower>(0, 1, 1);
    ASSERT_TRUE(elf);
    // The nearest and the farthest other spot from the elf.
    int nearSpot = -1, farSpot = -1;
    float nearD = 1e9f, farD = 0;
    for (int i = 0; i < int(h->Spots().size()); ++i) {
        if (i == 1) continue;
        float d = (h->Spot(i)->gameObject()->position().xy() - elf->Position().xy()).Length();
        if (d < nearD) nearD = d, nearSpot = i;
        if (d > farD) farD = d, farSpot = i;
    }
    BaseTower* inside = Build(2, nearSpot);
    BaseTower* outside = Build(2, farSpot);
    ASSERT_TRUE(inside && outside);
    struct Before {
        BaseTower* t;
        float range;
        int crit;
    } before[] = {{elf, elf->attackRange, elf->critChance}, {inside, inside->attackRange, inside->critChance},
                  {outside, outside->attackRange, outside->critChance}};
    BuySkill(elf, 1);
    Seconds(0.3f);
    EXPECT_FALSE(elf->HasAura()) << "the aura stands half a second after the purchase";
    Seconds(0.5f);
    ASSERT_TRUE(elf->HasAura());
    TrueshotAura* aura = elf->CurrentAura();
    ASSERT_LT(nearD, elf->AuraRadius()) << "the map has a spot within the aura";
    ASSERT_GT(farD, elf->AuraRadius());
    EXPECT_EQ(aura->gameObject()->position().xy().x, elf->Position().x);
    auto* skill = dynamic_cast<TrueshotAuraSkill*>(elf->mySkills[1].skill.Get());
    ASSERT_TRUE(skill);
    for (const Before& b : before) {
        const bool covered = b.t != outside;
        EXPECT_EQ(b.t->critChance, b.crit + (covered ? skill->critChanceBonus[0] : 0)) << b.t->MyName();
        EXPECT_NEAR(b.t->attackRange, b.range + (covered ? b.t->maxAttackRange * skill->rangePercentBonus[0] / 100 : 0), 1e-4)
            << b.t->MyName();
    }
    EXPECT_EQ(elf->AuraTowers(), 2);
    // A higher level replaces it: the old aura leaves at once, the new one stands half a second later.
    BuySkill(elf, 1);
    EXPECT_FALSE(elf->HasAura());
    Seconds(0.1f);
    EXPECT_EQ(inside->critChance, before[1].crit);
    Seconds(0.5f);
    ASSERT_TRUE(elf->HasAura());
    EXPECT_EQ(inside->critChance, before[1].crit + skill->critChanceBonus[1]);
    h->Sell(1);
    Seconds(0.1f);
    EXPECT_EQ(inside->critChance, before[1].crit);
    EXPECT_NEAR(inside->attackRange, before[1].range, 1e-4);
    // The aura went back to the pool: the next one is the same object.
    Seconds(0.3f);
    auto* next = Top<NightElfTower>(0, 1, 1);
    BuySkill(next, 1);
    Seconds(0.6f);
    EXPECT_EQ(next->CurrentAura(), aura) << "pooled";
}

TEST_F(LineBattle, HunterCountsOtherArcherTowersOnly) {
    auto* hunter = Top<HunterOfTheMoonArcherTower>(0, 2, 1);
    ASSERT_TRUE(hunter);
    EXPECT_EQ(hunter->GetNumberArcherActive(), 0);
    Build(0, 0);
    Build(1, 2);
    EXPECT_EQ(hunter->GetNumberArcherActive(), 1) << "a barrack does not count";
    BuySkill(hunter, 1);  // the second archer
    BuySkill(hunter, 0);  // explosive shots
    StartWaves();
    Seconds(90);
    EXPECT_GT(hunter->shots, 0);
    EXPECT_GT(hunter->explosiveShots, 0);
}

TEST_F(LineBattle, WatchTowerShootsOnItsOwnAlsoStunned) {
    engine::Object* o = engine::Resources::Instantiate("Towers/watch_tower");
    ASSERT_TRUE(o);
    auto* w = o->GetComponent<WatchTower>();
    ASSERT_TRUE(w);
    w->InitTower(h->Spot(1));
    EXPECT_FLOAT_EQ(w->maxRangedDamage, 10) << "its numbers are the template's";
    w->SelectUnit();  // opens nothing
    w->SetIsStun(true);
    StartWaves();
    Seconds(40);
    EXPECT_GT(w->shots, 0);
    EXPECT_TRUE(w->isStun());
    engine::Object::Destroy(o);
}

TEST_F(LineBattle, IcePriestessPulsesAndBursts) {
    auto* t = Top<IcePriestessMageTower>(2, 1);
    ASSERT_TRUE(t);
    BuySkill(t, 1);
    BuySkill(t, 0);
    StartWaves();
    Seconds(45);
    EXPECT_NEAR(t->Skill0()->pulses, 50, 2) << "every 0.9 s once bought";
    Seconds(60);
    EXPECT_GT(t->Skill1()->bursts, 0) << "entering enemies charge a burst";
    auto* burst = dynamic_cast<IcePriestessSKill1Data*>(t->mySkills[1].skill.Get());
    ASSERT_TRUE(burst);
    const float threshold = burst->GetDamage(0);  // the burst's damage is its charge threshold
    EXPECT_LT(t->Charge(), threshold);
    EXPECT_NEAR(t->Power(), t->Charge() / threshold, 1e-5);
    // Stunned, it gathers no charge from the enemies that enter meanwhile.
    float charge = t->Charge();
    int bursts = t->Skill1()->bursts;
    t->SetIsStun(true);
    Seconds(20);
    t->SetIsStun(false);
    h->Step(&p);
    EXPECT_EQ(t->Skill1()->bursts, bursts);
    EXPECT_FLOAT_EQ(t->Charge(), charge);
}

TEST_F(LineBattle, FireMasterSilencesOnlyBossesAndCasters) {
    auto* t = Top<FireMasterTemple>(2, 0);
    ASSERT_TRUE(t);
    BuySkill(t, 1);
    StartWaves();
    ASSERT_TRUE(h->StepUntil([&] { return t->target.Get() != nullptr; }, 60 * 60));
    auto* silence = dynamic_cast<SilentSkill*>(t->mySkills[1].skill.Get());
    ASSERT_TRUE(silence);
    BaseUnit* e = t->target.Get();
    bool special = e->IsType(UnitType::BOSS) || e->IsType(UnitType::CASTER);
    EXPECT_EQ(silence->CheckCondition(0, t), special && !e->isSilent());
    Seconds(30);
    for (BaseEnemy* x : EnemySpawner::Instance()->ActiveEnemies())
        if (!x->IsType(UnitType::BOSS) && !x->IsType(UnitType::CASTER)) {
            EXPECT_FALSE(x->isSilent());
        }
}

TEST_F(LineBattle, DruidDragonGuardsTheFlagDiesAndLeavesWithTheTemple) {
    auto* t = Top<DruidTemple>(2, 2);
    ASSERT_TRUE(t);
    BuySkill(t, 0);
    EXPECT_FALSE(t->Dragon()) << "the egg comes 0.1 s later";
    Seconds(0.2f);
    MageDragon* d = t->Dragon();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->myAIState(), MageDragon::AI_STATE::EGG);
    EXPECT_FLOAT_EQ(d->maxHealth, 300);
    Seconds(5);
    EXPECT_EQ(d->myAIState(), MageDragon::AI_STATE::IDLE);
    EXPECT_LT(engine::Vec2::Distance(d->Position().xy(), t->druidRallyModule.rallyPoint.xy()), 0.05f);
    BuySkill(t, 0);  // an upgrade in place: same dragon, new numbers, full health
    EXPECT_EQ(t->Dragon(), d);
    EXPECT_FLOAT_EQ(d->health, 420);
    d->EventTakeDamage(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, nullptr, d);
    EXPECT_EQ(d->myAIState(), MageDragon::AI_STATE::DIE);
    Seconds(1);
    EXPECT_FALSE(d->gameObject()->activeSelf());
    Seconds(20);
    EXPECT_TRUE(d->gameObject()->activeSelf()) << "summoned again once the cool-down allows";
    StartWaves();
    // It fights at its flag: magic balls, and its breath a fire stream that burns while it lasts.
    bool streamSeen = false;
    int burns = 0;
    std::set<BaseEnemy*> watched;
    CombatEvent::Handler burnt([&](float, DamageType type, AttackType attack, BaseUnit* a, BaseUnit*) {
        if (a == d && type == DamageType::DIRECT && attack == AttackType::DAMAGE_OVER_TIME) {
            ++burns;
            EXPECT_TRUE(d->Fire() && d->Fire()->gameObject()->activeSelf()) << "a burn comes from the stream";
        }
    });
    for (int f = 0; f < 60 * 60; ++f) {
        for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
            if (watched.insert(e).second) e->OnGetAttacked.Add(burnt);
        h->Step(&p);
        if (d->myAIState() == MageDragon::AI_STATE::SKILL && d->Fire() && d->Fire()->gameObject()->activeSelf()) streamSeen = true;
    }
    for (BaseEnemy* e : watched)
        if (IsLiveUnit(e)) e->OnGetAttacked.Remove(burnt);
    EXPECT_GT(d->shots, 0) << "it fights at its flag";
    EXPECT_TRUE(streamSeen) << "the breath is a fire stream";
    EXPECT_GT(burns, 0);
    h->Sell(1);
    EXPECT_FALSE(d->gameObject()->activeSelf()) << "nothing stays for a temple that is gone";
}

TEST_F(LineBattle, AncientOfFireMinionsBurstAndLeaveWithTheTower) {
    auto* t = Top<AncientOfFireGolemTower>(3, 1);
    ASSERT_TRUE(t);
    BuySkill(t, 0);
    h->Step(&p);
    ASSERT_EQ(t->ActiveMinions(), 1) << "bought: summoned at once, no enemy needed";
    GolemMinion* m = t->Minions().front();
    EXPECT_FLOAT_EQ(m->maxHealth, 120);
    EXPECT_EQ(m->GetUnitTagKey(), "tower/minion_tag_6");
    // A flag moved during the summon holds: the golem walks there once it has risen.
    ASSERT_TRUE(m->Summoning());
    const engine::Vec3 flag = t->minionRallyModule.rallyPoint + engine::Vec3{0.6f, 0.2f, 0.02f};
    t->HandleOnRallyDone(flag, true);
    Seconds(3);
    EXPECT_EQ(m->myState(), Soldier::AI_STATE::NONE);
    EXPECT_LT(engine::Vec2::Distance(m->Position().xy(), m->soldierRallyModule.rallyPoint.xy()), 0.1f);
    EXPECT_LT(engine::Vec2::Distance(m->soldierRallyModule.rallyPoint.xy(),
                                     (flag + AncientOfFireGolemTower::DEFAULT_SPAWN_POINT[m->index % 2]).xy()),
              0.6f)
        << "at the new flag";
    m->EventTakeDamage(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, nullptr, m);
    Seconds(3.2f);
    EXPECT_EQ(t->ActiveMinions(), 0);
    EXPECT_EQ(SoldierSpawner::Instance()->PooledCount(6), 0) << "a minion never joins the troop pool";
    BuySkill(t, 1);
    StartWaves();
    Seconds(60);
    EXPECT_GT(t->meteorsFallen, 0);
    EXPECT_GT(t->ActiveMinions(), 0);
    auto minions = t->Minions();
    int fallen = t->meteorsFallen;
    h->Sell(1);
    for (GolemMinion* x : minions) EXPECT_FALSE(x->gameObject()->activeSelf());
    Seconds(5);
    EXPECT_EQ(t->meteorsFallen, fallen) << "no meteor falls for a tower that is gone";
}

TEST_F(LineBattle, MagneticSpikesSlowAndTheSlamWeakens) {
    auto* t = Top<MagneticGolemTower>(3, 0);
    ASSERT_TRUE(t);
    BuySkill(t, 0);  // the slow on every spike
    int slowed = 0;
    CombatEvent::Handler seen([&](float, DamageType, AttackType, BaseUnit*, BaseUnit* v) {
        if (v && !v->IsDeath() && v->moveSpeed < v->maxMoveSpeed) ++slowed;
    });
    StartWaves();
    t->OnDealDamage.Add(seen);
    Seconds(60);
    t->OnDealDamage.Remove(seen);
    EXPECT_GT(t->shots, 0);
    EXPECT_EQ(t->slams, 0) << "no slam before it is bought";
    BuySkill(t, 1);  // the slam
    Seconds(60);
    EXPECT_GT(t->slams, 0);
    EXPECT_LT(t->slams, 60 / 7 + 1);
    EXPECT_GT(slowed, 0);
    EXPECT_EQ(Count([](BaseEnemy* e) { return e->IsType(UnitType::FLY) && e->moveSpeed < e->maxMoveSpeed; }), 0);
}

TEST_F(LineBattle, TreeGolemSeedsGrowIntoTreesUpToItsMaximum) {
    auto* t = Top<TreeGolemTower>(3, 2);
    ASSERT_TRUE(t);
    BuySkill(t, 0);
    h->Step(&p);
    ASSERT_EQ(t->ActiveTrees(), 1);
    TreeMinion* tree = t->Trees().front();
    // The seed arcs: above the straight line from the throw to the flag, landing there when its
    // flight is over.
    const engine::Vec2 from = tree->Position().xy(), to = t->treeRallyModule.rallyPoint.xy();
    float highest = -1e9f;
    int frames = 0;
    while (tree->Flying() && frames++ < 120) {
        h->Step(&p);
        const engine::Vec2 at = tree->Position().xy();
        const float k = std::abs(to.x - from.x) > 1e-3f ? (at.x - from.x) / (to.x - from.x) : 0.5f;
        highest = std::max(highest, at.y - (from.y + (to.y - from.y) * k));
    }
    EXPECT_GT(highest, 0.3f) << "the seed flies above the straight line";
    EXPECT_NEAR(frames, int(TreeMinion::TIME_FLY * 60), 2);
    EXPECT_EQ(tree->landings, 1);
    EXPECT_LT(engine::Vec2::Distance(tree->Position().xy(), to), 0.05f) << "it lands on the flag";
    Seconds(3);
    EXPECT_EQ(tree->myAIState(), TreeMinion::AIState::IDLE);
    EXPECT_LT(engine::Vec2::Distance(tree->Position().xy(), t->treeRallyModule.rallyPoint.xy()), 0.8f);
    Seconds(40);
    EXPECT_LE(t->ActiveTrees(), t->maxMinion);
    auto trees = t->Trees();
    h->Sell(1);
    for (TreeMinion* x : trees) EXPECT_FALSE(x->gameObject()->activeSelf());
}

TEST_F(BarrackBattle, DragoonRisesOnceAsASoulAndCrits) {
    auto* b = dynamic_cast<BarrackTower*>(ToTop(Barrack(), 2));
    ASSERT_TRUE(b);
    BuySkill(b, 0);  // avenge
    BuySkill(b, 1);  // crit
    Seconds(3);
    auto* d = dynamic_cast<DragoonSoldier*>(b->Soldiers().front());
    ASSERT_TRUE(d);
    float interval = d->attackSpeed;
    // An extension effect of 2 s on it lengthens its soul time and is used up by the rise.
    auto* extension = EffectSpawner::Instance()->GetEffect<ExtendExitsTimeEffect>(231);
    ASSERT_TRUE(extension);
    extension->SetData(0, d->Position(), d, 1, false);
    extension->extraTime = 2;
    extension->Init();
    ASSERT_EQ(d->GetEffects<ExtendExitsTimeEffect>().size(), 1u);
    d->EventTakeDamage(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, nullptr, d);
    EXPECT_FALSE(d->IsDeath());
    EXPECT_TRUE(d->IsSoul() && d->Rising());
    EXPECT_FLOAT_EQ(d->health, d->maxHealth);
    EXPECT_TRUE(d->GetEffects<ExtendExitsTimeEffect>().empty()) << "the extensions are used up";
    d->EventTakeDamage(500, DamageType::PHYSICS, AttackType::MELEE, nullptr, d);
    EXPECT_FLOAT_EQ(d->health, d->maxHealth) << "a soul takes no damage";
    Seconds(1.3f);
    EXPECT_FALSE(d->Rising());
    EXPECT_NEAR(d->attackSpeed, interval * 0.7f, 1e-4) << "faster from the change of form";
    Seconds(6.2f);
    EXPECT_TRUE(d->IsSoul()) << "6 s of its own and 2 s of the extension";
    Seconds(2.0f);
    EXPECT_FALSE(d->IsSoul());
    EXPECT_TRUE(d->IsDeath()) << "dies for good when the soul time is over";
    EXPECT_NEAR(d->attackSpeed, interval, 1e-4);
    // Its next life rises again.
    Seconds(3.2f);
    auto* next = dynamic_cast<DragoonSoldier*>(b->Soldiers().back());
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->CanAvenge());
    StartWaves();
    Seconds(60);
    int crits = 0;
    for (Soldier* s : b->Soldiers())
        if (auto* x = dynamic_cast<DragoonSoldier*>(s)) crits += x->crits;
    EXPECT_GT(crits, 0);
}

TEST_F(BarrackBattle, ASummonedDragoonSoulFightsAsASoulForItsTimeAndStunsOnlyFromPurpleFive) {
    auto& data = BaseData::Instance();
    auto row = data.GetLocalData<BarrackTowerData>(LocalDataType::Barrack, 5);
    ASSERT_TRUE(row) << "the purple barrack's record";
    for (int purple : {4, 5}) {
        SCOPED_TRACE(purple);
        SetUp();
        BaseEnemy* e = EnemySpawner::Instance()->GetEnemy(0, nullptr);
        ASSERT_TRUE(e);
        e->Init();
        e->maxHealth = e->health = 1e7f;
        e->gameObject()->SetPosition({-6.5f, 3.2f, 0.32f});
        auto* soul = dynamic_cast<DragoonSoul*>(SoldierSpawner::Instance()->GetSoldier(DragoonSoul::SOUL_ID));
        ASSERT_TRUE(soul) << "the soul's troop template makes a DragoonSoul";
        soul->gameObject()->SetPosition({-6.9f, 3.2f, 0.32f});
        soul->lifeTime = 20;
        soul->InitBaseTowerData(row.get(), 0, purple);
        soul->Init(nullptr, soul->Position(), 0, purple);
        soul->UpgradeSkill(0, 0);
        soul->UpgradeSkill(1, 0);
        soul->ChallengeEnemy(e);
        EXPECT_EQ(soul->myOffice, nullptr) << "no tower";
        EXPECT_FLOAT_EQ(soul->maxHealth, row->GetTotalHealth(0, 0, purple)) << "the purple barrack's stats";
        EXPECT_FALSE(soul->CanGetSoul());
        EXPECT_EQ(soul->MyName(), LocalizeUtils::GetText("tower/tower_name_1_5"));
        EXPECT_TRUE(soul->IsSoul() && soul->Rising()) << "a soul from the start";
        EXPECT_TRUE(soul->CritReady()) << "its first attack is the crit";
        const float interval = soul->attackSpeed;
        Seconds(DragoonSoul::SKILL_ANIMATION_TIME + 0.05f);
        EXPECT_FALSE(soul->Rising());
        EXPECT_LT(soul->attackSpeed, interval) << "faster in soul form";
        soul->EventTakeDamage(500, DamageType::PHYSICS, AttackType::MELEE, e, soul);
        EXPECT_FLOAT_EQ(soul->health, soul->maxHealth) << "a soul takes no damage";
        Seconds(15);
        EXPECT_GT(soul->hits, 0);
        EXPECT_LT(e->health, e->maxHealth);
        if (purple < DragoonSoul::UPGRADE_PURPLE_LEVEL_5) {
            EXPECT_EQ(soul->purpleStuns, 0) << "no stun below star 5";
        } else {
            EXPECT_GT(soul->purpleStuns, 0) << "star 5 stuns";
        }
        Seconds(5.5f);
        EXPECT_TRUE(soul->IsDeath()) << "its time is up";
        EXPECT_NE(e->Blocker(), soul) << "and its enemy walks on";
        Seconds(3.2f);
        EXPECT_FALSE(soul->gameObject()->activeSelf()) << "back in the troop pool";
        EXPECT_EQ(SoldierSpawner::Instance()->PooledCount(DragoonSoul::SOUL_ID), 1);
        EnemySpawner::Instance()->PushEnemy(e);
    }
}

TEST_F(BarrackBattle, SoldiersDetectWithTheirMeleeCircle) {
    BarrackTower* b = Barrack();
    Soldier* s = b->Soldiers().front();
    ASSERT_TRUE(s->myDetectRange);
    EXPECT_EQ(s->myDetectRange->gameObject()->layer(), LayerConstants::DEFAULT) << "blind while walking";
    Seconds(4);
    EXPECT_EQ(s->myDetectRange->gameObject()->layer(), LayerConstants::ENEMY_ONLY);
    // An enemy entering the circle is taken on through the circle's report.
    StartWaves();
    ASSERT_TRUE(h->StepUntil([&] { return !EnemySpawner::Instance()->ActiveEnemies().empty(); }, 60 * 60));
    BaseEnemy* e = EnemySpawner::Instance()->ActiveEnemies().front();
    s->OnDetectEnemyInRange(e);
    EXPECT_EQ(s->enemyInSight.size(), 1u);
    EXPECT_EQ(s->target.Get(), e);
    EXPECT_EQ(s->myState(), Soldier::AI_STATE::ATTACK);
    s->OnEnemyGetOutRange(e);
    EXPECT_TRUE(s->enemyInSight.empty());
    EXPECT_EQ(s->myState(), Soldier::AI_STATE::RALLY);
    EXPECT_FALSE(e->Blocker() == s);
}

// The tower tree's levels 3 to 5 reach the towers and soldiers made after they were bought.
TEST_F(LineBattle, TreeLevelsGiveTheBattleHooks) {
    auto& info = BaseUser::Instance().InfoData();
    for (int k = 0; k < 4; ++k) info.TowerUpgrades[size_t(k)].Level = 5;
    BaseTower* archer = TowerSpawner::Instance()->InstantiateTower(0, 0, 0);
    BaseTower* mage = TowerSpawner::Instance()->InstantiateTower(2, 0, 0);
    BaseTower* golem = TowerSpawner::Instance()->InstantiateTower(3, 0, 0);
    BaseTower* barrack = TowerSpawner::Instance()->InstantiateTower(1, 0, 0);
    BaseTower* elf = TowerSpawner::Instance()->InstantiateTower(4, 0, 0);
    EXPECT_FLOAT_EQ(archer->upgradeHooks.armorPenetrate, 0.2f);
    EXPECT_FLOAT_EQ(archer->upgradeHooks.poisonChance, 20);
    EXPECT_FLOAT_EQ(elf->upgradeHooks.armorPenetrate, 0.2f);
    EXPECT_FLOAT_EQ(elf->upgradeHooks.stunChance, 0) << "an elf sentinel takes the archer hooks only";
    EXPECT_FLOAT_EQ(mage->upgradeHooks.resistPenetrate, 0.2f);
    EXPECT_FLOAT_EQ(mage->upgradeHooks.armorReduce, 8);
    EXPECT_FLOAT_EQ(golem->upgradeHooks.stunChance, 10);
    EXPECT_FLOAT_EQ(golem->upgradeHooks.magicDamagePercent, 5);
    EXPECT_FLOAT_EQ(barrack->upgradeHooks.stunChance + barrack->upgradeHooks.armorPenetrate, 0);
    EXPECT_FLOAT_EQ(SoldierSpawner::Instance()->InstantiateSoldier(0)->upgradeHooks.lifeSteal, 10);
    // Level 2 gives none of them.
    for (int k = 0; k < 4; ++k) info.TowerUpgrades[size_t(k)].Level = 2;
    BaseTower* low = TowerSpawner::Instance()->InstantiateTower(0, 0, 0);
    EXPECT_FLOAT_EQ(low->upgradeHooks.armorPenetrate, 0);
    EXPECT_FLOAT_EQ(low->upgradeHooks.poisonChance, 0);
    // Armour penetration in the damage the archer deals; none on magic, none without armour.
    Soldier* armoured = SoldierSpawner::Instance()->InstantiateSoldier(1);
    armoured->armor = 100;
    EXPECT_GT(archer->GetModifyDealDamage(50, DamageType::PHYSICS, AttackType::RANGED, archer, armoured), 50);
    EXPECT_FLOAT_EQ(archer->GetModifyDealDamage(50, DamageType::MAGIC, AttackType::RANGED, archer, armoured), 50);
    EXPECT_FLOAT_EQ(low->GetModifyDealDamage(50, DamageType::PHYSICS, AttackType::RANGED, low, armoured), 50);
}

// The mage tree's armour reduction: each magic hit of the tower lowers the enemy's armour and
// resistance once more, up to the tree's stack cap, all of it on one effect whose expiry gives
// back exactly what it took; physical hits lower nothing.
TEST_F(LineBattle, TheMageTreesArmourReductionStopsAtItsStackCap) {
    BaseUser::Instance().InfoData().TowerUpgrades[2].Level = 5;
    auto* mage = dynamic_cast<MageTower*>(Build(2, 1));
    ASSERT_TRUE(mage);
    const float cut = mage->upgradeHooks.armorReduce;
    const int cap = mage->upgradeHooks.armorReduceStack;
    ASSERT_GT(cut, 0);
    ASSERT_GE(cap, 2) << "the shipped tree stacks";
    // Far from the tower: only the hits below reach it.
    BaseEnemy* e = EnemySpawner::Instance()->GetEnemy(0, nullptr);
    ASSERT_TRUE(e);
    e->Init();
    e->gameObject()->SetPosition(mage->Position() + engine::Vec3{30, 0, 0});
    e->maxHealth = e->health = 1e6f;
    e->armor = e->maxArmor = 40;
    e->resistance = e->maxResistance = 30;
    mage->EventAttack(10, DamageType::PHYSICS, AttackType::RANGED, mage, e);
    EXPECT_FLOAT_EQ(e->armor, 40) << "a physical hit lowers nothing";
    for (int hit = 1; hit <= cap + 3; ++hit) {
        mage->EventAttack(10, DamageType::MAGIC, AttackType::RANGED, mage, e);
        const int stacks = std::min(hit, cap);
        EXPECT_FLOAT_EQ(e->armor, 40 - cut * float(stacks)) << "hit " << hit;
        EXPECT_FLOAT_EQ(e->resistance, 30 - cut * float(stacks)) << "hit " << hit;
    }
    EXPECT_EQ(e->GetEffects<ArmorReduceEffect>().size(), 1u) << "one effect carries every stack";
    Seconds(3.5f);
    EXPECT_FLOAT_EQ(e->armor, 40) << "the expiry gives back every stack";
    EXPECT_FLOAT_EQ(e->resistance, 30);
    EXPECT_TRUE(e->GetEffects<ArmorReduceEffect>().empty());
}

} // namespace

namespace {
// Distance from a point to the nearest lane of the running map.
float DistanceToRoad(engine::Vec3 p) {
    float best = 1e9f;
    for (const auto& path : Map::MapController::Instance()->path)
        for (const auto& lane : path.wayPoint)
            for (size_t i = 0; i + 1 < lane.points.size(); ++i) {
                const engine::Vec2 a = lane.points[i].xy(), b = lane.points[i + 1].xy(), ab = b - a;
                const float len2 = ab.x * ab.x + ab.y * ab.y;
                const float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0;
                best = std::min(best, engine::Vec2::Distance(engine::Vec2{a.x + ab.x * t, a.y + ab.y * t}, p.xy()));
            }
    return best;
}
} // namespace

// On every shipped map a barracks sends its troops to the road beside its spot, not to the grass
// under it, and every spot's first rally point is on a road near the spot.
TEST(BarrackRallyTest, TroopsFirstStandOnTheRoadOnEveryMap) {
    BattleHarness::LoadStaticData();
    const int maps = int(BaseData::Instance().map_data.size());
    ASSERT_GT(maps, 0);
    for (int map = 0; map < maps; ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        BattleOptions o;
        o.mapId = map;
        BattleHarness h(o);
        h.Start();
        ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
        int empty = -1;
        const auto spots = h.Spots();
        for (size_t i = 0; i < spots.size(); ++i) {
            TowerPointController* spot = spots[i];
            if (empty < 0 && !spot->myTower) empty = int(i);
            if (spot->defaultPosGiven) continue;
            EXPECT_LT(DistanceToRoad(spot->defaultPos), 0.05f) << "spot " << i;
            EXPECT_LT(engine::Vec2::Distance(spot->defaultPos.xy(), spot->gameObject()->position().xy()), 3.0f) << "spot " << i;
        }
        ASSERT_GE(empty, 0);
        ASSERT_EQ(h.Build(1, empty), ScriptedPlayer::Outcome::Done);
        auto* barrack = dynamic_cast<BarrackTower*>(spots[size_t(empty)]->myTower);
        ASSERT_TRUE(barrack);
        EXPECT_LT(DistanceToRoad(barrack->towerRallyModule.rallyPoint), 0.05f);
    }
}

namespace {

// The maps that preset a watch tower or an elf sentinel barracks: the tower stands on its spot
// from the start, and once the waves come it fights (the watch tower shoots, the elves strike).
TEST(PresetTowers, StandOnTheirMapsAndFight) {
    struct Case {
        int map;
        bool watch;  // else the elf sentinel barracks
    } cases[] = {{3, true}, {9, true}, {4, false}, {5, false}};
    for (const Case& c : cases) {
        BattleOptions o;
        o.mapId = c.map;
        o.seed = 3;
        BattleHarness h(o);
        h.Start();
        ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600)) << c.map;
        BaseTower* preset = nullptr;
        for (TowerPointController* s : h.Spots())
            if (s->myTower) preset = s->myTower;
        ASSERT_TRUE(preset) << "map " << c.map << " presets a tower";
        auto* watch = dynamic_cast<WatchTower*>(preset);
        auto* elves = dynamic_cast<ElfBarrackTower*>(preset);
        EXPECT_TRUE(c.watch ? watch != nullptr : elves != nullptr) << "map " << c.map << ": " << preset->MyName();
        ScriptedPlayer p;
        p.CallWavesEarly();
        bool fought = false;
        for (int s = 0; s < 240 && !fought; ++s) {
            h.StepFrames(60, &p);
            if (watch) fought = watch->shots > 0;
            if (elves)
                for (Soldier* troop : elves->Soldiers()) fought = fought || troop->hits > 0;
        }
        EXPECT_TRUE(fought) << "the preset tower of map " << c.map << " fights";
        if (!elves) continue;
        // The barracks stand with their two skills to buy on the ring; the exploding arrow flies
        // before it bursts: its MAGIC hits come 0.4 s after it
        // is loosed.
        ASSERT_EQ(elves->mySkills.size(), 2u);
        elves->OnUpgradeSkill(0);
        int frame = 0, loosed = -1, burst = -1;
        std::set<BaseEnemy*> watched;
        CombatEvent::Handler seen([&](float, DamageType type, AttackType attack, BaseUnit* a, BaseUnit*) {
            // The archer on the tower sends it.
            if ((a == elves || a == elves->MyArcher()) && type == DamageType::MAGIC && attack == AttackType::RANGED && loosed >= 0 && burst < 0)
                burst = frame;
        });
        for (; frame < 120 * 60 && burst < 0; ++frame) {
            for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
                if (watched.insert(e).second) e->OnGetAttacked.Add(seen);
            h.Step(&p);
            if (loosed < 0 && elves->explodingArrows > 0) loosed = frame;
        }
        for (BaseEnemy* e : watched)
            if (IsLiveUnit(e)) e->OnGetAttacked.Remove(seen);
        ASSERT_GE(loosed, 0) << "the exploding arrow is loosed";
        ASSERT_GE(burst, 0) << "it bursts";
        EXPECT_GE(burst, loosed + int(ExplodeArrowSkill::FLIGHT * 60) - 4) << "not before it arrives";
    }
}

} // namespace
