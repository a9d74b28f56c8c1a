#pragma once
// The one widget through which screens show an item (a reward, a price, a gift of a bundle, a
// hero, a rune, a countdown or a line of text): ItemViewUI owns at most one cell (IItemView) of
// a kind (ItemViewType) and hands it the data; the kind is given by the caller or follows from
// the item's type. ListItemViewUI lays a list of items over a growing list of such widgets.
// The cells are built in code, one builder per kind (the kind's template).
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/GameData.h"
#include "foundation/widgets/UiForward.h"
#include "state/framework/BaseItem.h"

std::string ItemViewTypeName(ItemViewType t);

// A cell: a picture and a text, filled from the data the widget hands over.
class ItemViewCellUI : public IItemView {
public:
    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::ui::Text> quantityLb;
    // Shows the data as this kind does; data it cannot show is logged and ignored.
    void SetData(const std::any& data) override;
};

class ItemViewUI : public BaseButtonUI {
public:
    engine::Ref<ItemViewCellUI> itemViewUI;
    std::any data;
    std::function<void(const std::any&)> onClick;
    engine::Vec2 cellSize{110, 110};

    static ItemViewUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position);
    void SetData(const std::any& data, std::function<void(const std::any&)> onClick);
    void SyncData(const std::any& data, ItemViewType kind, std::function<void(const std::any&)> onClick);
    const std::any& GetData() const { return data; }
    ItemViewType GetItemViewType() const;
    void SetActive(bool active);
    static ItemViewType GetItemViewFromType(const Data::BaseItem* item);
    bool CheckSyncItemView(ItemViewType kind) const;
    void OnClickBtn() override;

    // The item inside data (a BaseItem, GiftItem or reward row), if any.
    static std::optional<Data::BaseItem> AsBaseItem(const std::any& data);

private:
    void Bind(const std::any& data, ItemViewType kind);
    ItemViewCellUI* CreatePrefabItemView(ItemViewType kind);
    void DestroyCell();
};

class ListItemViewUI : public engine::Component {
public:
    std::vector<engine::Ref<ItemViewUI>> itemsUI;
    engine::Vec2 itemSize{110, 110};
    float spacing = 120;

    void SetData(const std::vector<Data::BaseItem>* items, std::function<void(const std::any&)> callback);
    void SyncData(const std::vector<Data::BaseItem>* items, ItemViewType kind, std::function<void(const std::any&)> callback);
    std::vector<engine::Ref<ItemViewUI>>& ItemsUI() { return itemsUI; }

private:
    void Fill(const std::vector<Data::BaseItem>* items, std::optional<ItemViewType> kind,
              std::function<void(const std::any&)> callback);
};

namespace ItemViews {
// Installs the item view into the foundation's popups (choice lists and purchase confirmations).
void Install();
}
