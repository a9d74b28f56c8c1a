/*
 * Draws the shop tab: a controller with a fixed row of cells, and the cell that shows one shop
 * row. On each load the controller pairs every configured row with its purchase state and gives
 * the pair to a cell as a std::any. The cell stores that value and returns it unchanged when its
 * buy button is pressed. The controller then checks the row again, starts the purchase through
 * NewYear::BuyShopRow and, on success, shows the rewards and reloads all cells so counts and
 * buttons match the new state.
 */
#include "liveops/seasonal/newyear/NewYearShopItemUI.h"

#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeKey.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalEventParts.h"
#include "liveops/seasonal/newyear/NewYearEventData.h"
#include "liveops/seasonal/newyear/NewYearEventService.h"
#include "meta/shop/rewards/RewardScenes.h"

using engine::Object;
using Seasonal::Text;

// Builds the cell once with empty contents; LoadData fills the same widgets again on each refresh.
// The object names matter, since LoadData finds the info buttons by "BtnGiftInfo" plus the slot
// number.
NewYearShopItemUI* NewYearShopItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position) {
    Object* cell = ScreenWidgets::Panel(parent, name, {214, 440}, position, {0.42f, 0.12f, 0.1f, 1});
    auto* ui = cell->AddComponent<NewYearShopItemUI>();
    ui->limitLb = ScreenWidgets::Label(cell, "LimitLb", "", {204, 34}, {0, 190}, 18);
    ui->limitLb->SetSupportRichText(true);
    engine::Ref<NewYearShopItemUI> self(ui);
    for (int g = 0; g < GIFTS; ++g) {
        // Slots run downwards 120 apart: slot 0 sits at y 100 and slot 1 at y -20, with its info
        // button at (56, 20).
        const engine::Vec2 at{0, 100.0f - 120.0f * float(g)};
        ui->giftItemUI.emplace_back(SeasonalParts::Cell(cell, "Gift" + std::to_string(g), at, 0.62f));
        engine::ui::Button* info = ScreenWidgets::Button(cell, "BtnGiftInfo" + std::to_string(g), "i", {30, 30},
                                                         {at.x + 56, at.y + 40}, {0.25f, 0.45f, 0.7f, 1});
        info->onClick().AddListener([self, g] {
            if (auto* s = self.Get()) s->OnClickBtnGiftInfo(g);
        });
    }
    // The three price displays overlap inside this holder: an item cell, a text and a countdown.
    // LoadData decides which of them are visible.
    Object* price = ScreenWidgets::Stretch(cell, "Price");
    price->SetLocalPosition({0, -130});
    RewardItemUI* spent = SeasonalParts::Cell(price, "SpentItemUI", {-50, 0}, 0.32f);
    ui->spentItemUI = spent;
    ui->onceTextSpentItemUI = ScreenWidgets::Label(price, "OnceTextSpentItemUI", "", {200, 34}, {0, 0}, 22);
    auto* time = ScreenWidgets::Label(price, "TimeRemainSpentUI", "", {200, 34}, {0, 0}, 20);
    ui->timeRemainSpentUI = time->gameObject()->AddComponent<TimeRemainUI>();
    ui->timeRemainSpentUI->TimeLb = time;
    engine::ui::Button* buy = ScreenWidgets::Button(cell, "BtnBuy", Text("event/buy"), {180, 56}, {0, -190}, {0.2f, 0.55f, 0.3f, 1});
    ui->buyBtn = buy;
    ScreenWidgets::OnClick(buy, ui, &NewYearShopItemUI::OnClickBtnBuy);
    return ui;
}

// Accepts two payloads. A NewYearShopItemData fills the whole cell, while a plain shared_ptr to a
// const row only sets the daily limit text. std::any_cast needs the exact type, so a shared_ptr to
// a non-const row, like a null pointer, ends in the error log.
void NewYearShopItemUI::SetData(std::any value, std::function<void(const std::any&)> onClick) {
    data = std::move(value);
    handleOnClick = std::move(onClick);
    if (const auto* row = std::any_cast<NewYearShopItemData>(&data)) {
        LoadData(*row);
    } else if (const auto* plain = std::any_cast<std::shared_ptr<const SaleBundleItemData>>(&data); plain && *plain) {
        if (auto* l = limitLb.Get()) l->SetText(std::to_string((*plain)->LimitNumberInDay()));
    } else {
        Log::Error(std::string("[ItemView] not implement: ") + data.type().name());
    }
}

void NewYearShopItemUI::LoadData(const NewYearShopItemData& row) {
    // Set before the null check, so the button follows CanBuyItem even when the row has no shop
    // data and the rest of the cell is left as it was.
    SceneUtils::SetStateButton(buyBtn.Get(), row.CanBuyItem);
    const SaleBundleItemData* shop = row.ShopItemData.get();
    if (!shop) return;
    // With 1 bought and a limit of 3, the coloured part reads "1/3". The colour tag depends on the
    // rich text support that Create turns on for this label.
    auto limit = [&](int n) {
        return LocalizeUtils::GetFormattedText("worldmap/limit_format_name", "<color=#FFE42DFF>" + std::to_string(row.NumberBuyCurrent) +
                                                                                 "/" + std::to_string(n) + "</color>");
    };
    if (auto* l = limitLb.Get()) {
        // The total limit takes precedence over the daily one. If both are below 1, the label is
        // hidden.
        l->gameObject()->SetActive(shop->LimitTotalNumber() >= 1 || shop->LimitNumberInDay() >= 1);
        if (shop->LimitTotalNumber() >= 1) l->SetText(limit(shop->LimitTotalNumber()));
        else if (shop->LimitNumberInDay() >= 1) l->SetText(limit(shop->LimitNumberInDay()));
    }
    // Kept as a member because GetDescription later looks up the pressed slot in this list.
    gifts = shop->GetRawGiftsItemsData(true);
    // Slots past the end of the list get a null gift and lose their info button; gifts beyond the
    // number of slots are not shown.
    for (size_t g = 0; g < giftItemUI.size(); ++g) {
        SeasonalParts::Show(giftItemUI[g].Get(), g < gifts.size() ? &gifts[g] : nullptr);
        if (Object* info = gameObject()->FindChild("BtnGiftInfo" + std::to_string(g))) info->SetActive(g < gifts.size());
    }
    RewardItemUI* spent = spentItemUI.Get();
    engine::ui::Text* once = onceTextSpentItemUI.Get();
    TimeRemainUI* wait = timeRemainSpentUI.Get();
    // Cells are reused between loads, so all three displays are cleared first, and a countdown
    // still running from the previous row is stopped.
    if (spent) spent->gameObject()->SetActive(false);
    if (once) once->gameObject()->SetActive(false);
    if (wait) {
        wait->StopUpdateTimeRemain();
        wait->gameObject()->SetActive(false);
    }
    // The order of the tests decides the price: free rows first, then rows paid with a game item,
    // and whatever remains shows its local price. A free row uses the countdown widget only when
    // it has a reset time, and that call also carries the claim text.
    if (shop->CanBuyFree()) {
        if (shop->TimeResetNextBuy() > 0 && wait) {
            wait->gameObject()->SetActive(true);
            wait->SetTimeRemain(row.TimeRemainNextBuild, "", Text("button/reward_video_claim"), TimeRemainFormatType::HHMMSS, "");
        }
    } else if (shop->CanBuyItem(true)) {
        if (spent) {
            spent->gameObject()->SetActive(true);
            const LocalData::GiftItem price(0, shop->ItemBuyQuantity(), shop->ItemBuyType());
            SeasonalParts::Show(spent, &price);
            // The number stands beside the cell.
            spent->DisplayRewardWithQuantity(false);
        }
        if (once) {
            once->gameObject()->SetActive(true);
            // The same text serves two layouts, so its position is set on each load: x 20 beside
            // the item cell here, and x 0 when the local price stands alone.
            once->gameObject()->SetLocalPosition({20, 0});
            once->SetText(std::to_string(shop->ItemBuyQuantity()));
        }
    } else if (once) {
        once->gameObject()->SetActive(true);
        once->gameObject()->SetLocalPosition({0, 0});
        once->SetText(shop->GetLocalPrice());
    }
}

void NewYearShopItemUI::OnClickBtnBuy() {
    if (handleOnClick) handleOnClick(data);
}

// Returns an empty string for a slot without a gift or an item without a localized description,
// and OnClickBtnGiftInfo then opens no popup.
std::string NewYearShopItemUI::GetDescription(int index) const {
    if (index < 0 || size_t(index) >= gifts.size()) return "";
    const std::string key = LocalizeKey::GetDetailsItemKey(gifts[size_t(index)].GetItemType(), gifts[size_t(index)].Id);
    return LocalizeUtils::HasText(key) ? LocalizeUtils::GetText(key) : "";
}

void NewYearShopItemUI::OnClickBtnGiftInfo(int index) {
    const std::string text = GetDescription(index);
    if (!text.empty()) PopUpUtils::ShowNotifyRequirePopup(Text("popup/title_require"), text);
}

// ---- tab ----

ShopLunarNewYearController* ShopLunarNewYearController::Create(Object* content) {
    auto* c = content->AddComponent<ShopLunarNewYearController>();
    auto* time = ScreenWidgets::Label(content, "TimeRemain", "", {500, 32}, {120, 214}, 20);
    c->timeRemainLb = time->gameObject()->AddComponent<TimeRemainUI>();
    c->timeRemainLb->TimeLb = time;
    engine::ui::Button* info = ScreenWidgets::Button(content, "BtnShopInfo", "?", {40, 40}, {440, 214}, {0.25f, 0.45f, 0.7f, 1});
    ScreenWidgets::OnClick(info, c, &ShopLunarNewYearController::OnClickBtnInfo);
    Object* holder = ScreenWidgets::Stretch(content, "Items");
    // Four cells at x -205, 19, 243 and 467; the step of 224 leaves a gap of 10 between cells 214
    // wide.
    for (int i = 0; i < 4; ++i)
        c->listItemViewUI.emplace_back(NewYearShopItemUI::Create(holder, "Item" + std::to_string(i), {-205.0f + 224.0f * float(i), -40}));
    return c;
}

// Takes a snapshot of each row's count, waiting time and availability at load time. Null rows are
// skipped, so the rows after them move up and leave no empty cell between.
std::vector<NewYearShopItemData> ShopLunarNewYearController::GetItemData(const std::vector<std::shared_ptr<SaleBundleItemData>>& localData) {
    NewYearEventShopData& shop = NewYear::Record().ShopData();
    std::vector<NewYearShopItemData> out;
    for (const auto& row : localData) {
        if (!row) continue;
        NewYearShopItemData d;
        d.NumberBuyCurrent = shop.GetNumberBuyCurrent(row->Id());
        d.TimeRemainNextBuild = shop.GetTimeRemainNextBuyCurrent(row->Id());
        d.CanBuyItem = shop.CheckCanBuyItem(*row);
        d.ShopItemData = row;
        out.push_back(d);
    }
    return out;
}

// Can be called repeatedly: it reads the rows afresh and replaces each cell's data and handler.
// Cells without a row are hidden, and rows beyond the last cell are not displayed.
void ShopLunarNewYearController::LoadData() {
    const auto rows = GetItemData(Seasonal::Rows<SaleBundleItemData>(LocalDataType::EVENT_NEW_YEAR_IAP));
    engine::Ref<ShopLunarNewYearController> self(this);
    for (size_t i = 0; i < listItemViewUI.size(); ++i) {
        NewYearShopItemUI* ui = listItemViewUI[i].Get();
        if (!ui) continue;
        ui->gameObject()->SetActive(i < rows.size());
        if (i < rows.size())
            ui->SetData(rows[i], [self](const std::any& obj) {
                if (auto* s = self.Get()) s->HandleOnClick(obj);
            });
    }
    if (TimeRemainUI* t = timeRemainLb.Get())
        t->SetTimeRemain(NewYear::Record().ShopData().GetTimeRemainReset(), Text("event/reset_left_format"), "",
                         TimeRemainFormatType::HHMMSS, "");
}

void ShopLunarNewYearController::OnClickBtnInfo() {
    PopUpUtils::ShowNotifyRequireLargePopup(Text("popup/title_require"), Text("event/new_year_sale_off_info"));
}

// Availability is asked again here because the cell's CanBuyItem dates from the last load and may
// have changed since. A payload of another type or without a row is ignored.
void ShopLunarNewYearController::HandleOnClick(const std::any& obj) {
    const auto* row = std::any_cast<NewYearShopItemData>(&obj);
    if (!row || !row->ShopItemData || !NewYear::Record().ShopData().CheckCanBuyItem(*row->ShopItemData)) return;
    engine::Ref<ShopLunarNewYearController> self(this);
    // The result may arrive after the tab is gone, so the controller is reached through a Ref and
    // checked before reloading. The rewards are shown in either case, and a purchase that did not
    // go through leaves the display as it is.
    NewYear::BuyShopRow(*row->ShopItemData, [self](bool ok, const LocalData::GiftList& gifts) {
        if (!ok) return;
        Seasonal::ShowGifts(gifts);
        if (auto* s = self.Get()) s->LoadData();
    });
}
