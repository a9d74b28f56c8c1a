/*
 * Builds the shop tab's four pack cells and handles taking or buying what they show. The
 * controller's SetData sorts the shop rows by score, binds them to the fixed cells and gives each
 * cell a callback. A click comes back to HandleOnClick, which looks the row up again, checks it
 * and goes either to the free claim or to the store purchase. A completed free claim or purchase
 * shows the gifts and runs SetData again, so order and buttons follow the new state.
 */
#include "liveops/seasonal/greatwar/GreatWarShopItemUI.h"

#include <algorithm>

#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalEventParts.h"
#include "liveops/seasonal/greatwar/GreatWarEventData.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/store/ShopService.h"

using engine::Object;
using Seasonal::Text;

GreatWarShopItemUI* GreatWarShopItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position) {
    Object* cell = ScreenWidgets::Panel(parent, name, {214, 470}, position, {0.2f, 0.16f, 0.1f, 1});
    auto* ui = cell->AddComponent<GreatWarShopItemUI>();
    ui->bgImg = ScreenWidgets::Image(cell, "Bg", {200, 456}, {0, 0}, {0.3f, 0.22f, 0.12f, 1});
    ui->bgImg->SetRaycastTarget(false);
    ui->titleLb = ScreenWidgets::Label(cell, "Title", "", {200, 44}, {0, 200}, 20);
    for (int g = 0; g < GIFTS; ++g)
        ui->giftsUI.emplace_back(SeasonalParts::Cell(cell, "Gift" + std::to_string(g), {0, 86.0f - 84.0f * float(g)}, 0.48f));
    ui->descriptionLb = ScreenWidgets::Label(cell, "Description", "", {200, 40}, {0, -152}, 16);
    Object* vip = ScreenWidgets::Panel(cell, "Vip", {120, 30}, {0, 152}, {0.55f, 0.2f, 0.6f, 1});
    ui->vipLb = ScreenWidgets::Label(vip, "Coin", "", {116, 28}, {0, 0}, 15);
    ui->vipGo = vip;
    engine::ui::Button* b = ScreenWidgets::Button(cell, "BtnBuy", "", {190, 58}, {0, -200}, {0.2f, 0.55f, 0.3f, 1});
    ui->buyBtn = b;
    ui->priceLb = ScreenWidgets::LabelOf(b->gameObject());
    if (auto* l = ui->priceLb.Get()) l->SetFontSize(17);
    ScreenWidgets::OnClick(b, ui, &GreatWarShopItemUI::OnClickBtn);
    return ui;
}

void GreatWarShopItemUI::SetData(std::shared_ptr<const SaleBundleItemData> data, const std::string& title, engine::Color background,
                                 bool canBuy, bool isUnlock, std::function<void(const SaleBundleItemData&)> click) {
    Data = std::move(data);
    onClick = std::move(click);
    if (!Data) return;
    if (auto* l = titleLb.Get()) l->SetText(title);
    if (auto* i = bgImg.Get()) i->SetColor(background);
    // A row counts as paid when it has a product id. This decides both the VIP badge and whether
    // the button shows a price or the free text.
    const bool paid = !Data->productID().empty();
    const LocalData::GiftList gifts = Data->GetRawGiftsItemsData(false);
    // The first VIP gift supplies the badge amount, and 0 means there is none. The badge needs a
    // paid row as well, so a free row with VIP points does not show it.
    int vip = 0;
    for (const auto& g : gifts)
        if (g.GetItemType() == ItemType::VipPoint) {
            vip = g.Quantity;
            break;
        }
    if (auto* o = vipGo.Get()) o->SetActive(paid && vip > 0);
    if (auto* l = vipLb.Get()) l->SetText(LocalizeUtils::GetFormattedText("event/bm_get", vip));
    std::string price;
    // The order of the tests matters. A row that can be bought shows its price or the free text,
    // one that is unlocked but cannot be bought reads as sold out, and a locked one lists its
    // conditions.
    if (canBuy) price = paid ? Data->GetLocalPrice() : Text("event/free_name");
    else if (isUnlock) price = Text("reward/greatwar_soldout");
    else price = Data->GetAllConditionDetails();
    if (auto* l = priceLb.Get()) l->SetText(price);
    // The VIP points are the badge; the cells show the goods.
    LocalData::GiftList goods;
    for (const auto& g : gifts)
        if (g.GetItemType() != ItemType::VipPoint) goods.push_back(g);
    for (size_t g = 0; g < giftsUI.size(); ++g) SeasonalParts::Show(giftsUI[g].Get(), g < goods.size() ? &goods[g] : nullptr);
    // Names only the first item that is not VIP points, and is empty when the pack holds nothing
    // else.
    if (auto* l = descriptionLb.Get())
        l->SetText(goods.empty() ? "" : LocalizeUtils::GetItemName(LocalizeItem{goods[0].Type, goods[0].Id, goods[0].Quantity}, true));
    SceneUtils::SetStateButton(buyBtn.Get(), canBuy);
}

void GreatWarShopItemUI::OnClickBtn() {
    if (Data && onClick) onClick(*Data);
}

GreatWarShopController* GreatWarShopController::Create(Object* content, int index) {
    auto* c = content->AddComponent<GreatWarShopController>();
    c->index = index;
    Object* holder = ScreenWidgets::Stretch(content, "Items");
    // The cells stand at x -205, 19, 243 and 467. Each is 214 wide, which leaves a gap of 10
    // between neighbours.
    for (int i = 0; i < 4; ++i)
        c->itemsUI.emplace_back(GreatWarShopItemUI::Create(holder, "Item" + std::to_string(i), {-205.0f + 224.0f * float(i), -20}));
    return c;
}

// Scores a row for sorting, higher first. A free row that can be bought gets 1100 and a paid one
// 1000. A locked row gets 100 if free and 0 if paid, and reaching the buy limit takes off 1000,
// which puts it last.
int GreatWarShopController::Points(GreatWarEventData& r, const SaleBundleItemData& row) {
    int p = 0;
    if (r.CanBuyBundle(row)) p += 1000;
    if (row.productID().empty() && row.ItemBuyQuantity() < 1) p += 100;
    if (r.IsLimitBuyBundle(row)) p -= 1000;
    return p;
}

void GreatWarShopController::SetData() {
    GreatWarEventData& r = GreatWar::Record();
    auto table = Seasonal::Rows<SaleBundleItemData>(LocalDataType::GREAT_WAR_SHOP);
    // Null rows must go before the sort, because the comparison dereferences both sides.
    table.erase(std::remove(table.begin(), table.end(), nullptr), table.end());
    // Rows with equal points keep their table order, so the cells do not swap places between
    // refreshes without a change in score.
    std::stable_sort(table.begin(), table.end(), [&r](const auto& a, const auto& b) { return Points(r, *a) > Points(r, *b); });
    static const char* titles[] = {"shop/shop_ancient_4", "shop/shop_ancient_5", "event/bm_mega_rune_pack",
                                   "reward/greatwar_shop_royal_pack"};
    engine::Ref<GreatWarShopController> self(this);
    for (size_t i = 0; i < itemsUI.size(); ++i) {
        GreatWarShopItemUI* ui = itemsUI[i].Get();
        if (!ui) continue;
        // Cells without a row are hidden, and they come back if a later refresh has more rows.
        ui->gameObject()->SetActive(i < table.size());
        if (i >= table.size()) continue;
        const auto& row = table[i];
        const int id = row->Id();
        const bool known = id >= 0 && id < 4;
        // An id outside the backgrounds takes the first one, so backgroundsImg must hold at least
        // one colour. The title is empty for ids outside 0 to 3.
        const engine::Color bg = id >= 0 && size_t(id) < backgroundsImg.size() ? backgroundsImg[size_t(id)] : backgroundsImg[0];
        ui->SetData(row, known ? Text(titles[id]) : "", bg, r.CanBuyBundle(*row), r.IsUnlockBundle(*row),
                    [self](const SaleBundleItemData& data) {
                        if (auto* s = self.Get()) s->HandleOnClick(data);
                    });
    }
}

void GreatWarShopController::HandleOnClick(const SaleBundleItemData& clicked) {
    // The row is fetched again by id and tested at the click, since the cell's state dates from
    // the last SetData and the row may have been bought or run out since.
    auto row = Seasonal::RowById<SaleBundleItemData>(LocalDataType::GREAT_WAR_SHOP, clicked.Id());
    if (!row || !GreatWar::Record().CanBuyBundle(*row)) return;
    engine::Ref<GreatWarShopController> self(this);
    if (row->productID().empty()) {
        GreatWar::TakeFreeShopRow(*row, [self](const LocalData::GiftList& gifts) {
            Seasonal::ShowGifts(gifts);
            if (auto* s = self.Get()) s->SetData();
        });
        return;
    }
    ShopService::Instance().BuyGreatWarBundle(
        row.get(),
        [row, self](bool ok, const LocalData::GiftList& gifts) {
            // A failed purchase drops the rune choice for this row and leaves the cells as they
            // are.
            if (!ok) {
                GreatWar::DropRuneChoice(*row);
                return;
            }
            Seasonal::ShowGifts(gifts);
            if (auto* s = self.Get()) s->SetData();
            Seasonal::Post(3);
        },
        &GreatWar::KeepRuneChoice);
}
