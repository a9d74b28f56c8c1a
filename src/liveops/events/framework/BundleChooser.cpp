/*
 * Draws one sale from those on offer, opens its screen and keeps the last shown id for later
 * checks. CollectCandidates gathers the ids, and CheckAndShowRandomEvent turns the drawn one into
 * a scene and its data. Whatever path it takes, `closed` has to run: directly when no screen
 * opens, otherwise through Open when the screen closes, since the caller's flow continues from
 * there. The shown ids live in a static map, in memory only, until Reset clears them.
 */
#include "liveops/events/framework/BundleChooser.h"

#include <map>
#include <memory>

#include "battle/game/RewardGamePlayData.h"
#include "data/hub/BaseData.h"
#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Console.h"
#include "engine/core/Runtime.h"
#include "foundation/core/Log.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/util/RandomUtils.h"
#include "meta/shop/store/ShopService.h"
#include "state/progress/Info.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

namespace BundleChooser {

namespace {

// Maps the kind of offer to the id shown last, so a newer offer replaces the older one of its
// kind.
std::map<int, int>& Recent() {
    static std::map<int, int> recent;
    return recent;
}

// Gives null when the table or the row is missing, so callers test the result before use. The
// shared pointer keeps the row alive while a screen holds it.
std::shared_ptr<SaleBundleItemData> Row(int id) {
    auto rows = BaseData::Instance().GetAllLocalData<SaleBundleItemData>(LocalDataType::ShopSaleBundle);
    if (!rows) return nullptr;
    for (const auto& r : *rows)
        if (r && r->Id() == id) return r;
    return nullptr;
}

// The limited hero bundle: the first of 5, 3, 4 and 2 whose heroes are all still locked.
std::shared_ptr<SaleBundleItemData> LimitedHeroBundle() {
    if (!BaseUser::Instance().ShopData().CheckOpenSalebundleChampion()) return nullptr;
    const Info& info = BaseUser::Instance().InfoData();
    for (int id : {5, 3, 4, 2}) {
        auto row = Row(id);
        if (!row) continue;
        // One unlocked hero rules the whole bundle out, and a row without a hero list counts as
        // not owned. If a hero of 5 is unlocked and those of 3 are all locked, row 3 is returned
        // and 4 and 2 are not looked at.
        bool owned = false;
        if (auto heroes = row->GetHeros())
            for (const auto& h : *heroes) owned = owned || (h && info.CheckUnlockHero(h->Id()));
        if (!owned) return row;
    }
    return nullptr;
}

// Opens a sale screen by name; a screen this build does not have goes straight on.
void Open(const char* scene, std::any data, bool popup, std::function<void()> closed) {
    NxSceneManager* m = NxSceneManager::Instance();
    engine::Runtime* rt = engine::Runtime::Current();
    // Calling `closed` here keeps the flow moving; it would otherwise wait for a screen that never
    // opens.
    if (!m || !rt || !rt->HasScene(scene)) {
        Log::Error(std::string("[Event] No sale screen ") + scene + "; the battle's routing goes on");
        if (closed) closed();
        return;
    }
    NxCallBackDelegate onClose([closed](NxController*) {
        if (closed) closed();
    });
    if (popup) m->PopUp(scene, std::move(data), {}, onClose, false, 1);
    else m->AddScreen(scene, std::move(data), {}, onClose);
}

} // namespace

const std::vector<int>& ListBundleCheck() {
    static const std::vector<int> list = {0, 1, 6, 7, 8, 9, 10, 11, 14, 16};
    return list;
}

std::vector<int> CollectCandidates() {
    std::vector<int> out;
    // Nothing is offered while no purchase can go through.
    if (!ShopService::Instance().IsReadyToSell()) return out;
    ShopData& shop = BaseUser::Instance().ShopData();
    if (shop.CheckCanBuyInvest()) out.push_back(-1);
    for (int id : ListBundleCheck())
        if (auto row = Row(id); row && shop.CheckOpenSalebundle(row.get())) out.push_back(id);
    // Here 2 stands for the whole limited hero group. Which of its rows is shown is settled after
    // the draw by LimitedHeroBundle.
    if (shop.CheckOpenSalebundleChampion()) out.push_back(2);
    if (shop.CheckOpenSpecialBundle()) out.push_back(13);
    if (shop.CheckOpenSalebundleFourTower()) out.push_back(15);
    engine::Console::Info("CheckBundle: " + std::to_string(out.size()));
    return out;
}

void CheckAndShowRandomEvent(const RewardGamePlayData* result, std::function<void()> closed) {
    std::vector<int> candidates = CollectCandidates();
    if (candidates.empty()) {
        engine::Console::Info("Bundle Empty");
        if (closed) closed();
        return;
    }
    // The list is not empty here. Three candidates give Range(0, 3), and the index relies on the
    // upper bound being left out, since 3 would lie past the end.
    const int id = candidates[size_t(RandomUtils::Range(0, int(candidates.size())))];
    if (id == -1) {
        Recent()[TYPE_SHOW_BUNDLE] = -1;
        Open("RequireBuyInvestScene", {}, true, std::move(closed));
    } else if (id == 2) {
        auto row = LimitedHeroBundle();
        // The group can be drawn although each of its bundles has an unlocked hero; then no screen
        // opens and `closed` runs at once.
        if (!row) {
            if (closed) closed();
            return;
        }
        // Stores the row really shown, which may be 5, 3 or 4, rather than the drawn 2, so a later
        // check compares with the actual bundle.
        Recent()[TYPE_SHOW_BUNDLE] = row->Id();
        const char* scene = row->Id() == 5 ? "ShopSalebundleMultiHeroScene"
                            : row->Id() == 2 ? "ShopSalebundleNotHeroScene"
                                             : "ShopSalebundleScene";
        Open(scene, row, false, std::move(closed));
    } else if (id == 13) {
        Recent()[TYPE_SHOW_BUNDLE] = 13;
        Open("ShopSalebundleSpecialScene", {}, false, std::move(closed));
    } else if (id == 15) {
        // This screen is given a copy of the battle's result, so it cannot open without one.
        if (!result) {
            if (closed) closed();
            return;
        }
        Open("BuyFourTowerPurpleScene", *result, false, std::move(closed));
    } else {
        auto row = Row(id);
        if (!row) {
            if (closed) closed();
            return;
        }
        Recent()[TYPE_SHOW_BUNDLE] = id;
        Open("ShopSalebundleScene", row, false, std::move(closed));
    }
}

bool CheckPopupBundleShowRecent(int id) {
    auto it = Recent().find(TYPE_SHOW_BUNDLE);
    // A missing entry has to answer false. Reading it with [] would create a 0, and 0 is itself a
    // bundle id in ListBundleCheck.
    return it != Recent().end() && it->second == id;
}

bool CheckPopupEventShowRecent(int id) {
    auto it = Recent().find(TYPE_SHOW_EVENT);
    return it != Recent().end() && it->second == id;
}

// Afterwards both checks answer false for any id until another offer is recorded.
void Reset() { Recent().clear(); }

} // namespace BundleChooser
