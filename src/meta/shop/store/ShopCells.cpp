/*
 * Builds the cells of the gem, crystal, battle-item and ancient-coin tabs, fills them from shop
 * rows and runs their purchases. Create makes the widgets and wires the buttons, SetData fills
 * them from a row and keeps the figures a later click uses, and ReloadData brings a cell up to
 * date. The row sits in the inherited data pointer under a base type, so methods cast it to the
 * type they need and return when it does not fit. Gem packs, battle items and coin offers check
 * the money, spend, grant, commit and then show a popup, while a crystal product is handed to
 * ShopService::BuyCrystal. Callbacks hold an engine::Ref to the cell, because the cell may be gone
 * when the answer comes.
 */
#include "meta/shop/store/ShopCells.h"

#include <cmath>

#include "data/hub/BaseData.h"
#include "data/hub/PathImageUtils.h"
#include "data/shop/SaleBundleItemData.h"
#include "data/shop/ShopItemData.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/HudTextManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/ShopService.h"
#include "meta/shop/rewards/ItemPictures.h"
#include "meta/shop/vip/VipScene.h"
#include "meta/shop/vip/VipService.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
std::string T(std::string_view key) { return LocalizeUtils::GetText(key); }
std::string Num(float v) { return FormatUtils::ToString(v); }

// Copies just the type, id and quantity, which is what the name and description lookups below are
// given; the other fields keep their defaults.
LocalizeItem Item(const LocalData::GiftItem& g) {
    LocalizeItem i;
    i.type = g.Type;
    i.id = g.Id;
    i.quantity = g.Quantity;
    return i;
}
void Purchased() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayUISound(UI_SOUND::PURCHASE);
}
void FloatText(const std::string& text) {
    if (HudTextManager* h = HudTextManager::Instance()) h->ShowGiftText(text, {0, 0}, 150, 1);
}
// Leaves the current view only on a yes. The purchase that ran short is not resumed afterwards:
// the player has to click again.
void AskForCrystals() {
    PopUpUtils::ShowRequirePopup(T("popup/require_buy_crystal"), [](bool yes) {
        if (yes) SceneUtils::GoToShop(int(ShopTabType::Crystal));
    });
}
engine::ui::Button* BuyButton(Object* cell, const std::string& name, const std::string& label, engine::Vec2 size,
                              engine::Vec2 position) {
    return ScreenWidgets::Button(cell, name, label, size, position, {0.2f, 0.55f, 0.3f, 1});
}
// Binds a button to a cell method without keeping a raw pointer to the cell: the reference is
// resolved at each click, and a click after the cell is gone does nothing. C is deduced from both
// the cell and the method, so the method must be declared in the cell's own class, return void and
// take no arguments.
template <class C>
void OnClick(engine::ui::Button* b, C* cell, void (C::*method)()) {
    engine::Ref<C> ref(cell);
    b->onClick().AddListener([ref, method] {
        if (auto* c = ref.Get()) (c->*method)();
    });
}
} // namespace

std::string PowerItemPicture(int id) { return ItemPictures::PowerItem(id); }

// ---- gems ----

GemItemUI* GemItemUI::Create(Object* parent, int index) {
    Object* cell = ScreenWidgets::Panel(parent, "Cell" + std::to_string(index), {360, 220}, {0, 0}, {0.22f, 0.18f, 0.14f, 0.97f});
    auto* ui = cell->AddComponent<GemItemUI>();
    ui->lbName = ScreenWidgets::Label(cell, "LbName", "", {340, 40}, {0, 85}, 24);
    auto* img = ScreenWidgets::Image(cell, "ImgGem", {110, 110}, {-95, 5}, {1, 1, 1, 1});
    img->SetPreserveAspect(true);
    ui->imgGem = img;
    ui->rewardItem = RewardItemUI::Create(cell, "RewardItem", {80, 5}, false);
    ui->rewardItem.Get()->gameObject()->SetLocalScale({0.7f, 0.7f});
    auto* buy = BuyButton(cell, "BtnBuy", "", {200, 50}, {0, -80});
    // The button is created with an empty caption, and that caption label becomes the price label,
    // so SetData writes the price straight onto the button.
    ui->lbPrice = ScreenWidgets::LabelOf(buy->gameObject());
    auto* priceIcon = ScreenWidgets::Image(buy->gameObject(), "PriceIcon", {34, 34}, {-72, 0}, {1, 1, 1, 1});
    priceIcon->SetPreserveAspect(true);
    // The icon lies on top of the button, so it must not take pointer hits meant for the button
    // below it.
    priceIcon->SetRaycastTarget(false);
    ui->imgPrice = priceIcon;
    OnClick(buy, ui, &GemItemUI::OnClickBtnBuy);
    return ui;
}

void GemItemUI::SetData(ShopRow row) {
    ShopItemUI::SetData(row);
    const auto* r = dynamic_cast<const ShopGemItemData*>(data.get());
    // A row of another type is dropped from the cell as well. Later calls of ReloadData or
    // OnClickBtnBuy then find no row and return, instead of working with a gift left from an
    // earlier one.
    if (!r) {
        data.reset();
        return;
    }
    // The pack is kept in the cell because three places use it: the picture here, the redraw in
    // ReloadData and the grant after the exchange.
    gift = r->GetGiftItem();
    if (auto* l = lbName.Get()) l->SetText(T("shop/gem_name" + std::to_string(r->Id())));
    if (auto* l = lbPrice.Get()) l->SetText(Num(r->price()));
    // The price's currency beside it.
    if (auto* p = imgPrice.Get()) {
        const auto icon = PathImageUtils::GetIcon(r->ItemBuyType(), 0);
        p->SetSprite(icon ? icon->path : std::string());
    }
    if (auto* i = imgGem.Get()) i->SetSprite(PathUtils::ShopIcon(r->ImageId()));
    if (auto* c = rewardItem.Get()) c->DisplayReward(gift);
}

// Redraws the reward and the localized name only. The price, its icon and the pack itself stay as
// SetData left them, so a changed row needs SetData.
void GemItemUI::ReloadData() {
    const auto* r = dynamic_cast<const ShopGemItemData*>(data.get());
    if (!r) return;
    if (auto* c = rewardItem.Get()) c->DisplayReward(gift);
    if (auto* l = lbName.Get()) l->SetText(T("shop/gem_name" + std::to_string(r->Id())));
}

void GemItemUI::OnClickBtnBuy() {
    const auto* r = dynamic_cast<const ShopGemItemData*>(data.get());
    if (!r) return;
    // A pack is exchanged for the row's currency: a shortage asks to buy more of it.
    const Data::BaseItem price(0, int(r->price()), r->itemBuyType);
    if (!BaseUser::Instance().MoneyData().CheckCanBuyItem(&price, true, {}, "shop_gem")) return;
    engine::Ref<GemItemUI> self(this);
    ShopService::Instance().ExchangeGem([self](bool ok) {
        GemItemUI* s = self.Get();
        if (!ok || !s) return;
        // The row is read again from the cell instead of capturing r, which is a raw pointer into
        // an object that data owns and may have let go by the time the answer arrives.
        const auto* row = dynamic_cast<const ShopGemItemData*>(s->data.get());
        if (!row) return;
        // The price and the pack in one commit; nothing is granted for a price not taken.
        if (!RewardUtils::AddSpentData(Data::BaseItem(0, int(row->price()), row->itemBuyType), true, "shop_gem", "", false))
            return;
        Purchased();
        RewardUtils::AddData(s->gift, true, "shop_gem", "", false);
        // Must follow both the spend and the grant, so that this commit covers the two together.
        // The popup and the reload event come after it and so present a purchase already booked.
        CommitShopPurchase();
        PopUpUtils::ShowGiftPopup(LocalData::GiftList{s->gift});
        if (EventDispatcher::Instance)
            EventDispatcher::Instance->PostEvent(EventDispatcher::Sender(EventDispatcher::Instance), EventID::RELOAD_SHOP, ShopTabType::Gem);
        if (auto* l = s->lbName.Get()) FloatText(l->text() + " x1");
    });
}

// ---- crystals ----

CrystalItemUI* CrystalItemUI::Create(Object* parent, int index) {
    Object* cell = ScreenWidgets::Panel(parent, "Cell" + std::to_string(index), {360, 220}, {0, 0}, {0.22f, 0.18f, 0.14f, 0.97f});
    auto* ui = cell->AddComponent<CrystalItemUI>();
    auto* bg = ScreenWidgets::Image(cell, "ImgBgr", {352, 212}, {0, 0}, {0.55f, 0.5f, 0.45f, 0.5f});
    // The backdrop fills nearly the whole cell and is decoration only, so it is kept out of
    // pointer hits.
    bg->SetRaycastTarget(false);
    ui->imgBgr = bg;
    ui->lbName = ScreenWidgets::Label(cell, "LbName", "", {340, 40}, {0, 85}, 24);
    auto* img = ScreenWidgets::Image(cell, "Img", {110, 110}, {-95, 5}, {1, 1, 1, 1});
    img->SetPreserveAspect(true);
    ui->img = img;
    ui->rewardItem = RewardItemUI::Create(cell, "RewardItem", {80, 15}, false);
    ui->rewardItem.Get()->gameObject()->SetLocalScale({0.65f, 0.65f});
    ui->lbValueBase = ScreenWidgets::Label(cell, "LbValueBase", "", {140, 30}, {80, -50}, 18);
    // The VIP points in the bottom left corner, beside the buy button and under the pack.
    ui->bonusVipPoint = VipBonusUI::Create(cell, "BonusVipPoint", {-109, -84}, {130, 40});
    auto* buy = BuyButton(cell, "BtnBuy", "", {200, 46}, {60, -88});
    ui->lbPrice = ScreenWidgets::LabelOf(buy->gameObject());
    // The button carries three price labels: the caption for the normal price, and this one with
    // LbPriceNew for the pair shown during a sale. SetData decides which of them are seen.
    ui->lbPriceOld = ScreenWidgets::Label(buy->gameObject(), "LbPriceOld", "", {90, 40}, {-50, 0}, 18);
    ui->lbPriceNew = ScreenWidgets::Label(buy->gameObject(), "LbPriceNew", "", {90, 40}, {45, 0}, 22);
    OnClick(buy, ui, &CrystalItemUI::OnClickBtnBuy);
    return ui;
}

// Works out what the player would receive now, from the bonuses that apply at this moment. Only
// the quantity of gift is replaced; its type and id must already be there from SetData.
void CrystalItemUI::CaculateBonusReceive() {
    const auto* r = dynamic_cast<const ShopItemData*>(data.get());
    if (!r) return;
    // The list is assigned afresh, not appended to, so repeated reloads do not pile up the same
    // bonus. The special-offer and first-purchase kinds are added only while their checks hold.
    listBuff = {VipBuffKind::BonusCrystalBuyShop};
    // SpecialOfferOpen returns a hook that may be unset, so it is tested before it is called;
    // without a hook the offer counts as closed.
    if (ShopScene::SpecialOfferOpen() && ShopScene::SpecialOfferOpen()()) listBuff.push_back(VipBuffKind::SpecialOffer);
    if (BaseUser::Instance().ShopData().CheckItemCrystal1StPurchased(r->productID())) listBuff.push_back(VipBuffKind::BonusFirstByShop);
    gift.Quantity = r->GetGiftBonusFromVip(listBuff).Quantity;
}

void CrystalItemUI::ShowNameAndBonus() {
    const auto* r = dynamic_cast<const ShopItemData*>(data.get());
    if (!r) return;
    CaculateBonusReceive();
    if (auto* l = lbValueBase.Get()) {
        // The base amount is shown only when a bonus changed it. With a base of 100 and a gift of
        // 120 the cell shows both figures; with 100 and 100 the second would say nothing new, and
        // the label is hidden.
        l->gameObject()->SetActive(quantityBase != gift.Quantity);
        l->SetText(std::to_string(quantityBase));
    }
    if (auto* c = rewardItem.Get()) c->DisplayReward(gift);
    // The same check that adds the first-purchase bonus also picks the title and the panel, so a
    // cell that counts that bonus is also the one that looks like a first-purchase offer.
    const bool first = BaseUser::Instance().ShopData().CheckItemCrystal1StPurchased(r->productID());
    if (auto* l = lbName.Get()) l->SetText(first ? T("shop/shop_1st_iap") : T("shop/crystal_name_" + std::to_string(r->Id())));
    if (auto* b = imgBgr.Get()) b->SetSprite(first ? "Shop/shop_panel_2" : "Shop/shop_panel_3");
}

void CrystalItemUI::SetData(ShopRow row) {
    ShopItemUI::SetData(row);
    const auto* r = dynamic_cast<const ShopItemData*>(data.get());
    if (!r) {
        data.reset();
        return;
    }
    // Both values must be set before ShowNameAndBonus runs below: it compares quantityBase with
    // the gift's quantity and overwrites only that quantity in gift.
    quantityBase = r->Quantity();
    gift = r->GetGiftItem();
    const bool sale = ShopScene::CrystalSaleOpen() && ShopScene::CrystalSaleOpen()();
    const std::string price = r->GetLocalPrice();
    // During a sale the caption is emptied and the old and new prices take its place; otherwise
    // the caption shows the price and the other two labels are hidden. The new price is the same
    // string the caption would have shown.
    if (auto* l = lbPrice.Get()) l->SetText(sale ? std::string() : price);
    if (auto* l = lbPriceOld.Get()) {
        l->gameObject()->SetActive(sale);
        l->SetText(r->GetPreviousLocalPrice());
    }
    if (auto* l = lbPriceNew.Get()) {
        l->gameObject()->SetActive(sale);
        l->SetText(price);
    }
    if (auto* i = img.Get()) i->SetSprite(PathUtils::ShopIcon(r->ImageId()));
    ShowNameAndBonus();
    if (auto* v = bonusVipPoint.Get()) v->SetData(r->vipPoint);
}

// Bonuses are worked out again on each reload, since a purchase or the end of an offer can change
// them. Prices are not touched, so a sale that opens or closes shows only after SetData.
void CrystalItemUI::ReloadData() { ShowNameAndBonus(); }

void CrystalItemUI::OnClickBtnBuy() {
    const auto* r = dynamic_cast<const ShopItemData*>(data.get());
    if (!r) return;
    engine::Ref<CrystalItemUI> self(this);
    // Nothing is spent or granted in this cell: the callback only starts the follow-up on screen.
    // If the cell is gone by then, just the floating text and the two events are skipped.
    ShopService::Instance().BuyCrystal(r, [self](bool ok) {
        CrystalItemUI* s = self.Get();
        if (!ok || !s) return;
        // The text runs before the reload on purpose of order: AfterPurchaseText reads the name
        // from the label, and a reload may replace that name once the first-purchase title no
        // longer applies.
        Invoke::InvokeProxy::Iinvoke().Invoke(s, &CrystalItemUI::AfterPurchaseText, 0.2f);
        Invoke::InvokeProxy::Iinvoke().Invoke(s, &CrystalItemUI::AfterPurchaseReload, 0.3f);
    });
}

void CrystalItemUI::AfterPurchaseText() {
    if (auto* l = lbName.Get()) FloatText(l->text() + " x1");
    if (EventDispatcher::Instance) EventDispatcher::Instance->PostEvent(EventDispatcher::Sender(EventDispatcher::Instance), EventID::RELOAD_VIP_UI);
}

void CrystalItemUI::AfterPurchaseReload() {
    if (EventDispatcher::Instance)
        EventDispatcher::Instance->PostEvent(EventDispatcher::Sender(EventDispatcher::Instance), EventID::RELOAD_SHOP, ShopTabType::Crystal);
}

void ContentCrystal::SetData(const ShopRows* list) {
    if (!list || !BeginFill()) return;
    // The offerwall cell is for Android alone; this desktop build leaves that row out.
    ShopRows rows;
    // Skips null rows and rows with a quantity of 0, so the cells are counted and filled from the
    // filtered list, not from the one passed in.
    for (const auto& r : *list)
        if (r && r->Quantity() != 0) rows.push_back(r);
    // When the tab already holds cells for this many rows, the fill ends here. The count must come
    // from the filtered rows: a list of 7 with one row of quantity 0 is compared as 6.
    if (HoldsCells(rows.size())) return;
    const bool saved = IsReload;
    // The flag is raised for the base call alone and then put back, so this fill leaves the tab's
    // own setting as it found it.
    IsReload = true;
    ContentShopTab::SetData(&rows);
    IsReload = saved;
}

// ---- power items ----

PowerItemUI* PowerItemUI::Create(Object* parent, int index) {
    Object* cell = ScreenWidgets::Panel(parent, "Cell" + std::to_string(index), {226, 148}, {0, 0}, {0.22f, 0.18f, 0.14f, 0.97f});
    auto* ui = cell->AddComponent<PowerItemUI>();
    ui->lbName = ScreenWidgets::Label(cell, "LbName", "", {216, 28}, {0, 56}, 20);
    auto* img = ScreenWidgets::Image(cell, "Img", {64, 64}, {-70, 6}, {1, 1, 1, 1});
    img->SetPreserveAspect(true);
    ui->img = img;
    auto* small = ScreenWidgets::Image(cell, "ImgSmallItem", {26, 26}, {40, 28}, {1, 1, 1, 1});
    small->SetPreserveAspect(true);
    ui->imgSmallItem = small;
    ui->lbQuantity = ScreenWidgets::Label(cell, "LbQuantity", "", {120, 30}, {40, 0}, 22);
    ui->lbQuantityCurrent = ScreenWidgets::Label(cell, "LbQuantityCurrent", "", {120, 24}, {50, 28}, 16);
    // A tiny label that is switched off at once. It never shows in the cell, but SetData and
    // ReloadData still keep the item's details text in it.
    ui->lbDetails = ScreenWidgets::Label(cell, "LbDetails", "", {1, 1}, {0, 0}, 1);
    ui->lbDetails.Get()->gameObject()->SetActive(false);
    auto* buy = BuyButton(cell, "BtnBuy", "", {180, 40}, {0, -50});
    ui->btnBuy = buy;
    auto* priceIcon = ScreenWidgets::Image(buy->gameObject(), "PriceIcon", {28, 28}, {-62, 0}, {1, 1, 1, 1});
    priceIcon->SetPreserveAspect(true);
    ui->imgPrice = priceIcon;
    ui->lbPrice = ScreenWidgets::LabelOf(buy->gameObject());
    OnClick(buy, ui, &PowerItemUI::OnClickBtnBuy);
    // This button has the same size and place as the buy button. UpdateUnlockState switches on
    // exactly one of the two, so they do not cover each other.
    auto* unlock = ScreenWidgets::Button(cell, "BtnUnlock", "", {180, 40}, {0, -50}, {0.75f, 0.45f, 0.15f, 1});
    ui->btnUnlock = unlock;
    ui->unlockPrice = ScreenWidgets::LabelOf(unlock->gameObject());
    OnClick(unlock, ui, &PowerItemUI::OnClickBtnUnlock);
    return ui;
}

void PowerItemUI::SetData(ShopRow row) {
    ShopItemUI::SetData(row);
    const auto* r = dynamic_cast<const ShopItemData*>(data.get());
    if (!r) return;
    quantity = r->Quantity();
    // The VIP bonus is applied to the whole-number price and the result is rounded to an int. That
    // one figure is shown on the button, checked against the player's money, named in the question
    // and taken in UpdateData.
    priceCrystal = VipService::RoundHalfEven(
        VipService::Instance().GetValueBonus(float(int(r->price())), VipBuffType::RedurePriceBuyPowerItem));
    if (auto* l = lbName.Get()) l->SetText(T("shop/item_name" + std::to_string(r->Id())));
    if (auto* l = lbDetails.Get()) l->SetText(T("shop/item_details" + std::to_string(r->Id())));
    if (auto* l = lbQuantity.Get()) l->SetText("x" + std::to_string(r->Quantity()));
    if (auto* l = lbPrice.Get()) l->SetText("   " + std::to_string(priceCrystal));
    for (auto* i : {img.Get(), imgSmallItem.Get()})
        if (i) i->SetSprite(PowerItemPicture(r->Id()));
    if (auto* p = imgPrice.Get()) {
        const auto icon = PathImageUtils::GetIcon(r->ItemBuyType(), 0);
        p->SetSprite(icon ? icon->path : std::string());
    }
    // An item without an entry in the player's data leaves the owned label as it was, which is
    // empty in a new cell.
    if (Data::PowerItem* own = BaseUser::Instance().InfoData().GetItem(r->Id()))
        if (auto* l = lbQuantityCurrent.Get()) l->SetText(LocalizeUtils::GetFormattedText("shop/item_owned", own->Quantity));
    UpdateUnlockState();
}

void PowerItemUI::UpdateUnlockState() {
    const auto* r = dynamic_cast<const ShopItemData*>(data.get());
    if (!r) return;
    // Only the power item with id 4, the land mine, can be locked, and only until isUnlockLandMine
    // is set. All other packs go straight to the buy button.
    const bool locked = r->GetItemType() == ItemType::Power && r->Id() == 4 && !BaseUser::Instance().InfoData().isUnlockLandMine;
    if (locked) {
        if (auto* l = unlockPrice.Get()) l->SetText(T("worldmap/unlock") + " " + std::to_string(r->unlockPrice));
        // OnClickBtnUnlock charges this stored figure, not the row's. It is set only while the
        // item is locked, which is also the only time the unlock button can be seen.
        unlockCrystal = r->unlockPrice;
    }
    if (auto* b = btnUnlock.Get()) b->gameObject()->SetActive(locked);
    if (auto* b = btnBuy.Get()) b->gameObject()->SetActive(!locked);
}

// Refreshes the texts and the owned count, which a purchase of any pack of this item changes. The
// discounted price and the lock state are not worked out again here.
void PowerItemUI::ReloadData() {
    const auto* r = dynamic_cast<const ShopItemData*>(data.get());
    if (!r) return;
    if (auto* l = lbName.Get()) l->SetText(T("shop/item_name" + std::to_string(r->Id())));
    if (auto* l = lbDetails.Get()) l->SetText(T("shop/item_details" + std::to_string(r->Id())));
    if (Data::PowerItem* own = BaseUser::Instance().InfoData().GetItem(r->Id()))
        if (auto* l = lbQuantityCurrent.Get()) l->SetText(LocalizeUtils::GetFormattedText("shop/item_owned", own->Quantity));
}

void PowerItemUI::OnClickBtnBuy() {
    const auto* r = dynamic_cast<const ShopItemData*>(data.get());
    if (!r) return;
    // The price is taken in the row's currency; a shortage asks to buy more of it.
    const Data::BaseItem price(0, priceCrystal, r->itemBuyType);
    if (!BaseUser::Instance().MoneyData().CheckCanBuyItem(&price, true, {}, "shop_power_item")) return;
    // The player sees the pack and its price before anything is spent.
    LocalizeItem cost;
    cost.type = price.Type;
    cost.quantity = price.Quantity;
    const std::string question = T("popup/require_buy_item") + "\n" + LocalizeUtils::GetItemName(cost, true);
    engine::Ref<PowerItemUI> self(this);
    // The id and the price are copied for the callbacks, because r points into the row that data
    // owns and the player may take any time to answer.
    const int id = r->Id();
    const int bought = priceCrystal;
    PopUpUtils::ShowRequireBuyItemPopup(question, std::vector<std::any>{Data::BaseItem(r->Id(), quantity, r->Type())},
                                        [self, id, bought](bool yes) {
                                            if (!yes) return;
                                            ShopService::Instance().BuyPower(id, float(bought), [self](bool ok) {
                                                if (auto* s = self.Get()) s->UpdateData(ok);
                                            });
                                        });
}

// Runs once the service has answered. A refusal ends here with nothing taken, and so does a cell
// that no longer has a fitting row.
void PowerItemUI::UpdateData(bool isUpdate) {
    const auto* r = dynamic_cast<const ShopItemData*>(data.get());
    if (!isUpdate || !r) return;
    // The price and the pack in one commit; nothing is granted for a price not taken.
    if (!RewardUtils::AddSpentData(Data::BaseItem(0, priceCrystal, r->itemBuyType), true, "shop_power_item", "", false)) return;
    Purchased();
    const Data::BaseItem pack(r->Id(), quantity, r->Type());
    RewardUtils::AddData(pack, true, "shop_power_item", "", false);
    CommitShopPurchase();
    // The grant above told the quests of the pack (EventManager::OnBuyItem), once.
    PopUpUtils::ShowGiftPopup(pack);
    if (auto* l = lbName.Get()) FloatText(l->text() + " x" + std::to_string(quantity));
    // Every pack of this item shows the new count, not only the one bought.
    if (EventDispatcher::Instance)
        EventDispatcher::Instance->PostEvent(EventDispatcher::Sender(EventDispatcher::Instance), EventID::RELOAD_SHOP, ShopTabType::Item);
}

void PowerItemUI::OnClickBtnUnlock() {
    // Having exactly the price is enough: with a price of 50, a player with 50 crystals goes on
    // and one with 49 is asked to buy more.
    if (BaseUser::Instance().MoneyData().Crystal() < float(unlockCrystal)) {
        AskForCrystals();
        return;
    }
    Purchased();
    Info& info = BaseUser::Instance().InfoData();
    info.UnlockLandMine();
    // The price is taken as a grant with a negative quantity, so a price of 50 is added as -50
    // crystals. No result is checked here, which makes the comparison at the top of this method
    // the one that turns away a shortage.
    RewardUtils::AddData(Data::BaseItem(0, -unlockCrystal, int(ItemType::Crystal)), true, "crystal_mine", "", false);
    info.AddStackSaveData();
    CommitShopPurchase();
    // Swaps the unlock button for the buy button at once, without waiting for the tab to reload.
    UpdateUnlockState();
    FloatText(T("worldmap/unlock") + " " + T("default/success"));
}

// ---- ancient coins ----

ShopAncientItemUI* ShopAncientItemUI::Create(Object* parent, int index) {
    Object* cell = ScreenWidgets::Panel(parent, "Cell" + std::to_string(index), {300, 400}, {0, 0}, {0.22f, 0.18f, 0.14f, 0.97f});
    auto* ui = cell->AddComponent<ShopAncientItemUI>();
    ui->titleLb = ScreenWidgets::Label(cell, "TitleLb", "", {290, 40}, {0, 170}, 24);
    Object* hero = ScreenWidgets::Stretch(cell, "HeroGo");
    ui->heroGo = hero;
    auto* heroBg = ScreenWidgets::Image(hero, "HeroBg", {220, 220}, {0, 30}, {1, 1, 1, 1});
    heroBg->SetPreserveAspect(true);
    ui->heroBg = heroBg;
    ui->unlockGo = ScreenWidgets::Label(hero, "UnlockGo", T("shop/owned"), {200, 40}, {0, -110}, 24)->gameObject();
    Object* items = ScreenWidgets::Stretch(cell, "ItemsGo");
    ui->itemsGo = items;
    auto* bg = ScreenWidgets::Image(items, "ItemBgImg", {250, 180}, {0, 55}, {0.7f, 0.65f, 0.6f, 0.5f});
    bg->SetRaycastTarget(false);
    ui->itemBgImg = bg;
    auto* itemImg = ScreenWidgets::Image(items, "ItemImg", {140, 140}, {0, 55}, {1, 1, 1, 1});
    itemImg->SetPreserveAspect(true);
    ui->itemImg = itemImg;
    Object* giftGo = ScreenWidgets::Stretch(items, "GiftGo");
    ui->giftGo = giftGo;
    ui->giftItemViewUI = ItemViewUI::Create(giftGo, "GiftItemViewUI", {200, 60}, {0, -75});
    // This view only shows the amount of a currency gift. The click that buys belongs to the price
    // view below, which SetData connects to HandleOnClick.
    ui->giftItemViewUI.Get()->SetCanClick(false);
    Object* desc = ScreenWidgets::Stretch(cell, "DescriptionGo");
    ui->descriptionGo = desc;
    ui->descriptionLb = ScreenWidgets::Label(desc, "DescriptionLb", "", {280, 70}, {0, -75}, 18);
    ui->spentItemViewUI = ItemViewUI::Create(cell, "SpentItemViewUI", {200, 56}, {0, -160});
    engine::Ref<ShopAncientItemUI> self(ui);
    return ui;
}

void ShopAncientItemUI::SetData(ShopRow row) {
    ShopItemUI::SetData(row);
    const auto* r = dynamic_cast<const SaleBundleItemData*>(data.get());
    if (!r) return;
    const LocalData::GiftList raw = r->GetRawGiftsItemsData(false);
    // An offer without gifts leaves the cell as it was. Otherwise the first gift alone decides how
    // the cell looks, even if the offer holds more.
    if (raw.empty()) return;
    const LocalData::GiftItem gift = raw.front();
    Info& info = BaseUser::Instance().InfoData();
    // All groups are switched off first because the same cell can be filled again with another
    // kind of offer; the branches below switch on only what the new one needs.
    for (auto& go : {heroGo, itemsGo, descriptionGo, giftGo})
        if (Object* o = go.Get()) o->SetActive(false);
    const bool isHero = gift.GetItemType() == ItemType::Hero;
    const bool owned = isHero && info.CheckUnlockHero(gift.Id);
    // An offer for a hero the player already has hides the whole cell. ReloadData runs SetData
    // again after a purchase, so this is also where the offer of a newly unlocked hero disappears.
    gameObject()->SetActive(!isHero || !owned);
    if (isHero) {
        if (Object* o = heroGo.Get()) o->SetActive(true);
        if (Object* o = descriptionGo.Get()) o->SetActive(true);
    } else {
        if (Object* o = itemsGo.Get()) o->SetActive(true);
        const auto t = gift.GetItemType();
        // For gems, crystals and rune keys the amount matters, so the gift view is shown; any
        // other item gets its description instead. The two texts are filled further down only for
        // the group made active here.
        const bool currency = t == ItemType::Gem || t == ItemType::Crystal || t == ItemType::RuneKeyOpen;
        if (Object* o = (currency ? giftGo : descriptionGo).Get()) o->SetActive(true);
    }
    const LocalData::GiftItem spent = r->GetSpentItem();
    engine::Ref<ShopAncientItemUI> self(this);
    if (auto* v = spentItemViewUI.Get()) {
        v->SyncData(Data::BaseItem(spent.Id, spent.Quantity, spent.Type), ItemViewType::BASE_IMAGE_QUANTITY_MINI,
                    [self](const std::any&) {
                        if (auto* s = self.Get()) s->HandleOnClick();
                    });
        v->SetActive(!isHero || !owned);
    }
    if (isHero) {
        if (auto* i = heroBg.Get()) i->SetSprite(PathUtils::HeroLargeIcon(gift.Id, 0));
        if (Object* o = unlockGo.Get()) o->SetActive(owned);
        if (auto* l = descriptionLb.Get()) l->SetText(LocalizeUtils::GetDescription(Item(gift)));
        if (auto* l = titleLb.Get()) l->SetText(T("hero/hero_tag_" + std::to_string(gift.Id)));
        return;
    }
    if (auto* i = itemImg.Get()) i->SetSprite(PathUtils::ShopIcon(r->ImageId()));
    const auto t = gift.GetItemType();
    // Picks the backdrop by gift type: 0 for gems, 1 for crystals, 2 for rune keys and 3 for
    // everything else.
    const int n = t == ItemType::Gem ? 0 : t == ItemType::Crystal ? 1 : t == ItemType::RuneKeyOpen ? 2 : 3;
    if (auto* b = itemBgImg.Get()) b->SetSprite(PathUtils::ShopBg(n));
    if (Object* d = descriptionGo.Get(); d && d->activeSelf())
        if (auto* l = descriptionLb.Get()) l->SetText(LocalizeUtils::GetDescription(Item(gift)));
    if (Object* g = giftGo.Get(); g && g->activeSelf())
        if (auto* v = giftItemViewUI.Get())
            v->SyncData(Data::BaseItem(gift.Id, gift.Quantity, gift.Type), ItemViewType::BASE_IMAGE_QUANTITY_MINI, {});
    if (auto* l = titleLb.Get()) l->SetText(T("shop/shop_ancient_" + std::to_string(r->Id())));
}

// The gifts come from the caller and are not read again from the row, so the list passed in is
// exactly what is granted and shown. The row supplies only the price and the id that marks both
// the spend and the grant.
bool BuyAncientOffer(const SaleBundleItemData& row, const LocalData::GiftList& gifts) {
    const LocalData::GiftItem spent = row.GetSpentItem();
    const std::string id = std::to_string(row.Id());
    // The price and the gifts in one commit; nothing is granted for a price not taken.
    if (!RewardUtils::AddSpentData(Data::BaseItem(spent.Id, spent.Quantity, spent.Type), true, "shop_ancient", id, false))
        return false;
    RewardUtils::AddData(gifts, true, "shop_ancient", id, false);
    CommitShopPurchase();
    PopUpUtils::ShowGiftPopup(gifts);
    return true;
}

void ShopAncientItemUI::HandleOnClick() {
    // Shares ownership of the row instead of borrowing it, so the offer stays valid through the
    // question and the gift check even if the cell is refilled or destroyed meanwhile.
    auto row = std::dynamic_pointer_cast<const SaleBundleItemData>(data);
    if (!row) return;
    const LocalData::GiftItem spent = row->GetSpentItem();
    const LocalData::GiftList gifts = row->GetGifts();
    bool anyHero = false;
    std::vector<Data::BaseItem> heroes;
    for (const auto& g : gifts)
        if (g.GetItemType() == ItemType::Hero) {
            anyHero = true;
            heroes.emplace_back(g.Id, g.Quantity, g.Type);
        }
    const Data::BaseItem price(spent.Id, -std::abs(spent.Quantity), spent.Type);
    if (!BaseUser::Instance().MoneyData().CheckCanBuyItem(&price, true, {}, "shop_ancient")) return;
    // Stops before the question when the check reports the offer's heroes as unlocked already. An
    // offer without a hero skips this test.
    if (!heroes.empty() && BaseUser::Instance().InfoData().CheckUnlockHeroes(heroes)) return;
    engine::Ref<ShopAncientItemUI> self(this);
    PopUpUtils::ShowRequirePopup(T(anyHero ? "popup/require_unlock_hero" : "popup/require_buy_item"), [self, row, gifts](bool yes) {
        if (!yes) return;
        // CheckGifts hands back the list to grant, and that list, not the one gathered above, goes
        // on to the purchase. The purchase does not need the cell; only the refresh after it does.
        RewardUtils::CheckGifts(gifts, [self, row](bool ok, const LocalData::GiftList& final) {
            if (!ok) return;
            BuyAncientOffer(*row, final);
            if (auto* s = self.Get()) s->ReloadData();
        });
    });
}

// Unlike the cells' Create methods, this adds the component to an object that already exists, and
// then the button that opens the description.
ShopAncientContentUI* ShopAncientContentUI::Create(Object* o) {
    auto* c = o->AddComponent<ShopAncientContentUI>();
    auto* b = ScreenWidgets::Button(o, "BtnDescription", "?", {54, 54}, {385, 258}, {0.75f, 0.55f, 0.2f, 1});
    OnClick(b, c, &ShopAncientContentUI::OnClickDescription);
    return c;
}

void ShopAncientContentUI::OnClickDescription() {
    PopUpUtils::ShowNotifyRequireLargePopup(T("popup/title_require"), T("shop/shop_ancient_description"));
}
