// The ring menu's ghost tower, the two motion helpers of the battle templates, and taps on the
// map's tappable hazards through the real input routing (mouse, battle camera, HUD).
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/controls/StartWaveButton.h"
#include "battle/interface/controls/TowerOption.h"
#include "battle/interface/environments/hazards/FrozenFlower.h"
#include "battle/interface/environments/hazards/PinealExplode.h"
#include "battle/interface/hud/Instruction.h"
#include "battle/interface/hud/MotionHelpers.h"
#include "battle/interface/hud/RangeIndicator.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/TowerSpawner.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

using ACTION = TowerOption::ACTION;

// The helpers look their object up again on each call instead of keeping a pointer. Circle() gives
// null while the range widget does not exist, so a test asserts on it before reading its fields.
class RingPreviewTest : public InterfaceTest {
public:
    TowerOption* Ring() { return TowerOption::Instance(); }
    TowerButton* Btn(int i) { return Ring()->myButton[size_t(i)]; }
    RangeIndicator* Circle() {
        engine::Object* o = Widget("Range");
        return o ? o->GetComponent<RangeIndicator>() : nullptr;
    }
    static float FirstAlpha(BaseTower* t) {
        // Passing true matters because the alpha is also read from towers that have gone back to
        // the pool and are switched off. Without a renderer the result is -1, which the check for
        // a positive starting alpha turns into a failure.
        auto rs = t->gameObject()->GetComponentsInChildren<engine::Renderer>(true);
        return rs.empty() ? -1 : rs.front()->alpha();
    }
};

// Walks one spot through each way a ghost can end: swapped for another tower, dropped with the
// ring, and replaced by the built tower. The ghost pointers are read again after the ghosts have
// left, which relies on the pool keeping its towers alive.
TEST_F(RingPreviewTest, FirstBuildPressShowsAGhostThatLeavesOnConfirmAnotherPressOrClose) {
    Open();
    TowerPointController* spot = Spots()[1];
    const engine::Vec3 at = spot->gameObject()->position();
    TapWorld(at);
    ASSERT_TRUE(Ring()->IsOpen());
    const int gold = Gameplay::GameData::Instance().Gold();
    // The pool's next archer tower is the one the ghost will be.
    const float fullAlpha = FirstAlpha(TowerSpawner::Instance()->Peek(0, 0, 0));
    // With an alpha of zero the later comparisons would hold for a ghost and for a full tower
    // alike, so the test stops here.
    ASSERT_GT(fullAlpha, 0);

    Btn(0)->PressButton();
    BaseTower* ghost = Ring()->PreviewTower();
    ASSERT_TRUE(ghost) << "the first press puts a ghost tower on the spot";
    EXPECT_EQ(ghost->id, 0);
    EXPECT_TRUE(ghost->gameObject()->activeInHierarchy());
    EXPECT_LT(engine::Vec2::Distance(ghost->Position().xy(), at.xy()), 1e-4f);
    EXPECT_FALSE(ghost->IsInService()) << "a ghost is never readied: it does not shoot";
    EXPECT_FALSE(spot->myTower) << "the spot is still empty";
    // The first press is only a choice. No gold may leave before the second press on the same
    // button confirms it.
    EXPECT_EQ(Gameplay::GameData::Instance().Gold(), gold);
    // The expected value is the tower's own alpha times the factor, not the factor alone, so it
    // also holds for a sprite that is not fully opaque to begin with.
    EXPECT_NEAR(FirstAlpha(ghost), fullAlpha * TowerOption::GHOST_ALPHA, 1e-4f) << "drawn see-through";
    ASSERT_TRUE(Circle());
    EXPECT_TRUE(Circle()->Shown()) << "with its range circle";
    EXPECT_NEAR(Circle()->radius, ghost->maxAttackRange, 1e-4f);
    ASSERT_TRUE(Instruction::Instance());
    EXPECT_TRUE(Instruction::Instance()->gameObject()->activeSelf()) << "and the information panel";

    // Another tower's press swaps the ghost; the first one goes back to the pool, opaque again.
    Btn(2)->PressButton();
    BaseTower* second = Ring()->PreviewTower();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->id, 2);
    EXPECT_FALSE(ghost->gameObject()->activeSelf());
    // The tower is reused, so a faded alpha left on it would show up later on a tower that was
    // really built. The final check on the confirmed tower looks for the same thing.
    EXPECT_NEAR(FirstAlpha(ghost), fullAlpha, 1e-4f);

    // Closing the ring (a tap on empty ground) removes it and leaves the spot empty.
    TapWorld({0, -4.5f, 0});
    EXPECT_FALSE(Ring()->IsOpen());
    EXPECT_FALSE(Ring()->PreviewTower());
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_FALSE(spot->myTower);
    EXPECT_TRUE(spot->MarkerVisible());
    EXPECT_FALSE(Circle()->Shown());

    // A confirmation replaces the ghost by a real, readied tower drawn in full.
    TapWorld(at);
    Btn(0)->PressButton();
    ASSERT_TRUE(Ring()->PreviewTower());
    // Pressing the same button a second time confirms the choice, whereas button 2 after button 0
    // only swapped the ghost.
    Btn(0)->PressButton();
    EXPECT_FALSE(Ring()->PreviewTower());
    ASSERT_TRUE(spot->myTower);
    EXPECT_TRUE(spot->myTower->IsInService());
    EXPECT_NEAR(FirstAlpha(spot->myTower), fullAlpha, 1e-4f);
    // Goes through the whole list of active towers and not just this spot's, so a leftover
    // standing beside the real tower is caught too.
    for (BaseTower* t : TowerSpawner::Instance()->TowersActive())
        EXPECT_TRUE(t->IsInService()) << "no ghost left standing";
}

// ---- motion helpers ----

class MotionHelperTest : public InterfaceTest {
public:
    // Registers the JSON as a template and instantiates it as the game would, so the component is
    // found by its type name and its fields are read from the data. Returns null when the template
    // cannot be built, which callers must check.
    engine::Object* FromTemplate(const std::string& json) {
        // The counter gives each call its own path (ending in 0, 1, 2 and so on), so the cases of
        // one loop never share a registered template.
        const std::string path = "tests/motion_helper_" + std::to_string(made_++);
        auto t = engine::ObjectTemplate::FromJson(nlohmann::json::parse(json), path);
        if (!t) return nullptr;
        engine::Resources::AddTemplate(path, std::move(*t));
        engine::Object* parent = engine::Object::Create("Parent");
        // The parent stands away from the origin so that local and world positions differ. A
        // helper that wrote its offset as a world position would miss the expected local values by
        // this amount.
        parent->SetPosition({1, 2, 0.2f});
        return engine::Resources::Instantiate(path, parent);
    }

private:
    int made_ = 0;
};

TEST_F(MotionHelperTest, MoveCircleFollowsItsEllipseOrSwingOnGameTimeAndStopsAtSpeedZero) {
    Open();
    struct Case {
        const char* name;
        int type;
        bool reverse;
    } cases[] = {{"ellipse", 0, false}, {"swing", 1, false}, {"swing reversed", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pieces join into one object: for the third case the text ends in "moveCircleType":
        // 1, "isReverseMove": true}]}.
        engine::Object* o = FromTemplate(std::string(R"({"name": "mover", "components": [{"type": "MoveCircle",
            "speed": 2, "width": 1.5, "height": 0.5, "timeCounterInit": 0.25, "moveCircleType": )") +
                                         std::to_string(c.type) + ", \"isReverseMove\": " +
                                         (c.reverse ? "true" : "false") + "}]}");
        ASSERT_TRUE(o);
        auto* m = o->GetComponent<MoveCircle>();
        ASSERT_TRUE(m) << "the template names it";
        EXPECT_FLOAT_EQ(m->width, 1.5f);
        // One step runs before the counter is sampled, so the measured difference covers exactly
        // the 30 frames that follow, whatever the first frame does.
        rt->Step();
        const float t0 = m->timeCounter;
        rt->RunFrames(30);
        // 30 frames at 60 per second are 0.5 s, and at speed 2 the angle grows by 1.0, or by -1.0
        // when reversed.
        const float expected = float(30.0 / 60.0) * 2 * (c.reverse ? -1.0f : 1.0f);
        EXPECT_NEAR(m->timeCounter - t0, expected, 1e-3f);
        const engine::Vec3 p = o->localPosition();
        const float t = m->timeCounter;
        // Type 0 uses width across and height upwards; type 1 moves only vertically, with width as
        // its reach. In both, z is a tenth of y. At an angle of 1.25 the ellipse gives x of about
        // 0.47, y of about 0.47 and z of about 0.047.
        if (c.type == 0) {
            EXPECT_NEAR(p.x, std::cos(t) * 1.5f, 1e-4f);
            EXPECT_NEAR(p.y, std::sin(t) * 0.5f, 1e-4f);
            EXPECT_NEAR(p.z, std::sin(t) * 0.5f / 10, 1e-4f);
        } else {
            EXPECT_NEAR(p.x, 0, 1e-4f);
            EXPECT_NEAR(p.y, std::cos(t) * 1.5f, 1e-4f);
            EXPECT_NEAR(p.z, std::cos(t) * 1.5f / 10, 1e-4f);
        }
        // Game speed 0: it keeps still.
        engine::Time::SetTimeScale(0);
        rt->RunFrames(20);
        EXPECT_FLOAT_EQ(m->timeCounter, t);
        // The time scale is shared by the whole engine, so it must be back at 1 before the next
        // case measures its 30 frames.
        engine::Time::SetTimeScale(1);
        // Disabled it returns to the parent; enabled again it starts over from its first angle.
        m->SetEnabled(false);
        EXPECT_EQ(o->localPosition(), (engine::Vec3{0, 0, 0}));
        m->SetEnabled(true);
        // No frame runs between enabling and this check, so the angle has to be reset by the
        // enabling itself.
        EXPECT_FLOAT_EQ(m->timeCounter, 0.25f);
    }
}

TEST_F(MotionHelperTest, ForcusMovementDirectPointsTheObjectAlongItsVelocity) {
    Open();
    engine::Object* o = FromTemplate(R"({"name": "arrow", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "ForcusMovementDirect"}]})");
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->GetComponent<ForcusMovementDirect>());
    auto* body = o->GetComponent<engine::Rigidbody2D>();
    ASSERT_TRUE(body);
    // The expected up vectors have length one whatever the speed: (-1, -1) has length 1.4142,
    // which makes each part -0.7071.
    struct Case {
        engine::Vec2 velocity, up;
    } cases[] = {{{0, 3}, {0, 1}}, {{2, 0}, {1, 0}}, {{-1, -1}, {-0.7071f, -0.7071f}}};
    for (const Case& c : cases) {
        body->SetVelocity(c.velocity);
        rt->Step();
        EXPECT_NEAR(o->up().x, c.up.x, 1e-3f) << c.velocity.x << "," << c.velocity.y;
        EXPECT_NEAR(o->up().y, c.up.y, 1e-3f) << c.velocity.x << "," << c.velocity.y;
    }
}

// ---- taps on hazards ----

class HazardTapTest : public InterfaceTest {
public:
    // A point of the battlefield in view with no build spot, start-wave button or hero near it,
    // where neither it, the flower above it nor the ground beside it lies under the HUD.
    engine::Vec3 FreeGround() {
        std::vector<engine::Vec3> taken;
        for (TowerPointController* s : Spots()) taken.push_back(s->gameObject()->position());
        if (auto* b = StartButtonManager::Instance())
            for (StartWaveButton* w : b->ShownButtons()) taken.push_back(w->gameObject()->position());
        // Tries 13 rows of 21 points from the bottom left and returns the first that fits. Steps
        // of 0.5 are exact in floating point, so both end values are reached.
        for (float y = -3; y <= 3; y += 0.5f)
            for (float x = -5; x <= 5; x += 0.5f) {
                bool free = true;
                for (const engine::Vec3& t : taken) free = free && engine::Vec2::Distance(t.xy(), {x, y}) > 1.8f;
                // These offsets are where the hazard test puts its flower and makes its last tap.
                // If either moves there, it must move here as well, or the HUD could swallow the
                // tap.
                for (engine::Vec2 d : {engine::Vec2{0, 0}, engine::Vec2{0, 1.2f}, engine::Vec2{-1.2f, -0.6f}})
                    free = free && !engine::ui::EventSystem::IsPointerOverUI(
                                       CameraController::Instance()->WorldToScreenPoint({x + d.x, y + d.y, 0}));
                // Depth follows height at a tenth, so y = -3 gives z = -0.3. The flower's offset
                // of 1.2 up and 0.12 in depth keeps that ratio.
                if (free) return {x, y, y / 10};
            }
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and the origin is returned.
        ADD_FAILURE() << "no free ground on the map";
        return {};
    }
    template <class T>
    T* Place(const std::string& name, engine::Vec3 at) {
        engine::Object* o = engine::Resources::Instantiate("Environments/" + name, mgr->GetRoot("GamePlay"));
        EXPECT_TRUE(o) << name;
        if (!o) return nullptr;
        o->SetPosition(at);
        return o->GetComponent<T>();
    }
    // An assertion that fails in here ends only this helper, and the calling test carries on with
    // its next line.
    void CallWave() {
        auto* buttons = StartButtonManager::Instance();
        ASSERT_TRUE(buttons && !buttons->ShownButtons().empty());
        StartWaveButton* b = buttons->ShownButtons().front();
        TapWorld(b->gameObject()->position());
        TapWorld(b->gameObject()->position());
        ASSERT_GE(Gameplay::GameData::Instance().CurrentWave(), 1);
    }
};

TEST_F(HazardTapTest, TapsTriggerTheHazardsAndLeaveTheHudAsItWas) {
    Open();
    const engine::Vec3 at = FreeGround();
    auto* pod = Place<PinealExplode>("pineal_explode", at);
    auto* flower = Place<FrozenFlower>("frozen_flower", at + engine::Vec3{0, 1.2f, 0.12f});
    ASSERT_TRUE(pod && flower);
    int taps = 0;
    // The handler is kept in a named variable because the same one is needed to unsubscribe. It
    // counts into a local variable, so it must not outlive the test.
    MulticastEvent<engine::Vec2>::Handler onTap([&](engine::Vec2) { ++taps; });
    CameraController::Instance()->OnTap.Add(onTap);
    CallWave();
    ASSERT_TRUE(pod->isReady);
    ASSERT_TRUE(RunUntil([&] { return flower->isReady; }, 5)) << "the flower blooms";
    // Calling the wave used taps of its own, so the count starts afresh before the hazards are
    // tried.
    taps = 0;

    // The pine cone explodes; the HUD hears nothing (the item bar the first wave opened stays open).
    const UI_STATE first = UIManager::Instance()->myUIState();
    TapWorld(at);
    EXPECT_FALSE(pod->isReady) << "the tap made it explode";
    EXPECT_EQ(UIManager::Instance()->myUIState(), first);
    EXPECT_EQ(taps, 0);

    // With the ring open, the frozen flower fires and the ring stays open.
    TowerPointController* spot = Spots()[0];
    TapWorld(spot->gameObject()->position());
    ASSERT_TRUE(TowerOption::Instance()->IsOpen());
    const UI_STATE before = UIManager::Instance()->myUIState();
    // Opening the ring took a tap on the spot, which must not be counted against the flower.
    taps = 0;
    TapWorld(flower->gameObject()->position());
    EXPECT_FALSE(flower->isReady) << "the tap released its frost";
    EXPECT_TRUE(TowerOption::Instance()->IsOpen());
    EXPECT_EQ(UIManager::Instance()->myUIState(), before);
    EXPECT_EQ(taps, 0) << "no tap reached the HUD";

    // Ground next to them is an ordinary tap again.
    TapWorld(at + engine::Vec3{-1.2f, -0.6f, 0});
    // This also shows that the handler was still listening, which gives the two zero counts above
    // their meaning.
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(TowerOption::Instance()->IsOpen());
    CameraController::Instance()->OnTap.Remove(onTap);
}

} // namespace
} // namespace interfacetest
