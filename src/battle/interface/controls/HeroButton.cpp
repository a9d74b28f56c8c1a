/*
 * Ties one hero to his portrait and turns presses and battlefield taps into selection and move
 * orders. Binding a hero subscribes to his events and runs Init, which resets the display.
 * Selecting him opens this button through UIManager, and only then does it listen for a target;
 * Close stops that listening. Death starts a timer and a draining mask side by side, and a stun
 * sets a lock that Update polls until it can be lifted.
 */
#include "battle/interface/controls/HeroButton.h"

#include <algorithm>

#include "battle/core/ListenOnce.h"
#include "battle/heroes/BaseHero.h"
#include "battle/interface/controls/SkillButton.h"
#include "battle/interface/scenes/GamePlayUtils.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAdapters.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/StatsUtils.h"

namespace {
Invoke::IInvoke& Timer() { return Invoke::InvokeProxy::Iinvoke(); }
// Ends a fill animation still running on the mask, which would otherwise overwrite a fill amount
// set by hand.
void StopMask(engine::ui::Image* mask) {
    if (mask) engine::Tweens::Kill(static_cast<const engine::Tracked*>(mask));
}
} // namespace

// Detaches from the former hero before taking the new one, so the old one can no longer drive this
// portrait. Null leaves the button unbound with id -1 and skips Init.
void HeroButton::myHero(BaseHero* h) {
    auto sel = gw::Callback<>::Bind(this, &HeroButton::Hero_HeroSelected);
    auto exp = MulticastEvent<>::Handler::Bind(this, &HeroButton::HandleOnUpExp);
    if (BaseHero* old = hero.Get()) {
        old->HeroSelected.Remove(sel);
        old->OnExpChange.Remove(exp);
    }
    hero = h;
    id = h ? h->id : -1;
    if (!h) return;
    // Removed before it is added, so binding the same hero again does not make one selection run
    // the handler twice.
    h->HeroSelected.Remove(sel);
    h->HeroSelected.Add(sel);
    Init();
}

void HeroButton::Show() {
    if (gameObject()) gameObject()->SetActive(true);
    if (mySkill) mySkill->SetActive(true);
}

void HeroButton::Hide() {
    if (gameObject()) gameObject()->SetActive(false);
    if (mySkill) mySkill->SetActive(false);
}

bool HeroButton::IsShown() const { return gameObject() && gameObject()->activeSelf(); }

SkillButton* HeroButton::Skill() const { return mySkill ? mySkill->GetComponent<SkillButton>() : nullptr; }

// Also serves as the reset after a death: it cancels the pending CanUseAgain and the mask's drain,
// then makes the button available at full health. Without a hero it hides both buttons.
void HeroButton::Init() {
    BaseHero* h = hero.Get();
    if (!h) {
        Hide();
        return;
    }
    if (gameObject()) gameObject()->SetActive(true);
    if (SkillButton* s = Skill()) s->Init(h);
    if (heroIcon) {
        heroIcon->SetSprite(h->myIcon.empty() ? "UI/HeroButtons/hero_" + std::to_string(h->id) : h->myIcon);
        heroIcon->SetMaterial("");
    }
    ShowFrameState(false);
    if (healthBar) healthBar->SetFillAmount(1);
    Timer().CancelInvoke(this, &HeroButton::CanUseAgain);
    StopMask(mask);
    if (mask) mask->SetFillAmount(0);
    isSelected = false;
    isAvailable = true;
    ListenOnce(h->OnExpChange, this, &HeroButton::HandleOnUpExp);
    UpdateExpUpLevel();
}

void HeroButton::UpdateExpUpLevel() {
    BaseHero* h = hero.Get();
    if (!h) return;
    if (levelText) levelText->SetText(std::to_string(h->level));
    // Experience is kept as running totals, so the current level's share is a difference: totals
    // of 300 and 100 leave 200 to earn.
    expUpLevel = StatsUtils::GetExpHeroUpLevel(h->level);
    expCurrent = StatsUtils::GetExpHeroUpLevel(h->level - 1);
    expRequireUpLevel = expUpLevel - expCurrent;
    HandleOnUpExp();
}

void HeroButton::HandleOnUpExp() {
    if (hero && expBar) expBar->SetFillAmount(ExpFill());
}

void HeroButton::UpdateHealthUI(float healthAmount) {
    if (healthBar) healthBar->SetFillAmount(std::clamp(healthAmount, 0.0f, 1.0f));
}

// Disables the portrait and schedules CanUseAgain. A time of zero or less skips the grey look and
// the mask, and the timer then runs with 0.
void HeroButton::UpdateDead(float time) {
    isAvailable = false;
    ShowFrameState(false);
    Timer().CancelInvoke(this, &HeroButton::CanUseAgain);
    Timer().Invoke(this, &HeroButton::CanUseAgain, std::max(time, 0.0f));
    StopMask(mask);
    if (time > 0) {
        if (mask) {
            mask->SetFillAmount(1);
            // The drain must be linear and last the whole revive time, because
            // GetCooldownDeadRemain reads the time left from the fill.
            engine::TweenFor::FillAmount(mask, 0, time).SetEase(engine::Ease::Linear);
        }
        if (heroIcon) heroIcon->SetMaterial(INACTIVE_MATERIAL);
    } else {
        if (mask) mask->SetFillAmount(0);
        if (heroIcon) heroIcon->SetMaterial("");
    }
    // A dead hero cannot take an order, so an open selection is closed.
    if (isSelected)
        if (auto* ui = UIManager::Instance()) ui->CloseCurrentUI(true);
}

void HeroButton::CanUseAgain() {
    isAvailable = true;
    if (healthBar) healthBar->SetFillAmount(1);
    if (heroIcon) heroIcon->SetMaterial("");
}

void HeroButton::UpdateLock() {
    locked_ = true;
    if (lockGo) lockGo->gameObject()->SetActive(true);
    if (btn) btn->SetInteractable(false);
}

void HeroButton::Update() {
    if (!locked_) return;
    // Checked once a frame until the hero is free again.
    BaseHero* h = hero.Get();
    // While the hero is stunned the lock stays; if he no longer exists, it is lifted as well.
    if (h && h->isStun()) return;
    locked_ = false;
    if (lockGo) lockGo->gameObject()->SetActive(false);
    if (btn) btn->SetInteractable(true);
}

// Does not touch isSelected itself: Open and Close keep it in step with the UI.
void HeroButton::OnPressed() {
    BaseHero* h = hero.Get();
    if (!h || !isAvailable) return;
    if (!isSelected) {
        h->SelectUnit();
    } else {
        EventManager::OnDeselectUnit(h);
        if (auto* ui = UIManager::Instance()) ui->CloseCurrentUI(true);
    }
}

// Since the button is selected here, OnPressed takes its deselecting branch.
void HeroButton::TryDeselect() {
    if (isAvailable && isSelected) OnPressed();
}

void HeroButton::Hero_HeroSelected() {
    auto* ui = UIManager::Instance();
    if (!ui || ui->isLock || !isAvailable) return;
    ui->TryOpenUI(this);
    // The request to open may leave another UI current; then no target is awaited.
    if (ui->currentUI != this) return;
    // Subscribed after opening, so a state change raised during the opening cannot close this
    // button at once.
    ListenOnce(EventManager::TargetDone, this, &HeroButton::EventManager_TargetDone);
    ListenOnce(EventManager::UIStateChanged, this, &HeroButton::EventManager_UIStateChanged);
}

void HeroButton::ShowFrameState(bool selected) {
    if (frame) frame->SetColor(selected ? FRAME_SELECTED_COLOR : FRAME_COLOR);
    if (selectedMark) selectedMark->SetActive(selected);
}

void HeroButton::Open() {
    isSelected = true;
    ShowFrameState(true);
}

void HeroButton::Close() {
    isSelected = false;
    ShowFrameState(false);
    Unsubscribe();
}

// The handlers are rebuilt from the same object and method, which is how Remove finds them.
void HeroButton::Unsubscribe() {
    EventManager::TargetDone.Remove(EventManager::ControlEvent1::Handler::Bind(this, &HeroButton::EventManager_TargetDone));
    EventManager::UIStateChanged.Remove(
        EventManager::NoParamEvent::Handler::Bind(this, &HeroButton::EventManager_UIStateChanged));
}

void HeroButton::EventManager_UIStateChanged() { Close(); }

void HeroButton::EventManager_TargetDone(engine::Vec3 position, bool isSuccess) {
    BaseHero* h = hero.Get();
    if (!h) return;
    if (isSuccess) {
        // Depth follows height on the field: a tap at y = 20 gets z = 2.
        h->HandleOnSelectPosition({position.x, position.y, position.y / 10});
    } else {
        // A refused tap is replaced by the nearest permitted point and announced again as a
        // success. If that point is where the hero already stands, within 0.0001, no order is
        // given.
        engine::Vec2 p = GamePlayUtils::HandleCheckNearestPosition(position.xy(), h->Position().xy());
        if (engine::Vec2::Distance(p, h->Position().xy()) > 1e-4f) EventManager::OnTargetDone({p.x, p.y, h->Position().z}, true);
    }
    EventManager::OnDeselectUnit(h);
}

float HeroButton::GetCooldownDeadRemain() const {
    BaseHero* h = hero.Get();
    if (!h || !h->isDead) return 0;
    // With a revive time of 10 s and the mask at 0.6, 6 s remain. Without a mask the hero's own
    // counter supplies the fraction, and a revive time of zero gives 0 instead of a division by
    // zero.
    float fill = mask ? mask->fillAmount() : (h->timeRevive > 0 ? h->timeReviveCurrent / h->timeRevive : 0);
    return std::max(h->timeRevive * fill, 0.0f);
}

float HeroButton::ExpFill() const {
    BaseHero* h = hero.Get();
    if (!h) return 0;
    float up = StatsUtils::GetExpHeroUpLevel(h->level), cur = StatsUtils::GetExpHeroUpLevel(h->level - 1);
    // With level totals of 100 and 300, 150 experience fills (150 - 100) / 200 = 0.25 of the bar.
    // When the next total is not above the current one, the bar is shown full.
    return up > cur ? std::clamp((h->exp - cur) / (up - cur), 0.0f, 1.0f) : 1.0f;
}

void HeroButton::OnDestroy() {
    Unsubscribe();
    if (BaseHero* h = hero.Get()) {
        h->HeroSelected.Remove(gw::Callback<>::Bind(this, &HeroButton::Hero_HeroSelected));
        h->OnExpChange.Remove(MulticastEvent<>::Handler::Bind(this, &HeroButton::HandleOnUpExp));
    }
    // Pending timers and the mask's animation must not outlive the button they refer to.
    Timer().CancelInvoke(Invoke::Caller(this));
    StopMask(mask);
    hero.Reset();
}
