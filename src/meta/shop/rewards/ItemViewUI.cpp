/*
 * Builds the item widget, its cells and the list of widgets, and connects them to the popups. A
 * widget holds at most one cell: SetData derives the kind of cell from the item, SyncData takes it
 * from the caller, and both end in Bind, which reuses a cell of that kind or destroys it and makes
 * another from the template table. The cell then reads the std::any itself. A tap goes through
 * OnClickBtn, which hands the stored data to the callback. Lists keep their widgets between fills
 * and hide the surplus.
 */
#include "meta/shop/rewards/ItemViewUI.h"

#include <algorithm>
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
#include "meta/heroroom/HeroItemUI.h"
#include "meta/heroroom/runes/screens/RuneItemUI.h"
#include "meta/shop/rewards/ItemTypeCells.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/vip/VipScene.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "state/runes/RuneItem.h"

using engine::Object;

// The names stand in the order of the enum's values, the same order as the table in TemplateOf; a
// new kind needs an entry at the same index in both and a higher bound of 13.
std::string ItemViewTypeName(ItemViewType t) {
    static const char* names[] = {"BASIC_EVENT_ICON", "HERO", "RUNE", "SHOP_ITEM", "TIME_REMAIN", "BASE_IMAGE_QUANTITY_MINI",
                                  "ONCE_TEXT", "NEW_YEAR_HERO_PIECE", "HERO_BANNED", "HERO_BUFF", "BASIC_ICON_1",
                                  "SKIN_ICON", "BASIC_MINI_ICON_2"};
    const int i = int(t);
    if (i >= 0 && i < 13) return names[i];
    return "NONE";
}

namespace {

// The picture takes no touches, so that a tap on it reaches the widget's button behind; it also
// keeps its proportions within the given size.
engine::ui::Image* Picture(Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position) {
    auto* i = ScreenWidgets::Image(parent, name, size, position, {1, 1, 1, 1});
    i->SetPreserveAspect(true);
    i->SetRaycastTarget(false);
    return i;
}
// Starts empty, as the cell's LoadData writes the text, and takes no touches for the same reason
// as the picture.
engine::ui::Text* Caption(Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position, int font) {
    auto* t = ScreenWidgets::Label(parent, name, "", size, position, font);
    t->SetRaycastTarget(false);
    return t;
}
template <class C>
C* NewCell(Object* parent, ItemViewType kind) {
    return ItemViewUI::MakeCell<C>(parent, kind);
}

// An icon above its quantity.
template <class C>
IItemView* IconCell(Object* parent, engine::Vec2 size, ItemViewType kind) {
    auto* c = NewCell<C>(parent, kind);
    // The measures follow the cell's height: at height 100 the icon is 70 by 70, centred 10 above
    // the middle, and the quantity is a strip 30 high centred 36 below it.
    c->img = Picture(c->gameObject(), "Icon", {size.y * 0.7f, size.y * 0.7f}, {0, size.y * 0.1f});
    c->quantityLb = Caption(c->gameObject(), "Quantity", {size.x, size.y * 0.3f}, {0, -size.y * 0.36f}, 20);
    return c;
}
// A small icon beside its amount (a price).
template <class C>
IItemView* MiniCell(Object* parent, engine::Vec2 size, ItemViewType kind) {
    auto* c = NewCell<C>(parent, kind);
    // The parts are made by a static function taking the base class, so that cells derived from
    // ItemTypeBaseMiniItemUI get the same layout.
    ItemTypeBaseMiniItemUI::BuildParts(c, size);
    // A price: the spent-item mark on its parts.
    c->gameObject()->template AddComponent<ItemTypeSpentItemUI>();
    return c;
}

// A bundle's gift: its event gift picture with its description, side by side in a wide cell,
// the description under the picture in a square one.
IItemView* GiftLineCell(Object* parent, engine::Vec2 size) {
    auto* c = NewCell<ItemTypeEventMiniItemUI>(parent, ItemViewType::BASIC_MINI_ICON_2);
    // A cell at least twice as wide as high counts as wide. At 200 by 60 the icon is 54 wide,
    // centred at -71, and so 2 from the left edge; the description is 138 wide, centred at 29, and
    // ends 2 from the right edge.
    if (size.x >= 2 * size.y) {
        const float icon = size.y * 0.9f;
        c->img = Picture(c->gameObject(), "Icon", {icon, icon}, {-size.x / 2 + icon / 2 + 2, 0});
        c->quantityLb = Caption(c->gameObject(), "Description", {size.x - icon - 8, size.y}, {icon / 2 + 2, 0}, 18);
        c->quantityLb->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    } else {
        // In the squarer form the icon shrinks to 62% of the height and moves up, which leaves the
        // lower third for the description.
        c->img = Picture(c->gameObject(), "Icon", {size.y * 0.62f, size.y * 0.62f}, {0, size.y * 0.14f});
        c->quantityLb = Caption(c->gameObject(), "Description", {size.x, size.y * 0.32f}, {0, -size.y * 0.33f}, 16);
    }
    return c;
}
IItemView* HeroIconCell(Object* parent, engine::Vec2 size, ItemViewType kind) {
    auto* c = NewCell<ItemTypeHeroBannedItemUI>(parent, kind);
    c->heroImg = Picture(c->gameObject(), "HeroImg", {size.y * 0.85f, size.y * 0.85f}, {0, 0});
    return c;
}
IItemView* HeroCardCell(Object* parent, engine::Vec2 size) {
    auto* c = NewCell<ItemTypeHeroItemUI>(parent, ItemViewType::HERO);
    HeroItemUI* card = HeroItemUI::Create(c->gameObject(), "HeroItemUI", {0, 0});
    // The card is scaled as a whole instead of being laid out again: a cell whose shorter side is
    // 60 shows it at half size.
    const float scale = std::min(size.x, size.y) / 120.0f;
    card->gameObject()->SetLocalScale({scale, scale});
    // The card only shows: a tap is the widget's.
    if (auto* face = card->gameObject()->GetComponent<engine::ui::Image>()) face->SetRaycastTarget(false);
    c->heroItemUI = card;
    return c;
}
IItemView* RuneCardCell(Object* parent, engine::Vec2 size) {
    auto* c = NewCell<ItemTypeRuneItemUI>(parent, ItemViewType::RUNE);
    // The shorter side decides, so the card fits a narrow cell as well as a flat one, with room
    // left below for the quantity.
    const float side = std::min(size.x, size.y) * 0.72f;
    Rune::RuneItemUI* card = Rune::RuneItemUI::Create(c->gameObject(), "RuneItemUI", {0, size.y * 0.1f}, side);
    // The card is built from several graphics, and one that still took touches would keep the tap
    // from the widget.
    for (auto* g : card->gameObject()->GetComponentsInChildren<engine::ui::Graphic>(true)) g->SetRaycastTarget(false);
    c->runeItemUI = card;
    c->quantityLb = Caption(c->gameObject(), "Quantity", {size.x, size.y * 0.3f}, {0, -size.y * 0.36f}, 20);
    return c;
}
IItemView* HeroPieceCell(Object* parent, engine::Vec2 size) {
    auto* c = NewCell<ItemTypeHeroPieceItemUI>(parent, ItemViewType::NEW_YEAR_HERO_PIECE);
    Object* o = ScreenWidgets::Stretch(c->gameObject(), "ItemType0");
    auto* piece = o->AddComponent<UI::ItemType0>();
    // The picture and text belong to the ItemType0 component, not to the cell; the cell's LoadData
    // passes it the hero's icon and the number of pieces.
    piece->img = Picture(o, "Img", {size.y * 0.7f, size.y * 0.7f}, {0, size.y * 0.1f});
    piece->textLb = Caption(o, "TextLb", {size.x, size.y * 0.3f}, {0, -size.y * 0.36f}, 20);
    c->itemTypeUI = piece;
    return c;
}
IItemView* TextCell(Object* parent, engine::Vec2 size) {
    auto* c = NewCell<ItemTypeOnceTextItemUI>(parent, ItemViewType::ONCE_TEXT);
    c->quantityLb = Caption(c->gameObject(), "Text", size, {0, 0}, 20);
    return c;
}
IItemView* CountdownCell(Object* parent, engine::Vec2 size) {
    auto* c = NewCell<ItemTypeTimeRemainUI>(parent, ItemViewType::TIME_REMAIN);
    Object* o = ScreenWidgets::Stretch(c->gameObject(), "TimeRemainUI");
    auto* t = o->AddComponent<TimeRemainUI>();
    // The label is set here, before data can reach the cell, because TimeRemainUI is the one that
    // writes the time into it.
    t->TimeLb = Caption(o, "TimeLb", size, {0, 0}, 20);
    c->timeRemainUI = t;
    return c;
}
// A row: the background, the gift above its purchase limit, and at the foot the way to get it
// (a price, a text or a countdown, or the store's buy button), with the VIP points in a corner.
IItemView* ShopRowCell(Object* parent, engine::Vec2 size) {
    auto* c = NewCell<ItemViewShopItemUI>(parent, ItemViewType::SHOP_ITEM);
    ItemViewShopItemUI::BuildParts(c, size);
    return c;
}

} // namespace

void ItemTypeBaseMiniItemUI::BuildParts(ItemTypeBaseMiniItemUI* c, engine::Vec2 size) {
    // The height limits the icon in a flat cell, the width in a narrow one: 172 by 66 gives 62.7,
    // while 100 by 66 gives 40 and so leaves the amount its place.
    const float icon = std::min(size.y * 0.95f, size.x * 0.4f);
    c->img = Picture(c->gameObject(), "Icon", {icon, icon}, {-size.x * 0.22f, 0});
    c->quantityLb = Caption(c->gameObject(), "Quantity", {size.x * 0.55f, size.y * 0.6f}, {size.x * 0.2f, 0}, 22);
}

void ItemViewShopItemUI::BuildParts(ItemViewShopItemUI* c, engine::Vec2 size) {
    Object* o = c->gameObject();
    // A row of 200 by 300 has its gift from 135 above to 15 below the middle, the limit text from
    // there to 57 below, and the foot between 69 and 135 below. The shares are tuned to each
    // other, so a larger one needs room taken from its neighbour.
    const float w = size.x, h = size.y;
    auto* bg = ScreenWidgets::Image(o, "ImgBg", {w - 6, h - 6}, {0, 0}, {0.32f, 0.27f, 0.2f, 1});
    bg->SetRaycastTarget(false);
    c->imgBg = bg;
    // The cell's object must already hang under its widget, as the row's button is looked up
    // there. Without a parent the row has no button, and the code that disables it skips that
    // step.
    Object* parent = o->parent();
    c->btn = parent ? parent->GetComponent<engine::ui::Button>() : nullptr;
    // A widget inside the widget. Create makes no cell yet, so building a row does not start
    // another one; the gift's cell appears when ShowGift binds the item.
    ItemViewUI* gift = ItemViewUI::Create(o, "GiftItemViewUI", {w * 0.62f, h * 0.5f}, {0, h * 0.2f});
    // The nested gift neither answers a tap nor takes touches, which leaves the tap to the row.
    gift->SetCanClick(false);
    if (auto* face = gift->gameObject()->GetComponent<engine::ui::Image>()) face->SetRaycastTarget(false);
    c->giftItemViewUI = gift;
    c->limitedLb = Caption(o, "LimitedLb", {w * 0.95f, h * 0.14f}, {0, -h * 0.12f}, 16);
    Object* foot = ScreenWidgets::Stretch(o, "Foot");
    engine::ui::RectTransform::Of(foot)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -h * 0.34f}, {w * 0.86f, h * 0.22f});
    const engine::Vec2 footSize{w * 0.86f, h * 0.22f};
    // The price, the text, the countdown and the store button lie over one another in the foot,
    // and the row shows what it needs of them. The casts hold because each maker called here
    // creates exactly the class named.
    c->spentItemUI = static_cast<ItemTypeBaseMiniItemUI*>(MiniCell<ItemTypeBaseMiniItemUI>(foot, footSize, ItemViewType::BASE_IMAGE_QUANTITY_MINI));
    c->oneTextItemUI = static_cast<ItemTypeOnceTextItemUI*>(TextCell(foot, footSize));
    c->timeRemainItemUI = static_cast<ItemTypeTimeRemainUI*>(CountdownCell(foot, footSize));
    auto* buy = ScreenWidgets::Button(foot, "BuyButtonUI", "", footSize, {0, 0}, {0.2f, 0.55f, 0.3f, 1});
    auto* state = buy->gameObject()->AddComponent<StateReceiveButtonUI>();
    state->nameLb = ScreenWidgets::LabelOf(buy->gameObject());
    // The store's button is the row's own tap.
    engine::Ref<ItemViewUI> owner(parent ? parent->GetComponent<ItemViewUI>() : nullptr);
    // The qualified name selects the base button's SetData, the one that takes the callback. The
    // tap is passed to the widget's OnClickBtn, so a click turned off on the widget is off for the
    // store button too.
    state->BaseButtonUI::SetData(NoParamCallback([owner] {
        if (ItemViewUI* v = owner.Get()) v->OnClickBtn();
    }));
    c->buyButtonUI = state;
    // The VIP points of a store row in the cell's top right corner, above the rest.
    c->vipPoint = VipBonusUI::CreateInCorner(o, "VipPoint", size, {1, 1});
    // Has to come last: it hides the stacked foot parts and the VIP points made above, and records
    // the background's colour as the one to return to.
    c->ResetItem();
}

Object* ItemViewUI::CellObject(Object* widget, ItemViewType kind) {
    // The object is named after the kind's path without its first 12 characters. The path must be
    // at least that long, as substr throws when the start lies beyond the end.
    return ScreenWidgets::Stretch(widget, PathUtils::ItemViewPath(int(kind)).substr(12));
}

// The reference is to the table itself: assigning to it replaces the maker for later cells of that
// kind in the whole program, while cells already made stay as they are.
ItemViewUI::Template& ItemViewUI::TemplateOf(ItemViewType kind) {
    // Indexed by the enum's value, so the order must match it: entry 3 makes the shop row. Event
    // icon, purple tower and skin share one cell class, but each stamps its own kind.
    static Template templates[13] = {
        [](Object* p, engine::Vec2 s) { return IconCell<ItemTypeBaseItemUI>(p, s, ItemViewType::BASIC_EVENT_ICON); },
        [](Object* p, engine::Vec2 s) { return HeroCardCell(p, s); },
        [](Object* p, engine::Vec2 s) { return RuneCardCell(p, s); },
        [](Object* p, engine::Vec2 s) { return ShopRowCell(p, s); },
        [](Object* p, engine::Vec2 s) { return CountdownCell(p, s); },
        [](Object* p, engine::Vec2 s) { return MiniCell<ItemTypeBaseMiniItemUI>(p, s, ItemViewType::BASE_IMAGE_QUANTITY_MINI); },
        [](Object* p, engine::Vec2 s) { return TextCell(p, s); },
        [](Object* p, engine::Vec2 s) { return HeroPieceCell(p, s); },
        [](Object* p, engine::Vec2 s) { return HeroIconCell(p, s, ItemViewType::HERO_BANNED); },
        [](Object* p, engine::Vec2 s) { return HeroIconCell(p, s, ItemViewType::HERO_BUFF); },
        // The purple tower's guard and the skins' portraits are event pictures: the reward-kind
        // icons have none for them.
        [](Object* p, engine::Vec2 s) { return IconCell<ItemTypeBaseItemUI>(p, s, ItemViewType::BASIC_ICON_1); },
        [](Object* p, engine::Vec2 s) { return IconCell<ItemTypeBaseItemUI>(p, s, ItemViewType::SKIN_ICON); },
        [](Object* p, engine::Vec2 s) { return GiftLineCell(p, s); },
    };
    static Template none;
    const int i = int(kind);
    if (i < 0 || i >= 13) {
        // Emptied at each call, because the caller may have assigned to the reference it got
        // before; an unknown kind thus has no maker.
        none = nullptr;
        return none;
    }
    return templates[i];
}

// ---- the widget ----

ItemViewUI* ItemViewUI::Create(Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position) {
    Object* o = ScreenWidgets::Panel(parent, name, size, position, {0.18f, 0.16f, 0.13f, 0.95f});
    // The shop row finds this button through its parent and disables it when the row cannot be
    // taken.
    o->AddComponent<engine::ui::Button>();
    auto* v = o->AddComponent<ItemViewUI>();
    // Cells are laid out for this size when they are made and are not resized later, so it has to
    // be set before the first binding.
    v->cellSize = size;
    return v;
}

std::optional<Data::BaseItem> ItemViewUI::AsBaseItem(const std::any& data) {
    // any_cast matches the exact type and does not look at base classes: an any holding a RuneItem
    // is not found as a BaseItem, hence one test for each type. A type missing here makes the
    // widget's SetData refuse the data.
    if (const auto* b = std::any_cast<Data::BaseItem>(&data)) return *b;
    if (const auto* r = std::any_cast<Data::RuneItem>(&data)) return *r;
    if (const auto* g = std::any_cast<LocalData::GiftItem>(&data)) {
        if (g->GetItemType() == ItemType::Rune) {
            Data::RuneItem rune;
            rune.Id = g->Id;
            rune.Quantity = g->Quantity;
            rune.Type = g->Type;
            rune.Star = g->star;
            rune.Level = g->level;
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
    // Kinds given by number, reached only if the switch above does not name them. A new kind of
    // skin has to be added here or it gets the plain event icon and an error line.
    if (t == 52 || (t >= 57 && t <= 70) || t == 80 || t == 81) return ItemViewType::SKIN_ICON;
    // The same cell as the fallback below, but without the error, as these kinds are expected.
    if (t == 94 || t == 98 || t == 103 || t == 104) return ItemViewType::BASIC_EVENT_ICON;
    // An unknown kind is logged and still drawn as an event icon; NONE comes only from a null
    // item.
    Log::Error("[ItemView] Item view type not found: " + RewardUtils::ItemTypeName(static_cast<ItemType>(t)));
    return ItemViewType::BASIC_EVENT_ICON;
}

ItemViewType ItemViewUI::GetItemViewType() const {
    const IItemView* c = itemViewUI.Get();
    return c ? c->GetItemViewType() : ItemViewType::NONE;
}

bool ItemViewUI::CheckSyncItemView(ItemViewType kind) const {
    const IItemView* c = itemViewUI.Get();
    // Compares the kind, not the class: HERO_BANNED and HERO_BUFF use the same cell class, yet
    // changing from one to the other makes a new cell.
    return c && c->GetItemViewType() == kind;
}

void ItemViewUI::SetActive(bool active) { gameObject()->SetActive(active); }

void ItemViewUI::DestroyCell() {
    // Gone at once for the widget; its object leaves the scene at the end of the frame.
    if (IItemView* c = itemViewUI.Get()) {
        c->gameObject()->SetActive(false);
        Object::Destroy(c->gameObject());
    }
    // Cleared even though the object still exists until the frame ends; otherwise the next Bind
    // could find the old cell, see a matching kind and fill something about to vanish.
    itemViewUI = nullptr;
}

IItemView* ItemViewUI::GetPrefab(ItemViewType kind, Object* parent) {
    const Template& t = TemplateOf(kind);
    // The slot may be empty for a kind outside the table, and a maker may return null; both end in
    // the error below and a widget without a cell.
    IItemView* cell = t ? t(parent, cellSize) : nullptr;
    if (!cell) {
        Log::Error("[ItemView] Get prefab null: " + ItemViewTypeName(kind));
        return nullptr;
    }
    // The clone keeps the kind it was made for, so the next binding of that kind reuses it.
    cell->SetItemViewType(kind);
    cell->gameObject()->SetActive(true);
    return cell;
}

IItemView* ItemViewUI::CreatePrefabItemView(ItemViewType kind) {
    // The old cell goes before the new kind is checked, so a failure leaves the widget empty and
    // not showing the previous item.
    DestroyCell();
    if (kind == ItemViewType::NONE) {
        Log::Error("[ItemView] Item view create prefab type: " + ItemViewTypeName(kind));
        return nullptr;
    }
    IItemView* view = GetPrefab(kind, gameObject());
    itemViewUI = view;
    return view;
}

void ItemViewUI::Bind(const std::any& d, ItemViewType kind) {
    // A matching cell is refilled in place, which spares rebuilding its objects. It also means
    // that a cell's loading must reset whatever an earlier item changed.
    IItemView* cell = CheckSyncItemView(kind) ? itemViewUI.Get() : CreatePrefabItemView(kind);
    if (cell) cell->SetData(d);
    else Log::Error("[ItemView] can not get item view by type: " + ItemViewTypeName(kind));
}

void ItemViewUI::SetData(const std::any& d, std::function<void(const std::any&)> click) {
    // The data and the callback are stored before the cell is made, and stay stored if the data is
    // refused below.
    data = d;
    onClick = std::move(click);
    // Empty data is the way to clear a widget and is not logged, unlike data of an unknown type.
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
    // The converted item only selects the kind; the cell receives the original data, so a gift
    // arrives with its level and star.
    Bind(d, GetItemViewFromType(&*item));
}

// Skips AsBaseItem, and is therefore the way in for data that is not an item: a shop row, a
// countdown or a line of text. The caller must name a kind whose cell understands the data, as
// nothing is checked here.
void ItemViewUI::SyncData(const std::any& d, ItemViewType kind, std::function<void(const std::any&)> click) {
    data = d;
    onClick = std::move(click);
    Bind(d, kind);
}

void ItemViewUI::OnClickBtn() {
    // The base button's handling runs even when the click is turned off; only the callback is held
    // back. The callback gets the data of the latest SetData or SyncData.
    BaseButtonUI::OnClickBtn();
    if (isNotClick) return;
    if (onClick) onClick(data);
}

// ---- the list ----

void ListItemViewUI::Place(ItemViewUI* v, size_t i, size_t count) {
    // The index must be below the count: count - 1 is unsigned and would wrap for an empty list.
    auto* rt = engine::ui::RectTransform::Of(v->gameObject());
    if (columns <= 0) {
        // One centred row: three widgets at a spacing of 100 stand at -100, 0 and 100.
        const float start = -spacing * float(count - 1) / 2.0f;
        rt->SetAnchoredPosition({start + spacing * float(i), 0});
        return;
    }
    const size_t cols = size_t(columns);
    // The last row may be shorter and is centred on its own. With 4 columns and 6 items, item 5 is
    // in a row of 2: the row starts at half a spacing to the left, so the item stands half a
    // spacing to the right.
    const size_t inRow = std::min(cols, count - (i / cols) * cols);
    const float start = -spacing * float(inRow - 1) / 2.0f;
    // Rows are counted down from the list's top edge; the added half puts the widget's centre in
    // the middle of its row.
    rt->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {start + spacing * float(i % cols), -rowSpacing * (float(i / cols) + 0.5f)},
            itemSize);
}

void ListItemViewUI::Fill(const std::vector<std::any>* items, std::optional<ItemViewType> kind,
                          std::function<void(const std::any&)> callback) {
    // No list hides the whole object, whereas an empty list leaves it active with its widgets
    // hidden.
    if (!items) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    // Widgets are only ever added here. A shorter list later keeps the surplus for reuse, so the
    // number grows to the longest list shown.
    while (itemsUI.size() < items->size()) {
        const size_t i = itemsUI.size();
        itemsUI.emplace_back(ItemViewUI::Create(gameObject(), "ItemView" + std::to_string(i), itemSize, {0, 0}));
    }
    if (columns > 0) {
        auto* rt = engine::ui::RectTransform::Of(gameObject());
        // Rounded up: 6 items in 4 columns take 2 rows, and an empty list takes none, which gives
        // the height 0.
        const size_t rows = (items->size() + size_t(columns) - 1) / size_t(columns);
        rt->SetSizeDelta({rt->sizeDelta().x, rowSpacing * float(rows)});
    }
    for (size_t i = 0; i < itemsUI.size(); ++i) {
        ItemViewUI* v = itemsUI[i].Get();
        // A widget destroyed from outside leaves an empty slot, which is passed over and not
        // filled again.
        if (!v) continue;
        v->SetActive(i < items->size());
        // A surplus widget is hidden but keeps its old cell, data and callback until a longer list
        // binds it again.
        if (i >= items->size()) continue;
        Place(v, i, items->size());
        // The callback is copied, not moved, since each widget needs its own. A given kind applies
        // to the whole list; without one each item chooses its cell.
        if (kind) v->SyncData((*items)[i], *kind, callback);
        else v->SetData((*items)[i], callback);
    }
}

namespace {
std::optional<std::vector<std::any>> AnyList(const std::vector<Data::BaseItem>* items) {
    if (!items) return std::nullopt;
    // Each item is copied into an any of its own. The pointer stays separate from the content:
    // null remains "no list" and does not turn into an empty one, a difference Fill acts on.
    return std::vector<std::any>(items->begin(), items->end());
}
} // namespace

void ListItemViewUI::SetData(const std::vector<Data::BaseItem>* items, std::function<void(const std::any&)> callback) {
    // The converted list lives until Fill returns, which is enough because each widget copies its
    // entry.
    auto list = AnyList(items);
    Fill(list ? &*list : nullptr, std::nullopt, std::move(callback));
}

void ListItemViewUI::SyncData(const std::vector<Data::BaseItem>* items, ItemViewType kind,
                              std::function<void(const std::any&)> callback) {
    auto list = AnyList(items);
    Fill(list ? &*list : nullptr, kind, std::move(callback));
}

void ListItemViewUI::SetData(const std::vector<std::any>* items, std::function<void(const std::any&)> callback) {
    Fill(items, std::nullopt, std::move(callback));
}

void ListItemViewUI::SetReference() {
    // Takes over widgets already standing under the list, so that Fill reuses them in the order
    // found before it makes new ones. The old references are dropped first, or a widget would be
    // listed twice.
    itemsUI.clear();
    for (ItemViewUI* v : gameObject()->GetComponentsInChildren<ItemViewUI>(true)) itemsUI.emplace_back(v);
}

// ---- the foundation's popups ----

namespace ItemViews {
// Sets the functions through which the popups make and fill their item views, so it has to run
// before such a popup shows items. Running it again merely replaces them with the same ones.
void Install() {
    SelectItemUI::showItem() = [](Object* view, const std::any& item) {
        if (!view) return;
        ItemViewUI* v = view->GetComponent<ItemViewUI>();
        if (!v) v = view->AddComponent<ItemViewUI>();
        v->SetData(item, {});
    };
    RequireBuyItemScene::giftPrefab = [](Object* layout, int index) {
        // Widgets stand 130 apart, starting at -130: indices 0, 1 and 2 give -130, 0 and 130, so
        // three are centred while more run on to the right.
        ItemViewUI* v = ItemViewUI::Create(layout, "Item" + std::to_string(index), {120, 120}, {float(index) * 130 - 130, 0});
        return v->gameObject();
    };
    RequireBuyItemScene::setItemView = [](Object* view, const std::any& item) {
        ItemViewUI* v = view ? view->GetComponent<ItemViewUI>() : nullptr;
        if (!v) return;
        // A text needs its kind named, as SetData would refuse a string.
        if (const auto* s = std::any_cast<std::string>(&item)) v->SyncData(*s, ItemViewType::ONCE_TEXT, {});
        else v->SetData(item, {});
    };
    RequireChoicePopupScene::setItemView = [](Object* view, const PopupRewardItem& item) {
        if (!view) return;
        ItemViewUI* v = view->GetComponent<ItemViewUI>();
        if (!v) {
            v = view->AddComponent<ItemViewUI>();
            // Set between adding the widget and binding it, because the cell is laid out for this
            // size in SetData. A widget already there keeps its own size.
            v->cellSize = {140, 140};
        }
        v->SetData(std::any(item), {});
    };
}
} // namespace ItemViews
