/*
 * Builds the shop's bundle cells in code and fills them from a SaleBundleItemData record: a plain
 * cell, a two-hero variant on top of it, and a hero-deal cell. Create lays out the widgets and
 * keeps references to them; SetData then passes the row to ShopItemUI and reads it back from
 * `data`, leaving the widgets alone when the row is of another type. A click on the buy button
 * goes through BuyCellBundle to ShopService, and a successful answer returns to the cell's
 * UpdateReceiveUI, which shows the gifts and sets the button from ShopData again.
 */
#include "meta/shop/store/SaleBundleUI.h"

#include <algorithm>

#include "data/heroes/HeroData.h"
#include "data/hub/BaseData.h"
#include "data/hub/DataStorage.h"
#include "data/hub/PathImageUtils.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/heroroom/HeroItemUI.h"
#include "meta/shop/store/ShopCells.h"
#include "meta/shop/store/ShopService.h"
#include "meta/shop/rewards/ItemPictures.h"
#include "meta/shop/vip/VipScene.h"
#include "state/framework/SaveAtOnce.h"
#include "state/progress/Info.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

#include "meta/shop/store/SaleBundleWidgets.h"

using engine::Object;
using namespace SaleBundleWidgets;

namespace {

// The foot of a bundle cell: the VIP bonus on the left and the buy button, whose label shows the
// price, on the right; a click on it buys through `onBuy`.
template <class Cell>
void AddBuyFooter(Object* cell, float bottom, Cell* ui, void (Cell::*onBuy)(), engine::Ref<VipBonusUI>& vipBonus,
                  engine::Ref<engine::ui::Button>& buyBtn, engine::Ref<engine::ui::Text>& priceLb) {
    vipBonus = VipBonusUI::Create(cell, "VipBonusUI", {-72, bottom + 26});
    vipBonus.Get()->gameObject()->SetLocalScale({0.75f, 0.75f});
    auto* buy = ScreenWidgets::Button(cell, "BuyBtn", "", {130, 40}, {70, bottom + 26}, {0.2f, 0.55f, 0.3f, 1});
    if (auto* l = ScreenWidgets::LabelOf(buy->gameObject())) l->SetFontSize(22);
    buyBtn = buy;
    priceLb = ScreenWidgets::LabelOf(buy->gameObject());
    // The listener keeps a Ref and asks it at click time, so a click that comes after the cell is
    // gone does nothing.
    engine::Ref<Cell> ref(ui);
    buy->onClick().AddListener([ref, onBuy] {
        if (auto* c = ref.Get()) (c->*onBuy)();
    });
}

// Buys the cell's bundle (an error notice when it is bought already) and shows the gifts in the
// cell, if it is still there; a paid deal first has the VIP screens reload.
template <class Cell>
void BuyCellBundle(Cell* cell, bool reloadVip) {
    // A cell with no record, or with a row that is not a sale bundle, gives null here and the
    // click ends without a notice.
    const auto* r = dynamic_cast<const SaleBundleItemData*>(cell->GetData());
    if (!r) return;
    if (Shop_().CheckItemPurchased(r->productID())) {
        PopUpUtils::ShowNotifyError();
        return;
    }
    engine::Ref<Cell> self(cell);
    // The id is copied out because `r` belongs to the cell's record, and the answer may come when
    // the cell shows another row or no longer exists.
    const std::string product = r->productID();
    ShopService::Instance().BuySaleBundle(r, [self, product, reloadVip](bool ok, const LocalData::GiftList& gifts) {
        if (!ok) return;
        // The reload does not depend on the cell: it is posted even if the cell is gone. The cell
        // is looked up only afterwards, so one that disappeared in the meantime is skipped.
        if (reloadVip && EventDispatcher::Instance)
            EventDispatcher::Instance->PostEvent(EventDispatcher::Sender(EventDispatcher::Instance), EventID::RELOAD_VIP_UI);
        if (auto* s = self.Get()) s->UpdateReceiveUI(gifts, product);
    });
}
} // namespace

// ---- plain bundle cell ----

namespace {
// A bundle cell of class C with `portraits` hero portraits side by side.
template <class C>
C* BundleCell(Object* parent, const std::string& name, engine::Vec2 size, int portraits) {
    // Positions count from the middle of the cell, which is why `top` and `bottom` are plus and
    // minus half the height: a cell 300 high has its title at y 130 and its footer at y -124.
    Object* cell = ScreenWidgets::Panel(parent, name, size, {0, 0}, {0.24f, 0.17f, 0.12f, 0.97f});
    auto* ui = cell->AddComponent<C>();
    const float top = size.y / 2, bottom = -size.y / 2;
    ScreenWidgets::Label(cell, "TitleLb", "", {size.x - 10, 32}, {0, top - 20}, 22);
    for (int i = 0; i < portraits; ++i) {
        // Two portraits stand at x -65 and 65. A single one also starts at -65, because the
        // two-hero cell puts its own second hero at 65.
        const float x = portraits == 1 ? -65.0f : -65.0f + 130 * float(i);
        ui->HeroUI.emplace_back(SaleBundleHeroItemUI::Create(cell, "Hero" + std::to_string(i), {x, 45}, 80));
    }
    // The pack picture takes the same place as the portraits, so SetData shows it only for a
    // bundle without heroes.
    auto* pack = ScreenWidgets::Image(cell, "PackImg", {90, 90}, {0, 35}, {1, 1, 1, 1});
    pack->SetPreserveAspect(true);
    pack->SetSprite("EventsIcons/item_pack");
    for (int i = 0; i < 2; ++i) {
        Object* row = ScreenWidgets::Stretch(cell, "Gift" + std::to_string(i));
        auto* g = row->AddComponent<SaleBundleGiftItemUI>();
        // The two gift rows lie side by side: pictures at x -95 and 45, their quantities at -45
        // and 95.
        auto* img = ScreenWidgets::Image(row, "Img", {34, 34}, {-95.0f + 140 * i, -36}, {1, 1, 1, 1});
        img->SetPreserveAspect(true);
        g->img = img;
        g->lbQuantity = ScreenWidgets::Label(row, "LbQuantity", "", {80, 30}, {-45.0f + 140 * i, -36}, 18);
        // The cell has no room for gift names, but the row still gets a name label, so that its
        // reference is set; the label is switched off and never seen.
        g->lbName = ScreenWidgets::Label(row, "LbName", "", {1, 1}, {0, 0}, 1);
        g->lbName.Get()->gameObject()->SetActive(false);
        ui->GiftsUI.emplace_back(g);
    }
    ui->NumberGemLb = ScreenWidgets::Label(cell, "NumberGemLb", "", {size.x - 20, 28}, {0, -64}, 18);
    // The footer deduces its cell type from both the cell and the handler. The cast makes the two
    // agree when C is the derived two-hero cell, whose handler is still a member of the base
    // class.
    AddBuyFooter(cell, bottom, static_cast<SaleBundleItemUI*>(ui), &SaleBundleItemUI::OnClickBtnBuy, ui->vipBonusUI, ui->BuyBtn,
                 ui->PriceLb);
    return ui;
}
} // namespace

SaleBundleItemUI* SaleBundleItemUI::Create(Object* parent, const std::string& name, engine::Vec2 size) {
    return BundleCell<SaleBundleItemUI>(parent, name, size, 2);
}

void SaleBundleItemUI::UpdateColor(const std::optional<Shop::SaleBundleColor>& color, engine::ui::Text* text) {
    ColourText(color, text);
}

// ---- two-hero bundle cell ----

SaleBundleMultiHeroItemUI* SaleBundleMultiHeroItemUI::Create(Object* parent, const std::string& name, engine::Vec2 size) {
    // Only one portrait is asked for, so HeroUI holds just the first hero and the child name
    // "Hero1" stays free for the frame built below.
    auto* ui = BundleCell<SaleBundleMultiHeroItemUI>(parent, name, size, 1);
    Object* cell = ui->gameObject();
    // The second hero, in its own frame on the right.
    Object* second = ScreenWidgets::Stretch(cell, "Hero1");
    second->SetLocalPosition({65, 45, 0});
    auto* border = ScreenWidgets::Image(second, "HeroBorderImg1", {92, 92}, {0, 0}, {1, 1, 1, 1});
    // The pictures of the second hero take no raycasts, so they don't catch clicks meant for what
    // lies beneath them.
    border->SetRaycastTarget(false);
    ui->HeroBorderImg1 = border;
    auto* hero = ScreenWidgets::Image(second, "HeroImg1", {80, 80}, {0, 0}, {1, 1, 1, 1});
    hero->SetPreserveAspect(true);
    hero->SetRaycastTarget(false);
    ui->HeroImg1 = hero;
    ui->HeroNameLb1 = ScreenWidgets::Label(second, "HeroNameLb1", "", {120, 26}, {0, -44}, 17);
    ui->UnlockLb1 = ScreenWidgets::Label(second, "UnlockLb1", T("reward/unlock"), {80, 22}, {0, 32}, 15);
    NameEffects(ui->HeroNameLb1.Get());
    NameEffects(ui->UnlockLb1.Get());
    return ui;
}

void SaleBundleMultiHeroItemUI::SetData(ShopRow row) {
    // The base goes first: it stores the row that `data` is read from below, and fills the title,
    // the gifts, the price and the first portrait.
    SaleBundleItemUI::SetData(row);
    const auto* r = dynamic_cast<const SaleBundleItemData*>(data.get());
    if (!r) return;
    std::vector<int> heroes;
    for (int i = 0; i < r->NumberItem(); ++i)
        if (auto item = r->GetItem(i); item && item->GetItemType() == ItemType::Hero) heroes.push_back(item->Id());
    // Heroes keep the order of the bundle's items. Items of hero 4, gems and hero 9 give heroes
    // {4, 9}: the base has drawn 4, and 9 goes into the second frame. A third hero would not be
    // shown.
    const bool two = heroes.size() >= 2;
    if (Object* o = gameObject()->FindChild("Hero1")) o->SetActive(two);
    // One hero stands in the middle; two share the cell.
    if (auto* first = HeroUI.empty() ? nullptr : HeroUI.front().Get()) {
        // Only x changes, and it is set outright rather than shifted, so a cell refilled with one
        // hero and later with two ends at the right place each time.
        const engine::Vec3 at = first->gameObject()->localPosition();
        first->gameObject()->SetLocalPosition({two ? -65.0f : 0.0f, at.y, at.z});
    }
    // The second frame is already hidden at this point, so what it held before can stay.
    if (!two) return;
    const int hero = heroes[1];
    if (auto* b = HeroBorderImg1.Get()) b->SetSprite(PathUtils::SaleBundleHeroBorder(hero));
    if (auto* i = HeroImg1.Get()) i->SetSprite(PathUtils::HeroLargeIcon(hero, 0));
    if (auto* n = HeroNameLb1.Get()) n->SetText(LocalizeUtils::GetHeroName(hero));
    // The first portrait is asked for the second hero's colours, since the colour lookup is a
    // method of the portrait and the second hero has no portrait component of its own.
    if (auto* p = HeroUI.empty() ? nullptr : HeroUI.front().Get()) SetColorData1(p->GetHeroColor(hero));
}

void SaleBundleMultiHeroItemUI::SetColorData1(const std::optional<Shop::SaleBundleColor>& color) {
    // A hero without a colour set leaves the two texts in the colours they have.
    if (!color) return;
    UpdateColor(color, UnlockLb1.Get());
    UpdateColor(color, HeroNameLb1.Get());
}

// Sorts the bundle's items by type and deals them out to the fixed widgets: heroes to the
// portraits, the gems to their own line, the rest to the gift rows. Widgets left without an item
// are hidden, so a cell can be filled again with a shorter bundle.
void SaleBundleItemUI::SetData(ShopRow row) {
    ShopItemUI::SetData(row);
    const auto* r = dynamic_cast<const SaleBundleItemData*>(data.get());
    if (!r) return;
    if (Object* t = gameObject()->FindChild("TitleLb"))
        if (auto* l = t->GetComponent<engine::ui::Text>()) l->SetText(T("shop/salebundle_name" + std::to_string(r->Id())));
    std::vector<int> heroes;
    std::vector<int> powers;
    // -1 means that no gem item was found, which keeps a missing item apart from one with quantity
    // 0. Only the first gem item sets the number.
    int gems = -1;
    for (int i = 0; i < r->NumberItem(); ++i) {
        auto item = r->GetItem(i);
        if (!item) continue;
        if (item->GetItemType() == ItemType::Hero) heroes.push_back(item->Id());
        // Heroes are kept by their id, powers by their position in the bundle, because the gift
        // rows need the whole item later.
        if (item->GetItemType() == ItemType::Power) powers.push_back(i);
        if (item->GetItemType() == ItemType::Gem && gems < 0) gems = item->Quantity();
    }
    for (size_t i = 0; i < HeroUI.size(); ++i)
        if (auto* h = HeroUI[i].Get()) {
            h->gameObject()->SetActive(i < heroes.size());
            if (i < heroes.size()) h->SetData(0, heroes[i]);
        }
    if (Object* p = gameObject()->FindChild("PackImg")) p->SetActive(heroes.empty());
    // The other content rows (power items first, then the rest) in the gift rows.
    std::vector<int> rows = powers;
    for (int i = 0; i < r->NumberItem(); ++i) {
        auto item = r->GetItem(i);
        if (item && item->GetItemType() != ItemType::Hero && item->GetItemType() != ItemType::Power &&
            item->GetItemType() != ItemType::Gem)
            rows.push_back(i);
    }
    for (size_t i = 0; i < GiftsUI.size(); ++i)
        if (auto* g = GiftsUI[i].Get()) {
            g->gameObject()->SetActive(i < rows.size());
            if (i >= rows.size()) continue;
            auto item = r->GetItem(rows[i]);
            // The item needs no null check here, as both passes above listed only positions that
            // had an item.
            g->SetSalebundleData(*item);
            // Power and nested bundle items keep the picture SetSalebundleData leaves them with;
            // the other types get their icon by type and id.
            if (item->GetItemType() != ItemType::Power && item->GetItemType() != ItemType::SaleBundle)
                if (auto* im = g->img.Get()) {
                    im->SetSprite(ItemPictures::Icon(item->GetItemType(), item->Id()));
                }
        }
    // Without a gem item the line is emptied rather than skipped, so the number of an earlier
    // bundle does not stay.
    if (auto* n = NumberGemLb.Get()) n->SetText(gems >= 0 ? "+ " + std::to_string(gems) + " " + T("quest/gem_name") : std::string());
    if (auto* p = PriceLb.Get()) p->SetText(Dollars(r->price()));
    if (auto* v = vipBonusUI.Get()) v->SetData(r->vipPoint);
    UpdateStateBtn(r->productID());
}

void SaleBundleItemUI::UpdateStateBtn(const std::string& productId) {
    // The button counts as buyable only when the cell holds a record and ShopData does not list
    // the product as purchased.
    SetBuyButtonState(BuyBtn.Get(), data && !Shop_().CheckItemPurchased(productId));
}

void SaleBundleItemUI::OnClickBtnBuy() { BuyCellBundle(this, false); }

void SaleBundleItemUI::UpdateReceiveUI(const LocalData::GiftList& gifts, const std::string& productId) {
    PopUpUtils::ShowGiftPopup(gifts);
    UpdateStateBtn(productId);
}

// ---- deal cell ----

int SaleBundleDealUI::DealHero(int bundleId) {
    switch (bundleId) {
    case 6: return 5;
    case 7: return 6;
    case 8: return 7;
    case 9: return 8;
    case 10: return 9;
    case 11: return 10;
    case 14: return 11;
    case 16: return 12;
    default: return -1;
    }
}

void SaleBundleConditionItemUI::SetData(const std::string& details, bool isPassed) {
    if (Object* c = checkGo.Get()) c->SetActive(isPassed);
    if (auto* t = detailsLb.Get()) t->SetText(details);
}

// Row i shows condition i, with no closing up: when condition 0 is a hero condition and condition
// 1 is unmet, row 0 is hidden, row 1 shows the text without its tick, and the result is false.
// With a null or empty list all rows are hidden and the result is true.
bool SaleBundleConditionUI::SetData(const std::vector<std::shared_ptr<SaleBundleConditionData>>* conditions) {
    bool all = true;
    const size_t n = conditions ? conditions->size() : 0;
    for (size_t i = 0; i < conditionsUI.size(); ++i) {
        SaleBundleConditionItemUI* row = conditionsUI[i].Get();
        if (!row) continue;
        // The order of the tests matters: the index is checked first, so a null list, which counts
        // as length 0, is never dereferenced.
        if (i >= n || !(*conditions)[i] || (*conditions)[i]->conditionType == SaleBundleConditionType::HeroOwner) {
            row->gameObject()->SetActive(false);
            continue;
        }
        const auto& c = *(*conditions)[i];
        const bool passed = c.IsPassCondition();
        all = all && passed;
        row->gameObject()->SetActive(true);
        row->SetData(SaleBundleItemData::GetConditionDetails(c), passed);
    }
    return all;
}

void SalebundleGiftUI::SetData(const std::vector<std::shared_ptr<ShopItemData>>* shopItems, int saleBundleId) {
    if (shopItems)
        for (const auto& r : *shopItems) {
            if (!r) continue;
            if (r->GetItemType() == ItemType::Crystal)
                if (auto* l = crystalAmount.Get()) l->SetText(std::to_string(r->Quantity()) + " " + T("worldmap/crystal_name"));
            if (r->GetItemType() == ItemType::Gem)
                if (auto* l = gemAmount.Get()) l->SetText(std::to_string(r->Quantity()) + " " + T("quest/gems_name"));
        }
    // These are the bundles DealHero knows, except 6. The rune picture starts hidden in Create and
    // is switched on here for them.
    static const int withRune[] = {7, 8, 9, 10, 11, 14, 16};
    if (std::find(std::begin(withRune), std::end(withRune), saleBundleId) != std::end(withRune))
        if (auto* i = rune.Get()) i->gameObject()->SetActive(true);
}

SaleBundleDealUI* SaleBundleDealUI::Create(Object* parent, const std::string& name, engine::Vec2 size) {
    Object* cell = ScreenWidgets::Panel(parent, name, size, {0, 0}, {0.16f, 0.14f, 0.22f, 0.97f});
    auto* ui = cell->AddComponent<SaleBundleDealUI>();
    // The cell is split in two columns by its width: at 400 wide the portrait is centred at x -108
    // and the gift texts, 200 wide, at x 100.
    const float top = size.y / 2, bottom = -size.y / 2;
    ui->titleLb = ScreenWidgets::Label(cell, "TitleLb", "", {size.x - 10, 32}, {0, top - 20}, 22);
    ui->heroUI = SaleBundleHeroItemUI::Create(cell, "HeroUI", {-size.x / 4 - 8, 32}, 86);
    // The gift badge component sits on the portrait's own object, so both share one place in the
    // cell.
    ui->heroGiftUI = ui->heroUI.Get()->gameObject()->AddComponent<SaleBundleHeroGiftUI>();
    Object* gifts = ScreenWidgets::Stretch(cell, "GiftUI");
    auto* g = gifts->AddComponent<SalebundleGiftUI>();
    g->gemAmount = ScreenWidgets::Label(gifts, "GemAmount", "", {size.x / 2, 26}, {size.x / 4, 66}, 17);
    g->crystalAmount = ScreenWidgets::Label(gifts, "CrystalAmount", "", {size.x / 2, 26}, {size.x / 4, 40}, 17);
    auto* rune = ScreenWidgets::Image(gifts, "Rune", {40, 40}, {size.x / 4, 8}, {1, 1, 1, 1});
    rune->SetSprite("EventsIcons/3-5rune");
    rune->SetPreserveAspect(true);
    rune->gameObject()->SetActive(false);
    g->rune = rune;
    ui->giftUI = g;
    Object* conds = ScreenWidgets::Stretch(cell, "ConditionUI");
    auto* c = conds->AddComponent<SaleBundleConditionUI>();
    for (int i = 0; i < 2; ++i) {
        Object* line = ScreenWidgets::Stretch(conds, "Condition" + std::to_string(i));
        auto* row = line->AddComponent<SaleBundleConditionItemUI>();
        // The row keeps the tick's object and not its image, because SetData shows or hides the
        // whole object. The lines stand at y -40 and -62, between the portrait and the footer.
        row->checkGo = ScreenWidgets::Image(line, "CheckGo", {16, 16}, {-size.x / 2 + 18, -40.0f - 22 * i}, {0.3f, 0.85f, 0.3f, 1})
                           ->gameObject();
        row->detailsLb = ScreenWidgets::Label(line, "DetailsLb", "", {size.x - 40, 22}, {10, -40.0f - 22 * i}, 15);
        c->conditionsUI.emplace_back(row);
    }
    ui->conditionUI = c;
    AddBuyFooter(cell, bottom, ui, &SaleBundleDealUI::OnClickBtn, ui->vipBonusUI, ui->buyBtn, ui->priceLb);
    return ui;
}

void SaleBundleDealUI::SetData(ShopRow row) {
    ShopItemUI::SetData(row);
    // Storing the row and drawing it are separate steps, so that ReloadData can also run alone and
    // work out the conditions and the button again for the same row.
    ReloadData();
}

void SaleBundleDealUI::ReloadData() {
    const auto* r = dynamic_cast<const SaleBundleItemData*>(data.get());
    if (!r) return;
    if (auto* t = titleLb.Get()) t->SetText(T("shop/salebundle_name" + std::to_string(r->Id())));
    // The conditions are filled in even when the bundle has none: the null pointer makes SetData
    // hide the rows and report a pass. A cell without the condition part passes too.
    const bool pass = !conditionUI.Get() || conditionUI.Get()->SetData(r->conditions ? &*r->conditions : nullptr);
    // The result above is needed first, as the button is on only when the shown conditions are met
    // and the product is not yet purchased.
    SetBuyButtonState(buyBtn.Get(), pass && !Shop_().CheckItemPurchased(r->productID()));
    if (auto* g = giftUI.Get()) g->SetData(r->itemList ? &*r->itemList : nullptr, r->Id());
    const int hero = DealHero(r->Id());
    if (hero >= 0) {
        if (auto* h = heroUI.Get()) h->SetData(0, hero);
        if (auto* g = heroGiftUI.Get()) g->SetData(hero);
    }
    if (auto* p = priceLb.Get()) p->SetText(Dollars(r->price()));
    if (auto* v = vipBonusUI.Get()) v->SetData(r->vipPoint);
}

// Unlike the plain cell, a deal asks for the VIP screens to reload once it is paid.
void SaleBundleDealUI::OnClickBtn() { BuyCellBundle(this, true); }

void SaleBundleDealUI::UpdateReceiveUI(const LocalData::GiftList& gifts, const std::string& productId) {
    PopUpUtils::ShowGiftPopup(gifts);
    // The state is read from ShopData again instead of being assumed from the purchase; the
    // condition rows stay as they are.
    SetBuyButtonState(buyBtn.Get(), !Shop_().CheckItemPurchased(productId));
}
