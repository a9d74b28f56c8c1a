/*
 * Builds the first-purchase popup, the invest purchase popup and the list of invest days, and pays
 * out the daily invest gift. The screens create their widgets in Awake and fill them later from
 * the data tables and ShopData, testing each widget handle before use. Purchases go through
 * ShopService, whose answer refreshes the screen if it still exists. Invest progress is a single
 * count of days left in ShopData, and the day index is derived from it as 30 minus that count.
 * OpenInvest picks between the purchase popup, today's payout and the list, and ReceiveInvestToday
 * lowers the count.
 */
#include "meta/shop/vip/Offers.h"

#include <algorithm>

#include "data/gifts/RewardTableData.h"
#include "data/hub/BaseData.h"
#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "foundation/core/Log.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/HudTextManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/quests/features/RollupScene.h"
#include "foundation/events/EventManager.h"
#include "engine/ui/RectTransform.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/SaleBundleUI.h"
#include "meta/shop/store/ShopScene.h"
#include "meta/shop/store/ShopService.h"
#include "meta/shop/vip/VipScene.h"
#include "state/daily/Daily.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
std::string T(std::string_view key) { return LocalizeUtils::GetText(key); }
// The result points into the list passed in, so the caller must keep that list alive and unchanged
// while using it. Null means that no gift of the type exists; with several, the first one wins.
const LocalData::GiftItem* FirstOf(const LocalData::GiftList& list, ItemType t) {
    for (const auto& g : list)
        if (g.GetItemType() == t) return &g;
    return nullptr;
}
void PostWorldMapBadge() {
    if (EventDispatcher::Instance) EventDispatcher::Instance->PostEvent(EventDispatcher::Sender(EventDispatcher::Instance), EventID::RELOAD_BADGE_WORLDMAP);
}
// Null rows are dropped, so callers may dereference each entry without a test. A missing table
// gives an empty list. Callers take the position in this list as the zero-based day.
std::vector<std::shared_ptr<InvestItemData>> InvestDays() {
    std::vector<std::shared_ptr<InvestItemData>> out;
    if (!BaseData::Instance().HasLocalData(LocalDataType::GiftInvest)) return out;
    if (auto all = BaseData::Instance().GetAllLocalData<InvestItemData>(LocalDataType::GiftInvest))
        for (const auto& r : *all)
            if (r) out.push_back(r);
    return out;
}
// The offer is a single product, read from row 0 of its table. Null when the table is not loaded,
// so callers test the result before use.
std::shared_ptr<ShopItemData> InvestProduct() {
    if (!BaseData::Instance().HasLocalData(LocalDataType::ShopInvest)) return nullptr;
    return BaseData::Instance().GetLocalData<ShopItemData>(LocalDataType::ShopInvest, 0);
}
LocalData::GiftList ToGifts(const std::vector<RewardItemData>& rows) {
    LocalData::GiftList out;
    for (const auto& r : rows) out.emplace_back(r.Id(), r.Quantity(), r.Type());
    return out;
}
} // namespace

// ---- first purchase ----

void FirstIAPPopupScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {820, 520});
    ScreenWidgets::Label(panel, "Title", T("shop/first_purchase_title"), {760, 50}, {0, 220}, 32);
    saleBundleHeroItemUI = SaleBundleHeroItemUI::Create<HeroItemUIFirstIAP>(panel, "Hero", {-220, 40}, 220);
    // Adds one reward line: an icon at x 60 and, at the same height, a label at x 230. The label
    // is returned empty, and Show writes the quantity into it.
    auto line = [&](const std::string& name, const std::string& icon, float y) {
        auto* i = ScreenWidgets::Image(panel, name + "Icon", {50, 50}, {60, y}, {1, 1, 1, 1});
        i->SetSprite(icon);
        i->SetPreserveAspect(true);
        return ScreenWidgets::Label(panel, name, "", {260, 44}, {230, y}, 26);
    };
    rewardGemsText = line("RewardGems", "SpentsIcons/gem_large", 130);
    rewardCrystalsText = line("RewardCrystals", "SpentsIcons/crystal_large", 70);
    rewardRunesQuantityText = line("RewardRunes", "EventsIcons/3-5rune", 10);
    vipBonusUI = VipBonusUI::Create(panel, "VipBonusUI", {170, -50});
    auto* buy = ScreenWidgets::Button(panel, "BtnBuy", "", {220, 64}, {-120, -200}, {0.2f, 0.55f, 0.3f, 1});
    auto* state = buy->gameObject()->AddComponent<StateReceiveButtonUI>();
    // The button is created without a caption. Its label is handed to the state component, through
    // which Show later sets the price and the bought state.
    state->nameLb = ScreenWidgets::LabelOf(buy->gameObject());
    stateReceiveButtonUI = state;
    ScreenWidgets::OnClick(buy, this, &FirstIAPPopupScene::Buy);
    auto* close = ScreenWidgets::Button(panel, "BtnClose", T("button/btnclose"), {200, 64}, {130, -200});
    close->gameObject()->AddComponent<ButtonExit>();
}

// Can be called repeatedly: the bundle row is fetched once and kept, while the bought state is
// read anew each time. Without a bundle nothing is filled in, and Buy does nothing either.
void FirstIAPPopupScene::Show() {
    if (!bundle && BaseData::Instance().HasLocalData(LocalDataType::FIRST_IAP_BUNDLE))
        bundle = BaseData::Instance().GetLocalData<SaleBundleItemData>(LocalDataType::FIRST_IAP_BUNDLE, 0);
    if (!bundle) return;
    // Held in a local because the pointers FirstOf returns below point into it.
    const LocalData::GiftList items = bundle->GetGiftsWithoutRandom();
    if (const auto* h = FirstOf(items, ItemType::Hero))
        if (auto* p = saleBundleHeroItemUI.Get()) p->SetData(0, h->Id);
    if (const auto* g = FirstOf(items, ItemType::Gem))
        if (auto* t = rewardGemsText.Get()) t->SetText(std::to_string(g->Quantity));
    if (const auto* c = FirstOf(items, ItemType::Crystal))
        if (auto* t = rewardCrystalsText.Get()) t->SetText(std::to_string(c->Quantity));
    const auto* rune = FirstOf(items, ItemType::SpecialItem);
    // A bundle may carry its runes as a special item or as plain runes; the special item is
    // preferred when both are present.
    if (!rune) rune = FirstOf(items, ItemType::Rune);
    if (rune)
        if (auto* t = rewardRunesQuantityText.Get()) t->SetText(std::to_string(rune->Quantity) + " " + T("rune/runename_-1"));
    const auto* vip = FirstOf(items, ItemType::VipPoint);
    // VIP points listed among the gifts take precedence over the bundle's own vipPoint, which is
    // cut to a whole number: 12.5 would show as 12.
    if (auto* v = vipBonusUI.Get()) v->SetData(std::to_string(vip ? vip->Quantity : int(bundle->vipPoint)));
    const bool bought = BaseUser::Instance().ShopData().HasBuyFirstIAPBundle();
    const std::string price = bundle->GetLocalPrice();
    if (auto* b = stateReceiveButtonUI.Get()) b->SetData(!bought, bought, price, price, true);
}

// The bought flag is set before the badge event is posted, so a listener that rereads the flag
// sees the new value. The items themselves are not granted here.
void FirstIAPPopupScene::Claim() {
    ShopData& shop = BaseUser::Instance().ShopData();
    shop.SetHasBuyFirstIAPBundle(true);
    shop.AddStackSaveData();
    PostWorldMapBadge();
    if (auto* m = NxSceneManager::Instance()) m->Close(false);
}

void FirstIAPPopupScene::Buy() {
    if (!bundle || BaseUser::Instance().ShopData().HasBuyFirstIAPBundle()) return;
    // The answer may arrive after the popup has gone, so the callback holds a handle and tests it
    // instead of capturing this.
    engine::Ref<FirstIAPPopupScene> self(this);
    ShopService::Instance().BuyFirstIAPBundle(bundle.get(), [self](bool ok, const LocalData::GiftList& items) {
        if (!ok) return;
        if (auto* s = self.Get()) {
            // Claim comes first because Show reads the flag it sets; in the other order the button
            // would be redrawn as still for sale.
            s->Claim();
            s->Show();
        }
        PopUpUtils::ShowGiftPopup(items);
    });
}

// ---- invest ----

int InvestScene::IndexCurrent(int remain) {
    const int index = DAYS - remain;
    return index >= 0 && index < DAYS ? index : 0;
}

// Fills a row that may have shown another day before, so each call sets every cell again. The
// index is zero-based, and the label shows it plus one.
void InvestItemUI::SetData(const LocalData::GiftList& gifts, int index, bool isCheck) {
    Object* lay = layout.Get();
    // Adds cells only when the row already has a first one, whose scale the new cells copy. Cells
    // are kept for later calls, so a row grows to the largest gift count it has shown.
    while (lay && !ItemsUI.empty() && ItemsUI.size() < gifts.size()) {
        const size_t k = ItemsUI.size();
        RewardItemUI* cell = RewardItemUI::Create(lay, "Reward" + std::to_string(k), {0, 0}, false);
        if (RewardItemUI* first = ItemsUI.front().Get()) cell->gameObject()->SetLocalScale(first->gameObject()->localScale());
        ItemsUI.emplace_back(cell);
    }
    for (size_t k = 0; k < ItemsUI.size(); ++k)
        if (RewardItemUI* c = ItemsUI[k].Get()) {
            // Cells beyond this day's gifts are hidden, not destroyed; otherwise a reused row
            // would still show gifts of the previous day.
            c->gameObject()->SetActive(k < gifts.size());
            if (k >= gifts.size()) continue;
            // Cells run to the right in steps of 110: the first sits at -250, the second at -140,
            // the third at -30.
            c->gameObject()->SetLocalPosition({-250.0f + 110.0f * float(k), 0, 0});
            c->DisplayReward(gifts[k]);
        }
    if (auto* d = dayLb.Get()) d->SetText(LocalizeUtils::GetFormattedText("gameplay/format_day", T("default/day_name"), index + 1));
    if (Object* c = checkGo.Get()) c->SetActive(isCheck);
}

namespace {
constexpr engine::Vec2 kInvestList{900, 340};
// One day row: the day, its gifts in a row, and the received mark.
Object* InvestRow(Object* parent) {
    // The row is 8 shorter than the cell height the list is told, which leaves a gap between days:
    // 92 out of 100.
    Object* row = ScreenWidgets::Panel(parent, "Day", {kInvestList.x - 20, InvestScene::CELL_HEIGHT - 8}, {0, 0},
                                       {0.22f, 0.18f, 0.14f, 0.97f});
    auto* ui = row->AddComponent<InvestItemUI>();
    ui->dayLb = ScreenWidgets::Label(row, "DayLb", "", {180, 40}, {-330, 0}, 24);
    Object* lay = ScreenWidgets::Stretch(row, "Layout");
    ui->layout = lay;
    // SetData needs this first cell: it adds no cells to an empty row and takes their scale, 0.6,
    // from here.
    auto* first = RewardItemUI::Create(lay, "Reward0", {0, 0}, false);
    first->gameObject()->SetLocalScale({0.6f, 0.6f});
    ui->ItemsUI.emplace_back(first);
    ui->checkGo = ScreenWidgets::Image(row, "CheckGo", {44, 44}, {390, 0}, {0.3f, 0.85f, 0.3f, 1})->gameObject();
    return row;
}
} // namespace

void InvestScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {1180, 620});
    DetailsLb = ScreenWidgets::Label(panel, "DetailsLb", "", {1100, 44}, {0, 275}, 26);
    rollupItem = RollupItemUI::Create(panel, "RollupItem", {-470, 60});
    DetailsNextDayLb = ScreenWidgets::Label(panel, "DetailsNextDayLb", "", {200, 60}, {-470, -70}, 18);
    scroller = ScreenWidgets::ScrollList(panel, "List", kInvestList, {110, 40}, {0.08f, 0.07f, 0.06f, 0.6f});
    auto* close = ScreenWidgets::Button(panel, "BtnClose", T("button/btnclose"), {200, 60}, {0, -265});
    close->gameObject()->AddComponent<ButtonExit>();
    Subscribe();
}

// Runs from Awake and again from OnEnable after a restore. Removing the handler before adding it
// keeps it registered once, so one restore event does not call it twice.
void InvestScene::Subscribe() {
    auto h = EventManager::NoParamEvent::Handler::Bind(this, &InvestScene::HandleRestoreData);
    EventManager::OnRestoreData.Remove(h);
    EventManager::OnRestoreData.Add(h);
}

void InvestScene::OnDestroy() {
    // Binds a new handler to the same object and method to remove the one added in Subscribe. Left
    // registered, it would point to a destroyed scene.
    EventManager::OnRestoreData.Remove(EventManager::NoParamEvent::Handler::Bind(this, &InvestScene::HandleRestoreData));
    NxController::OnDestroy();
}

void InvestScene::OnEnable() {
    NxController::OnEnable();
    // HandleRestoreData only raises this flag. The handler is registered again the next time the
    // scene is enabled, and the flag is cleared so that this happens once per restore.
    if (isReload) {
        isReload = false;
        Subscribe();
    }
    LoadUI();
}

void InvestScene::OnShow() {
    // Uses the index computed by the last LoadUI, so the list opens at the first unpaid day
    // instead of at day 1.
    if (auto* l = scroller.Get()) l->JumpToDataIndex(indexCurrent);
}

void InvestScene::LoadUI() {
    if (auto* d = DetailsLb.Get()) d->SetText(LocalizeUtils::GetFormattedText("worldmap/invest_allday_details", DAYS));
    if (auto* d = DetailsNextDayLb.Get()) d->SetText(T("worldmap/invest_nextday_details"));
    const int remain = BaseUser::Instance().ShopData().NumberInvestRemain();
    indexCurrent = IndexCurrent(remain);
    // The table rows are read once and kept for the scene's lifetime; only the progress is read
    // again on each load.
    if (list.empty()) list = InvestDays();
    if (auto* l = scroller.Get()) {
        // The scene registers itself as data source on the first load only. Later loads ask the
        // list to reload, so the received marks follow the new indexCurrent.
        if (!sourceSet_) {
            sourceSet_ = true;
            l->SetDataSource(this);
        } else {
            l->ReloadData();
        }
    }
    // The next day to be paid, in the calendar's day cell.
    const int next = std::clamp(remain < 1 ? 0 : DAYS - remain, 0, DAYS - 1);
    // The table may hold fewer than 30 rows, so the index is checked against it before use. With
    // 12 days left, next is 18 and the cell reads day 19.
    if (RollupItemUI* r = rollupItem.Get(); r && next < int(list.size())) {
        r->index = next;
        if (auto* d = r->lbDay.Get()) d->SetText(LocalizeUtils::GetFormattedText("gameplay/format_day", T("default/day_name"), next + 1));
        const LocalData::GiftList gifts = ToGifts(list[size_t(next)]->GetGifts());
        // The calendar cell has room for one reward, so only the day's first gift appears here;
        // the list shows them all.
        if (auto* c = r->reward.Get(); c && !gifts.empty()) c->DisplayReward(gifts.front());
        // It shows the day; a tap claims nothing here.
        r->canReceive = false;
        r->SetStateUI(false, false);
    }
}

int InvestScene::GetNumberOfCells(engine::ui::RecyclingListView&) { return int(list.size()); }

float InvestScene::GetCellViewSize(engine::ui::RecyclingListView&, int) { return CELL_HEIGHT; }

Object* InvestScene::GetCellView(engine::ui::RecyclingListView& l, int dataIndex, int) {
    if (dataIndex < 0 || dataIndex >= int(list.size())) return nullptr;
    // The list supplies a row under this identifier, and the lambda tells it how to build one.
    // Rows get reused, hence the new name and data below.
    Object* view = l.GetCellView("InvestDay", [&] { return InvestRow(l.contentRect()->gameObject()); });
    if (!view) return nullptr;
    view->SetName("Day" + std::to_string(dataIndex));
    // Days before indexCurrent carry the received mark. With 28 days left indexCurrent is 2, so
    // rows 0 and 1 are marked.
    if (auto* ui = view->GetComponent<InvestItemUI>()) ui->SetData(ToGifts(list[size_t(dataIndex)]->GetGifts()), dataIndex, dataIndex < indexCurrent);
    return view;
}

void RequireBuyInvestScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {720, 500});
    ScreenWidgets::Label(panel, "Title", T("worldmap/invest_name"), {660, 50}, {0, 210}, 32);
    ScreenWidgets::Label(panel, "Details", LocalizeUtils::GetFormattedText("worldmap/invest_allday_details", InvestScene::DAYS),
                         {660, 40}, {0, 160}, 22);
    gemItemUI = RewardItemUI::Create(panel, "GemItemUI", {-120, 40}, false);
    crystalItemUI = RewardItemUI::Create(panel, "CrystalItemUI", {120, 40}, false);
    vipBonusUI = VipBonusUI::Create(panel, "VipBonusUI", {0, -85});
    auto* list = ScreenWidgets::Button(panel, "BtnShowList", T("worldmap/invest_all_rewards"), {220, 56}, {-230, -185});
    ScreenWidgets::OnClick(list, this, &RequireBuyInvestScene::OnClickShowFullRewardList);
    auto* buy = ScreenWidgets::Button(panel, "BtnBuy", "", {200, 56}, {0, -185}, {0.2f, 0.55f, 0.3f, 1});
    ScreenWidgets::OnClick(buy, this, &RequireBuyInvestScene::OnClickBuy);
    // The button and its price label are kept because LoadUI sets both: the price from the product
    // row, the state from whether the offer can be bought.
    buyBtn = buy;
    priceLb = ScreenWidgets::LabelOf(buy->gameObject());
    auto* close = ScreenWidgets::Button(panel, "BtnClose", T("button/btnclose"), {200, 56}, {230, -185});
    close->gameObject()->AddComponent<ButtonExit>();
}

// Sums the gems and crystals of all invest days to show what the whole offer pays. Gifts of other
// types are left out of both totals. Runs on show and again after a purchase.
void RequireBuyInvestScene::LoadUI() {
    LocalData::GiftItem gems(0, 0, ItemType::Gem), crystals(0, 0, ItemType::Crystal);
    for (const auto& d : InvestDays()) {
        if (d->GetItemType() == ItemType::Gem) gems.Quantity += d->Quantity();
        if (d->GetItemType() == ItemType::Crystal) crystals.Quantity += d->Quantity();
        // A day's further gifts count too.
        const auto& g = d->GetGifts();
        // Starts at 1 because the day's first gift was counted above through the row itself. A day
        // with 50 gems first and 20 gems second adds 70.
        for (size_t k = 1; k < g.size(); ++k) {
            if (g[k].GetItemType() == ItemType::Gem) gems.Quantity += g[k].Quantity();
            if (g[k].GetItemType() == ItemType::Crystal) crystals.Quantity += g[k].Quantity();
        }
    }
    if (auto* c = gemItemUI.Get()) c->DisplayReward(gems);
    if (auto* c = crystalItemUI.Get()) c->DisplayReward(crystals);
    auto product = InvestProduct();
    // Without a product row the price stays blank and the VIP bonus shows 0; OnClickBuy then
    // returns without starting a purchase.
    if (auto* p = priceLb.Get()) p->SetText(product ? product->GetLocalPrice() : std::string());
    SetBuyButtonState(buyBtn.Get(), BaseUser::Instance().ShopData().CheckCanBuyInvest());
    if (auto* v = vipBonusUI.Get()) v->SetData(product ? product->vipPoint : 0.0f);
}

void RequireBuyInvestScene::OnClickBuy() {
    // Tested again at the click, since the button state dates from the last LoadUI.
    if (!BaseUser::Instance().ShopData().CheckCanBuyInvest()) return;
    auto product = InvestProduct();
    if (!product) return;
    engine::Ref<RequireBuyInvestScene> self(this);
    ShopService::Instance().BuyInvest(product.get(), [self](bool ok) {
        if (!ok) return;
        // Only the refresh depends on the popup still being open; the gift text and the map badge
        // follow on any successful purchase. LoadUI rereads ShopData, so the button reflects
        // whether the offer can still be bought.
        if (auto* s = self.Get()) s->LoadUI();
        if (HudTextManager* h = HudTextManager::Instance()) h->ShowGiftText(T("worldmap/invest_name") + " x1", {0, 0}, 150, 1);
        PostWorldMapBadge();
    });
}

void RequireBuyInvestScene::OnClickShowFullRewardList() {
    if (auto* m = NxSceneManager::Instance()) m->PopUp(InvestScene::SCENE_NAME);
}

namespace Offers {

LocalData::GiftList InvestGiftsOfDay(int remain) {
    const auto days = InvestDays();
    // Clamps at both ends, unlike IndexCurrent: with 0 days left this gives the last day, 29,
    // where IndexCurrent gives 0. With 30 left it gives 0.
    const int day = std::clamp(InvestScene::DAYS - remain, 0, InvestScene::DAYS - 1);
    // A table that is too short yields an empty list, which ReceiveInvestToday takes as a reason
    // to leave the day unpaid and the count unchanged.
    if (day >= int(days.size())) {
        Log::Error("[Invest] The invest table has no row for day " + std::to_string(day));
        return {};
    }
    return ToGifts(days[size_t(day)]->GetGifts());
}

LocalData::GiftList ReceiveInvestToday() {
    auto& user = BaseUser::Instance();
    ShopData& shop = user.ShopData();
    // An empty result means that nothing was paid, and OpenInvest relies on that to show the list
    // instead.
    if (!shop.CheckCanReceiveInvest()) return {};
    // Without its row the day is not spent: nothing would be granted for it.
    const LocalData::GiftList gifts = InvestGiftsOfDay(shop.NumberInvestRemain());
    if (gifts.empty()) return {};
    // The day's gifts, one day fewer to go and today's payout taken: one commit.
    RewardUtils::AddData(gifts, true, "shop_invest", "", false);
    // Lowered only after the gifts were looked up, because the count selects the day. With 12
    // left, index 18 is paid and 11 remain, so the next payout takes index 19.
    shop.SetNumberInvestRemain(shop.NumberInvestRemain() - 1);
    user.Daily().SetCanReceiveInvest(false);
    CommitShopPurchase();
    // Posted after the commit, so listeners that refresh the badge see today's payout as taken.
    PostWorldMapBadge();
    return gifts;
}

void OpenInvest() {
    auto* m = NxSceneManager::Instance();
    if (!m) return;
    // Buying comes first: while the offer is for sale, no payout is attempted and the time check
    // is not needed.
    if (BaseUser::Instance().ShopData().CheckCanBuyInvest()) {
        m->PopUp(RequireBuyInvestScene::SCENE_NAME);
        return;
    }
    // The payout depends on the day, so it runs through the synced-time check. The callback may
    // run later, so it asks for the scene manager again instead of keeping the pointer from above.
    TimeManager::Instance().ExecuteIfSyncedTime([] {
        const LocalData::GiftList paid = ReceiveInvestToday();
        if (!paid.empty()) PopUpUtils::ShowGiftPopup(paid);
        else if (auto* mm = NxSceneManager::Instance()) mm->PopUp(InvestScene::SCENE_NAME);
    });
}

void Register() {
    // The popups are opened by scene name, so a new offer screen has to be added to this list as
    // well.
    NxApplication::RegisterControllers<FirstIAPPopupScene, InvestScene, RequireBuyInvestScene>();
}

} // namespace Offers
