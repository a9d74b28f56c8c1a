/*
 * Builds and drives one star track's tab: a recycling list of milestone cells, a detail panel for
 * the chosen milestone and a footer for the track bonus. GreatWarController::SetData reads the
 * event record and tables, refills the list and picks a row. LoadQuest then hands that row to the
 * panel and posts GREAT_WAR_SELECT_MAP_ITEM, which the cells hear to switch their highlight.
 * Clicks come back to the controller through callbacks, which claim a reward or leave for the
 * world map, and claim callbacks run SetData again. Create has to run before SetData, since it
 * makes the widgets and stores starType.
 */
#include "liveops/seasonal/greatwar/GreatWarQuestUI.h"

#include <algorithm>

#include "data/shop/SaleBundleItemData.h"
#include "data/shop/ShopItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/widgets/HudTextManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalEventParts.h"
#include "liveops/seasonal/greatwar/GreatWarEventData.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/worldmap/WorldmapSelectMapData.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"

using engine::Object;
using Seasonal::Text;

namespace {
const engine::Color kGo{0.85f, 0.45f, 0.15f, 1};
const engine::Color kStart{0.2f, 0.55f, 0.3f, 1};

std::string GiftText(const LocalData::GiftItem& g) { return LocalizeUtils::GetItemName(LocalizeItem{g.Type, g.Id, g.Quantity}, true); }
} // namespace

// ---- cell ----

void GreatWarQuestItemUI::ShowStar(engine::ui::Image* image, int starType) {
    // An unknown star type leaves the picture as it was. Only the size of stars is tested, so
    // starTints must have at least as many entries: with three stars, type 2 is the last one
    // accepted.
    if (!image || starType < 0 || size_t(starType) >= stars.size()) return;
    image->SetSprite(stars[size_t(starType)]);
    image->SetColor(starTints[size_t(starType)]);
}

GreatWarQuestItemUI* GreatWarQuestItemUI::Create(Object* parent, const std::string& name, engine::Vec2 size) {
    Object* cell = Object::Create(name, parent);
    engine::ui::RectTransform::Of(cell)->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, size.y});
    auto* ui = cell->AddComponent<GreatWarQuestItemUI>();
    // Offsets are measured from the cell's centre. For a 460 by 96 cell, h is 88 and left is -230,
    // so the gift sits at -178, the 220 wide name is centred at -20, and the star, its number and
    // the claimed mark follow at 118, 160 and 204.
    const float w = size.x, h = size.y - 8, left = -w / 2;
    ScreenWidgets::Panel(cell, "Frame", {w - 8, h}, {0, 0}, {0.16f, 0.13f, 0.1f, 1})->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    ui->selectGo = ScreenWidgets::Image(cell, "Select", {w - 4, h + 4}, {0, 0}, {1, 0.85f, 0.3f, 0.4f})->gameObject();
    engine::ui::Button* b = ScreenWidgets::Button(cell, "BtnGift", "", {w - 16, h - 8}, {0, 0}, {0.22f, 0.18f, 0.14f, 1});
    ui->giftBtn = b;
    ui->giftItemView = SeasonalParts::Cell(b->gameObject(), "Gift", {left + 52, 0}, 0.48f);
    ScreenWidgets::OnClick(b, ui, &GreatWarQuestItemUI::OnClickGift);
    auto* giftName = ScreenWidgets::Label(cell, "GiftName", "", {w - 240, h - 16}, {left + 100 + (w - 240) / 2, 0}, 18);
    giftName->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    ui->giftNameLb = giftName;
    ui->starIcon = ScreenWidgets::Image(cell, "Star", {30, 30}, {w / 2 - 112, 0}, {1, 1, 1, 1});
    ui->starLb = ScreenWidgets::Label(cell, "StarLb", "", {56, 30}, {w / 2 - 70, 0}, 22);
    ui->notReceiveGo = ScreenWidgets::Image(cell, "NotReceive", {w - 8, h}, {0, 0}, {0, 0, 0, 0.4f})->gameObject();
    ui->claimedGo = ScreenWidgets::Image(cell, "Claimed", {30, 30}, {w / 2 - 26, 0}, {0.2f, 0.8f, 0.3f, 1})->gameObject();
    ui->selectGo->SetActive(false);
    // Overlays such as NotReceive lie across the gift button, so with raycasts left on they would
    // take the clicks meant for it. A new graphic placed over the button belongs in this list too.
    for (Object* o : {ui->selectGo.Get(), ui->notReceiveGo.Get(), ui->claimedGo.Get(), ui->starIcon->gameObject(), giftName->gameObject(),
                      ui->starLb->gameObject()})
        for (auto* g : o->GetComponents<engine::ui::Graphic>()) g->SetRaycastTarget(false);
    return ui;
}

void GreatWarQuestItemUI::SetData(std::shared_ptr<const ShopItemData> data, int starType, bool canReceive, bool isReceived,
                                  std::function<void(std::shared_ptr<const ShopItemData>)> click) {
    Data = std::move(data);
    onClick = std::move(click);
    // A null row has already replaced Data by now, so OnClickGift does nothing and HandleSelect
    // turns the highlight off, while texts and pictures stay as they were.
    if (!Data) return;
    const LocalData::GiftList gifts = Data->GetGifts();
    SeasonalParts::Show(giftItemView.Get(), gifts.empty() ? nullptr : &gifts.front());
    if (auto* l = giftNameLb.Get()) l->SetText(gifts.empty() ? "" : GiftText(gifts.front()));
    ShowStar(starIcon.Get(), starType);
    if (auto* l = starLb.Get()) l->SetText(std::to_string(Data->ItemBuyQuantity()));
    // The two marks give three looks: claimed shows the mark alone, claimable shows neither, and a
    // milestone not yet reached is dimmed.
    if (auto* o = notReceiveGo.Get()) o->SetActive(!canReceive && !isReceived);
    if (auto* o = claimedGo.Get()) o->SetActive(isReceived);
}

// Listening follows the enabled state. OnDisable must remove the same event, object and method, or
// the dispatcher would keep calling a cell that is switched off.
void GreatWarQuestItemUI::OnEnable() {
    if (EventDispatcher* d = EventDispatcher::Instance)
        d->RegisterListener(EventID::GREAT_WAR_SELECT_MAP_ITEM, this, &GreatWarQuestItemUI::HandleSelect);
}

void GreatWarQuestItemUI::OnDisable() {
    if (EventDispatcher* d = EventDispatcher::Instance)
        d->RemoveListener(EventID::GREAT_WAR_SELECT_MAP_ITEM, this, &GreatWarQuestItemUI::HandleSelect);
}

void GreatWarQuestItemUI::HandleSelect(engine::Component*, const std::any& row) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The type
    // must match exactly: an event carrying shared_ptr<ShopItemData> without the const would
    // unlight every listening cell.
    const auto* shown = std::any_cast<std::shared_ptr<const ShopItemData>>(&row);
    // Rows are compared by pointer, not by id, so the posted row and the cell's row must be the
    // same object. This also clears the cell that was lit before.
    if (auto* o = selectGo.Get()) o->SetActive(shown && *shown && Data && *shown == Data);
}

void GreatWarQuestItemUI::OnClickGift() {
    if (Data && onClick) onClick(Data);
}

// ---- detail panel ----

GreatWarQuestUI* GreatWarQuestUI::Create(Object* parent, const std::string& name, engine::Vec2 position) {
    Object* panel = ScreenWidgets::Panel(parent, name, {430, 470}, position, {0.12f, 0.1f, 0.08f, 1});
    auto* ui = panel->AddComponent<GreatWarQuestUI>();
    ui->detailsLb = ScreenWidgets::Label(panel, "Details", "", {400, 80}, {0, 170}, 22);
    ui->processImg = SeasonalParts::Bar(panel, "Process", {310, 26}, {-40, 100});
    ui->processLb = ScreenWidgets::Label(panel, "ProcessLb", "", {84, 30}, {160, 100}, 20);
    for (int g = 0; g < GIFTS; ++g)
        ui->giftsUI.emplace_back(SeasonalParts::Cell(panel, "Gift" + std::to_string(g), {-120.0f + 120.0f * float(g), -10}, 0.7f));
    // Complete and Received share one place on the panel. SetData shows Complete only while the
    // reward is unclaimed, so the two are not visible together.
    Object* complete = ScreenWidgets::Panel(panel, "Complete", {220, 40}, {0, -110}, {0.15f, 0.45f, 0.2f, 1});
    ScreenWidgets::Label(complete, "Text", Text("reward/greatwar_complete"), {210, 36}, {0, 0}, 20);
    ui->completeGo = complete;
    Object* received = ScreenWidgets::Panel(panel, "Received", {220, 40}, {0, -110}, {0.3f, 0.3f, 0.3f, 1});
    ScreenWidgets::Label(received, "Text", Text("button/reward_video_received"), {210, 36}, {0, 0}, 20);
    ui->receivedGo = received;
    engine::Ref<GreatWarQuestUI> self(ui);
    // The button looks up onClick at the moment of the click, so SetData can swap the handler
    // without wiring the button again. The Ref is tested first because the callback may outlive
    // the panel.
    ui->claimBtnUI = EventButtons::StateButton(panel, "BtnClaim", {220, 64}, {0, -180}, [self] {
        if (auto* s = self.Get(); s && s->onClick) s->onClick();
    });
    return ui;
}

void GreatWarQuestUI::SetData(std::shared_ptr<const ShopItemData> data, const std::string& description, int currenCount, int count,
                              bool isComplete, bool isReceived, std::function<void()> click) {
    Data = std::move(data);
    onClick = std::move(click);
    StateReceiveButtonUI* btn = claimBtnUI.Get();
    // Without a row the button is switched off and the other widgets keep their last content.
    // HandleOnClickQuest relies on Data being null in this state.
    if (!Data) {
        if (btn) btn->SetData(false, false, "", "", false);
        return;
    }
    if (auto* o = completeGo.Get()) o->SetActive(isComplete && !isReceived);
    if (auto* l = detailsLb.Get()) l->SetText(description);
    if (auto* l = processLb.Get()) l->SetText(std::to_string(currenCount) + "/" + std::to_string(count));
    // The guard avoids a division by zero when a milestone asks for nothing, and the bar is then
    // empty. Otherwise 30 of 40 fills it to 0.75.
    if (auto* i = processImg.Get()) i->SetFillAmount(count > 0 ? float(currenCount) / float(count) : 0.0f);
    if (auto* o = receivedGo.Get()) o->SetActive(isReceived);
    // This label also decides the button's name and colour below. An unfinished milestone gets the
    // go text, a reached one gets an empty label, and so does a claimed one.
    const std::string label = isComplete || isReceived ? "" : Text("reward/greatwar_btn_go");
    if (btn) {
        btn->SetData(!isReceived, isReceived, label, "", false);
        // An empty name stands for the claim.
        if (!isReceived && label.empty()) btn->SetName(Text("button/btnclaim"));
    }
    // The list is kept in a member so that the pointers given to the gift cells stay valid after
    // this call, until the next SetData replaces it. Cells beyond the last gift get null.
    gifts = Data->GetGifts();
    for (size_t g = 0; g < giftsUI.size(); ++g) SeasonalParts::Show(giftsUI[g].Get(), g < gifts.size() ? &gifts[g] : nullptr);
    buttonSprite = label == Text("reward/greatwar_btn_go") ? "button_reset" : "button_start";
    // Claimed is tested first because a claimed row also has an empty label and would otherwise
    // take the start colour. The result is grey for claimed, kGo for the way to the map and kStart
    // for a claim.
    if (btn && btn->btn.Get())
        if (auto* img = btn->btn->gameObject()->GetComponent<engine::ui::Image>())
            img->SetColor(isReceived ? engine::Color{0.4f, 0.4f, 0.4f, 1} : buttonSprite == "button_reset" ? kGo : kStart);
}

// ---- track tab ----

GreatWarController* GreatWarController::Create(Object* content, int index, int starType) {
    auto* c = content->AddComponent<GreatWarController>();
    c->index = index;
    c->starType = starType;
    // The list has no data source yet. The tab stays without content until the first SetData,
    // which attaches this controller as the source.
    c->list = ScreenWidgets::ScrollList(content, "List", {460, 380}, {-95, 50}, {0.1f, 0.08f, 0.06f, 1});
    Object* foot = ScreenWidgets::Panel(content, "Bonus", {460, 130}, {-95, -220}, {0.14f, 0.11f, 0.08f, 1});
    GreatWarQuestItemUI::ShowStar(ScreenWidgets::Image(foot, "StarIcon", {34, 34}, {-190, 34}, {1, 1, 1, 1}), starType);
    c->starLb = ScreenWidgets::Label(foot, "StarLb", "", {140, 34}, {-100, 34}, 24);
    ScreenWidgets::Label(foot, "BonusTitle", Text("reward/greatwar_bonus"), {200, 30}, {110, 40}, 20);
    c->giftDetailsLb = ScreenWidgets::Label(foot, "GiftDetails", "", {280, 50}, {-80, -24}, 18);
    engine::Ref<GreatWarController> self(c);
    c->claimBonusBtn = EventButtons::StateButton(foot, "BtnClaimBonus", {150, 56}, {140, -22}, [self] {
        if (auto* s = self.Get()) s->OnClickClaimBonus();
    });
    c->greatWarQuestUI = GreatWarQuestUI::Create(content, "Quest", {368, 0});
    return c;
}

// Rereads the whole tab from the record, so it serves both the first fill and the refresh after a
// claim. The quests and starCurrent must be set before the list reloads, because GetCellView reads
// both.
void GreatWarController::SetData() {
    GreatWarEventData& r = GreatWar::Record();
    auto table = GreatWarEventData::GetLocalData(starType);
    // Cleared first so that a track without a bonus row does not keep an old one. The footer text
    // is then empty and CanReceiveBonus gets a null pointer.
    bonusLocalData = nullptr;
    for (const auto& b : Seasonal::Rows<SaleBundleItemData>(LocalDataType::GREAT_WAR_CAMPAIGN_BONUS))
        if (b && b->Id() == starType) bonusLocalData = b;
    quests.clear();
    // Milestones are read from the track's start index to the end of the table. A negative start
    // counts as 0, and a start past the end gives an empty list. Null rows are dropped, so a
    // position in quests is not a table index.
    for (size_t i = size_t(std::max(0, r.GetIdStart(starType))); i < table.size(); ++i)
        if (table[i]) quests.push_back(table[i]);
    starCurrent = GreatWarEventData::StarCurrent(starType);
    totalStar = GreatWarEventData::StarLimit(starType);
    if (auto* l = starLb.Get()) l->SetText(std::to_string(starCurrent) + "/" + std::to_string(totalStar));
    std::string bonus;
    if (bonusLocalData) {
        const LocalData::GiftList g = bonusLocalData->GetRawGiftsItemsData(false);
        if (!g.empty()) bonus = GiftText(g.front());
    }
    if (auto* l = giftDetailsLb.Get()) l->SetText(bonus);
    if (auto* b = claimBonusBtn.Get())
        b->SetData(r.CanReceiveBonus(starType, bonusLocalData.get()), r.IsReceivedBonus(starType), "", "", false);
    if (auto* l = list.Get()) {
        // The source is attached once, and later calls only reload it.
        if (l->dataSource() == this) l->ReloadData(false);
        else l->SetDataSource(this);
    }
    // The panel shows the first claimable row, else the first not claimed, else the last.
    if (quests.empty()) return;
    std::shared_ptr<const ShopItemData> shown;
    // Example: rows 0 and 1 are claimed, row 2 is out of reach and row 3 can be claimed, so row 3
    // is shown. If row 3 could not be claimed either, the second loop would pick row 2.
    for (const auto& q : quests)
        if (r.CanReceiveCampaignMap(starType, *q, starCurrent)) {
            shown = q;
            break;
        }
    if (!shown)
        for (const auto& q : quests)
            if (!r.IsReceivedCampaignMap(starType, *q)) {
                shown = q;
                break;
            }
    LoadQuest(shown ? shown : quests.back());
}

int GreatWarController::GetNumberOfCells(engine::ui::RecyclingListView&) { return int(quests.size()); }
float GreatWarController::GetCellViewSize(engine::ui::RecyclingListView&, int) { return cellViewSize; }

Object* GreatWarController::GetCellView(engine::ui::RecyclingListView& l, int dataIndex, int) {
    Object* content = l.contentRect()->gameObject();
    const float width = 460;
    // The factory makes a fresh cell, while the list may also hand back a used one. Everything
    // that depends on the row therefore has to be set again below.
    Object* view = l.GetCellView("GreatWarQuestItemUI", [&] {
        return GreatWarQuestItemUI::Create(content, "GreatWarQuestItemUI", {width, cellViewSize})->gameObject();
    });
    if (!view || dataIndex < 0 || dataIndex >= int(quests.size())) return view;
    view->SetName("Item" + std::to_string(dataIndex));
    auto* cell = view->GetComponent<GreatWarQuestItemUI>();
    if (!cell) return view;
    GreatWarEventData& r = GreatWar::Record();
    const auto& q = quests[size_t(dataIndex)];
    engine::Ref<GreatWarController> self(this);
    cell->SetData(q, starType, r.CanReceiveCampaignMap(starType, *q, starCurrent), r.IsReceivedCampaignMap(starType, *q),
                  [self](std::shared_ptr<const ShopItemData> row) {
                      if (auto* s = self.Get()) s->LoadQuest(std::move(row));
                  });
    // The select event reaches only cells that were listening when it was posted. A cell that
    // scrolls into view later takes its highlight from shownRow here.
    if (auto* o = cell->selectGo.Get()) o->SetActive(shownRow && shownRow == q);
    return view;
}

GreatWarQuestItemUI* GreatWarController::CellAt(int dataIndex) const {
    engine::ui::RecyclingListView* l = list.Get();
    Object* v = l ? l->CellViewAt(dataIndex) : nullptr;
    return v ? v->GetComponent<GreatWarQuestItemUI>() : nullptr;
}

void GreatWarController::LoadQuest(std::shared_ptr<const ShopItemData> row) {
    GreatWarQuestUI* panel = greatWarQuestUI.Get();
    if (!row || !panel) return;
    // Stored before the event goes out, so cells filled during or after the post agree with the
    // panel.
    shownRow = row;
    GreatWarEventData& r = GreatWar::Record();
    const int need = row->ItemBuyQuantity();
    const std::string description =
        LocalizeUtils::GetFormattedText("reward/greatwar_quest", need, Text("reward/greatwar_star_" + std::to_string(starType)));
    engine::Ref<GreatWarController> self(this);
    // Progress is capped at the need: with 45 stars and a need of 40 the panel reads 40/40 and the
    // bar is exactly full. The claim check still gets the uncapped count.
    panel->SetData(row, description, std::min(starCurrent, need), need, r.CanReceiveCampaignMap(starType, *row, starCurrent),
                   r.IsReceivedCampaignMap(starType, *row), [self] {
                       if (auto* s = self.Get()) s->HandleOnClickQuest();
                   });
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), EventID::GREAT_WAR_SELECT_MAP_ITEM, std::any(row));
}

void GreatWarController::HandleOnClickQuest() {
    GreatWarQuestUI* panel = greatWarQuestUI.Get();
    if (!panel || !panel->Data) return;
    GreatWarEventData& r = GreatWar::Record();
    // Claimed rows stop here. Further down, a row that cannot be received is taken as unfinished
    // and would send the player to the map.
    if (r.IsReceivedCampaignMap(starType, *panel->Data)) return;
    // The stars are counted again at the click, since starCurrent dates from the last SetData.
    if (!r.CanReceiveCampaignMap(starType, *panel->Data, GreatWarEventData::StarCurrent(starType))) {
        GoToMap(starType);
        return;
    }
    engine::Ref<GreatWarController> self(this);
    // The gift text is shown even if the tab is gone by the time the claim answers; only the
    // refresh needs the controller. An empty gift list skips the text but still refreshes.
    GreatWar::ClaimMilestone(starType, *panel->Data, [self](const LocalData::GiftList& gifts) {
        if (!gifts.empty())
            if (HudTextManager* hud = HudTextManager::Instance()) hud->ShowGiftText(GiftText(gifts.front()), {0, 0}, 150, 1);
        if (auto* s = self.Get()) s->SetData();
    });
}

void GreatWarController::OnClickClaimBonus() {
    engine::Ref<GreatWarController> self(this);
    GreatWar::ClaimBonus(starType, [self](const LocalData::GiftList& gifts) {
        Seasonal::ShowGifts(gifts);
        if (auto* s = self.Get()) s->SetData();
    });
}

void GreatWarController::GoToMap(int starType) {
    // The track number is cast straight to Data::StarType, so the tracks must keep the same
    // numbering as that enum.
    const Data::MapPlayData play = BaseUser::Instance().InfoData().CalculateMapIdCanPlay(static_cast<Data::StarType>(starType));
    WorldmapSelectMapData data;
    data.MapId = play.MapId;
    data.GameMode = play.gameMode;
    data.DifficultyType = play.difficultyType;
    // The window is closed before the map event is posted. The event holds its own copy of data,
    // so the local variable may go out of scope.
    if (NxSceneManager* m = NxSceneManager::Instance()) m->Close();
    if (EventDispatcher* d = EventDispatcher::Instance)
        d->PostEvent(EventDispatcher::Sender(d), EventID::SELECT_MAP_WORLDMAP, std::any(data));
}
