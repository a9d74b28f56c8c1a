// The pictures the heroes' skills take from the effect pool by id: each one, once its skill is cast
// in a battle, is taken of the class its template ships, shown where the skill puts it for its time,
// and handed back to the pool.
#include "tests/battle/heroes2/HeroSkillFixture.h"

#include <functional>
#include <set>

#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/visual/VisualEffects.h"
#include "battle/core/visuals/VisualEffects.h"
#include "battle/heroes/dorov/Dorov.h"
#include "battle/heroes/ruve/Ruve.h"
#include "battle/heroes/thraldin/Thraldin.h"
#include "battle/heroes/zevire/Zevire.h"
#include "engine/core/Object.h"

using namespace heroes2test;
using namespace Skill;

namespace {
constexpr int ZEVIRE = 3, DOROV = 5, THRALDIN = 6, RUVE = 9;
class HeroSkillEffectsTest : public HeroSkillTest {};

void Kill(BaseUnit* victim, BaseUnit* by) {
    victim->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, by, victim);
}

std::vector<BaseEffect*> Shown(int id) {
    std::vector<BaseEffect*> out;
    if (auto* pool = EffectSpawner::Instance())
        for (BaseEffect* e : pool->gameObject()->GetComponentsInChildren<BaseEffect>(false))
            if (e->id == id && !e->IsPushEffect()) out.push_back(e);
    return out;
}

// The effects of one id out when the watch begins; `NextTaken` steps until another one is taken
// (one given back and taken again counts as taken anew). Taken at once by the cast counts too.
struct PoolWatch {
    PoolWatch(int id) : id(id) {
        for (BaseEffect* e : Shown(id)) before.insert(e);
    }
    BaseEffect* NextTaken(HeroBattle& b, int frames) {
        BaseEffect* taken = nullptr;
        auto look = [&] {
            std::set<BaseEffect*> now;
            for (BaseEffect* e : Shown(id)) {
                now.insert(e);
                if (!before.count(e) && !taken) taken = e;
            }
            for (auto it = before.begin(); it != before.end();) it = now.count(*it) ? std::next(it) : before.erase(it);
            return taken != nullptr;
        };
        if (!look()) b.h.StepUntil(look, frames);
        return taken;
    }
    int id;
    std::set<BaseEffect*> before;
};

// The seconds an effect stays out, or -1 past `budget`.
float ShownFor(HeroBattle& b, BaseEffect* e, float budget) {
    int frames = 0;
    bool back = b.h.StepUntil([&] { return (!e->gameObject()->activeSelf() || e->IsPushEffect()) || (++frames, false); },
                              b.Frames(budget));
    return back ? float(frames + 1) / 60.0f : -1;
}

struct Case {
    const char* name;
    int heroId;
    int effectId;
    // Sets the skill up and casts it; the effect is expected within `within` seconds.
    std::function<void(HeroBattle&)> cast;
    float within;
    // The class, the place and the time it must be shown for.
    std::function<void(HeroBattle&, BaseEffect*)> check;
    float liveTime;
};
} // namespace

TEST_F(HeroSkillEffectsTest, EachSkillTakesItsEffectShowsItForItsTimeAndGivesItBack) {
    BaseEnemy* victim = nullptr;
    engine::Vec3 fellAt;
    const std::vector<Case> cases = {
        {"Zevire's smash, mirrored to his side", ZEVIRE, 192,
         [&](HeroBattle& b) {
             b.SetSkill<ZevireSkill3>(3, At::FIRST);
             b.LockAllBut(3);
             victim = b.EnemyAt({0.6f, 0, 0});
             victim->maxHealth = victim->health = 1e6f;
         },
         20,
         [&](HeroBattle& b, BaseEffect* e) {
             EXPECT_TRUE(dynamic_cast<ZevireSkill3Effect*>(e));
             const bool flipped = b.hero->movementModule.IsFlip();
             EXPECT_FLOAT_EQ(e->gameObject()->localScale().x, flipped ? -1.0f : 1.0f);
             EXPECT_EQ(e->gameObject()->position().x > b.hero->Position().x, flipped) << "in front of him";
             b.hero->skillModule.GetSkill(3)->SetData(-1);  // no second smash while this one is timed
         },
         0.6f},
        {"Dorov's mark, exploding where its enemy fell", DOROV, 193,
         [&](HeroBattle& b) {
             b.SetSkill<DorovSkill2>(2, At::FIRST);
             b.LockAllBut(2);
             victim = b.EnemyAt({3, 1.5f, 0});
             victim->EventGetAttacked(1, DamageType::DIRECT, AttackType::RANGED, b.hero, victim);
             fellAt = victim->Position();
             Kill(victim, nullptr);
         },
         1,
         [&](HeroBattle&, BaseEffect* e) {
             auto* burst = dynamic_cast<MagicExplodeEffect*>(e);
             ASSERT_TRUE(burst);
             EXPECT_LT(Dist2D(burst->position, fellAt), 1e-3f);
             EXPECT_LT(Dist2D(e->gameObject()->FindChild("positionGo")->position(), fellAt), 1e-3f);
             ASSERT_TRUE(e->gameObject()->FindChild("bodyPositionGo"));
         },
         0.5f},  // the record's time_per_time
        {"Ruve's ball, landing", RUVE, 115,
         [&](HeroBattle& b) {
             b.SetSkill<RuveSkill3>(3, At::FIRST);
             b.LockAllBut(3);
             victim = b.EnemyAt({0.6f, 0, 0});
             victim->maxHealth = victim->health = 1e6f;
         },
         10,
         [&](HeroBattle& b, BaseEffect* e) {
             EXPECT_TRUE(dynamic_cast<ImpactEffect*>(e));
             auto* s3 = dynamic_cast<RuveSkill3*>(b.hero->skillModule.GetSkill(3));
             ASSERT_TRUE(s3);
             EXPECT_LT(Dist2D(e->gameObject()->position(), s3->position), 1e-3f) << "where the ball lands";
             s3->SetData(-1);
         },
         1.0f},
        {"Thraldin rising again", THRALDIN, 195,
         [&](HeroBattle& b) {
             auto* s3 = b.SetSkill<ThraldinSkill3>(3, At::LAST);
             for (float& v : s3->mySkill->ratios) v = 100;
             fellAt = b.hero->Position();
             Kill(b.hero, nullptr);
         },
         4,
         [&](HeroBattle&, BaseEffect* e) {
             EXPECT_TRUE(dynamic_cast<ThraldinRebornEffect*>(e));
             EXPECT_LT(Dist2D(e->gameObject()->position(), fellAt), 1e-3f);
         },
         1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeroBattle b(c.heroId);
        ASSERT_TRUE(b.hero);
        victim = nullptr;
        PoolWatch watch(c.effectId);
        c.cast(b);
        BaseEffect* e = watch.NextTaken(b, b.Frames(c.within));
        ASSERT_TRUE(e) << "effect " << c.effectId << " taken from the pool";
        c.check(b, e);
        EXPECT_NEAR(ShownFor(b, e, c.liveTime + 1), c.liveTime, 2.5f / 60) << "shown for its time, then given back";
        EXPECT_TRUE(e->IsPushEffect()) << "back in the pool";
        if (victim) b.Clear(victim);
    }
}

// Every hero shows its standing-up picture where it starts a life: at its revival as at its placement.
TEST_F(HeroSkillEffectsTest, AHeroRisingShowsItsRebornEffect) {
    for (int heroId : {THRALDIN, DOROV}) {
        SCOPED_TRACE(heroId);
        HeroBattle b(heroId);
        ASSERT_TRUE(b.hero);
        ASSERT_EQ(b.hero->rebornEffect, 194);
        if (auto* s3 = dynamic_cast<ThraldinSkill3*>(b.hero->skillModule.GetSkill(3))) s3->SetData(-1);
        PoolWatch watch(194);
        Kill(b.hero, nullptr);
        ASSERT_TRUE(b.hero->isDead);
        BaseEffect* e = watch.NextTaken(b, b.Frames(b.hero->timeRevive + 2));
        ASSERT_TRUE(e) << "taken at the revival";
        EXPECT_FALSE(b.hero->isDead);
        EXPECT_TRUE(dynamic_cast<HeroRebornEffect*>(e));
        EXPECT_LT(Dist2D(e->gameObject()->position(), b.hero->Position()), 1e-3f);
        EXPECT_NEAR(ShownFor(b, e, 3), 1.0f, 2.5f / 60);
    }
}
