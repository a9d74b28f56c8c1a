// Buying a battle item on the spot: an item the player has run out of shows its shop price in
// crystals (lowered by the VIP level) when it can be afforded and a lock when it cannot be
// bought; a purchase adds one item, takes the price once and is saved with it.
#include <unistd.h>

#include "battle/interface/controls/InventoryButton.h"
#include "data/shop/ShopItemData.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "data/shop/VipData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/scenes/RootScene.h"
#include "state/framework/StateServices.h"
#include "state/progress/Money.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

class BattleItemShopTest : public InterfaceTest {
public:
    // A store of its own, so that what a purchase saves can be read back.
    engine::PrefsStore store;
    void SetUp() override {
        file_ = std::filesystem::path(::testing::TempDir()) /
                ("battle_item_shop_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite");
        std::filesystem::remove(file_);
        ASSERT_TRUE(store.Open(file_));
        engine::PlayerPrefs::SetCurrent(&store);
        engine::ProtectedPrefs::SetSecret("battle-item-shop-secret");
    }
    void TearDown() override {
        RootScene::Services().vipValueBonus = nullptr;
        StateServices::Hooks().itemGranted = nullptr;
        InterfaceTest::TearDown();
        engine::ProtectedPrefs::SetSecret("");
        engine::PlayerPrefs::SetCurrent(nullptr);
        store.Close();
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file_.string() + suffix, ec);
    }
    std::filesystem::path file_;
    ItemButton* Item(int id) {
        auto* bag = InventoryButton::Instance();
        return bag ? bag->Button(id) : nullptr;
    }
    static bool Active(engine::Object* o) { return o && o->activeInHierarchy(); }
    void SetOwned(int id, int n) { BaseUser::Instance().InfoData().Items[size_t(id)].Quantity = n; }
    Money& Wallet() { return BaseUser::Instance().MoneyData(); }
};

TEST_F(BattleItemShopTest, PriceIsTheFirstShopRowLoweredByTheVipBuffAndRounded) {
    // The VIP buff for power items: ten per cent off, as the buff table grants it.
    int askedKind = -1;
    RootScene::Services().vipValueBonus = [&](float base, int kind) {
        askedKind = kind;
        return base - 0.1f * base;
    };
    struct Case {
        float price;
        int expected;
    } cases[] = {{1000, 900}, {750, 675}, {47, 42}, {46, 41}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(ItemButton::PriceWithVip(c.price), c.expected) << c.price;
    EXPECT_EQ(askedKind, int(VipBuffType::RedurePriceBuyPowerItem));
    RootScene::Services().vipValueBonus = nullptr;
    EXPECT_EQ(ItemButton::PriceWithVip(1000), 1000) << "no VIP service: the shop price";

    // In a battle every item button takes the first shop row of its id: the single item for crystals.
    Open({.items = 0});
    for (int id = 0; id < 5; ++id) {
        ItemButton* b = Item(id);
        ASSERT_TRUE(b && b->itemShop) << id;
        EXPECT_EQ(b->itemShop->Id(), id);
        EXPECT_EQ(b->itemShop->ItemBuyType(), ItemType::Crystal) << id;
        EXPECT_EQ(b->itemShop->Quantity(), 1) << id;
        EXPECT_EQ(b->priceCrystal, int(b->itemShop->price())) << id;
    }
}

TEST_F(BattleItemShopTest, PurchaseViewShowsThePriceOrTheLock) {
    Open({.items = 0});
    InventoryButton::Instance()->OnPressed();  // the bar is shown
    struct Case {
        const char* name;
        int id, owned;
        float crystals;
        bool hasRow, landMineUnlocked;
        bool buyShown, lockShown, priceShown;
        float gems = 5000;
        bool pricedInGems = false;
    } cases[] = {
        {"owned: no purchase view", 0, 1, 5000, true, false, false, false, false},
        {"enough crystals: the price", 0, 0, 5000, true, false, true, false, true},
        {"exactly the price", 1, 0, 1000, true, false, true, false, true},
        {"one crystal short", 1, 0, 999, true, false, true, true, false},
        {"no shop row", 2, 0, 5000, false, false, true, true, false},
        {"land mine not unlocked", 4, 0, 5000, true, false, true, true, false},
        {"land mine unlocked", 4, 0, 5000, true, true, true, false, true},
        // A row priced in gems is checked against the gems it takes, not the crystals.
        {"gem price, gems short", 3, 0, 50000, true, false, true, true, false, 10, true},
        {"gem price, gems enough", 3, 0, 0, true, false, true, false, true, 50000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemButton* b = Item(c.id);
        ASSERT_TRUE(b);
        b->Init();
        if (!c.hasRow) b->itemShop.reset();
        if (c.pricedInGems) {
            // A copy of the row, so the shop table itself stays as shipped.
            b->itemShop = std::make_shared<ShopItemData>(*b->itemShop);
            b->itemShop->itemBuyType = int(ItemType::Gem);
        }
        SetOwned(c.id, c.owned);
        Wallet().SetCrystal(c.crystals);
        Wallet().SetGem(c.gems);
        BaseUser::Instance().InfoData().isUnlockLandMine = c.landMineUnlocked;
        b->CheckLockItem();
        ASSERT_TRUE(b->buyBtn);
        EXPECT_EQ(Active(b->buyBtn->gameObject()), c.buyShown);
        EXPECT_EQ(Active(b->imgLock), c.lockShown);
        EXPECT_EQ(Active(b->imgCrystal), c.priceShown);
        if (c.priceShown) {
            EXPECT_EQ(b->labelPrice->text(), std::to_string(b->priceCrystal));
        }
    }
}

TEST_F(BattleItemShopTest, BuyingAddsOneItemTakesThePriceOnceAndSavesBoth) {
    Open({.items = 0});
    auto* bag = InventoryButton::Instance();
    ASSERT_TRUE(bag);
    bag->OnPressed();
    ItemButton* b = Item(1);
    ASSERT_TRUE(b && b->buyBtn);
    Wallet().SetCrystal(2500);
    b->CheckLockItem();
    ASSERT_TRUE(Active(b->imgCrystal));
    std::vector<std::pair<int, int>> bought;
    EventManager::EventQuest1::Handler onBuy([&](int id, int n) { bought.push_back({id, n}); });
    EventManager::BuyItem.Add(onBuy);
    std::vector<std::string> sources;
    StateServices::Hooks().itemGranted = [&](const Data::BaseItem&, const std::string& source, const std::string&) {
        sources.push_back(source);
    };
    const int price = b->priceCrystal;
    // Pressed through the button the player sees; a second press finds the item owned.
    ASSERT_TRUE(b->buyBtn->Press());
    b->buyBtn->Press();
    EventManager::BuyItem.Remove(onBuy);
    EXPECT_EQ(b->Owned(), 1);
    EXPECT_FLOAT_EQ(Wallet().Crystal(), 2500.0f - float(price)) << "the price is taken once";
    EXPECT_EQ(bought, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(sources, (std::vector<std::string>{"shop_power_item", "shop_power_item"}));
    EXPECT_EQ(b->quantity->text(), "1") << "the new count is shown";
    EXPECT_FALSE(Active(b->buyBtn->gameObject())) << "an owned item needs no purchase view";
    // Both records reached the store together.
    std::string error;
    auto storedMoney = Money().ParseText(Money().LoadData(), &error);
    auto* money = dynamic_cast<Money*>(storedMoney.get());
    ASSERT_TRUE(money) << error;
    EXPECT_FLOAT_EQ(money->Crystal(), 2500.0f - float(price));
    auto storedInfo = Info().ParseText(Info().LoadData(), &error);
    auto* info = dynamic_cast<Info*>(storedInfo.get());
    ASSERT_TRUE(info) << error;
    ASSERT_GT(info->Items.size(), 1u);
    EXPECT_EQ(info->Items[1].Quantity, 1);
    // The bought item can be selected at once.
    b->OnPressed();
    EXPECT_EQ(bag->selectID, 1);
}

TEST_F(BattleItemShopTest, BuyingWithTooFewCrystalsChangesNothing) {
    Open({.items = 0});
    InventoryButton::Instance()->OnPressed();
    ItemButton* b = Item(0);
    ASSERT_TRUE(b && b->buyBtn);
    const float crystals = float(b->priceCrystal - 1);
    Wallet().SetCrystal(crystals);
    b->CheckLockItem();
    ASSERT_TRUE(Active(b->imgLock));
    const std::string moneyText = Money().LoadData(), infoText = Info().LoadData();
    int raised = 0;
    EventManager::EventQuest1::Handler onBuy([&](int, int) { ++raised; });
    EventManager::BuyItem.Add(onBuy);
    b->buyBtn->Press();
    b->OnClickBtnBuy();
    // The crystals were spent elsewhere after the price was drawn: the purchase checks again.
    Wallet().SetCrystal(5000);
    b->CheckLockItem();
    ASSERT_TRUE(Active(b->imgCrystal));
    Wallet().SetCrystal(crystals);
    b->OnClickBtnBuy();
    EventManager::BuyItem.Remove(onBuy);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(b->Owned(), 0);
    EXPECT_FLOAT_EQ(Wallet().Crystal(), crystals);
    EXPECT_EQ(Money().LoadData(), moneyText) << "nothing was saved";
    EXPECT_EQ(Info().LoadData(), infoText);
}

} // namespace
} // namespace interfacetest
