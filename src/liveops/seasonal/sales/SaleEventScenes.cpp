/*
 * Gives the bundle sale screens their shared lookups: the two hero-launch records, the usable rows
 * of a bundle table and the discount shown beside a price. It also ties each screen's name to its
 * controller class, which has to happen before a screen is opened by that name.
 */
#include "liveops/seasonal/sales/SaleEventScenes.h"

#include <algorithm>

#include "data/hub/BaseData.h"
#include "data/hub/PathImageUtils.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "meta/heroroom/SelectedHeroUI.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "foundation/core/Log.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/hub/EventScene.h"
#include "liveops/seasonal/SeasonalViews.h"
#include "liveops/seasonal/sales/SaleIcons.h"
#include "meta/shop/rewards/ItemTypeCells.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/ShopScene.h"
#include "state/framework/SaveAtOnce.h"
#include "state/progress/Info.h"
#include "state/records/EventData.h"
#include "state/shop/DataUtils.h"
#include "state/user/BaseUser.h"

#include "liveops/seasonal/sales/SaleSceneHelpers.h"

using namespace SaleSceneHelpers;

// The numbers are event types. The result is null when there is no such record or it is of another
// class, so callers check it.
ZerovorPreLaunchEventData* ZerovorPreLaunchRecord() { return Record<ZerovorPreLaunchEventData>(33); }
ZerovorLaunchEventData* ZerovorLaunchRecord() { return Record<ZerovorLaunchEventData>(34); }

// Keeps the table's order and drops null rows and bundles without items. The rows are shared
// pointers, so a screen may hold one after this list is gone.
std::vector<SaleBundleRow> SaleBundleRows(LocalDataType table) {
    std::vector<SaleBundleRow> out;
    BaseData& hub = BaseData::Instance();
    if (!hub.HasLocalData(table)) return out;
    if (auto all = hub.GetAllLocalData<SaleBundleItemData>(table))
        for (const auto& r : *all)
            if (r && r->NumberItem() > 0) out.push_back(r);
    return out;
}

// A previous price of 30 and a price of 20 give 33.3, shown as 33. Without a positive previous
// price there is nothing to compare, and the early 0 also avoids dividing by zero.
int SaleOffPercent(const ShopItemData& b) {
    if (b.pricePrevious() <= 0) return 0;
    return static_cast<int>((b.pricePrevious() - b.price()) * 100.0f / b.pricePrevious());
}

namespace SaleEventScenes {

void Register() {
    NxApplication::RegisterController<BlackFridayEventScene>(BlackFridayEventScene::SCENE_NAME);
    // FlashSaleScene hides the base class's SCENE_NAME with its own and swaps the sale's config in
    // its constructor, so both sales run the same screen code.
    NxApplication::RegisterController<FlashSaleScene>(FlashSaleScene::SCENE_NAME);
    NxApplication::RegisterController<ZerovorPreLaunchEventScene>(ZerovorPreLaunchEventScene::SCENE_NAME);
    NxApplication::RegisterController<ZerovorLaunchEventScene>(ZerovorLaunchEventScene::SCENE_NAME);
    NxApplication::RegisterController<ZerovorLaunchSelectHeroScene>(ZerovorLaunchSelectHeroScene::SCENE_NAME);
}

} // namespace SaleEventScenes
