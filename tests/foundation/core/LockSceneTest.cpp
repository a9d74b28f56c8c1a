/*
 * Checks the settings component, the constants and the sorting layer lookup. The settings are read
 * once from the shipped assets and otherwise from text in the tests, with a console capture
 * showing which values were refused. The constants tests pin table entries, ids and hashes. The
 * sorting layer test swaps a static lookup function and has to put it back, because that state is
 * shared by the whole process.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "foundation/core/BulletIdConstants.h"
#include "foundation/core/Constants.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/core/LockScene.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Sorting.h"

TEST(LockSceneTest, ShippedSettingsLoad) {
    engine::Runtime rt(engine::RuntimeOptions{true, 1.0f / 60, GW_ASSETS_DIR});
    // Starts before the component is added, so that lines written while it loads its settings are
    // counted.
    engine::ConsoleCapture cap;
    auto* lock = engine::Object::Create("lock")->AddComponent<LockScene>();
    EXPECT_EQ(LockScene::Instance, lock);
    EXPECT_EQ(cap.Count("[LockScene] "), 0) << "the shipped file holds every setting";
    EXPECT_EQ(lock->TimeOfDaySeconds(), 86400);
    EXPECT_FLOAT_EQ(lock->RatioTimePerDay(), 1.0f);
    // A second component does not replace the first.
    auto* other = engine::Object::Create("lock2")->AddComponent<LockScene>();
    EXPECT_EQ(LockScene::Instance, lock);
    (void)other;
}

TEST(LockSceneTest, MissingOrBadValuesKeepDefaultsWithATaggedLine) {
    // Stands alone, without a runtime or an owning object, since only the text loader and the
    // defaults are tested here.
    LockScene lock;
    engine::ConsoleCapture cap;
    // Loading succeeds as long as the text is a JSON object, because each value is judged by
    // itself. Here 250 and 1 are taken, while a string for a bool, a day of 0 seconds and a limit
    // of -3 are refused and leave the defaults.
    EXPECT_TRUE(lock.LoadSettingsText(R"({"InitialGem": 250, "ShowFPS": "yes", "timeOfDaySeconds": 0,
                                          "LimitNumberVip": -3, "DefaultLanguage": 1, "version": "1.2.10"})"));
    EXPECT_EQ(lock.InitialGem, 250);
    EXPECT_FALSE(lock.ShowFPS);
    EXPECT_EQ(lock.timeOfDaySeconds, 86400);
    EXPECT_EQ(lock.LimitNumberVip, 15);
    EXPECT_EQ(lock.DefaultLanguage, 1);
    EXPECT_TRUE(cap.Contains("[LockScene] Bad value for \"ShowFPS\""));
    EXPECT_TRUE(cap.Contains("[LockScene] Bad value for \"timeOfDaySeconds\""));
    EXPECT_TRUE(cap.Contains("[LockScene] Missing setting \"OpenGiftCode\""));
    EXPECT_EQ(lock.GetVersionToInt(), 1210);

    // A second instance, so the defaults checked below cannot be values left from the first load.
    LockScene fresh;
    // Drops the earlier lines, so the match below can only come from this load.
    cap.Clear();
    EXPECT_FALSE(fresh.LoadSettingsText("not json"));
    EXPECT_TRUE(cap.Contains("[LockScene] Settings are not a JSON object"));
    EXPECT_EQ(fresh.DefaultLanguage, 4); // constructed default: zhtw
    EXPECT_TRUE(fresh.OpenAchievements);
    EXPECT_TRUE(fresh.OpenGiftCode);
}

TEST(LockSceneTest, TimeOfDayAndVersions) {
    LockScene lock;
    lock.SetTimeOfDay(3600);
    // The ratio is the set length over the 86400 seconds of a day: 3600 / 86400 = 1/24.
    EXPECT_FLOAT_EQ(lock.RatioTimePerDay(), 1.0f / 24.0f);
    struct Case {
        const char* text;
        int asInt;
    };
    // The dots are dropped and the digits read as one number, so 1.2.10 gives 1210 but 1.3.0 gives
    // 130. The result therefore does not put versions in order; CompareVersion does that. A letter
    // makes the whole result 0.
    for (auto c : std::vector<Case>{{"1.2.10", 1210}, {"1.3.0", 130}, {"1.2a", 0}, {"", 0}, {"2", 2}})
        EXPECT_EQ(LockScene::VersionToInt(c.text), c.asInt) << c.text;
    struct Order {
        const char* a;
        const char* b;
        int expected;
    };
    // Parts are compared as numbers from the left, so 1.10 is above 1.9. A part that is not there
    // counts as 0, so 1.2 equals 1.2.0 and lies below 1.2.1.
    for (auto c : std::vector<Order>{{"1.3.0", "1.2.10", 1}, {"1.2.10", "1.3.0", -1}, {"1.2", "1.2.0", 0},
                                     {"1.10", "1.9", 1}, {"2.0.0", "2.0.0", 0}, {"1.2.1", "1.2", 1}})
        EXPECT_EQ(LockScene::CompareVersion(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(ConstantsTest, TablesAndHelpers) {
    EXPECT_FLOAT_EQ(UnitSizeConstants::GetUnitSize(UnitSize::TINY), 1.4f);
    EXPECT_FLOAT_EQ(UnitSizeConstants::GetUnitSize(UnitSize(4)), 1.0f);
    EXPECT_FLOAT_EQ(UnitSizeConstants::GetUnitSpaceSize(UnitSize::BOSS), 0.5f);
    EXPECT_EQ(ConfigStatics::GetTowerIdUnlock(3, 2), 302);
    // Asserted, because the lines below index up to 39 and would read past the end of a shorter
    // table.
    ASSERT_EQ(ConfigStatics::ENEMY_IN_MAP.size(), 40u);
    EXPECT_TRUE(ConfigStatics::ENEMY_IN_MAP[1].empty());
    EXPECT_EQ(ConfigStatics::ENEMY_IN_MAP[0], (std::vector<int>{0, 1, 2, 31}));
    EXPECT_EQ(ConfigStatics::ENEMY_IN_MAP[39], (std::vector<int>{33}));
    // This is 1e13 rounded to the nearest float; neighbours are 1048576 apart at that size, so the
    // exact comparison holds.
    EXPECT_EQ(Constants::DAMAGE_KILL_KO, 9999999827968.0f);
    EXPECT_EQ(AnimationConstants::DOWN, AnimationConstants::SOLDIER_DOWN);
    EXPECT_NE(AnimationConstants::IDLE, AnimationConstants::MOVE);
    EXPECT_EQ(AnimationConstants::IS_BOSS, AnimationConstants::StringToHash("isBoss"));
    // The animator finds parameters by the same hash.
    EXPECT_EQ(AnimationConstants::IS_BOSS, engine::AnimatorStringToHash("isBoss"));
    EXPECT_EQ(AnimationConstants::BOOL_MOVE, engine::AnimatorStringToHash("b_move"));
    EXPECT_EQ(EffectIdConstants::ANCIENT_OF_FIRE_EXPLOSIVE_EFFECT, EffectIdConstants::ANCIENT_OF_FIRE_NORMAL_ATTACK_EFFECT);
    EXPECT_EQ(BulletIdConstants::JULIUS_DOWN_LINGTNING, 87);
    EXPECT_EQ(EffectIdConstants::JULIUS_HEALING_BUFF, 186);
    EXPECT_EQ(EventConstants::SEVEN_DAY_EVENT_WINNING_LIST_HEROES_SELECT.size(), 2u);
}

TEST(ConstantsTest, SortingLayersAreLookedUpByNameWithCase) {
    std::vector<std::string> asked;
    // Answers 10 for the first request, 20 for the second and so on, and records the name. A
    // repeated lookup would show both as a changed value and as an extra entry.
    SortingLayerConstants::lookup = [&](const std::string& name) {
        asked.push_back(name);
        return int(asked.size()) * 10;
    };
    // Forgets ranks cached earlier, so that the function above is really asked.
    SortingLayerConstants::Refresh();
    int ui = SortingLayerConstants::UI();
    EXPECT_EQ(SortingLayerConstants::UI(), ui); // looked up once
    int effect = SortingLayerConstants::EFFECT();
    EXPECT_EQ(asked, (std::vector<std::string>{"UI", "Effect"}));
    EXPECT_NE(ui, effect);
    // The lambda refers to a local vector and must not outlive this test. With no lookup set, the
    // ranks come from the engine's own layers again.
    SortingLayerConstants::lookup = nullptr;
    SortingLayerConstants::Refresh();
    engine::SortingLayers::Reset();
    for (const char* n : {"map", "unit", "bullet", "default", "Effect", "UI"}) engine::SortingLayers::Add(n);
    EXPECT_EQ(SortingLayerConstants::MAP(), engine::SortingLayers::Rank("map"));
    EXPECT_EQ(SortingLayerConstants::UI(), engine::SortingLayers::Rank("UI"));
    EXPECT_NE(SortingLayerConstants::UI(), SortingLayerConstants::EFFECT());
    // Layers and cached ranks are static, so both are cleared for the tests that follow in this
    // process.
    engine::SortingLayers::Reset();
    SortingLayerConstants::Refresh();
}
