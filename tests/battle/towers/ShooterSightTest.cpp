// A shooter's sight keeps the enemies in range in the order they came into it, frame after frame:
// the same enemies in another order change nothing, one that leaves goes, one that comes joins
// at the end, also when one leaves and another comes in the same frame. A shooter keeps only a
// live enemy in range as its target: every unit on the field tells whether it is an enemy as its
// class does, and a hero or soldier standing on the tower is never its target.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/towers/barrack/Soldier.h"
#include "battle/towers/common/ShooterTower.h"
#include "battle/core/GameData.h"
#include "engine/core/Object.h"
#include "tests/battle/harness/BattleHarness.h"

namespace {

TEST(ShooterSight, KeepsTheOrderOfEntryThroughUnchangedAndChangedFrames) {
    battletest::BattleOptions o;
    o.mapId = 0;
    o.seed = 11;
    auto h = std::make_unique<battletest::BattleHarness>(o);
    h->Start();
    ASSERT_TRUE(h->StepUntil([&] { return h->MapReady(); }, 600));
    Gameplay::GameData::Instance().Gold(100000);
    battletest::ScriptedPlayer p;
    p.CallWavesEarly();
    h->StepFrames(1, &p);
    auto ground = [] {
        std::vector<BaseEnemy*> out;
        for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
            if (!e->IsDeath() && !e->IsType(UnitType::FLY)) out.push_back(e);
        return out;
    };
    for (int i = 0; i < 60 * 60 && ground().size() < 3; ++i) h->Step(&p);
    std::vector<BaseEnemy*> es = ground();
    ASSERT_GE(es.size(), 3u);
    es.resize(3);
    // The spot furthest from every enemy: nobody is in range before the test places them.
    int spot = -1;
    float best = 0;
    auto spots = h->Spots();
    for (int i = 0; i < int(spots.size()); ++i) {
        float nearest = 1e9f;
        for (BaseEnemy* e : ground())
            nearest = std::min(nearest, engine::Vec2::Distance(e->Position().xy(), spots[size_t(i)]->gameObject()->position().xy()));
        if (nearest > best) best = nearest, spot = i;
    }
    ASSERT_EQ(h->Build(0, spot), battletest::ScriptedPlayer::Outcome::Done);
    auto* t = dynamic_cast<ShooterTower*>(h->Spot(spot)->myTower);
    ASSERT_TRUE(t);
    const float r = t->attackRange;
    const engine::Vec2 at = t->Position().xy();
    struct Frame {
        std::vector<int> inRange;  // placed in range, in this order (the rest out of it)
        std::vector<int> sight;    // the sight after the frame
    };
    const std::vector<Frame> frames = {
        {{}, {}},  // the new tower takes its place
        {{}, {}},
        {{0}, {0}},
        {{0, 2}, {0, 2}},
        {{2, 0}, {0, 2}},        // the same two: the order of entry stays
        {{2, 0}, {0, 2}},
        {{2, 1}, {2, 1}},        // one leaves as another comes
        {{1, 2}, {2, 1}},
        {{0, 1, 2}, {2, 1, 0}},  // back in: at the end
        {{}, {}},
        {{1}, {1}},
    };
    for (size_t f = 0; f < frames.size(); ++f) {
        for (size_t k = 0; k < es.size(); ++k) {
            auto in = std::find(frames[f].inRange.begin(), frames[f].inRange.end(), int(k));
            float dx = in != frames[f].inRange.end() ? -0.4f + 0.3f * float(in - frames[f].inRange.begin()) : 3.0f;
            float y = at.y + 0.2f * r;
            es[k]->gameObject()->SetPosition({at.x + dx * r, y, y / 10.0f});
            es[k]->health = es[k]->maxHealth;  // the shots must not end the test's enemies
        }
        h->Step(&p);
        std::vector<int> sight;
        for (auto& ref : t->enemyInSight)
            for (size_t k = 0; k < es.size(); ++k)
                if (ref.Get() == es[k]) sight.push_back(int(k));
        EXPECT_EQ(sight, frames[f].sight) << "frame " << f;
        EXPECT_EQ(t->enemyInSight.size(), sight.size()) << "frame " << f;
    }
}

TEST(ShooterSight, TakesOnlyALiveEnemyInRangeAsItsTarget) {
    battletest::BattleOptions o;
    o.mapId = 0;
    o.seed = 5;
    o.heroes = {0, 2};
    auto h = std::make_unique<battletest::BattleHarness>(o);
    h->Start();
    ASSERT_TRUE(h->StepUntil([&] { return h->MapReady(); }, 600));
    Gameplay::GameData::Instance().Gold(100000);
    ASSERT_EQ(h->Build(0, 0), battletest::ScriptedPlayer::Outcome::Done);
    ASSERT_EQ(h->Build(1, 1), battletest::ScriptedPlayer::Outcome::Done);
    battletest::ScriptedPlayer p;
    p.CallWavesEarly();
    auto live = [] {
        std::vector<BaseEnemy*> out;
        for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
            if (!e->IsDeath()) out.push_back(e);
        return out;
    };
    auto soldiers = [&] {
        std::vector<Soldier*> out;
        for (engine::Object* obj : h->Runtime()->AllObjects(false))
            if (auto* s = obj->GetComponent<Soldier>(); s && s->isActiveAndEnabled() && !s->IsDeath()) out.push_back(s);
        return out;
    };
    for (int i = 0; i < 60 * 60 && (live().empty() || soldiers().empty()); ++i) h->Step(&p);
    ASSERT_FALSE(live().empty());
    ASSERT_FALSE(soldiers().empty());
    ASSERT_FALSE(HeroSpawner::Instance()->GetListHeroActive().empty());

    // Every unit on the field, of every class, answers as its class does.
    int enemies = 0, others = 0;
    for (engine::Object* obj : h->Runtime()->AllObjects(true))
        for (BaseUnit* u : obj->GetComponents<BaseUnit>()) {
            EXPECT_EQ(u->AsEnemy(), dynamic_cast<BaseEnemy*>(u)) << obj->name();
            ++(u->AsEnemy() ? enemies : others);
        }
    EXPECT_GT(enemies, 0);
    EXPECT_GT(others, 0);

    auto* t = dynamic_cast<ShooterTower*>(h->Spot(0)->myTower);
    ASSERT_TRUE(t);
    BaseEnemy* enemy = live().front();
    BaseUnit* hero = HeroSpawner::Instance()->GetListHeroActive().front();
    BaseUnit* soldier = soldiers().front();
    struct Case {
        const char* what;
        BaseUnit* unit;
        float offset;  // from the tower, in its range
        bool taken;
    } cases[] = {
        {"an enemy in range", enemy, 0.5f, true},
        {"an enemy out of range", enemy, 1.5f, false},
        {"a hero on the tower", hero, 0.0f, false},
        {"a soldier on the tower", soldier, 0.0f, false},
        {"nobody", nullptr, 0.0f, false},
    };
    const engine::Vec3 at = t->Position();
    for (const Case& c : cases) {
        if (c.unit) c.unit->gameObject()->SetPosition({at.x + c.offset * t->attackRange, at.y, at.z});
        t->target = c.unit;
        EXPECT_EQ(t->CurrentTarget(), c.taken ? static_cast<BaseEnemy*>(c.unit) : nullptr) << c.what;
    }
}

} // namespace
