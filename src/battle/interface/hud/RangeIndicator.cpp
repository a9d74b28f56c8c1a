/*
 * Shows the range circles and the marker of the selected unit, both driven by battle and HUD
 * events. A primary circle answers unit selection and hero skills; a secondary one shows a tower's
 * rally reach or the range an upgrade would give. While the player picks a point, the circle waits
 * on a matching done event together with UIStateChanged, and whichever comes first hides it and
 * ends the wait. The marker takes its target from SelectUnit and follows it through the update
 * manager while its object is active.
 */
#include "battle/interface/hud/RangeIndicator.h"

#include "battle/enemies/BaseEnemy.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/BaseSkillHero.h"
#include "battle/interface/controls/SkillButton.h"
#include "battle/towers/TowerPointController.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/TowerSpawner.h"
#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/events/EventManager.h"

namespace {
using ControlHandler = EventManager::ControlEvent1::Handler;
using NoParamHandler = EventManager::NoParamEvent::Handler;
using ButtonHandler = TowerButton::TowerButtonEvent::Handler;
} // namespace

void RangeIndicator::Awake() {
    sr_ = gameObject()->AddComponent<engine::SpriteRenderer>();
    sr_->SetSprite("UI/Hud/range");
    sr_->SetSortingOrder(-70);
    sr_->SetEnabled(false);
}

// The circles listen once the whole battle is built (and their kind is set): the ring menu
// subscribes first, so a press reaches the circles after the ring has switched the HUD's state.
void RangeIndicator::Start() {
    // Guards against adding every handler twice should Start run again.
    if (listening_) return;
    listening_ = true;
    // The kind is read here once, so isPrimary must be set before Start; changing it later would
    // not move the subscriptions.
    if (isPrimary) {
        EventManager::SelectUnit.Add(EventManager::UnitEvent::Handler::Bind(this, &RangeIndicator::EventManager_SelectUnit));
        EventManager::DeselectUnit.Add(
            EventManager::UnitEvent::Handler::Bind(this, &RangeIndicator::EventManager_DeselectUnit));
        SkillButton::OnSelected.Add(SkillButton::SkillEvent::Handler::Bind(this, &RangeIndicator::SkillButton_OnSelected));
    }
    TowerButton::OnPressed.Add(ButtonHandler::Bind(this, &RangeIndicator::HandleOnPressed));
    TowerButton::OnNotEnoughGold.Add(ButtonHandler::Bind(this, &RangeIndicator::HandleOnPressed));
}

// Takes off the handlers of both kinds without asking which this is, so Remove has to accept a
// handler that was never added. The last call also takes this circle off the ring's HideEvent.
void RangeIndicator::OnDestroy() {
    EventManager::SelectUnit.Remove(EventManager::UnitEvent::Handler::Bind(this, &RangeIndicator::EventManager_SelectUnit));
    EventManager::DeselectUnit.Remove(
        EventManager::UnitEvent::Handler::Bind(this, &RangeIndicator::EventManager_DeselectUnit));
    SkillButton::OnSelected.Remove(SkillButton::SkillEvent::Handler::Bind(this, &RangeIndicator::SkillButton_OnSelected));
    TowerButton::OnPressed.Remove(ButtonHandler::Bind(this, &RangeIndicator::HandleOnPressed));
    TowerButton::OnNotEnoughGold.Remove(ButtonHandler::Bind(this, &RangeIndicator::HandleOnPressed));
    StopWaiting();
    HandleTowerOptionHide();
}

bool RangeIndicator::Shown() const { return sr_ && sr_->enabled(); }

// The sprite is sized by diameter: radius 2.5 gives 5 by 5. A radius of 0 leaves the circle off,
// which lets a caller pass 0 for "nothing to show". The followed unit is not touched here; a
// caller that wants one sets it afterwards.
void RangeIndicator::ShowAt(engine::Vec3 at, float r, engine::Color c) {
    radius = r;
    gameObject()->SetPosition({at.x, at.y, at.y / 10});
    sr_->SetSize({2 * r, 2 * r});
    sr_->SetColor(c);
    sr_->SetEnabled(r > 0);
}

// Also drops the followed unit, so Update stops moving the circle. It leaves the waiting handlers
// alone; those are ended separately.
void RangeIndicator::Hide() {
    tranformTarget.Reset();
    radius = 0;
    if (sr_) sr_->SetEnabled(false);
}

// There is no flag for waiting: the subscription to UIStateChanged is the state, since each wait
// adds it along with its done event. Code that ends a wait must therefore remove that handler too,
// or deselecting a unit would no longer hide the circle.
bool RangeIndicator::Waiting() const {
    return EventManager::UIStateChanged.Contains(NoParamHandler::Bind(const_cast<RangeIndicator*>(this),
                                                                      &RangeIndicator::EventManager_UIStateChanged));
}

// Removes all three done handlers, whichever one was added. Calling it before a new wait keeps a
// repeated press from subscribing twice.
void RangeIndicator::StopWaiting() {
    EventManager::TargetDone.Remove(ControlHandler::Bind(this, &RangeIndicator::EventManager_TargetDone));
    EventManager::RallyDone.Remove(ControlHandler::Bind(this, &RangeIndicator::EventManager_RallyDone));
    EventManager::Rally2Done.Remove(ControlHandler::Bind(this, &RangeIndicator::EventManager_Rally2Done));
    EventManager::UIStateChanged.Remove(NoParamHandler::Bind(this, &RangeIndicator::EventManager_UIStateChanged));
}

void RangeIndicator::Update() {
    // Set for heroes and their skills. Tower circles have no target and stay where ShowAt put
    // them.
    if (BaseUnit* t = tranformTarget.Get()) {
        engine::Vec3 p = t->Position();
        gameObject()->SetPosition({p.x, p.y, p.y / 10});
    }
}

void RangeIndicator::EventManager_SelectUnit(BaseUnit* unit) {
    // A tower's circle stays in place, while a hero's follows its unit. Any other unit leaves the
    // circle as it was.
    if (auto* tower = dynamic_cast<BaseTower*>(unit)) {
        Hide();
        if (tower->CheckCanShowRangeTower()) ShowAt(tower->Position(), tower->attackRange, rangeColor);
    } else if (auto* hero = dynamic_cast<BaseHero*>(unit)) {
        Hide();
        ShowAt(hero->Position(), hero->attackRange, rangeColor);
        // Has to follow Hide, which clears the target.
        tranformTarget = hero;
    }
}

void RangeIndicator::EventManager_DeselectUnit(BaseUnit*) {
    // Choosing a point may deselect the unit, and the circle must outlast that; the end of the
    // wait hides it.
    if (!Waiting()) Hide();
}

void RangeIndicator::SkillButton_OnSelected(Unit::BaseSkillHero* skill) {
    // A skill with no range or no hero changes nothing, so a circle already shown stays.
    if (!skill || skill->range <= 0 || !skill->myHero) return;
    Hide();
    ShowAt(skill->myHero->Position(), skill->range, rallyColor);
    tranformTarget = skill->myHero;
    StopWaiting();
    EventManager::TargetDone.Add(ControlHandler::Bind(this, &RangeIndicator::EventManager_TargetDone));
    EventManager::UIStateChanged.Add(NoParamHandler::Bind(this, &RangeIndicator::EventManager_UIStateChanged));
}

// Ends the wait from both sides: removing only TargetDone would leave Waiting true.
void RangeIndicator::EventManager_TargetDone(engine::Vec3, bool) {
    Hide();
    EventManager::TargetDone.Remove(ControlHandler::Bind(this, &RangeIndicator::EventManager_TargetDone));
    EventManager::UIStateChanged.Remove(NoParamHandler::Bind(this, &RangeIndicator::EventManager_UIStateChanged));
}

void RangeIndicator::EventManager_RallyDone(engine::Vec3, bool) {
    Hide();
    EventManager::RallyDone.Remove(ControlHandler::Bind(this, &RangeIndicator::EventManager_RallyDone));
    EventManager::UIStateChanged.Remove(NoParamHandler::Bind(this, &RangeIndicator::EventManager_UIStateChanged));
}

void RangeIndicator::EventManager_Rally2Done(engine::Vec3, bool) {
    Hide();
    EventManager::Rally2Done.Remove(ControlHandler::Bind(this, &RangeIndicator::EventManager_Rally2Done));
    EventManager::UIStateChanged.Remove(NoParamHandler::Bind(this, &RangeIndicator::EventManager_UIStateChanged));
}

// Covers a choice that is dropped without a done event. It cannot tell which wait was running, so
// it ends them all.
void RangeIndicator::EventManager_UIStateChanged() {
    Hide();
    StopWaiting();
}

// Works once per showing: it takes itself off the ring, and the next upgrade preview adds it
// again.
void RangeIndicator::HandleTowerOptionHide() {
    Hide();
    if (TowerOption* ring = TowerOption::Instance())
        ring->HideEvent.Remove(NoParamHandler::Bind(this, &RangeIndicator::HandleTowerOptionHide));
}

void RangeIndicator::HandleOnPressed(TowerButton* t, TowerOption::ACTION a) {
    if (isPrimary) HandleOnPressedPrimary(t, a);
    else HandleOnPressedSecondary(t, a);
}

// Other presses leave this circle on, so the selected tower's present range can stay visible
// beside the secondary circle's upgrade preview.
void RangeIndicator::HandleOnPressedPrimary(TowerButton* t, TowerOption::ACTION a) {
    // The flags' reach is the secondary circle's to show.
    if (!t || a == TowerOption::ACTION::RALLY || a == TowerOption::ACTION::RALLY2) Hide();
}

void RangeIndicator::HandleOnPressedSecondary(TowerButton* t, TowerOption::ACTION a) {
    auto* ring = TowerOption::Instance();
    // Without a button or a spot there is no place to draw at.
    if (!t || !ring || !ring->tpc) {
        Hide();
        return;
    }
    BaseTower* tower = ring->tpc->myTower;
    engine::Vec3 at = ring->tpc->gameObject()->position();
    using ACTION = TowerOption::ACTION;
    switch (a) {
    case ACTION::RALLY:
    case ACTION::RALLY2:
        if (!tower) {
            Hide();
            break;
        }
        ShowAt(at, a == ACTION::RALLY ? tower->rallyRange : tower->rallyRange2, rallyColor);
        StopWaiting();
        if (a == ACTION::RALLY) EventManager::RallyDone.Add(ControlHandler::Bind(this, &RangeIndicator::EventManager_RallyDone));
        else EventManager::Rally2Done.Add(ControlHandler::Bind(this, &RangeIndicator::EventManager_Rally2Done));
        // The ring has already switched the HUD's state for this press, so this hears the next
        // change. Subscribed any earlier, it would hide the circle at once.
        EventManager::UIStateChanged.Add(NoParamHandler::Bind(this, &RangeIndicator::EventManager_UIStateChanged));
        break;
    case ACTION::UPGRADE: {
        BaseTower* next = TowerSpawner::Instance() ? TowerSpawner::Instance()->Peek(t->kind, t->level, t->branch) : nullptr;
        if (!next || !tower) {
            Hide();
            break;
        }
        // An attack range above the tower's own maximum means it is being raised, so the preview
        // is worked out from both values and the next tower's range. Otherwise the next tower's
        // range is used as it is: 3 now and 3.5 next shows 3.5.
        const float r = tower->maxAttackRange != 0 && tower->attackRange > tower->maxAttackRange
                            ? GetTotalRange(tower->attackRange, tower->maxAttackRange, next->maxAttackRange)
                            : next->maxAttackRange;
        // Radius 0 keeps the circle hidden for a tower that shows no range.
        ShowAt(at, next->CheckCanShowRangeTower() ? r : 0, rangeColor);
        // Removed before it is added, so that pressing upgrade several times leaves a single
        // handler.
        ring->HideEvent.Remove(NoParamHandler::Bind(this, &RangeIndicator::HandleTowerOptionHide));
        ring->HideEvent.Add(NoParamHandler::Bind(this, &RangeIndicator::HandleTowerOptionHide));
        break;
    }
    default: Hide(); break;
    }
}

// ---- selection marker ----

void SelectUnitEffect::ReadFields(const nlohmann::json& fields) {
    BaseEffect::ReadFields(fields);
    TemplateReads::Read(fields, "enemyColor", enemyColor, "allyColor", allyColor, "normalSprite", normalSprite,
                        "heroSprite", heroSprite);
    auto it = fields.find("unitSize");
    if (it == fields.end()) return;
    // A list of the wrong length is refused whole, while in a list of the right length a bad pair
    // costs only its own entry.
    if (!it->is_array() || it->size() != unitSize.size()) {
        Log::Warning("[SelectUnitEffect] unitSize needs four [w, h] pairs; the defaults stay");
        return;
    }
    for (size_t i = 0; i < unitSize.size(); ++i) {
        const auto& v = (*it)[i];
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
            unitSize[i] = {v[0].get<float>(), v[1].get<float>()};
        else
            Log::Warning("[SelectUnitEffect] unitSize entry " + std::to_string(i) + " is not [w, h]; its default stays");
    }
}

// Tries the template first and builds a plain marker when that yields none. Either way the marker
// is returned hidden and waits for a selection.
SelectUnitEffect* SelectUnitEffect::Create(engine::Object* root) {
    if (engine::Object* o = engine::Resources::Instantiate(TEMPLATE, root))
        if (auto* m = o->GetComponent<SelectUnitEffect>()) {
            m->Hide();
            return m;
        }
    Log::Warning(std::string("[SelectUnitEffect] template ") + TEMPLATE + " missing; the marker uses its defaults");
    engine::Object* o = engine::Object::Create("SelectUnitEffect", root);
    o->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(-60);
    auto* m = o->AddComponent<SelectUnitEffect>();
    m->Hide();
    return m;
}

void SelectUnitEffect::Awake() {
    BaseEffect::Awake();
    // Adds a renderer only if the base class's Awake has not left one.
    if (!myRenderer) myRenderer = gameObject()->AddComponent<engine::SpriteRenderer>();
    if (auto* r = myRenderer.Get()) r->SetEnabled(false);
    if (listening_) return;
    listening_ = true;
    // Subscribed here and not in OnEnable, because Hide deactivates the object: a hidden marker
    // must still hear the next selection. OnDestroy takes the handlers off.
    EventManager::SelectUnit.Add(EventManager::UnitEvent::Handler::Bind(this, &SelectUnitEffect::HandleOnSelectUnit));
    EventManager::DeselectUnit.Add(EventManager::UnitEvent::Handler::Bind(this, &SelectUnitEffect::HandleOnDeselectUnit));
}

// Being active decides whether the marker is updated: Show registers it through this call, and
// Hide unregisters it through OnDisable.
void SelectUnitEffect::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }

void SelectUnitEffect::OnDisable() {
    BaseEffect::OnDisable();
    ModuleUpdateManager::UpdateManager::Instance().Unregister(this);
}

void SelectUnitEffect::OnDestroy() {
    EventManager::SelectUnit.Remove(EventManager::UnitEvent::Handler::Bind(this, &SelectUnitEffect::HandleOnSelectUnit));
    EventManager::DeselectUnit.Remove(
        EventManager::UnitEvent::Handler::Bind(this, &SelectUnitEffect::HandleOnDeselectUnit));
}

void SelectUnitEffect::Init() {
    BaseEffect::Init();
    Show();
}

void SelectUnitEffect::Show() {
    if (auto* r = myRenderer.Get()) r->SetEnabled(true);
    gameObject()->SetActive(true);
}

void SelectUnitEffect::Hide() {
    target.Reset();
    if (auto* r = myRenderer.Get()) r->SetEnabled(false);
    gameObject()->SetActive(false);
}

void SelectUnitEffect::HandleOnSelectUnit(BaseUnit* unit) {
    // Towers get no marker, and a selected one leaves the marker as it was.
    if (!unit || dynamic_cast<BaseTower*>(unit)) return;
    auto* r = myRenderer.Get();
    if (!r) return;
    std::string sprite = normalSprite;
    engine::Color c = allyColor;
    // Enemies get the enemy colour, heroes their own sprite and colour, and the remaining units
    // the ally defaults set above.
    if (dynamic_cast<BaseEnemy*>(unit)) {
        c = enemyColor;
    } else if (auto* hero = dynamic_cast<BaseHero*>(unit)) {
        sprite = heroSprite;
        c = hero->selectedColor;
    }
    r->SetSprite(sprite);
    r->SetColor(c);
    // The unit's size is an index into the size table. A value past the end, such as 4 with four
    // entries, falls back to entry 0, and so does a negative one, which turns into a huge unsigned
    // number.
    const size_t size = size_t(unit->mySize) < unitSize.size() ? size_t(unit->mySize) : 0;
    r->SetSize(unitSize[size]);
    target = unit;
    Init();
    // Places the marker at once; otherwise it could be drawn at the previous unit's position until
    // the next update.
    UpdateManually();
}

// Hides for whichever unit was deselected, without comparing it to the target.
void SelectUnitEffect::HandleOnDeselectUnit(BaseUnit*) { Hide(); }

void SelectUnitEffect::UpdateManually() {
    BaseUnit* t = target.Get();
    if (!t) return;
    engine::Vec3 p = t->Position();
    // A unit at (3, 5) puts the marker at (3, 4.9, 0.51): slightly lower, with a depth just off
    // the y / 10 of the unit's own position.
    gameObject()->SetPosition({p.x, p.y - 0.1f, p.y / 10 + 0.01f});
}
