// The healing ward: heals who stands in it, cleanses and shields who it was dropped on, and
// leaves no healing effect on any unit once it ends, however it ends.
#include "tests/battle/bullets/BulletWorld.h"

#include "battle/core/bullets/areas/HealingWard.h"
#include "battle/core/bullets/status/HealingEffect.h"
#include "foundation/core/BulletIdConstants.h"

using namespace bullettest;

namespace {
// Units are placed, a ward is dropped on or near them, time is stepped, and the healing effect and
// health are read from the units. Drop launches the ward and Healing asks for its effect, so the
// tests differ in who stands where, when someone moves and how the ward ends. The ward's radius is
// 1.5, and the positions are chosen against it.
class WardTest : public BulletWorld {
protected:
    HealingWard* Drop(engine::Vec3 at, float liveTime, float immortalTime = 0, float heal = 10) {
        auto* w = Take<HealingWard>(BulletIdConstants::HEALING_WARD);
        w->SetPosition(at);
        w->healPerSec = heal;
        // Position and heal amount are set before Init starts the ward.
        w->Init(1.5f, liveTime, immortalTime);
        return w;
    }
    static bool Healing(BaseUnit* u) { return u->HasEffect(8); }
};
} // namespace

TEST_F(WardTest, HealsHurtUnitsInsideOnlyAndStopsWhenTheyLeave) {
    auto* hurt = MakeUnit<DummyAlly>(engine::Vec3{0.5f, 0, 0});
    hurt->health = 50;
    auto* full = MakeUnit<DummyAlly>(engine::Vec3{-0.5f, 0, 0});
    auto* outside = MakeUnit<DummyAlly>(engine::Vec3{5, 0, 0});
    outside->health = 50;
    auto* enemy = MakeUnit(engine::Vec3{0, 0.5f, 0});
    Drop({0, 0, 0}, 10);
    Seconds(2.1f);
    // Two heals of 10 in 2.1 s take 50 to 70, so there is none at the moment of entering.
    EXPECT_FLOAT_EQ(hurt->health, 70) << "a heal a second";
    EXPECT_FLOAT_EQ(full->health, 100);
    EXPECT_TRUE(Healing(full)) << "carries the effect, which waits until it is hurt";
    EXPECT_FLOAT_EQ(outside->health, 50);
    EXPECT_FALSE(Healing(enemy)) << "ALLY_ONLY";
    hurt->gameObject()->SetPosition({5, 5, 0});
    // Leaving is noticed by the running world and not by SetPosition, so frames must pass before
    // the effect is looked for.
    Frames(2);
    EXPECT_FALSE(Healing(hurt));
    Seconds(2);
    EXPECT_FLOAT_EQ(hurt->health, 70);
}

TEST_F(WardTest, NoHealingIsLeftWhenTheWardEnds) {
    enum class End { Fades, ClearedByPool, EndOfBattleFade, ObjectDeactivated };
    for (End end : {End::Fades, End::ClearedByPool, End::EndOfBattleFade, End::ObjectDeactivated}) {
        auto* a = MakeUnit<DummyAlly>(engine::Vec3{0.3f, 0, 0});
        auto* b = MakeUnit<DummyAlly>(engine::Vec3{-0.3f, 0, 0});
        a->health = b->health = 10;
        HealingWard* w = Drop({0, 0, 0}, 3);
        Seconds(1.2f);
        ASSERT_TRUE(Healing(a) && Healing(b)) << int(end);
        switch (end) {
        // 1.2 s have passed, so 2 s more carry the ward over its 3 s of life; the other endings
        // cut it short.
        case End::Fades: Seconds(2.0f); break;
        case End::ClearedByPool: spawner->PushAllBulletActive(); break;
        case End::EndOfBattleFade: w->Fade(); break;
        case End::ObjectDeactivated: w->gameObject()->SetActive(false); break;
        }
        Frames(2);
        EXPECT_FALSE(Healing(a)) << int(end);
        EXPECT_FALSE(Healing(b)) << int(end);
        float ha = a->health;
        Seconds(3);
        EXPECT_FLOAT_EQ(a->health, ha) << "no heal after the ward is gone, " << int(end);
        // The ward must have let go of its units before they are destroyed below, or it would keep
        // entries for objects that are gone.
        EXPECT_EQ(w->HealedCount(), 0);
        Seconds(1);
        engine::Object::Destroy(a->gameObject());
        engine::Object::Destroy(b->gameObject());
        // Here the object was switched off directly and not through the pool, so the ward is
        // handed back by hand before the next Drop.
        if (end == End::ObjectDeactivated) w->PushBullet();
        Frames(1);
    }
}

TEST_F(WardTest, TwoWardsGiveOneEffectAndLeavingEitherEndsIt) {
    auto* u = MakeUnit<DummyAlly>(engine::Vec3{0, 0, 0});
    u->health = 10;
    Drop({0.5f, 0, 0}, 10);
    Drop({-0.5f, 0, 0}, 10);
    Frames(3);
    EXPECT_EQ(u->GetEffects(8).size(), 1u);
    // 1.3 from the first ward and 2.3 from the second, against a radius of 1.5. The one effect is
    // shared and not counted per ward, so leaving either takes it away.
    u->gameObject()->SetPosition({1.8f, 0, 0});  // out of the second ward, still in the first
    Frames(2);
    EXPECT_FALSE(Healing(u));
}

TEST_F(WardTest, PlacementWindowShieldsOnlyThoseItWasDroppedOn) {
    auto* first = MakeUnit<DummyAlly>(engine::Vec3{0, 0, 0});
    auto* late = MakeUnit<DummyAlly>(engine::Vec3{5, 0, 0});
    Drop({0, 0, 0}, 10, 2.0f);
    Seconds(0.5f);
    // At 0.5 s the 0.2 s placement window is over, so this unit gets the healing without the
    // shield.
    late->gameObject()->SetPosition({0.4f, 0, 0});
    Frames(2);
    EXPECT_TRUE(first->isImportal) << "dropped on: immortal";
    EXPECT_FALSE(late->isImportal) << "walked in after 0.2 s: healed only";
    EXPECT_TRUE(Healing(late));
    // A little over 2.5 s since the drop, past the 2 s of immortality.
    Seconds(2.0f);
    EXPECT_FALSE(first->isImportal) << "the immortality ends with its time";

    auto* none = MakeUnit<DummyAlly>(engine::Vec3{10, 10, 0});
    Drop({10, 10, 0}, 10, 0);
    Frames(3);
    EXPECT_FALSE(none->isImportal) << "immortalTime 0 gives none";
}
