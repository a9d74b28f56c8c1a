// Spiders in played battles: the spider nest of the web maps sends baby spiders, and a spider's
// hurt clip sounds while a soldier holds it and never while it fights a hero.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/enemies/ordinary/Spiders.h"
#include "battle/heroes/BaseHero.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventManager.h"
#include "tests/battle/harness/BattleHarness.h"

namespace {

using battletest::BattleHarness;
using battletest::BattleOptions;
using Outcome = battletest::ScriptedPlayer::Outcome;

constexpr int kFps = 60;

// Whether a one-shot of `clip` is held by an audio source: the clip cache keeps one reference,
// the caller's handle another, and every source voice that played it one more.
bool Sounded(const std::string& clip) { return engine::AudioClip::Load(clip).use_count() > 2; }

// Map 0 with one wave of a single enemy at its gate.
std::string OneEnemy(int enemyId) {
    return "wave,no,time,enemy_id,gate,lane,gold,health,time_show_button_next,time_auto_next_wave,rate_3_star,"
           "rate_2_star,tower_lock\n"
           "0,0,0," + std::to_string(enemyId) + ",0,0,2000,20,10,60,18,10,\n";
}

// Map 0's road (lane 0) passes (2.5, -0.8); build spot 5 stands beside it.
constexpr int kSpot = 5;
const engine::Vec3 kOnTheRoad{2.5f, -0.8f, 0};
constexpr int kHero = 0;

}  // namespace

// The nest on map 20 sends its baby spiders from the second wave on: each is the baby-spider kind
// of its template, counted as a spawned enemy, out of reach while it crawls out, and with the
// hurt clips that its kind plays under a soldier's blows.
TEST(SpidersInBattle, TheNestOfTheWebMapSendsBabySpiders) {
    BattleOptions o;
    o.mapId = 20;
    o.seed = 3;
    BattleHarness h(o);
    ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
    std::vector<engine::Ref<BaseEnemy>> spiders;
    EventManager::EnemyEvent::Handler spawned([&](BaseEnemy* e) {
        if (e && e->id == 19) spiders.emplace_back(e);
    });
    EventManager::NewEnemySpawned.Add(spawned);
    for (int wave = 0; wave < 3; ++wave) {
        h.CallNextWave();
        h.StepFrames(5 * kFps);
    }
    const bool came = h.StepUntil([&] { return !spiders.empty(); }, 60 * kFps);
    EventManager::NewEnemySpawned.Remove(spawned);
    ASSERT_TRUE(came) << "no baby spider came out of the nest";
    BaseEnemy* first = spiders.front().Get();
    ASSERT_NE(first, nullptr);
    auto* baby = dynamic_cast<EnemyBabySpider*>(first);
    ASSERT_NE(baby, nullptr) << "the nest's enemy 19 is a baby spider";
    EXPECT_EQ(baby->gameObject()->layer(), 0) << "out of reach while it crawls out";
    EXPECT_TRUE(baby->TakeDamageSound.HasClips());
}

// A spider's hurt clip plays (at its chance) from the blows it takes while a soldier holds it;
// fighting a hero, it stays silent however often it is struck.
TEST(SpidersInBattle, TheHurtClipSoundsOnlyUnderASoldier) {
    enum class Ally { SOLDIERS, HERO };
    struct Case {
        const char* name;
        int enemy;
        const char* clip;
        Ally ally;
        bool sounds;
    } cases[] = {
        {"baby spider held by soldiers", 19, "enemies/baby_spider_hurt", Ally::SOLDIERS, true},
        {"baby spider fighting a hero", 19, "enemies/baby_spider_hurt", Ally::HERO, false},
        {"green spider held by soldiers", 18, "enemies/spider_hurt", Ally::SOLDIERS, true},
        {"red spider fighting a hero", 17, "enemies/spider_hurt", Ally::HERO, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AudioClip::ClearCache();
        BattleOptions o;
        o.mapId = 0;
        o.seed = 5;
        o.mapFile = OneEnemy(c.enemy);
        if (c.ally == Ally::HERO) o.heroes = {kHero};
        BattleHarness h(o);
        ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
        // The game's root scene holds the sound manager; this battle is opened without it.
        if (!SoundManager::Instance()) engine::Object::Create("SoundManager")->AddComponent<SoundManager>();
        if (c.ally == Ally::SOLDIERS) {
            ASSERT_EQ(h.Build(1, kSpot), Outcome::Done);
            auto* barracks = dynamic_cast<BarrackTower*>(h.Spot(kSpot)->myTower);
            ASSERT_TRUE(barracks && barracks->SetRallyPoint(kOnTheRoad));
        } else {
            ASSERT_EQ(h.MoveHero(kHero, kOnTheRoad), Outcome::Done);
        }
        h.StepFrames(3 * kFps);
        ASSERT_EQ(h.CallNextWave(), Outcome::Done);
        auto* pool = EnemySpawner::Instance();
        ASSERT_TRUE(h.StepUntil([&] { return !pool->ActiveEnemies().empty(); }, 10 * kFps));
        engine::Ref<BaseEnemy> spider(pool->ActiveEnemies().front());
        int blowsHeld = 0, blowsByHero = 0;
        CombatEvent::Handler hurt([&](float, DamageType, AttackType, BaseUnit* attacker, BaseUnit*) {
            BaseEnemy* e = spider.Get();
            if (!e) return;
            blowsHeld += dynamic_cast<Soldier*>(e->target.Get()) != nullptr;
            blowsByHero += dynamic_cast<BaseHero*>(attacker) != nullptr;
        });
        spider->OnTakeDamage.Add(hurt);
        bool sounded = false;
        for (int f = 0; f < 40 * kFps && spider && !spider->IsDeath(); ++f) {
            h.Step();
            sounded = sounded || Sounded(c.clip);
        }
        if (BaseEnemy* e = spider.Get()) e->OnTakeDamage.Remove(hurt);
        if (c.ally == Ally::SOLDIERS) {
            EXPECT_GT(blowsHeld, 3) << "the soldiers held it and struck it";
        } else {
            EXPECT_GT(blowsByHero, 3) << "the hero struck it";
            EXPECT_EQ(blowsHeld, 0);
        }
        EXPECT_EQ(sounded, c.sounds);
    }
}
