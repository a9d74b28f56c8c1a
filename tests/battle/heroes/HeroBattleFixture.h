#pragma once
// A battle on map 0 with heroes on the field, and enemies that stand still where a test puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "battle/core/map/MapController.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/BaseHero.h"
#include "data/heroes/HeroData.h"
#include "foundation/events/EventManager.h"
#include "tests/battle/harness/BattleHarness.h"

namespace herotest {

inline float Dist2D(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The skill of slot `index` as class S, fed with its record and learned at `level` (a record row).
template <class S>
S* Learn(BaseHero& hero, int index, int level) {
    auto* skill = dynamic_cast<S*>(hero.skillModule.GetSkill(index));
    if (!skill) return nullptr;
    skill->SetDataAllLevel(hero.dataModule._baseHeroData->GetSkill(index));
    skill->SetData(level);
    return skill;
}

// The first lane of the battle's map.
inline const Map::WayPoint* Road() {
    auto* map = Map::MapController::Instance();
    return map ? map->GetWayPoint(0, 0) : nullptr;
}

// An enemy of kind `id` walking the first lane of the map from its gate.
inline BaseEnemy* Walker(int id) {
    const Map::WayPoint* road = Road();
    if (!road) return nullptr;
    BaseEnemy* e = EnemySpawner::Instance()->GetEnemy(id);
    if (!e) return nullptr;
    e->Init(road);
    EventManager::OnNewEnemySpawned(e);
    return e;
}

// Tests on the shipped tables, the player owning an entry for every hero of the tables.
class HeroTablesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        battletest::BattleHarness::LoadStaticData();
        StateServices::Content().MaxNumberHero = BaseData::Instance().configHero.MaxNumberHero;
    }
};

struct HeroBattle {
    explicit HeroBattle(std::vector<int> heroIds, int seed = 11) : h(Make(heroIds, seed)) {
        h.Start();
        bool ok = h.StepUntil([&] {
            auto* pool = HeroSpawner::Instance();
            if (!pool || !h.MapReady()) return false;
            heroes.clear();
            for (int id : heroIds) {
                BaseHero* one = pool->GetHeroActive(id);
                if (!one || !one->gameObject()->activeSelf()) return false;
                heroes.push_back(one);
            }
            return true;
        });
        if (ok && !heroes.empty()) hero = heroes.front();
    }
    explicit HeroBattle(int heroId) : HeroBattle(std::vector<int>{heroId}) {}
    static battletest::BattleOptions Make(const std::vector<int>& ids, int seed) {
        battletest::BattleOptions o;
        o.mapId = 0;
        o.seed = seed;
        o.heroes = ids;
        return o;
    }
    void Frames(int n) { h.StepFrames(n); }
    bool Until(const std::function<bool()>& f, int frames = 60 * 20) { return h.StepUntil(f, frames); }
    BaseEnemy* EnemyAt(engine::Vec3 p, int id = 0) {
        BaseEnemy* e = EnemySpawner::Instance()->GetEnemy(id, nullptr);
        e->Init();
        e->gameObject()->SetPosition({p.x, p.y, p.y / 10});
        return e;
    }
    void Kill(BaseUnit* u) { u->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, nullptr, u); }
    battletest::BattleHarness h;
    BaseHero* hero = nullptr;
    std::vector<BaseHero*> heroes;
};

// Sends the heroes to a point a third of the way down the first lane and waits until they stand there.
inline bool PostOnRoad(HeroBattle& b, engine::Vec3& post) {
    auto* map = Map::MapController::Instance();
    if (!map) return false;
    post = map->GetPositionByPercent(0, 0, 0.35f);
    for (BaseHero* h : b.heroes) h->HandleOnSelectPosition(post);
    return b.Until([&] {
        return std::all_of(b.heroes.begin(), b.heroes.end(), [&](BaseHero* h) {
            return h->myState == Unit::StateUnit::IDLE && !h->movementModule.IsMove && Dist2D(h->Position(), post) < 0.1f;
        });
    });
}

} // namespace herotest
