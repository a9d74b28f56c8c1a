#pragma once
// The game from its first scene with the live events and the sales wired, on a clock and a
// schedule the test sets, and a store that approves every purchase at once (the delivery is the
// game's own, so a purchase lands as a real one would).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "liveops/seasonal/sales/BlackMarketScene.h"
#include "liveops/seasonal/sales/OfferScenes.h"
#include "liveops/seasonal/sales/SaleEventRecords.h"
#include "liveops/seasonal/sales/SaleEventScenes.h"
#include "liveops/seasonal/sales/SalesWiring.h"
#include "liveops/seasonal/sales/SalesWorldMap.h"
#include "meta/shop/store/IAPDelivery.h"
#include "meta/shop/store/Store.h"
#include "state/user/TutorialData.h"
#include "tests/liveops/events/EventsFixture.h"

namespace salestest {

using eventstest::Entry;
using eventstest::kDay;
using eventstest::kT0;

// Approves every purchase and delivers it through the game's delivery.
class ApprovingStore : public Shop::IStore {
public:
    int purchases = 0;
    bool approve = true;
    bool ready = true;  // false: a store that cannot sell yet
    std::string Name() const override { return "approving"; }
    bool IsReadyToSell() const override { return ready; }
    void Purchase(const std::string& productId, Shop::PurchaseCallback done) override {
        ++purchases;
        if (!approve) {
            if (done) done(false, {});
            return;
        }
        LocalData::GiftList items = Shop::IAPManager::Instance().SaveIAPData(productId, std::function<void()>{});
        if (done) done(true, items);
    }
};

// One entry per sale, open for a week from an hour ago (the special offer with its ratio).
inline std::vector<Entry> AllSales(int64_t now, const std::string& run = "s1") {
    std::vector<Entry> v;
    for (int t : {16, 31, 33, 34, 47, 49, 54}) v.push_back({run + "-" + std::to_string(t), t, now - 3600, now + 7 * kDay});
    return v;
}

inline std::string SalesReply(const std::vector<Entry>& entries, int ratio = 50) {
    nlohmann::json a = nlohmann::json::array();
    for (const Entry& e : entries) {
        const std::string data = e.type == 49 ? "{\"ratio\": " + std::to_string(ratio) + "}" : "{}";
        a.push_back({{"0", e.id}, {"1", e.type}, {"2", "n"}, {"3", data}, {"4", e.start}, {"5", e.end}});
    }
    return a.dump();
}

class SalesTest : public eventstest::EventsTest {
public:
    std::shared_ptr<ApprovingStore> store = std::make_shared<ApprovingStore>();

    void TearDown() override {
        Shop::Store::Set(nullptr);
        MainMenuScene::DataStep() = nullptr;
        EventsTest::TearDown();
    }
    // The game on the world map of a player past the first battle, with `schedule` served; the
    // world map's automatic popups are left open for the test to see.
    void StartSales(const std::vector<Entry>& schedule, int ratio = 50, std::function<void()> player = {}) {
        reply = SalesReply(schedule, ratio);
        MainMenuScene::DataStep() = [player](std::function<void()> done) {
            MainMenuScene::DefaultDataStep();
            BaseUser::Instance().TutorialData().skipMap0 = 1;
            BaseUser::Instance().InfoData().Maps[0].Star = 3;
            BaseUser::Instance().InfoData().Maps[1].Star = 3;
            QuietArrival();
            if (player) player();
            done();
        };
        SetClock(now);
        Boot();
        SetClock(now);
        ShopWiring::Install();
        EventsWiring::Install();
        SalesWiring::Install();
        Shop::Store::Set(store);
        QuestManager::Reset();
        ASSERT_TRUE(RunUntil([&] {
            auto* title = Ctrl<MainMenuScene>("MainMenu");
            return title && title->readyGo.Get() && title->readyGo->activeSelf();
        })) << "the title screen never became ready";
        ASSERT_TRUE(Press("MainMenu", "Canvas/ReadyGo"));
        // The world map, with whatever its popup chain opened over it.
        ASSERT_TRUE(RunUntil([&] { return OnWorldMap() && !mgr->IsBusy(); }));
        // A screen the chain opened finishes loading.
        rt->RunFrames(60);
        Settle();
    }
    bool OnWorldMap() {
        for (const std::string& s : mgr->CurrentScreenStack())
            if (s == "WorldMap") return true;
        return false;
    }
    // Closes the front-most popup or screen and settles.
    void CloseTop() {
        mgr->Close(true);
        Settle();
    }
    bool Active(const std::string& scene) { return mgr->IsSceneActive(scene); }
    BlackMarketData& Market() { return *BlackMarketRecord(); }
};

} // namespace salestest
