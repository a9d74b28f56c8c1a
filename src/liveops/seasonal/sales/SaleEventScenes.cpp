#include "liveops/seasonal/sales/SaleEventScenes.h"

#include <algorithm>

#include "data/hub/BaseData.h"
#include "data/hub/PathImageUtils.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "meta/heroroom/SelectedHeroUI.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "foundation/core/Log.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/hub/EventScene.h"
#include "liveops/seasonal/SeasonalViews.h"
#include "liveops/seasonal/sales/SaleIcons.h"
#include "meta/shop/rewards/ItemTypeCells.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/ShopScene.h"
#include "state/framework/SaveAtOnce.h"
#include "state/progress/Info.h"
#include "state/records/EventData.h"
#include "state/shop/DataUtils.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
std::string T(std::string_view key) { return LocalizeUtils::GetText(key); }

constexpr int kZerovor = 12;

LocalizeItem Item(const LocalData::GiftItem& g) { return LocalizeItem{g.Type, g.Id, g.Quantity}; }

std::string GiftLines(const LocalData::GiftList& gifts) {
    std::string out;
    for (const auto& g : gifts) {
        if (!out.empty()) out += "\n";
        out += LocalizeUtils::GetDescription(Item(g));
    }
    return out;
}

std::string GiftIcon(const LocalData::GiftItem& g) { return SaleIcons::GiftIcon(g.GetItemType(), g.Id); }

// A reward cell showing a gift with the sales' pictures.
void ShowGift(RewardItemUI* v, const LocalData::GiftItem& g) {
    if (!v) return;
    v->SetData(g);
    if (auto* i = v->image.Get()) {
        i->SetSprite(GiftIcon(g));
        i->SetPreserveAspect(true);
    }
}

void SetCaption(engine::ui::Button* b, const std::string& text) {
    if (!b) return;
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetText(text);
}

engine::ui::Button* Btn(Object* parent, const std::string& name, const std::string& label, engine::Vec2 size, engine::Vec2 pos,
                        engine::Color color = {0.2f, 0.55f, 0.3f, 1}, int font = 22) {
    auto* b = ScreenWidgets::Button(parent, name, label, size, pos, color);
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetFontSize(font);
    return b;
}

void PostReloadNotify() {
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), EventID::OnReloadNotifyEvent);
}

TimeRemainUI* Countdown(Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 pos, int font) {
    auto* lb = ScreenWidgets::Label(parent, name, "", size, pos, font);
    auto* t = lb->gameObject()->AddComponent<TimeRemainUI>();
    t->TimeLb = lb;
    return t;
}

template <class R>
R* Record(int type) {
    return dynamic_cast<R*>(EventRecords::Get(type));
}
} // namespace

ZerovorPreLaunchEventData* ZerovorPreLaunchRecord() { return Record<ZerovorPreLaunchEventData>(33); }
ZerovorLaunchEventData* ZerovorLaunchRecord() { return Record<ZerovorLaunchEventData>(34); }

std::vector<SaleBundleRow> SaleBundleRows(LocalDataType table) {
    std::vector<SaleBundleRow> out;
    BaseData& hub = BaseData::Instance();
    if (!hub.HasLocalData(table)) return out;
    if (auto all = hub.GetAllLocalData<SaleBundleItemData>(table))
        for (const auto& r : *all)
            if (r && r->NumberItem() > 0) out.push_back(r);
    return out;
}

int SaleOffPercent(const ShopItemData& b) {
    if (b.pricePrevious() <= 0) return 0;
    return static_cast<int>((b.pricePrevious() - b.price()) * 100.0f / b.pricePrevious());
}

// ---- the two sales ----

const SaleEventConfig& SaleEventConfig::BlackFriday() {
    static const SaleEventConfig c{31,
                                   BlackFridayEventScene::SCENE_NAME,
                                   LocalDataType::BLACK_FRIDAY_BUNDLE,
                                   ItemType::BlackFridarPersonal,
                                   {ItemType::BlackFridayLimitedHero, ItemType::BlackFridayLimitedSkin, ItemType::BlackFridayLimitedOther},
                                   "event/black_friday_info",
                                   "event/black_friday_title",
                                   &ShopService::BuyBlackFriday};
    return c;
}

const SaleEventConfig& SaleEventConfig::FlashSale() {
    static const SaleEventConfig c{47,
                                   FlashSaleScene::SCENE_NAME,
                                   LocalDataType::FLASH_SALE_BUNDLE,
                                   ItemType::FLASH_SALE_PERSONAL,
                                   {ItemType::FLASH_SALE_LIMITED_HERO, ItemType::FLASH_SALE_LIMITED_SKIN, ItemType::FLASH_SALE_LIMITED_OTHER},
                                   "event/flash_sale_info",
                                   "event/flash_sale_title",
                                   &ShopService::BuyFlashSale};
    return c;
}

BlackFridayEventData* SaleEventConfig::Record() const { return ::Record<BlackFridayEventData>(personalType); }
std::vector<SaleBundleRow> SaleEventConfig::Rows() const { return SaleBundleRows(table); }

// ---- personal tab ----

std::string BlackFridayPersonal::GetDescriptionInfo() const { return T(config->infoKey); }

void BlackFridayPersonal::LoadData() {
    eventData = config->Record();
    bundle = nullptr;
    for (const SaleBundleRow& r : config->Rows())
        if (r->GetItemType() == config->personalItem) {
            bundle = r;
            break;
        }
    if (!bundle || !eventData) {
        if (auto* g = giftLb.Get()) g->SetText(T("event/sale_none"));
        if (auto* b = stateReceiveButtonUI.Get()) b->gameObject()->SetActive(false);
        return;
    }
    const LocalData::GiftList gifts = bundle->GetRawGiftsItemsData(false);
    if (auto* g = giftLb.Get()) g->SetText(GiftLines(gifts));
    for (size_t i = 0; i < listItemViewUI.size(); ++i)
        if (auto* v = listItemViewUI[i].Get()) {
            v->gameObject()->SetActive(i < gifts.size());
            if (i < gifts.size()) ShowGift(v, gifts[i]);
        }
    const bool received = eventData->IsPurchasedBundle(*bundle);
    if (auto* b = stateReceiveButtonUI.Get()) {
        b->gameObject()->SetActive(true);
        SetBuyButtonState(b, eventData->CanPurchaseBundle(*bundle));
        SetCaption(b, received ? LocalizeUtils::GetButtonNameReceived(std::vector<int>{}) : bundle->GetLocalPrice());
    }
    if (auto* p = previousPriceLb.Get()) p->SetText(LocalizeUtils::GetFormattedText("event/previous_price", bundle->GetPreviousLocalPrice()));
    if (auto* s = saleOffLb.Get()) s->SetText(LocalizeUtils::GetFormattedText("event/sale_off", SaleOffPercent(*bundle)));
}

void BlackFridayPersonal::OnClickBuyBtn() {
    if (!bundle || !eventData || !eventData->CanPurchaseBundle(*bundle)) return;
    engine::Ref<BlackFridayPersonal> self(this);
    SaleBundleRow b = bundle;
    const SaleEventConfig* c = config;
    RewardUtils::CheckGifts(b->GetGifts(), [self, b, c](bool ok, const LocalData::GiftList&) {
        if (!ok) return;
        (ShopService::Instance().*(c->buy))(b.get(), [self](bool success, const LocalData::GiftList& items) {
            if (!success) return;
            if (auto* s = self.Get()) s->LoadData();
            PopUpUtils::ShowGiftPopup(items);
            PostReloadNotify();
        });
    });
}

// ---- limited tab ----

void BlackFridayLimitedRowItemUI::SetData(const BlackFridayEventData& record, std::vector<SaleBundleRow> localData,
                                          std::function<void(SaleBundleRow)> click) {
    onClick = std::move(click);
    std::stable_partition(localData.begin(), localData.end(), [&](const SaleBundleRow& b) { return record.CanPurchaseBundle(*b); });
    shown = std::move(localData);
    engine::Ref<BlackFridayLimitedRowItemUI> self(this);
    for (size_t i = 0; i < itemsUI.size(); ++i) {
        ItemViewUI* v = itemsUI[i].Get();
        if (!v) continue;
        v->SetActive(i < shown.size());
        if (i >= shown.size()) continue;
        const SaleBundleItemData& b = *shown[i];
        std::vector<int> types;
        for (const auto& g : b.GetRawGiftsItemsData(false)) types.push_back(g.Type);
        ItemViewShopItemData cell(shown[i], 0, record.CanPurchaseBundle(b), record.IsPurchasedBundle(b), {0.45f, 0.45f, 0.45f, 1},
                                  record.NumberPurchasedBundle(b), LocalizeUtils::GetButtonNameReceived(types));
        SaleBundleRow row = shown[i];
        v->SyncData(std::any(cell), ItemViewType::SHOP_ITEM, [self, row](const std::any&) {
            if (auto* s = self.Get(); s && s->onClick) s->onClick(row);
        });
        // The gift in the sales' own pictures (a skin's portrait, a purple tower's guard).
        if (auto* c = dynamic_cast<ItemViewShopItemUI*>(v->itemViewUI.Get()))
            if (ItemViewUI* gift = c->giftItemViewUI.Get(); gift && !b.GetRawGiftsItemsData(false).empty()) {
                const LocalData::GiftItem first = b.GetRawGiftsItemsData(false).front();
                if (IItemView* g = gift->itemViewUI.Get())
                    if (auto* img = g->gameObject()->GetComponentInChildren<engine::ui::Image>()) {
                        img->SetSprite(GiftIcon(first));
                        img->SetPreserveAspect(true);
                    }
            }
    }
}

std::string BlackFridayLimited::GetDescriptionInfo() const { return T(config->infoKey); }

void BlackFridayLimited::LoadData() {
    eventData = config->Record();
    heroes.clear();
    skins.clear();
    others.clear();
    for (const SaleBundleRow& r : config->Rows()) {
        if (r->GetItemType() == config->limitedItems[0]) heroes.push_back(r);
        else if (r->GetItemType() == config->limitedItems[1]) skins.push_back(r);
        else if (r->GetItemType() == config->limitedItems[2]) others.push_back(r);
    }
    if (!eventData) return;
    engine::Ref<BlackFridayLimited> self(this);
    auto click = [self](SaleBundleRow b) {
        if (auto* s = self.Get()) s->HandleOnClick(std::move(b));
    };
    BlackFridayLimitedItemUI* rows = itemUI.Get();
    if (!rows) return;
    if (auto* r = rows->heroItemUI.Get()) r->SetData(*eventData, heroes, click);
    if (auto* r = rows->skinItemUI.Get()) r->SetData(*eventData, skins, click);
    if (auto* r = rows->otherItemUI.Get()) r->SetData(*eventData, others, click);
}

void BlackFridayLimited::HandleOnClick(SaleBundleRow bundle) {
    if (!bundle || !eventData || !eventData->CanPurchaseBundle(*bundle)) return;
    engine::Ref<BlackFridayLimited> self(this);
    (ShopService::Instance().*(config->buy))(bundle.get(), [self](bool success, const LocalData::GiftList& items) {
        if (!success) return;
        PopUpUtils::ShowGiftPopup(items);
        if (auto* s = self.Get()) s->LoadData();
    });
}

// ---- the sale screen ----

void BlackFridayEventScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {1120, 650}, {0, 0}, {0.1f, 0.09f, 0.14f, 0.97f});
    engine::Ref<BlackFridayEventScene> self(this);
    ScreenWidgets::Label(panel, "Title", T(config->titleKey), {600, 50}, {0, 282}, 34);
    auto* info = Btn(panel, "BtnInfo", "?", {50, 50}, {400, 282}, {0.3f, 0.35f, 0.5f, 1});
    info->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnInfo();
    });
    auto* close = Btn(panel, "BtnClose", T("button/btnclose"), {130, 50}, {490, 282}, {0.5f, 0.2f, 0.2f, 1});
    close->gameObject()->AddComponent<ButtonExit>();
    const char* tabKeys[] = {"event/tab_personal", "event/tab_limited"};
    for (int i = 0; i < 2; ++i) {
        auto* b = Btn(panel, "Tab" + std::to_string(i), "", {260, 64}, {-410.0f + 280.0f * float(i), 212}, {0.25f, 0.3f, 0.45f, 1});
        ScreenWidgets::Label(b->gameObject(), "Name", T(tabKeys[i]), {250, 30}, {0, 12}, 22)->SetRaycastTarget(false);
        auto* time = Countdown(b->gameObject(), "Time", {250, 24}, {0, -16}, 16);
        if (auto* t = time->TimeLb.Get()) t->SetRaycastTarget(false);
        tabTimes.emplace_back(time);
        // The hub's tab button: shown while the sale is open, with its countdown (never a badge).
        auto* tab = b->gameObject()->AddComponent<EventTabbarButtonUI>();
        tab->eventType = static_cast<EventType>(config->personalType + i);
        tab->tabGo = b->gameObject();
        auto* badge = ScreenWidgets::Image(b->gameObject(), "Badge", {22, 22}, {115, 22}, {0.95f, 0.2f, 0.2f, 1});
        badge->SetRaycastTarget(false);
        tab->badgeGo = badge->gameObject();
        badge->gameObject()->SetActive(false);
        tab->timeRemainUI = time;
        tabs.emplace_back(tab);
        b->onClick().AddListener([self, i] {
            if (auto* s = self.Get()) s->SelectTab(i);
        });
        tabButtons.emplace_back(b);
    }
    // The personal tab.
    const bool flash = config == &SaleEventConfig::FlashSale();
    Object* p = ScreenWidgets::Stretch(panel, "Personal");
    BlackFridayPersonal* personalUi = flash ? p->AddComponent<FlashSalePersonal>() : p->AddComponent<BlackFridayPersonal>();
    personalUi->config = config;
    personalUi->tabIndex = 0;
    Object* gifts = ScreenWidgets::Stretch(p, "Gifts");
    for (int i = 0; i < 4; ++i)
        personalUi->listItemViewUI.emplace_back(RewardItemUI::Create(gifts, "Gift" + std::to_string(i), {-330.0f + 220.0f * float(i), 60}, false));
    personalUi->giftLb = ScreenWidgets::Label(p, "GiftLb", "", {900, 96}, {0, -82}, 20);
    personalUi->previousPriceLb = ScreenWidgets::Label(p, "PreviousPriceLb", "", {360, 40}, {-200, -168}, 26);
    personalUi->previousPriceLb->SetColor({0.75f, 0.75f, 0.75f, 1});
    personalUi->saleOffLb = ScreenWidgets::Label(p, "SaleOffLb", "", {360, 44}, {200, -168}, 32);
    personalUi->saleOffLb->SetColor({1.0f, 0.82f, 0.2f, 1});
    engine::Ref<BlackFridayPersonal> pref(personalUi);
    auto* buy = Btn(p, "BtnBuy", "", {260, 66}, {0, -245}, {0.2f, 0.55f, 0.3f, 1}, 26);
    buy->onClick().AddListener([pref] {
        if (auto* x = pref.Get()) x->OnClickBuyBtn();
    });
    personalUi->stateReceiveButtonUI = buy;
    personal = personalUi;
    // The limited tab: three rows of shop-row views.
    Object* l = ScreenWidgets::Stretch(panel, "Limited");
    BlackFridayLimited* limitedUi = flash ? l->AddComponent<FlashSaleLimited>() : l->AddComponent<BlackFridayLimited>();
    limitedUi->config = config;
    limitedUi->tabIndex = 1;
    Object* items = ScreenWidgets::Stretch(l, "ItemUI");
    BlackFridayLimitedItemUI* itemUi = flash ? items->AddComponent<FlashSaleLimitedItemUI>() : items->AddComponent<BlackFridayLimitedItemUI>();
    limitedUi->itemUI = itemUi;
    const char* rowKeys[] = {"event/row_heroes", "event/row_skins", "event/row_others"};
    const char* rowNames[] = {"HeroRow", "SkinRow", "OtherRow"};
    engine::Ref<BlackFridayLimitedRowItemUI>* rows[] = {&itemUi->heroItemUI, &itemUi->skinItemUI, &itemUi->otherItemUI};
    for (int r = 0; r < 3; ++r) {
        const float y = 110.0f - 150.0f * float(r);
        Object* row = ScreenWidgets::Stretch(items, rowNames[r]);
        ScreenWidgets::Label(row, "Title", T(rowKeys[r]), {150, 40}, {-470, y}, 24);
        BlackFridayLimitedRowItemUI* ui =
            flash ? row->AddComponent<FlashSaleLimitedRowItemUI>() : row->AddComponent<BlackFridayLimitedRowItemUI>();
        for (int i = 0; i < 4; ++i)
            ui->itemsUI.emplace_back(ItemViewUI::Create(row, "Item" + std::to_string(i), {212, 142}, {-262.0f + 222.0f * float(i), y}));
        *rows[r] = ui;
    }
    limited = limitedUi;
}

void BlackFridayEventScene::OnShow() {
    bool anyOpen = false;
    for (auto& t : tabs)
        if (auto* x = t.Get()) anyOpen = EventHubTabs::Update(*x) || anyOpen;
    if (!anyOpen) Log::Info("[Event] Hide all event");
    auto shown = [this](int i) {
        const EventTabbarButtonUI* t = i >= 0 && i < int(tabs.size()) ? tabs[size_t(i)].Get() : nullptr;
        return t && t->IsActive();
    };
    int pick = shown(activeTab) ? activeTab : -1;
    for (int i = 0; pick < 0 && i < int(tabs.size()); ++i)
        if (shown(i)) pick = i;
    if (pick >= 0) {
        SelectTab(pick);
        return;
    }
    // The sale is over: no tab, no content.
    if (auto* p = personal.Get()) p->gameObject()->SetActive(false);
    if (auto* l = limited.Get()) l->gameObject()->SetActive(false);
}

void BlackFridayEventScene::SelectTab(int index) {
    activeTab = index == 1 ? 1 : 0;
    for (size_t i = 0; i < tabButtons.size(); ++i)
        if (auto* b = tabButtons[i].Get())
            if (auto* img = b->gameObject()->GetComponent<engine::ui::Image>())
                img->SetColor(int(i) == activeTab ? engine::Color{0.85f, 0.55f, 0.15f, 1} : engine::Color{0.25f, 0.3f, 0.45f, 1});
    if (auto* p = personal.Get()) {
        p->gameObject()->SetActive(activeTab == 0);
        if (activeTab == 0) p->LoadData();
    }
    if (auto* l = limited.Get()) {
        l->gameObject()->SetActive(activeTab == 1);
        if (activeTab == 1) l->LoadData();
    }
}

void BlackFridayEventScene::OnInfo() {
    PopUpUtils::ShowNotifyRequireLargePopup(T("popup/title_require"), T(config->infoKey));
}

// ---- hero launch ----

ZerovorGiftType GiftKindOf(ItemType type) {
    if (type == ItemType::Hero || type == ItemType::UnlockTowerPurple) return ZerovorGiftType::LARGE;
    if (type == ItemType::VipPoint) return ZerovorGiftType::NORMAL_YELLOW;
    return ZerovorGiftType::NORMAL;
}

void ZerovorPreLaunchEventScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {1020, 600}, {0, 0}, {0.12f, 0.1f, 0.16f, 0.97f});
    ScreenWidgets::Label(panel, "Title", T("event/prelaunch_title"), {700, 50}, {0, 255}, 34);
    auto* portrait = ScreenWidgets::Image(panel, "Hero", {320, 320}, {-300, 10}, {1, 1, 1, 1});
    portrait->SetSprite(PathUtils::HeroLargeIcon(kZerovor, 0));
    portrait->SetPreserveAspect(true);
    descriptionLb = ScreenWidgets::Label(panel, "DescriptionLb", "", {560, 80}, {170, 170}, 22);
    Object* gifts = ScreenWidgets::Stretch(panel, "Gifts");
    for (int i = 0; i < 3; ++i) {
        auto* g = RewardItemUI::Create(gifts, "Gift" + std::to_string(i), {40.0f + 135.0f * float(i), 40}, false);
        g->gameObject()->SetLocalScale({0.8f, 0.8f});
        giftsUI.emplace_back(g);
    }
    previousPriceLb = ScreenWidgets::Label(panel, "PreviousPriceLb", "", {260, 40}, {60, -90}, 24);
    previousPriceLb->SetColor({0.75f, 0.75f, 0.75f, 1});
    saleOffLb = ScreenWidgets::Label(panel, "SaleOffLb", "", {260, 44}, {300, -90}, 30);
    saleOffLb->SetColor({1.0f, 0.82f, 0.2f, 1});
    timeRemainBuyUI = Countdown(panel, "TimeRemain", {500, 34}, {170, -145}, 22);
    if (auto* t = timeRemainBuyUI->TimeLb.Get()) t->SetColor({0.07f, 0.99f, 0.01f, 1});
    engine::Ref<ZerovorPreLaunchEventScene> self(this);
    auto* buy = Btn(panel, "BtnBuy", "", {260, 64}, {170, -215}, {0.2f, 0.55f, 0.3f, 1}, 26);
    buy->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickBuyBtn();
    });
    stateReceiveButtonUI = buy;
    auto* close = Btn(panel, "BtnClose", T("button/btnclose"), {130, 50}, {430, 255}, {0.5f, 0.2f, 0.2f, 1});
    close->gameObject()->AddComponent<ButtonExit>();
}

void ZerovorPreLaunchEventScene::OnShow() { LoadData(); }

void ZerovorPreLaunchEventScene::LoadData() {
    eventData = ZerovorPreLaunchRecord();
    bundle = nullptr;
    for (const SaleBundleRow& r : SaleBundleRows(LocalDataType::ZEROVOR_PRE_LAUNCH))
        if (r->Id() == 0) bundle = r;
    if (auto* t = timeRemainBuyUI.Get())
        t->SetTimeRemain(eventData ? eventData->TimeRemain() : 0, T("event/time_left_format"), "", TimeRemainFormatType::DDHHMMSS, "");
    if (!bundle) return;
    const int percent = SaleOffPercent(*bundle);
    if (auto* d = descriptionLb.Get()) d->SetText(LocalizeUtils::GetFormattedText("event/prelaunch_description", LocalizeUtils::GetHeroName(kZerovor), percent));
    const LocalData::GiftList gifts = bundle->GetRawGiftsItemsData(false);
    for (size_t i = 0; i < giftsUI.size(); ++i)
        if (auto* v = giftsUI[i].Get()) {
            v->gameObject()->SetActive(i < gifts.size());
            if (i < gifts.size()) ShowGift(v, gifts[i]);
        }
    const bool can = ZerovorPreLaunchEventData::CanPurchaseBundle(*bundle);
    if (auto* b = stateReceiveButtonUI.Get()) {
        SetBuyButtonState(b, can);
        SetCaption(b, can ? bundle->GetLocalPrice() : T("shop/owned"));
    }
    if (auto* p = previousPriceLb.Get()) p->SetText(LocalizeUtils::GetFormattedText("event/previous_price", bundle->GetPreviousLocalPrice()));
    if (auto* s = saleOffLb.Get()) s->SetText(LocalizeUtils::GetFormattedText("event/sale_off", percent));
}

void ZerovorPreLaunchEventScene::OnClickBuyBtn() {
    if (!bundle || !ZerovorPreLaunchEventData::CanPurchaseBundle(*bundle)) return;
    engine::Ref<ZerovorPreLaunchEventScene> self(this);
    SaleBundleRow b = bundle;
    RewardUtils::CheckGifts(b->GetGifts(), [self, b](bool ok, const LocalData::GiftList&) {
        if (!ok) return;
        ShopService::Instance().BuyPreLaunchZerovor(b.get(), [self](bool success, const LocalData::GiftList& items) {
            if (!success) return;
            PopUpUtils::ShowGiftPopup(items);
            if (auto* s = self.Get()) s->LoadData();
        });
    });
}

void ZerovorLaunchBundleItemUI::SetData(const LocalData::GiftItem& item) {
    for (auto& v : giftsUI)
        if (auto* g = v.Get()) g->gameObject()->SetActive(false);
    ZerovorLaunchBundleGiftItemUI* v = giftsUI[static_cast<int>(GiftKindOf(item.GetItemType()))].Get();
    if (!v) return;
    v->gameObject()->SetActive(true);
    if (auto* i = v->iconImg.Get()) i->SetSprite(GiftIcon(item));
    if (auto* n = v->nameLb.Get()) n->SetText(LocalizeUtils::GetDescription(Item(item)));
}

void ZerovorLaunchBundleUI::SetData(SaleBundleRow data, const std::string& bgSprite, const std::string& iconSprite, bool available,
                                    std::function<void(SaleBundleRow)> cb) {
    callback = std::move(cb);
    Data = std::move(data);
    if (!Data) return;
    const LocalData::GiftList gifts = Data->GetRawGiftsItemsData(false);
    for (size_t i = 0; i < giftsUI.size(); ++i)
        if (auto* g = giftsUI[i].Get()) {
            g->gameObject()->SetActive(i < gifts.size());
            if (i < gifts.size()) g->SetData(gifts[i]);
        }
    if (auto* b = bgImg.Get()) b->SetSprite(bgSprite);
    if (auto* i = iconImg.Get()) {
        i->gameObject()->SetActive(!iconSprite.empty());
        i->SetSprite(iconSprite);
    }
    if (auto* u = unavailableLb.Get()) u->gameObject()->SetActive(!available);
    if (auto* b = buttonBuyUI.Get()) {
        b->gameObject()->SetActive(available);
        SetBuyButtonState(b, available);
        SetCaption(b, Data->GetLocalPrice());
    }
}

void ZerovorLaunchEventScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {1180, 660}, {0, 0}, {0.12f, 0.1f, 0.16f, 0.97f});
    ScreenWidgets::Label(panel, "Title", T("event/launch_title"), {700, 50}, {0, 290}, 34);
    chooseBundleLb = ScreenWidgets::Label(panel, "ChooseBundleLb", "", {700, 34}, {0, 248}, 24);
    timeRemainUI = Countdown(panel, "TimeRemain", {500, 30}, {0, 214}, 20);
    if (auto* t = timeRemainUI->TimeLb.Get()) t->SetColor({1, 0.25f, 0.25f, 1});
    auto* close = Btn(panel, "BtnClose", T("button/btnclose"), {130, 50}, {505, 290}, {0.5f, 0.2f, 0.2f, 1});
    close->gameObject()->AddComponent<ButtonExit>();
    for (int i = 0; i < 3; ++i) {
        Object* view = ScreenWidgets::Panel(panel, "Bundle" + std::to_string(i), {360, 400}, {-375.0f + 375.0f * float(i), -60},
                                            {0.2f, 0.17f, 0.26f, 1});
        auto* ui = view->AddComponent<ZerovorLaunchBundleUI>();
        ui->bgImg = ScreenWidgets::Image(view, "Bg", {352, 392}, {0, 0}, {0.55f, 0.5f, 0.65f, 0.35f});
        ui->bgImg->SetRaycastTarget(false);
        ui->iconImg = ScreenWidgets::Image(view, "Icon", {150, 150}, {0, 112}, {1, 1, 1, 1});
        ui->iconImg->SetPreserveAspect(true);
        for (int g = 0; g < 3; ++g) {
            Object* row = ScreenWidgets::Stretch(view, "Gift" + std::to_string(g));
            engine::ui::RectTransform::Of(row)->SetAnchoredPosition({0, 10.0f - 52.0f * float(g)});
            auto* item = row->AddComponent<ZerovorLaunchBundleItemUI>();
            const char* kinds[] = {"Large", "Yellow", "Normal"};
            const engine::Color colors[] = {{1, 1, 1, 1}, {1.0f, 0.85f, 0.3f, 1}, {0.9f, 0.9f, 0.9f, 1}};
            for (int k = 0; k < 3; ++k) {
                Object* kv = ScreenWidgets::Stretch(row, kinds[k]);
                auto* look = kv->AddComponent<ZerovorLaunchBundleGiftItemUI>();
                // The large look (a hero or a purple tower) on a plate of its own.
                if (k == 0) ScreenWidgets::Image(kv, "Plate", {330, 50}, {0, 0}, {0.35f, 0.25f, 0.45f, 1})->SetRaycastTarget(false);
                look->iconImg = ScreenWidgets::Image(kv, "Icon", {k == 0 ? 48.0f : 40.0f, k == 0 ? 48.0f : 40.0f}, {-130, 0}, {1, 1, 1, 1});
                look->iconImg->SetPreserveAspect(true);
                look->nameLb = ScreenWidgets::Label(kv, "Name", "", {250, 44}, {30, 0}, k == 0 ? 20 : 18);
                look->nameLb->SetColor(colors[k]);
                item->giftsUI[k] = look;
            }
            ui->giftsUI.emplace_back(item);
        }
        ui->unavailableLb = ScreenWidgets::Label(view, "UnavailableLb", T("event/bundle_unavailable"), {320, 40}, {0, -158}, 22);
        engine::Ref<ZerovorLaunchBundleUI> uref(ui);
        auto* b = Btn(view, "BtnBuy", "", {220, 56}, {0, -158}, {0.2f, 0.55f, 0.3f, 1}, 24);
        b->onClick().AddListener([uref] {
            auto* u = uref.Get();
            if (u && u->callback) u->callback(u->Data);
        });
        ui->buttonBuyUI = b;
        itemsUI.emplace_back(ui);
    }
}

void ZerovorLaunchEventScene::OnShow() {
    shownOnce_ = true;
    LoadData();
}

void ZerovorLaunchEventScene::OnEnable() {
    if (shownOnce_) LoadData();
}

void ZerovorLaunchEventScene::LoadData() {
    eventData = ZerovorLaunchRecord();
    bundles = SaleBundleRows(LocalDataType::ZEROVOR_LAUNCH);
    if (backgroundsSprite.size() < bundles.size() || bundlesSprite.size() < bundles.size()) {
        backgroundsSprite.clear();
        bundlesSprite.clear();
        for (const SaleBundleRow& b : bundles) {
            backgroundsSprite.push_back(PathUtils::ShopBg(b->Id()));
            bundlesSprite.push_back(PathUtils::HeroLargeIcon(kZerovor, 0));
        }
    }
    engine::Ref<ZerovorLaunchEventScene> self(this);
    for (size_t i = 0; i < itemsUI.size() && i < bundles.size(); ++i) {
        ZerovorLaunchBundleUI* v = itemsUI[i].Get();
        if (!v) continue;
        v->gameObject()->SetActive(true);
        const size_t id = static_cast<size_t>(std::max(0, bundles[i]->Id()));
        v->SetData(bundles[i], id < backgroundsSprite.size() ? backgroundsSprite[id] : "", id < bundlesSprite.size() ? bundlesSprite[id] : "",
                   ZerovorLaunchEventData::CanPurchaseBundle(*bundles[i]), [self](SaleBundleRow b) {
                       if (auto* s = self.Get()) s->HandleOnClick(std::move(b));
                   });
    }
    if (auto* c = chooseBundleLb.Get()) c->SetText(LocalizeUtils::GetFormattedText("event/choose_of_bundle", 1, int(bundles.size())));
    if (auto* t = timeRemainUI.Get())
        t->SetTimeRemain(eventData ? eventData->TimeRemain() : 0, T("event/time_left_format"), "", TimeRemainFormatType::DDHHMMSS, "");
}

void ZerovorLaunchEventScene::HandleOnClick(SaleBundleRow bundle) {
    if (!bundle || !ZerovorLaunchEventData::CanPurchaseBundle(*bundle)) return;
    NxSceneManager* m = NxSceneManager::Instance();
    if (DataUtils::FindZerovorLaunchSelectedHero(*bundle)) {
        engine::Ref<ZerovorLaunchEventScene> self(this);
        if (m)
            m->PopUp(ZerovorLaunchSelectHeroScene::SCENE_NAME, bundle, {}, NxCallBackDelegate([self](NxController*) {
                         if (auto* s = self.Get()) s->LoadData();
                     }));
        return;
    }
    engine::Ref<ZerovorLaunchEventScene> self(this);
    ShopService::Instance().BuyLaunchZerovor(bundle.get(), [self](bool success, const LocalData::GiftList& items) {
        if (!success) return;
        PopUpUtils::ShowGiftPopup(items);
        if (auto* s = self.Get()) s->LoadData();
    });
}

void ZerovorLaunchSelectHeroScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {940, 580});
    ScreenWidgets::Label(panel, "Title", T("event/choose_heroes_title"), {800, 50}, {0, 250}, 32);
    descriptionLb = ScreenWidgets::Label(panel, "DescriptionLb", "", {860, 40}, {0, 205}, 22);
    selectedHeroUI = SelectedHeroUI::Create(panel, "SelectedHeroUI", 0, 860, {0, 20});
    giftLb = ScreenWidgets::Label(panel, "GiftLb", "", {860, 70}, {0, -160}, 20);
    engine::Ref<ZerovorLaunchSelectHeroScene> self(this);
    auto* buy = Btn(panel, "BtnBuy", "", {240, 60}, {-130, -240}, {0.2f, 0.55f, 0.3f, 1}, 24);
    buy->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickBuyBtn();
    });
    buyBtnUI = buy;
    auto* close = Btn(panel, "BtnClose", T("button/btnclose"), {200, 60}, {130, -240}, {0.5f, 0.2f, 0.2f, 1});
    close->gameObject()->AddComponent<ButtonExit>();
}

void ZerovorLaunchSelectHeroScene::OnSet(const std::any& d) {
    data = nullptr;
    if (const auto* p = std::any_cast<SaleBundleRow>(&d)) data = *p;
    else if (const auto* q = std::any_cast<std::shared_ptr<SaleBundleItemData>>(&d)) data = *q;
    LoadData();
}

void ZerovorLaunchSelectHeroScene::LoadData() {
    eventData = ZerovorLaunchRecord();
    chosen.clear();
    candidates.clear();
    if (!data) return;
    auto gift = DataUtils::FindZerovorLaunchSelectedHero(*data);
    numberSelected = gift ? gift->Quantity : 0;
    std::vector<Data::HeroItem*> heroes = BaseUser::Instance().InfoData().GetListHeroNotUnlock({kZerovor});
    for (Data::HeroItem* h : heroes)
        if (h) candidates.push_back(h->Id);
    engine::Ref<ZerovorLaunchSelectHeroScene> self(this);
    if (SelectedHeroUI* strip = selectedHeroUI.Get()) {
        strip->SetSlotCount(numberSelected);
        strip->SetData(numberSelected, [self] {
            if (auto* s = self.Get()) s->OnSlotChange();
        }, heroes);
        chosen = strip->GetHeroesIdSelected();
    }
    if (auto* g = giftLb.Get()) g->SetText(GiftLines(data->GetRawGiftsItemsData(false)));
    if (auto* d = descriptionLb.Get())
        d->SetText(LocalizeUtils::GetFormattedText("shop/salebundle_condition_13", numberSelected));
    UpdateButton();
}

void ZerovorLaunchSelectHeroScene::ToggleHero(int heroId) {
    if (SelectedHeroUI* strip = selectedHeroUI.Get()) strip->Select(heroId);
}

void ZerovorLaunchSelectHeroScene::OnSlotChange() {
    chosen = selectedHeroUI ? selectedHeroUI->GetHeroesIdSelected() : std::vector<int>{};
    UpdateButton();
}

void ZerovorLaunchSelectHeroScene::UpdateButton() {
    if (auto* b = buyBtnUI.Get()) {
        SetBuyButtonState(b, numberSelected > 0 && int(chosen.size()) == numberSelected);
        SetCaption(b, data ? data->GetLocalPrice() : "");
    }
}

void ZerovorLaunchSelectHeroScene::OnClickBuyBtn() {
    if (!data) return;
    if (int(chosen.size()) < numberSelected) {
        PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetFormattedText("shop/salebundle_condition_13", numberSelected));
        return;
    }
    if (!ZerovorLaunchEventData::CanPurchaseBundle(*data)) return;
    if (auto* m = NxSceneManager::Instance()) m->ShowLoading();
    if (eventData) {
        eventData->ClearHeroSelected();
        for (int id : chosen) {
            eventData->AddHeroSelected(id);
            SaveRecordsAtOnce({&BaseUser::Instance().EventData()});
        }
    }
    Invoke::InvokeProxy::Iinvoke().Invoke(this, &ZerovorLaunchSelectHeroScene::BuyAfterDelay, TIME_DELAY_BUY);
}

void ZerovorLaunchSelectHeroScene::BuyAfterDelay() {
    NxSceneManager* m = NxSceneManager::Instance();
    if (!eventData || eventData->HeroesIdSelected().empty() || !data) {
        if (m) m->HideLoading();
        return;
    }
    engine::Ref<ZerovorLaunchSelectHeroScene> self(this);
    ShopService::Instance().BuyLaunchZerovor(data.get(), [self](bool success, const LocalData::GiftList& items) {
        if (NxSceneManager* mm = NxSceneManager::Instance()) mm->HideLoading();
        auto* s = self.Get();
        if (!success) {
            if (s && s->eventData) s->eventData->ClearHeroSelected();
            return;
        }
        PopUpUtils::ShowGiftPopup(items, {}, [self] {
            if (auto* x = self.Get()) {
                x->LoadData();
                if (NxSceneManager* mm = NxSceneManager::Instance()) mm->Close();
            }
        });
    });
}

namespace SaleEventScenes {

void Register() {
    NxApplication::RegisterController<BlackFridayEventScene>(BlackFridayEventScene::SCENE_NAME);
    NxApplication::RegisterController<FlashSaleScene>(FlashSaleScene::SCENE_NAME);
    NxApplication::RegisterController<ZerovorPreLaunchEventScene>(ZerovorPreLaunchEventScene::SCENE_NAME);
    NxApplication::RegisterController<ZerovorLaunchEventScene>(ZerovorLaunchEventScene::SCENE_NAME);
    NxApplication::RegisterController<ZerovorLaunchSelectHeroScene>(ZerovorLaunchSelectHeroScene::SCENE_NAME);
}

LocalData::GiftList LaunchBundleGifts(const SaleBundleItemData& bundle, const ZerovorLaunchEventData* record) {
    LocalData::GiftList gifts = bundle.GetGifts();
    if (!record) return gifts;
    auto& heroes = const_cast<ZerovorLaunchEventData*>(record)->HeroesIdSelected();
    LocalData::GiftList out;
    for (const LocalData::GiftItem& g : gifts) {
        const bool choice = g.GetItemType() == ItemType::SpecialItem && g.Id == DataUtils::SPECIAL_SELECT_HERO_ID;
        if (choice && !heroes.empty() && int(heroes.size()) == g.Quantity) {
            for (const Data::BaseItem& h : heroes) out.emplace_back(h.Id, 1, ItemType::Hero);
            continue;
        }
        out.push_back(g);
    }
    return out;
}

} // namespace SaleEventScenes
