#include "battle/interface/controls/SkillButton.h"

#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/BaseSkillHero.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/PrefabPathUtils.h"

void SkillButton::Awake() {
    auto h = MulticastEvent<SkillButton*>::Handler::Bind(this, &SkillButton::SkillButton_OnButtonPressed);
    OnButtonPressed.Remove(h);
    OnButtonPressed.Add(h);
}

void SkillButton::OnDestroy() {
    OnButtonPressed.Remove(MulticastEvent<SkillButton*>::Handler::Bind(this, &SkillButton::SkillButton_OnButtonPressed));
    Unsubscribe();
    hero.Reset();
}

void SkillButton::Init(BaseHero* h) {
    hero = h;
    isSelected = false;
    if (myImage && h) myImage->SetSprite(PathUtils::HeroSkillIcon(h->id, 0));
    if (selectedGo) selectedGo->gameObject()->SetActive(false);
}

Unit::BaseSkillHero* SkillButton::Current() const {
    BaseHero* h = hero.Get();
    return h ? h->skillModule.GetSkill(0) : nullptr;
}

bool SkillButton::IsAvailable() const {
    BaseHero* h = hero.Get();
    Unit::BaseSkillHero* s = Current();
    return h && s && !h->isDead && s->IsLearned() && s->IsReady;
}

void SkillButton::OnPressed() {
    BaseHero* h = hero.Get();
    if (!IsAvailable()) return;
    Unit::BaseSkillHero* s = Current();
    if (h->skillModule.canSkill && !s->moveToUse) {
        h->Skill(h->Position());
        return;
    }
    auto* ui = UIManager::Instance();
    if (isSelected) {
        Close();
        if (ui) ui->myUIState(UI_STATE::FREE);
        h->CancelSelectSkillHero();
        return;
    }
    if (ui) ui->CloseCurrentUI(false);
    if (h->skillModule.canSkill) {
        Open();
        OnButtonPressed.Raise(this);
    }
}

void SkillButton::Open() {
    BaseHero* h = hero.Get();
    auto* ui = UIManager::Instance();
    if (ui) EventManager::OnDeselectUnit(ui->currentUnit.Get());
    hasClick = false;
    isSelected = true;
    if (selectedGo) selectedGo->gameObject()->SetActive(true);
    if (ui) ui->myUIState(UI_STATE::TARGET);
    auto done = EventManager::ControlEvent1::Handler::Bind(this, &SkillButton::EventManager_TargetDone);
    auto changed = EventManager::NoParamEvent::Handler::Bind(this, &SkillButton::EventManager_UIStateChanged);
    EventManager::TargetDone.Remove(done);
    EventManager::TargetDone.Add(done);
    EventManager::UIStateChanged.Remove(changed);
    EventManager::UIStateChanged.Add(changed);
    if (h) h->SelectSkillHero();
    OnSelected.Raise(Current());
}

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
    if (!isSuccess) return;
    hasClick = true;
    Unsubscribe();
    isSelected = false;
    if (selectedGo) selectedGo->gameObject()->SetActive(false);
    if (BaseHero* h = hero.Get()) h->Skill({position.x, position.y, position.y / 10});
}

void SkillButton::EventManager_UIStateChanged() {
    if (hasClick) return;
    Close();
    if (BaseHero* h = hero.Get()) h->CancelSelectSkillHero();
}

void SkillButton::SkillButton_OnButtonPressed(SkillButton* b) {
    if (b != this && isSelected && !hasClick) Close();
}

void SkillButton::Update() {
    bool ok = IsAvailable();
    if (cooldownImage) cooldownImage->SetFillAmount(ok ? 0 : 1);
    if (myImage) myImage->SetMaterial(ok ? "" : "gray");
}
