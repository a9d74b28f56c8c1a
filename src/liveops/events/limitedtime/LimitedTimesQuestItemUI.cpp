/*
 * Shows a quest that may have a claim limit as a list cell and passes its claim to the owner.
 * SetData fills the cell and keeps the values a click needs. A click passes the connection and
 * state checks, then RewardUtils expands the gifts, and only a successful result reaches
 * onReceive. Nothing is marked or granted here, so the owner has to do that and fill the cell
 * again to show the change.
 */
#include "liveops/events/limitedtime/LimitedTimesQuestItemUI.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/util/GameUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "liveops/events/limitedtime/LimitedTimeQuestItemUI.h"
#include "liveops/events/limitedtime/QuestRowLayout.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/quests/Quest.h"

using engine::Object;

// Assign takes the widgets this row has in common with the plain quest row; the limit label is set
// separately because only this kind has one.
LimitedTimesQuestItemUI* LimitedTimesQuestItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position, float width) {
    Object* row = ScreenWidgets::Panel(parent, name, {width, 96}, position, {0.16f, 0.14f, 0.12f, 0.95f});
    auto* ui = row->AddComponent<LimitedTimesQuestItemUI>();
    QuestRowLayout::Parts p = QuestRowLayout::Build(row, width, GIFT_CELLS, true);
    QuestRowLayout::Assign(*ui, p);
    ui->limitedLb = p.limitedLb;
    ScreenWidgets::OnClick(p.claimBtn.Get(), ui, &LimitedTimesQuestItemUI::OnClickBtn);
    return ui;
}

void LimitedTimesQuestItemUI::SetData(Data::QuestItem* item, bool receive, const LocalData::GiftList& list, float vipBonusPercent,
                                      int Count, const std::string& description, int rowId, ReceiveAction action, int curr,
                                      int limit) {
    // A missing item leaves the old values in place, and the disabled button is what keeps them
    // from being claimed.
    if (!item) {
        if (auto* b = claimBtn.Get()) b->SetInteractable(false);
        if (auto* r = receivedGo.Get()) r->SetActive(false);
        return;
    }
    canReceive = receive;
    // Uses the plain quest row's bonus rule, so both kinds of row raise gifts alike.
    gifts = vipBonusPercent > 0 ? LimitedTimeQuestItemUI::GetGiftsBonusFromVip(list, vipBonusPercent) : list;
    questData = item;
    onReceive = std::move(action);
    currNumbReceive = curr;
    limitedNumbReceive = limit;
    id = rowId;
    if (auto* c = completeGo.Get()) c->SetActive(item->IsComplete());
    if (auto* d = detailsLb.Get()) d->SetText(EventHubText::Description(description));
    // A quest taken several times counts past its target; a single one stops there.
    const int shown = limit < 2 ? std::min(item->Count, Count) : item->Count;
    if (auto* p = processLb.Get()) p->SetText(std::to_string(shown) + "/" + std::to_string(Count));
    SetProcess(item->Count, Count);
    if (auto* r = receivedGo.Get()) r->SetActive(item->IsReceived());
    if (auto* b = claimBtn.Get()) {
        b->gameObject()->SetActive(!item->IsReceived());
        // Looks only at the button's own flag, so its state is set even when the cell is filled
        // under a hidden parent.
        if (b->gameObject()->activeSelf()) SceneUtils::SetStateButton(b, canReceive);
    }
    // The label puts claims taken before the limit, so 1 of 3 puts "1/3" into the localised
    // format.
    if (auto* l = limitedLb.Get())
        l->SetText(LocalizeUtils::GetFormattedText("worldmap/limit_format_name", std::to_string(curr) + "/" + std::to_string(limit)));
    QuestRowLayout::ShowGifts(giftsUI, gifts);
}

// A target of 0 or less gives an empty bar instead of a division by zero.
void LimitedTimesQuestItemUI::SetProcess(int currentCount, int maxCount) {
    if (auto* i = processImg.Get()) i->SetFillAmount(maxCount > 0 ? float(currentCount) / float(maxCount) : 0.0f);
}

// A quest without gifts cannot be claimed: an empty list ends the click here, as does a fill that
// said it was not claimable.
void LimitedTimesQuestItemUI::OnClickBtn() {
    if (!GlobalFunction::IsConnect(true)) return;
    if (!questData || gifts.empty() || !canReceive) return;
    HandleUpdateReceiveData(canReceive, gifts);
}

void LimitedTimesQuestItemUI::HandleUpdateReceiveData(bool isCanReceive, const LocalData::GiftList& list) {
    if (!isCanReceive || !questData) return;
    engine::Ref<LimitedTimesQuestItemUI> self(this);
    // The callback holds a handle, so a result that arrives once the cell is gone is dropped. A
    // failed check is only logged, and the owner hears nothing of it.
    RewardUtils::CheckGifts(list, [self](bool success, const LocalData::GiftList& expanded) {
        if (!success) {
            Log::Error("[Reward] Can not receive");
            return;
        }
        LimitedTimesQuestItemUI* s = self.Get();
        if (s && s->onReceive) s->onReceive(s->questData, expanded);
    });
}
