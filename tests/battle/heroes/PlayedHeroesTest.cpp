// Heroes in a battle played as the stronger plan plays it at top progress: its quick hands cast
// each hero's button skill through the skill button, and what the skill puts on the field shows
// there (Thraldin's cleansing and guard circles); a hero who throws at range (Zerovor's spear) does
// so at the enemies beyond his melee circle.
#include <gtest/gtest.h>

#include <functional>

#include "battle/core/bullets/BaseBullet.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/ThrownBullets.h"
#include "battle/core/effects/protect/ProtectEffects.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/heroes/thraldin/Thraldin.h"
#include "tests/battle/harness/CampaignProof.h"
#include "tests/battle/harness/PlainPlayers.h"
#include "tests/battle/heroes/HeroBattleFixture.h"

namespace {

using namespace battletest;

class PlayedHeroesTest : public herotest::HeroTablesTest {};

// A bullet of class T out of the pool just now.
template <class T>
bool OnField(const BaseHero* shooter = nullptr) {
    auto* pool = BulletSpawner::Instance();
    if (!pool) return false;
    for (auto* b : pool->gameObject()->GetComponentsInChildren<BaseBullet>())
        if (dynamic_cast<T*>(b) && !b->isPooled && (!shooter || b->Shooter() == shooter)) return true;
    return false;
}

TEST_F(PlayedHeroesTest, TheStrongerPlansHandsReachWhatEachHeroPutsOnTheField) {
    struct Case {
        const char* what;
        int heroId;
        std::function<bool(BaseHero&)> seen;
    };
    const Case cases[] = {
        {"Thraldin's cleansing circle", 6, [](BaseHero&) { return OnField<RemoveDebuff>(); }},
        {"Thraldin's guard circle", 6,
         [](BaseHero& h) {
             auto* s0 = dynamic_cast<Skill::ThraldinSkill0*>(h.skillModule.GetSkill(0));
             return s0 && s0->LiveCircle() && OnField<CircleBuff>();
         }},
        {"Zerovor's spear", 12, [](BaseHero& h) { return OnField<Spear>(&h); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleOptions o;
        o.mapId = 2;
        o.seed = 1;
        o.heroes = {c.heroId};
        o.progress = TopPlayer().progress;
        BattleHarness h(o);
        h.Start();
        ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
        PlainRule rule = RuleOf(PlainPlayer::STRONG);
        rule.heroes = {c.heroId};
        ScriptedPlayer p = PlanFor(h, rule);
        BaseHero* hero = HeroSpawner::Instance()->GetHeroActive(c.heroId);
        ASSERT_TRUE(hero);
        bool seen = false;
        for (int64_t frame = 0; frame < 60LL * 60 * 8 && !seen && h.Step(&p); ++frame) seen = c.seen(*hero);
        EXPECT_TRUE(seen) << "never on the field (" << p.skillCasts << " casts in " << h.Result().frames << " frames)";
    }
}

} // namespace
