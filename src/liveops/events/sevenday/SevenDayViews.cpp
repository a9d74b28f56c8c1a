/*
 * Builds and fills two reusable cells: a bundle row with gifts, a former price, a countdown and a
 * buy button, and a hero cell with a selection mark. For both, Create makes the widgets once and
 * SetData may then be called repeatedly to show new data. Neither cell buys or selects anything
 * itself: a click passes the cell to the callback given to SetData, and the owner decides what
 * follows. Tapping a gift is handled inside the row, which opens a notice with the gift's details.
 */
#include "liveops/events/sevenday/SevenDayViews.h"

#include <any>

#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "state/shop/DataUtils.h"

using engine::Object;

EventButtons::Look SevenDayBuyLook(int fontSize) { return {{0.25f, 0.6f, 0.25f, 1}, fontSize, true}; }


// ---- mini gift row ----

SevenDayShopItemUI* SevenDayShopItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position, float width) {
    // Positions are measured from the row's two edges, so a wider row puts the extra space between
    // the gifts and the buy column.
    Object* row = ScreenWidgets::Panel(parent, name, {width, 120}, position, {0.18f, 0.15f, 0.12f, 0.96f});
    auto* ui = row->AddComponent<SevenDayShopItemUI>();
    const float left = -width / 2;
    Object* gifts = ScreenWidgets::Stretch(row, "GiftItemUI");
    // A 460-wide strip centred 250 from the left edge starts 20 units inside the row.
    engine::ui::RectTransform::Of(gifts)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {left + 250, 0}, {460, 100});
    auto* list = gifts->AddComponent<ListItemViewUI>();
    list->itemSize = {90, 90};
    list->spacing = 100;
    ui->giftItemUI = list;
    ui->limitLb = ScreenWidgets::Label(row, "LimitLb", "", {140, 26}, {width / 2 - 110, 44}, 16);
    auto* former = ScreenWidgets::Label(row, "PricePreviousLb", "", {140, 26}, {width / 2 - 110, 36}, 18);
    former->SetColor({0.75f, 0.7f, 0.65f, 1});
    // The line is a child of the price label, so it moves and hides together with the price it
    // crosses out.
    ScreenWidgets::Image(former->gameObject(), "Strike", {70, 2}, {0, 0}, {0.85f, 0.3f, 0.25f, 1})->SetRaycastTarget(false);
    ui->pricePreviouslb = former;
    // The button's callback holds a Ref, so a click arriving after the row is gone does nothing.
    engine::Ref<SevenDayShopItemUI> self(ui);
    auto* state = EventButtons::StateButton(row, "BtnBuy", {160, 56}, {width / 2 - 110, -8}, [self] {
        if (auto* s = self.Get()) s->OnClickBtnBuy();
    }, SevenDayBuyLook(20));
    ui->buyBtn = state;
    auto* time = ScreenWidgets::Label(row, "TimeOpenUI", "", {300, 26}, {width / 2 - 180, -46}, 16);
    auto* remain = time->gameObject()->AddComponent<TimeRemainUI>();
    remain->TimeLb = time;
    ui->timeOpenUI = remain;
    return ui;
}

// The row pointer is stored, not copied, so the bundle data must outlive this view or be replaced
// by another SetData. With a null row the new pointer and callback are still stored, but the
// widgets and the gifts keep their earlier contents.
void SevenDayShopItemUI::SetData(const SaleBundleItemData* row, bool canBuy, bool received, int numberBuyCurrent, int64_t timeOpenIn,
                                 const std::string& textTimeWhenOpen, std::function<void(SevenDayShopItemUI*)> click) {
    data = row;
    handleOnClick = std::move(click);
    if (!row) return;
    // Either sign is enough: the received flag, or a purchase count that has reached the row's
    // limit. With a limit of 1, one purchase closes the row.
    const bool soldOut = received || numberBuyCurrent >= row->LimitTotalNumber();
    if (auto* b = buyBtn.Get()) {
        // A row that cannot be bought through in-app purchase shows an empty price.
        const std::string price = row->CanBuyIAP() ? row->GetLocalPrice() : "";
        b->SetData(canBuy, soldOut, price, LocalizeUtils::GetText("button/reward_video_received"), false);
        EventHubText::SetClaimState(b->btn.Get(), canBuy);
    }
    // A sold-out row hides its countdown and also stops it, so no timer keeps running on a hidden
    // label. A negative remaining time is treated as zero.
    if (auto* t = timeOpenUI.Get()) {
        t->gameObject()->SetActive(!soldOut);
        if (!soldOut)
            t->SetTimeRemain(std::max<int64_t>(0, timeOpenIn), LocalizeUtils::GetText("event/will_open_in"), textTimeWhenOpen,
                             TimeRemainFormatType::HHMMSS, "");
        else t->StopUpdateTimeRemain();
    }
    if (auto* l = pricePreviouslb.Get()) l->SetText(DataUtils::ChangeNumberInPriceLocal(*row));
    // Kept as a member because the tap callback and GetDescription read it later; it is replaced
    // before the list is synced, so the indexes match the icons shown.
    gifts = row->GetRawGiftsItemsData();
    if (auto* list = giftItemUI.Get()) {
        std::vector<Data::BaseItem> items;
        for (const auto& g : gifts) items.emplace_back(g.Id, g.Quantity, g.Type);
        engine::Ref<SevenDayShopItemUI> self(this);
        list->SyncData(&items, ItemViewType::BASIC_EVENT_ICON, [self](const std::any& item) {
            auto* s = self.Get();
            const auto base = ItemViewUI::AsBaseItem(item);
            if (!s || !base) return;
            // The list hands back an item, not its position, so the gift is found again by id and
            // type. If two gifts share both, the first is taken, which makes no difference because
            // the details text depends only on those two values.
            for (size_t i = 0; i < s->gifts.size(); ++i)
                if (s->gifts[i].Id == base->Id && s->gifts[i].Type == base->Type) {
                    s->OnClickBtnGiftInfo(int(i));
                    return;
                }
        });
    }
}

void SevenDayShopItemUI::OnClickBtnBuy() {
    if (handleOnClick) handleOnClick(this);
}

// Type 2 with id 5 looks up "event/details_item_2_5". The index is checked first, so an invalid
// one gives an empty text instead of reading past the gifts.
std::string SevenDayShopItemUI::GetDescription(int index) const {
    if (index < 0 || index >= int(gifts.size())) return "";
    return LocalizeUtils::GetText("event/details_item_" + std::to_string(gifts[size_t(index)].Type) + "_" +
                                  std::to_string(gifts[size_t(index)].Id));
}

// An empty description, including the one for an invalid index, opens no popup.
void SevenDayShopItemUI::OnClickBtnGiftInfo(int index) {
    const std::string text = GetDescription(index);
    if (!text.empty()) PopUpUtils::ShowNotifyRequirePopup(LocalizeUtils::GetText("popup/title_require"), text);
}

// ---- hero cell ----

SevenDaySelectHeroItemUI* SevenDaySelectHeroItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position,
                                                           engine::Vec2 size) {
    Object* o = ScreenWidgets::Panel(parent, name, size, position, {0.2f, 0.17f, 0.13f, 1});
    o->AddComponent<engine::ui::Button>();
    // Ten units larger than the cell each way, so a rim of 5 shows on every side. It takes no
    // raycasts, which leaves taps to the cell's button.
    auto* select = ScreenWidgets::Image(o, "SelectGo", {size.x + 10, size.y + 10}, {0, 0}, {1, 0.8f, 0.2f, 0.55f});
    select->SetRaycastTarget(false);
    auto* img = ScreenWidgets::Image(o, "Img", {size.x - 12, size.y - 44}, {0, 14}, {1, 1, 1, 1});
    img->SetPreserveAspect(true);
    img->SetRaycastTarget(false);
    auto* ui = o->AddComponent<SevenDaySelectHeroItemUI>();
    ui->img = img;
    ui->selectGo = select->gameObject();
    // No field keeps this label; SetData finds it by the child name "Name", so the two must stay
    // the same.
    ScreenWidgets::Label(o, "Name", "", {size.x - 8, 30}, {0, -size.y / 2 + 20}, 20);
    return ui;
}

void SevenDaySelectHeroItemUI::SetData(int heroId, int heroIdSelected, std::function<void(SevenDaySelectHeroItemUI*)> click) {
    HeroId = heroId;
    onClick = std::move(click);
    if (auto* i = img.Get()) i->SetSprite(PathUtils::HeroLargeIcon(heroId, 0));
    if (auto* l = gameObject()->FindChild("Name"))
        if (auto* t = l->GetComponent<engine::ui::Text>()) t->SetText(LocalizeUtils::GetHeroName(heroId));
    // Runs after HeroId is set, since the mark depends on comparing the two ids.
    ReloadData(heroIdSelected);
}

// Lets the owner pass the new choice to each cell without reloading portraits or names. A selected
// id of -1 matches no cell that holds a real hero, so no mark is shown.
void SevenDaySelectHeroItemUI::ReloadData(int heroIdSelected) {
    HeroIdSelected = heroIdSelected;
    if (auto* g = selectGo.Get()) g->SetActive(HeroId == HeroIdSelected);
}

// The base class handles the click first, then the owner's callback receives this cell and can
// read HeroId from it.
void SevenDaySelectHeroItemUI::OnClickBtn() {
    BaseButtonUI::OnClickBtn();
    if (onClick) onClick(this);
}
