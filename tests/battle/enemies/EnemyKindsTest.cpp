// Every enemy kind of the tables from its shipped template: it walks its lane on the first map,
// fights a blocker, dies and pays its gold once; the orc's rage.
#include <algorithm>

#include "battle/core/GameData.h"
#include "battle/core/map/MapController.h"
#include "battle/enemies/ordinary/EnemyOrc.h"
#include "battle/enemies/ordinary/OrcSkill0.h"
#include "data/hub/BaseData.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/util/PrefabPathUtils.h"
#include "tests/battle/enemies/EnemyTestKit.h"

using namespace enemytest;
using Gameplay::GameData;

namespace {
// Plays non-boss enemy kinds through a whole life on a real map lane, then follows one orc through
// its rage. EnemyFixture starts a new quiet battle for each test; Spawn sets an enemy walking and
// Frames moves time on, so results show only after enough frames have been stepped. Gold and lives
// belong to the shared GameData, which is why they are read before an action and compared as
// differences. OrcTest builds on the same fixture and gives its orc a hand-written skill record,
// so that the expected numbers do not hang on the shipped table.
class EnemyKindsTest : public EnemyFixture {
protected:
    // The first lane of the map's first gate.
    std::vector<engine::Vec3> MapLane() {
        Gameplay::EnemySpawnInfo spawn;
        const Map::WayPoint* wp = Map::MapController::Instance()->GetWayPoint(spawn);
        // The points are copied out. A missing way point gives an empty lane, which the walking
        // test catches by asking for at least two points.
        return wp ? wp->points : std::vector<engine::Vec3>{};
    }
};

// The bosses with scenes of their own; the spider miniboss is an ordinary template.
bool IsBossKind(int id) {
    const auto& bosses = ConfigStatics::listBossEnemyId;
    // Id 21 is taken out before the search, so it counts as ordinary even when the boss list holds
    // it.
    return id != 21 && std::find(bosses.begin(), bosses.end(), id) != bosses.end();
}

int KindCount() {
    // The row count doubles as the id range: ids 0 to count - 1 are spawned, so rows must be
    // numbered without gaps from 0. A missing table counts as 0 and fails the check on 34.
    auto all = BaseData::Instance().GetAllLocalData<BaseEnemyData>(LocalDataType::EnemyNormal);
    return all ? int(all->size()) : 0;
}
}  // namespace

TEST_F(EnemyKindsTest, EveryKindWalksFightsDiesAndPaysOnce) {
    std::vector<engine::Vec3> lane = MapLane();
    ASSERT_GE(lane.size(), 2u);
    int kinds = KindCount();
    ASSERT_EQ(kinds, 34) << "every enemy id has its row";
    for (int id = 0; id < kinds; ++id) {
        if (IsBossKind(id)) continue;  // the bosses' own program plays them
        SCOPED_TRACE("enemy " + std::to_string(id));
        if (IsBossKind(id)) continue;  // the bosses' own program plays them
        ASSERT_NE(engine::Resources::LoadTemplate(PrefabPathUtils::Enemy(id)), nullptr) << "the kind has a template";
        BaseEnemy* e = Spawn(id, lane);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->id, id);
        EXPECT_EQ(e->gameObject()->templatePath(), PrefabPathUtils::Enemy(id));
        EXPECT_NE(e->gameObject()->GetComponent<engine::SpriteRenderer>(), nullptr) << "the template drew whole";
        // walks
        Frames(kFps);
        // One second has passed, so the walk must cover over 30 % of a second's distance: at speed
        // 1, more than 0.3 units.
        EXPECT_GT(e->DistanceWalked(), 0.3f * e->moveSpeed);
        // fights a blocker that can take a few blows
        TestBlocker* b = TestBlocker::Make(e->Position() + engine::Vec3{0.3f, 0, 0}, 1e5f);
        // The enemy must be held before its position is read, or the later comparison would
        // include a last step of walking.
        b->Hold(e);
        engine::Vec3 held = e->Position();
        // attackSpeed is the seconds between blows, so this covers three of them; the 2 extra
        // frames make up for the cut to whole frames. At 1 s it steps 182 frames.
        Frames(int(3 * e->attackSpeed * kFps) + 2);
        EXPECT_LT(b->health, b->maxHealth) << "it strikes back";
        EXPECT_EQ(e->Position().xy(), held.xy()) << "held in place (spiders re-sort their depth as they strike)";
        // dies and pays once
        int gold = GameData::Instance().Gold();
        // The killing blow lands twice while gold was read once before both, so a second payment
        // would show as twice goldDrop.
        e->EventTakeDamage(1e9f, DamageType::DIRECT, AttackType::MELEE, b, e);
        e->EventTakeDamage(1e9f, DamageType::DIRECT, AttackType::MELEE, b, e);
        EXPECT_TRUE(e->IsDeath());
        EXPECT_EQ(GameData::Instance().Gold() - gold, e->goldDrop);
        EXPECT_EQ(b->cancelled, 1) << "its blocker is let go";
        // A dead enemy stays active for timeDelayPushEnemy seconds before it is put away.
        Frames(int(e->timeDelayPushEnemy * kFps) + 2);
        EXPECT_FALSE(e->gameObject()->activeSelf());
        // All kinds share one battle, so the blocker must go before the next one walks the same
        // lane.
        engine::Object::Destroy(b->gameObject());
    }
}

TEST_F(EnemyKindsTest, ALiveKindEscapesThroughTheGate) {
    BaseEnemy* e = Spawn(6, MapLane());
    ASSERT_NE(e, nullptr);
    int lives = GameData::Instance().CurrentHealth();
    // Nothing attacks this enemy, so it can only go inactive by reaching the end; the wait stops
    // early then and gives up after 60 s of frames.
    ASSERT_TRUE(h->StepUntil([&] { return !e->gameObject()->activeSelf(); }, 60 * kFps));
    EXPECT_EQ(GameData::Instance().CurrentHealth(), lives - e->cost);
}

class OrcTest : public EnemyKindsTest {
protected:
    EnemyOrc* Orc() {
        auto* orc = dynamic_cast<EnemyOrc*>(Spawn(1, {{0, 0, 0}, {8, 0, 0}}));
        // A 20 s cooldown outlasts the frames these tests step, so a second rage cannot blur the
        // checks after the first.
        if (orc) orc->SetSkillData({Record({{"cooldown", 20}, {"ratio", 50}, {"time", 4}})});
        return orc;
    }
};

TEST_F(OrcTest, RagesOnlyBelowFourFifthsOfItsHealthAndCalmsDown) {
    EnemyOrc* orc = Orc();
    ASSERT_NE(orc, nullptr) << "enemy 1 is an orc";
    auto* rage = dynamic_cast<OrcSkill0*>(orc->GetSkill(0));
    ASSERT_NE(rage, nullptr);
    // A ratio of 50 is half as much again in attack rate: 1 / (1 + 0.5) = 2/3 of the interval.
    EXPECT_NEAR(rage->ratioSpeed, 2.0f / 3.0f, 1e-5f);
    TestBlocker* b = TestBlocker::Make({0.3f, 0, 0}, 1e5f);
    b->Hold(orc);
    orc->health = orc->maxHealth * 0.8f;
    // A full attack interval passes, so the orc has had its chance to choose between a blow and
    // the rage.
    Frames(int(orc->attackSpeed * kFps) + 2);
    EXPECT_FALSE(rage->IsRaging()) << "exactly 80 % does not rage";
    float interval = orc->attackSpeed, speed = orc->moveSpeed, maxDmg = orc->maxDamage;
    // One point under the limit is enough, which pins the comparison as strictly below.
    orc->health -= 1;
    Frames(int(orc->attackSpeed * kFps) + 2 + kHitFrames);  // the switch clip ends in the rage
    ASSERT_TRUE(rage->IsRaging());
    EXPECT_NEAR(orc->attackSpeed, interval * 2 / 3, 1e-4f);
    EXPECT_NEAR(orc->moveSpeed, speed * 4 / 3, 1e-4f);
    EXPECT_GT(orc->maxDamage, maxDmg);
    EXPECT_EQ(orc->Look(), 1);
    EXPECT_EQ(orc->target.Get(), b) << "still fighting its blocker";
    // Five seconds outlast the record's 4 s rage. Health is still under the limit, so the calm
    // comes from time running out and not from healing.
    Frames(5 * kFps);
    EXPECT_FALSE(rage->IsRaging());
    EXPECT_NEAR(orc->attackSpeed, interval, 1e-4f);
    EXPECT_NEAR(orc->moveSpeed, speed, 1e-4f);
    EXPECT_NEAR(orc->maxDamage, maxDmg, 1e-3f);
    EXPECT_EQ(orc->Look(), 0);
}

TEST_F(OrcTest, KilledDuringItsRageComesBackCalm) {
    EnemyOrc* orc = Orc();
    ASSERT_NE(orc, nullptr);
    auto* rage = dynamic_cast<OrcSkill0*>(orc->GetSkill(0));
    TestBlocker* b = TestBlocker::Make({0.3f, 0, 0}, 1e5f);
    b->Hold(orc);
    orc->health = orc->maxHealth * 0.5f;
    Frames(int(orc->attackSpeed * kFps) + 2 + kHitFrames);
    ASSERT_TRUE(rage->IsRaging());
    // The expected value comes from the table, because the orc's own maxDamage is raised at this
    // moment.
    float recordMax = BaseData::Instance()
                          .GetLocalData<BaseEnemyData>(spawner->EnemyTable(), 1)
                          ->maxDamage;
    orc->EventTakeDamage(1e9f, DamageType::DIRECT, AttackType::MELEE, b, orc);
    // No frame is stepped after the blow, so the rage has to end within the death itself.
    EXPECT_FALSE(rage->IsRaging()) << "the rage ends with the life";
    Frames(int(orc->timeDelayPushEnemy * kFps) + 2);
    ASSERT_FALSE(orc->gameObject()->activeSelf());
    BaseEnemy* again = spawner->GetEnemy(1);
    // The pool must hand back the same object; only then do the next checks prove that no raised
    // damage or raging look is carried into the new life.
    EXPECT_EQ(again, orc);
    EXPECT_FLOAT_EQ(again->maxDamage, recordMax);
    EXPECT_EQ(orc->Look(), 0);
}

TEST_F(OrcTest, TheShippedRageRecordReachesTheOrc) {
    // Spawned without Orc(), so the skill data is whatever the game's own tables supplied.
    auto* orc = dynamic_cast<EnemyOrc*>(Spawn(1, {{0, 0, 0}, {8, 0, 0}}));
    ASSERT_NE(orc, nullptr);
    auto* rage = dynamic_cast<OrcSkill0*>(orc->GetSkill(0));
    ASSERT_NE(rage, nullptr);
    EXPECT_TRUE(rage->isReady);
    EXPECT_GT(rage->Cooldown(), 0);
    EXPECT_GT(Skill::SkillValues::Time(rage->GetData()), 0);
    EXPECT_LT(rage->ratioSpeed, 1.0f);
}

TEST_F(OrcTest, HeldInPlaceForAMoment) {
    EnemyOrc* orc = Orc();
    ASSERT_NE(orc, nullptr);
    orc->DeplayMove(1);
    engine::Vec3 p = orc->Position();
    // 55 of the 60 held frames pass without movement; at 65 the hold is over, and by 75 the orc
    // has moved along x.
    Frames(kFps - 5);
    EXPECT_EQ(orc->Position(), p);
    Frames(10);
    EXPECT_TRUE(orc->isControl);
    Frames(10);
    EXPECT_GT(orc->Position().x, p.x);
}

TEST_F(OrcTest, ASilencedOrcAttacksInsteadOfRaging) {
    EnemyOrc* orc = Orc();
    ASSERT_NE(orc, nullptr);
    auto* rage = dynamic_cast<OrcSkill0*>(orc->GetSkill(0));
    TestBlocker* b = TestBlocker::Make({0.3f, 0, 0}, 1e5f);
    b->Hold(orc);
    // Silence comes before the wound, otherwise the orc could start its rage first.
    orc->SetSilent(true);
    orc->health = orc->maxHealth * 0.5f;
    Frames(int(orc->attackSpeed * kFps) + 2);
    EXPECT_FALSE(rage->IsRaging());
    EXPECT_LT(b->health, b->maxHealth);
}
