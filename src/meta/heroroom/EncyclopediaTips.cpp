/*
 * Shows gameplay tips in a recycling list and puts the pressed tip's name, description and picture
 * in the page's detail widgets. SetData makes the page the list's data source, and the list then
 * asks GetCellView for its cells. A press travels from OnClickBtn through the cell's callback to
 * OnTip, with the tip's index as the one value that picks texts and picture. Disabling the page
 * takes it off the list and cancels the pending jump to the first row, so SetData must run again
 * before the page can feed the list.
 */
#include "meta/heroroom/EncyclopediaScene.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

#include "data/hub/BaseData.h"
#include "data/runes/RuneItemData.h"
#include "data/towers/TowerData.h"
#include "data/units/BaseUnitData.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/DescriptionUtils.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/ShopTabbarWidget.h"
#include "meta/heroroom/HeroRoomText.h"
#include "meta/heroroom/HeroRoomWallet.h"
#include "meta/heroroom/runes/RuneUtils.h"
#include "state/user/BaseUser.h"
#include "state/user/Guide.h"

#include "meta/heroroom/EncyclopediaWidgets.h"

using engine::Object;
using namespace EncyclopediaWidgets;

// ---- tips page ----

namespace Encyclopedia {
// Index and callback are replaced together, so a reused cell reports its new row; index 3 reads
// "tips/tip_name_3".
void GameplayTipItemUI::SetData(int i, std::function<void(int)> cb) {
    index = i;
    callback = std::move(cb);
    SetText(NameLb.Get(), LocalizeUtils::GetText("tips/tip_name_" + std::to_string(i)));
}

void GameplayTipItemUI::OnClickBtn() {
    // Calling an empty std::function throws, so a cell without a callback ignores the press.
    if (callback) callback(index);
}
} // namespace Encyclopedia

void GameplayTipsContent::OnEnable() {
    // Drops a jump still waiting from an earlier enable, so that one at most is pending.
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(Invoke::Caller(this));
    Invoke::InvokeProxy::Iinvoke().Invoke(Invoke::Caller(this), Invoke::InvokeCallback::Owned(this, [this] {
        // The list may have lost this source during the delay, so that is checked when the call
        // runs.
        if (auto* l = Scroller.Get(); l && l->dataSource() == this) l->JumpToDataIndex(0);
    }), DELAY_JUMP_TO_FIRST_ITEM);
}

void GameplayTipsContent::OnDisable() {
    if (auto* l = Scroller.Get()) l->SetDataSource(nullptr);
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(Invoke::Caller(this));
}

void GameplayTipsContent::SetData() {
    if (auto* l = Scroller.Get()) l->SetDataSource(this);
}

Object* GameplayTipsContent::GetCellView(engine::ui::RecyclingListView& list, int i, int) {
    Object* view = list.GetCellView("GameplayTip", [&] { return cellTemplate ? cellTemplate(list.contentRect()->gameObject()) : nullptr; });
    if (!view) return nullptr;
    view->SetName("Tip" + std::to_string(i));
    if (auto* cell = view->GetComponent<Encyclopedia::GameplayTipItemUI>()) {
        // The click can come after the page is gone; the Ref is tested then instead of capturing a
        // bare this.
        engine::Ref<GameplayTipsContent> self(this);
        cell->SetData(i, [self](int k) {
            if (auto* s = self.Get()) s->OnTip(k);
        });
    }
    return view;
}

void GameplayTipsContent::OnTip(int i) {
    const std::string id = std::to_string(i);
    SetText(TipLb.Get(), LocalizeUtils::GetText("tips/tip_description_" + id));
    SetText(TipNameLb.Get(), LocalizeUtils::GetText("tips/tip_name_" + id));
    if (auto* img = TipImg.Get()) img->SetSprite(PathUtils::EncyclopediaTips(i));
}
