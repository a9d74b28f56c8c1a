/*
 * Builds the market screen in code, fills it from the event record and carries purchases through.
 * Awake creates the views once; Show brings the record up to date and hands each view its packages
 * and a callback. A buy button calls that callback, which leads to Buy or BuyChestPackage and on
 * to ShopService. The delivery is counted in OnPackagePurchased, which reads the pending purchase,
 * and the result handlers then clear it and answer the view. There is one pending purchase and one
 * stored callback, so the code follows a single purchase at a time.
 */
#include "liveops/seasonal/sales/BlackMarketScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/LockScene.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "liveops/seasonal/sales/SaleIcons.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/framework/EventRecords.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/ShopService.h"
#include "state/framework/SaveAtOnce.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/records/EventData.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
std::string T(std::string_view key) { return LocalizeUtils::GetText(key); }

// The purchase under way: what the delivery counts when its grant arrives.
struct Pending {
    int itemId = BlackMarketScene::DEFAULT_BUY_ITEM_ID;
    // -1 means no stock slot: either nothing is pending or a chest package is. OnPackagePurchased
    // marks a slot only for a tab of zero or more.
    int tab = -1;
    int slot = 0;
};
// Held in a static and not in the scene, so a delivery that arrives after the screen is gone still
// finds its tab and slot.
Pending& PendingPurchase() {
    static Pending p;
    return p;
}

// Values within 0.0001 of a whole number are printed without decimals, which hides float noise.
// 300 gives "300", 2.5 gives "2.50".
std::string PlainNumber(float v) {
    const float r = std::round(v);
    if (std::fabs(v - r) < 1e-4f) return std::to_string(static_cast<long long>(r));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

std::string CurrencyIcon(ItemType t) {
    switch (t) {
    case ItemType::Crystal: return PathUtils::CrystalIcon();
    case ItemType::RuneKeyOpen: return PathUtils::CrystalKeyOpen();
    case ItemType::ANCIENT_COIN: return PathUtils::AncientCoinIcon();
    // Any other currency type is shown with the gem icon.
    default: return PathUtils::GemIcon();
    }
}

// The price line of a package: the store's price of a real-money package, else its amount.
std::string PackagePrice(const BlackMarketItemData& row) {
    // The real-money test comes first, because such a package shows the store's own price text
    // whatever its price field holds.
    if (row.CanBuyIAP()) return row.GetLocalPrice();
    if (row.price() <= BlackMarketData::FREE_PRICE) return T("event/bm_free");
    return PlainNumber(row.price());
}

// Takes the first reward of the type and doesn't add up several. Returns 0 if the package has
// none.
int RewardQuantity(const BlackMarketItemData& package, ItemType type) {
    for (const auto& r : package.rewardItems)
        if (r && r->GetItemType() == type) return r->Quantity();
    return 0;
}

// A free function with no tie to a scene object, so the same handler can be removed and added
// again by any Show. It looks the record up when the event fires instead of keeping a pointer.
void NewDayOfRecord() {
    if (BlackMarketData* r = BlackMarketRecord()) r->OnNewDay();
}

engine::ui::Button* SmallButton(Object* parent, const std::string& name, const std::string& label, engine::Vec2 size,
                                engine::Vec2 pos, engine::Color color = {0.2f, 0.55f, 0.3f, 1}) {
    auto* b = ScreenWidgets::Button(parent, name, label, size, pos, color);
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetFontSize(18);
    return b;
}
} // namespace

// Null when the slot is empty or holds a record of another type, so callers must test the result.
BlackMarketData* BlackMarketRecord() { return dynamic_cast<BlackMarketData*>(EventRecords::Get(16)); }

// ---- reward view ----

BlackMarketRewardItemUI* BlackMarketRewardItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position,
                                                         bool withBuy) {
    Object* cell = ScreenWidgets::Panel(parent, name, {140, 200}, position, {0.16f, 0.12f, 0.1f, 0.95f});
    auto* ui = cell->AddComponent<BlackMarketRewardItemUI>();
    ui->_iconImage = ScreenWidgets::Image(cell, "Icon", {86, 86}, {0, 48}, {1, 1, 1, 1});
    ui->_iconImage->SetPreserveAspect(true);
    auto* starBg = ScreenWidgets::Image(cell, "StarBg", {100, 8}, {0, -2}, {0.25f, 0.2f, 0.15f, 1});
    ui->_starImage = ScreenWidgets::Image(starBg->gameObject(), "Star", {100, 8}, {0, 0}, {0.98f, 0.8f, 0.2f, 1});
    ui->_starImage->SetType(engine::ui::ImageType::Filled);
    ui->_starImage->SetFillMethod(engine::FillMethod::Horizontal);
    // The names are close but differ in use: _quanlityRoot is the star bar and _quanlityText the
    // rune level, while _quantityText further down shows the amount.
    ui->_quanlityRoot = starBg->gameObject();
    ui->_quanlityText = ScreenWidgets::Label(cell, "RuneLevel", "", {60, 26}, {42, 82}, 18);
    ui->_levelText = ScreenWidgets::Label(cell, "Level", "", {60, 26}, {-42, 82}, 18);
    ui->_levelRoot = ui->_levelText->gameObject();
    ui->_quantityText = ScreenWidgets::Label(cell, "Quantity", "", {130, 26}, {0, -20}, 20);
    ui->_currencyImage = ScreenWidgets::Image(cell, "Currency", {26, 26}, {-44, -48}, {1, 1, 1, 1});
    ui->_currencyImage->SetPreserveAspect(true);
    ui->_priceText = ScreenWidgets::Label(cell, "Price", "", {100, 26}, {12, -48}, 19);
    if (withBuy) {
        // The listener keeps a Ref and asks it at each click, because the view may be gone by
        // then.
        engine::Ref<BlackMarketRewardItemUI> self(ui);
        auto* buy = SmallButton(cell, "BtnBuy", T("button/btnbuy"), {116, 34}, {0, -80});
        buy->onClick().AddListener([self] {
            if (auto* s = self.Get()) s->OnBuy();
        });
        // Cells made without a button leave _buyButton unset, and SetData and OnBuy test for that.
        ui->_buyButton = buy;
    }
    return ui;
}

void BlackMarketRewardItemUI::SetData(BlackMarketRow data, bool buyState, int tab, int slot, BlackMarketBuyCallback cb) {
    _data = std::move(data);
    _buyState = buyState;
    _tab = tab;
    _slot = slot;
    _buyCallback = std::move(cb);
    // A null package hides the cell. The fields are stored before this, so OnBuy also finds no
    // data and does nothing.
    gameObject()->SetActive(_data != nullptr);
    if (!_data) return;
    const BlackMarketItemData& r = *_data;
    auto show = [](const engine::Ref<Object>& o, bool v) {
        if (auto* p = o.Get()) p->SetActive(v);
    };
    auto text = [](const engine::Ref<engine::ui::Text>& t, const std::string& s) {
        if (auto* p = t.Get()) p->SetText(s);
    };
    std::string icon;
    bool rune = false, level = false;
    // The amount is the default text; heroes and towers clear it below because they are unlocks
    // and not quantities.
    std::string quantity = std::to_string(r.Quantity());
    switch (r.GetItemType()) {
    case ItemType::Hero:
        // The hero is shown in the skin the player has selected.
        icon = PathUtils::HeroIcon(r.Id(), BaseUser::Instance().InfoData().GetHeroSkinSelectedId(r.Id()));
        quantity.clear();
        level = true;
        break;
    case ItemType::Rune: icon = PathUtils::RuneIcon(r.Id(), r._runeStar); rune = true; break;
    case ItemType::UnlockTowerPurple:
        icon = PathUtils::GuideTowerIcon(r.Id(), PathUtils::UNLOCK_PURPLE_TOWER_LEVEL);
        quantity.clear();
        break;
    default: icon = SaleIcons::GiftIcon(r.GetItemType(), r.Id()); break;
    }
    if (auto* i = _iconImage.Get()) i->SetSprite(icon);
    show(_quanlityRoot, rune);
    if (auto* q = _quanlityText.Get()) {
        q->gameObject()->SetActive(rune);
        q->SetText("+" + std::to_string(r._runeLevel));
    }
    if (rune)
        if (auto* s = _starImage.Get()) {
            // Without a LockScene instance the highest star is taken as 4.
            const int limit = LockScene::Instance ? LockScene::Instance->LimitMaxStarRune : 4;
            // Stars count from zero, hence the +1 on both sides: star 2 with a limit of 4 fills
            // 3/5 of the bar, star 4 fills it.
            s->SetFillAmount(float(r._runeStar + 1) / float(limit + 1));
        }
    text(_quantityText, quantity);
    show(_levelRoot, level);
    text(_levelText, HERO_DEFAULT_LEVEL);
    // A package without a price uses the price line for its recommendation text and hides the
    // currency icon.
    if (r.price() > BlackMarketData::FREE_PRICE) {
        text(_priceText, PlainNumber(r.price()));
        if (auto* c = _currencyImage.Get()) {
            c->gameObject()->SetActive(true);
            c->SetSprite(CurrencyIcon(r.ItemBuyType()));
        }
    } else {
        text(_priceText, r.recommendation());
        if (auto* c = _currencyImage.Get()) c->gameObject()->SetActive(false);
    }
    if (auto* b = _buyButton.Get()) b->SetInteractable(!_buyState);
}

void BlackMarketRewardItemUI::OnBuy() {
    if (!_buyCallback || !_data) return;
    // Captures the button's Ref and not this, since the answer may come after the view is gone.
    engine::Ref<engine::ui::Button> btn = _buyButton;
    _buyCallback(_data->itemId(), _tab, _slot, [btn](bool success) {
        // A success closes the button, a failure opens it again. Buy can also return without
        // answering, and then the button keeps its state.
        if (auto* b = btn.Get()) b->SetInteractable(!success);
    });
}

// ---- bundle view ----

void BlackMarketBundleUI::SetData(std::vector<BlackMarketRow> data, std::map<int, bool> buyStates, int tab,
                                  BlackMarketBuyCallback buyCallback) {
    _data = std::move(data);
    _buyStates = std::move(buyStates);
    _tab = tab;
    _buyCallback = std::move(buyCallback);
    // The first position decides for the whole view. An empty draw gives null there, so the tab is
    // hidden, and the tests in OnBuy and OnInfo cover the hidden state.
    const bool shown = !_data.empty() && _data.front() != nullptr;
    gameObject()->SetActive(shown);
    if (!shown) return;
    const BlackMarketItemData& first = *_data.front();
    auto state = [this](int slot) {
        // A slot without a flag counts as not bought.
        auto it = _buyStates.find(slot);
        return it != _buyStates.end() && it->second;
    };
    // Two layouts: a single package spreads its reward rows over the cells and is sold by the
    // view's own button, while several packages take one cell each and are sold by the cells'
    // buttons.
    if (_data.size() < 2) {
        if (auto* n = _noteText.Get()) {
            n->gameObject()->SetActive(!first.recommendation().empty());
            n->SetText(LocalizeUtils::GetFormattedText("event/bm_recommentdation", first.recommendation()));
        }
        for (size_t k = 0; k < rewardItemUIs.size(); ++k) {
            BlackMarketRewardItemUI* v = rewardItemUIs[k].Get();
            if (!v) continue;
            // All cells share the flag of slot 0, the package's only slot, and get an empty
            // callback because they don't sell anything themselves.
            if (k < first.rewardItems.size()) v->SetData(first.rewardItems[k], state(0), _tab, 0, {});
            else v->gameObject()->SetActive(false);
        }
        if (auto* p = _priceText.Get()) {
            p->gameObject()->SetActive(true);
            p->SetText(PackagePrice(first));
        }
        if (auto* b = _buyButton.Get()) {
            b->gameObject()->SetActive(true);
            b->SetInteractable(!state(0));
        }
    } else {
        if (auto* n = _noteText.Get()) n->gameObject()->SetActive(false);
        if (auto* p = _priceText.Get()) p->gameObject()->SetActive(false);
        if (auto* b = _buyButton.Get()) b->gameObject()->SetActive(false);
        for (size_t k = 0; k < rewardItemUIs.size(); ++k) {
            BlackMarketRewardItemUI* v = rewardItemUIs[k].Get();
            if (!v) continue;
            // Cells beyond the list get null and are hidden like an empty draw.
            const BlackMarketRow package = k < _data.size() ? _data[k] : nullptr;
            if (!package || package->rewardItems.empty()) {
                v->gameObject()->SetActive(false);
                continue;
            }
            // The first reward row shows the package: its id, price, currency and note.
            auto shown = std::make_shared<BlackMarketItemData>(*package->rewardItems.front());
            // These writes go to a copy; the row in the table is shared and must stay as it is.
            // The package's id has to replace the reward's, because the cell's OnBuy reports the
            // id of its data and BlackMarketScene::Buy looks up packages by it.
            shown->_itemId = package->itemId();
            shown->_price = package->price();
            shown->itemBuyType = static_cast<int>(package->ItemBuyType());
            shown->_recommendation = package->recommendation();
            // The slot passed on is the position k, the same index that GetBuyState and the
            // record's Buy use.
            v->SetData(shown, state(int(k)), _tab, int(k), _buyCallback);
        }
    }
    // The text key comes from the package's own tab: tab 3 reads "event/bm_tab_3".
    if (auto* t = _nameText.Get()) t->SetText(T("event/bm_tab_" + std::to_string(first.tabIndex())));
}

void BlackMarketBundleUI::OnBuy() {
    if (_data.empty() || !_data.front() || !_buyCallback) return;
    engine::Ref<engine::ui::Button> btn = _buyButton;
    // Slot is fixed at 0, since this button exists for the single-package layout.
    _buyCallback(_data.front()->itemId(), _tab, 0, [btn](bool success) {
        if (auto* b = btn.Get()) b->SetInteractable(!success);
    });
}

void BlackMarketBundleUI::OnInfo() {
    if (_data.empty() || !_data.front()) return;
    PopUpUtils::ShowNotifyRequireLargePopup(T("popup/title_require"), T("event/bm_info_" + std::to_string(_data.front()->tabIndex())));
}

// ---- chest view ----

void ChestPackUI::SetData(BlackMarketRow data, bool canBuy, std::function<void(int, std::function<void(bool)>)> cb) {
    _data = std::move(data);
    _canBuy = canBuy;
    _buyCallback = std::move(cb);
    Fill();
}

// Writes texts and the button state from the stored fields, but doesn't make the view active; Show
// and FillChestPackages do that.
void ChestPackUI::Fill() {
    if (!_data) return;
    if (auto* t = _vipCoinText.Get())
        t->SetText(LocalizeUtils::GetFormattedText("event/bm_get", RewardQuantity(*_data, ItemType::VipPoint)) + " " +
                   T("event/bm_vip_points"));
    if (auto* t = _anciantCoinText.Get())
        t->SetText(LocalizeUtils::GetFormattedText("event/bm_get", RewardQuantity(*_data, ItemType::ANCIENT_COIN)) + " " +
                   T("event/bm_ancient_coins"));
    // The store's price is used without a check of CanBuyIAP, because BuyChestPackage refuses
    // packages that aren't sold for real money.
    if (auto* t = _priceText.Get()) t->SetText(_data->GetLocalPrice());
    if (auto* b = _buyButton.Get()) b->SetInteractable(_canBuy);
}

void ChestPackUI::OnBuy() {
    if (!_data || !_buyCallback) return;
    engine::Ref<ChestPackUI> self(this);
    // The flag in this answer means the package can still be bought, not that the purchase
    // succeeded as in the other views. It is therefore passed to SetInteractable without being
    // inverted.
    _buyCallback(_data->itemId(), [self](bool canBuy) {
        if (auto* s = self.Get()) {
            s->_canBuy = canBuy;
            if (auto* b = s->_buyButton.Get()) b->SetInteractable(canBuy);
        }
    });
}

void ChestPackUI::OnInfo() {
    if (!_data) return;
    PopUpUtils::ShowNotifyRequireLargePopup(T("popup/title_require"), T("event/bm_info_" + std::to_string(_data->tabIndex())));
}

// ---- the screen ----

void BlackMarketScene::Register() { NxApplication::RegisterController<BlackMarketScene>(SCENE_NAME); }

// Creates every view and listener but fills in no record data, which is left to Show. Positions
// are offsets within the parent panel.
void BlackMarketScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {1250, 690}, {0, 0}, {0.1f, 0.08f, 0.09f, 0.97f});
    engine::Ref<BlackMarketScene> self(this);

    // The header: currencies, title, info, countdown, refresh, close.
    auto currency = [&](const std::string& name, const std::string& icon, float x) {
        Object* o = ScreenWidgets::Panel(panel, name, {150, 46}, {x, 312}, {0.05f, 0.04f, 0.04f, 0.9f});
        auto* i = ScreenWidgets::Image(o, "Icon", {46, 46}, {-52, 0}, {1, 1, 1, 1});
        i->SetSprite(icon);
        i->SetPreserveAspect(true);
        return ScreenWidgets::Label(o, "Amount", "", {100, 40}, {22, 0}, 22);
    };
    gemLb_ = currency("Gem", "SpentsIcons/gem_large", -540);
    crystalLb_ = currency("Crystal", "SpentsIcons/crystal_large", -380);
    ScreenWidgets::Label(panel, "Title", T("event/bm_title"), {260, 44}, {-160, 312}, 30);
    auto* info = SmallButton(panel, "BtnInfo", "?", {44, 44}, {-2, 312}, {0.3f, 0.35f, 0.5f, 1});
    info->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnInfoButtonClick();
    });
    auto* countdown = ScreenWidgets::Label(panel, "TimeRefresh", "", {280, 34}, {170, 312}, 20);
    auto* remain = countdown->gameObject()->AddComponent<TimeRemainUI>();
    remain->TimeLb = countdown;
    _timeRefresh = remain;
    auto* refresh = SmallButton(panel, "BtnRefresh", T("event/bm_refresh"), {170, 46}, {395, 312}, {0.55f, 0.35f, 0.15f, 1});
    refresh->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->Reset();
    });
    // Moves the label to the left edge to make room for the fee icon and the amount on the same
    // button.
    if (auto* l = ScreenWidgets::LabelOf(refresh->gameObject())) {
        l->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
        engine::ui::RectTransform::Of(l->gameObject())->SetAnchoredPosition({12, 0});
    }
    auto* feeIcon = ScreenWidgets::Image(refresh->gameObject(), "FeeIcon", {26, 26}, {38, 0}, {1, 1, 1, 1});
    feeIcon->SetSprite(PathUtils::GemIcon());
    feeIcon->SetPreserveAspect(true);
    // Keeps the icon from catching clicks meant for the button under it.
    feeIcon->SetRaycastTarget(false);
    _textFeeRefresh = ScreenWidgets::Label(refresh->gameObject(), "Fee", "", {50, 30}, {64, 0}, 18);
    auto* close = SmallButton(panel, "BtnClose", T("button/btnclose"), {120, 46}, {555, 312}, {0.5f, 0.2f, 0.2f, 1});
    close->gameObject()->AddComponent<ButtonExit>();

    auto buy = [self](int itemId, int tab, int slot, std::function<void(bool)> done) {
        if (auto* s = self.Get()) s->Buy(itemId, tab, slot, std::move(done));
    };
    // View t shows tab t: the special tab along the top, the bundle tabs in a row below.
    const engine::Vec2 bundlePlaces[] = {{-490, -135}, {0, 150}, {-240, -135}, {10, -135}, {260, -135}};
    // The index is both the tab number and the position in _bundles. FillBundles relies on that,
    // so views must be added in tab order.
    for (int t = 0; t < BlackMarketData::BUNDLE_TAB_COUNT; ++t) {
        const bool special = t == BlackMarketData::SPECIAL_TAB;
        // The special view stretches over the panel and its cells carry their own positions, so
        // its entry in bundlePlaces is not read.
        Object* view = special ? ScreenWidgets::Stretch(panel, "Bundle1")
                               : ScreenWidgets::Panel(panel, "Bundle" + std::to_string(t), {240, 300}, bundlePlaces[t],
                                                      {0.2f, 0.15f, 0.12f, 0.95f});
        auto* ui = view->AddComponent<BlackMarketBundleUI>();
        if (special) {
            ui->_nameText = ScreenWidgets::Label(view, "Name", "", {300, 30}, {-470, 268}, 22);
            // Eight cells, 140 wide and 150 apart, run from -525 to 525, which leaves gaps of 10.
            // The special view gets no note, price or button of its own; SetData tests each before
            // use.
            for (int k = 0; k < BlackMarketData::MAX_ITEM_IN_TAB_1; ++k)
                ui->rewardItemUIs.emplace_back(
                    BlackMarketRewardItemUI::Create(view, "Reward" + std::to_string(k), {-525.0f + 150.0f * float(k), 150}, true));
        } else {
            ui->_nameText = ScreenWidgets::Label(view, "Name", "", {240, 32}, {0, 128}, 24);
            for (int k = 0; k < 3; ++k) {
                // Scaled by 0.52, a cell is about 73 wide. At steps of 78 three of them fit into
                // the panel's 240.
                auto* r = BlackMarketRewardItemUI::Create(view, "Reward" + std::to_string(k), {-78.0f + 78.0f * float(k), 48}, false);
                r->gameObject()->SetLocalScale({0.52f, 0.52f});
                ui->rewardItemUIs.emplace_back(r);
            }
            ui->_noteText = ScreenWidgets::Label(view, "Note", "", {236, 30}, {0, -28}, 18);
            ui->_priceText = ScreenWidgets::Label(view, "Price", "", {236, 32}, {0, -68}, 24);
            engine::Ref<BlackMarketBundleUI> u(ui);
            auto* b = SmallButton(view, "BtnBuy", T("button/btnbuy"), {146, 44}, {-28, -118});
            b->onClick().AddListener([u] {
                if (auto* x = u.Get()) x->OnBuy();
            });
            ui->_buyButton = b;
            auto* i = SmallButton(view, "BtnInfo", "?", {44, 44}, {80, -118}, {0.3f, 0.35f, 0.5f, 1});
            i->onClick().AddListener([u] {
                if (auto* x = u.Get()) x->OnInfo();
            });
        }
        ui->_buyCallback = buy;
        _bundles.emplace_back(ui);
    }
    // The chest packages: a column on the right that turns by one place.
    Object* chestList = ScreenWidgets::Stretch(panel, "ChestList");
    ScreenWidgets::Label(chestList, "Title", T("event/bm_tab_chest"), {230, 30}, {500, 30}, 22);
    int chests = 0;
    for (const BlackMarketRow& r : BlackMarketData::TableRows())
        if (r->tabIndex() >= BlackMarketData::CHEST_TAB0 && r->tabIndex() <= BlackMarketData::CHEST_TAB2) ++chests;
    // The number of views is settled here, between 3 and 4. Two packages still make three views,
    // and FillChestPackages hides the spare one.
    chests = std::clamp(chests, 3, 4);
    for (int i = 0; i < chests; ++i) {
        // Places are 100 apart for views 92 high. They are kept in _chestPlaces because the column
        // later moves the views among them.
        const engine::Vec2 place{505, -30.0f - 100.0f * float(i)};
        _chestPlaces.push_back(place);
        Object* c = ScreenWidgets::Panel(chestList, "Chest" + std::to_string(i), {230, 92}, place, {0.28f, 0.18f, 0.1f, 0.95f});
        auto* ui = c->AddComponent<ChestPackUI>();
        ui->_vipCoinText = ScreenWidgets::Label(c, "VipCoin", "", {190, 22}, {-14, 31}, 15);
        ui->_anciantCoinText = ScreenWidgets::Label(c, "AncientCoin", "", {190, 22}, {-14, 9}, 15);
        engine::Ref<ChestPackUI> u(ui);
        auto* b = SmallButton(c, "BtnBuy", "", {150, 32}, {-20, -25});
        b->onClick().AddListener([u] {
            if (auto* x = u.Get()) x->OnBuy();
        });
        ui->_buyButton = b;
        // The price is written on the button itself, which is why the button was made with an
        // empty label.
        ui->_priceText = ScreenWidgets::LabelOf(b->gameObject());
        auto* i2 = SmallButton(c, "BtnInfo", "?", {32, 32}, {93, -25}, {0.3f, 0.35f, 0.5f, 1});
        i2->onClick().AddListener([u] {
            if (auto* x = u.Get()) x->OnInfo();
        });
        _chestPacks.emplace_back(ui);
    }
}

void BlackMarketScene::OnEnable() {
    // Each time the screen becomes active (its first show runs from OnShow).
    if (shownOnce_) {
        GetData();
        Show();
    }
}

void BlackMarketScene::OnShow() {
    // Set before loading, so from now on OnEnable reloads the data at each activation.
    shownOnce_ = true;
    GetData();
    Show();
}

// The record is held as a plain pointer, so it is fetched again at each showing. It may be null,
// and the methods that use it test for that.
void BlackMarketScene::GetData() {
    _eventData = BlackMarketRecord();
    _bundlesData = BlackMarketData::TableRows();
}

void BlackMarketScene::Show() {
    if (!_eventData) return;
    const EventManager::NoParamEvent::Handler h(&NewDayOfRecord);
    // Show runs many times; removing the handler before adding it keeps it registered once.
    EventManager::OnNewDay.Remove(h);
    EventManager::OnNewDay.Add(h);
    // Must run before anything is filled: it may draw new stock and move LastRefresh, which the
    // countdown below reads.
    _eventData->AutoUpdateData();
    // Seconds to the end of the window: stamped 21600 with the clock at 25000, 10800 + 21600 -
    // 25000 leaves 7400.
    const int64_t remain = BlackMarketData::WINDOW_SECONDS + _eventData->LastRefresh() - TimeManager::Instance().NowInSeconds();
    if (auto* t = _timeRefresh.Get())
        t->SetTimeRemain(remain, T("event/bm_refresh_in"), "", TimeRemainFormatType::HHMMSS, "");
    FillChestPackages();
    // Filling a chest view doesn't activate it, so views holding a package are switched on here.
    for (auto& c : _chestPacks)
        if (auto* v = c.Get()) v->gameObject()->SetActive(v->_data != nullptr);
    FillBundles();
    if (auto* f = _textFeeRefresh.Get()) f->SetText(std::to_string(RESET_PRICE));
    ReloadCurrencyBar();
}

// Shows the record as it stands, without drawing stock. Reset uses it to show a new draw without
// running the whole of Show.
void BlackMarketScene::FillBundles() {
    if (!_eventData) return;
    engine::Ref<BlackMarketScene> self(this);
    auto buy = [self](int itemId, int tab, int slot, std::function<void(bool)> done) {
        if (auto* s = self.Get()) s->Buy(itemId, tab, slot, std::move(done));
    };
    // Both arguments read the same stock. GetBuyState changes only flags, so the order in which
    // the two calls are evaluated doesn't matter.
    for (size_t t = 0; t < _bundles.size(); ++t)
        if (auto* v = _bundles[t].Get()) v->SetData(_eventData->GetCurrentBundles(int(t)), _eventData->GetBuyState(int(t)), int(t), buy);
}

void BlackMarketScene::FillChestPackages() {
    if (!_eventData) return;
    std::vector<BlackMarketRow> packages = _eventData->GetChestPackages();
    // The sort is stable, so packages of the same tab keep their table order.
    std::stable_sort(packages.begin(), packages.end(), [](const BlackMarketRow& a, const BlackMarketRow& b) {
        return a->tabIndex() < b->tabIndex();
    });
    engine::Ref<BlackMarketScene> self(this);
    auto cb = [self](int itemId, std::function<void(bool)> done) {
        if (auto* s = self.Get()) s->BuyChestPackage(itemId, std::move(done));
    };
    for (size_t i = 0; i < _chestPacks.size(); ++i)
        if (auto* v = _chestPacks[i].Get()) {
            // The limits are tested again at each fill, so a package that reached its limit gets a
            // disabled button at the next turn.
            if (i < packages.size()) v->SetData(packages[i], _eventData->CanBuyChestBundle(packages[i]->itemId()), cb);
            else v->gameObject()->SetActive(false);
        }
    auto& invoke = Invoke::InvokeProxy::Iinvoke();
    // Cancelling first leaves one timer running, however often this method is called. The timer
    // calls back into it, which keeps the column turning.
    invoke.CancelInvoke(this, &BlackMarketScene::TurnChestList);
    invoke.Invoke(this, &BlackMarketScene::TurnChestList, DELAY_CHANGE_RUNE_PACKAGE);
    // One turn up at once.
    ++_chestTurn;
    const size_t n = _chestPlaces.size();
    // Views keep their packages and only change places. With 3 places and turn 1, view 0 goes to
    // place 2, view 1 to 0 and view 2 to 1: a step up, the top one going to the bottom. Adding n
    // before subtracting keeps the unsigned value from wrapping below zero.
    for (size_t i = 0; i < _chestPacks.size() && n > 0; ++i)
        if (auto* v = _chestPacks[i].Get())
            engine::ui::RectTransform::Of(v->gameObject())->SetAnchoredPosition(_chestPlaces[(i + n - size_t(_chestTurn) % n) % n]);
}

// The timer's target. It needs no scheduling of its own, as FillChestPackages sets the next call.
void BlackMarketScene::TurnChestList() { FillChestPackages(); }

void BlackMarketScene::Buy(int itemId, int tab, int slot, std::function<void(bool)> callback) {
    // Tests again at the click, because limits or unlocks may have changed since the view was
    // filled. These early returns don't call the callback.
    if (!_eventData || !_eventData->CanBuyBundle(itemId)) return;
    auto it = std::find_if(_bundlesData.begin(), _bundlesData.end(), [itemId](const BlackMarketRow& r) { return r->itemId() == itemId; });
    if (it == _bundlesData.end()) return;
    // A copy of the shared pointer keeps the row alive through this call even if _bundlesData is
    // loaded again.
    const BlackMarketRow row = *it;
    _buyItemId = itemId;
    _buyItemTab = tab;
    _buyItemSlot = slot;
    _buyCallback = std::move(callback);
    if (!row->CanBuyIAP()) {
        // Rounds to the nearest whole amount; a plain cast would turn 99.99 into 99.
        const int amount = static_cast<int>(std::nearbyint(row->price()));
        const Data::BaseItem price(0, amount, static_cast<int>(row->ItemBuyType()));
        if (!BaseUser::Instance().MoneyData().CheckCanBuyItem(&price, true, {}, "black_market_shop")) {
            // Goes through the usual result path, so the waiting view gets its answer and the
            // stored state is cleared.
            HandleBuyResult(false, {});
            return;
        }
    }
    // Set only after the balance test and before the shop is called, since the delivery reads it
    // to know which slot to mark.
    PendingPurchase() = Pending{itemId, tab, slot};
    engine::Ref<BlackMarketScene> self(this);
    ShopService::Instance().BuyBlackMarketBundle(row.get(), [self](bool ok, const LocalData::GiftList& gifts) {
        // If the screen is gone, the result has nobody to answer. The counting doesn't depend on
        // this callback, because OnPackagePurchased does it.
        if (auto* s = self.Get()) s->HandleBuyResult(ok, gifts);
    });
}

bool BlackMarketScene::SettlePurchase(bool ok, const LocalData::GiftList& gifts) {
    // Cleared on success and on failure, so a failed purchase can't lend its slot to a later
    // delivery. The delivery must have been counted before this point, or it is treated as one
    // without a slot.
    PendingPurchase() = Pending{};
    if (!ok) return false;
    PopUpUtils::ShowGiftPopup(gifts);
    ReloadCurrencyBar();
    return true;
}

void BlackMarketScene::HandleBuyResult(bool ok, const LocalData::GiftList& gifts) {
    if (!SettlePurchase(ok, gifts)) _buyItemTab = -1;
    // Moved into a local before the call, so a callback that starts another purchase can set
    // _buyCallback without destroying the function that is running.
    if (auto cb = std::move(_buyCallback)) cb(ok);
}

void BlackMarketScene::BuyChestPackage(int itemId, std::function<void(bool)> callback) {
    if (!_eventData || !_eventData->CanBuyChestBundle(itemId)) return;
    auto it = std::find_if(_bundlesData.begin(), _bundlesData.end(), [itemId](const BlackMarketRow& r) { return r->itemId() == itemId; });
    // Chest packages are sold for real money only, so there is no balance test as in Buy.
    if (it == _bundlesData.end() || !(*it)->CanBuyIAP()) return;
    _buyCallback = std::move(callback);
    _buyItemId = itemId;
    // Tab -1 sends the delivery to BuyRuneBundle, which raises the counts without marking a slot.
    PendingPurchase() = Pending{itemId, -1, 0};
    engine::Ref<BlackMarketScene> self(this);
    ShopService::Instance().BuyBlackMarketBundle(it->get(), [self](bool ok, const LocalData::GiftList& gifts) {
        if (auto* s = self.Get()) s->HandleChestResult(ok, gifts);
    });
}

void BlackMarketScene::HandleChestResult(bool ok, const LocalData::GiftList& gifts) {
    // After a failure the default id is tested below. If no package has that id, Row gives null,
    // which IsUnlimitItem accepts, and the button stays usable.
    if (!SettlePurchase(ok, gifts)) _buyItemId = DEFAULT_BUY_ITEM_ID;
    // Tested after the delivery was counted: a package with a total limit of 1 now has a count of
    // 1 and its button closes.
    const bool canBuy = _eventData && _eventData->CanBuyChestBundle(_buyItemId);
    if (auto cb = std::move(_buyCallback)) cb(canBuy);
}

// Uses the record and the pending purchase but none of the screen's views, so it also works for a
// delivery that arrives while no screen is open.
void BlackMarketScene::OnPackagePurchased(const BlackMarketItemData& row) {
    BlackMarketData* record = BlackMarketRecord();
    if (!record) return;
    // Copied and cleared before use, so one purchase marks at most one slot.
    const Pending p = PendingPurchase();
    PendingPurchase() = Pending{};
    // A stock slot is marked bought; a chest package, or one delivered without the screen's
    // purchase under way, still counts against its limits.
    if (p.itemId == row.itemId() && p.tab >= 0) record->Buy(row.itemId(), p.tab, p.slot);
    else record->BuyRuneBundle(row.itemId());
}

void BlackMarketScene::Reset() {
    if (!_eventData) return;
    const Data::BaseItem price(RESET_CURENCY, RESET_PRICE, static_cast<int>(ItemType::Gem));
    auto& user = BaseUser::Instance();
    // Nothing is spent or drawn unless this passes.
    if (!user.MoneyData().CheckCanBuyItem(&price, true, {}, "black_market_reward")) return;
    RewardUtils::AddSpentData(price, true, "black_market_reward", "", false);
    // Replaces the stock and its bought flags. The purchase counts stay, so packages at their
    // limit remain out of the new draw, and the countdown goes on unchanged.
    _eventData->Refresh();
    // The gems and the new stock: one commit.
    SaveRecordsAtOnce({&user.MoneyData(), &user.EventData()});
    // The chest column isn't filled again, because its packages don't belong to the stock.
    FillBundles();
    ReloadCurrencyBar();
}

void BlackMarketScene::ReloadCurrencyBar() {
    const Money& money = BaseUser::Instance().MoneyData();
    // The cast drops any fraction, so balances are shown as whole numbers.
    if (auto* g = gemLb_.Get()) g->SetText(std::to_string(static_cast<long long>(money.Gem())));
    if (auto* c = crystalLb_.Get()) c->SetText(std::to_string(static_cast<long long>(money.Crystal())));
}

void BlackMarketScene::OnInfoButtonClick() { PopUpUtils::ShowNotifyRequireLargePopup(T("popup/title_require"), T("event/bm_info")); }

// Only sets the record's reset day back by one. The day's counts are cleared when AutoResetNewDay
// next runs, for example from Show.
void BlackMarketScene::OnNewDay() { NewDayOfRecord(); }
