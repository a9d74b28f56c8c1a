// Arrows: the arc reaches the target, only the target is hit, a lost target is never hit (also
// in its next life), a landed arrow lies and returns.
#include "tests/battle/bullets/BulletWorld.h"

#include "battle/core/bullets/projectiles/Arrow.h"
#include "battle/core/effects/visual/TextEffect.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/BulletIdConstants.h"

using namespace bullettest;

namespace {
class ArrowTest : public BulletWorld {
protected:
    // Takes an arrow from the pool, places it and then starts it; the place must come first, since
    // Init has no argument for the start of the flight. The callback keeps the raw pointer to
    // finished, so the vector has to outlive the flight, and null is allowed for tests that do not
    // need the reports.
    Arrow* Fire(BaseUnit* shooter, BaseUnit* target, float timeFly, std::vector<BaseUnit*>* finished,
                engine::Vec3 from = {0, 0, 0}) {
        auto* a = Take<Arrow>(BulletIdConstants::ARROW);
        a->SetPosition(from);
        a->Init(20, timeFly, shooter, target, [finished](BaseUnit* u) {
            if (finished) finished->push_back(u);
        }, 0.5f);
        return a;
    }
};
} // namespace

TEST_F(ArrowTest, ArcReachesAndHitsItsTargetOnce) {
    // A level shot, one up and to the left, and one straight down, where the arc has no sideways
    // travel.
    struct Case {
        engine::Vec3 from, to;
        float timeFly;
    } cases[] = {{{0, 0, 0}, {6, 0, 0}, 0.8f}, {{0, 0, 0}, {-5, 3, 0}, 1.0f}, {{0, 0, 0}, {0, -4, 0}, 0.6f}};
    for (const Case& k : cases) {
        auto* shooter = MakeUnit<DummyAlly>(engine::Vec3{30, 30, 0});
        auto* target = MakeUnit(k.to);
        std::vector<BaseUnit*> finished;
        Arrow* a = Fire(shooter, target, k.timeFly, &finished, k.from);
        // The small margin lets the flight finish but stays below the 0.5 s lying time, so an
        // arrow already pooled here must have hit and not landed.
        Seconds(k.timeFly + 0.2f);
        EXPECT_EQ(target->hits, 1) << "to " << k.to.x << "," << k.to.y;
        EXPECT_EQ(target->lastAttacker, shooter);
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished[0], target);
        EXPECT_TRUE(a->IsPushToPool()) << "a hit returns the arrow at once";
        Seconds(1);
        EXPECT_EQ(target->hits, 1) << "no landing after a hit";
        // The units are removed and a frame is run so that the next arrow starts in a field
        // without them.
        engine::Object::Destroy(target->gameObject());
        engine::Object::Destroy(shooter->gameObject());
        Frames(1);
    }
}

TEST_F(ArrowTest, ArrowHitsNoUnitButItsTarget) {
    auto* target = MakeUnit(engine::Vec3{6, 0, 0});
    // It stands on the same spot as the target, so the arrow meets both and can tell them apart
    // only by knowing which one it was fired at.
    auto* other = MakeUnit(engine::Vec3{6, 0, 0}, 100, false, 0.6f);
    Fire(nullptr, target, 0.8f, nullptr);
    Seconds(1.5f);
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(other->hits, 0);
}

TEST_F(ArrowTest, LostTargetIsNeverHitAndTheArrowLands) {
    enum class Loss { Dies, Pooled, PooledAndReused, Destroyed };
    for (Loss loss : {Loss::Dies, Loss::Pooled, Loss::PooledAndReused, Loss::Destroyed}) {
        auto* target = MakeUnit(engine::Vec3{6, 0, 0});
        std::vector<BaseUnit*> finished;
        Arrow* a = Fire(nullptr, target, 0.8f, &finished);
        // A quarter of the way through the 0.8 s flight, so that the target is lost in the air.
        Seconds(0.2f);
        switch (loss) {
        case Loss::Dies: target->health = 0; target->isDead = true; break;
        case Loss::Pooled: target->gameObject()->SetActive(false); break;
        // The hard case: the pointer is the same and the object is active and alive again. Only a
        // check of which life the arrow was fired at can tell this unit from the old one.
        case Loss::PooledAndReused:
            target->gameObject()->SetActive(false);
            target->gameObject()->SetActive(true);
            target->Init();  // the same object comes back as a new enemy, right where the arrow lands
            break;
        case Loss::Destroyed: engine::Object::Destroy(target->gameObject()); break;
        }
        // One second in all: the landing at 0.8 s is past and the 0.5 s of lying is not over, so
        // the arrow must be still but not yet pooled.
        Seconds(0.8f);
        // A destroyed target must not be read any more, so its hits are left unchecked.
        if (loss != Loss::Destroyed) {
            EXPECT_EQ(target->hits, 0) << int(loss);
        }
        ASSERT_EQ(finished.size(), 1u) << int(loss);
        EXPECT_EQ(finished[0], nullptr) << "a landing reports no unit";
        EXPECT_FALSE(a->IsPushToPool()) << "the arrow lies in the ground";
        EXPECT_FALSE(a->flying);
        // A lying arrow keeps the depth rule of the field, with z at a tenth of its y.
        EXPECT_NEAR(a->Position().z, a->Position().y / 10, 1e-4);
        Seconds(0.6f);
        EXPECT_TRUE(a->IsPushToPool()) << "returned after timeDelayPush";
        if (loss != Loss::Destroyed) engine::Object::Destroy(target->gameObject());
        Frames(1);
    }
}

TEST_F(ArrowTest, DelayedStopAfterAHitDoesNotReturnTheReusedArrow) {
    auto* target = MakeUnit(engine::Vec3{3, 0, 0});
    Arrow* a = Fire(nullptr, target, 0.5f, nullptr);
    // Shorter than the 0.5 s flight: the hit comes a little before the end of the arc, and the
    // arrow is already free while its planned landing is still ahead.
    Seconds(0.45f);
    ASSERT_TRUE(a->IsPushToPool());
    auto* again = Take<Arrow>(BulletIdConstants::ARROW);
    // The rest of the test makes sense only if the pool hands out the same object.
    ASSERT_EQ(again, a);
    again->SetPosition({0, 0, 0});
    // This form of Init flies to a point and has no target.
    again->Init(1.0f, engine::Vec3{-4, 0, 0});
    // 0.75 s after the first shot, past the landing once planned for 0.5 s. If that step had
    // survived the return, it would have stopped the new flight.
    Seconds(0.3f);
    EXPECT_FALSE(again->IsPushToPool()) << "the first flight's steps were cancelled";
    EXPECT_TRUE(again->flying);
}

namespace {
// An arrow of kind T made as its templates make arrows: a body under gravity, a trigger circle and
// a sprite.
template <class T>
T* MakeArrowOf(BulletSpawner* spawner) {
    engine::Object* o = engine::Object::Create("arrow", spawner->gameObject());
    auto* rb = o->AddComponent<engine::Rigidbody2D>();
    rb->SetMass(1);
    auto* c = o->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(0.1f);
    c->SetTrigger(true);
    o->AddComponent<engine::SpriteRenderer>();
    // Added last, when the body, circle and sprite it works with are already on the object.
    T* a = o->AddComponent<T>();
    a->state = {"Bullets/bullet_0", "Bullets/bullet_0"};
    return a;
}
} // namespace

// The killing arrow: a non-boss dies outright with the "headshot" word over it, a boss takes the
// plain hit; neither hit is reported to the shooter's landing callback.
TEST_F(ArrowTest, ADeadArrowKillsANonBossOutrightAndABossTakesThePlainHit) {
    struct Case {
        bool boss;
        bool dies;
        // Read for the boss alone; an enemy that dies is judged by its death.
        float lost;
    } cases[] = {{false, true, 1e6f}, {true, false, 20}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.boss ? "boss" : "enemy");
        auto* shooter = MakeUnit<DummyAlly>(engine::Vec3{30, 30, 0});
        // A million health, so that 20 plain damage cannot kill and a death proves the outright
        // kill.
        auto* target = MakeUnit(engine::Vec3{5, 0, 0}, 1e6f);
        if (k.boss) target->myType.push_back(UnitType::BOSS);
        auto* a = MakeArrowOf<DeadArrow>(spawner);
        a->SetPosition({0, 0, 0});
        int reported = 0;
        a->Init(20, 0.8f, shooter, target, [&](BaseUnit*) { ++reported; }, 0.5f);
        Seconds(1.0f);
        EXPECT_EQ(target->hits, 1);
        EXPECT_EQ(target->IsDeath(), k.dies);
        if (!k.dies) EXPECT_NEAR(target->maxHealth - target->health, k.lost, 1e-3f);
        EXPECT_EQ(reported, 0) << "a hit is not reported";
        bool word = false;
        // The word is looked for among the children of the effects object. Inactive ones are
        // ignored, since a pooled word stays there after its use.
        for (engine::Object* o : effects->gameObject()->children())
            if (auto* w = o->GetComponent<TextEffect>(); w && o->activeSelf()) word = true;
        EXPECT_EQ(word, k.dies) << "the headshot word";
        // Switches off a word left from this case, which would otherwise be found in the next one,
        // where the boss must show none.
        for (engine::Object* o : effects->gameObject()->children()) o->SetActive(false);
        engine::Object::Destroy(target->gameObject());
        engine::Object::Destroy(shooter->gameObject());
        Frames(1);
    }
}

// A gad that lands fades out over 0.4 s after its lying time, then returns; one that hits goes at
// once.
TEST_F(ArrowTest, ALandedGadFadesOutBeforeItReturns) {
    auto* gone = MakeUnit(engine::Vec3{5, 0, 0});
    auto* g = MakeArrowOf<Gad>(spawner);
    g->SetPosition({0, 0, 0});
    g->Init(20, 0.8f, nullptr, gone, nullptr, 0.5f);
    // Removed straight after the shot, so there is nothing to hit and the gad has to land.
    engine::Object::Destroy(gone->gameObject());  // lost: it lands
    auto* r = g->gameObject()->GetComponent<engine::SpriteRenderer>();
    // Landing at 0.8 s plus 0.5 s of lying makes 1.3 s; this is 0.05 s into the fade.
    Seconds(0.8f + 0.5f + 0.05f);
    EXPECT_FALSE(g->IsPushToPool());
    // Now 0.2 s into a fade of 0.4 s, so alpha is about a half and the wide bounds leave room for
    // frame steps. The next wait ends at 1.8 s, after the fade is over at 1.7 s.
    Seconds(0.15f);
    EXPECT_GT(r->alpha(), 0.2f) << "fading, not gone at once";
    EXPECT_LT(r->alpha(), 0.9f);
    Seconds(0.3f);
    EXPECT_TRUE(g->IsPushToPool());

    // Started again directly on the same object. The fade left it transparent, so Init has to
    // restore alpha or the next flight would not be seen.
    g->Init(20, 0.8f, nullptr, nullptr, nullptr, 0.5f);
    EXPECT_FLOAT_EQ(r->alpha(), 1.0f) << "shown again in its next flight";

    auto* hit = MakeUnit(engine::Vec3{5, 0, 0});
    g = MakeArrowOf<Gad>(spawner);
    g->SetPosition({0, 0, 0});
    g->Init(20, 0.8f, nullptr, hit, nullptr, 0.5f);
    Seconds(1.0f);
    EXPECT_EQ(hit->hits, 1);
    EXPECT_TRUE(g->IsPushToPool()) << "a hit returns it at once";
}
