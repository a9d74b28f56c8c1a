// Runes, the rune bag with its five set pages, and the accessories record with hero skins.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/hub/BaseData.h"
#include "data/runes/RuneItemData.h"
#include "state/progress/Info.h"
#include "state/runes/Accessory.h"
#include "tests/state/StateTestUtil.h"

using Data::RuneItem;
using state_test::StateTest;

namespace {

// A rune kind record with only its set size.
class KindRecord : public RuneItemData {
public:
    // The bonus and equip overrides stay empty because the bag tests read numberBonus from the
    // record and no stat values.
    std::vector<StatValueItem> GetBonus(int, int) const override { return {}; }
    std::vector<StatValueItem> GetBonusSet() const override { return {}; }
    void Equip(BaseHeroData&, BaseHeroCacheData&, BaseHeroCacheData&, const HeroRuneItem&) override {}
    void AddSetBonus(BaseHeroData&, BaseHeroCacheData&, BaseHeroCacheData&) override {}

protected:
    void ParseKind(const DataRow&) override {}
};

class RuneBagTest : public StateTest {
protected:
    // Limits are set before LoadData since a new bag takes its size from InitialInventory. Later
    // expectations rest on these numbers: 10 and 20 for the bag size, star 4 and level 15 as the
    // highest a rune reaches.
    void SetUp() override {
        StateTest::SetUp();
        StateLimits& l = StateServices::Limits();
        l.InitialInventory = 10;
        l.LimitMaxInventory = 20;
        l.LimitMaxStarRune = 4;
        l.LimitMaxEnhanceRune = 15;
        BaseUser::Instance().LoadData();
    }
    // Kind records placed in BaseData are shared state and must not reach the next test.
    void TearDown() override {
        BaseData::Reset();
        StateTest::TearDown();
    }
    // Looked up on each call, so it follows the current instance after ResetInstance, when a
    // reference kept from before must no longer be used.
    RuneData& Bag() { return BaseUser::Instance().Accessories().RuneData(); }
    // AddRune takes a temporary and returns the bag's own rune, which carries its unique id. Equip
    // and merge calls need this pointer, not a copy.
    RuneItem* Add(int kind, int star, int level = 0) { return Bag().AddRune(RuneItem(kind, 1, star, level)); }
};

} // namespace

TEST_F(RuneBagTest, RuneEnhanceResetCloneAndKeys) {
    RuneItem r(3, 1, 2, 5);
    // Each failed attempt adds 0.5 to the bonus, so three make 1.5. A success then raises the
    // level and clears the bonus.
    for (int i = 0; i < 3; ++i) r.Enhance(false);
    EXPECT_FLOAT_EQ(r.EnhanceRatioBonus, 1.5f);
    r.Enhance(true);
    EXPECT_EQ(r.Level, 6);
    EXPECT_EQ(r.EnhanceRatioBonus, 0);
    // At the level limit of 15 a success still clears the bonus but leaves the level alone.
    r.Level = 15;
    r.EnhanceRatioBonus = 1;
    r.Enhance(true);
    EXPECT_EQ(r.Level, 15);
    EXPECT_EQ(r.EnhanceRatioBonus, 0);
    r.EnhanceRatioBonus = 1;
    // A failure through this method leaves the collected bonus as it was, unlike Enhance(false).
    r.EnhanceNotAddRatioBonus(false);
    EXPECT_EQ(r.EnhanceRatioBonus, 1);

    // Star 9 and level -3 are both out of range; Reset brings them to the highest star, 4, and to
    // level 0.
    RuneItem wild(1, 1, 9, -3);
    wild.Reset();
    EXPECT_EQ(wild.Star, 4);
    EXPECT_EQ(wild.Level, 0);

    // Clone keeps the unique id, while CopyOf and CloneListRune drop it to 0, so their results do
    // not pass for the rune they came from.
    r.SetUId(77);
    EXPECT_EQ(dynamic_cast<RuneItem&>(*r.Clone()).UId(), 77);
    EXPECT_EQ(RuneItem::CopyOf(r).UId(), 0);
    EXPECT_EQ(RuneItem::CloneListRune({r})[0].UId(), 0);
    // CheckSame overlooks the level, here 5 against 7, but the key contains it as its last part,
    // so the two can disagree about the same pair.
    RuneItem a(3, 1, 2, 5), b(3, 1, 2, 7);
    EXPECT_TRUE(a.CheckSame(b));
    EXPECT_EQ(a.GetKeyCheckSame(), "3_12_2_5");
    EXPECT_NE(a.GetKeyCheckSame(), b.GetKeyCheckSame());
    RuneItem loaded;
    loaded.FromJson(nlohmann::json::parse(R"({"i": 2, "0": 1, "5": 9})"));
    EXPECT_FALSE(loaded.IsShowNewRune());
    EXPECT_FALSE(loaded.HasEquip());
}

TEST_F(RuneBagTest, NewBagAndUniqueIds) {
    RuneData& bag = Bag();
    EXPECT_EQ(bag.LimitNumber(), 10);
    // A new bag opens pages 0 and 1; the later pages have to be unlocked.
    EXPECT_TRUE(bag.CheckUnlockRuneSet(0));
    EXPECT_TRUE(bag.CheckUnlockRuneSet(1));
    EXPECT_FALSE(bag.CheckUnlockRuneSet(2));
    EXPECT_EQ(bag.SetsIndex, 0);
    // Ids count up from 0 and RuneUId holds the next one to give, so it is 2 after two runes.
    // Since 0 is a real id, it cannot serve as a mark for "no rune".
    EXPECT_EQ(Add(0, 1)->UId(), 0);
    RuneItem* second = Add(0, 1);
    EXPECT_EQ(second->UId(), 1);
    EXPECT_TRUE(second->IsShowNewRune());
    EXPECT_EQ(bag.RuneUId, 2);
}

TEST_F(RuneBagTest, PagesViewsAndSlots) {
    RuneData& bag = Bag();
    RuneItem* r = Add(1, 2);
    RuneItem* other = Add(2, 2);
    bag.EquipRune(r, 4, 0);
    EXPECT_EQ(bag.GetRunes().size(), 1u) << "worn on the current page: not in the bag view";
    // The bag view leaves out what is worn on the current page and no other. On page 1 the rune
    // worn on page 0 is listed again, yet HasEquip still reports it as worn.
    bag.SetSetsIndex(1);
    EXPECT_EQ(bag.GetRunes().size(), 2u);
    EXPECT_TRUE(r->HasEquip());
    ASSERT_TRUE(bag.GetSetsRuneEquip(r));
    EXPECT_EQ(*bag.GetSetsRuneEquip(r), std::vector<int>{0});
    // Back to page 0, where slot 0 of hero 4 is taken, so that the next equip has a rune to
    // replace.
    bag.SetSetsIndex(0);

    bag.EquipRune(other, 4, 0);
    EXPECT_EQ(bag.GetHeroRune(4, 0), other) << "a taken slot is replaced";
    EXPECT_EQ(bag.NumberBagCurrent(), 2) << "the replaced rune stays in the bag";

    RuneHeroItem* entry = bag.GetHeroRuneCurrentSet(4);
    ASSERT_NE(entry, nullptr);
    // Slot 0 is already filled. With 1 and 3 filled too, the lowest empty slot is 2; after 2, 4
    // and 5 all six are taken and the answer is -1.
    for (int slot : {1, 3}) bag.EquipRune(Add(5, 0), 4, slot);
    EXPECT_EQ(entry->GetSlotEmpty(), 2);
    for (int slot : {2, 4, 5}) bag.EquipRune(Add(5, 0), 4, slot);
    EXPECT_EQ(entry->GetSlotEmpty(), -1);

    // Selling a rune worn on pages 0 and 2 takes it off both.
    bag.SetSetsIndex(2);
    bag.EquipRune(other, 7, 3);
    bag.RemoveRune(other);
    // The sold rune was the second one added, so its id is 1.
    EXPECT_FALSE(bag.CheckExistsRuneEquipUId(7, 1));
    bag.SetSetsIndex(0);
    EXPECT_EQ(bag.GetHeroRune(4, 0), nullptr);
    // Hero 4 still wears the five runes in slots 1 to 5; slot 0 became empty with the sale.
    EXPECT_EQ(bag.GetRuneEquipAllSet().size(), 5u);

    // This rune lives on the stack and was not added to the bag, so the bag must refuse it instead
    // of keeping a pointer it does not own.
    RuneItem stranger(3, 1, 0, 0);
    bag.EquipRune(&stranger, 5, 0);
    EXPECT_FALSE(bag.CheckExistsRuneEquip(5, 0)) << "only the bag's own runes are worn";
}

TEST_F(RuneBagTest, CountsBonusesSetsAndMerges) {
    RuneData& bag = Bag();
    bag.SetSetsIndex(3);
    // Four runes go to hero 2 on page 3. From page 0 the count over all pages still finds 4, while
    // the count for the current page gives 0.
    for (int slot = 0; slot < 4; ++slot) bag.EquipRune(Add(1, 3), 2, slot);
    bag.SetSetsIndex(0);
    EXPECT_EQ(bag.GetMaxNumberRunesAllSetAnyHero(-1), 4);
    EXPECT_EQ(bag.GetMaxNumberRuneSetCurrent(-1, 2), 0);

    // Set groups of two runes put on in the order r1, r2, r3.
    RuneItem* r1 = Add(6, 0);
    RuneItem* r2 = Add(6, 0);
    RuneItem* r3 = Add(6, 0);
    for (RuneItem* r : {r1, r2, r3}) bag.AddHeroRune(r, 9, bag.GetHeroRuneCurrentSet(9) ? 1 : 0);
    // Groups of two fill up in the order the runes were put on: r1 and r2 complete one, r3 starts
    // a second that lacks a partner.
    EXPECT_TRUE(bag.IsSetBonus(r1, 2, 9));
    EXPECT_TRUE(bag.IsSetBonus(r2, 2, 9));
    EXPECT_FALSE(bag.IsSetBonus(r3, 2, 9));

    // Kind records: kind 6 needs two runes a set.
    std::vector<std::shared_ptr<RuneItemData>> kinds;
    // The rows differ in nothing but their position, so the table needs enough of them to reach
    // kind 6.
    for (int i = 0; i < 12; ++i) {
        auto k = std::make_shared<KindRecord>();
        k->numberBonus = 2;
        kinds.push_back(k);
    }
    BaseData::Instance().SetLocalData(kinds, LocalDataType::RuneItem);
    std::vector<RuneItem*> five;
    // This takes the bag to twelve runes, past its limit of 10. AddRune does not refuse them;
    // callers ask CheckLimitNumber about room.
    for (int i = 0; i < 5; ++i) five.push_back(Add(6, 1));
    // Five runes at two a set give two full sets; the fifth adds nothing, and a single rune gives
    // an empty list.
    EXPECT_EQ(RuneData::GetRunesBonus(&five)->size(), 2u);
    std::vector<RuneItem*> one{five[0]};
    EXPECT_TRUE(RuneData::GetRunesBonus(&one)->empty());

    // Merge material never holds a worn rune; three of star 2 and level 7 merge into one of star 3.
    RuneItem* a = Add(8, 2, 7);
    RuneItem* worn = Add(8, 2, 7);
    bag.EquipRune(worn, 1, 0);
    EXPECT_EQ(bag.GetListCompose(a)->size(), 1u) << "only two matching runes, one of them worn: no merge";
    RuneItem* b = Add(8, 2, 7);
    RuneItem* c = Add(8, 2, 7);
    auto material = bag.GetListCompose(a);
    ASSERT_EQ(material->size(), 3u);
    for (RuneItem* m : *material) EXPECT_NE(m, worn);
    // Both values are copied first because ComposeRune changes the rune in place and takes the
    // other two out of the bag.
    const int64_t uid = a->UId();
    const int before = bag.NumberBagCurrent();
    // The first rune is the one that survives: same pointer and id, star 2 to 3, level 7 to 0. The
    // pointers b and c must not be used after this call.
    RuneItem* merged = bag.ComposeRune(a, &*material);
    EXPECT_EQ(merged, a);
    EXPECT_EQ(merged->Star, 3);
    EXPECT_EQ(merged->Level, 0);
    EXPECT_EQ(merged->UId(), uid);
    EXPECT_EQ(bag.NumberBagCurrent(), before - 2);
    (void)b;
    (void)c;
    RuneItem* top = Add(8, 4, 3);
    // Built by hand because the levels differ, 3 against 0. At star 4 the merge cannot raise the
    // star, but it still sets the level back to 0.
    std::vector<RuneItem*> topList{top, Add(8, 4), Add(8, 4)};
    bag.ComposeRune(top, &topList);
    EXPECT_EQ(top->Star, 4);
    EXPECT_EQ(top->Level, 0);
    bag.ClearAllRune();
    EXPECT_TRUE(bag.GetRunes().empty());
}

TEST_F(RuneBagTest, LimitsOnLoadAndRefresh) {
    // Member "2" is the saved bag size. 0 counts as unset and gives the initial 10, while the 99
    // below is cut to the maximum of 20.
    Store("assetsory_data", R"({"0": {"2": 0}})");
    BaseUser::Instance().LoadData();
    EXPECT_EQ(Bag().LimitNumber(), 10);
    Store("assetsory_data", R"({"0": {"2": 99, "11": [3]}})");
    BaseUser::Instance().LoadData();
    BaseUser::Instance().Accessories().RefreshData();
    EXPECT_EQ(Bag().LimitNumber(), 20);
    // The saved list names page 3 alone; pages 0 and 1 are open regardless, and the highest
    // unlocked page is 3.
    EXPECT_TRUE(Bag().CheckUnlockRuneSet(0) && Bag().CheckUnlockRuneSet(1) && Bag().CheckUnlockRuneSet(3));
    EXPECT_EQ(Bag().GetSetIndexUnlockCurrent(), 3);
    Bag().SetLimitNumber(2);
    Add(0, 0);
    // True means that the runes asked for do not fit. With a limit of 2, one rune plus one more
    // fits; two plus one does not.
    EXPECT_FALSE(Bag().CheckLimitNumber(1));
    Add(0, 0);
    EXPECT_TRUE(Bag().CheckLimitNumber(1)) << "the view holds exactly limitNumber runes";
}

TEST_F(RuneBagTest, OldLayoutConverts) {
    // The old layout keeps whole rune objects without unique ids: three in the bag under "1" and
    // two worn by hero 4 under "0".
    const nlohmann::json old = {
        {"5", 0},
        {"1", {{{"i", 1}, {"0", 1}, {"1", 2}}, {{"i", 2}, {"0", 3}, {"1", 0}}, {{"i", 3}, {"0", 1}, {"1", 9}}}},
        {"0", {{"4", {{"0", {{{"i", 5}, {"0", 2}}, {{"i", 6}, {"0", 0}}}}}}}},
    };
    Store("assetsory_data", nlohmann::json{{"0", old}}.dump());
    BaseUser& user = BaseUser::Instance();
    user.LoadData();
    user.RefreshData();
    RuneData& bag = Bag();
    ASSERT_EQ(bag.NumberBagCurrent(), 5);
    // Ids are given before the runes are sorted, so they appear in mixed order in the bag and are
    // sorted here to check that each of 0 to 4 occurs once.
    std::vector<int64_t> uids;
    for (const auto& r : bag.Runes()) {
        uids.push_back(r->UId());
        EXPECT_TRUE(r->IsShowNewRune());
    }
    // Sorted by star, level and kind, highest first.
    EXPECT_EQ(bag.Runes()[0]->Star, 3);
    // Neighbours are compared in reverse, so equal runes pass and just a pair in the wrong order
    // fails.
    for (size_t i = 1; i < bag.Runes().size(); ++i)
        EXPECT_FALSE(RuneSortInData(*bag.Runes()[i], *bag.Runes()[i - 1]));
    std::sort(uids.begin(), uids.end());
    EXPECT_EQ(uids, (std::vector<int64_t>{0, 1, 2, 3, 4}));
    ASSERT_NE(bag.GetHeroRune(4, 0), nullptr);
    // The three bag runes were numbered first, 0 to 2, so the worn ones got 3 and 4 and keep their
    // slots.
    EXPECT_EQ(bag.GetHeroRune(4, 0)->UId(), 3);
    EXPECT_EQ(bag.GetHeroRune(4, 1)->UId(), 4);
    // The old lists must be empty after the conversion, or a later refresh would find the same
    // runes again and add them twice.
    EXPECT_TRUE(bag.HeroRunesOld().empty());
    EXPECT_TRUE(bag.RunesOld().empty());

    // Saved, reloaded: the same bag, the caches rebuilt from the reloaded runes.
    user.Accessories().SaveData();
    const std::string saved = user.Accessories().ToJsonText();
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    BaseUser::Instance().RefreshData();
    EXPECT_EQ(BaseUser::Instance().Accessories().ToJsonText(), saved);
    EXPECT_EQ(Bag().GetHeroRune(4, 1)->UId(), 4);
}

TEST_F(RuneBagTest, HeroSkins) {
    Accessory& acc = BaseUser::Instance().Accessories();
    // Asking for a hero without an entry creates one that owns skin 0, so the at(3) below relies
    // on this call coming first.
    EXPECT_EQ(acc.GetSkinIdCurrent(3), 0);
    EXPECT_EQ(acc.HeroSkin().at(3).List(), std::vector<int32_t>{0});
    acc.AddHeroSkin(3, 2);
    acc.AddHeroSkin(3, 2);
    EXPECT_EQ(acc.HeroSkin().at(3).List(), (std::vector<int32_t>{0, 2}));
    // A skin the hero does not own is refused and the current choice stays.
    EXPECT_FALSE(acc.SetSkinIdCurrent(3, 5));
    EXPECT_EQ(acc.GetSkinIdCurrent(3), 0);
    EXPECT_TRUE(acc.SetSkinIdCurrent(3, 2));
    EXPECT_FALSE(acc.CheckSkinOwnerOfType(0, 2)) << "a gem is no skin";
    EXPECT_TRUE(acc.CheckSkinOwnerOfType(59, 2)) << "kind 59 is hero 3";
    // The choice is also visible in the progress record, so the two must not drift apart.
    EXPECT_EQ(BaseUser::Instance().InfoData().GetHeroSkinSelectedId(3), 2);

    acc.SaveData();
    Store("assetsory_data", R"({"01": {"6": {"00": [], "01": 4}}})");
    // LoadData fills the existing instance again, so acc stays usable here; after ResetInstance it
    // would have to be fetched anew.
    BaseUser::Instance().LoadData();
    EXPECT_EQ(acc.HeroSkin().at(6).List(), std::vector<int32_t>{0}) << "an empty list owns the default skin";
}

// After a restart no rune carries its worn flag until the bag view is rebuilt; the merge material
// must still leave out a rune that a hero wears.
TEST_F(RuneBagTest, MergeAfterARestartNeverTakesAWornRune) {
    RuneItem* a = Add(8, 2);
    RuneItem* worn = Add(8, 2);
    Add(8, 2);
    // The rune is worn on page 3 while page 0 is the current one, so looking at the current page
    // alone would miss it.
    Bag().SetSetsIndex(3);
    Bag().EquipRune(worn, 1, 0);
    Bag().SetSetsIndex(0);
    // Ids are copied because the pointers belong to the instance that is about to be dropped; the
    // runes are found again by id.
    const int64_t aId = a->UId(), wornId = worn->UId();
    BaseUser::Instance().Accessories().SaveData();
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    RuneItem* first = nullptr;
    for (const auto& r : Bag().Runes())
        if (r->UId() == aId) first = r.get();
    ASSERT_NE(first, nullptr);
    // Nothing between the load and this call may build the bag view, for example GetRunes or
    // SetSetsIndex, or the worn flag would be set and the case under test would be gone.
    auto material = Bag().GetListCompose(first);
    ASSERT_TRUE(material);
    for (RuneItem* r : *material) EXPECT_NE(r->UId(), wornId);
    // Three runes match and one is worn, which leaves the rune itself and one partner.
    EXPECT_EQ(material->size(), 2u);
}
