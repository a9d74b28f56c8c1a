/*
 * Shows rows in which hero pieces are exchanged for a chest, each with its heroes, a reward button
 * and an exchange button. The controller creates four row views once, and LoadData fills them from
 * the exchange table and the record's piece data. A tap passes the row view itself back to the
 * controller, which uses its Index to explain the reward or make the exchange. After an exchange
 * attempt the tab is loaded again, so the rows follow the record.
 */
#include "liveops/seasonal/newyear/ExchangePieceLunarNewYearItemUI.h"

#include "data/gifts/GiftData.h"
#include "data/hub/PathImageUtils.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeKey.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalEventParts.h"
#include "liveops/seasonal/newyear/NewYearEventData.h"
#include "liveops/seasonal/newyear/NewYearEventService.h"
#include "meta/shop/rewards/RewardScenes.h"

using engine::Object;
using Seasonal::Text;

ExchangePieceLunarNewYearItemUI* ExchangePieceLunarNewYearItemUI::Create(Object* parent, const std::string& name,
                                                                         engine::Vec2 position) {
    Object* row = ScreenWidgets::Panel(parent, name, {440, 230}, position, {0.4f, 0.12f, 0.1f, 1});
    auto* ui = row->AddComponent<ExchangePieceLunarNewYearItemUI>();
    // Slots run 84 apart from x -160, so the first three stand at -160, -76 and 8, left of the
    // arrow at 82.
    for (int i = 0; i < SLOTS; ++i)
        ui->exchangeItemsUI.emplace_back(SeasonalParts::Cell(row, "Hero" + std::to_string(i), {-160.0f + 84.0f * float(i), 30}, 0.5f));
    ScreenWidgets::Label(row, "Arrow", ">", {30, 40}, {82, 30}, 30);
    engine::ui::Button* reward = ScreenWidgets::Button(row, "BtnRewardInfo", "", {100, 100}, {160, 30}, {0.55f, 0.2f, 0.12f, 1});
    ui->rewardImg = ScreenWidgets::Image(reward->gameObject(), "Chest", {80, 80}, {0, 0}, {1, 1, 1, 1});
    // The picture covers most of the button, so it must not take the tap meant for the button
    // under it.
    ui->rewardImg->SetRaycastTarget(false);
    ScreenWidgets::Label(reward->gameObject(), "Info", "?", {24, 24}, {38, 38}, 18);
    ScreenWidgets::OnClick(reward, ui, &ExchangePieceLunarNewYearItemUI::OnClickRewardInfo);
    engine::ui::Button* b = ScreenWidgets::Button(row, "Btn", Text("event/new_year_exchange_button"), {200, 56}, {0, -78},
                                                  {0.2f, 0.55f, 0.3f, 1});
    ui->btn = b;
    ScreenWidgets::OnClick(b, ui, &ExchangePieceLunarNewYearItemUI::OnClickBtn);
    return ui;
}

// Takes over the items and both callbacks, replacing those of the previous load. Index is an id
// chosen by the caller and is kept apart from the view's place on the tab.
void ExchangePieceLunarNewYearItemUI::SetData(std::vector<Data::BaseItem> items, int index, bool canExchange,
                                              std::function<void(ExchangePieceLunarNewYearItemUI&)> rewardInfo,
                                              std::function<void(ExchangePieceLunarNewYearItemUI&)> claim) {
    Items = std::move(items);
    Index = index;
    onClickRewardInfo = std::move(rewardInfo);
    onClickClaim = std::move(claim);
    for (size_t i = 0; i < exchangeItemsUI.size(); ++i) {
        RewardItemUI* slot = exchangeItemsUI[i].Get();
        if (!slot) continue;
        // A row of fewer heroes leaves its last slots empty.
        if (i >= Items.size()) {
            slot->gameObject()->SetActive(false);
            continue;
        }
        // The hero's portrait in its chosen skin, and the pieces held.
        const LocalData::GiftItem hero(Items[i].Id, Items[i].Quantity, ItemType::EventNewYearHeroPiece);
        SeasonalParts::Show(slot, &hero);
    }
    // The button follows canExchange as given; the view does not count pieces itself.
    SceneUtils::SetStateButton(btn.Get(), canExchange);
}

void ExchangePieceLunarNewYearItemUI::OnClickBtn() {
    // An unset callback is skipped, since calling an empty std::function throws.
    if (onClickClaim) onClickClaim(*this);
}

void ExchangePieceLunarNewYearItemUI::OnClickRewardInfo() {
    if (onClickRewardInfo) onClickRewardInfo(*this);
}

// ---- tab ----

ExchangePieceLunarNewYearController* ExchangePieceLunarNewYearController::Create(Object* content) {
    auto* c = content->AddComponent<ExchangePieceLunarNewYearController>();
    engine::ui::Button* info = ScreenWidgets::Button(content, "BtnExchangeInfo", "?", {40, 40}, {440, 214}, {0.25f, 0.45f, 0.7f, 1});
    ScreenWidgets::OnClick(info, c, &ExchangePieceLunarNewYearController::OnClickBtnInfo);
    Object* holder = ScreenWidgets::Stretch(content, "Items");
    // Two to a line: even i stands at x -95, odd at 355, and each line is 245 lower. Item 3 lands
    // at 355, 70 - 245 = -175.
    for (int i = 0; i < 4; ++i)
        c->itemsUI.emplace_back(ExchangePieceLunarNewYearItemUI::Create(
            holder, "Item" + std::to_string(i), {i % 2 == 0 ? -95.0f : 355.0f, 70.0f - 245.0f * float(i / 2)}));
    return c;
}

// Turns the heroes a row asks for into the items the record's piece data gives for them, in the
// same order. Null entries are skipped, so the result can be shorter than ItemsData, and the view
// then hides its last slots.
std::vector<Data::BaseItem> ExchangePieceLunarNewYearController::GetHeroPieceItems(const ExchangePieceHeroGiftData& data) {
    NewYearEventExchangeHeroPieceData& piece = NewYear::Record().PieceData();
    std::vector<Data::BaseItem> out;
    for (const auto& hero : data.ItemsData)
        if (hero) out.push_back(piece.GetHeroPieceItem(hero->Id()));
    return out;
}

void ExchangePieceLunarNewYearController::LoadData() {
    NewYearEventExchangeHeroPieceData& piece = NewYear::Record().PieceData();
    auto rows = Seasonal::Rows<ExchangePieceHeroGiftData>(LocalDataType::EVENT_NEW_YEAR_EXCHANGE_PIECE_HERO);
    engine::Ref<ExchangePieceLunarNewYearController> self(this);
    for (size_t i = 0; i < itemsUI.size(); ++i) {
        ExchangePieceLunarNewYearItemUI* ui = itemsUI[i].Get();
        if (!ui) continue;
        // The conditional makes a temporary shared pointer, and binding it to a const reference
        // keeps it alive for this pass of the loop. A place beyond the table gives null, which
        // hides the view.
        const auto& row = i < rows.size() ? rows[i] : nullptr;
        ui->gameObject()->SetActive(row != nullptr);
        if (!row) continue;
        // The row's id is passed as the index, not i, because NewYear::Exchange and the reward
        // text are looked up by it. Passing the loop position would pick the wrong row wherever
        // ids and positions differ.
        ui->SetData(GetHeroPieceItems(*row), row->Id(), piece.CanExchange(*row),
                    [self](ExchangePieceLunarNewYearItemUI& v) {
                        if (auto* s = self.Get()) s->HandleOnClickRewardInfo(v);
                    },
                    [self](ExchangePieceLunarNewYearItemUI& v) {
                        if (auto* s = self.Get()) s->HandleOnClickClaim(v);
                    });
        // The chest's picture: wheel tickets, or a pack of runes.
        if (auto* img = ui->rewardImg.Get()) {
            // Reward id 3 takes the ticket icon and any other id falls to the second one, so a new
            // kind of reward needs its own case here.
            auto sprite = row->rewardId == 3 ? PathImageUtils::GetEventIcon(ItemType::NewYearWheelTicket, 0, 0)
                                             : PathImageUtils::GetEventIcon(ItemType::SpecialItem, 9, 0);
            // When no sprite is found, the chest keeps the picture it already had.
            if (sprite) img->SetSprite(sprite->path);
        }
    }
}

void ExchangePieceLunarNewYearController::OnClickBtnInfo() {
    PopUpUtils::ShowNotifyRequireLargePopup(Text("popup/title_require"), Text("event/new_year_exchange_hero_piece_info"));
}

void ExchangePieceLunarNewYearController::HandleOnClickRewardInfo(ExchangePieceLunarNewYearItemUI& obj) {
    // The chest's contents are described by a localized text whose key comes from the row's id
    // through RewardInfoId, so no gift list is read here.
    const std::string key = LocalizeKey::GetDetailsItemKey(ItemType::SpecialItem, RewardInfoId(obj.Index));
    PopUpUtils::ShowNotifyRequireLargePopup(Text("popup/title_require"), Text(key));
}

// Exchange reports success and fills the list, and gifts are shown only then. The reload runs on
// failure too, so piece counts and button states are brought up to date either way.
void ExchangePieceLunarNewYearController::HandleOnClickClaim(ExchangePieceLunarNewYearItemUI& obj) {
    LocalData::GiftList gifts;
    if (NewYear::Exchange(obj.Index, &gifts)) Seasonal::ShowGifts(gifts);
    LoadData();
}
