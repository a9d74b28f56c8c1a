// The King Julius throne scene: hidden until the first wave, the frozen entrance, the throne fight
// opening with its lightning, holding the walking king, the hand-over once he is alone, waves on
// his teleports, his death closing the battle, the scene ending cleanly when he dies early or
// its unit is switched off, and the throne's guarding bolt and thrown blade.
#include "battle/game/GameController.h"
#include "battle/core/GameData.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/enemies/bosses/julius/EnemyKingJulius.h"
#include "battle/enemies/bosses/julius/EnemyKingJuliusEnvironment.h"
#include "battle/enemies/bosses/julius/KingJuliusEnvironmentSkills.h"
#include "battle/enemies/bosses/julius/KingJuliusSkills.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "engine/core/Resources.h"
#include "foundation/core/BulletIdConstants.h"
#include "tests/battle/bosses/BossTestKit.h"
#include "battle/core/map/MapController.h"
#include "battle/core/map/WayPoint.h"
#include <cmath>

using namespace bosstest;
using Boss::BossCamera;
using Phase = EnemyKingJuliusEnvironment::Phase;

namespace {
// Three waves far apart so that only the test's own calls start them.
std::string ThreeWaves() {
    return "wave,no,time,enemy_id,gate,lane,gold,health,time_show_button_next,time_auto_next_wave,rate_3_star,"
           "rate_2_star,tower_lock\n"
           "0,0,0,0,0,,500,20,300,600,18,10,\n"
           "1,0,0,0,0,,,,,,,,\n"
           "2,0,0,0,0,,,,,,,,\n";
}

class ThroneSceneTest : public BossFixture {
protected:
    battletest::BattleOptions Options() override {
        auto o = BossFixture::Options();
        o.mapFile = ThreeWaves();
        return o;
    }
    void SetUp() override {
        BossFixture::SetUp();
        engine::Object* o = engine::Resources::Instantiate("Enemies/king_julius_throne");
        ASSERT_NE(o, nullptr);
        o->SetPosition({0, 3, 0.3f});
        throne = o->GetComponent<EnemyKingJuliusEnvironment>();
        ASSERT_NE(throne, nullptr);
        Frames(2);
    }
    float Scale() const { return TimeManager::Instance().GetTimeScale(); }
    bool AnySkillReady() const {
        for (auto& s : throne->skills)
            if (s && s->isReady) return true;
        return false;
    }
    // The walking king as a wave would hand him out, with one more enemy alive beside him.
    EnemyKingJulius* WalkingKing() {
        return Spawn<EnemyKingJulius>(EnemyKingJulius::ENEMY_ID, MapLane());
    }
    // The first wave's goblin is struck down once the throne fights, so the field is the test's.
    void ThroughTheEntrance() {
        ASSERT_EQ(h->CallNextWave(), battletest::BattleHarness::Outcome::Done);
        ASSERT_TRUE(Until([&] { return throne->phase() == Phase::THRONE_FIGHT; }, 15));
        for (BaseEnemy* e : spawner->ActiveEnemies()) Kill(e);
        Frames(1);
    }

    EnemyKingJuliusEnvironment* throne = nullptr;
};
}  // namespace

TEST_F(ThroneSceneTest, HiddenUntilTheFirstWaveThenAFrozenEntranceOnce) {
    EXPECT_EQ(throne->phase(), Phase::HIDDEN);
    EXPECT_FALSE(throne->IsShown());
    EXPECT_FALSE(throne->CanTarget());
    EXPECT_EQ(throne->gameObject()->layer(), LayerConstants::DEFAULT);
    EXPECT_EQ(throne->skills.size(), 4u);
    EXPECT_FALSE(AnySkillReady());

    ASSERT_EQ(h->CallNextWave(), battletest::BattleHarness::Outcome::Done);
    ASSERT_TRUE(Until([&] { return Scale() == 0; }, 3)) << "the battle freezes";
    EXPECT_FALSE(BossCamera::IsGamePlayGraphicActive());
    ASSERT_TRUE(Until([&] { return throne->ShownLine() == throne->dialogInitSpawn; }, 8));
    EXPECT_TRUE(throne->IsShown());
    ASSERT_TRUE(Until([&] { return throne->phase() == Phase::THRONE_FIGHT; }, 5));
    EXPECT_EQ(Scale(), 1);
    EXPECT_TRUE(BossCamera::IsGamePlayGraphicActive());
    EXPECT_TRUE(throne->canAttack);
    Frames(2);
    EXPECT_TRUE(throne->isFirstLightningSkill) << "it opens with its lightning";
    EXPECT_FALSE(throne->GetSkillLightning()->isReady) << "the forced lightning was cast";

    // Later waves do not replay the entrance.
    Seconds(1);
    ASSERT_EQ(h->CallNextWave(), battletest::BattleHarness::Outcome::Done);
    Seconds(2);
    EXPECT_EQ(Scale(), 1);
    EXPECT_EQ(throne->phase(), Phase::THRONE_FIGHT);
}

TEST_F(ThroneSceneTest, TheWalkingKingIsHeldThenTakesOverOnceAloneAndHisTeleportsStartWaves) {
    ThroughTheEntrance();
    BaseEnemy* other = Spawn(0, MapLane());
    EnemyKingJulius* king = WalkingKing();
    ASSERT_TRUE(other && king);
    Frames(2);
    EXPECT_EQ(king->AIState, BaseEnemy::AI_STATE::NONE) << "held where he spawned";
    EXPECT_EQ(king->gameObject()->layer(), LayerConstants::DEFAULT);
    EXPECT_TRUE(StartButtonManager::Instance()->ShownButtons().empty());
    EXPECT_EQ(throne->phase(), Phase::THRONE_FIGHT) << "the throne fights on while others live";

    int wave = Gameplay::GameData::Instance().CurrentWave();
    Kill(other);
    ASSERT_TRUE(Until([&] { return throne->phase() == Phase::HANDOVER; }, 1)) << "he is alone: the hand-over";
    EXPECT_FALSE(AnySkillReady());
    ASSERT_TRUE(Until([&] { return throne->ShownLine() == throne->dialogInitTeleport; }, 10));
    ASSERT_TRUE(Until([&] { return king->GetTeleportSkill()->numberTeleport == 1; }, 5)) << "his first teleport";
    ASSERT_TRUE(Until([&] { return Gameplay::GameData::Instance().CurrentWave() == wave + 1; }, 6))
        << "his landing starts the next wave";
    ASSERT_TRUE(Until([&] { return throne->phase() == Phase::GONE; }, 5));
    EXPECT_FALSE(throne->IsShown());
    EXPECT_FALSE(AnySkillReady()) << "the throne never acts again";
    EXPECT_TRUE(BossCamera::IsGamePlayGraphicActive());

    // His death ends the battle: every enemy dies and the battle is won.
    ASSERT_TRUE(Until([&] { return king->AIState == BaseEnemy::AI_STATE::MOVE; }, 5));
    king->isImportal = false;
    Kill(king);
    ASSERT_TRUE(Until([&] { return h->Finished(); }, 15));
    EXPECT_TRUE(h->Result().victory);
}

TEST_F(ThroneSceneTest, AWalkingKingKilledDuringTheHandOverEndsTheSceneCleanly) {
    ThroughTheEntrance();
    EnemyKingJulius* king = WalkingKing();
    ASSERT_NE(king, nullptr);
    ASSERT_TRUE(Until([&] { return throne->phase() == Phase::HANDOVER; }, 1));
    ASSERT_TRUE(Until([&] { return throne->ShownLine() == throne->dialogInitTeleport; }, 10));
    Kill(king);  // a KO before his first teleport
    EXPECT_EQ(throne->phase(), Phase::CLOSING);
    EXPECT_TRUE(throne->ShownLine().empty()) << "the line goes with the scene";
    Seconds(6);
    EXPECT_EQ(king->GetTeleportSkill()->numberTeleport, 0) << "no teleport after his death";
    EXPECT_FALSE(AnySkillReady());
    EXPECT_TRUE(BossCamera::IsGamePlayGraphicActive());
    EXPECT_EQ(Scale(), 1);
    ASSERT_TRUE(Until([&] { return h->Finished(); }, 15));
    EXPECT_TRUE(h->Result().victory);
}

TEST_F(ThroneSceneTest, AThroneSwitchedOffMidEntranceGivesTheTimeAndTouchBack) {
    ASSERT_EQ(h->CallNextWave(), battletest::BattleHarness::Outcome::Done);
    ASSERT_TRUE(Until([&] { return Scale() == 0; }, 3));
    throne->gameObject()->SetActive(false);
    EXPECT_EQ(Scale(), 1);
    EXPECT_TRUE(BossCamera::IsGamePlayGraphicActive());
    EXPECT_FALSE(BossCamera::IsZoomed());
    Seconds(10);
    EXPECT_EQ(Scale(), 1);
}

TEST_F(ThroneSceneTest, TheGuardingBoltStrikesAUnitEnteringItsRangeOncePerGrace) {
    ThroughTheEntrance();
    Blocker* a = Blocker::Make(throne->Position() + engine::Vec3{0.3f, 0, 0}, 1e5f);
    Blocker* b = Blocker::Make(throne->Position() + engine::Vec3{-0.3f, 0, 0}, 1e5f);
    Seconds(0.7f);
    EXPECT_TRUE(a->IsDeath());
    EXPECT_TRUE(b->IsDeath()) << "each unit has its own grace entry";
    for (Blocker* x : {a, b}) engine::Object::Destroy(x->gameObject());
}

TEST_F(ThroneSceneTest, TheGuardingBoltIsTheThronesOwnBoltBullet) {
    ThroughTheEntrance();
    const int bolt = Skill::KingJuliusEnvironmentKill3::BOLT_BULLET;
    size_t pooled = BulletSpawner::Instance()->PooledCount(bolt);
    Blocker* a = Blocker::Make(throne->Position() + engine::Vec3{0.3f, 0, 0}, 1e5f);
    ASSERT_TRUE(Until([&] { return a->IsDeath(); }, 1));
    EXPECT_EQ(BulletSpawner::Instance()->PooledCount(bolt), pooled) << "the bolt stays drawn a moment";
    Seconds(Skill::KingJuliusEnvironmentKill3::TIME_PUSH_SKILL + 0.05f);
    EXPECT_EQ(BulletSpawner::Instance()->PooledCount(bolt), pooled + 1) << "then it is back in its pool";
    engine::Object::Destroy(a->gameObject());
}

namespace {
// The speed on the blade's template (the bullet goes straight back to its pool).
float BladeSpeed() {
    auto* b = BulletSpawner::Instance()->GetBullet<FlyToPoistionBullet>(BulletIdConstants::JULIUS_DOWN_BULLET);
    if (!b) return 0;
    float speed = b->speed;
    b->PushBullet();
    return speed;
}
}  // namespace

// No heroes in these battles: the blade aims at the one unit in its range, out of the bolt's.
TEST_F(ThroneSceneTest, TheThrownBladeLandsOnItsMarkAndWeakensOnlyWhatItHitsForItsTime) {
    ThroughTheEntrance();
    auto* blade = throne->gameObject()->GetComponent<Skill::KingJuliusEnvironmentKill0>();
    ASSERT_NE(blade, nullptr);
    ASSERT_GT(BladeSpeed(), 0);
    Blocker* aimed = Blocker::Make(throne->Position() + engine::Vec3{3, 0, 0}, 1e5f);
    Blocker* beside = Blocker::Make(throne->Position() + engine::Vec3{5.5f, 0, 0}, 1e5f);  // out of range and circle
    for (Blocker* b : {aimed, beside}) b->armor = b->resistance = 10;
    Frames(2);  // the range sees them
    ASSERT_FLOAT_EQ(blade->GetTargetPosition().x, aimed->Position().x);
    blade->PlaySkill();
    float landing = Skill::KingJuliusEnvironmentKill0::GetTimeFly(blade->SkillPosition(), aimed->Position(), BladeSpeed());

    Seconds(landing - 0.2f);
    EXPECT_FLOAT_EQ(aimed->health, aimed->maxHealth) << "nothing before the blade lands";
    ASSERT_TRUE(Until([&] { return aimed->health < aimed->maxHealth; }, 0.4f)) << "it lands on time";
    EXPECT_NEAR(aimed->armor, 10 * (1 - blade->ratio), 1e-3f);
    EXPECT_NEAR(aimed->resistance, 10 * (1 - blade->ratio), 1e-3f);
    EXPECT_FLOAT_EQ(beside->health, beside->maxHealth) << "outside its circle";
    EXPECT_FLOAT_EQ(beside->armor, 10);
    Seconds(blade->time + 0.1f);
    EXPECT_FLOAT_EQ(aimed->armor, 10) << "the weakening ends with its time";
    EXPECT_FLOAT_EQ(aimed->resistance, 10);
    for (Blocker* x : {aimed, beside}) engine::Object::Destroy(x->gameObject());
}

TEST_F(ThroneSceneTest, ABladeInFlightWhenTheThroneFallsLandsOnNothing) {
    ThroughTheEntrance();
    auto* blade = throne->gameObject()->GetComponent<Skill::KingJuliusEnvironmentKill0>();
    ASSERT_NE(blade, nullptr);
    Blocker* aimed = Blocker::Make(throne->Position() + engine::Vec3{3, 0, 0}, 1e5f);
    Frames(2);
    blade->PlaySkill();
    Seconds(1);
    Kill(throne);
    ASSERT_TRUE(throne->IsDeath());
    Seconds(Skill::KingJuliusEnvironmentKill0::GetTimeFly(blade->SkillPosition(), aimed->Position(), BladeSpeed()) + 1);
    EXPECT_FLOAT_EQ(aimed->health, aimed->maxHealth);
    engine::Object::Destroy(aimed->gameObject());
}

// The campaign's last map stages the king as the scene means: its template places the throne, and
// every teleport point of the walking king lands on a point of the lane it names (a lane carries
// a point every unit of its length), so no teleport leaves him where he stood.
TEST(KingJuliusMap, TheLastMapPlacesTheThroneAndItsLanesCarryEveryTeleportPoint) {
    battletest::BattleOptions o;
    o.mapId = 39;
    battletest::BattleHarness h(o);
    h.Start();
    ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
    EXPECT_EQ(h.Runtime()->FindObjectsOfType<EnemyKingJuliusEnvironment>().size(), 1u);
    auto* map = Map::MapController::Instance();
    ASSERT_NE(map, nullptr);
    auto tpl = engine::Resources::LoadTemplate("Enemies/enemy_33");
    ASSERT_TRUE(tpl);
    engine::Object* o33 = engine::Resources::Instantiate(tpl.get(), nullptr);
    ASSERT_NE(o33, nullptr);
    auto* king = o33->GetComponent<EnemyKingJulius>();
    ASSERT_NE(king, nullptr);
    ASSERT_FALSE(king->teleportPoint.empty());
    for (const EnemyJuliusTeleportPoint& tp : king->teleportPoint) {
        const Map::WayPoint* w = map->GetWayPoint(tp.Gate(), false);
        ASSERT_NE(w, nullptr) << tp.Gate();
        float length = 0;
        for (size_t i = 1; i < w->points.size(); ++i)
            length += engine::Vec2::Distance(w->points[i].xy(), w->points[i - 1].xy());
        EXPECT_LT(int(std::nearbyint(length * tp.Process())), int(w->points.size())) << tp.Process();
    }
    engine::Object::Destroy(o33);
}
