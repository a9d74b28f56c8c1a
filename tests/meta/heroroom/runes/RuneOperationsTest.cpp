// The rune operations that move runes between the bag and the heroes or spend on them: putting on
// and taking off (with its price), taking off every page, merging three runes, buying a set page;
// the unique ids a loaded bag keeps; and each operation landing whole or not at all when the
// process is killed right after it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <sstream>
#include <string>
#include <vector>

#include "data/hub/BaseData.h"
#include "data/hub/DataStorage.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "meta/heroroom/runes/RuneComposeUtils.h"
#include "meta/heroroom/runes/RuneEquipUtils.h"
#include "state/framework/SaveAtOnce.h"
#include "state/progress/Money.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "tests/state/StateTestUtil.h"

#ifndef GW_ASSETS_DIR
#define GW_ASSETS_DIR "assets"
#endif

using Data::RuneItem;

namespace {

// The shipped price table: unequip and merge prices in crystals by star row.
constexpr int kUnequip[] = {100, 200, 300, 400, 500, 600};
constexpr int kCompose[] = {0, 1000, 3000, 8000, 20000, 50000};

class RuneOperationsTest : public state_test::StateTest {
protected:
    static void SetUpTestSuite() {
        engine::Resources::SetRoot(GW_ASSETS_DIR);
        DataStorage().LoadData();
    }
    void SetUp() override {
        StateTest::SetUp();
        StateLimits& l = StateServices::Limits();
        l.InitialInventory = 50;
        l.LimitMaxInventory = 300;
        l.LimitMaxStarRune = 4;
        l.LimitMaxEnhanceRune = 15;
        BaseUser::Instance().LoadData();
    }
    static RuneData& Bag() { return BaseUser::Instance().Accessories().RuneData(); }
    static Money& Purse() { return BaseUser::Instance().MoneyData(); }
    static RuneItem* Add(int kind, int star, int level = 0) { return Bag().AddRune(RuneItem(kind, 1, star, level)); }
    static RuneItem* ByUId(int64_t uid) {
        for (auto& r : Bag().Runes())
            if (r->UId() == uid) return r.get();
        return nullptr;
    }
    static void Reload() {
        BaseUser::ResetInstance();
        BaseUser::Instance().LoadData();
    }
    // Everything an operation may change, as one text: each rune (id, kind, star, level), who
    // wears what on every page, the unlocked pages and the purse.
    static std::string State() {
        std::ostringstream s;
        for (auto& r : Bag().Runes()) s << r->UId() << ":" << r->Id << "/" << r->Star << "+" << r->Level << " ";
        for (int p = 0; p < RuneData::SET_COUNT; ++p)
            for (auto& [hero, entry] : Bag().Pages(p))
                for (auto& d : entry.RunesUId()) s << "p" << p << "h" << hero << "s" << d.slotIndex << "=" << d.UId << " ";
        for (int u : Bag().UnlockSet()) s << "u" << u << " ";
        s << "c" << Purse().Crystal() << " g" << Purse().Gem();
        return s.str();
    }
};

TEST_F(RuneOperationsTest, EquipFillsTheFirstFreeSlotReplacesAChosenOneAndKeepsOneWearerPerPage) {
    std::vector<RuneItem*> worn;
    for (int s : {0, 1, 3}) {
        worn.push_back(Add(s, 1));
        ASSERT_TRUE(RuneEquipUtils::Equip(worn.back(), 0, s));
    }
    EXPECT_EQ(RuneEquipUtils::FirstEmptySlot(0), 2);
    RuneItem* next = Add(5, 2);
    std::vector<std::tuple<int, int, RuneItem*>> told;
    EventManager::RuneEquipEvent::Handler h([&](int hero, int slot, RuneItem* r) { told.emplace_back(hero, slot, r); });
    EventManager::OnRuneEquip.Add(h);
    ASSERT_TRUE(RuneEquipUtils::Equip(next, 0, RuneEquipUtils::FirstEmptySlot(0)));
    EventManager::OnRuneEquip.Remove(h);
    EXPECT_EQ(Bag().GetHeroRune(0, 2), next);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(std::get<1>(told[0]), 2);

    // A chosen slot that holds a rune: that rune goes back to the bag.
    RuneItem* replacing = Add(6, 0);
    ASSERT_TRUE(RuneEquipUtils::Equip(replacing, 0, 3));
    EXPECT_EQ(Bag().GetHeroRune(0, 3), replacing);
    EXPECT_FALSE(Bag().CheckExistRuneEquipSetCurrent(worn[2]->UId()));

    // Another hero cannot take a rune worn on this page; the same hero may move it.
    EXPECT_FALSE(RuneEquipUtils::Equip(next, 1, 0));
    EXPECT_TRUE(Bag().GetHeroRunes(1).empty());
    ASSERT_TRUE(RuneEquipUtils::Equip(next, 0, 5));
    EXPECT_EQ(Bag().GetHeroRune(0, 5), next);
    EXPECT_EQ(Bag().GetHeroRune(0, 2), nullptr);
    // A rune outside the bag, or a slot outside the six, is refused.
    RuneItem stranger(0, 1, 4, 0);
    EXPECT_FALSE(RuneEquipUtils::Equip(&stranger, 0, 2));
    EXPECT_FALSE(RuneEquipUtils::Equip(worn[2], 0, 6));

    // The change was committed: a fresh start wears the same.
    const std::string before = State();
    Reload();
    EXPECT_EQ(State(), before);
}

TEST_F(RuneOperationsTest, TakingOffChargesItsStarsPriceTakingOffEverywhereChargesNothing) {
    RuneItem* r = Add(2, 2);
    ASSERT_TRUE(RuneEquipUtils::Equip(r, 0, 0));
    Bag().SetSetsIndex(1);
    ASSERT_TRUE(RuneEquipUtils::Equip(r, 3, 4));
    ASSERT_EQ(RuneEquipUtils::GetUnEquipPrice(*r)->Quantity(), kUnequip[2]);

    Purse().SetCrystal(kUnequip[2] - 1);
    const std::string poor = State();
    EXPECT_FALSE(RuneEquipUtils::UnEquip(r, 3));
    EXPECT_FALSE(RuneEquipUtils::UnEquipAllSet(r));
    EXPECT_EQ(State(), poor);

    Purse().SetCrystal(1000);
    EXPECT_FALSE(RuneEquipUtils::UnEquip(r, 2)) << "the hero does not wear it";
    ASSERT_TRUE(RuneEquipUtils::UnEquip(r, 3));
    EXPECT_FLOAT_EQ(Purse().Crystal(), 1000.0f - kUnequip[2]);
    EXPECT_TRUE(Bag().GetHeroRunes(3).empty());
    EXPECT_TRUE(Bag().CheckExistsRuneEquipAnySet(r)) << "page 1 still wears it";

    ASSERT_TRUE(RuneEquipUtils::UnEquipAllSet(r));
    EXPECT_FALSE(Bag().CheckExistsRuneEquipAnySet(r));
    EXPECT_FALSE(r->HasEquip());
    EXPECT_FLOAT_EQ(Purse().Crystal(), 1000.0f - kUnequip[2]);
    const std::string after = State();
    Reload();
    EXPECT_EQ(State(), after);
}

TEST_F(RuneOperationsTest, MergeUpgradesTheChosenRuneAndTakesTwoLooseRunesOfItsKindAndStar) {
    RuneItem* chosen = Add(4, 1, 7);
    chosen->EnhanceRatioBonus = 2.5f;
    RuneItem* wornPartner = Add(4, 1);
    RuneItem* otherStar = Add(4, 2);
    RuneItem* first = Add(4, 1);
    RuneItem* second = Add(4, 1);
    RuneItem* spare = Add(4, 1);
    ASSERT_TRUE(RuneEquipUtils::Equip(chosen, 0, 1));
    ASSERT_TRUE(RuneEquipUtils::Equip(wornPartner, 1, 0));
    (void)otherStar;
    EXPECT_EQ(RuneComposeUtils::GetMaterial(chosen), (std::vector<RuneItem*>{chosen, first, second}));
    EXPECT_EQ(RuneComposeUtils::GetResult(*chosen).Star, 2);
    EXPECT_EQ(RuneComposeUtils::GetPrice(*chosen)->Quantity(), kCompose[2]) << "the target star's row";

    Purse().SetCrystal(kCompose[2] - 1);
    const std::string poor = State();
    EXPECT_EQ(RuneComposeUtils::Compose(chosen), RuneComposeResult::CannotPay);
    EXPECT_EQ(State(), poor);

    Purse().SetCrystal(kCompose[2] + 5);
    engine::Runtime rt;
    auto* dispatcher = engine::Object::Create("dispatcher")->AddComponent<EventDispatcher>();
    int merges = 0;
    dispatcher->RegisterListener(EventID::COMPOSE_RUNE, [&](engine::Component*, const std::any& p) {
        merges += std::any_cast<RuneItem*>(p) == chosen;
    });
    const int64_t uid = chosen->UId(), firstId = first->UId(), secondId = second->UId(), spareId = spare->UId();
    const int64_t wornPartnerId = wornPartner->UId();
    ASSERT_EQ(RuneComposeUtils::Compose(chosen), RuneComposeResult::Done);
    EXPECT_EQ(merges, 1);
    EXPECT_EQ(chosen->UId(), uid);
    EXPECT_EQ(chosen->Star, 2);
    EXPECT_EQ(chosen->Level, 0);
    EXPECT_FLOAT_EQ(chosen->EnhanceRatioBonus, 0);
    EXPECT_EQ(Bag().GetHeroRune(0, 1), chosen) << "the merged rune stays worn";
    EXPECT_EQ(ByUId(firstId), nullptr);
    EXPECT_EQ(ByUId(secondId), nullptr);
    EXPECT_NE(ByUId(wornPartnerId), nullptr);
    EXPECT_NE(ByUId(spareId), nullptr);
    EXPECT_FLOAT_EQ(Purse().Crystal(), 5.0f);
    const std::string after = State();
    Reload();
    EXPECT_EQ(State(), after);

    // Two runes are not enough, and a rune at the top star is never merged.
    Purse().SetCrystal(1e6f);
    // The spare rune's only partner of its kind and star is worn: it stands alone.
    RuneItem* lone = ByUId(spareId);
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(RuneComposeUtils::GetMaterial(lone).size(), 1u);
    EXPECT_EQ(RuneComposeUtils::Compose(lone), RuneComposeResult::Refused);
    RuneItem* top = Add(9, 4);
    Add(9, 4);
    Add(9, 4);
    const std::string full = State();
    EXPECT_EQ(RuneComposeUtils::Compose(top), RuneComposeResult::Refused);
    EXPECT_EQ(State(), full);
}

TEST_F(RuneOperationsTest, PagesThreeToFiveAreBoughtOnceWithTheirPrice) {
    struct Case {
        int page;
        bool hasPrice;
    } cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, true}, {5, false}};
    for (const Case& c : cases) EXPECT_EQ(RuneEquipUtils::GetUnlockSetPrice(c.page).has_value(), c.hasPrice) << c.page;
    const int price = RuneEquipUtils::GetUnlockSetPrice(2)->Quantity();
    ASSERT_GT(price, 0);
    Purse().SetGem(float(price));
    ASSERT_TRUE(RuneEquipUtils::UnlockSet(2));
    EXPECT_TRUE(Bag().CheckUnlockRuneSet(2));
    EXPECT_FLOAT_EQ(Purse().Gem(), 0);
    EXPECT_EQ(Bag().GetSetIndexUnlockCurrent(), 2);
    EXPECT_FALSE(RuneEquipUtils::UnlockSet(2)) << "bought once";
    EXPECT_FALSE(RuneEquipUtils::UnlockSet(3)) << "no gems left";
    const std::string after = State();
    Reload();
    EXPECT_EQ(State(), after);
}

TEST_F(RuneOperationsTest, ALoadedBagKeepsEveryRunesIdUnique) {
    // A damaged record: the next id lies below the owned ids, and two runes share an id that a
    // page names.
    Accessory& accessory = BaseUser::Instance().Accessories();
    RuneItem* a = Add(0, 1);
    RuneItem* b = Add(1, 1);
    RuneItem* c = Add(2, 1);
    ASSERT_TRUE(RuneEquipUtils::Equip(a, 0, 0));
    a->SetUId(7);
    b->SetUId(7);
    c->SetUId(9);
    Bag().Pages(0)[0].listRunes = {RuneHeroItemData(7, 0), RuneHeroItemData(42, 1)};  // 42: no such rune
    Bag().RuneUId = 3;
    ASSERT_TRUE(SaveRecordsAtOnce({&accessory}));
    Reload();
    std::vector<int64_t> ids;
    for (auto& r : Bag().Runes()) ids.push_back(r->UId());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "no id twice";
    EXPECT_GT(Bag().RuneUId, 9);
    ASSERT_NE(Bag().GetHeroRune(0, 0), nullptr);
    EXPECT_EQ(Bag().GetHeroRune(0, 0)->UId(), 7);
    EXPECT_EQ(RuneEquipUtils::FirstEmptySlot(0), 1) << "the slot of a rune the bag does not hold is free";
    RuneItem* fresh = Add(3, 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), fresh->UId()), 0) << "a new rune takes an id no rune holds";
}

// Each operation runs in a child that is killed at once; the parent finds the operation's whole
// result (it committed before returning), never a part of it: no rune lost, none doubled, no
// price taken without the change.
TEST_F(RuneOperationsTest, EveryOperationSurvivesAKilledProcess) {
    struct Op {
        const char* name;
        std::function<void()> prepare;  // in the parent, then committed
        std::function<bool()> run;      // in the child
    };
    const Op ops[] = {
        {"equip", [] { Add(0, 1); }, [] { return RuneEquipUtils::Equip(Bag().Runes()[0].get(), 0, 0); }},
        {"unequip",
         [] {
             RuneItem* r = Add(0, 2);
             Bag().EquipRune(r, 0, 0);
         },
         [] { return RuneEquipUtils::UnEquip(Bag().Runes()[0].get(), 0); }},
        {"unequip everywhere",
         [] {
             RuneItem* r = Add(0, 2);
             Bag().EquipRune(r, 0, 0);
             Bag().SetSetsIndex(1);
             Bag().EquipRune(r, 2, 3);
         },
         [] { return RuneEquipUtils::UnEquipAllSet(Bag().Runes()[0].get()); }},
        {"merge",
         [] {
             for (int i = 0; i < 4; ++i) Add(3, 1, i);
         },
         [] { return RuneComposeUtils::Compose(Bag().Runes()[0].get()) == RuneComposeResult::Done; }},
        {"buy a page", [] { Purse().SetGem(5000); }, [] { return RuneEquipUtils::UnlockSet(2); }},
    };
    for (const Op& op : ops) {
        SCOPED_TRACE(op.name);
        store_->DeleteAll();
        store_->Save();
        Reload();
        Purse().SetCrystal(100000);
        op.prepare();
        ASSERT_TRUE(SaveRecordsAtOnce({&BaseUser::Instance().Accessories(), &Purse()}));
        Reload();
        const std::string old = State();
        // The result the operation gives, worked out here and thrown away again.
        ASSERT_TRUE(op.run());
        const std::string done = State();
        ASSERT_NE(done, old);
        store_->DeleteAll();
        store_->Save();
        Reload();
        Purse().SetCrystal(100000);
        op.prepare();
        ASSERT_TRUE(SaveRecordsAtOnce({&BaseUser::Instance().Accessories(), &Purse()}));
        CloseStore();
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            OpenStore();
            Reload();
            op.run();
            raise(SIGKILL);
            _exit(3);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        OpenStore();
        Reload();
        EXPECT_EQ(State(), done);
    }
}

} // namespace
