#pragma once
// The elite order's view, shown by its tab in the battle-order window and by the popup the elite
// track opens: its title, description, gifts (as text and as item cells) and the buy button,
// which shows the store price until the order is bought and the received state after.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/widgets/UiForward.h"

class BattleOrderEliteBundleData;
class ListItemViewUI;
class SaleBundleItemData;
class ShopData;
class StateReceiveButtonUI;

class BattleOrderEliteOrderController : public engine::Component {
public:
    int index = 0;
    engine::Ref<engine::ui::Text> titleLb, descriptionLb, giftLb;
    engine::Ref<ListItemViewUI> giftItemUI;
    engine::Ref<StateReceiveButtonUI> stateReceiveButtonUI;
    // What the view was last filled from.
    ShopData* shopData = nullptr;
    BattleOrderEliteBundleData* eliteData = nullptr;
    const SaleBundleItemData* bundle = nullptr;

    // The view inside `parent`, its title at `top`; `withInfo` adds the rules button (the tab's).
    static BattleOrderEliteOrderController* Create(engine::Object* parent, int index, float top, bool withInfo);
    void LoadData() { SetData(); }
    void OnTabbarChanged(int tab) {
        if (tab == index) SetData();
    }
    void SetData();
    void OnClickBuyBtn();
    void OnClickInfoBtn();
};
