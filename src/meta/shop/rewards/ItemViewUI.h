#pragma once
// The one widget through which screens show an item (a reward, a price, a gift of a bundle, a
// hero, a rune, a countdown or a line of text): ItemViewUI owns at most one cell (IItemView) of
// a kind (ItemViewType) and hands it the data; the kind is given by the caller or follows from
// the item's type. ListItemViewUI lays a list of items over a growing list of such widgets.
// The cells (ItemTypeCells.h) are built in code, one template per kind: a builder that makes the
// kind's parts under the widget, sized to the widget.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/GameData.h"
#include "foundation/widgets/UiForward.h"
#include "state/framework/BaseItem.h"

std::string ItemViewTypeName(ItemViewType t);

class ItemViewUI : public BaseButtonUI {
public:
    // The template of a kind: builds a cell of that kind under `parent` at `size`; none when the
    // kind has no template.
    using Template = std::function<IItemView*(engine::Object* parent, engine::Vec2 size)>;
    static Template& TemplateOf(ItemViewType kind);
    // A new cell of class C on its own object under `widget` (stretched over it, named after the
    // kind's template), of that kind: templates of cells derived from the shipped ones start here.
    template <class C>
    static C* MakeCell(engine::Object* widget, ItemViewType kind) {
        C* c = CellObject(widget, kind)->template AddComponent<C>();
        c->SetItemViewType(kind);
        return c;
    }
    static engine::Object* CellObject(engine::Object* widget, ItemViewType kind);

    engine::Ref<IItemView> itemViewUI;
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
    // A new cell of the kind under `parent`, or none (logged) when the kind has no template.
    IItemView* GetPrefab(ItemViewType kind, engine::Object* parent);

    // The item inside data (a BaseItem, GiftItem or reward row), if any.
    static std::optional<Data::BaseItem> AsBaseItem(const std::any& data);

private:
    void Bind(const std::any& data, ItemViewType kind);
    IItemView* CreatePrefabItemView(ItemViewType kind);
    void DestroyCell();
};

class ListItemViewUI : public engine::Component {
public:
    std::vector<engine::Ref<ItemViewUI>> itemsUI;
    engine::Vec2 itemSize{110, 110};
    float spacing = 120;
    // With columns set the items fill rows of that many from the list's top edge, rowSpacing
    // apart, and the list's height grows to hold every row (the content of a scroll view);
    // otherwise they stand in one centred row.
    int columns = 0;
    float rowSpacing = 120;

    void SetData(const std::vector<Data::BaseItem>* items, std::function<void(const std::any&)> callback);
    void SyncData(const std::vector<Data::BaseItem>* items, ItemViewType kind, std::function<void(const std::any&)> callback);
    // Items of any form an item widget takes (gifts keep a rune's star).
    void SetData(const std::vector<std::any>* items, std::function<void(const std::any&)> callback);
    std::vector<engine::Ref<ItemViewUI>>& ItemsUI() { return itemsUI; }
    // The widget list rebuilt from every item widget on the list's object and below it.
    void SetReference();

private:
    void Fill(const std::vector<std::any>* items, std::optional<ItemViewType> kind,
              std::function<void(const std::any&)> callback);
    void Place(ItemViewUI* v, size_t i, size_t count);
};

namespace ItemViews {
// Installs the item view into the foundation's popups (choice lists and purchase confirmations).
void Install();
}
