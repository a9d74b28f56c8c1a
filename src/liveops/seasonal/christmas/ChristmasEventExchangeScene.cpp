/*
 * Builds a popup with a fixed line of cells and fills them from the exchange table and the saved
 * Christmas record. Awake creates the widgets once; LoadData, run on set, on show and after an
 * exchange, pairs table rows with cells. A tap goes from the cell's button through its stored
 * callback to HandleOnClick, which asks the player, exchanges the row and loads the cells again.
 * The cells do not work out counts or affordability themselves: the scene reads both from the
 * record and hands them over.
 */
#include "liveops/seasonal/christmas/ChristmasEventExchangeScene.h"

#include "data/gifts/GiftData.h"
#include "data/hub/PathImageUtils.h"
#include "engine/core/Resources.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/events/NotificationCenter.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "liveops/events/hub/EventWindowFrame.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/christmas/ChristmasEventData.h"
#include "liveops/seasonal/christmas/SnowFlakesUI.h"
#include "meta/shop/rewards/RewardScenes.h"

using engine::Object;
using Seasonal::Text;

// The component is added before the widgets because the button takes its first colour from the
// component's own list. The price and the sold-out label sit at the same height, and SetData shows
// one or the other.
ChristmasEventExchangeItemUI* ChristmasEventExchangeItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position) {
    Object* cell = ScreenWidgets::Panel(parent, name, {250, 390}, position, {0.13f, 0.2f, 0.3f, 1});
    auto* ui = cell->AddComponent<ChristmasEventExchangeItemUI>();
    ui->limiteNumberLb = ScreenWidgets::Label(cell, "Limit", "", {236, 34}, {0, 160}, 20);
    // SetData wraps the count in colour tags, which are read as colours only with rich text on.
    if (auto* l = ui->limiteNumberLb.Get()) l->SetSupportRichText(true);
    RewardItemUI* gift = RewardItemUI::Create(cell, "Gift", {0, 40}, false);
    gift->gameObject()->SetLocalScale({1.05f, 1.05f});
    ui->giftItem = gift;
    ui->snowFlakeImg = ScreenWidgets::Image(cell, "SnowFlake", {36, 36}, {-50, -98}, {1, 1, 1, 1});
    if (auto sprite = PathImageUtils::GetEventIcon(ItemType::SnowFlakes, 0, 0)) ui->snowFlakeImg->SetSprite(sprite->path);
    ui->priceLb = ScreenWidgets::Label(cell, "Price", "", {120, 36}, {22, -98}, 24);
    ui->soldOutLb = ScreenWidgets::Label(cell, "SoldOut", Text("event/sold_out"), {220, 36}, {0, -98}, 24);
    ui->soldOutLb->SetColor({1, 0.3f, 0.25f, 1});
    engine::ui::Button* b = ScreenWidgets::Button(cell, "Btn", Text("event/christmas_exchange_button"), {200, 60}, {0, -155},
                                                  ui->grayBtnSprite[0]);
    ui->btn = b;
    ui->bgBtnImg = b->gameObject()->GetComponent<engine::ui::Image>();
    ScreenWidgets::OnClick(b, ui, &ChristmasEventExchangeItemUI::OnClickBtn);
    return ui;
}

// `numberCurrent` is the count of exchanges already made and decides sold out; `isCanBuy` decides
// the button and the tints. With a limit of 3, a count of 2 gives a yellow 2/3 and the price, and
// a count of 3 gives a red 3/3 and the sold-out label. A row below its limit that cannot be
// exchanged keeps its price beside a grey button.
void ChristmasEventExchangeItemUI::SetData(std::shared_ptr<const EventChristmasExchangeData> data, int numberCurrent, bool isCanBuy,
                                           std::function<void(const EventChristmasExchangeData&)> click) {
    Data = std::move(data);
    onClick = std::move(click);
    // A null row is stored too, so OnClickBtn then does nothing, but the widgets keep their last
    // content.
    if (!Data) return;
    const bool available = numberCurrent < Data->LimiteExchange;
    if (auto* l = priceLb.Get()) {
        l->gameObject()->SetActive(available);
        l->SetText(std::to_string(Data->Price));
    }
    if (auto* i = snowFlakeImg.Get()) i->gameObject()->SetActive(available);
    if (auto* l = soldOutLb.Get()) l->gameObject()->SetActive(!available);
    const std::string count = std::to_string(numberCurrent) + "/" + std::to_string(Data->LimiteExchange);
    if (auto* l = limiteNumberLb.Get())
        l->SetText(Text("quest/available") + ": " + (available ? "<color=#FFF000FF>" : "<color=#FF1212FF>") + count + "</color>");
    if (RewardItemUI* g = giftItem.Get()) {
        const LocalData::GiftList gifts = Data->GetGiftItems();
        g->gameObject()->SetActive(!gifts.empty());
        // The cell has room for one picture, so the first gift stands for the row. When no event
        // icon is found for it, whatever SetData put on the gift widget stays.
        if (!gifts.empty()) {
            g->SetData(gifts.front());
            if (auto sprite = PathImageUtils::GetEventIcon(gifts.front().GetItemType(), gifts.front().Id, 0))
                if (g->image.Get()) g->image->SetSprite(sprite->path);
        }
    }
    SceneUtils::SetStateButton(btn.Get(), isCanBuy);
    // The colour lists are public and can be resized, hence the size tests before each index.
    const size_t face = isCanBuy ? 0 : 1;
    if (auto* i = bgBtnImg.Get(); i && face < grayBtnSprite.size()) i->SetColor(grayBtnSprite[face]);
    if (auto* i = snowFlakeImg.Get(); i && face < snowFlakeGraySprite.size()) i->SetColor(snowFlakeGraySprite[face]);
}

void ChristmasEventExchangeItemUI::SetActive(bool v) { gameObject()->SetActive(v); }

// A tap does nothing until SetData has supplied both a row and a callback.
void ChristmasEventExchangeItemUI::OnClickBtn() {
    if (Data && onClick) onClick(*Data);
}

void ChristmasEventExchangeScene::Register() {
    NxApplication::RegisterScene("ChristmasEventExchangeScene",
                                 [](Object* root) { root->AddComponent<ChristmasEventExchangeScene>(); });
}

void ChristmasEventExchangeScene::Awake() {
    NxController::Awake();
    SetCanProcessBackKey(true);
    Object* panel = EventWindows::Frame(*this, Text("event/christmas_exchange"), 700);
    snowFlakesUI = SnowFlakesUI::Create(panel, "SnowFlakes", {-470, 300});
    Object* grid = ScreenWidgets::Stretch(panel, "Items");
    // The cells are 250 wide and 280 apart, which leaves a gap of 30: their centres fall at -420,
    // -140, 140 and 420.
    for (int i = 0; i < CELLS; ++i)
        itemsUI.emplace_back(ChristmasEventExchangeItemUI::Create(grid, "Item" + std::to_string(i),
                                                                  {-420.0f + 280.0f * float(i), -30}));
}

void ChristmasEventExchangeScene::OnSet(const std::any&) { LoadData(); }

void ChristmasEventExchangeScene::OnShow() { LoadData(); }

void ChristmasEventExchangeScene::OnBackKeyPressed() {
    if (NxSceneManager* m = NxSceneManager::Instance()) m->Close();
}

// Cell i shows row i, and a hidden row leaves its place empty instead of moving later rows up.
// With three rows the fourth cell is hidden; with six, the last two appear only in the warning's
// count. Each cell is set or hidden afresh, so repeated calls are fine once Awake has made the
// cells.
void ChristmasEventExchangeScene::LoadData() {
    ChristmasEventData& r = Christmas::Record();
    engine::Ref<ChristmasEventExchangeScene> self(this);
    auto rows = Seasonal::Rows<EventChristmasExchangeData>(LocalDataType::EVENT_CHRISTMAS_EXCHANGE_REWARDS);
    if (rows.size() > itemsUI.size())
        Log::Warning("[Event] Christmas exchange shows the first " + std::to_string(itemsUI.size()) + " rows of " +
                     std::to_string(rows.size()));
    for (size_t i = 0; i < itemsUI.size(); ++i) {
        ChristmasEventExchangeItemUI* ui = itemsUI[i].Get();
        if (!ui) continue;
        const auto data = i < rows.size() ? rows[i] : nullptr;
        // A row whose gifts can no longer all be granted is not shown.
        if (!data || !Seasonal::CanGrantAll(data->GetGiftItems())) {
            ui->SetActive(false);
            continue;
        }
        ui->SetActive(true);
        ui->SetData(data, r.GetLimiteValueExchange(data->Id()), r.CheckCanExchangeRewards(data.get()),
                    [self](const EventChristmasExchangeData& row) {
                        if (auto* s = self.Get()) s->HandleOnClick(row);
                    });
    }
    if (auto* s = snowFlakesUI.Get()) s->Show();
}

// The check comes before the question so that the player is not asked about a row that cannot be
// exchanged. Only the Id is carried into the popup's answer, since `obj` is a reference into the
// cell's data and may be gone by then.
void ChristmasEventExchangeScene::HandleOnClick(const EventChristmasExchangeData& obj) {
    if (!Christmas::Record().CheckCanExchangeRewards(&obj)) return;
    const int id = obj.Id();
    engine::Ref<ChristmasEventExchangeScene> self(this);
    PopUpUtils::ShowRequirePopup(Text("popup/require_buy_item"), [self, id](bool yes) {
        if (!yes) return;
        // The row is read again: the answer may come after a reload of the tables.
        auto row = Seasonal::RowById<EventChristmasExchangeData>(LocalDataType::EVENT_CHRISTMAS_EXCHANGE_REWARDS, id);
        if (!row) return;
        // Runs once the exchange hands back its gifts. The gifts, the badge and the post do not
        // depend on this scene, so they happen even if it has been closed; only the reload needs
        // it. The badge is worked out from the record again, because the price just paid may have
        // put the other rows out of reach.
        Christmas::Exchange(*row, [self](const LocalData::GiftList& gifts) {
            Seasonal::ShowGifts(gifts);
            if (NotificationCenter* n = NotificationCenter::DefaultCenter())
                n->PostNotificationBadge(BadgeType::EventExChangeSnowFlakes, Christmas::Record().CheckCanExchangeRewards() ? 1 : 0);
            Seasonal::Post(3);
            if (auto* s = self.Get()) s->LoadData();
        });
    });
}
