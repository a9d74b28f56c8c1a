/*
 * Builds the two online quest widgets and keeps them in step with a quest they do not own. Create
 * makes the child objects and fills the refs of the base class, then SetData binds a quest with
 * its claim callback and draws everything through Show. From then on Update polls the quest each
 * frame until it completes, and a press on the button goes through Claim to the callback. The
 * subclasses differ in layout and in ProgressText; the drawing itself is shared.
 */
#include "liveops/events/online/OnlineEventViews.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/quests/quest/BaseQuest.h"
#include "meta/shop/rewards/RewardScenes.h"

using engine::Object;

namespace {

// The fill lies over a dark back of the same size and is cut by its fill amount, so progress is
// set as a fraction from 0 to 1 without resizing anything. The two out refs are what ShowProgress
// later writes to.
void Bar(Object* o, const char* name, engine::Vec2 size, engine::Vec2 pos, engine::Ref<engine::ui::Image>& fillOut,
         engine::Ref<engine::ui::Text>& textOut) {
    ScreenWidgets::Image(o, (std::string(name) + "Back").c_str(), size, pos, {0.05f, 0.05f, 0.05f, 1});
    auto* fill = ScreenWidgets::Image(o, name, size, pos, {0.35f, 0.7f, 0.9f, 1});
    fill->SetType(engine::ui::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    fillOut = fill;
    textOut = ScreenWidgets::Label(o, std::string(name) + "Text", "", {size.x, size.y + 4}, pos, 16);
}

RewardItemUI* Cell(Object* o, const std::string& name, engine::Vec2 pos) {
    Object* cell = ScreenWidgets::Panel(o, name, {84, 90}, pos, {0.1f, 0.1f, 0.14f, 0.9f});
    auto* r = cell->AddComponent<RewardItemUI>();
    r->image = ScreenWidgets::Image(cell, "Icon", {58, 58}, {0, 12}, {1, 1, 1, 1});
    r->lbQuantity = ScreenWidgets::Label(cell, "Quantity", "", {84, 26}, {0, -32}, 18);
    return r;
}

} // namespace

// Keeps the button's image and title next to the button, because ShowClaimState colours and
// switches them separately. Create must call this once for each widget, since each call makes
// another button.
void OnlineQuestWidget::BuildClaim(Object* o, engine::Vec2 size, engine::Vec2 position) {
    auto* b = ScreenWidgets::Button(o, "BtnClaim", "", size, position, {0.25f, 0.6f, 0.25f, 1});
    _claimButton = b;
    _claimButtonImage = b->gameObject()->GetComponent<engine::ui::Image>();
    _claimTitleText = ScreenWidgets::LabelOf(b->gameObject());
    ScreenWidgets::OnClick(b, this, &OnlineQuestWidget::Claim);
}

// Only the pointer is kept, so the quest must live as long as it is bound here. Clearing _done
// makes Update poll again after an earlier quest had completed. With a null quest Show returns at
// once and what was drawn before stays.
void OnlineQuestWidget::SetData(BaseQuest* quest, std::function<void(BaseQuest*)> onClaim) {
    _quest = quest;
    _onClaim = std::move(onClaim);
    _done = false;
    Show();
}

void OnlineQuestWidget::Show() {
    if (!_quest) return;
    gameObject()->SetActive(true);
    ShowProgress();
    if (auto* t = _contentText.Get()) t->SetText(LocalizeUtils::GetText("quest/quest_content_" + std::to_string(_quest->id)));
    const auto& gifts = _quest->RawGifts();
    for (size_t i = 0; i < _rewardItems.size(); ++i) {
        RewardItemUI* cell = _rewardItems[i].Get();
        if (!cell) continue;
        // Cells without a gift are hidden, as they may still show those of the last quest; gifts
        // beyond the last cell are not shown.
        cell->gameObject()->SetActive(i < gifts.size());
        if (i < gifts.size()) cell->SetData(gifts[i]);
    }
    ShowClaimState();
}

void OnlineQuestWidget::ShowProgress() {
    if (!_quest) return;
    const int count = _quest->currentCount(), target = _quest->Count();
    if (auto* t = _progressText.Get()) t->SetText(ProgressText());
    // The casts keep the fraction: 900 of 1800 gives 0.5, where integer division would give 0
    // until the target. A target of 0 leaves the bar empty instead of dividing by it.
    if (auto* i = _progressImage.Get()) i->SetFillAmount(target > 0 ? float(count) / float(target) : 0.0f);
}

// The button can be pressed only while the quest is claimable. Once received, its image is
// switched off and just the title remains, with the text of state 1. The title's colour follows
// completion rather than claimability, so it does not dim merely because the gift was taken.
void OnlineQuestWidget::ShowClaimState() {
    engine::ui::Button* b = _claimButton.Get();
    if (!b || !_quest) return;
    const bool received = _quest->IsReceived(), claimable = _quest->CanReceive();
    if (auto* img = _claimButtonImage.Get()) {
        img->SetEnabled(!received);
        img->SetColor(claimable ? b->colors().normalColor : b->colors().disabledColor);
    }
    b->SetInteractable(claimable);
    if (auto* t = _claimTitleText.Get()) {
        t->SetColor(_quest->IsComplete() ? b->colors().normalColor : b->colors().disabledColor);
        t->SetText(LocalizeUtils::GetText("quest/claim_state_" + std::to_string(received ? 1 : 0)));
    }
}

void OnlineQuestWidget::Update() {
    // _done stops the polling after the one full redraw at completion. A later change, such as the
    // quest being received, is therefore drawn only when Show or SetData is called again.
    if (_done || !_quest) return;
    if (_quest->currentCount() > 0) ShowProgress();
    if (_quest->IsComplete()) {
        Show();
        _done = true;
    }
}

void OnlineQuestWidget::Claim() {
    // Nothing is tested or redrawn here; the callback decides whether the quest pays.
    if (_onClaim) _onClaim(_quest);
}

OnlineEventItemUI* OnlineEventItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position) {
    Object* o = ScreenWidgets::Panel(parent, name, {118, 250}, position, {0.16f, 0.14f, 0.12f, 0.95f});
    // The parts are stacked without touching in the 250 high panel: text from 120 to 80, gift cell
    // from 75 to -15, bar from -30 to -50, button from -67 to -117. A change to one height has to
    // keep these gaps.
    auto* ui = o->AddComponent<OnlineEventItemUI>();
    ui->_contentText = ScreenWidgets::Label(o, "Content", "", {112, 40}, {0, 100}, 18);
    ui->_rewardItems.emplace_back(Cell(o, "Reward", {0, 30}));
    Bar(o, "Progress", {104, 20}, {0, -40}, ui->_progressImage, ui->_progressText);
    ui->BuildClaim(o, {106, 50}, {0, -92});
    return ui;
}

std::string OnlineEventItemUI::ProgressText() const {
    const std::string full = TimeManager::FormatSecondsToHHMMSS(_quest ? _quest->currentCount() : 0);
    // Cuts the leading hours and their colon: 1799 seconds come as "00:29:59" and show as "29:59".
    // The size test matters because substr throws when it starts past the end.
    return full.size() > 3 ? full.substr(3) : full;
}

OnlineCheckInCountUI* OnlineCheckInCountUI::Create(Object* parent, const std::string& name, engine::Vec2 position) {
    Object* o = ScreenWidgets::Panel(parent, name, {860, 150}, position, {0.2f, 0.16f, 0.1f, 0.95f});
    auto* ui = o->AddComponent<OnlineCheckInCountUI>();
    ScreenWidgets::Label(o, "Vip", "VIP", {70, 34}, {-390, 36}, 24)->SetColor({1, 0.85f, 0.2f, 1});
    ui->_contentText = ScreenWidgets::Label(o, "Content", "", {380, 40}, {-150, 36}, 20);
    Bar(o, "Progress", {380, 22}, {-150, -26}, ui->_progressImage, ui->_progressText);
    for (int i = 0; i < REWARD_CELLS; ++i) ui->_rewardItems.emplace_back(Cell(o, "Reward" + std::to_string(i), {110.0f + 92.0f * float(i), 0}));
    ui->BuildClaim(o, {140, 56}, {350, 0});
    return ui;
}

// Reads like "3/7"; without a quest the text is empty.
std::string OnlineCheckInCountUI::ProgressText() const {
    return _quest ? std::to_string(_quest->currentCount()) + "/" + std::to_string(_quest->Count()) : std::string();
}
