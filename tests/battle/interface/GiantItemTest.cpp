// The summoned giant of the item bag in a running battle: he fights with his own table's stats
// and the item's bonuses, stays for the item's time and leaves when it ends, and each attack he
// begins shortens the item's cooldown by the record's amount.
#include "battle/heroes/HeroSpawner.h"
#include "battle/heroes/roroz/Roroz.h"
#include "battle/interface/controls/InventoryButton.h"
#include "battle/interface/features/BattleItems.h"
#include "data/heroes/HeroData.h"
#include "data/items/PowerUpItemData.h"
#include "tests/battle/interface/GiantFromBag.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

using GiantItemTest = InterfaceTest;
using battletest::GIANT_ITEM;

TEST_F(GiantItemTest, TheGiantFightsWithHisTableStatsAndLeavesWhenTheItemsTimeEnds) {
    Open({.items = 3});
    ItemButton* button = InventoryButton::Instance() ? InventoryButton::Instance()->Button(GIANT_ITEM) : nullptr;
    ASSERT_TRUE(button && button->myItem);
    auto* item = dynamic_cast<Item::RorozItem*>(button->myItem);
    ASSERT_TRUE(item && item->rorozItemData);
    const float time = item->cooldown;
    ASSERT_GT(time, 5.0f) << "the item's time comes from its table";
    auto record = BaseData::Instance().GetLocalData<BaseHeroData>(LocalDataType::Hero, RorozItemData::HeroId);
    ASSERT_TRUE(record);

    Roroz* giant = battletest::SummonGiantFromBag({0, 0, 0});
    ASSERT_TRUE(giant) << "the item takes the giant from the hero pool";
    EXPECT_FLOAT_EQ(giant->cooldown, time);
    rt->RunFrames(2 * 60);
    EXPECT_FALSE(giant->isDead);
    EXPECT_GT(giant->maxHealth, 0.0f);
    EXPECT_FLOAT_EQ(giant->maxHealth, record->GetTotalHealth(giant->level, 0, 0) + item->rorozItemData->Hp)
        << "his own table's health with the item's bonus";
    EXPECT_GT(giant->maxDamage, 0.0f) << "he hits with his table's damage";
    EXPECT_FLOAT_EQ(giant->health, giant->maxHealth);

    // He is gone when the item's time has run out (counted from his landing), not before.
    EXPECT_FALSE(RunUntil([&] { return giant->isDead; }, time - 4.0));
    EXPECT_TRUE(RunUntil([&] { return !giant->gameObject()->activeSelf(); }, 6.0)) << "he leaves when his time ends";
}

TEST_F(GiantItemTest, EachAttackHeBeginsShortensTheItemsCooldown) {
    Open({.items = 3});
    ItemButton* button = InventoryButton::Instance()->Button(GIANT_ITEM);
    ASSERT_TRUE(button);
    auto* item = dynamic_cast<Item::RorozItem*>(button->myItem);
    ASSERT_TRUE(item && item->rorozItemData);
    item->rorozItemData->ReduceCooldown = 2;
    Roroz* giant = battletest::SummonGiantFromBag({0, 0, 0});
    ASSERT_TRUE(giant);
    ASSERT_FALSE(button->isAvailable) << "the item's cooldown runs from its use";
    const float before = button->cooldownLeft;
    for (int i = 0; i < 3; ++i) giant->OnHeroBeginAttack.Raise();
    EXPECT_NEAR(button->cooldownLeft, before - 6.0f, 1e-3f);
    item->rorozItemData->ReduceCooldown = 0;
}

} // namespace
} // namespace interfacetest
