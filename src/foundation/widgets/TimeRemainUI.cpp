/*
 * Runs countdown labels on a callback that re-arms itself, and paints claim buttons from a few
 * flags. SetTimeRemain stores the seconds and schedules Tick; each Tick lowers timeRemain,
 * rewrites the label when its text differs and books the next step, until the end, when it cancels
 * its own callback. On the button side SetData stores its arguments through KeepState before
 * painting, because ApplyCaption takes no arguments and reads those fields.
 */
#include "foundation/widgets/TimeRemainUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeFormat.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"

namespace {
// May be null: SetTimeRemain then only stores its values, and no step is booked.
Invoke::InvokeCallbackUtils* Scheduler() { return Invoke::InvokeCallbackUtils::Instance; }
} // namespace

void TimeRemainUI::SetTimeRemain(int64_t remain, TimeRemainFormatType type) {
    // Tick subtracts one before it shows anything, so the extra second makes the first step show
    // remain itself: 5 is stored as 6 and appears as 5.
    timeRemain = remain + 1;
    // The same callback again replaces a countdown already running on this widget. The first
    // step shows the time on the next frame; each step then asks for the next one.
    if (auto* s = Scheduler()) {
        s->CancelInvoke(this, &TimeRemainUI::Tick);
        s->InvokeRepeating(this, &TimeRemainUI::Tick, 0, 1);
    }
    formatType = type;
    detailsFormat.clear();
}

void TimeRemainUI::SetTimeRemain(int64_t remain, const std::string& format, const std::string& whenEnd,
                                 TimeRemainFormatType type, const std::string& color) {
    // Has to come first: the short overload clears detailsFormat, so a format stored before this
    // call would be lost.
    SetTimeRemain(remain, type);
    detailsFormat = format;
    colorFormat = color;
    detailsWhenEndTime = whenEnd;
}

void TimeRemainUI::StopUpdateTimeRemain() {
    if (auto* s = Scheduler()) s->CancelInvoke(Invoke::Caller(this));
}

// Text written here during a countdown lasts until the next step, which finds that the label
// differs from its own text and replaces it.
void TimeRemainUI::SetText(const std::string& text) {
    if (auto* t = TimeLb.Get()) t->SetText(text);
}

void TimeRemainUI::SetActiveText(bool isActive) {
    if (auto* t = TimeLb.Get()) t->gameObject()->SetActive(isActive);
}

void TimeRemainUI::SetActive(bool v) { gameObject()->SetActive(v); }

float TimeRemainUI::UntilNextSecond() {
    const double now = engine::Time::time();
    const double left = std::ceil(now) - now;
    // At 12.3 the wait is 0.7 s; at 12.0 it is a full second. The small threshold keeps rounding
    // just below a whole second from booking two steps almost at once.
    return left > 1e-6 ? static_cast<float>(left) : 1.0f;
}

// With remain 2 and no closing text the label shows 2, 1 and 0, and the step that reaches -1 ends
// the countdown with 0 still displayed. A closing text in HHMMSS ends it one step earlier, at 0.
// Without a label the count still runs down to -1.
void TimeRemainUI::Tick() {
    --timeRemain;
    bool finished = timeRemain < 0;
    if (engine::ui::Text* label = TimeLb.Get()) {
        const int64_t s = static_cast<int64_t>(static_cast<float>(std::max<int64_t>(0, timeRemain)));
        std::string time;
        if (formatType == TimeRemainFormatType::DDHHMMSS)
            time = TimeManager::Instance().FormatSecondsToDDHHMMSS(
                s, LocalizeUtils::GetText("default/format_day"), LocalizeUtils::GetText("default/format_hour"),
                LocalizeUtils::GetText("default/format_minutes"), LocalizeUtils::GetText("default/format_seconds"));
        else
            time = TimeManager::FormatSecondsToHHMMSS(s);
        std::string text = time;
        if (!detailsFormat.empty()) {
            // A format that cannot be filled falls back to the bare time, so the exception does
            // not leave the callback. An empty colorFormat passes the time as the only argument.
            try {
                std::vector<FormatArg> args{FormatArg(time)};
                if (!colorFormat.empty()) args.emplace_back(colorFormat);
                text = FormatCompositeStrict(detailsFormat, args);
            } catch (const std::exception&) {
                text = time;
            }
        }
        if (formatType == TimeRemainFormatType::HHMMSS && timeRemain <= 0 && !detailsWhenEndTime.empty()) {
            text = detailsWhenEndTime;
            finished = true;
        }
        // The label changes only when what it shows does (a redraw follows each change).
        if (label->text() != text) label->SetText(text);
    }
    auto* sch = Scheduler();
    if (!sch) return;
    if (finished) {
        // The callback was booked as a repeating one, so without this Tick would go on counting
        // below zero.
        sch->CancelInvoke(this, &TimeRemainUI::Tick);
        return;
    }
    // The next step on the first frame past the clock's next whole second, so that every
    // countdown on the screen steps in the same frame, once a second, whenever it started.
    sch->InvokeRepeating(this, &TimeRemainUI::Tick, UntilNextSecond(), 1);
}

// ---- claim-state buttons ----

engine::Color StateReceiveButtonUI::DisabledColor() const {
    if (auto* b = btn.Get()) return b->colors().disabledColor;
    return {0.78f, 0.78f, 0.78f, 0.5f};
}

// An empty caption is filled with the localised default and kept in its field; only the caption of
// the current state is looked up. Received takes precedence over interactable in both text and
// colour.
void StateReceiveButtonUI::ApplyCaption() {
    if (_isReceived) {
        if (_receivedBtnName.empty()) _receivedBtnName = LocalizeUtils::GetText("button/reward_video_received");
        if (auto* n = nameLb.Get()) {
            n->SetText(_receivedBtnName);
            n->SetColor(colorReceived);
        }
    } else {
        if (_canClickBtnName.empty()) _canClickBtnName = LocalizeUtils::GetText("button/btnclaim");
        if (auto* n = nameLb.Get()) {
            n->SetText(_canClickBtnName);
            n->SetColor(_interactable ? colorNotReceive : DisabledColor());
        }
    }
}

void StateReceiveButtonUI::KeepState(bool interactable, bool isReceived, const std::string& canClickBtnName,
                                     const std::string& receivedBtnName, bool isShowOutlineWhenReceive) {
    _interactable = interactable;
    _isReceived = isReceived;
    _canClickBtnName = canClickBtnName;
    _receivedBtnName = receivedBtnName;
    _isShowOutlineWhenReceive = isShowOutlineWhenReceive;
}

void StateReceiveButtonUI::SetData(bool interactable, bool isReceived, const std::string& canClickBtnName,
                                   const std::string& receivedBtnName, bool isShowOutlineWhenReceive) {
    KeepState(interactable, isReceived, canClickBtnName, receivedBtnName, isShowOutlineWhenReceive);
    _texts = gameObject()->GetComponentsInChildren<engine::ui::Text>(false);
    _imgs = gameObject()->GetComponentsInChildren<engine::ui::Image>(false);
    const engine::Color disabled = DisabledColor();
    // Claimable buttons have their shadows on whatever the flag says; a received one that is not
    // interactable has them only if isShowOutlineWhenReceive is set.
    const bool outline = (isReceived && isShowOutlineWhenReceive) || interactable;
    for (auto* t : _texts) {
        t->SetColor(interactable ? colorNotReceive : disabled);
        for (auto* effect : t->gameObject()->GetComponents<engine::ui::Shadow>()) effect->SetEnabled(outline);
    }
    if (auto* i = img.Get()) i->SetEnabled(!isReceived);
    // An interactable button shows its images in their own colours (a tinted button face keeps
    // its tint), a disabled one in the disabled colour.
    for (auto* i : _imgs) {
        auto own = std::find_if(_imgColors.begin(), _imgColors.end(), [i](const auto& p) { return p.first.Get() == i; });
        // The colour is recorded before the first tint. Reading it later could pick up the
        // disabled colour, and the image would stay grey once the button became interactable.
        if (own == _imgColors.end()) own = _imgColors.insert(_imgColors.end(), {engine::Ref<engine::ui::Image>(i), i->color()});
        i->SetColor(interactable ? own->second : disabled);
    }
    // Runs after the loop over the texts: if the caption label is among them, the loop has just
    // given it the general colour, and this puts colorReceived back on a received button.
    ApplyCaption();
    if (auto* b = btn.Get()) b->SetInteractable(interactable);
}

// Changes only the label, not the kept captions, so the next SetData writes over it.
void StateReceiveButtonUI::SetName(const std::string& name) {
    if (auto* n = nameLb.Get()) n->SetText(name);
}

std::string StateReceiveButtonUI::GetNameLabel() const {
    if (auto* n = nameLb.Get()) return n->text();
    return {};
}

void StateReceiveButtonUI::SetImgSprite(const std::string& sprite) {
    if (auto* i = img.Get()) i->SetSprite(sprite);
}

void StateReceiveButtonUI::SetActive(bool isActive) { gameObject()->SetActive(isActive); }

void StateReceiveButtonUI::SetActionOtherGo(bool isActive) {
    for (auto& o : otherGo)
        if (auto* go = o.Get()) go->SetActive(isActive);
}

// Leaves shadows, images and the other child texts as they are; KeepState still runs first because
// ApplyCaption reads what it stores.
void ValentinesStateReceiveButtonUI::SetData(bool interactable, bool isReceived, const std::string& canClickBtnName,
                                             const std::string& receivedBtnName, bool isShowOutlineWhenReceive) {
    KeepState(interactable, isReceived, canClickBtnName, receivedBtnName, isShowOutlineWhenReceive);
    ApplyCaption();
    if (!isReceived)
        if (auto* n = nameLb.Get()) n->SetText(_canClickBtnName);
    if (auto* b = btn.Get()) b->SetInteractable(interactable);
}
