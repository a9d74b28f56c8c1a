#include "meta/shop/rewards/ItemViewUI.h"

#include <cstdlib>

#include "data/hub/PathImageUtils.h"
#include "data/items/BaseItemData.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/popups/StandardPopups.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/GameData.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/runes/RuneItem.h"

using engine::Object;

std::string ItemViewTypeName(ItemViewType t) {
    static const char* names[] = {"BASIC_EVENT_ICON", "HERO", "RUNE", "SHOP_ITEM", "TIME_REMAIN", "BASE_IMAGE_QUANTITY_MINI",
                                  "ONCE_TEXT", "NEW_YEAR_HERO_PIECE", "HERO_BANNED", "HERO_BUFF", "BASIC_ICON_1",
                                  "SKIN_ICON", "BASIC_MINI_ICON_2"};
    const int i = int(t);
    if (i >= 0 && i < 13) return names[i];
    return "NONE";
}

namespace {

std::string SpritePath(const PathImageUtils::SpriteRef& s) { return s ? s->path : std::string(); }

// The picture of an item in a cell of that kind.
std::string PictureOf(ItemViewType kind, const Data::BaseItem& item) {
    const auto type = static_cast<ItemType>(item.Type);
    switch (kind) {
    case ItemViewType::HERO:
    case ItemViewType::HERO_BANNED:
    case ItemViewType::HERO_BUFF:
    case ItemViewType::NEW_YEAR_HERO_PIECE: return PathUtils::HeroIcon(item.Id, 0);
    case ItemViewType::RUNE: {
        const auto* rune = dynamic_cast<const Data::RuneItem*>(&item);
        return PathUtils::RuneIcon(item.Id, rune ? rune->Star : 0);
    }
    case ItemViewType::BASIC_EVENT_ICON: return SpritePath(PathImageUtils::GetEventIcon(type, item.Id, 0));
    default: return SpritePath(PathImageUtils::GetIcon(type, item.Id));
    }
}

} // namespace

void ItemViewCellUI::SetData(const std::any& data) {
    if (itemViewType == ItemViewType::ONCE_TEXT) {
        if (const auto* s = std::any_cast<std::string>(&data))
            if (auto* q = quantityLb.Get()) q->SetText(*s);
        return;
    }
    if (itemViewType == ItemViewType::TIME_REMAIN) {
        if (const auto* t = std::any_cast<int64_t>(&data))
            if (auto* q = quantityLb.Get()) q->SetText(TimeManager::FormatSecondsToHHMMSS(*t));
        return;
    }
    std::optional<Data::BaseItem> item = ItemViewUI::AsBaseItem(data);
    if (const auto* list = std::any_cast<std::vector<Data::BaseItem>>(&data)) {
        // A list: one item as it is, several power items as one pack.
        if (list->size() == 1) item = list->front();
        else if (!list->empty()) {
            bool allPower = true;
            for (const auto& b : *list) allPower = allPower && b.Type == int(ItemType::Power);
            if (allPower) item = Data::BaseItem(6, 1, int(ItemType::SpecialItem));
            else Log::Error("[Item] not implement: list of " + std::to_string(list->size()));
        }
        if (!item) return;
    }
    if (!item) {
        Log::Error(std::string("[ItemView] not implement: ") + (data.has_value() ? data.type().name() : "null"));
        return;
    }
    if (auto* i = img.Get()) i->SetSprite(PictureOf(itemViewType, *item));
    if (auto* q = quantityLb.Get()) {
        const bool hero = itemViewType == ItemViewType::HERO || itemViewType == ItemViewType::HERO_BANNED;
        q->SetText(hero ? std::string() : std::to_string(std::abs(item->Quantity)));
    }
}

// ---- the widget ----

ItemViewUI* ItemViewUI::Create(Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position) {
    Object* o = ScreenWidgets::Panel(parent, name, size, position, {0.18f, 0.16f, 0.13f, 0.95f});
    o->AddComponent<engine::ui::Button>();
    auto* v = o->AddComponent<ItemViewUI>();
    v->cellSize = size;
    return v;
}

std::optional<Data::BaseItem> ItemViewUI::AsBaseItem(const std::any& data) {
    if (const auto* b = std::any_cast<Data::BaseItem>(&data)) return *b;
    if (const auto* r = std::any_cast<Data::RuneItem>(&data)) return *r;
    if (const auto* g = std::any_cast<LocalData::GiftItem>(&data)) {
        if (g->GetItemType() == ItemType::Rune) {
            Data::RuneItem rune;
            rune.Id = g->Id;
            rune.Quantity = g->Quantity;
            rune.Type = g->Type;
            rune.Star = g->star;
            return rune;
        }
        return Data::BaseItem(g->Id, g->Quantity, g->Type);
    }
    if (const auto* p = std::any_cast<PopupRewardItem>(&data)) return Data::BaseItem(p->Id, p->Quantity, p->Type);
    if (const auto* rd = std::any_cast<RewardItemData>(&data)) return Data::BaseItem(rd->Id(), rd->Quantity(), rd->Type());
    return std::nullopt;
}

ItemViewType ItemViewUI::GetItemViewFromType(const Data::BaseItem* item) {
    if (!item) {
        Log::Error("[ItemView] data null");
        return ItemViewType::NONE;
    }
    const int t = item->Type;
    switch (static_cast<ItemType>(t)) {
    case ItemType::Hero: return ItemViewType::HERO;
    case ItemType::Rune: return ItemViewType::RUNE;
    case ItemType::UnlockTowerPurple: return ItemViewType::BASIC_ICON_1;
    case ItemType::EventNewYearHeroPiece: return ItemViewType::NEW_YEAR_HERO_PIECE;
    case ItemType::TournamentHeroBanned: return ItemViewType::HERO_BANNED;
    case ItemType::Gem:
    case ItemType::Power:
    case ItemType::UpLevelHero:
    case ItemType::Crystal:
    case ItemType::TournamentElo:
    case ItemType::RuneKeyOpen:
    case ItemType::SpecialItem:
    case ItemType::Vip:
    case ItemType::VipPoint:
    case ItemType::SnowFlakes:
    case ItemType::ANCIENT_COIN: return ItemViewType::BASIC_EVENT_ICON;
    default: break;
    }
    if (t == 52 || (t >= 57 && t <= 70) || t == 80 || t == 81) return ItemViewType::SKIN_ICON;
    if (t == 94 || t == 98 || t == 103 || t == 104) return ItemViewType::BASIC_EVENT_ICON;
    Log::Error("[ItemView] Item view type not found: " + RewardUtils::ItemTypeName(static_cast<ItemType>(t)));
    return ItemViewType::BASIC_EVENT_ICON;
}

ItemViewType ItemViewUI::GetItemViewType() const {
    const ItemViewCellUI* c = itemViewUI.Get();
    return c ? c->itemViewType : ItemViewType::NONE;
}

bool ItemViewUI::CheckSyncItemView(ItemViewType kind) const {
    const ItemViewCellUI* c = itemViewUI.Get();
    return c && c->itemViewType == kind;
}

void ItemViewUI::SetActive(bool active) { gameObject()->SetActive(active); }

void ItemViewUI::DestroyCell() {
    if (ItemViewCellUI* c = itemViewUI.Get()) Object::Destroy(c->gameObject());
    itemViewUI = nullptr;
}

ItemViewCellUI* ItemViewUI::CreatePrefabItemView(ItemViewType kind) {
    DestroyCell();
    if (kind == ItemViewType::NONE) {
        Log::Error("[ItemView] Item view create prefab type: " + ItemViewTypeName(kind));
        return nullptr;
    }
    // The kind's template: a picture above a text, or a text alone for the text kinds.
    Object* cell = ScreenWidgets::Stretch(gameObject(), PathUtils::ItemViewPath(int(kind)).substr(12));
    auto* view = cell->AddComponent<ItemViewCellUI>();
    view->itemViewType = kind;
    const bool textOnly = kind == ItemViewType::ONCE_TEXT || kind == ItemViewType::TIME_REMAIN;
    const float w = cellSize.x, h = cellSize.y;
    if (!textOnly) {
        const bool mini = kind == ItemViewType::BASE_IMAGE_QUANTITY_MINI || kind == ItemViewType::BASIC_MINI_ICON_2;
        auto* image = mini ? ScreenWidgets::Image(cell, "Icon", {h * 0.6f, h * 0.6f}, {-w * 0.25f, 0}, {1, 1, 1, 1})
                           : ScreenWidgets::Image(cell, "Icon", {h * 0.7f, h * 0.7f}, {0, h * 0.1f}, {1, 1, 1, 1});
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
        view->img = image;
        view->quantityLb = mini ? ScreenWidgets::Label(cell, "Quantity", "", {w * 0.55f, h * 0.6f}, {w * 0.2f, 0}, 22)
                                : ScreenWidgets::Label(cell, "Quantity", "", {w, h * 0.3f}, {0, -h * 0.36f}, 20);
    } else {
        view->quantityLb = ScreenWidgets::Label(cell, "Text", "", {w, h}, {0, 0}, 20);
    }
    itemViewUI = view;
    return view;
}

void ItemViewUI::Bind(const std::any& d, ItemViewType kind) {
    ItemViewCellUI* cell = CheckSyncItemView(kind) ? itemViewUI.Get() : CreatePrefabItemView(kind);
    if (cell) cell->SetData(d);
    else Log::Error("[ItemView] can not get item view by type: " + ItemViewTypeName(kind));
}

void ItemViewUI::SetData(const std::any& d, std::function<void(const std::any&)> click) {
    data = d;
    onClick = std::move(click);
    if (!d.has_value()) {
        DestroyCell();
        return;
    }
    std::optional<Data::BaseItem> item = AsBaseItem(d);
    if (!item) {
        DestroyCell();
        Log::Error(std::string("[ItemView] Data not implement: ") + d.type().name());
        return;
    }
    Bind(d, GetItemViewFromType(&*item));
}

void ItemViewUI::SyncData(const std::any& d, ItemViewType kind, std::function<void(const std::any&)> click) {
    data = d;
    onClick = std::move(click);
    Bind(d, kind);
}

void ItemViewUI::OnClickBtn() {
    BaseButtonUI::OnClickBtn();
    if (isNotClick) return;
    if (onClick) onClick(data);
}

// ---- the list ----

void ListItemViewUI::Fill(const std::vector<Data::BaseItem>* items, std::optional<ItemViewType> kind,
                          std::function<void(const std::any&)> callback) {
    if (!items) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    while (itemsUI.size() < items->size()) {
        const size_t i = itemsUI.size();
        itemsUI.emplace_back(ItemViewUI::Create(gameObject(), "ItemView" + std::to_string(i), itemSize, {0, 0}));
    }
    const float start = -spacing * float(std::min(items->size(), itemsUI.size()) - 1) / 2.0f;
    for (size_t i = 0; i < itemsUI.size(); ++i) {
        ItemViewUI* v = itemsUI[i].Get();
        if (!v) continue;
        v->SetActive(i < items->size());
        if (i >= items->size()) continue;
        engine::ui::RectTransform::Of(v->gameObject())->SetAnchoredPosition({start + spacing * float(i), 0});
        std::any d = (*items)[i];
        if (kind) v->SyncData(d, *kind, callback);
        else v->SetData(d, callback);
    }
}

void ListItemViewUI::SetData(const std::vector<Data::BaseItem>* items, std::function<void(const std::any&)> callback) {
    Fill(items, std::nullopt, std::move(callback));
}

void ListItemViewUI::SyncData(const std::vector<Data::BaseItem>* items, ItemViewType kind,
                              std::function<void(const std::any&)> callback) {
    Fill(items, kind, std::move(callback));
}

// ---- the foundation's popups ----

namespace ItemViews {
void Install() {
    SelectItemUI::showItem() = [](Object* view, const std::any& item) {
        if (!view) return;
        ItemViewUI* v = view->GetComponent<ItemViewUI>();
        if (!v) v = view->AddComponent<ItemViewUI>();
        v->SetData(item, {});
    };
    RequireBuyItemScene::giftPrefab = [](Object* layout, int index) {
        ItemViewUI* v = ItemViewUI::Create(layout, "Item" + std::to_string(index), {120, 120}, {float(index) * 130 - 130, 0});
        return v->gameObject();
    };
    RequireBuyItemScene::setItemView = [](Object* view, const std::any& item) {
        ItemViewUI* v = view ? view->GetComponent<ItemViewUI>() : nullptr;
        if (!v) return;
        if (const auto* s = std::any_cast<std::string>(&item)) v->SyncData(*s, ItemViewType::ONCE_TEXT, {});
        else v->SetData(item, {});
    };
    RequireChoicePopupScene::setItemView = [](Object* view, const PopupRewardItem& item) {
        if (!view) return;
        ItemViewUI* v = view->GetComponent<ItemViewUI>();
        if (!v) {
            v = view->AddComponent<ItemViewUI>();
            v->cellSize = {140, 140};
        }
        v->SetData(std::any(item), {});
    };
}
} // namespace ItemViews
