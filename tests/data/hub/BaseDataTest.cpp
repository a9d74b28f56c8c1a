// The hub's registry and caches: lookups fail soft with their tagged lines.
#include <gtest/gtest.h>

#include "data/hub/BaseData.h"
#include "data/items/BaseItemData.h"
#include "data/items/PowerUpUpgradeData.h"
#include "data/upgrades/TowerUpgradeData.h"
#include "data/upgrades/UpgradeStarPurpleData.h"
#include "engine/core/Console.h"
#include "engine/core/Resources.h"

namespace {

// Each test starts with an empty registry and registers what it needs itself. Resetting on both
// sides keeps lists, images and the player-level provider from leaking into tests that expect a
// key to be unregistered.
class BaseDataTest : public ::testing::Test {
protected:
    void SetUp() override { Singleton<BaseData>::Reset(); }
    void TearDown() override { Singleton<BaseData>::Reset(); }
    // Asks for the instance at each call, so no reference is held across a Reset.
    BaseData& data() { return BaseData::Instance(); }

    // Builds n records whose ids equal their positions, 0 to n-1, so a test can tell from Id()
    // which slot a lookup reached. With n = 0 the result is an empty list, which can still be
    // registered.
    static std::vector<std::shared_ptr<BaseItemData>> Items(int n) {
        std::vector<std::shared_ptr<BaseItemData>> v;
        for (int i = 0; i < n; ++i) {
            auto r = std::make_shared<BaseItemData>();
            r->SetId(i);
            v.push_back(r);
        }
        return v;
    }
};

// The same missing key is reported differently by each kind of lookup: the whole-list call logs a
// [LocalData] line, the single-record call a [CastType] line that also carries the index, and the
// count is 0.
TEST_F(BaseDataTest, NeverRegisteredKeyGivesNothingAndNamesTheKey) {
    engine::ConsoleCapture cap;
    EXPECT_FALSE(data().GetAllLocalData<BaseItemData>(LocalDataType::TRIPLE_EVENT_GIFT));
    EXPECT_TRUE(cap.Contains("[LocalData] Local data null: TRIPLE_EVENT_GIFT"));
    cap.Clear();
    EXPECT_EQ(data().GetLocalData<BaseItemData>(LocalDataType::TRIPLE_EVENT_QUEST, 0), nullptr);
    EXPECT_TRUE(cap.Contains("[CastType] Cast type exception: TRIPLE_EVENT_QUEST\nindex current: 0"));
    cap.Clear();
    EXPECT_EQ(data().GetNumberFromMap(LocalDataType::ONLINE_EVENT_GIFT), 0);
    // Numbers come back by value, so a missing list gives 0, which a caller can't tell from a
    // stored 0.
    EXPECT_EQ(data().GetLocalData<int>(LocalDataType::PowerUpUnlockPrice, 0), 0);
}

TEST_F(BaseDataTest, IndexOutsideTheListGivesNullWithItsLine) {
    data().SetLocalData(Items(3), LocalDataType::ShopItem);
    // For three records the valid indexes are 0 to 2; 3 is the first one past the end and -1 the
    // first one below the start.
    for (int index : {3, -1}) {
        engine::ConsoleCapture cap;
        EXPECT_EQ(data().GetLocalData<BaseItemData>(LocalDataType::ShopItem, index), nullptr);
        // This line has no space between the colon and the key, unlike the missing-key line above;
        // the match is on the exact text.
        EXPECT_TRUE(cap.Contains("[LocalData] Data null:ShopItem index: " + std::to_string(index)));
    }
    ASSERT_TRUE(data().GetLocalData<BaseItemData>(LocalDataType::ShopItem, 2));
    // Id 2 at index 2 shows that the order of registration is kept.
    EXPECT_EQ(data().GetLocalData<BaseItemData>(LocalDataType::ShopItem, 2)->Id(), 2);
    EXPECT_EQ(data().GetNumberFromMap(LocalDataType::ShopItem), 3);
}

TEST_F(BaseDataTest, WrongElementTypeFailsSoft) {
    data().SetLocalData(Items(2), LocalDataType::ShopItem);
    engine::ConsoleCapture cap;
    // The list exists and index 0 is in range, so the element type alone makes this lookup fail.
    // The line is the same [CastType] one that a missing key gives.
    EXPECT_EQ(data().GetLocalData<UpgradeArcherTowerData>(LocalDataType::ShopItem, 0), nullptr);
    EXPECT_TRUE(cap.Contains("[CastType] Cast type exception: ShopItem"));
    EXPECT_FALSE(data().GetAllLocalData<UpgradeArcherTowerData>(LocalDataType::ShopItem));
    // Asking a record list for a number gives 0 instead of a null, as there is no pointer to
    // return.
    EXPECT_EQ(data().GetLocalData<int>(LocalDataType::ShopItem, 0), 0);
    // A number list asked for records, and the other way round.
    data().SetLocalData(std::vector<int>{5, 6}, LocalDataType::PowerUpUnlockPrice);
    EXPECT_EQ(data().GetLocalData<BaseItemData>(LocalDataType::PowerUpUnlockPrice, 0), nullptr);
    EXPECT_EQ(data().GetLocalData<int>(LocalDataType::PowerUpUnlockPrice, 1), 6);
    // The stored type must match exactly: slot 1 holds the int 6, and a request for float gives
    // 0.0 rather than a converted 6.0.
    EXPECT_EQ(data().GetLocalData<float>(LocalDataType::PowerUpUnlockPrice, 1), 0.0f);
}

TEST_F(BaseDataTest, AllLocalDataIsACopyOfTheListButSharesTheRecords) {
    data().SetLocalData(Items(2), LocalDataType::ShopItem);
    auto list = data().GetAllLocalData<BaseItemData>(LocalDataType::ShopItem);
    ASSERT_TRUE(list);
    // Emptying the returned list must leave the registered one at two records. The records behind
    // the pointers are shared, though, so the quantity of 77 set through a second copy is seen by
    // a later lookup. Callers that change a record change it for everyone.
    list->clear();
    EXPECT_EQ(data().GetNumberFromMap(LocalDataType::ShopItem), 2);
    auto again = data().GetAllLocalData<BaseItemData>(LocalDataType::ShopItem);
    (*again)[1]->SetQuantity(77);
    EXPECT_EQ(data().GetLocalData<BaseItemData>(LocalDataType::ShopItem, 1)->Quantity(), 77);
}

TEST_F(BaseDataTest, SubclassesAreFoundThroughTheirBase) {
    // The list is registered with the base as its element type. Lookups through that base succeed,
    // and the concrete type of a single record can still be recovered by a cast.
    std::vector<std::shared_ptr<TowerUpgradeData>> trees{std::make_shared<UpgradeArcherTowerData>(),
                                                         std::make_shared<UpgradeBarrackTowerData>()};
    data().SetLocalData(trees, LocalDataType::TowerUpgrade);
    EXPECT_TRUE(data().GetTowerUpgradeData(UpgradeType::Barrack));
    EXPECT_TRUE(std::dynamic_pointer_cast<UpgradeBarrackTowerData>(data().GetTowerUpgradeData(UpgradeType::Barrack)));
    EXPECT_TRUE(data().GetAllLocalData<TowerUpgradeData>(LocalDataType::TowerUpgrade));
    // Not every element is an archer record: the whole-list cast fails.
    EXPECT_FALSE(data().GetAllLocalData<UpgradeArcherTowerData>(LocalDataType::TowerUpgrade));
}

TEST_F(BaseDataTest, RegisteringAgainReplacesTheList) {
    data().SetLocalData(Items(2), LocalDataType::ShopItem);
    // The second list takes the place of the first: the count is 5, not 2 + 5 = 7.
    data().SetLocalData(Items(5), LocalDataType::ShopItem);
    EXPECT_EQ(data().GetNumberFromMap(LocalDataType::ShopItem), 5);
}

TEST_F(BaseDataTest, NumberQuest) {
    // A quest list that was not registered and one registered without records both count as 0, so
    // callers need no separate check.
    EXPECT_EQ(data().GetNumberQuest(), 0);
    data().SetLocalData(Items(0), LocalDataType::QuestNormal);
    EXPECT_EQ(data().GetNumberQuest(), 0);
    data().SetLocalData(Items(10), LocalDataType::QuestNormal);
    EXPECT_EQ(data().GetNumberQuest(), 10);
}

TEST_F(BaseDataTest, PowerUpUpgradeKeys) {
    // Pairs each power with the key its upgrade list is stored under. A wrong pairing in the
    // lookup would return another power's list.
    struct Case { PowerType power; LocalDataType key; };
    for (const auto& c : std::vector<Case>{{PowerType::Meteor, LocalDataType::PowerUpMeteorUpgradeStat},
                                           {PowerType::Frozen, LocalDataType::PowerUpFrozenUpgradeStat},
                                           {PowerType::HealingWard, LocalDataType::PowerUpHealingUpgradeStat},
                                           {PowerType::Roroz, LocalDataType::PowerUpRorozUpgradeStat},
                                           {PowerType::LandMine, LocalDataType::PowerUpLandMineUpgradeStat}}) {
        auto r = std::make_shared<PowerUpUpgradeData>();
        // The record's value is the number of its power, which makes the answering list visible:
        // the land mine lookup must give 4, and a 0 comes from the meteor list.
        r->value = static_cast<float>(static_cast<int>(c.power));
        data().SetLocalData(std::vector<std::shared_ptr<PowerUpUpgradeData>>{r}, c.key);
    }
    EXPECT_EQ(data().GetPowerUpUpgradeData(PowerType::LandMine, 0)->value, 4.0f);
    EXPECT_EQ(data().GetPowerUpUpgradeData(PowerType::None, 0)->value, 0.0f);  // None reads the meteor list
    // Each list holds one record, so index 1 is already past the end and gives null.
    EXPECT_EQ(data().GetPowerUpUpgradeData(PowerType::Frozen, 1), nullptr);
}

TEST_F(BaseDataTest, PurpleRecordLookupIgnoresTheItemIndex) {
    std::vector<std::shared_ptr<IUpgradeStarPurpleData>> list{std::make_shared<UpgradeArcherPurpleData>(),
                                                             std::make_shared<UpgradeBarrackPurpleData>()};
    data().SetLocalData(list, LocalDataType::UpgradeStarPurple);
    // The item index of 99 lies far outside the two-record list, yet the barrack record comes
    // back. Comparing with list[1] checks for the very same object, not an equal one.
    EXPECT_EQ(data().GetTowerUpgradeData(UpgradeType::Barrack, 99), list[1]);
}

TEST_F(BaseDataTest, TemplatesImagesAndColours) {
    engine::ConsoleCapture cap;
    // Templates are kept apart from the local data and log under [Data] instead of [LocalData].
    EXPECT_FALSE(data().GetAllPrefabData(PrefabDataType::Archer));
    EXPECT_TRUE(cap.Contains("[Data] Local data null: Archer"));
    // Two null templates still make a list of length two, so index 2 below fails on its range and
    // not on the null entries.
    data().SetData({nullptr, nullptr}, PrefabDataType::Mage);
    cap.Clear();
    EXPECT_EQ(data().GetPrefabData(PrefabDataType::Mage, 2), nullptr);
    EXPECT_TRUE(cap.Contains("[Data] Local data null: Mage"));

    auto sprite = engine::Resources::LoadSprite("SpentsIcons/gem_large");
    // A single sprite is stored as a list of one: index 0 gives it back and index 1 gives null.
    data().SetImage(sprite, ImageType::TournamentElo);
    EXPECT_EQ(data().GetImage(ImageType::TournamentElo, 0), sprite);
    EXPECT_EQ(data().GetImage(ImageType::TournamentElo, 1), nullptr);
    EXPECT_EQ(data().GetImage(ImageType::Gem, 0), nullptr);
    // After clearing, the lookup that succeeded above must find nothing.
    data().ClearImage();
    EXPECT_EQ(data().GetImage(ImageType::TournamentElo, 0), nullptr);

    // The three slots hold an int, nothing and a string. Read as int, slot 0 gives 7, while slots
    // 1 and 2 give no value; the string slot must also log its cast failure with the index. Index
    // 3 is past the end and gives no value either.
    data().SetColor({std::any(7), std::any(), std::any(std::string("x"))}, ColorType::Salebundle);
    EXPECT_EQ(data().GetColor<int>(ColorType::Salebundle, 0), 7);
    EXPECT_FALSE(data().GetColor<int>(ColorType::Salebundle, 1));
    cap.Clear();
    EXPECT_FALSE(data().GetColor<int>(ColorType::Salebundle, 2));
    EXPECT_TRUE(cap.Contains("[CastType] Cast type exception: Salebundle\nindex current: 2"));
    EXPECT_FALSE(data().GetColor<int>(ColorType::Salebundle, 3));
}

TEST_F(BaseDataTest, MissingImageFallsBackToThePlaceholderAndIsCached) {
    auto a = data().GetImageFromResources("Nowhere/nothing", true);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->path, "SpentsIcons/item_unknown");
    // The second request for the same path must return the same sprite object.
    EXPECT_EQ(data().GetImageFromResources("Nowhere/nothing", true), a);
    // A hero skin without an icon gives the default skin's icon path.
    auto hero = data().GetHeroImageFromResources(5, 3);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->path, "SpentsIcons/item_unknown");  // no icons are shipped yet
    EXPECT_EQ(data().GetDataFromResources<std::string>("", true), nullptr);
}

TEST_F(BaseDataTest, PlayerLevelsDefaultToZero) {
    EXPECT_EQ(data().PlayerUpgradeLevels().GetTowerUpgradeLevel(UpgradeType::Archer), 0);
    // Answers 3 for any tower, a level the default provider doesn't give, so the lookup below
    // proves that the installed provider is asked.
    struct Levels : IPlayerUpgradeLevels {
        int GetTowerUpgradeLevel(UpgradeType) const override { return 3; }
    };
    data().SetPlayerUpgradeLevels(std::make_shared<Levels>());
    EXPECT_EQ(data().PlayerUpgradeLevels().GetTowerUpgradeLevel(UpgradeType::Mage), 3);
    // Setting null brings the default back: the accessor still returns a usable provider, which
    // answers 0.
    data().SetPlayerUpgradeLevels(nullptr);
    EXPECT_EQ(data().PlayerUpgradeLevels().GetTowerUpgradeLevel(UpgradeType::Mage), 0);
}

TEST(LocalDataTypeNames, EveryKeyHasItsName) {
    EXPECT_EQ(LocalDataTypeName(LocalDataType::None), "None");
    // The text must repeat the enumerator letter for letter, including its odd spelling.
    EXPECT_EQ(LocalDataTypeName(LocalDataType::TowerUpgradeStarPupleUnlockPrice), "TowerUpgradeStarPupleUnlockPrice");
    EXPECT_EQ(LocalDataTypeName(LocalDataType::SHOP_CRYSTAL_SALE), "SHOP_CRYSTAL_SALE");
    // Pins the position of a late key: inserting a key before it without a fixed number would
    // shift it from 154 and fail here.
    EXPECT_EQ(static_cast<int>(LocalDataType::SHOP_CRYSTAL_SALE), 154);
    // A number without an enumerator comes back as its own digits, so log lines stay readable for
    // bad keys.
    EXPECT_EQ(LocalDataTypeName(static_cast<LocalDataType>(200)), "200");
}

} // namespace
