/*
 * Tests two event systems. EventManager has static typed events shared by the whole process, so
 * its fixture clears them after each test. EventDispatcher is a component that posts an event id
 * with an optional payload to its listeners, and its fixture builds one in a fresh runtime. Both
 * are checked for call order, removal through an equal binding, changes to the list during a
 * raise, and handlers that throw. Recorders append names to a list, so tests can compare whole
 * call sequences.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"

// The enemy base belongs to the battle; a stand-in with the death-reported flag.
class BaseEnemy {
public:
    // The manager is given access to both fields through the functions that SetUp installs.
    bool HadCallEventDead = false;
    bool alive = true;
};

namespace {
// Shared by the bound methods and the lambdas that capture nothing; SetUp empties it before each
// test.
std::vector<std::string> g_calls;

// Each method has the signature of one event type and records the id alone, not the arguments.
struct Listener {
    std::string id;
    void OnWave(int) { g_calls.push_back(id); }
    void OnGame(bool) { g_calls.push_back(id); }
    void OnKill(BaseEnemy*, BaseUnit*) { g_calls.push_back(id); }
    void OnRally(engine::Vec3, bool) { g_calls.push_back(id); }
};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        EventManager::enemyDeathFlag.isLive = [](BaseEnemy* e) { return e->alive; };
        EventManager::enemyDeathFlag.getHadCallEventDead = [](BaseEnemy* e) { return e->HadCallEventDead; };
        EventManager::enemyDeathFlag.setHadCallEventDead = [](BaseEnemy* e, bool v) { e->HadCallEventDead = v; };
    }
    void TearDown() override {
        // This empties only some of the events, so the others are cleared one by one. The
        // listeners are locals of the test bodies, and a handler left behind would point at one
        // that no longer exists.
        EventManager::ResetDelegate();
        EventManager::FinishGame.Clear();
        EventManager::UnitKillAnEnemy.Clear();
        EventManager::Rally2Done.Clear();
        EventManager::OnNewDay.Clear();
        EventManager::enemyDeathFlag = {};
    }
};
using WaveHandler = EventManager::WaveEvent::Handler;
} // namespace

TEST_F(EventManagerTest, HandlersRunInOrderAndRemoveTakesTheHandlerOut) {
    EventManager::OnNewWaveStarted(1); // nobody listens: nothing happens
    Listener a{"a"}, b{"b"};
    // Two handlers bound to the same object and method compare equal, so Remove can be given a
    // newly made one.
    auto ha = WaveHandler::Bind(&a, &Listener::OnWave);
    auto hb = WaveHandler::Bind(&b, &Listener::OnWave);
    EventManager::NewWaveStarted.Add(ha);
    EventManager::NewWaveStarted.Add(hb);
    EventManager::OnNewWaveStarted(1);
    EventManager::NewWaveStarted.Remove(WaveHandler::Bind(&a, &Listener::OnWave)); // same method, same object
    EventManager::NewWaveStarted.Add(ha);
    EventManager::OnNewWaveStarted(2);
    // The first raise calls a and b. Removing a and adding it again puts it at the end, so the
    // second raise calls b and then a.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "b", "a"}));
    Listener c{"c"};
    EventManager::NewWaveStarted.Remove(WaveHandler::Bind(&c, &Listener::OnWave)); // not in the list
    EXPECT_EQ(EventManager::NewWaveStarted.Count(), 2u);
}

TEST_F(EventManagerTest, KillIsReportedOncePerLife) {
    BaseEnemy e;
    Listener a{"kill"};
    EventManager::UnitKillAnEnemy.Add(EventManager::CombatEvent::Handler::Bind(&a, &Listener::OnKill));
    // The first call sets the enemy's flag and raises the event; the second finds the flag set and
    // raises nothing.
    EventManager::OnUnitKillAnEnemy(&e, nullptr);
    EventManager::OnUnitKillAnEnemy(&e, nullptr);
    EXPECT_EQ(g_calls.size(), 1u);
    // Spawning clears the flag, so an enemy object that is used again can report another death.
    EventManager::OnNewEnemySpawned(&e);
    EXPECT_FALSE(e.HadCallEventDead);
    EventManager::OnUnitKillAnEnemy(&e, nullptr);
    EXPECT_EQ(g_calls.size(), 2u);
    // A destroyed enemy or none: raised without a check.
    e.alive = false;
    // The flag is still set from the last kill, so this call would be dropped if it were looked
    // at. Together with the null enemy it takes the count from 2 to 4.
    EventManager::OnUnitKillAnEnemy(&e, nullptr);
    EventManager::OnUnitKillAnEnemy(nullptr, nullptr);
    EXPECT_EQ(g_calls.size(), 4u);
}

TEST_F(EventManagerTest, ResetDelegateEmptiesOnlyTheBattleEvents) {
    Listener a{"a"};
    EventManager::NewWaveStarted.Add(WaveHandler::Bind(&a, &Listener::OnWave));
    EventManager::FinishGame.Add(EventManager::GameEvent::Handler::Bind(&a, &Listener::OnGame));
    EventManager::UnitKillAnEnemy.Add(EventManager::CombatEvent::Handler::Bind(&a, &Listener::OnKill));
    EventManager::Rally2Done.Add(EventManager::ControlEvent1::Handler::Bind(&a, &Listener::OnRally));
    EventManager::ResetDelegate();
    EventManager::OnNewWaveStarted(1);
    EXPECT_TRUE(g_calls.empty());
    // These three events keep their handlers through the reset, so whoever adds one has to remove
    // it.
    EventManager::OnFinishGame(true);
    EventManager::OnUnitKillAnEnemy(nullptr, nullptr);
    EventManager::OnRally2Done({}, true);
    EXPECT_EQ(g_calls.size(), 3u);
}

TEST_F(EventManagerTest, ChangesAndFailuresDuringARaiseDisturbNoOtherHandler) {
    using H = EventManager::GameEvent::Handler;
    // Declared before first, which captures it by reference, and given its function further down,
    // before the raise. Removing it through this variable also takes out the copy held in the
    // event's list.
    H second;
    H third([](bool) { g_calls.push_back("third"); });
    H first([&](bool) {
        g_calls.push_back("first");
        EventManager::FinishGame.Remove(second);   // removed later handler is not called
        EventManager::FinishGame.Add(H([](bool) { g_calls.push_back("late"); })); // waits for next raise
    });
    second = H([](bool) { g_calls.push_back("second"); });
    H thrower([](bool) { throw std::runtime_error("handler failed"); });
    EventManager::FinishGame.Add(first);
    // Placed ahead of third, to show that an exception does not keep later handlers from running.
    // It is written to the console once.
    EventManager::FinishGame.Add(thrower);
    EventManager::FinishGame.Add(second);
    EventManager::FinishGame.Add(third);
    engine::ConsoleCapture cap;
    EventManager::OnFinishGame(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(cap.Count("handler failed"), 1);
}

TEST_F(EventManagerTest, MetaRaisesWriteTheirWarningAndCallTheField) {
    int n = 0;
    EventManager::OnNewDay.Add(EventManager::NoParamEvent::Handler([&] { ++n; }));
    engine::ConsoleCapture cap;
    // Here NewDay is the function that raises and OnNewDay is the event, the reverse of the battle
    // events, where OnFinishGame raises FinishGame.
    EventManager::NewDay();
    EventManager::LanguageChange(); // no handler: nothing
    EXPECT_EQ(n, 1);
    EXPECT_EQ(cap.Lines().size(), 0u); // warnings are not printed
}

namespace {
// Adds nothing of its own; a sender just has to be a component.
class Poster : public engine::Component {};

class Receiver : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string id;
    void On(engine::Component*, const std::any& p) {
        // Writes the id alone without a payload, and "a:7" for the int 7. A payload of another
        // type would make the cast throw.
        log->push_back(id + (p.has_value() ? ":" + std::to_string(std::any_cast<int>(p)) : ""));
    }
};

class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        d = engine::Object::Create("dispatcher")->AddComponent<EventDispatcher>();
        sender = engine::Object::Create("sender")->AddComponent<Poster>();
        for (const char* id : {"a", "b", "c"}) {
            auto* r = engine::Object::Create(id)->AddComponent<Receiver>();
            r->log = &log;
            r->id = id;
            rs.push_back(r);
        }
    }
    // Makes a new but equal listener on each call, so a test can remove with one call what it
    // registered with another.
    EventDispatcher::Listener L(Receiver* r) { return EventDispatcher::Listener::Bind(r, &Receiver::On); }
    // A member, so it exists before SetUp creates the first object and lasts through the test
    // body.
    engine::Runtime rt;
    EventDispatcher* d = nullptr;
    Poster* sender = nullptr;
    std::vector<Receiver*> rs;
    std::vector<std::string> log;
};
} // namespace

TEST_F(EventDispatcherTest, PostCallsListenersInOrderGuardingEach) {
    EXPECT_EQ(EventDispatcher::Instance, d);
    {
        engine::ConsoleCapture cap;
        d->PostEvent(sender, EventID::RELOAD_SHOP); // no listener: nothing printed
        EXPECT_EQ(cap.Lines().size(), 0u);
    }
    d->RegisterListener(EventID::RELOAD_SHOP, L(rs[0]));
    d->RegisterListener(EventID::RELOAD_SHOP, EventDispatcher::Listener([](engine::Component*, const std::any&) {
                            throw std::runtime_error("listener failed");
                        }));
    d->RegisterListener(EventID::RELOAD_SHOP, L(rs[2]));
    engine::ConsoleCapture cap;
    // Posts without naming the dispatcher. The payload arrives as an int, which the receivers
    // expect.
    EventDispatcherExtension::PostEvent(sender, EventID::RELOAD_SHOP, 7);
    // c is still called after the listener that throws, so each call is guarded by itself.
    EXPECT_EQ(log, (std::vector<std::string>{"a:7", "c:7"}));
    EXPECT_EQ(cap.Lines().size(), 0u); // the failure is a warning, which prints nothing
}

TEST_F(EventDispatcherTest, DuplicatesRemovalAndListCount) {
    d->RegisterListener(EventID::SUMMON_RUNE, L(rs[0]));
    d->RegisterListener(EventID::SUMMON_RUNE, L(rs[0]));
    d->RegisterListener(EventID::OPEN_RUNE_CHEST, L(rs[1]));
    // Counts the events that have a list, not the listeners: three registrations for two events
    // give 2.
    EXPECT_EQ(d->ListenerCount(), 2u);
    d->PostEvent(sender, EventID::SUMMON_RUNE);
    // The same listener was registered twice and is called twice.
    EXPECT_EQ(log.size(), 2u);
    // Takes out one of the two equal entries, so the next post still calls the other.
    d->RemoveListener(EventID::SUMMON_RUNE, L(rs[0]));
    log.clear();
    d->PostEvent(sender, EventID::SUMMON_RUNE);
    EXPECT_EQ(log.size(), 1u);
    d->RemoveListener(EventID::SUMMON_RUNE, L(rs[0]));
    // Removing the last entry drops the event's list as well, which leaves the one for
    // OPEN_RUNE_CHEST.
    EXPECT_EQ(d->ListenerCount(), 1u);
    d->RemoveListener(EventID::SUMMON_RUNE, L(rs[0])); // no list: a warning only
    d->ClearAllListener();
    EXPECT_EQ(d->ListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, ErrorsNameTheEvent) {
    engine::ConsoleCapture cap;
    // An empty listener is refused with an error line and creates no list for the event.
    d->RegisterListener(EventID::NEXT_ONLINE_SECOND, EventDispatcher::Listener());
    EXPECT_TRUE(cap.Contains("AddListener, event NEXT_ONLINE_SECOND, callback = null !!"));
    EXPECT_EQ(d->ListenerCount(), 0u);
    d->RemoveListener(EventID::NEXT_ONLINE_SECOND, EventDispatcher::Listener());
    EXPECT_TRUE(cap.Contains("RemoveListener, event NEXT_ONLINE_SECOND, callback = null !!"));

    d->RegisterListener(EventID::HERO_UNLOCK, L(rs[0]));
    // A reference instead of the plain pointer, because it reads as null once the object is
    // destroyed.
    engine::Ref<engine::Component> gone(sender);
    engine::Object::Destroy(sender->gameObject());
    rt.Step();
    d->PostEvent(gone, EventID::HERO_UNLOCK);
    EXPECT_TRUE(cap.Contains("PostEvent, event HERO_UNLOCK, sender = null !!"));
    // A null sender ends the post before any listener runs, although one is registered.
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, RemovalDuringAPostSkipsNobody) {
    d->RegisterListener(EventID::COMPOSE_RUNE, EventDispatcher::Listener([&](engine::Component*, const std::any&) {
                            log.push_back("first");
                            d->RemoveListener(EventID::COMPOSE_RUNE, L(rs[0]));
                            d->RegisterListener(EventID::COMPOSE_RUNE, L(rs[2])); // next post
                        }));
    d->RegisterListener(EventID::COMPOSE_RUNE, L(rs[0]));
    d->RegisterListener(EventID::COMPOSE_RUNE, L(rs[1]));
    d->PostEvent(sender, EventID::COMPOSE_RUNE);
    // a is removed before its turn and is not called, b is still reached although the list changed
    // during the post, and c was added too late for this one.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "b"}));
}

TEST_F(EventDispatcherTest, RemoveRedundanciesDropsDestroyedListeners) {
    d->RegisterListener(EventID::RELOAD_VIP_UI, L(rs[0]));
    d->RegisterListener(EventID::RELOAD_VIP_UI, L(rs[1]));
    d->RegisterListener(EventID::RUNE_ENHANCE, L(rs[0]));
    engine::Object::Destroy(rs[0]->gameObject());
    rt.Step();
    d->PostEvent(sender, EventID::RELOAD_VIP_UI); // a destroyed listener is never called
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    d->RemoveRedundancies();
    // RELOAD_VIP_UI keeps its list because b is alive. RUNE_ENHANCE had only the destroyed
    // listener and loses its list, which leaves 1.
    EXPECT_EQ(d->ListenerCount(), 1u);
    EXPECT_EQ(EventIDName(EventID::OPEN_RUNE_CHEST), "OPEN_RUNE_CHEST");
    // A value without a name is written as its number.
    EXPECT_EQ(EventIDName(EventID(99)), "99");
}
