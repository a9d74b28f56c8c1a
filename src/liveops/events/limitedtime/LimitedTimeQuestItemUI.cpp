/*
 * Shows one saved quest as a row and starts its claim. SetData keeps the item, the gifts and the
 * claim's source next to what it draws, and a click works from those kept values. OnClickBtn
 * checks the connection and the kept state, then HandleUpdateReceiveData checks the saved item
 * again and leaves the payout to EventClaims, which reports back through the row's action.
 */
#include "liveops/events/limitedtime/LimitedTimeQuestItemUI.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/util/GameUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "liveops/events/limitedtime/QuestRowLayout.h"
#include "liveops/events/quest/EventClaims.h"
#include "state/quests/Quest.h"

using engine::Object;

LimitedTimeQuestItemUI* LimitedTimeQuestItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position, float width) {
    Object* row = ScreenWidgets::Panel(parent, name, {width, 96}, position, {0.16f, 0.14f, 0.12f, 0.95f});
    auto* ui = row->AddComponent<LimitedTimeQuestItemUI>();
    // The shared layout returns handles to the widgets it made; copying them here is what lets
    // SetData and the click reach them.
    QuestRowLayout::Parts p = QuestRowLayout::Build(row, width, GIFT_CELLS, false);
    ui->completeGo = p.completeGo;
    ui->receivedGo = p.receivedGo;
    ui->detailsLb = p.detailsLb;
    ui->processLb = p.processLb;
    ui->processImg = p.processImg;
    ui->giftsUI = p.giftsUI;
    ui->claimBtn = p.claimBtn;
    ScreenWidgets::OnClick(p.claimBtn.Get(), ui, &LimitedTimeQuestItemUI::OnClickBtn);
    return ui;
}

void LimitedTimeQuestItemUI::SetData(Data::QuestItem* item, bool receive, const LocalData::GiftList& list, float vipBonusPercent,
                                     int Count, const std::string& description, int rowId, ReceiveAction action,
                                     const std::string& src, const std::string& srcId) {
    // Returning early leaves the previous item and gifts in the fields, so switching the button
    // off is what keeps a click from claiming them.
    if (!item) {
        if (auto* b = claimBtn.Get()) b->SetInteractable(false);
        if (auto* r = receivedGo.Get()) r->SetActive(false);
        return;
    }
    canReceive = receive;
    // The raised list is stored, not just drawn, so the cells and the claim work from the same
    // amounts.
    gifts = vipBonusPercent > 0 ? GetGiftsBonusFromVip(list, vipBonusPercent) : list;
    questData = item;
    source = src;
    onReceive = std::move(action);
    sourceId = srcId;
    id = rowId;
    if (auto* c = completeGo.Get()) c->SetActive(item->IsComplete());
    if (auto* d = detailsLb.Get()) d->SetText(EventHubText::Description(description));
    // The text stops at the target: a count of 12 for a target of 10 reads "10/10".
    if (auto* p = processLb.Get()) p->SetText(std::to_string(std::min(item->Count, Count)) + "/" + std::to_string(Count));
    SetProcess(item->Count, Count);
    if (auto* r = receivedGo.Get()) r->SetActive(item->IsReceived());
    if (auto* b = claimBtn.Get()) {
        b->gameObject()->SetActive(!item->IsReceived());
        // This test is also false while a parent is hidden, so a row filled under a hidden tab
        // keeps its button's earlier state until it is filled again while visible.
        if (b->gameObject()->activeInHierarchy()) SceneUtils::SetStateButton(b, canReceive);
    }
    QuestRowLayout::ShowGifts(giftsUI, gifts);
}

void LimitedTimeQuestItemUI::SetProcess(int currentCount, int maxCount) {
    if (auto* i = processImg.Get()) i->SetFillAmount(maxCount > 0 ? float(currentCount) / float(maxCount) : 0.0f);
}

LocalData::GiftList LimitedTimeQuestItemUI::GetGiftsBonusFromVip(const LocalData::GiftList& list, float percent) {
    return EventClaims::GetGiftsBonusFromVip(list, percent);
}

// The connection is checked first, so an offline click ends before the row's state is looked at.
void LimitedTimeQuestItemUI::OnClickBtn() {
    if (!GlobalFunction::IsConnect(true)) return;
    if (!questData || gifts.empty() || !canReceive) return;
    HandleUpdateReceiveData(canReceive, gifts);
}

// canReceive is a snapshot from the last fill, so the saved item is asked again; a click after it
// was marked received stops here.
void LimitedTimeQuestItemUI::HandleUpdateReceiveData(bool isCanReceive, const LocalData::GiftList& list) {
    if (!isCanReceive || !questData || questData->IsReceived()) return;
    engine::Ref<LimitedTimeQuestItemUI> self(this);
    const int rowId = id;
    // The action and id are copied into the callback, so refilling or destroying the row during
    // the claim does not change what is reported. The grant's id joins text and number: "ev_" with
    // id 3 gives "ev_3".
    ReceiveAction action = onReceive;
    EventClaims::ReceiveQuestItem(*questData, list, source, sourceId + std::to_string(id),
                                  [action, rowId](const LocalData::GiftList& granted) {
                                      if (action) action(rowId, granted);
                                  });
}
