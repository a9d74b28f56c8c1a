#include "battle/interface/hud/RangeIndicator.h"

#include "battle/enemies/BaseEnemy.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/BaseSkillHero.h"
#include "battle/interface/controls/SkillButton.h"
#include "battle/towers/TowerPointController.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/TowerSpawner.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/events/EventManager.h"

void RangeIndicator::Awake() {
    sr_ = gameObject()->AddComponent<engine::SpriteRenderer>();
    sr_->SetSprite("UI/Hud/range");
    sr_->SetSortingOrder(-70);
    EventManager::SelectUnit.Add(EventManager::UnitEvent::Handler::Bind(this, &RangeIndicator::EventManager_SelectUnit));
    EventManager::DeselectUnit.Add(
        EventManager::UnitEvent::Handler::Bind(this, &RangeIndicator::EventManager_DeselectUnit));
    SkillButton::OnSelected.Add(SkillButton::SkillEvent::Handler::Bind(this, &RangeIndicator::SkillButton_OnSelected));
    TowerButton::OnPressed.Add(TowerButton::TowerButtonEvent::Handler::Bind(this, &RangeIndicator::HandleOnPressed));
    TowerButton::OnNotEnoughGold.Add(TowerButton::TowerButtonEvent::Handler::Bind(this, &RangeIndicator::HandleOnPressed));
    sr_->SetEnabled(false);
}

void RangeIndicator::OnDestroy() {
    EventManager::SelectUnit.Remove(EventManager::UnitEvent::Handler::Bind(this, &RangeIndicator::EventManager_SelectUnit));
    EventManager::DeselectUnit.Remove(
        EventManager::UnitEvent::Handler::Bind(this, &RangeIndicator::EventManager_DeselectUnit));
    SkillButton::OnSelected.Remove(SkillButton::SkillEvent::Handler::Bind(this, &RangeIndicator::SkillButton_OnSelected));
    TowerButton::OnPressed.Remove(TowerButton::TowerButtonEvent::Handler::Bind(this, &RangeIndicator::HandleOnPressed));
    TowerButton::OnNotEnoughGold.Remove(
        TowerButton::TowerButtonEvent::Handler::Bind(this, &RangeIndicator::HandleOnPressed));
    EventManager::UIStateChanged.Remove(
        EventManager::NoParamEvent::Handler::Bind(this, &RangeIndicator::EventManager_UIStateChanged));
}

bool RangeIndicator::Shown() const { return sr_ && sr_->enabled(); }

void RangeIndicator::ShowAt(engine::Vec3 at, float r, engine::Color c) {
    radius = r;
    gameObject()->SetPosition({at.x, at.y, at.y / 10});
    sr_->SetSize({2 * r, 2 * r});
    sr_->SetColor(c);
    sr_->SetEnabled(r > 0);
}

void RangeIndicator::Hide() {
    tranformTarget.Reset();
    radius = 0;
    if (sr_) sr_->SetEnabled(false);
    if (waiting_) {
        waiting_ = false;
        EventManager::UIStateChanged.Remove(
            EventManager::NoParamEvent::Handler::Bind(this, &RangeIndicator::EventManager_UIStateChanged));
    }
}

void RangeIndicator::Update() {
    if (BaseUnit* t = tranformTarget.Get()) {
        engine::Vec3 p = t->Position();
        gameObject()->SetPosition({p.x, p.y, p.y / 10});
    }
}

void RangeIndicator::EventManager_SelectUnit(BaseUnit* unit) {
    if (auto* tower = dynamic_cast<BaseTower*>(unit)) {
        Hide();
        if (tower->CheckCanShowRangeTower()) ShowAt(tower->Position(), tower->attackRange, rangeColor);
    } else if (auto* hero = dynamic_cast<BaseHero*>(unit)) {
        Hide();
        ShowAt(hero->Position(), hero->attackRange, rangeColor);
        tranformTarget = hero;
    }
}

void RangeIndicator::EventManager_DeselectUnit(BaseUnit*) {
    if (!waiting_) Hide();
}

void RangeIndicator::SkillButton_OnSelected(Unit::BaseSkillHero* skill) {
    if (!skill || skill->range <= 0 || !skill->myHero) return;
    Hide();
    ShowAt(skill->myHero->Position(), skill->range, rallyColor);
    tranformTarget = skill->myHero;
    waiting_ = true;
    EventManager::UIStateChanged.Add(
        EventManager::NoParamEvent::Handler::Bind(this, &RangeIndicator::EventManager_UIStateChanged));
}

void RangeIndicator::EventManager_UIStateChanged() { Hide(); }

void RangeIndicator::HandleOnPressed(TowerButton* t, TowerOption::ACTION a) {
    auto* ring = TowerOption::Instance();
    if (!t || !ring || !ring->tpc) {
        Hide();
        return;
    }
    BaseTower* tower = ring->tpc->myTower;
    engine::Vec3 at = ring->tpc->gameObject()->position();
    switch (a) {
    case TowerOption::ACTION::RALLY:
        Hide();
        if (tower) {
            ShowAt(at, tower->rallyRange, rallyColor);
            waiting_ = true;
            EventManager::UIStateChanged.Add(
                EventManager::NoParamEvent::Handler::Bind(this, &RangeIndicator::EventManager_UIStateChanged));
        }
        break;
    case TowerOption::ACTION::BUILD:
    case TowerOption::ACTION::UPGRADE: {
        BaseTower* next = TowerSpawner::Instance() ? TowerSpawner::Instance()->Peek(t->kind, t->level, t->branch) : nullptr;
        Hide();
        if (!next || !next->CheckCanShowRangeTower()) break;
        float r = next->maxAttackRange;
        if (tower && tower->maxAttackRange > 0 && tower->attackRange > tower->maxAttackRange)
            r = next->maxAttackRange * tower->attackRange / tower->maxAttackRange;
        ShowAt(at, r, rangeColor);
        break;
    }
    default: Hide(); break;
    }
}

// ---- selection marker ----

void SelectUnitEffect::Awake() {
    sr_ = gameObject()->AddComponent<engine::SpriteRenderer>();
    sr_->SetSprite("UI/Hud/selected");
    sr_->SetSize({1.0f, 0.5f});
    sr_->SetSortingOrder(-60);
    sr_->SetEnabled(false);
    EventManager::SelectUnit.Add(EventManager::UnitEvent::Handler::Bind(this, &SelectUnitEffect::HandleOnSelectUnit));
    EventManager::DeselectUnit.Add(EventManager::UnitEvent::Handler::Bind(this, &SelectUnitEffect::HandleOnDeselectUnit));
}

void SelectUnitEffect::OnDestroy() {
    EventManager::SelectUnit.Remove(EventManager::UnitEvent::Handler::Bind(this, &SelectUnitEffect::HandleOnSelectUnit));
    EventManager::DeselectUnit.Remove(
        EventManager::UnitEvent::Handler::Bind(this, &SelectUnitEffect::HandleOnDeselectUnit));
}

void SelectUnitEffect::HandleOnSelectUnit(BaseUnit* unit) {
    if (!unit || dynamic_cast<BaseTower*>(unit)) return;
    engine::Color c{0.4f, 1, 0.4f, 1};
    if (dynamic_cast<BaseEnemy*>(unit)) c = {1, 0.3f, 0.3f, 1};
    else if (dynamic_cast<BaseHero*>(unit)) c = {1, 0.85f, 0.2f, 1};
    sr_->SetColor(c);
    target = unit;
    sr_->SetEnabled(true);
    Update();
}

void SelectUnitEffect::HandleOnDeselectUnit(BaseUnit*) {
    target.Reset();
    sr_->SetEnabled(false);
}

void SelectUnitEffect::Update() {
    BaseUnit* t = target.Get();
    if (!t) {
        if (sr_->enabled()) sr_->SetEnabled(false);
        return;
    }
    engine::Vec3 p = t->Position();
    gameObject()->SetPosition({p.x, p.y - 0.1f, p.y / 10 + 0.01f});
}
