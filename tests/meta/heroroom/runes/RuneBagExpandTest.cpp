// Buying bag room: the price rises after every enlargement's places beyond the first bag, the
// places and the price land together, and a player who cannot pay gets nothing.
#include <gtest/gtest.h>

#include "data/gifts/GiftServices.h"
#include "data/hub/BaseData.h"
#include "data/hub/DataStorage.h"
#include "data/runes/RuneSummonData.h"
#include "engine/core/Resources.h"
#include "meta/heroroom/runes/RuneUtils.h"
#include "state/progress/Money.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "tests/state/StateTestUtil.h"

#ifndef GW_ASSETS_DIR
#define GW_ASSETS_DIR "assets"
#endif

namespace {

class RuneBagExpandTest : public state_test::StateTest {
protected:
    // Runs once for the suite, because the tests only read the shipped tables; the row lookup
    // below depends on this load.
    static void SetUpTestSuite() {
        engine::Resources::SetRoot(GW_ASSETS_DIR);
        DataStorage().LoadData();
    }
    void SetUp() override {
        StateTest::SetUp();
        StateServices::Limits().LimitMaxInventory = 300;
        BaseUser::Instance().LoadData();
    }
    // Both helpers go through Instance() on every call, so they still reach the live records after
    // ResetInstance(); a reference kept across the reset would not.
    static RuneData& Bag() { return BaseUser::Instance().Accessories().RuneData(); }
    static Money& Purse() { return BaseUser::Instance().MoneyData(); }
};

TEST_F(RuneBagExpandTest, PriceRisesPerEnlargementAndPlacesAndPriceLandTogether) {
    // Shipped row 0: 100 gems for 10 places, 50 more after every 10 places bought.
    auto row = BaseData::Instance().GetLocalData<RuneSummomItemData>(LocalDataType::RuneSummon, 0);
    // Fatal on failure, since the loop below dereferences the row.
    ASSERT_TRUE(row);
    const int first = DataLimits::InitialInventory();
    struct Case {
        int limit, price;
    } cases[] = {{first, 100}, {first + 4, 100}, {first + 10, 150}, {first + 20, 200}, {first - 5, 100}};
    // The spent item carries a negative quantity, hence the minus sign. Only whole steps of 10
    // raise the price: first + 4 still costs 100, first + 10 costs 100 + 50. A limit below the
    // first bag costs the base price, not less.
    for (const Case& c : cases) EXPECT_EQ(-row->GetExpandSpentItem(c.limit)->Quantity(), c.price) << c.limit;

    Bag().SetLimitNumber(first);
    // Enough for exactly two enlargements: 260 - 100 - 150 leaves 10, short of the third price of
    // 200.
    Purse().SetGem(260);
    EXPECT_TRUE(RuneUtils::ApplyExpandRuneBag());
    EXPECT_EQ(Bag().LimitNumber(), first + 10);
    EXPECT_FLOAT_EQ(Purse().Gem(), 160.0f);
    EXPECT_TRUE(RuneUtils::ApplyExpandRuneBag());
    EXPECT_EQ(Bag().LimitNumber(), first + 20);
    EXPECT_FLOAT_EQ(Purse().Gem(), 10.0f);
    EXPECT_FALSE(RuneUtils::ApplyExpandRuneBag()) << "200 gems due, 10 held";
    EXPECT_EQ(Bag().LimitNumber(), first + 20);
    EXPECT_FLOAT_EQ(Purse().Gem(), 10.0f);

    // Committed together.
    BaseUser::ResetInstance();
    // The reset drops the values in memory, so what is read next comes from the saved records.
    BaseUser::Instance().LoadData();
    EXPECT_EQ(Bag().LimitNumber(), first + 20);
    EXPECT_FLOAT_EQ(Purse().Gem(), 10.0f);
}

TEST_F(RuneBagExpandTest, ABagAtItsMaximumAnswersNoAtOnce) {
    Bag().SetLimitNumber(StateServices::Limits().LimitMaxInventory);
    // Plenty of gems, so the refusal can only come from the limit.
    Purse().SetGem(100000);
    std::vector<bool> answers;
    RuneUtils::ExpandRuneBag([&](bool ok) { answers.push_back(ok); }, true, 1);
    // Checked straight after the call: the callback must have run exactly once, before
    // ExpandRuneBag returned.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(Bag().LimitNumber(), StateServices::Limits().LimitMaxInventory);
    EXPECT_FLOAT_EQ(Purse().Gem(), 100000.0f);
}

} // namespace
