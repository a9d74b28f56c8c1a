#pragma once
// A battle with one hero on the field, its skills set to chosen levels, and enemies placed by
// hand around it: what the hero-skill tests of this folder share.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "battle/heroes/HeroSpawner.h"
#include "battle/core/effects/DynamicEffect.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/HeroControlHooks.h"
#include "data/heroes/HeroData.h"
#include "data/skills/SkillData.h"
#include "engine/core/Object.h"
#include "tests/battle/harness/BattleHarness.h"

namespace heroes2test {

inline float Dist2D(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The two levels every skill is tried at: the first (row 0) and the last of its table.
enum class At { FIRST, LAST };
inline const char* Name(At a) { return a == At::FIRST ? "level 1" : "last level"; }

// A skill button that remembers what the hero told it.
class RecordingSkillButton : public engine::Component, public Unit::ISkillButtonUI {
public:
    std::vector<std::pair<float, float>> remains;  // (seconds, fill) of each cooldown change
    std::string image;  // the icon last shown
    void UpdateTimeCooldownRemain(float remain, float fill) override { remains.emplace_back(remain, fill); }
    void SetImage(const std::string& sprite) override { image = sprite; }
};

struct HeroBattle {
    explicit HeroBattle(int heroId, std::vector<int> others = {}, uint64_t seed = 5) : h(Make(heroId, others, seed)) {
        h.Start();
        h.StepUntil([&] {
            hero = HeroSpawner::Instance() ? HeroSpawner::Instance()->GetHeroActive(heroId) : nullptr;
            return hero && hero->gameObject()->activeSelf() && h.MapReady();
        });
        if (hero) hero->gameObject()->SetPosition({0, 0, 0});
        if (hero) hero->Init();
    }
    static battletest::BattleOptions Make(int heroId, const std::vector<int>& others, uint64_t seed) {
        battletest::BattleOptions o;
        o.seed = seed;
        o.heroes = {heroId};
        o.heroes.insert(o.heroes.end(), others.begin(), others.end());
        return o;
    }
    // Another hero of the battle, placed at `at`.
    BaseHero* Ally(int id, engine::Vec3 at) {
        BaseHero* a = HeroSpawner::Instance() ? HeroSpawner::Instance()->GetHeroActive(id) : nullptr;
        if (!a) return nullptr;
        a->gameObject()->SetPosition({at.x, at.y, at.y / 10});
        a->Init();
        return a;
    }
    // The record of skill `index` (0 the button skill, 1 to 3 the others) at the row `at`.
    template <class T>
    T* SetSkill(int index, At at) {
        auto rec = hero->dataModule._baseHeroData;
        if (!rec) return nullptr;
        std::shared_ptr<ISkillData> data = rec->GetSkill(index);
        auto* skill = dynamic_cast<T*>(hero->skillModule.GetSkill(index));
        if (!data || !skill) return nullptr;
        int rows = Rows(index);
        skill->SetDataAllLevel(data);
        skill->SetData(at == At::FIRST ? 0 : rows - 1);
        return skill;
    }
    // Locks every skill but the one under test, so no other skill plays in its place.
    void LockAllBut(int index) {
        for (int i = 0; i < 4; ++i)
            if (i != index)
                if (Unit::BaseSkillHero* s = hero->skillModule.GetSkill(i)) s->SetData(-1);
    }
    // The rows of the shipped table of skill `index` of the hero.
    int Rows(int index) const {
        std::ifstream in(std::string(GW_ASSETS_DIR) + "/tables/heroes/hero_" + std::to_string(hero->id) + "_skill_" +
                         std::to_string(index) + ".csv");
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) ++n;
        return std::max(n - 1, 1);
    }
    BaseEnemy* EnemyAt(engine::Vec3 p, int enemyId = 0) {
        BaseEnemy* e = EnemySpawner::Instance()->GetEnemy(enemyId, nullptr);
        e->Init();
        e->gameObject()->SetPosition({p.x, p.y, p.y / 10});
        return e;
    }
    void Clear(BaseEnemy* e) {
        if (IsLiveUnit(e) && e->gameObject()->activeSelf()) EnemySpawner::Instance()->PushEnemy(e);
    }
    template <class E>
    static bool Has(const BaseUnit* u) {
        for (auto& r : u->myEffects)
            if (dynamic_cast<E*>(r.Get())) return true;
        return false;
    }
    // Puts a recording skill button on the hero's linked one; none when the hero has no button.
    // It replaces the HUD's own skill button there, so the hero's calls reach the recorder.
    RecordingSkillButton* RecordButton() {
        engine::Object* o = hero->skillModule.btnSkillUI;
        if (!o) return nullptr;
        for (auto* old : o->GetComponents<Unit::ISkillButtonUI>())
            if (auto* c = dynamic_cast<engine::Component*>(old)) o->RemoveComponent(c);
        return o->AddComponent<RecordingSkillButton>();
    }
    int Frames(float seconds) const { return int(std::ceil(seconds * 60)); }
    // Steps until the skill is ready again: the seconds that took, or -1 past `budget`.
    float ReadyIn(Unit::BaseSkillHero* s, float budget) {
        int64_t f0 = h.Result().frames;
        if (!h.StepUntil([&] { return s->IsReady; }, Frames(budget))) return -1;
        return float(h.Result().frames - f0) / 60.0f;
    }

    battletest::BattleHarness h;
    BaseHero* hero = nullptr;
};

class HeroSkillTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        battletest::BattleHarness::LoadStaticData();
        StateServices::Content().MaxNumberHero = BaseData::Instance().configHero.MaxNumberHero;
    }
};

} // namespace heroes2test
