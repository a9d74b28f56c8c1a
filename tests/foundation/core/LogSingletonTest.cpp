/*
 * Tests the log, the two kinds of singleton and a component that reports being disabled, mostly by
 * counting captured console lines. The log's switch, path and buffer and the singleton instances
 * are static, so a test that changes them restores or resets them before it ends.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "foundation/core/Log.h"
#include "foundation/core/Singleton.h"
#include "foundation/core/SingletonMonoDontDestroy.h"

TEST(LogTest, LevelsAndSwitch) {
    engine::ConsoleCapture cap;
    // A warning prints nothing even with the switch on.
    Log::Warning("[Test] dropped");
    EXPECT_EQ(cap.Lines().size(), 0u);
    Log::Info("[Test] info");
    Log::Error("[Test] error");
    Log::Exception(std::runtime_error("bad thing"));
    // Asserted, because the lines below index into the captured list.
    ASSERT_EQ(cap.Lines().size(), 3u);
    EXPECT_EQ(cap.Lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(cap.Lines()[0].text, "[Test] info");
    EXPECT_EQ(cap.Lines()[1].level, engine::LogLevel::Error);
    EXPECT_EQ(cap.Lines()[2].level, engine::LogLevel::Exception);
    EXPECT_TRUE(cap.Contains("bad thing"));
    // With the switch off not even errors are written, so the count stays at 3.
    Log::enabled = false;
    Log::Info("[Test] silent");
    Log::Error("[Test] silent");
    Log::enabled = true;
    EXPECT_EQ(cap.Lines().size(), 3u);
}

TEST(LogTest, FlushWritesOnlyWhatIsBuffered) {
    std::string path = std::string(::testing::TempDir()) + "gw_log_flush.txt";
    // A file left by an earlier run would spoil the check that an empty buffer creates none.
    std::remove(path.c_str());
    std::string saved = Log::dataPath;
    Log::dataPath = path;
    Log::builder.clear();
    Log::FlushToLogFile();
    EXPECT_FALSE(std::ifstream(path).good()); // empty buffer: no file
    // Two flushes show that the file is appended to and the buffer emptied each time; otherwise
    // line one would be lost or written twice.
    Log::builder = "line one\n";
    Log::FlushToLogFile();
    Log::builder = "line two\n";
    Log::FlushToLogFile();
    EXPECT_TRUE(Log::builder.empty());
    std::stringstream ss;
    ss << std::ifstream(path).rdbuf();
    EXPECT_EQ(ss.str(), "line one\nline two\n");
    Log::dataPath = saved;
    std::remove(path.c_str());
}

namespace {
struct Service {
    int value = 0;
};
// Two classes, because each instantiation of the template has its own static instance: one is
// found in the scene, the other is made from an object template.
class KeptManager : public SingletonMonoDontDestroy<KeptManager> {};
class TemplateManager : public SingletonMonoDontDestroy<TemplateManager> {};
} // namespace

TEST(SingletonTest, InstanceIsKeptUntilReset) {
    Singleton<Service>::Reset();
    Service& a = Singleton<Service>::Instance();
    a.value = 5;
    EXPECT_EQ(&Singleton<Service>::Instance(), &a);
    Singleton<Service>::Reset();
    // The reset discarded the object that held 5, so a new one is made with the initial 0.
    EXPECT_EQ(Singleton<Service>::Instance().value, 0);
    Singleton<Service>::Reset();
}

TEST(SingletonTest, KeptSceneSingleton) {
    engine::Runtime rt;
    KeptManager::ResetForTests();
    TemplateManager::ResetForTests();
    EXPECT_EQ(KeptManager::ClassName(), "KeptManager");
    // No object and no template: none, nothing made.
    size_t before = rt.AllObjects(true).size();
    EXPECT_EQ(KeptManager::Instance(), nullptr);
    EXPECT_EQ(rt.AllObjects(true).size(), before);

    // From the template "Managers/TemplateManager".
    engine::ComponentRegistry::Register<TemplateManager>("TemplateManager");
    engine::ObjectTemplate t;
    t.name = "tm";
    t.components.push_back({"TemplateManager", nlohmann::json::object()});
    engine::Resources::AddTemplate("Managers/TemplateManager", t);
    TemplateManager* m = TemplateManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name(), "(singleton) TemplateManager");
    EXPECT_EQ(TemplateManager::Instance(), m);

    // Found in the scene; after one is destroyed the class hands out none.
    auto* k = engine::Object::Create("k")->AddComponent<KeptManager>();
    EXPECT_EQ(KeptManager::Instance(), k);
    engine::Object::Create("k2")->AddComponent<KeptManager>();
    engine::Object::Destroy(k->gameObject());
    // The step lets the destruction take effect. Although k2 was given the same component,
    // Instance then returns null and does not move on to another object.
    rt.Step();
    EXPECT_EQ(KeptManager::Instance(), nullptr);
    KeptManager::ResetForTests();
    TemplateManager::ResetForTests();
}

#include "foundation/widgets/TriggerExitOnDisableComponent.h"

TEST(TriggerExitOnDisableTest, DisablingWritesAnErrorLineEvenWithTheLogSwitchOff) {
    engine::Runtime rt;
    auto* c = engine::Object::Create("gate")->AddComponent<TriggerExitOnDisableComponent>();
    // The switch goes off and the capture starts before the component is disabled, so the one line
    // counted comes from disabling. Log::Error would write nothing here, so that line does not
    // depend on the switch.
    Log::enabled = false;
    engine::ConsoleCapture cap;
    c->SetEnabled(false);
    Log::enabled = true;
    ASSERT_EQ(cap.Lines().size(), 1u);
    EXPECT_EQ(cap.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(cap.Contains("gate"));
}
