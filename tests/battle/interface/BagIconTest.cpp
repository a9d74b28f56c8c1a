// The bag on the HUD shows the selected item's icon while an item waits for its target, and its
// own picture again once the item is deselected or the bag closes.
#include "battle/interface/controls/InventoryButton.h"
#include "battle/interface/features/BattleItems.h"
#include "engine/ui/Graphic.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

class BagIconTest : public InterfaceTest {};

TEST_F(BagIconTest, TheBagShowsTheSelectedItemUntilItIsDeselectedOrClosed) {
    Open();
    InventoryButton* bag = InventoryButton::Instance();
    ASSERT_TRUE(bag && bag->myImage);
    ItemButton* meteor = bag->Button(0);
    ItemButton* freeze = bag->Button(1);
    ASSERT_TRUE(meteor && meteor->myItem && freeze && freeze->myItem);
    ASSERT_NE(meteor->myItem->myIcon, freeze->myItem->myIcon);
    EXPECT_EQ(bag->myImage->sprite(), bag->bagSprite);
    bag->OnPressed();
    meteor->OnPressed();
    EXPECT_EQ(bag->myImage->sprite(), meteor->myItem->myIcon) << "the selected item";
    freeze->OnPressed();
    EXPECT_EQ(bag->myImage->sprite(), freeze->myItem->myIcon) << "another item replaces it";
    freeze->OnPressed();
    EXPECT_EQ(bag->myImage->sprite(), bag->bagSprite) << "deselected";
    meteor->OnPressed();
    bag->OnPressed();
    EXPECT_EQ(bag->myImage->sprite(), bag->bagSprite) << "the bag closed";
}

} // namespace
} // namespace interfacetest
