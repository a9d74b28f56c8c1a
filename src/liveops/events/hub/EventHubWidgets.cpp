#include "liveops/events/hub/EventHubWidgets.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "meta/shop/rewards/RewardScenes.h"

using engine::Object;

namespace EventHubText {
std::string Text(const std::string& key) { return LocalizeUtils::GetText(key); }
void SetClaimState(engine::ui::Button* b, bool canClaim) {
    if (!b) return;
    b->SetInteractable(canClaim);
    if (auto* img = b->gameObject()->GetComponent<engine::ui::Image>())
        img->SetColor(canClaim ? engine::Color{0.25f, 0.6f, 0.25f, 1} : engine::Color{0.3f, 0.3f, 0.28f, 1});
    for (auto* t : b->gameObject()->GetComponentsInChildren<engine::ui::Text>(true))
        t->SetColor(canClaim ? engine::Color{1, 1, 1, 1} : engine::Color{0.6f, 0.6f, 0.6f, 1});
}
std::string Description(const std::string& description) {
    if (description.find('/') != std::string::npos && description.find(' ') == std::string::npos)
        return LocalizeUtils::GetText(description);
    return description;
}
} // namespace EventHubText

// ---- Tab button ----

void EventTabbarButtonUI::SetData(bool canReceive, bool isActive, int64_t timeRemain, bool isShowTime,
                                  const std::string& detailsFormat, const std::string& detailsDefault) {
    if (auto* t = tabGo.Get()) t->SetActive(isActive);
    UpdateBadge(canReceive);
    TimeRemainUI* time = timeRemainUI.Get();
    if (!time) return;
    time->SetActiveText(isShowTime);
    if (timeRemain > 0) {
        time->SetTimeRemain(timeRemain, detailsFormat, "", TimeRemainFormatType::DDHHMMSS, "");
    } else if (timeRemain == 0) {
        time->StopUpdateTimeRemain();
        time->SetTimeRemain(0, TimeRemainFormatType::DDHHMMSS);
        time->StopUpdateTimeRemain();
    } else {
        time->StopUpdateTimeRemain();
        time->SetText(detailsDefault.empty() ? LocalizeUtils::GetText("quest/time_limited") : detailsDefault);
    }
}

bool EventTabbarButtonUI::IsActive() const {
    const Object* t = tabGo.Get();
    return t && t->activeSelf();
}
void EventTabbarButtonUI::SetActive(bool v) {
    if (auto* t = tabGo.Get()) t->SetActive(v);
}
void EventTabbarButtonUI::UpdateBadge(bool v) {
    if (auto* b = badgeGo.Get()) b->SetActive(v);
}

// ---- Content base ----

void IEventController::Awake() {
    OnMessage("OnTabbarChanged", [this](const std::any& a) {
        if (const int* i = std::any_cast<int>(&a)) OnTabbarChanged(*i);
    });
}

void IEventController::OnClickInfoBtn() {
    PopUpUtils::ShowNotifyRequireLargePopup(LocalizeUtils::GetText("popup/title_require"), GetDescriptionInfo());
}

// ---- Quest row ----

EventQuestRowUI* EventQuestRowUI::Create(Object* parent, const std::string& name, engine::Vec2 position, float width) {
    Object* row = ScreenWidgets::Panel(parent, name, {width, 96}, position, {0.16f, 0.14f, 0.12f, 0.95f});
    auto* ui = row->AddComponent<EventQuestRowUI>();
    const float left = -width / 2;
    ui->detailsLb = ScreenWidgets::Label(row, "Details", "", {width * 0.42f, 40}, {left + width * 0.23f, 18}, 22);
    ScreenWidgets::Image(row, "ProcessBack", {width * 0.36f, 18}, {left + width * 0.22f, -22}, {0.05f, 0.05f, 0.05f, 1});
    auto* fill = ScreenWidgets::Image(row, "Process", {width * 0.36f, 18}, {left + width * 0.22f, -22}, {0.35f, 0.75f, 0.3f, 1});
    fill->SetType(engine::ui::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    ui->processImg = fill;
    ui->processLb = ScreenWidgets::Label(row, "ProcessText", "", {width * 0.36f, 22}, {left + width * 0.22f, -22}, 16);
    ui->limitedLb = ScreenWidgets::Label(row, "Limit", "", {120, 24}, {left + width * 0.44f, -22}, 16);
    for (int i = 0; i < GIFT_CELLS; ++i) {
        RewardItemUI* cell = RewardItemUI::Create(row, "Gift" + std::to_string(i), {left + width * 0.52f + 84.0f * float(i), 0}, false);
        cell->gameObject()->SetLocalScale({0.52f, 0.52f});
        ui->giftsUI.emplace_back(cell);
    }
    engine::Ref<EventQuestRowUI> self(ui);
    auto* claim = ScreenWidgets::Button(row, "BtnClaim", LocalizeUtils::GetText("button/btnclaim"), {150, 60},
                                        {width / 2 - 95, 0}, {0.25f, 0.6f, 0.25f, 1});
    claim->onClick().AddListener([self] {
        if (auto* s = self.Get(); s && s->onClaim) s->onClaim();
    });
    ui->claimBtn = claim;
    ui->receivedGo = ScreenWidgets::Label(row, "Received", LocalizeUtils::GetText("event/claimed"), {150, 40},
                                          {width / 2 - 95, 0}, 24)->gameObject();
    ui->completeGo = ScreenWidgets::Image(row, "Complete", {16, 16}, {left + 14, 18}, {0.95f, 0.8f, 0.2f, 1})->gameObject();
    return ui;
}

void EventQuestRowUI::SetProcess(int current, int max, const std::string& text) {
    if (auto* i = processImg.Get()) i->SetFillAmount(max > 0 ? std::clamp(float(current) / float(max), 0.0f, 1.0f) : 0.0f);
    if (auto* l = processLb.Get()) l->SetText(text);
}

void EventQuestRowUI::SetData(const std::string& description, int count, int target, const LocalData::GiftList& gifts,
                              bool canReceive, bool isComplete, bool isReceived, std::function<void()> claim) {
    gameObject()->SetActive(true);
    onClaim = std::move(claim);
    if (auto* d = detailsLb.Get()) d->SetText(EventHubText::Description(description));
    SetProcess(count, target, std::to_string(std::min(count, target)) + "/" + std::to_string(target));
    if (auto* c = completeGo.Get()) c->SetActive(isComplete);
    if (auto* r = receivedGo.Get()) r->SetActive(isReceived);
    if (auto* b = claimBtn.Get()) {
        b->gameObject()->SetActive(!isReceived);
        EventHubText::SetClaimState(b, canReceive);
    }
    for (size_t i = 0; i < giftsUI.size(); ++i) {
        RewardItemUI* cell = giftsUI[i].Get();
        if (!cell) continue;
        cell->gameObject()->SetActive(i < gifts.size());
        if (i < gifts.size()) cell->SetData(gifts[i]);
    }
    if (auto* l = limitedLb.Get()) l->SetText("");
}
