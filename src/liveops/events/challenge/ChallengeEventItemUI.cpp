/*
 * Shows one spending challenge as a column: a progress bar with milestone amounts, the current
 * quest's cost and gift, and a claim button. Create builds the widgets, and SetData must follow to
 * fill them and to settle which of the button and the claimed label is visible. SetData also
 * remembers the first claimable quest, which OnClickBtn passes to the owner's callback. Nothing is
 * claimed here, so the owner has to call SetData again after a claim.
 */
#include "liveops/events/challenge/ChallengeEventItemUI.h"

#include <algorithm>

#include "data/items/ItemType.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "liveops/events/quest/EventClaims.h"
#include "meta/quests/quest/BaseQuest.h"
#include "meta/shop/rewards/RewardScenes.h"

using engine::Object;

namespace {
const engine::Color kYellow{1, 0.85f, 0.2f, 1}, kWhite{1, 1, 1, 1};
}

ChallengeEventItemUI* ChallengeEventItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position,
                                                   const std::string& titleKey) {
    Object* col = ScreenWidgets::Panel(parent, name, {420, 470}, position, {0.16f, 0.14f, 0.12f, 0.95f});
    auto* ui = col->AddComponent<ChallengeEventItemUI>();
    ui->eventImg = ScreenWidgets::Image(col, "EventImg", {88, 88}, {-140, 170}, {1, 1, 1, 1});
    ui->eventImg.Get()->SetRaycastTarget(false);
    ScreenWidgets::Label(col, "Title", LocalizeUtils::GetText(titleKey), {250, 40}, {50, 180}, 24);
    // The bar with the milestones' amounts above it, the day's spending on it.
    ScreenWidgets::Image(col, "ProcessBack", {360, 22}, {0, 70}, {0.05f, 0.05f, 0.05f, 1});
    auto* fill = ScreenWidgets::Image(col, "Process", {360, 22}, {0, 70}, {0.85f, 0.62f, 0.2f, 1});
    fill->SetType(engine::ui::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    ui->fillAmoundImg = fill;
    ui->processLb = ScreenWidgets::Label(col, "ProcessText", "", {360, 24}, {0, 70}, 16);
    // The labels stand at fixed x positions -120, 0 and 120 onwards, not in proportion to their
    // amounts, so the fill need not line up with them.
    for (int m = 0; m < MILESTONE_LABELS; ++m)
        ui->textsUI.emplace_back(
            ScreenWidgets::Label(col, "Milestone" + std::to_string(m), "0", {110, 28}, {-120.0f + 120.0f * float(m), 108}, 22));
    ScreenWidgets::Label(col, "SpendTitle", LocalizeUtils::GetText("event/challenge_spend"), {150, 28}, {-95, 20}, 18);
    ScreenWidgets::Label(col, "GiftTitle", LocalizeUtils::GetText("event/challenge_reward"), {150, 28}, {95, 20}, 18);
    RewardItemUI* spent = RewardItemUI::Create(col, "SpentItem", {-95, -62}, false);
    spent->gameObject()->SetLocalScale({0.8f, 0.8f});
    ui->spentItemUI = spent;
    ScreenWidgets::Label(col, "Arrow", ">", {40, 40}, {0, -62}, 34);
    RewardItemUI* gift = RewardItemUI::Create(col, "GiftItem", {95, -62}, false);
    gift->gameObject()->SetLocalScale({0.8f, 0.8f});
    ui->giftItemUI = gift;
    auto* claim = ScreenWidgets::Button(col, "BtnClaim", LocalizeUtils::GetText("button/btnclaim"), {180, 60}, {0, -190},
                                        {0.25f, 0.6f, 0.25f, 1});
    ScreenWidgets::OnClick(claim, ui, &ChallengeEventItemUI::OnClickBtn);
    ui->claimBtn = claim;
    ui->claimedGo = ScreenWidgets::Label(col, "Claimed", LocalizeUtils::GetText("event/claimed"), {220, 40}, {0, -190}, 26)->gameObject();
    return ui;
}

// Returns the first incomplete quest in list order, so the order of the list decides which
// milestone is current. Null means that no quest is left to complete.
BaseQuest* ChallengeEventItemUI::GetChallengeSeventQuestCurrent(const std::vector<BaseQuest*>& quests) {
    for (BaseQuest* q : quests)
        if (q && !q->IsComplete()) return q;
    return nullptr;
}

LocalData::GiftItem ChallengeEventItemUI::GetBonusFromVip(const LocalData::GiftItem& item, int id) {
    const LocalData::GiftList raised = EventClaims::GetGiftFromBonusVip({item}, id);
    // An empty result from the bonus lookup falls back to the gift's own id, quantity and type, so
    // there is always something to show.
    return raised.empty() ? LocalData::GiftItem(item.Id, item.Quantity, item.Type) : raised.front();
}

void ChallengeEventItemUI::ShowSpentItem(const BaseQuest& quest) {
    // A quest that is not a spending quest, or that spends something other than gems or crystals,
    // is logged and leaves both item views as they were.
    if (quest.questType != QUEST_TYPE::SPENT) {
        Log::Error("[ChallengeSevent] event quest not found");
        return;
    }
    ItemType spend;
    if (quest.targetType == TARGET_TYPE::GEM) spend = ItemType::Gem;
    else if (quest.targetType == TARGET_TYPE::CRYSTAL) spend = ItemType::Crystal;
    else {
        Log::Error("[ChallengeSevent] event quest not found");
        return;
    }
    // The amount shown is the quest's full target, not what remains to be spent.
    if (auto* s = spentItemUI.Get()) s->SetData(LocalData::GiftItem(0, quest.Count(), int(spend)));
    if (auto* g = giftItemUI.Get(); g && !quest.RawGifts().empty()) g->SetData(GetBonusFromVip(quest.RawGifts().front(), quest.id));
}

void ChallengeEventItemUI::SetData(const std::vector<BaseQuest*>& quests, const std::string& eventSprite,
                                   std::function<void(BaseQuest*)> click) {
    gameObject()->SetActive(true);
    if (auto* i = eventImg.Get()) i->SetSprite(eventSprite);
    onClick = std::move(click);
    BaseQuest* current = GetChallengeSeventQuestCurrent(quests);
    // The largest target is the bar's full length, shared by all the milestones.
    int top = 0;
    for (BaseQuest* q : quests) top = std::max(top, q->Count());
    const int n = int(quests.size());
    for (int i = 0; i < int(textsUI.size()); ++i) {
        engine::ui::Text* lb = textsUI[size_t(i)].Get();
        if (!lb) continue;
        // While a quest is current, yellow marks the milestones that can be claimed now, and a
        // label without a quest shows "0". Once all are complete, every label turns yellow.
        if (current) {
            lb->SetText(i < n ? std::to_string(quests[size_t(i)]->Count()) : "0");
            lb->SetColor(i < n && quests[size_t(i)]->CanReceive() ? kYellow : kWhite);
        } else {
            if (i < n) lb->SetText(std::to_string(quests[size_t(i)]->Count()));
            lb->SetColor(kYellow);
        }
    }
    if (current) {
        ShowSpentItem(*current);
        // Progress is capped at the current quest's target but measured against the largest. With
        // targets 100, 300 and 500, the second one current and 150 spent, the text is "150/500"
        // and the bar is filled to 0.3.
        const int shown = std::min(current->currentCount(), current->Count());
        if (auto* p = processLb.Get()) p->SetText(std::to_string(shown) + "/" + std::to_string(top));
        if (auto* f = fillAmoundImg.Get()) f->SetFillAmount(top > 0 ? float(shown) / float(top) : 0.0f);
    } else {
        if (auto* p = processLb.Get()) p->SetText(std::to_string(top) + "/" + std::to_string(top));
        if (auto* f = fillAmoundImg.Get()) f->SetFillAmount(1);
        // With nothing left to complete, the last quest's cost and gift stay on show.
        if (!quests.empty()) ShowSpentItem(*quests.back());
    }
    int claimable = 0, received = 0;
    BaseQuest* first = nullptr;
    for (BaseQuest* q : quests) {
        if (q->CanReceive()) {
            ++claimable;
            // Only the first claimable quest is kept, so two claimable quests take two clicks with
            // a SetData between them.
            if (!first) first = q;
        }
        if (q->IsReceived()) ++received;
    }
    if (auto* b = claimBtn.Get()) {
        SceneUtils::SetStateButton(b, claimable > 0);
        // The button and the claimed label share one place in the column. Comparing received with
        // n here and below shows exactly one of them, and the button stays until the last quest is
        // received.
        b->gameObject()->SetActive(received < n);
    }
    if (auto* c = claimedGo.Get()) c->SetActive(received == n);
    baseQuestReceive = first;
}

void ChallengeEventItemUI::OnClickBtn() {
    // The quest is null when the last SetData found nothing to claim.
    if (onClick) onClick(baseQuestReceive);
}
