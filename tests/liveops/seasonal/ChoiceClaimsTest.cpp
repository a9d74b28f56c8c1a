// A claim whose gift is a rune choice pays after the player's pick in the choice popup, when the
// claim itself has long returned: the claim holds what it needs by value, reads its row and the
// record again, counts once, and hands the picked rune to the screen that asked. The rows ship
// without choices; each case puts one in its row, as a table edit would.
#include "data/gifts/GiftData.h"
#include "data/gifts/SpecialItem.h"
#include "data/shop/SaleBundleItemData.h"
#include "data/shop/ShopItemData.h"
#include "meta/heroroom/runes/screens/SelectedRuneScene.h"
#include "state/progress/Info.h"
#include "tests/liveops/seasonal/SeasonalFixture.h"

#if defined(__SANITIZE_ADDRESS__)
// A callback that wrote into the claim's returned frame is reported, not silently let through.
extern "C" __attribute__((used)) const char* __asan_default_options() { return "detect_stack_use_after_return=1"; }
#endif

namespace seasonaltest {
namespace {

const int kChoice = int(SpecialItemType::SelectedRune5Star);

std::shared_ptr<ShopItemData> ChoiceItem() {
    auto item = std::make_shared<ShopItemData>();
    item->SetData(kChoice, 1, ItemType::SpecialItem);
    return item;
}
// The row's contents become one rune choice; the returned step puts them back.
std::function<void()> ChoiceIn(SaleBundleItemData& row) {
    auto kept = row.itemList;
    row.itemList = std::vector<std::shared_ptr<ShopItemData>>{ChoiceItem()};
    return [&row, kept] { row.itemList = kept; };
}
std::function<void()> ChoiceIn(ShopItemData& row) {
    const int id = row.Id(), quantity = row.Quantity(), type = row.Type();
    row.SetData(kChoice, 1, ItemType::SpecialItem);
    return [&row, id, quantity, type] {
        row.SetId(id);
        row.SetQuantity(quantity);
        row.SetType(type);
    };
}
template <class Row, class Entry>
std::function<void()> ChoiceInEntries(Row& row) {
    auto kept = row.ItemsData;
    auto entry = std::make_shared<Entry>();
    entry->SetData(kChoice, 1, ItemType::SpecialItem);
    row.ItemsData = {entry};
    return [&row, kept] { row.ItemsData = kept; };
}

class ChoiceClaimsTest : public SeasonalTest {
public:
    void Stars(int maps, int star) {
        auto& m = BaseUser::Instance().InfoData().Maps;
        for (int i = 0; i < int(m.size()); ++i) m[size_t(i)].Star = i < maps ? star : 0;
    }
    size_t Runes() { return BaseUser::Instance().Accessories().RuneData().Runes().size(); }
    // Fills a stretch of stack where the claim's frame was, so that a write through a stale
    // reference lands on something live.
    __attribute__((noinline)) int Churn(int depth) {
        volatile char pad[512];
        for (int i = 0; i < 512; ++i) pad[i] = char(depth + i);
        return depth > 0 ? Churn(depth - 1) + pad[depth] : pad[0];
    }
};

TEST_F(ChoiceClaimsTest, EachClaimPaysThePickedRuneOnceAfterThePopup) {
    StartSeasonal(AllSeasonal(kT0));
    // Great War milestones and bonus need stars; the autumn bonus ten lightings; the shops their price.
    Stars(10, 3);
    Give(int(ItemType::SnowFlakes), 1000);
    Autumn::Record().mooncacke = 10;
    Autumn::Record().numberLanternOpened = 10;
    BaseUser::Instance().MoneyData().SetGem(300);

    auto christmas = Seasonal::Row<EventChristmasExchangeData>(LocalDataType::EVENT_CHRISTMAS_EXCHANGE_REWARDS, 0);
    auto milestone = GreatWarEventData::GetLocalData(0).at(0);
    auto gwBonus = Seasonal::RowById<SaleBundleItemData>(LocalDataType::GREAT_WAR_CAMPAIGN_BONUS, 0);
    auto gwShop = Seasonal::Row<SaleBundleItemData>(LocalDataType::GREAT_WAR_SHOP, 0);
    auto autumnBonus = Seasonal::Row<SaleBundleItemData>(LocalDataType::AUTUMN_FESTIVAL_BONUS_DATA, 0);
    auto autumnFree = Seasonal::Row<SaleBundleItemData>(LocalDataType::AUTUMN_FESTIVAL_SHOP_DATA, 0);
    auto autumnCakes = Seasonal::Row<SaleBundleItemData>(LocalDataType::AUTUMN_FESTIVAL_SHOP_DATA, 1);
    auto signIn = Seasonal::Row<GiftItemLocalData>(LocalDataType::HALLOWEEN_SIGN_IN, 0);
    auto pumpkins = Seasonal::Row<SaleBundleItemData>(LocalDataType::HALLOWEEN_SHOP, 2);
    ASSERT_TRUE(christmas && milestone && gwBonus && gwShop && autumnBonus && autumnFree && autumnCakes && signIn && pumpkins);

    struct Case {
        const char* name;
        std::function<std::function<void()>()> edit;
        std::function<bool(Seasonal::Granted)> claim;
        std::function<bool()> counted;
        bool once = true;  // claimed, the row refuses a second claim
    };
    const Case cases[] = {
        {"Christmas exchange", [&] { return ChoiceInEntries<EventChristmasExchangeData, GiftItemData>(*christmas); },
         [&](Seasonal::Granted then) { return Christmas::Exchange(*christmas, then); },
         [&] { return Christmas::Record().GetLimiteValueExchange(christmas->Id()) == 1; }, false},
        {"Great War milestone", [&] { return ChoiceIn(*milestone); },
         [&](Seasonal::Granted then) { return GreatWar::ClaimMilestone(0, *milestone, then); },
         [&] { return GreatWar::Record().IsReceivedCampaignMap(0, *milestone); }},
        {"Great War bonus", [&] { return ChoiceIn(*gwBonus); },
         [&](Seasonal::Granted then) { return GreatWar::ClaimBonus(0, then); },
         [&] { return !GreatWar::Record().CanReceiveBonus(0); }},
        {"Great War free shop row", [&] { return ChoiceIn(*gwShop); },
         [&](Seasonal::Granted then) { return GreatWar::TakeFreeShopRow(*gwShop, then); },
         [&] { return GreatWar::Record().GetOrCreateNumberBuyShop(gwShop->Id()) == 1; }},
        {"autumn bonus", [&] { return ChoiceIn(*autumnBonus); },
         [&](Seasonal::Granted then) { return Autumn::ClaimBonus(0, then); },
         [&] { return !Autumn::Record().CanReceiveBonus(*autumnBonus); }},
        {"autumn free shop row", [&] { return ChoiceIn(*autumnFree); },
         [&](Seasonal::Granted then) { return Autumn::TakeShopRow(*autumnFree, then); },
         [&] { return !Autumn::Record().CanReceiveFreeShop(*autumnFree); }},
        {"autumn mooncake row", [&] { return ChoiceIn(*autumnCakes); },
         [&](Seasonal::Granted then) { return Autumn::TakeShopRow(*autumnCakes, then); },
         [&] { return Autumn::Record().GetOrCreateNumberBuy(autumnCakes->Id()) == 1 && Autumn::Record().mooncacke == 0; }},
        {"Halloween sign-in", [&] { return ChoiceInEntries<GiftItemLocalData, GiftItemLocalData>(*signIn); },
         [&](Seasonal::Granted then) { return Halloween::ClaimSignIn(0, then); },
         [&] { return !Halloween::Record().CanClaimSignIn(*signIn); }},
        {"Halloween pumpkin row", [&] { return ChoiceIn(*pumpkins); },
         [&](Seasonal::Granted then) { return Halloween::BuyWithItem(*pumpkins, then); },
         [&] { return Gems() < 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::function<void()> restore = c.edit();
        const size_t before = Runes();
        int heard = 0;
        LocalData::GiftList paid;
        ASSERT_TRUE(c.claim([&heard, &paid](const LocalData::GiftList& gifts) {
            ++heard;
            paid = gifts;
        })) << "the claim waits for the pick";
        Churn(16);
        Settle();
        ASSERT_TRUE(mgr->IsSceneActive(SelectedRuneScene::SCENE_NAME));
        EXPECT_FALSE(c.counted()) << "nothing is paid before the pick";
        EXPECT_EQ(Runes(), before);
        ASSERT_TRUE(Press(SelectedRuneScene::SCENE_NAME, "Canvas/Panel/Offers/Offer0"));
        ASSERT_TRUE(Press(SelectedRuneScene::SCENE_NAME, "Canvas/Panel/BtnClaim"));
        Settle();
        EXPECT_EQ(heard, 1);
        ASSERT_EQ(paid.size(), 1u);
        EXPECT_TRUE(paid[0].IsRune());
        EXPECT_EQ(Runes(), before + 1);
        EXPECT_TRUE(c.counted());
        // The claim is made: a second one is refused at once.
        if (c.once) {
            EXPECT_FALSE(c.claim(nullptr));
            EXPECT_FALSE(mgr->IsSceneActive(SelectedRuneScene::SCENE_NAME));
        }
        restore();
        mgr->GoHome();
        Settle();
    }
}

// A pick that arrives when the row can no longer be claimed (the balance spent meanwhile) pays
// nothing and tells nobody.
TEST_F(ChoiceClaimsTest, APickAfterTheBalanceWentPaysNothing) {
    StartSeasonal(Schedule(35, kT0));
    auto row = Seasonal::Row<EventChristmasExchangeData>(LocalDataType::EVENT_CHRISTMAS_EXCHANGE_REWARDS, 0);
    ASSERT_TRUE(row);
    const auto restore = ChoiceInEntries<EventChristmasExchangeData, GiftItemData>(*row);
    Give(int(ItemType::SnowFlakes), row->Price);
    int heard = 0;
    ASSERT_TRUE(Christmas::Exchange(*row, [&heard](const LocalData::GiftList&) { ++heard; }));
    Settle();
    ASSERT_TRUE(mgr->IsSceneActive(SelectedRuneScene::SCENE_NAME));
    Christmas::Record().snowflakes = 0;
    const size_t before = Runes();
    ASSERT_TRUE(Press(SelectedRuneScene::SCENE_NAME, "Canvas/Panel/Offers/Offer0"));
    ASSERT_TRUE(Press(SelectedRuneScene::SCENE_NAME, "Canvas/Panel/BtnClaim"));
    Settle();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(Runes(), before);
    EXPECT_EQ(Christmas::Record().GetLimiteValueExchange(row->Id()), 0);
    restore();
}

} // namespace
} // namespace seasonaltest
