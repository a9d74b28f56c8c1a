// The giant of the item bag lands with a stomp that holds the enemies under it: a resistance break,
// which sets the enemy's stun itself for the stomp's time and lets it go when it ends. The break
// leaves an enemy as the plain stun does, and holds only the living.
#include <gtest/gtest.h>

#include <vector>

#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "engine/core/Runtime.h"
#include "tests/battle/enemies/EnemyTestKit.h"
#include "tests/battle/interface/GiantFromBag.h"

using namespace enemytest;

namespace {

constexpr int PLAIN_STUN = 12;
constexpr int STOMP = 165;

class LandingStun : public EnemyFixture {
protected:
    bool Until(const std::function<bool()>& done, float seconds) {
        return h->StepUntil(done, int64_t(seconds * kFps));
    }
    // An enemy held in place by a blocker, with health to spare.
    BaseEnemy* HeldEnemy(engine::Vec3 at, TestBlocker** by = nullptr) {
        BaseEnemy* e = Spawn(0, {at, at + engine::Vec3{8, 0, 0}});
        if (!e) return nullptr;
        e->maxHealth = e->health = 100000;
        TestBlocker* b = TestBlocker::Make(at + engine::Vec3{0.3f, 0, 0});
        b->Hold(e);
        if (by) *by = b;
        return e;
    }
    ResistanceBreakEffect* BreakOn(BaseUnit* u) {
        for (ResistanceBreakEffect* e : h->Runtime()->FindObjectsOfType<ResistanceBreakEffect>(true))
            if (e->IsAttached() && e->Target() == u) return e;
        return nullptr;
    }
};

TEST_F(LandingStun, TheGiantsStompHoldsTheEnemiesUnderItForItsTime) {
    const engine::Vec3 at{-2, 1, 0};
    TestBlocker* ally = nullptr;
    BaseEnemy* under = HeldEnemy(at, &ally);
    BaseEnemy* aside = HeldEnemy(at + engine::Vec3{0, 4, 0});
    ASSERT_TRUE(under && aside);
    Roroz* giant = battletest::SummonGiantFromBag(at);
    ASSERT_TRUE(giant) << "the item takes the giant from the hero pool";
    ResistanceBreakEffect* stomp = nullptr;
    ASSERT_TRUE(Until([&] { return (stomp = BreakOn(under)) != nullptr; }, 2)) << "the stomp stuns nobody";
    EXPECT_TRUE(under->isStun());
    EXPECT_FALSE(BreakOn(aside)) << "only what lies under the stomp";
    EXPECT_FALSE(aside->isStun());
    EXPECT_FALSE(ally->isStun() || BreakOn(ally)) << "the player's side under the stomp is spared";
    EXPECT_FALSE(giant->isStun() || BreakOn(giant));
    const float time = stomp->liveTime;
    ASSERT_GT(time, 0.0f) << "the stomp's time comes from the giant's skill table";
    // Held while it lasts, free once it ends.
    Frames(int(time * kFps * 0.5f));
    EXPECT_TRUE(under->isStun());
    EXPECT_EQ(BreakOn(under), stomp);
    ASSERT_TRUE(Until([&] { return !BreakOn(under); }, time));
    EXPECT_FALSE(under->isStun()) << "the break lets its enemy go";
}

// Twin enemies, one stunned by the plain stun and one by the stomp's break for the same time: while
// it lasts both stand still, and once it ends both are in the same state: free, a walker walking
// on, a blocked one still in its fight with its blocker.
TEST_F(LandingStun, TheStompsBreakLeavesAnEnemyAsThePlainStunDoes) {
    struct Case {
        const char* name;
        bool blocked;
    };
    for (const Case c : {Case{"walking", false}, Case{"blocked", true}}) {
        SCOPED_TRACE(c.name);
        const float y = c.blocked ? 3.0f : -3.0f;
        BaseEnemy* twins[2] = {};
        TestBlocker* blockers[2] = {};
        for (int i = 0; i < 2; ++i) {
            const engine::Vec3 at{-6, y + 1.5f * float(i), 0};
            twins[i] = Spawn(0, {at, at + engine::Vec3{12, 0, 0}});
            ASSERT_TRUE(twins[i]);
            twins[i]->maxHealth = twins[i]->health = 100000;
        }
        Frames(kFps / 2);
        for (int i = 0; i < 2 && c.blocked; ++i) {
            blockers[i] = TestBlocker::Make(twins[i]->Position() + engine::Vec3{0.3f, 0, 0});
            blockers[i]->Hold(twins[i]);
        }
        Frames(kFps / 2);
        engine::Vec3 held[2];
        for (int i = 0; i < 2; ++i) {
            auto* fx = EffectSpawner::Instance()->GetEffect<DynamicEffect>(i == 0 ? PLAIN_STUN : STOMP);
            ASSERT_TRUE(fx);
            fx->SetData(1.0f, twins[i]->Position(), twins[i], 1, false);
            fx->Init();
            EXPECT_TRUE(twins[i]->isStun()) << i;
            held[i] = twins[i]->Position();
        }
        Frames(kFps * 9 / 10);
        for (int i = 0; i < 2; ++i)
            EXPECT_LT(engine::Vec2::Distance(twins[i]->Position().xy(), held[i].xy()), 1e-3f) << i;
        Frames(kFps / 5);
        for (int i = 0; i < 2; ++i) held[i] = twins[i]->Position();
        Frames(kFps);
        const float walked[2] = {engine::Vec2::Distance(twins[0]->Position().xy(), held[0].xy()),
                                 engine::Vec2::Distance(twins[1]->Position().xy(), held[1].xy())};
        for (int i = 0; i < 2; ++i) {
            EXPECT_FALSE(twins[i]->isStun()) << i;
            EXPECT_EQ(twins[i]->IsMoveTag(), !c.blocked) << i;
            if (c.blocked) {
                EXPECT_TRUE(twins[i]->IsMeleeAttack()) << i << " gave its fight up";
                EXPECT_EQ(twins[i]->target.Get(), blockers[i]) << i;
            } else {
                EXPECT_TRUE(twins[i]->IsMove()) << i;
                EXPECT_GT(walked[i], 0.5f) << i << " stands idle";
            }
        }
        EXPECT_EQ(twins[0]->AIState, twins[1]->AIState);
        EXPECT_NEAR(walked[0], walked[1], 1e-3f);
        for (int i = 0; i < 2; ++i) {
            twins[i]->gameObject()->SetActive(false);
            if (blockers[i]) blockers[i]->gameObject()->SetActive(false);
        }
        Frames(2);
    }
}

// A break that reaches a corpse is refused, as the plain stun is: the corpse is not held and
// carries no effect into the pool.
TEST_F(LandingStun, TheBreakDoesNotHoldACorpse) {
    BaseEnemy* e = Spawn(0, {{0, 0, 0}, {6, 0, 0}});
    ASSERT_TRUE(e);
    e->EventTakeDamage(1e6f, DamageType::DIRECT, AttackType::MELEE, nullptr, e);
    ASSERT_TRUE(e->IsDeath());
    for (int id : {PLAIN_STUN, STOMP}) {
        SCOPED_TRACE(id);
        auto* fx = EffectSpawner::Instance()->GetEffect<DynamicEffect>(id);
        ASSERT_TRUE(fx);
        fx->SetData(2.0f, e->Position(), e, 1, false);
        fx->Init();
        EXPECT_FALSE(fx->isAcceptable);
        EXPECT_FALSE(fx->IsAttached());
        EXPECT_FALSE(e->isStun());
        EXPECT_TRUE(e->myEffects.empty());
    }
}

}  // namespace
