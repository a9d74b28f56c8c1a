#pragma once
// Widgets the seasonal windows' own tab layouts share: the page of one bundle sold for money
// (its picture, what it holds as lines and as item views, and the store's buy button) and the three marks of a claimable day or reward.
#include <cstdint>
#include <functional>
#include <string>

#include "data/hub/LocalDataType.h"
#include "data/items/GiftItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/widgets/UiForward.h"

class ListItemViewUI;
class StateReceiveButtonUI;
class SaleBundleItemData;
class ItemViewUI;
struct SeasonalTab;

namespace SeasonalViews {
// The marks of a claimable item: a lock (not yet), a glow (can be taken now) and a tick (taken).
struct Marks {
    engine::Ref<engine::Object> notReceived, canReceive, claimed;
    void Build(engine::Object* parent, engine::Vec2 size);
    void Show(bool canReceive, bool isReceived);
};
// The descriptions of the gifts, one a line.
std::string GiftLines(const LocalData::GiftList& gifts);
} // namespace SeasonalViews

// What a one-bundle page sells: row 0 of its table, the event record's test and count of it, the
// store's purchase and the record's save.
struct SeasonalBundleSale {
    LocalDataType table;
    std::string titleKey, art;
    std::function<bool(const SaleBundleItemData&)> canBuy;
    std::function<int32_t&()> bought;
    std::function<void(const SaleBundleItemData*, std::function<void(bool, const LocalData::GiftList&)>)> buy;
    std::function<void()> save;
};

// The page of a tab that sells one bundle for real money, row 0 of its table, once.
class SeasonalBundleUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> artImg;
    engine::Ref<engine::ui::Text> titleLb, giftLb;
    engine::Ref<ListItemViewUI> listItemViewUI;
    engine::Ref<StateReceiveButtonUI> buyButtonUI;
    SeasonalBundleSale sale;
    std::function<void()> onBuy;

    // Builds the page under a tab's content; `add` puts the page's component (a named tab
    // content deriving from this one) on it.
    static SeasonalBundleUI* Create(engine::Object* content, SeasonalBundleSale sale,
                                    const std::function<SeasonalBundleUI*(engine::Object* page)>& add = {});
    template <class T>
    static T* CreateAs(engine::Object* content, SeasonalBundleSale sale) {
        return static_cast<T*>(Create(content, std::move(sale), [](engine::Object* page) -> SeasonalBundleUI* {
            return page->AddComponent<T>();
        }));
    }
    void LoadData() { Refresh(); }
    // Fills it: the gift lines and views (VIP points among them), and the buy button, named with
    // the store's price until bought.
    void SetData(const SaleBundleItemData* row, const std::string& title, bool canBuy, bool bought);
    void Refresh();
    // The purchase: the listed gifts' choices made, then the store; a completed purchase is
    // counted, saved and committed, and what it granted is shown.
    void Buy();
};
