/*
 * Follows the enter and exit reports between a trigger and a solid collider that start out
 * overlapping. Field builds the pair and gathers the reports of both sides in one log; a test
 * changes something, steps, drains the log and compares, sorting first where the order of the
 * sides doesn't matter. Enters come from a step. Exits come at once when a collider or object is
 * switched off or destroyed, and from the next step when a place, shape, layer or flag changes. A
 * seeded crowd then checks that the order of reports repeats from run to run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace {

// Records the trigger reports its object receives, as "enter:<other>" / "exit:<other>".
struct Recorder : Component {
    // Set right after the component is added. The handlers write through it unchecked, so it must
    // be in place before the first report.
    std::vector<std::string>* log = nullptr;
    void Awake() override {
        OnMessage("OnTriggerEnter2D", [this](const std::any& a) {
            // The message carries the other side's collider as a Collider2D pointer. The cast must
            // name exactly that type, or it throws.
            log->push_back(object().name() + " enter:" + std::any_cast<Collider2D*>(a)->object().name());
        });
        OnMessage("OnTriggerExit2D", [this](const std::any& a) {
            log->push_back(object().name() + " exit:" + std::any_cast<Collider2D*>(a)->object().name());
        });
    }
};

// The same through the typed interface.
struct TypedRecorder : Component, TriggerHandler2D {
    std::vector<std::string>* log = nullptr;
    // Nothing is registered here: implementing the interface is what brings the calls. The text
    // matches Recorder's, so one log can hold both routes.
    void OnTriggerEnter2D(Collider2D& other) override { log->push_back(object().name() + " enter:" + other.object().name()); }
    void OnTriggerExit2D(Collider2D& other) override { log->push_back(object().name() + " exit:" + other.object().name()); }
};

// Which of these layers meet is decided by the layer settings the runtime loads, so the numbers
// must agree with that data.
constexpr int ALLY = 10, ENEMY = 8, ALLY_ONLY = 13, DEFAULT = 0;

struct Field {
    std::vector<std::string> log; // before the runtime: it outlives the objects
    Runtime rt{RuntimeOptions{true, 1.0f / 60.0f, GW_ASSETS_DIR}};
    Object* ward = nullptr;
    CircleCollider2D* wardCircle = nullptr;
    Object* unit = nullptr;
    CircleCollider2D* unitBody = nullptr;

    // The ward is a trigger of radius 2 at the origin. The unit is solid and spans x from 0.5 to
    // 1.5, so it starts wholly inside and the first step reports one enter to each side.
    Field() {
        ward = Object::Create("ward");
        ward->SetLayer(ALLY_ONLY);
        wardCircle = ward->AddComponent<CircleCollider2D>();
        wardCircle->SetTrigger(true);
        wardCircle->SetRadius(2);
        ward->AddComponent<Recorder>()->log = &log;

        unit = Object::Create("unit");
        unit->SetLayer(ALLY);
        unit->SetPosition({1, 0, 0});
        unitBody = unit->AddComponent<CircleCollider2D>();
        unitBody->SetRadius(0.5f);
        unit->AddComponent<TypedRecorder>()->log = &log;
    }
    // Empties the log as it returns it, so the next look holds just what was reported since.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Lines = std::vector<std::string>;
// Written in sorted order, as the tests sort the log before they compare.
const Lines kExitBoth{"unit exit:ward", "ward exit:unit"};

} // namespace

TEST(Triggers, EnterIsReportedToBothSidesAtTheNextStep) {
    Field f;
    EXPECT_TRUE(f.log.empty()); // nothing before a physics step
    f.rt.Step();
    Lines got = f.Take();
    // Both sides must hear of it; which one hears first is left open here.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Lines{"unit enter:ward", "ward enter:unit"}));
    f.rt.RunFrames(5);
    EXPECT_TRUE(f.log.empty()); // staying inside reports nothing more
}

struct TriggerCase {
    const char* name;
    std::function<void(Field&)> change;
    Lines expectBeforeStep; // reported at once, without a step
    Lines expectAfterStep;  // reported by the following step
    std::function<void(Field&)> changeBack; // optional: undo, expecting the enter again
};

// GoogleTest finds this by the argument's type and uses it to print a case by name.
void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

class TriggerCases : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerCases, ExitAndReEnter) {
    const TriggerCase& tc = GetParam();
    Field f;
    f.rt.Step();
    // Takes the two first enters out of the log. An assertion that stops the test, because without
    // an enter there is nothing to exit.
    ASSERT_EQ(f.Take().size(), 2u);

    tc.change(f);
    // No step has run since the change, so the log holds only what the change itself reported.
    Lines now = f.Take();
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, tc.expectBeforeStep) << tc.name;
    f.rt.Step();
    Lines later = f.Take();
    std::sort(later.begin(), later.end());
    EXPECT_EQ(later, tc.expectAfterStep) << tc.name;
    f.rt.RunFrames(3);
    EXPECT_TRUE(f.log.empty()) << tc.name << ": no repeated reports";

    // An empty function counts as false. The destroy case passes none, as its unit no longer
    // exists to be put back.
    if (tc.changeBack) {
        tc.changeBack(f);
        f.rt.Step();
        Lines back = f.Take();
        std::sort(back.begin(), back.end());
        EXPECT_EQ(back, (Lines{"unit enter:ward", "ward enter:unit"})) << tc.name << " (back)";
    }
}

// In the cases that switch something off the exits stand in the first list, in the others in the
// second. The distances leave clear gaps: a unit moved to x = 5 starts at 4.5 while the ward ends
// at 2; a ward shrunk to 0.2 ends before the unit's edge at 0.5; one offset by 8 covers 6 to 10.
INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerCases,
    ::testing::Values(
        TriggerCase{"move out", [](Field& f) { f.unit->SetPosition({5, 0, 0}); }, {}, kExitBoth,
                    [](Field& f) { f.unit->SetPosition({-1.5f, 0, 0}); }},
        TriggerCase{"disable trigger", [](Field& f) { f.wardCircle->SetEnabled(false); }, kExitBoth, {},
                    [](Field& f) { f.wardCircle->SetEnabled(true); }},
        TriggerCase{"disable body", [](Field& f) { f.unitBody->SetEnabled(false); }, kExitBoth, {},
                    [](Field& f) { f.unitBody->SetEnabled(true); }},
        TriggerCase{"deactivate trigger object", [](Field& f) { f.ward->SetActive(false); }, kExitBoth, {},
                    [](Field& f) { f.ward->SetActive(true); }},
        TriggerCase{"deactivate unit", [](Field& f) { f.unit->SetActive(false); }, kExitBoth, {},
                    [](Field& f) { f.unit->SetActive(true); }},
        TriggerCase{"destroy unit", [](Field& f) { Object::Destroy(f.unit); f.rt.FlushDestroyed(); },
                    {"ward exit:unit"}, {}, // a dying object is told nothing
                    nullptr},
        TriggerCase{"trigger layer to default", [](Field& f) { f.ward->SetLayer(DEFAULT); }, {}, kExitBoth,
                    [](Field& f) { f.ward->SetLayer(ALLY_ONLY); }},
        TriggerCase{"unit layer to enemy", [](Field& f) { f.unit->SetLayer(ENEMY); }, {}, kExitBoth,
                    [](Field& f) { f.unit->SetLayer(ALLY); }},
        TriggerCase{"radius shrinks", [](Field& f) { f.wardCircle->SetRadius(0.2f); }, {}, kExitBoth,
                    [](Field& f) { f.wardCircle->SetRadius(3); }},
        // Changes of the collider alone, neither object moving: the step must read them.
        TriggerCase{"offset moves the circle away", [](Field& f) { f.wardCircle->SetOffset({8, 0}); }, {}, kExitBoth,
                    [](Field& f) { f.wardCircle->SetOffset({0, 0}); }},
        TriggerCase{"trigger flag off", [](Field& f) { f.wardCircle->SetTrigger(false); }, {}, kExitBoth,
                    [](Field& f) { f.wardCircle->SetTrigger(true); }},
        TriggerCase{"parent moves", [](Field& f) {
                        // The holder starts at the origin, so taking the ward in doesn't move it;
                        // moving the holder then carries the ward out to x = 10. The way back
                        // reaches the holder through the ward's parent.
                        Object* holder = Object::Create("holder");
                        f.ward->SetParent(holder);
                        holder->SetPosition({10, 0, 0});
                    },
                    {}, kExitBoth, [](Field& f) { f.ward->parent()->SetPosition({0, 0, 0}); }}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) {
        std::string n = info.param.name;
        // GoogleTest allows only letters, digits and underscores in these names, so "move out"
        // becomes "move_out". The cast matters because isalnum is undefined for negative values.
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Triggers, NothingIsReportedWhileTheGameIsPaused) {
    Field f;
    Time::SetTimeScale(0);
    f.rt.RunFrames(3);
    EXPECT_TRUE(f.log.empty());
    f.wardCircle->SetEnabled(false); // leaving by a switch-off is still told at once
    // No enter was told during the pause, so there is none to take back, and the two lines counted
    // at the end are the enters of the first running step.
    f.wardCircle->SetEnabled(true);
    Time::SetTimeScale(1);
    f.rt.Step();
    EXPECT_EQ(f.log.size(), 2u);
}

TEST(Triggers, LayersThatDoNotMeetNeverReport) {
    struct Pair { int trigger, body; bool meets; };
    // From the shipped layer settings: "only" layers see their side; 0 and 2 see nothing.
    for (Pair p : {Pair{13, 10, true}, Pair{11, 8, true}, Pair{14, 8, true}, Pair{14, 10, true}, Pair{11, 10, false},
                   Pair{13, 8, false}, Pair{0, 8, false}, Pair{0, 0, false}, Pair{11, 2, false}, Pair{12, 9, true}}) {
        // Each pair gets a fresh field, and its layers are set before the first step, so no report
        // under the original layers can be counted. A pair that meets gives two lines, one per
        // side.
        Field f;
        f.ward->SetLayer(p.trigger);
        f.unit->SetLayer(p.body);
        f.rt.Step();
        EXPECT_EQ(f.log.size(), p.meets ? 2u : 0u) << p.trigger << " vs " << p.body;
    }
}

TEST(Triggers, TwoSolidCollidersDoNotReportAndOwnCollidersIgnoreEachOther) {
    Field f;
    // The two circles still overlap, but with no trigger between them there is nothing to report.
    f.wardCircle->SetTrigger(false);
    f.rt.Step();
    EXPECT_TRUE(f.log.empty());
    // A trigger and a body on one object.
    auto* own = f.unit->AddComponent<CircleCollider2D>();
    own->SetTrigger(true);
    f.unit->SetLayer(ALLY_ONLY);
    f.rt.Step();
    // Looks for reports of the unit about itself and nothing else; other lines in the log would
    // not fail it.
    for (auto& l : f.log) EXPECT_EQ(l.find("unit enter:unit"), std::string::npos);
}

TEST(Triggers, EnabledWhileAlreadyOverlappingReportsEnter) {
    // A mine whose trigger is switched on under a unit that stands still.
    Field f;
    f.wardCircle->SetEnabled(false);
    f.rt.RunFrames(3);
    EXPECT_TRUE(f.log.empty());
    // Neither object moves from here on, so the enter must come from the switch and not from a
    // change of place.
    f.wardCircle->SetEnabled(true);
    f.rt.Step();
    EXPECT_EQ(f.log.size(), 2u);
}

TEST(Triggers, DeactivatedTriggerTellsItsOwnComponentsOfEveryUnitInside) {
    // A ward going back to its pool ends the effects of all units inside it.
    Field f;
    Object* second = Object::Create("second");
    second->SetLayer(ALLY);
    // Spans x from -1.5 to -0.5, inside the ward and apart from the first unit.
    second->SetPosition({-1, 0, 0});
    second->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    f.rt.Step();
    f.Take();
    f.ward->SetActive(false);
    Lines got = f.Take();
    Lines own;
    // The unit's own exit line is in the log too. Searching from position 0 keeps the lines that
    // begin with the ward's name.
    for (auto& l : got)
        if (l.rfind("ward ", 0) == 0) own.push_back(l);
    std::sort(own.begin(), own.end());
    EXPECT_EQ(own, (Lines{"ward exit:second", "ward exit:unit"}));
}

TEST(Triggers, HandlerThatDisablesAColliderDuringReportsIsSafe) {
    Field f;
    // On enter the unit switches the ward off: the ward's enter must not be reported after its exit.
    struct Killer : Component {
        Collider2D* victim = nullptr;
        void Awake() override {
            OnMessage("OnTriggerEnter2D", [this](const std::any&) { victim->SetEnabled(false); });
        }
    };
    // Sits beside the unit's recorder, so the ward is switched off while the reports of that same
    // step are still being given out.
    f.unit->AddComponent<Killer>()->victim = f.wardCircle;
    f.rt.Step();
    Lines got = f.Take();
    // Every report of an exit is preceded by its enter on the same side.
    int balance = 0;
    // Adds 1 for an enter and takes 1 off for an exit on the ward's side. Enter then exit runs 1,
    // 0; an exit on its own gives -1 and fails. No ward lines at all also pass.
    for (auto& l : got) {
        if (l.rfind("ward ", 0) != 0) continue;
        balance += l.find("enter") != std::string::npos ? 1 : -1;
        EXPECT_GE(balance, 0) << l;
    }
    // Nothing is compared afterwards: these frames show that stepping goes on after the change
    // made in the middle of the reports.
    f.rt.RunFrames(2);
}

namespace {
// Plays 60 moving circles for 120 frames and returns the whole log as text. The seed decides all
// places and speeds, so equal seeds must give equal text. The log is declared before the runtime,
// as in Field, to outlive the objects that write to it.
std::string RunCrowd(uint32_t seed) {
    std::vector<std::string> log;
    Runtime rt{RuntimeOptions{true, 1.0f / 60.0f, GW_ASSETS_DIR}};
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> pos(-6, 6), vel(-3, 3);
    std::vector<std::pair<Object*, Vec2>> movers;
    for (int i = 0; i < 60; ++i) {
        Object* o = Object::Create("o" + std::to_string(i));
        // Every third object, 20 in all, is a wide trigger on layer 11; the other 40 are small
        // solid circles on layer 8, which that layer meets.
        bool range = i % 3 == 0;
        o->SetLayer(range ? 11 : 8);
        // Values in braces are evaluated from left to right, so x is drawn before y and the
        // sequence of random numbers is fixed.
        o->SetPosition({pos(rng), pos(rng), 0});
        auto* c = o->AddComponent<CircleCollider2D>();
        c->SetTrigger(range);
        c->SetRadius(range ? 1.5f : 0.4f);
        o->AddComponent<Recorder>()->log = &log;
        movers.push_back({o, {vel(rng), vel(rng)}});
    }
    for (int frame = 0; frame < 120; ++frame) {
        // Taken by reference, so a velocity turned round at the border stays turned in later
        // frames.
        for (auto& [o, v] : movers) {
            Vec3 p = o->position() + Vec3(v * (1.0f / 60.0f));
            // The step past the border is still taken, at most 0.05 at a speed of 3, and the
            // turned velocity brings the object back: 5.98, 6.03, then 5.98 again.
            if (std::fabs(p.x) > 6) v.x = -v.x;
            if (std::fabs(p.y) > 6) v.y = -v.y;
            o->SetPosition(p);
        }
        rt.Step();
    }
    std::string all;
    for (auto& l : log) all += l + "\n";
    return all;
}
} // namespace

TEST(Triggers, SameInputsGiveTheSameReportsInTheSameOrder) {
    std::string a = RunCrowd(7), b = RunCrowd(7);
    // Two empty logs would be equal as well, so the comparison needs some reports. The run with
    // another seed shows that the text really follows the input.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, RunCrowd(8));
}

TEST(Triggers, BoxTriggerFollowsRotationAndScale) {
    Field f;
    // With the circle off, the box is the ward's only way to report.
    f.wardCircle->SetEnabled(false);
    auto* box = f.ward->AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    box->SetSize({4, 0.2f}); // a thin bar along x
    // The unit covers y from 1 to 2 and the bar reaches just 0.1 from its centre line, so they are
    // apart until the turn.
    f.unit->SetPosition({0, 1.5f, 0});
    f.rt.Step();
    EXPECT_TRUE(f.log.empty());
    f.ward->SetRotation(90); // now along y: reaches the unit
    f.rt.Step();
    EXPECT_EQ(f.Take().size(), 2u);
    f.ward->SetLocalScale({0.5f, 1}); // half as long: 1 from the centre, the unit's edge at 1.0
    // At 1.5 the unit's edge would just touch the shortened bar's end at y = 1. Moved to 1.7 its
    // edge is at 1.2, clear of it.
    f.unit->SetPosition({0, 1.7f, 0});
    f.rt.Step();
    EXPECT_EQ(f.Take().size(), 2u); // exits
}
