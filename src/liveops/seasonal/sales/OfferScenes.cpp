/*
 * Builds the widgets of three popups in Awake and fills them later from event or shop records. The
 * two sale popups share a base class that lays out the panel, handles the switch and both exits,
 * and gets its record from the subclass through Record(). The tower offer works on its own: OnSet
 * finds the bundle row and the player's shop data, Fill shows them, and a successful purchase
 * comes back through a callback that runs Fill again. Record pointers stay null until OnSet or
 * OnShow has run, so the methods that use them test them first.
 */
#include "liveops/seasonal/sales/OfferScenes.h"

#include "data/hub/BaseData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Constants.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/HudTextManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/framework/EventRecords.h"
#include "meta/shop/store/ShopScene.h"
#include "meta/shop/store/ShopService.h"
#include "meta/shop/vip/VipScene.h"
#include "state/shop/DataUtils.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
std::string T(std::string_view key) { return LocalizeUtils::GetText(key); }
constexpr int kCrystalTab = 1;

// The default colour is the green of the confirming buttons; the close buttons pass their own red.
// The label is looked up again to set its size and may be missing.
engine::ui::Button* Btn(Object* parent, const std::string& name, const std::string& label, engine::Vec2 size, engine::Vec2 pos,
                        engine::Color color = {0.2f, 0.55f, 0.3f, 1}) {
    auto* b = ScreenWidgets::Button(parent, name, label, size, pos, color);
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetFontSize(22);
    return b;
}
} // namespace

// The cast gives null both when no record is found and when the record has another type, so
// callers must test the result.
SpecialOfferData* SpecialOfferRecord() { return dynamic_cast<SpecialOfferData*>(EventRecords::Get(49)); }
CrystalSaleEventData* CrystalSaleRecord() { return dynamic_cast<CrystalSaleEventData*>(EventRecords::Get(54)); }

// ---- the two popups with a "not today" switch ----

Object* SkipTodayPopupScene::Build(const std::string& titleKey, const std::string& textKey) {
    // Called from a subclass's Awake. The panel is returned so that the subclass can place its own
    // widgets on it.
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {760, 500}, {0, 0}, {0.14f, 0.1f, 0.2f, 0.97f});
    ScreenWidgets::Label(panel, "Title", T(titleKey), {700, 50}, {0, 205}, 34);
    auto* icon = ScreenWidgets::Image(panel, "Icon", {150, 150}, {-230, 40}, {1, 1, 1, 1});
    icon->SetSprite("SpentsIcons/crystal_large");
    icon->SetPreserveAspect(true);
    ScreenWidgets::Label(panel, "Text", T(textKey), {420, 150}, {90, 40}, 24);
    Object* box = ScreenWidgets::Panel(panel, "CheckboxDontShow", {38, 38}, {-200, -105}, {0.85f, 0.85f, 0.9f, 1});
    auto* toggle = box->AddComponent<engine::ui::Toggle>();
    auto* tick = ScreenWidgets::Image(box, "Tick", {26, 26}, {0, 0}, {0.15f, 0.65f, 0.2f, 1});
    toggle->SetGraphic(tick);
    ScreenWidgets::Label(panel, "DontShowLb", T("event/dont_show_today"), {380, 36}, {20, -105}, 21);
    // The listeners hold this Ref instead of a bare pointer and ask it again at each event, so an
    // event that comes when the scene is gone does nothing.
    engine::Ref<SkipTodayPopupScene> self(this);
    // The new value passed in is ignored, because UpdateStateCheckBox reads the toggle itself.
    toggle->onValueChanged().AddListener([self](bool) {
        if (auto* s = self.Get()) s->UpdateStateCheckBox();
    });
    checkboxDontShow = toggle;
    auto* shop = Btn(panel, "BtnGoToShop", T("event/go_to_shop"), {240, 64}, {-130, -195});
    shop->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->GoToShopClick();
    });
    auto* close = Btn(panel, "BtnClose", T("button/btnclose"), {200, 64}, {130, -195}, {0.5f, 0.2f, 0.2f, 1});
    close->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickExit();
    });
    return panel;
}

void SkipTodayPopupScene::OnShow() {
    // Looked up at each show, before Fill, which needs it to set the switch.
    record = Record();
    Fill();
}

void SkipTodayPopupScene::Fill() {
    // Set without notifying, as the listener would otherwise treat this fill as a choice by the
    // player. Without a record the switch keeps its present state.
    if (auto* t = checkboxDontShow.Get(); t && record) t->SetIsOnWithoutNotify(record->SkipShowToDay());
}

void SkipTodayPopupScene::UpdateStateCheckBox() {
    auto* t = checkboxDontShow.Get();
    if (!t || !record) return;
    // The record is written only when the switch really differs from it.
    if (t->isOn() != record->SkipShowToDay()) record->SetSkipShowToDay(t->isOn());
}

void SkipTodayPopupScene::TurnOffShowPopup() {
    // Leaves the switch value alone and only hands the record over for saving; the value was
    // already set when the toggle changed. Both exits go through here, whether or not the player
    // touched the switch.
    if (record) record->AddStackSaveData();
}

void SkipTodayPopupScene::OnClickExit() {
    TurnOffShowPopup();
    if (auto* m = NxSceneManager::Instance()) m->Close();
}

void SkipTodayPopupScene::GoToShopClick() {
    TurnOffShowPopup();
    // After the close, nothing here reads a member: the jump to the shop needs only the constant
    // tab.
    if (auto* m = NxSceneManager::Instance()) m->Close(true);
    SceneUtils::GoToShop(kCrystalTab);
}

void SpecialOfferScene::Awake() {
    NxController::Awake();
    Object* panel = Build("event/special_offer_title", "event/special_offer_text");
    titleRatio = ScreenWidgets::Label(panel, "TitleRatio", "", {200, 60}, {-230, 150}, 40);
    titleRatio->SetColor({1.0f, 0.82f, 0.2f, 1});
    auto* glow = ScreenWidgets::Image(panel, "Effect", {240, 240}, {-230, 40}, {1.0f, 0.95f, 0.6f, 0.35f});
    glow->SetSprite(PathUtils::CrystalIcon());
    glow->SetPreserveAspect(true);
    // The glow is only decoration and must not catch clicks.
    glow->SetRaycastTarget(false);
    effect = glow->gameObject();
}

SkipTodayEventData* SpecialOfferScene::Record() const { return SpecialOfferRecord(); }

void SpecialOfferScene::OnShow() {
    // Must be set before the base OnShow, which calls the virtual Fill, and that reads the ratio
    // from this pointer.
    specialOfferData = SpecialOfferRecord();
    SkipTodayPopupScene::OnShow();
    if (auto* e = effect.Get()) e->SetActive(true);
}

void SpecialOfferScene::Fill() {
    // Without offer data the title keeps its earlier text, which is empty at first.
    if (auto* t = titleRatio.Get(); t && specialOfferData && specialOfferData->dataSpecialOffer)
        t->SetText(std::to_string(specialOfferData->dataSpecialOffer->ratio) + "%");
    SkipTodayPopupScene::Fill();
}

void CrystalSaleScene::Awake() {
    NxController::Awake();
    // This popup adds no widgets of its own, so the returned panel is not needed.
    Build("event/crystal_sale_title", "event/crystal_sale_text");
}

SkipTodayEventData* CrystalSaleScene::Record() const { return CrystalSaleRecord(); }

void CrystalSaleScene::OnShow() {
    crystalSaleEventData = CrystalSaleRecord();
    SkipTodayPopupScene::OnShow();
}

// ---- four purple towers ----

void BuyFourTowerPurpleScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {1040, 600}, {0, 0}, {0.12f, 0.1f, 0.18f, 0.97f});
    ScreenWidgets::Label(panel, "Title", T("event/four_tower_title"), {800, 50}, {0, 255}, 34);
    ScreenWidgets::Label(panel, "Text", T("event/four_tower_text"), {900, 40}, {0, 205}, 22);
    engine::Ref<BuyFourTowerPurpleScene> self(this);
    for (int i = 0; i < 4; ++i) {
        // Gives the centres -375, -125, 125 and 375; with buttons 220 wide, 30 is left between
        // neighbours.
        const float x = -375.0f + 250.0f * float(i);
        auto* b = Btn(panel, "Tower" + std::to_string(i), "", {220, 250}, {x, 40}, {0.22f, 0.18f, 0.3f, 1});
        auto* img = ScreenWidgets::Image(b->gameObject(), "Img", {190, 190}, {0, 20}, {1, 1, 1, 1});
        img->SetSprite(PathUtils::GuideTowerIcon(i, PathUtils::UNLOCK_PURPLE_TOWER_LEVEL));
        img->SetPreserveAspect(true);
        // Image and name lie on top of the button, so both let clicks through to it.
        img->SetRaycastTarget(false);
        ScreenWidgets::Label(b->gameObject(), "Name", LocalizeUtils::GetTowerName(i, ConfigStatics::TOWER_PURPLE_NAME_INDEX), {210, 30}, {0, -102}, 18)
            ->SetRaycastTarget(false);
        // The index is captured by value, so each button keeps its own; the same index picks the
        // icon, the name and the row to describe.
        b->onClick().AddListener([self, i] {
            if (auto* s = self.Get()) s->OnClickDescription(i);
        });
    }
    previoursPriceLb = ScreenWidgets::Label(panel, "PreviousPriceLb", "", {300, 36}, {-330, -150}, 24);
    previoursPriceLb->SetColor({0.75f, 0.75f, 0.75f, 1});
    // The countdown component sits on the label's own object and is given that label to write
    // into.
    timeRemainUI = [&] {
        auto* lb = ScreenWidgets::Label(panel, "TimeRemain", "", {400, 34}, {0, -150}, 22);
        auto* t = lb->gameObject()->AddComponent<TimeRemainUI>();
        t->TimeLb = lb;
        return t;
    }();
    vipBonusUI = VipBonusUI::Create(panel, "VipBonusUI", {330, -150});
    auto* buy = Btn(panel, "BtnBuy", "", {260, 64}, {-130, -230});
    buy->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickBuy();
    });
    stateReceiveButtonUI = buy;
    auto* close = Btn(panel, "BtnClose", T("button/btnclose"), {200, 64}, {150, -230}, {0.5f, 0.2f, 0.2f, 1});
    // No listener is added here; closing is left to the ButtonExit component.
    close->gameObject()->AddComponent<ButtonExit>();
}

// The argument is ignored. With no matching row localData stays null, and Fill and OnClickBuy then
// do nothing; if several rows had the id, the last would win.
void BuyFourTowerPurpleScene::OnSet(const std::any&) {
    localData = nullptr;
    if (BaseData::Instance().HasLocalData(LocalDataType::ShopSaleBundle))
        if (auto all = BaseData::Instance().GetAllLocalData<SaleBundleItemData>(LocalDataType::ShopSaleBundle))
            for (const auto& r : *all)
                if (r && r->Id() == BUNDLE_ID) localData = r;
    shopData = &BaseUser::Instance().ShopData();
    Fill();
}

void BuyFourTowerPurpleScene::OnShow() {
    // A null shopData means that OnSet has not run yet, so it is run here and the popup is filled
    // either way.
    if (!shopData) OnSet({});
}

void BuyFourTowerPurpleScene::Fill() {
    if (!localData || !shopData) return;
    const bool interactable = shopData->CheckCanBuySalebundleFourTower();
    const bool received = shopData->IsReceivedSablebundleFourTower(localData.get());
    if (auto* t = timeRemainUI.Get())
        t->SetTimeRemain(shopData->GetTimeRemainOpenSalebundleFourTower(), T("event/time_left_format"), "", TimeRemainFormatType::HHMMSS, "");
    if (auto* b = stateReceiveButtonUI.Get()) {
        // A received bundle hides the button altogether, while one that can't be bought just now
        // only changes the button's state.
        b->gameObject()->SetActive(!received);
        SetBuyButtonState(b, interactable);
        if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetText(localData->GetLocalPrice());
    }
    if (auto* p = previoursPriceLb.Get())
        p->SetText(LocalizeUtils::GetFormattedText("event/previous_price", DataUtils::ChangeNumberInPriceLocal(*localData)));
    // The cast drops any fraction, so 12.9 points would show as 12.
    if (auto* v = vipBonusUI.Get()) v->SetData(std::to_string(static_cast<int>(localData->vipPoint)));
}

void BuyFourTowerPurpleScene::OnClickBuy() {
    if (!localData || !shopData) return;
    // Asked again at the click, since the answer may have changed since the last Fill. A refusal
    // shows a notice and starts no purchase.
    if (!shopData->CheckCanBuySalebundleFourTower()) {
        PopUpUtils::ShowNotifyPopup(T("shop/notice_unlock_purple_tower"));
        return;
    }
    engine::Ref<BuyFourTowerPurpleScene> self(this);
    // The result may arrive after the popup has closed, hence the Ref in the callback.
    ShopService::Instance().BuyUnlockTowerPurple(localData.get(), [self](bool ok) {
        if (auto* s = self.Get()) s->HandleUnlockTower(ok);
    });
}

void BuyFourTowerPurpleScene::HandleUnlockTower(bool success) {
    if (!success) return;
    if (HudTextManager* h = HudTextManager::Instance()) h->ShowGiftText(T("worldmap/unlock") + " " + T("event/four_tower_title"), {0, 0}, 150, 1);
    // Reads the shop data again, so the button disappears once the bundle counts as received.
    Fill();
}

void BuyFourTowerPurpleScene::OnClickDescription(int id) {
    // The button index is matched against row ids, and the popup gets the tower type of the row,
    // not the index. If no row matches, nothing opens.
    const auto rows = ShopData::GetUnlockTowerRows();
    for (const auto& r : rows)
        if (r && r->Id() == id)
            if (auto* m = NxSceneManager::Instance()) m->PopUp("NotifyUnlockTowerPurpleScene", r->GetUnlockTowerPurpleType());
}

namespace OfferScenes {
// The shared base is not registered: its Record() is pure virtual, so it can't be created by
// itself.
void Register() {
    NxApplication::RegisterController<SpecialOfferScene>(SpecialOfferScene::SCENE_NAME);
    NxApplication::RegisterController<CrystalSaleScene>(CrystalSaleScene::SCENE_NAME);
    NxApplication::RegisterController<BuyFourTowerPurpleScene>(BuyFourTowerPurpleScene::SCENE_NAME);
}
} // namespace OfferScenes
