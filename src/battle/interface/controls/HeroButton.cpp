#include "battle/interface/controls/HeroButton.h"

#include <algorithm>

#include "battle/heroes/BaseHero.h"
#include "battle/interface/controls/SkillButton.h"
#include "battle/interface/scenes/GamePlayUtils.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/StatsUtils.h"

void HeroButton::myHero(BaseHero* h) {
    if (BaseHero* old = hero.Get()) old->HeroSelected.Remove(gw::Callback<>::Bind(this, &HeroButton::Hero_HeroSelected));
    hero = h;
    id = h ? h->id : -1;
    if (!h) return;
    auto sel = gw::Callback<>::Bind(this, &HeroButton::Hero_HeroSelected);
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

void HeroButton::Init() {
    BaseHero* h = hero.Get();
    if (!h) return;
    if (SkillButton* s = Skill()) s->Init(h);
    if (heroIcon) heroIcon->SetSprite(h->myIcon.empty() ? "UI/HeroButtons/hero_" + std::to_string(h->id) : h->myIcon);
    if (healthBar) healthBar->SetFillAmount(1);
    if (mask) mask->SetFillAmount(0);
    isSelected = false;
    isAvailable = true;
}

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

void HeroButton::Hero_HeroSelected() {
    auto* ui = UIManager::Instance();
    if (!ui || ui->isLock || !isAvailable) return;
    ui->TryOpenUI(this);
    if (ui->currentUI != this) return;
    auto done = EventManager::ControlEvent1::Handler::Bind(this, &HeroButton::EventManager_TargetDone);
    auto changed = EventManager::NoParamEvent::Handler::Bind(this, &HeroButton::EventManager_UIStateChanged);
    EventManager::TargetDone.Remove(done);
    EventManager::TargetDone.Add(done);
    EventManager::UIStateChanged.Remove(changed);
    EventManager::UIStateChanged.Add(changed);
}

void HeroButton::Open() {
    isSelected = true;
    if (frame) frame->SetColor({1, 0.85f, 0.2f, 1});
}

void HeroButton::Close() {
    isSelected = false;
    if (frame) frame->SetColor({0.25f, 0.2f, 0.15f, 1});
    Unsubscribe();
}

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
        h->HandleOnSelectPosition({position.x, position.y, position.y / 10});
    } else {
        engine::Vec2 p = GamePlayUtils::HandleCheckNearestPosition(position.xy(), h->Position().xy());
        if (engine::Vec2::Distance(p, h->Position().xy()) > 1e-4f) EventManager::OnTargetDone({p.x, p.y, h->Position().z}, true);
    }
    EventManager::OnDeselectUnit(h);
}

float HeroButton::GetCooldownDeadRemain() const {
    BaseHero* h = hero.Get();
    if (!h || !h->isDead) return 0;
    float fill = mask ? mask->fillAmount() : (h->timeRevive > 0 ? h->timeReviveCurrent / h->timeRevive : 0);
    return std::max(h->timeRevive * fill, 0.0f);
}

float HeroButton::ExpFill() const {
    BaseHero* h = hero.Get();
    if (!h) return 0;
    float up = StatsUtils::GetExpHeroUpLevel(h->level), cur = StatsUtils::GetExpHeroUpLevel(h->level - 1);
    return up > cur ? std::clamp((h->exp - cur) / (up - cur), 0.0f, 1.0f) : 1.0f;
}

void HeroButton::Update() {
    BaseHero* h = hero.Get();
    if (!h) return;
    if (healthBar) healthBar->SetFillAmount(h->maxHealth > 0 ? std::clamp(h->health / h->maxHealth, 0.0f, 1.0f) : 0);
    if (expBar) expBar->SetFillAmount(ExpFill());
    if (levelText) levelText->SetText(std::to_string(h->level));
    bool dead = h->isDead;
    if (mask) mask->SetFillAmount(dead && h->timeRevive > 0 ? std::clamp(h->timeReviveCurrent / h->timeRevive, 0.0f, 1.0f) : 0);
    if (heroIcon) heroIcon->SetMaterial(dead ? "gray" : "");
    if (dead && !wasDead_) {
        isAvailable = false;
        if (isSelected)
            if (auto* ui = UIManager::Instance()) ui->CloseCurrentUI(true);
    } else if (!dead && wasDead_) {
        isAvailable = true;
    }
    wasDead_ = dead;
}

void HeroButton::OnDestroy() {
    Unsubscribe();
    if (BaseHero* h = hero.Get()) h->HeroSelected.Remove(gw::Callback<>::Bind(this, &HeroButton::Hero_HeroSelected));
    hero.Reset();
}
