// The battle analysis recorder and its popup.
#include "battle/game/AnalyticsGamePlay.h"
#include "battle/interface/devtools/AnalyticsGameScene.h"
#include "battle/interface/environments/Catapult.h"
#include "engine/core/Time.h"
#include "tests/battle/environments/EnvTestKit.h"

using envtest::EnvWorld;
using Gameplay::AnalyticsGameScene;
using Gameplay::AnalyticsUnitData;

namespace {
// Gives a pointer into the caller's own vector, so `list` must outlive the result and must not
// grow or be reordered while it is in use. The first row with the name wins, and null means that
// there is none.
const AnalyticsUnitData* Find(const std::vector<AnalyticsUnitData>& list, const std::string& name) {
    for (auto& d : list)
        if (d.Name == name) return &d;
    return nullptr;
}
AnalyticsUnitData Row(const std::string& name, int id, ItemType type, float dealt, float healed, float taken) {
    AnalyticsUnitData d;
    d.SetName(name);
    d.SetId(id);
    d.SetItemType(type);
    d.AddTotalDamage(dealt);
    d.AddDealHealth(healed);
    d.AddTakeHealth(taken);
    return d;
}
} // namespace

TEST(AnalysisRecorderTest, RecordsTheBattlesHitsAndReadsThemBack) {
    EnvWorld w;
    ASSERT_TRUE(AnalyticsGamePlay::Instance().IsRecording()) << "the battle's start begins the analysis";
    auto* cat = w.PlaceComponent<Catapult>("catapult", {0, -3});
    w.Frames(2);
    BaseEnemy* a = w.Enemy({1, -2.5f});
    BaseEnemy* b = w.Enemy({1.2f, -2.5f});
    // Two attack periods and two seconds more leave room for the two throws asserted next.
    w.Seconds(2 * cat->attackSpeed + 2);
    ASSERT_GE(cat->throws, 2);

    // `auto` makes a copy here, so the pointers found in it stay good when the stage ends below.
    auto list = AnalyticsGamePlay::Instance().GetListData();
    const AnalyticsUnitData* thrower = Find(list, AnalyticsGamePlay::KeyOf(cat));
    const AnalyticsUnitData* enemies = Find(list, AnalyticsGamePlay::KeyOf(a));
    ASSERT_NE(thrower, nullptr);
    ASSERT_NE(enemies, nullptr);
    EXPECT_EQ(AnalyticsGamePlay::KeyOf(a), AnalyticsGamePlay::KeyOf(b)) << "same name and class: one record";
    EXPECT_EQ(thrower->Name, "catapult_Catapult");
    EXPECT_EQ(thrower->itemType, ItemType::Tower);
    EXPECT_EQ(enemies->itemType, ItemType::Enemy);
    // Both enemies share one record, so their losses are added: 30 and 20 points lost must read as
    // 50. This is the net loss, which equals the recorded sum only while neither of them regains
    // health.
    float taken = (a->maxHealth - a->health) + (b->maxHealth - b->health);
    EXPECT_GT(taken, 0);
    EXPECT_FLOAT_EQ(enemies->TakeHealth, taken) << "what the enemies lost";
    EXPECT_FLOAT_EQ(thrower->TotalDamage, taken) << "is what the catapult dealt";

    // The counter is static and lives on between tests, so only its difference is checked.
    int ended = AnalyticsGamePlay::stagesEnded;
    w.h.Controller()->UpdateUI(true);
    EXPECT_EQ(AnalyticsGamePlay::stagesEnded, ended + 1);
    EXPECT_FALSE(AnalyticsGamePlay::Instance().IsRecording());
    EXPECT_EQ(AnalyticsGamePlay::Instance().GetListData().size(), list.size()) << "kept for the popup";
}

TEST(AnalysisRecorderTest, PopupSortsFiltersAndPausesTheBattle) {
    EnvWorld w;
    engine::Object* o = engine::Object::Create("AnalyticsGameScene");
    auto* popup = o->AddComponent<AnalyticsGameScene>();
    w.Frames(1);

    popup->SetData({});
    EXPECT_TRUE(popup->list.empty());
    EXPECT_EQ(popup->compareTotal, 0);
    EXPECT_EQ(popup->dealHealthCompareTotal, 0);
    EXPECT_EQ(popup->takeHealthCompareTotal, 0);
    EXPECT_EQ(Gameplay::AnalyticsGamePlayItemUI::Fill(0, 0), 0) << "an empty bar, not 0 / 0";

    // Damage sorts downwards (90, 10, 10). Each maximum comes from its own column, not from the
    // top row: the 70 taken belongs to "tie", which is listed last.
    popup->SetData({Row("small", 1, ItemType::Tower, 10, 0, 5), Row("big", 2, ItemType::Hero, 90, 30, 0),
                    Row("tie", 3, ItemType::Enemy, 10, 0, 70)});
    ASSERT_EQ(popup->list.size(), 3u);
    EXPECT_EQ(popup->list[0].Name, "big");
    EXPECT_EQ(popup->list[1].Name, "small") << "equal damage keeps its order";
    EXPECT_EQ(popup->list[2].Name, "tie");
    EXPECT_FLOAT_EQ(popup->compareTotal, 90);
    EXPECT_FLOAT_EQ(popup->dealHealthCompareTotal, 30);
    EXPECT_FLOAT_EQ(popup->takeHealthCompareTotal, 70);

    // The filters and the first view read the recorder.
    auto& rec = AnalyticsGamePlay::Instance();
    // The recorder is a single instance, and the exact counts below need it free of earlier
    // records.
    rec.analyticsUnit.clear();
    AnalyticsGamePlay::StartStage();
    BaseEnemy* e = w.Enemy({2, -2});
    // Set before the record is made, so that the record is created for an enemy that already has
    // the negative id.
    e->id = -4;
    rec.GetOrCreateData(e);
    popup->ShowFirstView();
    EXPECT_TRUE(popup->list.empty()) << "a negative id is left out of the first view";
    popup->OnClickBtnOnlyEnemy();
    EXPECT_EQ(popup->list.size(), 1u) << "but the filters keep it";
    popup->OnClickBtnOnlyHero();
    EXPECT_TRUE(popup->list.empty());

    // A speed other than 1 tells a restored speed from one merely reset to normal.
    engine::Time::SetTimeScale(2);
    popup->OnShow();
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the battle stops while it is open";
    o->SetActive(false);
    EXPECT_EQ(engine::Time::timeScale(), 2) << "and goes on at the speed it had";
    // The time scale is global and would carry over into later tests.
    engine::Time::SetTimeScale(1);
}

TEST(AnalysisRecorderTest, TheAKeyOpensNothingOutsideTestBuilds) {
    EnvWorld w;
    // Asks the gate itself; no key press is simulated.
    EXPECT_FALSE(Gameplay::AnalyticsPopupKey::CanOpen());
}
