/*
 * Fills the three bundle tabs from the purchase record and the sale tables, and passes their
 * purchases on to the SevenDay functions. Create builds a tab's widgets without data;
 * OnTabbarChanged calls SetData when the tab's own index is selected. SetData looks up the rows,
 * paints price and state, marks what was shown as seen, posts the badge event and ends with
 * onChanged. A mini-gift or Endia purchase that succeeds runs SetData again, while the
 * winning-start tab leaves the buying to a popup and refills through that popup's callback.
 */
#include "liveops/events/sevenday/SevenDayBundleControllers.h"

#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Constants.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "liveops/events/hub/EventWindowFrame.h"
#include "liveops/events/sevenday/SevenDayEvent.h"
#include "liveops/events/sevenday/SevenDayScene.h"
#include "liveops/events/sevenday/SevenDayViews.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "server/analytics/ZQAnalytics.h"
#include "state/shop/DataUtils.h"

using engine::Object;
using EventWindowText::T;

namespace {

// Both callers mark their notices as seen first, so a listener that counts the notices again gets
// the lowered number.
void PostBadge() {
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), EventID::ReloadBadgeEventSevenDayNewUser);
}

void LogPurchase(int rowId) {
    if (ZQAnalytics* a = ZQAnalytics::Instance) a->LogEvent("event_seven_day_iap", std::to_string(rowId));
}

std::string Describe(const LocalData::GiftItem& g) { return EventWindowText::GiftLines({g}); }

// The received or buyable state with the skin's face: a pressable button looks pressable.
void SetBuyState(StateReceiveButtonUI* b, bool interactable, bool received, const std::string& name) {
    if (!b) return;
    b->SetData(interactable, received, name, T("button/reward_video_received"), false);
    EventHubText::SetClaimState(b->btn.Get(), interactable);
}

} // namespace

// ---- mini gifts ----

SevenDayMiniGiftController* SevenDayMiniGiftController::Create(Object* content, int index) {
    auto* c = content->AddComponent<SevenDayMiniGiftController>();
    c->index = index;
    auto* info = ScreenWidgets::Button(content, "BtnInfo", "?", {48, 48}, {415, 250}, {0.25f, 0.4f, 0.7f, 1});
    ScreenWidgets::OnClick(info, c, &SevenDayMiniGiftController::OnClickBtnInfo);
    ScreenWidgets::Label(content, "Header", T("event/seven_day_mini_header"), {600, 40}, {-120, 250}, 22);
    // With ROWS at 4 the rows stand at y 160, 34, -92 and -218.
    for (int k = 0; k < ROWS; ++k)
        c->listItemViewUI.emplace_back(SevenDayShopItemUI::Create(content, "Bundle" + std::to_string(k), {0, 160.0f - 126.0f * float(k)}, 860));
    return c;
}

// Create does not fill the rows, so a tab that was never selected keeps its notices unseen.
void SevenDayMiniGiftController::OnTabbarChanged(int tab) {
    if (tab == index) SetData();
}

void SevenDayMiniGiftController::SetData() {
    eventData = &SevenDay::Bundles();
    SevenDayMiniBundleEventData& r = *eventData;
    const auto rows = SevenDay::MiniGiftRows();
    engine::Ref<SevenDayMiniGiftController> self(this);
    for (size_t k = 0; k < listItemViewUI.size(); ++k) {
        SevenDayShopItemUI* v = listItemViewUI[k].Get();
        if (!v) continue;
        // The table may have fewer rows than the tab has views; a view left over is hidden, and
        // rows past the fourth have no view.
        if (k >= rows.size()) {
            v->gameObject()->SetActive(false);
            continue;
        }
        const SaleBundleItemData* row = rows[k];
        // The low 32 bits of TimeResetNextBuy hold the opening day, which CanBuy reads the same
        // way. TimeWillOpen turns it into the seconds left, 0 once the day has come.
        const int64_t time = r.TimeWillOpen(row->TimeResetNextBuy() & 0xffffffff);
        const bool can = r.CanBuy(row);
        v->gameObject()->SetActive(true);
        v->SetData(row, can && time <= 0, r.CheckReceived(row->Id()), r.GetNumberBuyCurrent(row->Id()), time, T("quest/available"),
                   [self](SevenDayShopItemUI* view) {
                       if (auto* s = self.Get()) s->HandleOnClick(view);
                   });
        // A row that cannot be bought yet is not marked, so its notice is still unseen when its
        // day opens.
        if (can) r.AddShowNotice(row->Id());
    }
    PostBadge();
    // Runs after the notices were marked, so badges worked out here already leave out the rows
    // just shown.
    if (onChanged) onChanged();
}

void SevenDayMiniGiftController::HandleOnClick(SevenDayShopItemUI* view) {
    const SaleBundleItemData* row = view ? view->Data() : nullptr;
    // The state may have changed since the row was painted, so the click tests the record again
    // instead of relying on the button's look.
    if (!row || !row->CanBuyIAP() || !SevenDay::Bundles().CanBuy(row)) return;
    engine::Ref<SevenDayMiniGiftController> self(this);
    const int id = row->Id();
    SevenDay::BuyMiniGift(row, [self, id](bool ok) {
        if (!ok) return;
        // Logged before the tab is looked up, so a purchase that finishes after the tab has gone
        // is still counted.
        LogPurchase(id);
        if (auto* s = self.Get()) s->SetData();
    });
}

void SevenDayMiniGiftController::OnClickBtnInfo() { EventWindowText::ShowInfo("event/seven_day_mini_gift_info"); }

// ---- large bundles ----

void SevenDayLargeBundleContent::OnTabbarChanged(int tab) {
    if (tab == index) SetData();
}

// Shared by both Create functions. The button calls OnClickBtnBuy through the base class, so each
// tab supplies its own purchase; the contents, VIP value and former price stay empty until
// SetData.
void SevenDayLargeBundleContent::Build(const std::string& titleKey, float textWidth) {
    Object* content = gameObject();
    ScreenWidgets::Label(content, "Title", T(titleKey), {760, 48}, {-20, 240}, 30);
    giftDescriptionLb = ScreenWidgets::Label(content, "Gifts", "", {textWidth, 260}, {0, 40}, 22);
    Object* vip = ScreenWidgets::Panel(content, "VipBonusUI", {130, 44}, {330, -200}, {0.55f, 0.2f, 0.55f, 1});
    vipBonusUI = vip;
    vipBonusLb = ScreenWidgets::Label(vip, "Value", "", {126, 40}, {0, 0}, 20);
    auto* former = ScreenWidgets::Label(content, "TextPreviousLb", "", {200, 30}, {0, -145}, 22);
    former->SetColor({0.75f, 0.7f, 0.65f, 1});
    // The strike line is a child of the price label, so it moves and hides with it.
    ScreenWidgets::Image(former->gameObject(), "Strike", {90, 2}, {0, 0}, {0.85f, 0.3f, 0.25f, 1})->SetRaycastTarget(false);
    textPreviousLb = former;
    engine::Ref<SevenDayLargeBundleContent> self(this);
    buttonUI = EventButtons::StateButton(content, "BtnBuy", {240, 72}, {0, -200}, [self] {
        if (auto* s = self.Get()) s->OnClickBtnBuy();
    }, SevenDayBuyLook());
}

// Needs localData and eventData, which SetData assigns before calling this. Without a row nothing
// is painted and no notice is marked.
void SevenDayLargeBundleContent::ShowCommon() {
    if (!localData) return;
    if (Object* v = vipBonusUI.Get()) {
        const auto vip = localData->GetVipPoint();
        v->SetActive(vip.has_value());
        if (auto* l = vipBonusLb.Get(); l && vip) l->SetText("+" + std::to_string(vip->Quantity) + " VIP");
    }
    if (auto* l = textPreviousLb.Get()) l->SetText(DataUtils::ChangeNumberInPriceLocal(*localData));
    // Marked as soon as the tab is shown, whether or not the bundle can be bought at that moment,
    // unlike the mini gifts.
    if (eventData) eventData->AddShowNotice(localData->Id());
    PostBadge();
}

SevenDayWinningStartController* SevenDayWinningStartController::Create(Object* content, int index) {
    auto* c = content->AddComponent<SevenDayWinningStartController>();
    c->index = index;
    c->Build("event/seven_day_winning_title", 500);
    // The two heroes to choose from stand on either side of the contents.
    const auto& heroes = EventConstants::SEVEN_DAY_EVENT_WINNING_LIST_HEROES_SELECT;
    // The first hero stands on the right at x 330 and the second on the left at -330; there is no
    // place for further entries of the list.
    for (size_t h = 0; h < heroes.size() && h < 2; ++h) {
        auto* portrait = ScreenWidgets::Image(content, "Hero" + std::to_string(h), {180, 240}, {h == 0 ? 330.0f : -330.0f, 40}, {1, 1, 1, 1});
        portrait->SetSprite(PathUtils::HeroLargeIcon(heroes[h].id, 0));
        portrait->SetPreserveAspect(true);
        portrait->SetRaycastTarget(false);
        ScreenWidgets::Label(content, "HeroName" + std::to_string(h), LocalizeUtils::GetHeroName(heroes[h].id), {200, 30},
                             {h == 0 ? 330.0f : -330.0f, -95}, 20);
    }
    return c;
}

void SevenDayWinningStartController::SetData() {
    eventData = &SevenDay::Bundles();
    localData = SevenDay::LargeBundle(EventConstants::SEVEN_DAY_EVENT_WINNING_BUNDLE_INDEX);
    if (!localData) return;
    const bool received = eventData->CheckReceivedWinningBundle();
    // A winning start paid for but not yet handed over can still be taken.
    const bool pending = eventData->CanReceiveWinningBundle(localData->Id());
    const bool canBuy = eventData->CanBuy(localData);
    // The price is left blank when nothing more has to be paid, that is, when the bundle was
    // received or is still to be handed over. In the second case the button stays pressable.
    SetBuyState(buttonUI.Get(), pending || canBuy, received, received || pending ? "" : localData->GetLocalPrice());
    ShowCommon();
    ShowGiftDescription();
    if (onChanged) onChanged();
}

void SevenDayWinningStartController::ShowGiftDescription() {
    if (!localData) return;
    // The hero choice and the special item get lines of their own here, so the loop below skips
    // table gifts of those two types to avoid listing them twice.
    std::string lines = "- " + LocalizeUtils::GetDescription(LocalizeItem{int(ItemType::CarnivalHeroSelected), 0, 1},
                                                             LocalizeUtils::GetHeroName(10) + "/" + LocalizeUtils::GetHeroName(9));
    lines += "\n-" + LocalizeUtils::GetDescription(LocalizeItem{int(ItemType::SpecialItem), 17, 6});
    for (const auto& g : localData->GetRawGiftsItemsData())
        if (g.Type != int(ItemType::Hero) && g.Type != int(ItemType::SpecialItem)) lines += "\n-" + Describe(g);
    if (auto* t = giftDescriptionLb.Get()) t->SetText(lines);
}

void SevenDayWinningStartController::OnClickBtnBuy() {
    NxSceneManager* m = NxSceneManager::Instance();
    if (!m) return;
    engine::Ref<SevenDayWinningStartController> self(this);
    // Nothing is bought here. The callback refills the tab, so a purchase made in the popup shows
    // at once, and closing it without buying only repaints the same state.
    m->PopUp(SelectGiftWinningBundleScene::SCENE_NAME, {}, {}, [self](NxController* controller) {
        if (auto* s = self.Get()) s->HandleInActiveSelectedGiftPopup(controller);
    });
}

void SevenDayWinningStartController::HandleInActiveSelectedGiftPopup(NxController*) { SetData(); }

SevenDayEndiaSwordController* SevenDayEndiaSwordController::Create(Object* content, int index) {
    auto* c = content->AddComponent<SevenDayEndiaSwordController>();
    c->index = index;
    c->Build("event/seven_day_endia_title", 800);
    return c;
}

bool SevenDayEndiaSwordController::CanBuy() const { return localData && SevenDay::Bundles().CanBuy(localData); }

void SevenDayEndiaSwordController::SetData() {
    eventData = &SevenDay::Bundles();
    localData = SevenDay::LargeBundle(EventConstants::SEVEN_DAY_EVENT_ENDIA_BUNDLE_INDEX);
    if (!localData) return;
    const bool received = eventData->CheckReceived(localData->Id());
    SetBuyState(buttonUI.Get(), CanBuy(), received, received ? "" : localData->GetLocalPrice());
    ShowCommon();
    ShowGiftDescription();
    if (onChanged) onChanged();
}

// The VIP points are appended after CompactGift has run, so they come last and stay a line of
// their own. The first line has no leading line break.
void SevenDayEndiaSwordController::ShowGiftDescription() {
    if (!localData) return;
    LocalData::GiftList all = RewardUtils::CompactGift(localData->GetGifts());
    if (auto vip = localData->GetVipPoint()) all.push_back(*vip);
    std::string lines;
    for (const auto& g : all) lines += (lines.empty() ? "- " : "\n- ") + Describe(g);
    if (auto* t = giftDescriptionLb.Get()) t->SetText(lines);
}

void SevenDayEndiaSwordController::OnClickBtnBuy() {
    // CanBuy is also false without a row, so localData can be used below without another test.
    if (!CanBuy()) return;
    engine::Ref<SevenDayEndiaSwordController> self(this);
    const int id = localData->Id();
    SevenDay::BuyEndia([self, id](bool ok) {
        if (!ok) return;
        LogPurchase(id);
        if (auto* s = self.Get()) s->SetData();
    });
}
