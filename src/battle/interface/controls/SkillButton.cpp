/*
 * Runs a hero's skill button as a small state machine over isAvailable, isSelected and hasClick,
 * with the timer service bringing it back to ready. A press either casts at once or goes through
 * Open, which listens for the target tap; EventManager_TargetDone then passes the point to the
 * hero. The hero reports back through UpdateComplete, which spends a charge, picks the cooldown
 * and schedules CanUseAgain. SkillCooldown only draws the time and decides nothing about
 * readiness. The static OnButtonPressed event links the buttons, so that arming one closes a
 * selection open on another.
 */
#include "battle/interface/controls/SkillButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "battle/core/ListenOnce.h"
#include "battle/heroes/BaseHero.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/core/LockScene.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/PrefabPathUtils.h"

namespace {
bool TestBuild() { return LockScene::Instance && LockScene::Instance->IsTest; }
// Seconds as the read-outs write them: two decimals.
std::string Seconds(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", double(v));
    return buf;
}
Invoke::IInvoke& Timer() { return Invoke::InvokeProxy::Iinvoke(); }
void Resize(engine::ui::Image* img, engine::Vec2 size) {
    if (auto* rt = img && img->gameObject() ? engine::ui::RectTransform::Of(img->gameObject()) : nullptr)
        rt->SetSizeDelta(size);
}
} // namespace

// ---- the overlay

void SkillCooldown::PlayCooldownAnimation(float time, float alpha, float fill) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    running_ = true;
    fading_ = false;
    time_ = std::max(time, 0.0f);
    elapsed_ = 0;
    from_ = fill;
    // Without a picture the clock still runs, and Update tests img before each use.
    if (!img) return;
    img->SetColor({0, 0, 0, alpha});
    img->SetFillAmount(fill);
    Resize(img, cooldownSize);
    // A zero time goes straight to the closing flash instead of waiting for a frame.
    if (time_ <= 0) Finish();
}

float SkillCooldown::Fill() const { return img ? img->fillAmount() : 0; }

float SkillCooldown::GetCooldownCurrent(float cooldown) const { return Fill() * cooldown; }

// Switches from draining to fading. The picture is full again for the flash, and Fill() returns to
// 0 only when Update ends the fade.
void SkillCooldown::Finish() {
    running_ = false;
    fading_ = true;
    fadeElapsed_ = 0;
    if (!img) return;
    img->SetColor({1, 1, 1, 1});
    img->SetFillAmount(1);
    Resize(img, cooldownFinishSize);
    if (cooldownLb && TestBuild()) cooldownLb->SetText(Seconds(time_));
}

void SkillCooldown::Update() {
    float dt = engine::Time::deltaTime();
    if (running_) {
        elapsed_ += dt;
        float t = time_ > 0 ? std::min(elapsed_ / time_, 1.0f) : 1.0f;
        // The fill falls in a straight line from its starting value: from 0.5 over 4 seconds,
        // after 1 second t is 0.25 and the fill 0.375.
        if (img) img->SetFillAmount(from_ * (1 - t));
        if (cooldownLb && TestBuild() && t < 1) cooldownLb->SetText(Seconds(Fill() * time_));
        if (t >= 1) Finish();
        return;
    }
    if (fading_) {
        fadeElapsed_ += dt;
        float t = std::min(fadeElapsed_ / FINISH_FADE, 1.0f);
        if (img) img->SetAlpha(1 - t);
        if (t >= 1) {
            fading_ = false;
            // Faded out: the overlay reads as ready (nothing left to run).
            if (img) {
                img->SetFillAmount(0);
                Resize(img, cooldownSize);
            }
        }
    }
}

// ---- the button

void SkillButton::SetCooldown(float c) {
    cooldown = c;
    if (cooldownLb) cooldownLb->SetText(TestBuild() ? Seconds(c) : std::string());
}

void SkillButton::Awake() {
    auto h = MulticastEvent<SkillButton*>::Handler::Bind(this, &SkillButton::SkillButton_OnButtonPressed);
    // Removed first so that a repeated Awake leaves one registration and not two.
    OnButtonPressed.Remove(h);
    OnButtonPressed.Add(h);
}

// The events are static or belong to the hero, so they can outlive the button; each handler bound
// to it is taken off here, and its pending timers are cancelled.
void SkillButton::OnDestroy() {
    OnButtonPressed.Remove(MulticastEvent<SkillButton*>::Handler::Bind(this, &SkillButton::SkillButton_OnButtonPressed));
    Unsubscribe();
    if (BaseHero* h = hero.Get()) h->OnHeroInit.Remove(MulticastEvent<>::Handler::Bind(this, &SkillButton::Hero_OnHeroInit));
    Timer().CancelInvoke(Invoke::Caller(this));
    CooldownComplete = {};
    hero.Reset();
    data = {};
}

void SkillButton::Init(BaseHero* h) {
    Unit::SkillButtonData d;
    if (h) {
        auto records = h->skillModule.GetInfoSkillsActive();
        // Without an active skill the record stays at its defaults, which the other Init brings
        // into range.
        if (!records.empty()) d = records.front();
    }
    Init(h, d);
}

void SkillButton::Hero_OnHeroInit() {
    // The hero's skill records arrive with his data, which may come after the portrait got him:
    // a ready button takes the records then; one that is counting keeps its timing.
    BaseHero* h = hero.Get();
    // The counting test relies on stackCurrent: it is below data.stack from the first use until
    // the charges are back.
    if (!h || !isAvailable || isSelected || stackCurrent < float(data.stack)) return;
    auto records = h->skillModule.GetInfoSkillsActive();
    Unit::SkillButtonData d = records.empty() ? Unit::SkillButtonData{} : records.front();
    // Init resets charges and timers, so it runs only when one of the timing values differs.
    if (d.cooldown != data.cooldown || d.stack != data.stack || d.time_stack != data.time_stack) Init(h, d);
}

void SkillButton::Init(BaseHero* h, const Unit::SkillButtonData& d) {
    auto onInit = MulticastEvent<>::Handler::Bind(this, &SkillButton::Hero_OnHeroInit);
    // The listener moves with the hero, so the previous hero's later init no longer reaches this
    // button.
    if (BaseHero* old = hero.Get()) old->OnHeroInit.Remove(onInit);
    if (h) {
        h->OnHeroInit.Remove(onInit);
        h->OnHeroInit.Add(onInit);
    }
    isSelected = false;
    isAvailable = true;
    hero = h;
    data = d;
    // At least one charge, so a skill without charges runs through the same counting as one with
    // them.
    data.stack = std::max(data.stack, 1);
    data.cooldown = std::max(data.cooldown, 0.0f);
    data.time_stack = std::max(data.time_stack, 0.0f);
    if (!h) return;
    // Timers and the callback of the earlier skill go before the new one starts, or an old
    // CanUseAgain could end a new cooldown early.
    Timer().CancelInvoke(Invoke::Caller(this));
    CooldownComplete = {};
    if (myImage) myImage->SetSprite(PathUtils::HeroSkillIcon(h->id, 0));
    if (selectedGo) selectedGo->gameObject()->SetActive(false);
    stackCurrent = float(data.stack);
    isFastCooldown = data.stack > 1;
    SetCooldown(data.cooldown);
    if (stackLb && stackLb->gameObject() && stackLb->gameObject()->parent())
        stackLb->gameObject()->parent()->SetActive(data.stack > 1);
    SetInactiveLook(false);
    isAvailable = true;
    // With all charges present this writes only the number; the overlay is not started.
    UpdateStackUI(data.cooldown);
}

void SkillButton::SetInactiveLook(bool inactive) {
    if (myImage) myImage->SetMaterial(inactive ? INACTIVE_MATERIAL : "");
}

void SkillButton::SetImage(const std::string& sprite) {
    if (myImage) myImage->SetSprite(sprite);
}

void SkillButton::SetCanSkill(bool canSkill) {
    if (gameObject()) gameObject()->SetActive(canSkill);
}

Unit::BaseSkillHero* SkillButton::Current() const {
    BaseHero* h = hero.Get();
    return h ? h->skillModule.GetSkill(0) : nullptr;
}

bool SkillButton::IsAvailable() const {
    BaseHero* h = hero.Get();
    Unit::BaseSkillHero* s = Current();
    // A skill with charges is timed by the button alone; an ordinary one also waits for the
    // skill's own readiness (its conditions beyond the cooldown).
    return h && s && !h->isDead && s->IsLearned() && isAvailable && (data.stack > 1 || s->IsReady);
}

// A period of 8 seconds started at 20 has 5 left at time 23 and 0 at 30. The result stays between
// 0 and the full period.
float SkillButton::GetCooldownRemain(double start, float cooldown) {
    return std::clamp(float(double(cooldown) - (engine::Time::time() - start)), 0.0f, std::max(cooldown, 0.0f));
}

void SkillButton::UpdateStackUI(float c) {
    if (stackLb) stackLb->SetText(std::to_string(int(stackCurrent)));
    // A full set of charges has nothing to refill, so no overlay is played.
    if (stackCurrent < float(data.stack)) PlayCooldownAnim(c, stackCurrent > 0, 1);
}

void SkillButton::PlayCooldownAnim(float c, bool isActive, float fill) {
    // The overlay is lighter while a charge is left, since the skill can still be used during the
    // refill.
    if (skillCooldown) skillCooldown->PlayCooldownAnimation(c, isActive ? 0.4f : 0.7f, fill);
}

void SkillButton::OnPressed() {
    BaseHero* h = hero.Get();
    if (!IsAvailable()) return;
    Unit::BaseSkillHero* s = Current();
    // A skill without a target never enters the selected state here; it is cast on the hero's own
    // position.
    if (h->skillModule.canSkill && !s->moveToUse) {
        h->Skill(h->Position());
        return;
    }
    auto* ui = UIManager::Instance();
    if (isSelected) {
        // Close comes before the change to FREE because it drops the UIStateChanged listener; the
        // button's own change would otherwise count as a cancel from outside.
        Close();
        if (hasClick) UpdateCancelSkill();
        if (ui) ui->myUIState(UI_STATE::FREE);
        h->CancelSelectSkillHero();
        return;
    }
    if (ui) ui->CloseCurrentUI(false);
    if (h->skillModule.canSkill) {
        Open();
        // Raised after Open; the handler skips the sender, so only other buttons close.
        OnButtonPressed.Raise(this);
    }
}

void SkillButton::TryDeselect() {
    // Only an open target selection: a press on a skill without a target would cast it.
    Unit::BaseSkillHero* s = Current();
    if (isAvailable && isSelected && s && s->moveToUse) OnPressed();
}

void SkillButton::Open() {
    BaseHero* h = hero.Get();
    auto* ui = UIManager::Instance();
    if (ui) EventManager::OnDeselectUnit(ui->currentUnit.Get());
    hasClick = false;
    isSelected = true;
    if (selectedGo) selectedGo->gameObject()->SetActive(true);
    if (ui) ui->myUIState(UI_STATE::TARGET);
    // Listening starts after the switch to TARGET, so that switch is not taken for a cancel.
    ListenOnce(EventManager::TargetDone, this, &SkillButton::EventManager_TargetDone);
    ListenOnce(EventManager::UIStateChanged, this, &SkillButton::EventManager_UIStateChanged);
    if (h) h->SelectSkillHero();
    OnSelected.Raise(Current());
}

// hasClick is left as it is, because OnPressed and UpdateDead read it after closing.
void SkillButton::Close() {
    isSelected = false;
    if (selectedGo) selectedGo->gameObject()->SetActive(false);
    Unsubscribe();
}

void SkillButton::Unsubscribe() {
    EventManager::TargetDone.Remove(EventManager::ControlEvent1::Handler::Bind(this, &SkillButton::EventManager_TargetDone));
    EventManager::UIStateChanged.Remove(
        EventManager::NoParamEvent::Handler::Bind(this, &SkillButton::EventManager_UIStateChanged));
}

void SkillButton::EventManager_TargetDone(engine::Vec3 position, bool isSuccess) {
    // A failed tap keeps the skill armed and the listeners in place.
    if (!isSuccess) return;
    // Marks the target as chosen and ends the selection before the hero casts, so a UI state
    // change during the cast does not cancel it.
    hasClick = true;
    Unsubscribe();
    isSelected = false;
    if (selectedGo) selectedGo->gameObject()->SetActive(false);
    if (BaseHero* h = hero.Get()) h->Skill({position.x, position.y, position.y / 10});
}

// A state change with no target chosen means the player went elsewhere, so the selection is
// dropped and the hero told.
void SkillButton::EventManager_UIStateChanged() {
    if (hasClick) return;
    Close();
    if (BaseHero* h = hero.Get()) h->CancelSelectSkillHero();
}

void SkillButton::SkillButton_OnButtonPressed(SkillButton* b) {
    if (b != this && isSelected && !hasClick) Close();
}

// ---- timing

void SkillButton::UpdateComplete() {
    // Closed again just below if a target was tapped. Otherwise it stays true, and
    // HandleAutoSelectSkill then closes the button instead of opening it.
    isSelected = true;
    if (hasClick) Close();
    isAvailable = false;
    // stackCurrent still includes the charge being spent, so above 1 means at least one remains
    // and the short time_stack applies.
    if (stackCurrent > 1) {
        isFastCooldown = true;
        SetCooldown(data.time_stack);
        CooldownComplete = gw::Callback<>::Bind(this, &SkillButton::HandleAutoSelectSkill);
    } else {
        SetCooldown(data.cooldown);
        CooldownComplete = {};
    }
    if (data.stack > 1 && data.cooldown > 0) {
        // Only the first use from a full set starts the refill clock; later uses must not restart
        // it, or the next charge would come late.
        if (stackCurrent >= float(data.stack)) {
            timeStackCurrent = engine::Time::time();
            Timer().InvokeRepeating(this, &SkillButton::IEIncrementStack, data.cooldown, data.cooldown);
        }
        // The last charge: usable again when the next one comes back.
        if (cooldown > data.time_stack) SetCooldown(GetCooldownRemain(timeStackCurrent, cooldown));
    }
    stackCurrent = std::max(stackCurrent - 1, 0.0f);
    if (stackCurrent <= 0) isFastCooldown = false;
    UpdateStackUI(cooldown);
    Timer().Invoke(this, &SkillButton::CanUseAgain, cooldown);
    if (stackCurrent <= 0) {
        SetInactiveLook(true);
        if (BaseHero* h = hero.Get()) h->UseAllSkillStack();
    }
}

void SkillButton::CanUseAgain() {
    // Set before the callback runs, because HandleAutoSelectSkill tests it.
    isAvailable = true;
    SetInactiveLook(false);
    if (CooldownComplete) {
        // Run from a copy, since the call may lead to code that assigns CooldownComplete anew.
        auto run = CooldownComplete;
        run();
    }
}

void SkillButton::IEIncrementStack() {
    // The clamp holds the count at data.stack when a tick arrives with no charge missing.
    stackCurrent = std::clamp(stackCurrent + 1, 0.0f, float(data.stack));
    UpdateStackUI(data.cooldown);
    // Marks the start of the next refill period, from which GetCooldownRemain measures.
    timeStackCurrent = engine::Time::time();
}

void SkillButton::HandleAutoSelectSkill() {
    BaseHero* h = hero.Get();
    if (h && h->CheckCanAutoSelectSkill() && isAvailable) {
        auto* ui = UIManager::Instance();
        if (isSelected) {
            Close();
            if (ui) ui->myUIState(UI_STATE::FREE);
        } else {
            if (ui) ui->CloseCurrentUI(false);
            Open();
            OnButtonPressed.Raise(this);
        }
    }
    // The short cooldown has just drained the overlay, so it is restarted for the charge still
    // refilling: 2 seconds into a refill of 10 it runs for 8.
    UpdateStackUI(GetCooldownRemain(timeStackCurrent, data.cooldown));
}

void SkillButton::UpdateCancelSkill() {
    Close();
    if (BaseHero* h = hero.Get()) h->CancelSkill();
    isFastCooldown = false;
}

// Moves the end of a running cooldown to `c` seconds from now. A button that is already available
// has nothing to wait for, so its overlay just drains away in 0.2 seconds.
void SkillButton::UpdateTimeCooldownRemain(float c, float fillAmount) {
    c = std::max(c, 0.0f);
    if (isAvailable) {
        Timer().CancelInvoke(this, &SkillButton::CanUseAgain);
        PlayCooldownAnim(0.2f, stackCurrent > 0, fillAmount);
        return;
    }
    if (stackLb) stackLb->SetText(std::to_string(int(stackCurrent)));
    if (stackCurrent < float(data.stack)) PlayCooldownAnim(c, stackCurrent > 0, fillAmount);
    Timer().Invoke(this, &SkillButton::CanUseAgain, c);
}

void SkillButton::UpdateDead(float time) {
    if (!gameObject() || !gameObject()->activeInHierarchy() || !hero) return;
    isAvailable = false;
    if (selectedGo) selectedGo->gameObject()->SetActive(false);
    // Death gives back all charges, so the refill timer has no work left and is cancelled below.
    stackCurrent = float(data.stack);
    if (time > 0) {
        SetInactiveLook(true);
        Timer().CancelInvoke(this, &SkillButton::IEIncrementStack);
        if (stackLb) stackLb->SetText(std::to_string(int(stackCurrent)));
        Timer().Invoke(this, &SkillButton::CanUseAgain, time);
        // Called directly because UpdateStackUI plays nothing when the charges are full.
        PlayCooldownAnim(time, false, 1);
    } else {
        isAvailable = true;
        SetInactiveLook(false);
        // isAvailable is already true, so this takes the short branch: it cancels the pending
        // CanUseAgain and clears the overlay from its present fill.
        UpdateTimeCooldownRemain(0.1f, skillCooldown ? skillCooldown->Fill() : 0);
    }
    if (isSelected) {
        Close();
        if (hasClick)
            UpdateCancelSkill();
        else if (auto* ui = UIManager::Instance())
            ui->myUIState(UI_STATE::FREE);
    }
}

void SkillButton::UpdateLock() {
    locked_ = true;
    if (lockGo) lockGo->gameObject()->SetActive(true);
}

bool SkillButton::LockShown() const { return locked_; }

void SkillButton::Update() {
    if (locked_) {
        // Checked once a frame until the hero is free to cast again.
        BaseHero* h = hero.Get();
        // A button without a hero also drops the lock, since nothing else would release it.
        if (!h || (!h->isStun() && !h->isSilent() && h->skillModule.canSkill)) {
            locked_ = false;
            if (lockGo) lockGo->gameObject()->SetActive(false);
        }
    }
    // The gray look follows the hero's state frame by frame only while the button is ready; during
    // a cooldown or death it stays as UpdateComplete or UpdateDead set it.
    if (isAvailable) SetInactiveLook(!IsAvailable());
}
