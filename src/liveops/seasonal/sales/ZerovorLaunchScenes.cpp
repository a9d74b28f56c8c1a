/*
 * Builds and drives three popups that sell hero bundles: a single pre-launch offer, a launch scene
 * with three bundles side by side, and a hero picker for launch bundles that contain a hero of the
 * player's choice. Awake builds the widgets in code, and LoadData fills them from the event record
 * and the sale rows, running again after a purchase so that prices and states are current. A
 * pressed launch bundle goes straight to ShopService or, when it holds a choice, to the picker.
 * The picker writes the chosen heroes into the launch record before it buys, and LaunchBundleGifts
 * at the end turns that recorded choice into concrete hero gifts.
 */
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

#include "liveops/seasonal/sales/SaleSceneHelpers.h"

using engine::Object;
using namespace SaleSceneHelpers;

// ---- hero launch ----

ZerovorGiftType GiftKindOf(ItemType type) {
    if (type == ItemType::Hero || type == ItemType::UnlockTowerPurple) return ZerovorGiftType::LARGE;
    if (type == ItemType::VipPoint) return ZerovorGiftType::NORMAL_YELLOW;
    return ZerovorGiftType::NORMAL;
}

// Creates the widgets with empty texts; LoadData supplies what depends on the row and the record.
// The three gift cells stand 135 apart, at x 40, 175 and 310.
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
    // The listener holds a Ref instead of a raw pointer and tests Get() at the press, because the
    // button's callback may run when the scene no longer exists.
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

// Can be called repeatedly: it refetches the record and the row with id 0, then overwrites what
// the widgets show. Without such a row the method stops after the countdown, and the remaining
// widgets keep their previous contents.
void ZerovorPreLaunchEventScene::LoadData() {
    eventData = ZerovorPreLaunchRecord();
    bundle = nullptr;
    for (const SaleBundleRow& r : SaleBundleRows(LocalDataType::ZEROVOR_PRE_LAUNCH))
        if (r->Id() == 0) bundle = r;
    // Set before the bundle check so that the countdown is right even when no row is found;
    // without a record it gets 0.
    if (auto* t = timeRemainBuyUI.Get())
        t->SetTimeRemain(eventData ? eventData->TimeRemain() : 0, T("event/time_left_format"), "", TimeRemainFormatType::DDHHMMSS, "");
    if (!bundle) return;
    // Computed once and used in both the description and the sale label, so the two can't
    // disagree.
    const int percent = SaleOffPercent(*bundle);
    if (auto* d = descriptionLb.Get()) d->SetText(LocalizeUtils::GetFormattedText("event/prelaunch_description", LocalizeUtils::GetHeroName(kZerovor), percent));
    const LocalData::GiftList gifts = bundle->GetRawGiftsItemsData(false);
    // The three cells are reused: with two gifts, cells 0 and 1 are filled and cell 2 is hidden. A
    // fourth gift would have no cell and would not be drawn.
    for (size_t i = 0; i < giftsUI.size(); ++i)
        if (auto* v = giftsUI[i].Get()) {
            v->gameObject()->SetActive(i < gifts.size());
            if (i < gifts.size()) ShowGift(v, gifts[i]);
        }
    // One answer drives both the button's state and its caption, which shows the price while the
    // bundle can be bought and the owned text afterwards.
    const bool can = ZerovorPreLaunchEventData::CanPurchaseBundle(*bundle);
    if (auto* b = stateReceiveButtonUI.Get()) {
        SetBuyButtonState(b, can);
        SetCaption(b, can ? bundle->GetLocalPrice() : T("shop/owned"));
    }
    if (auto* p = previousPriceLb.Get()) p->SetText(LocalizeUtils::GetFormattedText("event/previous_price", bundle->GetPreviousLocalPrice()));
    if (auto* s = saleOffLb.Get()) s->SetText(LocalizeUtils::GetFormattedText("event/sale_off", percent));
}

// Checks the purchase condition again at the press, since the button's look dates from the last
// LoadData. The purchase then takes two asynchronous steps: the gift check must succeed before the
// store is called.
void ZerovorPreLaunchEventScene::OnClickBuyBtn() {
    if (!bundle || !ZerovorPreLaunchEventData::CanPurchaseBundle(*bundle)) return;
    engine::Ref<ZerovorPreLaunchEventScene> self(this);
    // A copy of the row is captured so that the purchase keeps the bundle that was pressed, even
    // if LoadData replaces the member or the scene goes away before the gift check answers.
    SaleBundleRow b = bundle;
    RewardUtils::CheckGifts(b->GetGifts(), [self, b](bool ok, const LocalData::GiftList&) {
        if (!ok) return;
        ShopService::Instance().BuyPreLaunchZerovor(b.get(), [self](bool success, const LocalData::GiftList& items) {
            if (!success) return;
            PopUpUtils::ShowGiftPopup(items);
            // The gift popup above doesn't depend on the scene and opens even if the scene is
            // gone; the reload needs it and is skipped then.
            if (auto* s = self.Get()) s->LoadData();
        });
    });
}

// Shows one gift in one of three prebuilt looks, picked by GiftKindOf. A hero lights the large
// look, VIP points the yellow one, other items the normal one.
void ZerovorLaunchBundleItemUI::SetData(const LocalData::GiftItem& item) {
    // The row is refilled on reload, so the look from the previous gift has to be switched off
    // first, or two looks would overlap.
    for (auto& v : giftsUI)
        if (auto* g = v.Get()) g->gameObject()->SetActive(false);
    ZerovorLaunchBundleGiftItemUI* v = giftsUI[static_cast<int>(GiftKindOf(item.GetItemType()))].Get();
    if (!v) return;
    v->gameObject()->SetActive(true);
    if (auto* i = v->iconImg.Get()) i->SetSprite(GiftIcon(item));
    if (auto* n = v->nameLb.Get()) n->SetText(LocalizeUtils::GetDescription(Item(item)));
}

// Fills one bundle panel. The callback and the row are stored before the null check, so a press
// uses the newest pair, while a null row leaves the visuals as they were.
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
        // A bundle without an icon path hides the image object, so no blank square is left on the
        // panel.
        i->gameObject()->SetActive(!iconSprite.empty());
        i->SetSprite(iconSprite);
    }
    // The label and the buy button share one spot on the panel, so exactly one of them is made
    // visible, depending on `available`.
    if (auto* u = unavailableLb.Get()) u->gameObject()->SetActive(!available);
    if (auto* b = buttonBuyUI.Get()) {
        b->gameObject()->SetActive(available);
        SetBuyButtonState(b, available);
        SetCaption(b, Data->GetLocalPrice());
    }
}

// Builds the whole tree of three bundles, three gift rows in each and three looks in each row.
// LoadData later fills and toggles these objects and creates none.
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
        // Panels are 360 wide with centres 375 apart, at x -375, 0 and 375, which leaves a gap of
        // 15 and keeps the outer edges at 555 from the centre, inside the 1180 wide parent.
        Object* view = ScreenWidgets::Panel(panel, "Bundle" + std::to_string(i), {360, 400}, {-375.0f + 375.0f * float(i), -60},
                                            {0.2f, 0.17f, 0.26f, 1});
        auto* ui = view->AddComponent<ZerovorLaunchBundleUI>();
        ui->bgImg = ScreenWidgets::Image(view, "Bg", {352, 392}, {0, 0}, {0.55f, 0.5f, 0.65f, 0.35f});
        ui->bgImg->SetRaycastTarget(false);
        ui->iconImg = ScreenWidgets::Image(view, "Icon", {150, 150}, {0, 112}, {1, 1, 1, 1});
        ui->iconImg->SetPreserveAspect(true);
        for (int g = 0; g < 3; ++g) {
            Object* row = ScreenWidgets::Stretch(view, "Gift" + std::to_string(g));
            // Rows sit at y 10, -42 and -94; the step of 52 clears the 50 high plate of the large
            // look.
            engine::ui::RectTransform::Of(row)->SetAnchoredPosition({0, 10.0f - 52.0f * float(g)});
            auto* item = row->AddComponent<ZerovorLaunchBundleItemUI>();
            // The position in these two arrays is the index k stored in `giftsUI` below, and
            // SetData looks it up by the enum value. Reordering them without the enum would draw
            // gifts in the wrong look.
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
        // Reads `callback` and `Data` at the press instead of capturing them, so the listener is
        // added once here and SetData can swap both on later reloads.
        b->onClick().AddListener([uref] {
            auto* u = uref.Get();
            if (u && u->callback) u->callback(u->Data);
        });
        ui->buttonBuyUI = b;
        itemsUI.emplace_back(ui);
    }
}

// The flag lets OnEnable tell a first activation from a later one: OnEnable loads nothing until
// the scene has been shown once, then refreshes whenever it is enabled again.
void ZerovorLaunchEventScene::OnShow() {
    shownOnce_ = true;
    LoadData();
}

void ZerovorLaunchEventScene::OnEnable() {
    if (shownOnce_) LoadData();
}

// Rereads the record and the rows and refills the panels; it serves the first show, re-enabling
// and the end of a purchase alike.
void ZerovorLaunchEventScene::LoadData() {
    eventData = ZerovorLaunchRecord();
    bundles = SaleBundleRows(LocalDataType::ZEROVOR_LAUNCH);
    // The sprite paths are kept between calls and rebuilt when either list is shorter than the
    // rows, for example on the first load, when both are empty.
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
        // Sprites are read by bundle id, while the lists are filled in row order, so ids are
        // expected to run 0, 1, 2 in that order. A negative id is clamped to 0 before the unsigned
        // cast, which would otherwise turn it into a huge index; an id past the end gives an empty
        // path.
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

// Takes one of two routes. A bundle with a hero choice opens the picker, which does its own
// buying; other bundles are bought here directly.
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

// std::any_cast matches the exact stored type and doesn't convert between pointer types, so both
// forms of row pointer are tried. Other data leaves `data` null, and LoadData then stops early.
void ZerovorLaunchSelectHeroScene::OnSet(const std::any& d) {
    data = nullptr;
    if (const auto* p = std::any_cast<SaleBundleRow>(&d)) data = *p;
    else if (const auto* q = std::any_cast<std::shared_ptr<SaleBundleItemData>>(&d)) data = *q;
    LoadData();
}

// Resets the choice and rebuilds the strip of locked heroes. The number of slots is the Quantity
// of the bundle's choice gift, or 0 without one, which keeps the buy button off.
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
        // Taken back from the strip after it is filled, so that `chosen` agrees with what the
        // strip shows from the start.
        chosen = strip->GetHeroesIdSelected();
    }
    if (auto* g = giftLb.Get()) g->SetText(GiftLines(data->GetRawGiftsItemsData(false)));
    if (auto* d = descriptionLb.Get())
        d->SetText(LocalizeUtils::GetFormattedText("shop/salebundle_condition_13", numberSelected));
    UpdateButton();
}

// Leaves `chosen` alone: the strip owns the selection, and OnSlotChange, handed to it in LoadData,
// copies it over.
void ZerovorLaunchSelectHeroScene::ToggleHero(int heroId) {
    if (SelectedHeroUI* strip = selectedHeroUI.Get()) strip->Select(heroId);
}

void ZerovorLaunchSelectHeroScene::OnSlotChange() {
    chosen = selectedHeroUI ? selectedHeroUI->GetHeroesIdSelected() : std::vector<int>{};
    UpdateButton();
}

// Enables buying on an exact match. With two slots, one chosen hero keeps the button off and two
// turn it on; zero slots keep it off as well.
void ZerovorLaunchSelectHeroScene::UpdateButton() {
    if (auto* b = buyBtnUI.Get()) {
        SetBuyButtonState(b, numberSelected > 0 && int(chosen.size()) == numberSelected);
        SetCaption(b, data ? data->GetLocalPrice() : "");
    }
}

// First half of the purchase: validates, raises the loading screen, records the heroes and
// schedules BuyAfterDelay. From ShowLoading on, the second half is responsible for taking the
// loading screen down.
void ZerovorLaunchSelectHeroScene::OnClickBuyBtn() {
    if (!data) return;
    if (int(chosen.size()) < numberSelected) {
        PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetFormattedText("shop/salebundle_condition_13", numberSelected));
        return;
    }
    if (!ZerovorLaunchEventData::CanPurchaseBundle(*data)) return;
    if (auto* m = NxSceneManager::Instance()) m->ShowLoading();
    if (eventData) {
        // Heroes left from an earlier attempt are removed first; otherwise the recorded count
        // could exceed the gift's Quantity and LaunchBundleGifts would not replace the choice.
        eventData->ClearHeroSelected();
        for (int id : chosen) {
            eventData->AddHeroSelected(id);
            SaveRecordsAtOnce({&BaseUser::Instance().EventData()});
        }
    }
    Invoke::InvokeProxy::Iinvoke().Invoke(this, &ZerovorLaunchSelectHeroScene::BuyAfterDelay, TIME_DELAY_BUY);
}

// Second half of the purchase. Both the early return and the store's answer hide the loading
// screen; a new exit added here must do the same.
void ZerovorLaunchSelectHeroScene::BuyAfterDelay() {
    NxSceneManager* m = NxSceneManager::Instance();
    // Also catches the case where the first half had no record to write to: it schedules this call
    // anyway, and the purchase ends here without reaching the store.
    if (!eventData || eventData->HeroesIdSelected().empty() || !data) {
        if (m) m->HideLoading();
        return;
    }
    engine::Ref<ZerovorLaunchSelectHeroScene> self(this);
    ShopService::Instance().BuyLaunchZerovor(data.get(), [self](bool success, const LocalData::GiftList& items) {
        if (NxSceneManager* mm = NxSceneManager::Instance()) mm->HideLoading();
        auto* s = self.Get();
        if (!success) {
            // A failed purchase drops the recorded heroes but keeps `chosen`, so another press
            // writes the same choice again.
            if (s && s->eventData) s->eventData->ClearHeroSelected();
            return;
        }
        // Reloading and closing are left to the gift popup's own callback, so the picker isn't
        // closed straight after the popup is opened.
        PopUpUtils::ShowGiftPopup(items, {}, [self] {
            if (auto* x = self.Get()) {
                x->LoadData();
                if (NxSceneManager* mm = NxSceneManager::Instance()) mm->Close();
            }
        });
    });
}

namespace SaleEventScenes {

// Returns the bundle's gifts with the choice gift replaced by the recorded heroes. With Quantity 2
// and heroes 5 and 7 recorded, that gift becomes two hero gifts of one each, in the same place in
// the list. Without a record the list is returned unchanged.
LocalData::GiftList LaunchBundleGifts(const SaleBundleItemData& bundle, const ZerovorLaunchEventData* record) {
    LocalData::GiftList gifts = bundle.GetGifts();
    if (!record) return gifts;
    // The const is cast away to call the accessor; the list is just read here and must stay
    // unmodified.
    auto& heroes = const_cast<ZerovorLaunchEventData*>(record)->HeroesIdSelected();
    LocalData::GiftList out;
    for (const LocalData::GiftItem& g : gifts) {
        const bool choice = g.GetItemType() == ItemType::SpecialItem && g.Id == DataUtils::SPECIAL_SELECT_HERO_ID;
        // A partial or oversized choice is not expanded: one hero recorded for a Quantity of 2
        // leaves the original choice gift in the list.
        if (choice && !heroes.empty() && int(heroes.size()) == g.Quantity) {
            for (const Data::BaseItem& h : heroes) out.emplace_back(h.Id, 1, ItemType::Hero);
            continue;
        }
        out.push_back(g);
    }
    return out;
}

} // namespace SaleEventScenes
