/*
 * Fills the cells of an item widget with data handed over as std::any. SetData looks for the types
 * its cell understands and passes what it finds to LoadData, which writes texts and pictures into
 * the parts that exist. The shop row is a cell made of other cells: its LoadData resets the row,
 * stores the new data, then shows the gift and one way to get it. The hero and rune cells copy the
 * item into a member before the card gets its address, so the data passed in may be short-lived.
 */
#include "meta/shop/rewards/ItemTypeCells.h"

#include <cstdlib>

#include "data/hub/PathImageUtils.h"
#include "data/shop/SaleBundleItemData.h"
#include "data/shop/ShopItemData.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "meta/heroroom/HeroItemUI.h"
#include "meta/heroroom/runes/screens/RuneItemUI.h"
#include "meta/shop/rewards/ItemPictures.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "meta/shop/vip/VipScene.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"

namespace {
// An empty reference gives an empty path instead of a null dereference.
std::string SpritePath(const PathImageUtils::SpriteRef& s) { return s ? s->path : std::string(); }
// The sign is dropped, so a cost held as -500 reads "500".
std::string Quantity(int q) { return std::to_string(std::abs(q)); }
// For log lines only: the spelling of type().name() depends on the compiler, so no logic should
// compare it.
std::string Describe(const std::any& data) { return data.has_value() ? data.type().name() : "null"; }
template <class C>
void Show(const engine::Ref<C>& c, bool on) {
    if (C* p = c.Get()) p->gameObject()->SetActive(on);
}
// The hero's icon in the skin the player chose for it.
std::string HeroSkinIcon(int heroId) {
    // A hero the player's data does not hold is drawn in skin 0.
    Info& info = BaseUser::Instance().InfoData();
    const Data::HeroItem* hero = info.GetHeroItem(heroId);
    return PathUtils::HeroIcon(heroId, hero ? hero->GetSkinSelectedId() : 0);
}
} // namespace

// ---- event icon ----

bool ItemTypeBaseItemUI::CheckItemPack(const std::vector<Data::BaseItem>& items) {
    // Without this test the loop below would accept an empty list as a pack.
    if (items.empty()) return false;
    for (const auto& b : items)
        if (b.Type != int(ItemType::Power)) return false;
    return true;
}

std::optional<Data::BaseItem> ItemTypeBaseItemUI::GetCombineGift(const std::vector<Data::BaseItem>& items) {
    if (items.empty()) return std::nullopt;
    // Tested before the pack, so a lone battle item keeps its own picture and quantity; only two
    // or more become the pack.
    if (items.size() == 1) return items.front();
    if (CheckItemPack(items)) return Data::BaseItem(6, 1, int(ItemType::SpecialItem));
    Log::Error("[Item] not implement: list of " + std::to_string(items.size()));
    return std::nullopt;
}

void ItemTypeBaseItemUI::SetData(const std::any& data) {
    // AsBaseItem knows no lists, so the list is tried first. The widget's own SetData turns a list
    // away for the same reason; one gets here through SyncData with an explicit kind.
    if (const auto* list = std::any_cast<std::vector<Data::BaseItem>>(&data)) {
        LoadData(*list);
        return;
    }
    if (auto item = ItemViewUI::AsBaseItem(data)) {
        LoadData(*item);
        return;
    }
    Log::Error("[ItemView] not implement: " + Describe(data));
}

void ItemTypeBaseItemUI::LoadData(const Data::BaseItem& item) {
    const auto* rune = dynamic_cast<const Data::RuneItem*>(&item);
    if (auto* q = quantityLb.Get()) q->SetText(Quantity(item.Quantity));
    if (auto* i = img.Get()) i->SetSprite(ItemPictures::Loaded(ItemPictures::EventIcon(ItemType(item.Type), item.Id, rune ? rune->Star : 0)));
}

void ItemTypeBaseItemUI::LoadData(const std::vector<Data::BaseItem>& items) {
    // An empty or mixed list yields no item and leaves the cell's text and picture as they were.
    if (auto one = GetCombineGift(items)) LoadData(*one);
}

// ---- price icon ----

void ItemTypeBaseMiniItemUI::SetData(const std::any& data) {
    // Data of a type AsBaseItem does not know is ignored without a log line, unlike in the event
    // icon cell.
    if (auto item = ItemViewUI::AsBaseItem(data)) LoadData(*item);
}

void ItemTypeBaseMiniItemUI::LoadData(const Data::BaseItem& item) {
    if (auto* q = quantityLb.Get()) q->SetText(Quantity(item.Quantity));
    if (auto* i = img.Get()) i->SetSprite(ItemPictures::Icon(ItemType(item.Type), item.Id));
}

// ---- event gift line ----

void ItemTypeEventMiniItemUI::SetData(const std::any& data) {
    if (auto item = ItemViewUI::AsBaseItem(data)) LoadData(*item);
}

void ItemTypeEventMiniItemUI::LoadData(const Data::BaseItem& item) {
    // The quantity is handed to the description together with kind and id; this cell has no
    // separate part for the number.
    LocalizeItem li;
    li.type = item.Type;
    li.id = item.Id;
    li.quantity = item.Quantity;
    if (auto* q = quantityLb.Get()) q->SetText(LocalizeUtils::GetDescription(li));
    if (auto* i = img.Get()) i->SetSprite(SpritePath(PathImageUtils::GetEventGiftItem(ItemType(item.Type), item.Id)));
}

// ---- heroes ----

void ItemTypeHeroBannedItemUI::SetData(const std::any& data) {
    if (auto item = ItemViewUI::AsBaseItem(data)) LoadData(*item);
}

void ItemTypeHeroBannedItemUI::LoadData(const Data::BaseItem& item) {
    if (auto* i = heroImg.Get()) i->SetSprite(HeroSkinIcon(item.Id));
}

void ItemTypeHeroItemUI::SetData(const std::any& data) {
    // The gift is tested before AsBaseItem, which accepts a GiftItem too but would return it
    // without its level.
    if (const auto* g = std::any_cast<LocalData::GiftItem>(&data)) {
        LoadData(*g);
        return;
    }
    if (auto item = ItemViewUI::AsBaseItem(data)) {
        LoadData(*item);
        return;
    }
    Log::Error("[Data] not implement: " + Describe(data));
}

void ItemTypeHeroItemUI::LoadData(const LocalData::GiftItem& gift) {
    // The card is given the address of this member, so the hero is filled in completely before
    // SetData and must live as long as the card. Loading another gift overwrites the same object.
    hero = Data::HeroItem(gift.Id);
    hero.Type = gift.Type;
    hero.Level = gift.level;
    hero.Unlock = 1;
    if (auto* c = heroItemUI.Get()) {
        c->SetData(&hero, {});
        // A gift without a level is the hero itself: no level to show.
        if (auto* l = c->lbLevel.Get()) l->gameObject()->SetActive(gift.level > 0);
    }
}

void ItemTypeHeroItemUI::LoadData(const Data::BaseItem& item) {
    hero = Data::HeroItem(item.Id);
    hero.Type = item.Type;
    if (auto* c = heroItemUI.Get()) {
        c->SetData(&hero, {});
        // A plain item has no level or unlock state to show. Both parts are hidden after SetData,
        // so that these calls have the last word on a card that has just been filled.
        c->SetActiveLock(false);
        if (auto* l = c->lbLevel.Get()) l->gameObject()->SetActive(false);
    }
}

void ItemTypeHeroPieceItemUI::SetData(const std::any& data) {
    if (auto item = ItemViewUI::AsBaseItem(data)) LoadData(*item);
}

void ItemTypeHeroPieceItemUI::LoadData(const Data::BaseItem& item) {
    // The chosen skin is looked up at each load; a skin changed later shows at the next SetData.
    Info& info = BaseUser::Instance().InfoData();
    if (auto* c = itemTypeUI.Get())
        c->SetData(PathUtils::HeroIcon(item.Id, info.GetHeroSkinSelectedId(item.Id)), Quantity(item.Quantity), 0, {});
}

// ---- text ----

void ItemTypeOnceTextItemUI::SetData(const std::any& data) {
    // any_cast matches the exact type: a string literal stored as const char* is not found here,
    // so callers must wrap a std::string.
    if (const auto* s = std::any_cast<std::string>(&data)) LoadData(*s);
}

void ItemTypeOnceTextItemUI::LoadData(const std::string& text) {
    if (auto* q = quantityLb.Get()) q->SetText(text);
}

// ---- rune ----

void ItemTypeRuneItemUI::SetData(const std::any& data) {
    if (const auto* r = std::any_cast<Data::RuneItem>(&data)) {
        LoadData(*r);
        return;
    }
    // Only a gift whose kind is a rune may go on; a gift of another kind falls through to the
    // error at the end.
    if (const auto* g = std::any_cast<LocalData::GiftItem>(&data); g && g->GetItemType() == ItemType::Rune) {
        if (auto item = ItemViewUI::AsBaseItem(data))
            if (const auto* r = dynamic_cast<const Data::RuneItem*>(&*item)) {
                LoadData(*r);
                return;
            }
        // The rune is built from the gift's own fields, star and level included. It may be a local
        // because LoadData copies it into the cell before the card sees it.
        Data::RuneItem rune;
        rune.Id = g->Id;
        rune.Quantity = g->Quantity;
        rune.Type = g->Type;
        rune.Star = g->star;
        rune.Level = g->level;
        LoadData(rune);
        return;
    }
    Log::Error("[Data] not implement: " + Describe(data));
}

void ItemTypeRuneItemUI::LoadData(const Data::RuneItem& item) {
    // The copy comes first: the card is given the member's address, never that of the argument,
    // which may be gone once the caller returns.
    rune = Data::RuneItem::CopyOf(item);
    if (auto* c = runeItemUI.Get()) c->SetData(&rune, {}, 0);
    if (auto* q = quantityLb.Get()) q->SetText(Quantity(item.Quantity));
}

// ---- countdown ----

void ItemTypeTimeRemainUI::SetData(const std::any& data) {
    // Seconds are accepted as int64_t and as int because any_cast converts nothing: an any made
    // from a literal such as 60 holds an int. Other number types are ignored.
    if (const auto* d = std::any_cast<ItemTypeTimeRemainData>(&data)) LoadData(*d);
    else if (const auto* s = std::any_cast<int64_t>(&data)) LoadData(*s);
    else if (const auto* i = std::any_cast<int>(&data)) LoadData(int64_t(*i));
}

void ItemTypeTimeRemainUI::LoadData(const ItemTypeTimeRemainData& data) {
    if (auto* t = timeRemainUI.Get())
        t->SetTimeRemain(data.TimeRemain, data.TimeRemainFormat, data.DetailsWhenEndTime, TimeRemainFormatType::HHMMSS, "");
}

void ItemTypeTimeRemainUI::LoadData(int64_t seconds) {
    if (auto* t = timeRemainUI.Get()) t->SetTimeRemain(seconds, TimeRemainFormatType::HHMMSS);
}

// ---- shop row ----

void ItemViewShopItemUI::KeepColor() {
    // Runs once per cell. A second reading could take the grey of a row that cannot be taken for
    // the original colour, and ResetItem would then restore the grey for good.
    if (colorKept_) return;
    if (auto* b = imgBg.Get()) colorInit = b->color();
    colorKept_ = true;
}

void ItemViewShopItemUI::Start() { KeepColor(); }

void ItemViewShopItemUI::Tint(engine::Color c) {
    if (auto* b = imgBg.Get()) b->SetColor(c);
}

void ItemViewShopItemUI::SetData(const std::any& data) {
    if (const auto* d = std::any_cast<ItemViewShopItemData>(&data)) LoadData(*d);
}

void ItemViewShopItemUI::ResetItem() {
    // The colour has to be read before the Tint below writes it. Start may not have run yet when
    // the first data arrives, so the reset makes sure of it itself.
    KeepColor();
    Show(spentItemUI, false);
    Show(oneTextItemUI, false);
    Show(timeRemainItemUI, false);
    Show(buyButtonUI, false);
    Show(vipPoint, false);
    if (auto* b = btn.Get()) b->SetInteractable(true);
    Tint(colorInit);
}

void ItemViewShopItemUI::LoadData(const ItemViewShopItemData& data) {
    // The widget reuses a cell of the same kind, so parts, tint and a disabled button from the
    // previous row must be undone before the new row is shown.
    ResetItem();
    // Stored before any of the Show methods run: ShowFreeItem and ShowIAPItem read it and return
    // at once without it.
    _shopData = data;
    // The cast shares ownership with the row data, and gives null for a shop row that is not a
    // sale bundle. Such a row gets its limit text and none of the ways to buy.
    _saleBundleItemData = std::dynamic_pointer_cast<const SaleBundleItemData>(data.shopItemData);
    const ShopItemData* row = data.ShopItemDataRow();
    if (auto* l = limitedLb.Get()) {
        // Two bought out of five gives "2/5" in green, set into the localized sentence. Without
        // row data the total reads 0.
        const std::string count = "<color=#51FF00FF>" + std::to_string(data.NumberBuyCurrent()) + "/" +
                                  std::to_string(row ? row->LimitTotalNumber() : 0) + "</color>";
        l->SetText(LocalizeUtils::GetFormattedText("worldmap/limit_format_name", count));
    }
    const SaleBundleItemData* bundle = _saleBundleItemData.get();
    if (!bundle) return;
    ShowGift(*bundle);
    // Free is asked first, then the store; what is neither has a currency price. So exactly one of
    // the three is shown for a bundle.
    if (bundle->CanBuyFree()) {
        ShowFreeItem();
    } else if (!bundle->CanBuyIAP()) {
        ShowBuyItem(*bundle);
    } else {
        ShowIAPItem(*bundle);
        // Only the first VIP point gift is shown, as the row has one corner for it; further ones
        // are not added up.
        for (const auto& g : bundle->GetGifts())
            if (g.GetItemType() == ItemType::VipPoint) {
                if (auto* v = vipPoint.Get()) {
                    v->gameObject()->SetActive(true);
                    v->SetData(float(g.Quantity));
                }
                break;
            }
    }
}

void ItemViewShopItemUI::ShowGift(const SaleBundleItemData& row) {
    const auto gift = row.GetRawOneGiftItemData();
    if (!gift) return;
    const Data::BaseItem item(gift->Id, gift->Quantity, gift->Type);
    // A fixed icon cell takes precedence where the row has one. Rows made by BuildParts have only
    // the nested widget, which picks the cell from the item's kind.
    if (auto* g = giftItemUI.Get()) g->LoadData(item);
    else if (auto* v = giftItemViewUI.Get()) v->SetData(std::any(item), {});
}

void ItemViewShopItemUI::ShowFreeItem() {
    if (!_shopData) return;
    const ItemViewShopItemData& d = *_shopData;
    // A running countdown wins over the text: with 1 second or more left the row is tinted and its
    // button disabled, whatever IsReceived says. At 0 the text below takes over.
    if (d.TimeRemainReceiveFree() >= 1) {
        if (auto* t = timeRemainItemUI.Get()) {
            t->gameObject()->SetActive(true);
            t->LoadData(d.TimeRemainReceiveFree());
        }
        Tint(d.ColorWhenNotReceive());
        if (auto* b = btn.Get()) b->SetInteractable(false);
        return;
    }
    if (auto* t = oneTextItemUI.Get()) {
        t->gameObject()->SetActive(true);
        t->LoadData(LocalizeUtils::GetText(d.IsReceived ? "event/free_name" : "button/btnclaim"));
    }
    // A row not yet received keeps the active button and the original colour that ResetItem gave
    // it.
    if (d.IsReceived) {
        Tint(d.ColorWhenNotReceive());
        if (auto* b = btn.Get()) b->SetInteractable(false);
    }
}

void ItemViewShopItemUI::ShowBuyItem(const SaleBundleItemData& row) {
    if (auto* s = spentItemUI.Get()) {
        s->gameObject()->SetActive(true);
        // The spent item is the price; the mini cell drops the sign of its quantity.
        const LocalData::GiftItem spent = row.GetSpentItem();
        s->LoadData(Data::BaseItem(spent.Id, spent.Quantity, spent.Type));
    }
}

void ItemViewShopItemUI::ShowIAPItem(const SaleBundleItemData& row) {
    if (!_shopData) return;
    const std::string price = row.GetLocalPrice();
    if (auto* t = oneTextItemUI.Get()) {
        // Where the row has the store's button, the button names the price and stands in the
        // text's place; the text shows only on a row without one.
        t->gameObject()->SetActive(!buyButtonUI.Get());
        t->LoadData(price);
    }
    if (auto* b = buyButtonUI.Get()) {
        b->gameObject()->SetActive(true);
        b->SetData(_shopData->CanBuy, _shopData->IsReceived, "", "", false);
        // The label is set after SetData, which is given empty names: the price while the row can
        // be bought, otherwise the caller's text.
        b->SetName(_shopData->CanBuy ? price : _shopData->NameButtonCanNotBuy);
        // A sold-out or owned name stays readable on the received button's grey.
        if (_shopData->IsReceived)
            if (auto* name = b->nameLb.Get()) name->SetColor({0.95f, 0.92f, 0.85f, 1});
    }
}
