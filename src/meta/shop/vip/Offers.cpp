#include "meta/shop/vip/Offers.h"

#include <algorithm>

#include "data/gifts/RewardTableData.h"
#include "data/hub/BaseData.h"
#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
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
const LocalData::GiftItem* FirstOf(const LocalData::GiftList& list, ItemType t) {
    for (const auto& g : list)
        if (g.GetItemType() == t) return &g;
    return nullptr;
}
void PostWorldMapBadge() {
    // A post without a sender is refused: the dispatcher itself sends it.
    if (EventDispatcher::Instance)
        EventDispatcher::Instance->PostEvent(EventDispatcher::Sender(EventDispatcher::Instance), EventID::RELOAD_BADGE_WORLDMAP);
}
std::vector<std::shared_ptr<InvestItemData>> InvestDays() {
    std::vector<std::shared_ptr<InvestItemData>> out;
    if (!BaseData::Instance().HasLocalData(LocalDataType::GiftInvest)) return out;
    if (auto all = BaseData::Instance().GetAllLocalData<InvestItemData>(LocalDataType::GiftInvest))
        for (const auto& r : *all)
            if (r) out.push_back(r);
    return out;
}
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
    saleBundleHeroItemUI = SaleBundleHeroItemUI::Create(panel, "Hero", {-220, 40}, 220);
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
    ScreenWidgets::OnClick(buy, this, &FirstIAPPopupScene::Buy);
    buyBtn = buy;
    auto* close = ScreenWidgets::Button(panel, "BtnClose", T("button/btnclose"), {200, 64}, {130, -200});
    close->gameObject()->AddComponent<ButtonExit>();
}

void FirstIAPPopupScene::Show() {
    if (!bundle && BaseData::Instance().HasLocalData(LocalDataType::FIRST_IAP_BUNDLE))
        bundle = BaseData::Instance().GetLocalData<SaleBundleItemData>(LocalDataType::FIRST_IAP_BUNDLE, 0);
    if (!bundle) return;
    const LocalData::GiftList items = bundle->GetGiftsWithoutRandom();
    if (const auto* h = FirstOf(items, ItemType::Hero))
        if (auto* p = saleBundleHeroItemUI.Get()) p->SetData(0, h->Id);
    if (const auto* g = FirstOf(items, ItemType::Gem))
        if (auto* t = rewardGemsText.Get()) t->SetText(std::to_string(g->Quantity));
    if (const auto* c = FirstOf(items, ItemType::Crystal))
        if (auto* t = rewardCrystalsText.Get()) t->SetText(std::to_string(c->Quantity));
    const auto* rune = FirstOf(items, ItemType::SpecialItem);
    if (!rune) rune = FirstOf(items, ItemType::Rune);
    if (rune)
        if (auto* t = rewardRunesQuantityText.Get()) t->SetText(std::to_string(rune->Quantity) + " " + T("rune/runename_-1"));
    const auto* vip = FirstOf(items, ItemType::VipPoint);
    if (auto* v = vipBonusUI.Get()) v->SetData(std::to_string(vip ? vip->Quantity : int(bundle->vipPoint)));
    const bool bought = BaseUser::Instance().ShopData().HasBuyFirstIAPBundle();
    if (auto* b = buyBtn.Get()) {
        SetBuyButtonState(b, !bought);
        if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetText(bundle->GetLocalPrice());
    }
}

void FirstIAPPopupScene::Claim() {
    ShopData& shop = BaseUser::Instance().ShopData();
    shop.SetHasBuyFirstIAPBundle(true);
    shop.AddStackSaveData();
    PostWorldMapBadge();
    if (auto* m = NxSceneManager::Instance()) m->Close(false);
}

void FirstIAPPopupScene::Buy() {
    if (!bundle || BaseUser::Instance().ShopData().HasBuyFirstIAPBundle()) return;
    engine::Ref<FirstIAPPopupScene> self(this);
    ShopService::Instance().BuyFirstIAPBundle(bundle.get(), [self](bool ok, const LocalData::GiftList& items) {
        if (!ok) return;
        if (auto* s = self.Get()) {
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

void InvestItemUI::SetData(const LocalData::GiftList& gifts, int index, bool isCheck) {
    for (size_t k = 0; k < ItemsUI.size(); ++k)
        if (RewardItemUI* c = ItemsUI[k].Get()) {
            c->gameObject()->SetActive(k < gifts.size());
            if (k < gifts.size()) c->DisplayReward(gifts[k]);
        }
    if (auto* d = dayLb.Get()) d->SetText(LocalizeUtils::GetFormattedText("gameplay/format_day", T("default/day_name"), index + 1));
    if (Object* c = checkGo.Get()) c->SetActive(isCheck);
}

void InvestScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {1180, 560});
    DetailsLb = ScreenWidgets::Label(panel, "DetailsLb", "", {1100, 44}, {0, 240}, 26);
    DetailsNextDayLb = ScreenWidgets::Label(panel, "DetailsNextDayLb", "", {1100, 36}, {0, 200}, 20);
    Object* list = ScreenWidgets::Stretch(panel, "List");
    for (int i = 0; i < CELLS_IN_VIEW; ++i) {
        Object* cell = ScreenWidgets::Panel(list, "Day" + std::to_string(i), {170, 300}, {-450.0f + 180 * i, 0},
                                            {0.22f, 0.18f, 0.14f, 0.97f});
        auto* ui = cell->AddComponent<InvestItemUI>();
        ui->dayLb = ScreenWidgets::Label(cell, "DayLb", "", {160, 36}, {0, 125}, 22);
        for (int k = 0; k < 2; ++k) {
            auto* r = RewardItemUI::Create(cell, "Reward" + std::to_string(k), {0, 35.0f - 120 * k}, false);
            r->gameObject()->SetLocalScale({0.7f, 0.7f});
            ui->ItemsUI.emplace_back(r);
        }
        ui->checkGo = ScreenWidgets::Image(cell, "CheckGo", {40, 40}, {55, 120}, {0.3f, 0.85f, 0.3f, 1})->gameObject();
        cells.emplace_back(ui);
    }
    engine::Ref<InvestScene> self(this);
    auto* prev = ScreenWidgets::Button(panel, "BtnPrev", "<", {50, 90}, {-565, 0});
    prev->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->Page(-1);
    });
    auto* next = ScreenWidgets::Button(panel, "BtnNext", ">", {50, 90}, {565, 0});
    next->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->Page(1);
    });
    auto* close = ScreenWidgets::Button(panel, "BtnClose", T("button/btnclose"), {200, 60}, {0, -235});
    close->gameObject()->AddComponent<ButtonExit>();
}

void InvestScene::Page(int step) {
    firstCell = std::clamp(firstCell + step * CELLS_IN_VIEW, 0, std::max(0, int(list.size()) - CELLS_IN_VIEW));
    for (size_t i = 0; i < cells.size(); ++i)
        if (InvestItemUI* c = cells[i].Get()) {
            const int d = firstCell + int(i);
            c->gameObject()->SetActive(d < int(list.size()));
            if (d < int(list.size())) c->SetData(ToGifts(list[size_t(d)]->GetGifts()), d, d < indexCurrent);
        }
}

void InvestScene::LoadUI() {
    if (auto* d = DetailsLb.Get()) d->SetText(LocalizeUtils::GetFormattedText("worldmap/invest_allday_details", DAYS));
    if (auto* d = DetailsNextDayLb.Get()) d->SetText(T("worldmap/invest_nextday_details"));
    const int remain = BaseUser::Instance().ShopData().NumberInvestRemain();
    indexCurrent = IndexCurrent(remain);
    if (list.empty()) list = InvestDays();
    firstCell = std::clamp(indexCurrent, 0, std::max(0, int(list.size()) - CELLS_IN_VIEW));
    Page(0);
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
    buyBtn = buy;
    priceLb = ScreenWidgets::LabelOf(buy->gameObject());
    auto* close = ScreenWidgets::Button(panel, "BtnClose", T("button/btnclose"), {200, 56}, {230, -185});
    close->gameObject()->AddComponent<ButtonExit>();
}

void RequireBuyInvestScene::LoadUI() {
    LocalData::GiftItem gems(0, 0, ItemType::Gem), crystals(0, 0, ItemType::Crystal);
    for (const auto& d : InvestDays()) {
        if (d->GetItemType() == ItemType::Gem) gems.Quantity += d->Quantity();
        if (d->GetItemType() == ItemType::Crystal) crystals.Quantity += d->Quantity();
        // A day's further gifts count too.
        const auto& g = d->GetGifts();
        for (size_t k = 1; k < g.size(); ++k) {
            if (g[k].GetItemType() == ItemType::Gem) gems.Quantity += g[k].Quantity();
            if (g[k].GetItemType() == ItemType::Crystal) crystals.Quantity += g[k].Quantity();
        }
    }
    if (auto* c = gemItemUI.Get()) c->DisplayReward(gems);
    if (auto* c = crystalItemUI.Get()) c->DisplayReward(crystals);
    auto product = InvestProduct();
    if (auto* p = priceLb.Get()) p->SetText(product ? product->GetLocalPrice() : std::string());
    SetBuyButtonState(buyBtn.Get(), BaseUser::Instance().ShopData().CheckCanBuyInvest());
    if (auto* v = vipBonusUI.Get()) v->SetData(product ? product->vipPoint : 0.0f);
}

void RequireBuyInvestScene::OnClickBuy() {
    if (!BaseUser::Instance().ShopData().CheckCanBuyInvest()) return;
    auto product = InvestProduct();
    if (!product) return;
    engine::Ref<RequireBuyInvestScene> self(this);
    ShopService::Instance().BuyInvest(product.get(), [self](bool ok) {
        if (!ok) return;
        if (auto* s = self.Get()) s->LoadUI();
        if (HudTextManager* h = HudTextManager::Instance()) h->ShowGiftText(T("worldmap/invest_name") + " x1", {0, 0}, 150, 1);
        PostWorldMapBadge();
    });
}

void RequireBuyInvestScene::OnClickShowFullRewardList() {
    if (auto* m = NxSceneManager::Instance()) m->PopUp(InvestScene::SCENE_NAME);
}

namespace Offers {

LocalData::GiftList ReceiveInvestToday() {
    auto& user = BaseUser::Instance();
    ShopData& shop = user.ShopData();
    if (!shop.CheckCanReceiveInvest()) return {};
    const auto days = InvestDays();
    const int index = InvestScene::IndexCurrent(shop.NumberInvestRemain());
    if (index >= int(days.size())) return {};
    const LocalData::GiftList gifts = ToGifts(days[size_t(index)]->GetGifts());
    // The day's gifts, one day fewer to go and today's payout taken: one commit.
    RewardUtils::AddData(gifts, true, "invest", std::to_string(index), false);
    shop.SetNumberInvestRemain(shop.NumberInvestRemain() - 1);
    user.Daily().SetCanReceiveInvest(false);
    CommitShopPurchase();
    PostWorldMapBadge();
    return gifts;
}

void OpenInvest() {
    auto* m = NxSceneManager::Instance();
    if (!m) return;
    if (BaseUser::Instance().ShopData().CheckCanBuyInvest()) {
        m->PopUp(RequireBuyInvestScene::SCENE_NAME);
        return;
    }
    TimeManager::Instance().ExecuteIfSyncedTime([] {
        const LocalData::GiftList paid = ReceiveInvestToday();
        if (!paid.empty()) PopUpUtils::ShowGiftPopup(paid);
        else if (auto* mm = NxSceneManager::Instance()) mm->PopUp(InvestScene::SCENE_NAME);
    });
}

void Register() {
    NxApplication::RegisterControllers<FirstIAPPopupScene, InvestScene, RequireBuyInvestScene>();
}

} // namespace Offers
