/*
 * Runs the ring menu of a build spot and the buttons on it. A tap on a spot stores it in tpc and
 * opens the ring, which picks buttons to suit the tower standing there; each button then works out
 * its own price, lock and icon. A button's first tap raises OnPressed, where the ring shows a
 * preview or starts a rally, and its second raises OnConfirmed, where the ring builds, upgrades,
 * sells or buys a skill. The handlers act on tpc, so it must name the spot before the ring opens.
 */
#include "battle/interface/controls/TowerOption.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "battle/core/ListenOnce.h"
#include "battle/core/GameData.h"
#include "battle/interface/hud/CameraController.h"
#include "battle/towers/TowerPointController.h"
#include "battle/interface/scenes/GamePlayUtils.h"
#include "battle/towers/BaseSkill.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/TowerSpawner.h"
#include "battle/towers/HasUnitTower.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/mage/MageTower.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/UiSkin.h"

using Gameplay::GameData;
using ACTION = TowerOption::ACTION;

engine::Ref<TowerOption> TowerOption::instance_;

namespace {
// The class name of a tower, for the log.
std::string TowerTypeName(const BaseTower* tower) {
    // Dereferencing gives the type of the actual tower rather than BaseTower. The pointer must not
    // be null, since typeid would then throw.
    const char* raw = typeid(*tower).name();
    int status = 0;
    // The demangled name is allocated with malloc, hence the free below; on failure the raw name
    // is used and freeing null does nothing.
    char* plain = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : raw;
    std::free(plain);
    return name;
}
} // namespace

TowerOption* TowerOption::Instance() { return instance_.Get(); }


void TowerOption::Awake() {
    instance_ = this;
    // A tap on a build spot opens the ring menu there unless the HUD is locked.
    TowerPointController::pressed = [](TowerPointController* spot) {
        // Looked up at each tap instead of captured, so the callback holds no pointer to a ring
        // that has since been destroyed.
        TowerOption* ring = TowerOption::Instance();
        UIManager* ui = UIManager::Instance();
        if (!ring || !ui || ui->isLock) return;
        // Open() takes no argument and reads tpc, so the spot is set before the ring is asked to
        // open.
        ring->tpc = spot;
        ui->TryOpenUI(ring);
    };
    ListenOnce(TowerButton::OnPressed, this, &TowerOption::HandleOnPressed);
    ListenOnce(TowerButton::OnConfirmed, this, &TowerOption::HandleOnConfirmed);
}

void TowerOption::OnDestroy() {
    // These events are static and outlive the ring; a handler left in them would be called on a
    // destroyed object.
    TowerButton::OnPressed.Remove(TowerButton::TowerButtonEvent::Handler::Bind(this, &TowerOption::HandleOnPressed));
    TowerButton::OnConfirmed.Remove(
        TowerButton::TowerButtonEvent::Handler::Bind(this, &TowerOption::HandleOnConfirmed));
    RemovePreview();
    HideEvent.Clear();
    if (instance_.Get() == this) instance_.Reset();
}

bool TowerOption::IsOpen() const { return gameObject() && gameObject()->activeSelf(); }

void TowerOption::Open() { CallOptionAtPoint(tpc); }

void TowerOption::Close() {
    if (tpc && tpc->myTower) EventManager::OnDeselectUnit(tpc->myTower);
    // The ghost is deselected while preview_ still refers to it; RemovePreview resets that handle
    // and gives the tower back.
    if (BaseTower* ghost = preview_.Get()) EventManager::OnDeselectUnit(ghost);
    RemovePreview();
    HideEvent.Raise();
    if (gameObject()) gameObject()->SetActive(false);
}

// Centres the ring on a world position, converted to screen pixels and then to canvas units by
// dividing by the canvas scale. At scale 2, pixel 600 becomes 300.
void TowerOption::PlaceAt(engine::Vec3 world) {
    auto* cam = CameraController::Instance();
    auto* rt = engine::ui::RectTransform::Of(gameObject());
    if (!cam || !rt) return;
    engine::Vec2 screen = cam->WorldToScreenPoint(world);
    float scale = 1;
    if (engine::Object* p = gameObject()->parent())
        if (auto* canvas = p->GetComponentInParent<engine::ui::Canvas>()) scale = canvas->scaleFactor();
    if (scale <= 0) scale = 1;
    // The ring stays clear of the HUD: its options never cover the read-outs at the top or the
    // portraits and the bag at the bottom (it moves no further from its spot than that needs).
    const float w = float(engine::Screen::width()) / scale, h = float(engine::Screen::height()) / scale;
    // The distance from the ring's centre to the outer edge of its options, used as the margin on
    // each side.
    const float reach = RING_RADIUS + OPTION_EXTENT;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. On a canvas narrower than twice the reach both bounds equal reach.
    const float x = std::clamp(screen.x / scale, reach, std::max(reach, w - reach));
    // The HUD edges are measured from the middle of the screen's height, hence the half height in
    // both bounds.
    const float low = h * 0.5f - HUD_BOTTOM_EDGE + reach, high = h * 0.5f + HUD_TOP_EDGE - reach;
    const float y = std::clamp(screen.y / scale, low, std::max(low, high));
    // With both anchors at the parent's lower left corner, the anchored position counts from the
    // same origin as x and y.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({x, y});
}

// Lists what the tower can become as (level, branch) pairs. Level 1 offers (2,0), level 2 offers
// (3,0), (3,1) and (3,2), and level 3 offers nothing.
std::vector<std::pair<int, int>> TowerOption::NextLevels(const BaseTower* tower) {
    std::vector<std::pair<int, int>> out;
    auto* spawner = TowerSpawner::Instance();
    if (!tower || !spawner || tower->level >= 3) return out;
    // Below the last level one tower is next; from the last level but one the three branches.
    const int branches = tower->level + 1 == 3 ? 3 : 1;
    for (int b = 0; b < branches; ++b)
        if (spawner->Peek(tower->id, tower->level + 1, b)) out.push_back({tower->level + 1, b});
    return out;
}

// Puts a faded level 0 tower of this kind on the spot and selects it. The earlier preview goes
// first, so there is one ghost at a time.
void TowerOption::ShowPreview(int kind) {
    RemovePreview();
    auto* spawner = TowerSpawner::Instance();
    BaseTower* ghost = spawner && tpc ? spawner->GetTower(kind, 0, 0) : nullptr;
    if (!ghost) return;
    engine::Vec3 at = tpc->gameObject()->position();
    // Depth follows the height on the map: y = 5 gives z = 0.5.
    ghost->gameObject()->SetPosition({at.x, at.y, at.y / 10});
    // Named as the tower it would be, for the HUD's unit panel.
    ghost->SetMyName(LocalizeUtils::GetTowerName(std::to_string(kind) + "_", 0));
    for (engine::Renderer* r : ghost->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        // The alpha is recorded before it is dimmed, because the tower goes back to the spawner
        // later and RemovePreview must restore its look.
        ghostAlphas_.push_back({engine::Ref<engine::Renderer>(r), r->alpha()});
        r->SetAlpha(r->alpha() * GHOST_ALPHA);
    }
    preview_ = ghost;
    EventManager::OnSelectUnit(ghost);
}

// Undoes ShowPreview and does no harm when there is no preview. Renderers destroyed in the
// meantime are skipped through their handles.
void TowerOption::RemovePreview() {
    for (auto& [renderer, alpha] : ghostAlphas_)
        if (engine::Renderer* r = renderer.Get()) r->SetAlpha(alpha);
    ghostAlphas_.clear();
    BaseTower* ghost = preview_.Get();
    // Cleared before the tower is handed back, so the ring no longer refers to a ghost that
    // belongs to the spawner.
    preview_.Reset();
    if (!ghost) return;
    // Without a spawner to take the tower, it is just switched off.
    if (auto* spawner = TowerSpawner::Instance()) spawner->PushTower(ghost);
    else if (ghost->gameObject()) ghost->gameObject()->SetActive(false);
}

// Rebuilds the ring from nothing for a spot: every button is hidden, then those that suit the
// tower are switched on and initialised. A null point ends the work with the buttons hidden.
void TowerOption::CallOptionAtPoint(TowerPointController* point) {
    RemovePreview();
    for (TowerButton* b : myButton)
        if (b) b->gameObject()->SetActive(false);
    tpc = point;
    if (!point) return;
    PlaceAt(point->gameObject()->position());
    auto show = [&](int slot, BaseTower* tower, ACTION a) {
        // A slot that the list lacks or holds as null is skipped, so a ring with fewer buttons
        // still opens.
        if (slot < 0 || slot >= int(myButton.size()) || !myButton[size_t(slot)]) return;
        myButton[size_t(slot)]->gameObject()->SetActive(true);
        myButton[size_t(slot)]->Init(tower, a);
    };
    BaseTower* tower = point->myTower;
    if (!tower) {
        // On an empty spot the slot decides nothing about the kind; each button takes it from its
        // own id in Init.
        for (int i = 0; i < BASIC_TOWER_COUNT; ++i) show(i, nullptr, ACTION::BUILD);
    } else {
        auto* troops = dynamic_cast<HasUnitTower*>(tower);
        if (troops) show(3, tower, ACTION::RALLY);
        EventManager::OnSelectUnit(tower);
        auto next = NextLevels(tower);
        if (!tower->unsellable) show(5, tower, ACTION::SELL);
        // With no next level left, the first two slots offer the tower's skills in place of
        // upgrades.
        if (next.empty()) {
            show(0, tower, ACTION::SKILL);
            show(1, tower, ACTION::SKILL);
        } else if (tower->level + 1 < 3) {
            show(4, tower, ACTION::UPGRADE);
        } else {
            // The three branches: slot 0 branch 0, slot 1 branch 1, slot 6 branch 2.
            show(0, tower, ACTION::UPGRADE);
            // The slot isn't passed on: at this level the button finds its branch itself through
            // GetNextTowerIndex.
            show(1, tower, ACTION::UPGRADE);
            show(6, tower, ACTION::UPGRADE);
        }
        // A tower with two flags (the druid temple: its dragon and its space hole) offers the
        // first on slot 2 and the second on slot 3.
        if (troops && troops->HasSecondRally()) {
            // Slot 3 was already set to RALLY above; this second Init replaces it, and RALLY moves
            // to slot 2.
            show(3, tower, ACTION::RALLY2);
            show(2, tower, ACTION::RALLY);
        }
    }
    gameObject()->SetActive(true);
}

// Reacts to a first tap. Selling, upgrading and skills need nothing here and wait for the
// confirmation, while the rally actions are carried out at once because their buttons have no
// second tap.
void TowerOption::HandleOnPressed(TowerButton* t, ACTION a) {
    if (!t) return;
    auto* ui = UIManager::Instance();
    BaseTower* tower = tpc ? tpc->myTower : nullptr;
    if (a == ACTION::BUILD) {
        if (!tower) ShowPreview(t->kind);
    } else if (a == ACTION::RALLY && ui) {
        // The state first, then the tower's cancel handler: that change must not end the rally.
        ui->myUIState(UI_STATE::RALLY);
        if (auto* troops = dynamic_cast<HasUnitTower*>(tower)) troops->ListenRally();
        ui->CloseCurrentUI(false);
    } else if (a == ACTION::RALLY2 && ui) {
        ui->myUIState(UI_STATE::RALLY2);
        auto* troops = dynamic_cast<HasUnitTower*>(tower);
        if (!troops || !troops->HasSecondRally()) {
            Log::Error(std::string("not implement for tower type: ") + (tower ? TowerTypeName(tower) : std::string("none")));
            return;
        }
        troops->ListenRally2();
        ui->CloseCurrentUI(false);
    }
}

void TowerOption::PlaceNewTower(TowerPointController* spot, BaseTower* tower) {
    spot->SetMarkerVisible(false);
    tower->InitTower(spot);
    // Set before the event is raised, so listeners already find the tower on its spot.
    spot->myTower = tower;
    EventManager::OnNewTowerBuilt(tower);
}

// Carries out a confirmed action. A case that can't proceed breaks out and still closes the menu
// at the end, whereas an action not handled here returns and leaves it open.
void TowerOption::HandleOnConfirmed(TowerButton* t, ACTION a) {
    if (!t || !tpc) return;
    auto* spawner = TowerSpawner::Instance();
    BaseTower* tower = tpc->myTower;
    switch (a) {
    case ACTION::BUILD: {
        if (tower || !spawner) break;
        // The ghost goes back before the real tower is fetched. Its alphas are restored on the
        // way, so if the spawner hands out the same object it isn't left faded.
        RemovePreview();
        BaseTower* built = spawner->GetTower(t->kind, 0, 0);
        if (!built) break;
        PlaceNewTower(tpc, built);
        break;
    }
    case ACTION::UPGRADE: {
        if (!tower) break;
        auto next = NextLevels(tower);
        // The list is built again here, so the position the button stored in Init is checked
        // against the present one.
        if (t->nextIndex < 0 || t->nextIndex >= int(next.size())) break;
        EventManager::OnUpgradeTower(tower);
        // OnUpgrade gets the branch, not the list position. The spot changes towers only if a new
        // one comes back.
        if (BaseTower* upgraded = tower->OnUpgrade(next[size_t(t->nextIndex)].second)) {
            tpc->myTower = upgraded;
            EventManager::OnNewTowerBuilt(upgraded);
        }
        break;
    }
    case ACTION::SELL:
        if (!tower) break;
        tower->OnSell();
        EventManager::OnTowerSold(tower);
        EventManager::OnDeselectUnit(tower);
        // Emptied before the menu closes below, since Close() would otherwise deselect the sold
        // tower a second time.
        tpc->myTower = nullptr;
        tpc->SetMarkerVisible(true);
        break;
    case ACTION::SKILL: {
        if (!tower || t->id < 0 || t->id >= int(tower->mySkills.size())) break;
        tower->OnUpgradeSkill(t->id);
        // Read after the purchase, so the event carries the level as the upgrade left it.
        const Skills& s = tower->mySkills[size_t(t->id)];
        EventManager::OnUpgradeSkill(s.skill.Get(), s.level);
        break;
    }
    default: return;
    }
    if (auto* ui = UIManager::Instance()) ui->CloseCurrentUI(true);
}

// ---- one button ----

void TowerButton::Awake() {
    ListenOnce(GameData::OnGoldChange, this, &TowerButton::HandleOnGoldChange);
    auto other = TowerButtonEvent::Handler::Bind(this, &TowerButton::HandleOnPressedOther);
    // Removing first keeps a repeated Awake from registering the handler twice. The same handler
    // serves both events, so a tap on a locked upgrade also disarms the other buttons.
    OnPressed.Remove(other);
    OnPressed.Add(other);
    OnPressedNotUnlock.Remove(other);
    OnPressedNotUnlock.Add(other);
}

void TowerButton::OnDestroy() {
    GameData::OnGoldChange.Remove(Gameplay::GameDataEvent::Handler::Bind(this, &TowerButton::HandleOnGoldChange));
    OnPressed.Remove(TowerButtonEvent::Handler::Bind(this, &TowerButton::HandleOnPressedOther));
    OnPressedNotUnlock.Remove(TowerButtonEvent::Handler::Bind(this, &TowerButton::HandleOnPressedOther));
}

bool TowerButton::Shown() const { return gameObject() && gameObject()->activeInHierarchy(); }

std::string TowerButton::CostText() const { return cost ? cost->text() : std::string(); }

// Sets the flag that PressButton tests together with the look, so that a greyed button is also one
// that refuses the tap.
void TowerButton::SetAffordable(bool affordable) {
    notEnough = !affordable;
    if (icon) icon->SetMaterial(affordable ? "" : "gray");
    if (cost) cost->SetColor(affordable ? engine::Color{1, 0.85f, 0.2f, 1} : engine::Color{0.6f, 0.6f, 0.6f, 1});
}

// Prepares the button for one showing. Buttons are reused for different towers and actions, so the
// state of the last use is cleared before the action sets icon, label, price and lock.
void TowerButton::Init(BaseTower* tower, ACTION action) {
    myAction = action;
    isLock = isConfirm = notEnough = false;
    SetAffordable(true);
    if (skillFrame) skillFrame->SetActive(action == ACTION::SKILL);
    auto label = [&](const std::string& s) {
        if (cost) cost->SetText(s);
    };
    auto setIcon = [&](const std::string& s) {
        // Remembered because a first tap swaps in the confirm picture, and HandleOnPressedOther
        // needs the old one to put it back.
        OriginImage = s;
        if (icon) icon->SetSprite(s);
    };
    GameData& data = GameData::Instance();
    auto* spawner = TowerSpawner::Instance();
    switch (action) {
    case ACTION::SELL:
        setIcon(sellImage);
        // Before the first wave the tower quotes a separate refund, through GetSellCostInit.
        label(tower ? std::to_string(data.CurrentWave() < 1 ? tower->GetSellCostInit() : tower->GetSellCost()) : "");
        break;
    case ACTION::RALLY:
    case ACTION::RALLY2:
        setIcon(action == ACTION::RALLY ? flagImage : flagImage2);
        label("");
        break;
    case ACTION::SKILL: {
        const Skills* s = tower && id < int(tower->mySkills.size()) ? &tower->mySkills[size_t(id)] : nullptr;
        BaseSkill* skill = s ? s->skill.Get() : nullptr;
        setIcon(skill && !skill->icon.empty() ? skill->icon : "UI/RingMenu/upgrade");
        // The level frame: one pip earned per level bought (-1 none, 2 all three).
        const int bought = s ? s->level + 1 : 0;
        for (int p = 0; p < SKILL_PIPS; ++p)
            if (skillLevel[p]) skillLevel[p]->SetSprite(UiSkin::StarIcon(p < bought));
        // A skill at its last level and a slot without a skill end the same way, locked. The test
        // for null comes first because s may be null too.
        if (!skill || s->level >= BaseSkill::MAX_LEVEL - 1) {
            label("max");
            isLock = true;
            break;
        }
        // The price of the level to be bought: a skill not yet owned, at level -1, asks for the
        // price of level 0.
        iCost = skill->GetPrice(s->level + 1);
        label(std::to_string(iCost));
        SetAffordable(iCost <= data.Gold());
        break;
    }
    case ACTION::BUILD:
    case ACTION::UPGRADE: {
        if (action == ACTION::BUILD) {
            kind = id, level = 0, branch = 0;
        } else {
            // One next level: that one; the branches: the button's own branch.
            auto next = TowerOption::NextLevels(tower);
            // Below level 2 the one upgrade is branch 0 whatever the button; at level 2 each
            // button wants its own branch.
            const int wanted = tower && tower->level + 1 < 3 ? 0 : GetNextTowerIndex();
            nextIndex = -1;
            for (size_t i = 0; i < next.size(); ++i)
                if (next[i].second == wanted) nextIndex = int(i);
            if (!tower || nextIndex < 0) {
                isLock = true;
                label("---");
                setIcon(lockImage);
                break;
            }
            kind = tower->id, level = next[size_t(nextIndex)].first, branch = next[size_t(nextIndex)].second;
        }
        BaseTower* offered = spawner ? spawner->Peek(kind, level, branch) : nullptr;
        // Locked if the spawner has no such tower or the game data hasn't unlocked it.
        isLock = !offered || !data.CheckTowerUnlock(kind, level, branch);
        if (isLock) {
            label("---");
            setIcon(lockImage);
            break;
        }
        setIcon(action == ACTION::BUILD ? "UI/RingMenu/tower_" + std::to_string(kind) : "UI/RingMenu/upgrade");
        iCost = offered->cost;
        label(std::to_string(iCost));
        // Exactly enough gold counts: a price of 70 can be paid with 70.
        SetAffordable(iCost <= data.Gold());
        break;
    }
    }
}

// Checks the lock first, then the gold, then whether this is the first or second tap, so a locked
// or unaffordable button can't reach the confirmed event.
void TowerButton::PressButton() {
    if (auto* sound = SoundManager::Instance()) sound->PlayUISound(UI_SOUND::CLICK);
    if (isLock) {
        // Locked upgrades and skills still announce the tap, which disarms the other buttons;
        // other locked actions stay silent.
        if (myAction == ACTION::UPGRADE) OnPressedNotUnlock.Raise(this, ACTION::UPGRADE);
        else if (myAction == ACTION::SKILL) OnPressed.Raise(this, ACTION::SKILL);
        return;
    }
    if (notEnough) {
        OnNotEnoughGold.Raise(this, myAction);
        return;
    }
    if (!isConfirm) {
        if (icon) icon->SetSprite(confirmImage);
        // Rallying needs no confirmation: the next tap is the point.
        if (myAction == ACTION::RALLY || myAction == ACTION::RALLY2) {
            OnPressed.Raise(this, myAction);
            return;
        }
        OnPressed.Raise(this, myAction);
        isConfirm = true;
    } else {
        // Cleared before the event, as its listeners may close the ring or set the button up
        // again; nothing is changed here after they have run.
        isConfirm = false;
        OnConfirmed.Raise(this, myAction);
    }
}

// Raises the event without looking at lock, gold or the first tap. The argument is ignored in
// favour of the button's own action, while FakeOnConfirmed passes on the one it is given.
void TowerButton::FakeOnPressed(ACTION) { OnPressed.Raise(this, myAction); }

void TowerButton::FakeOnConfirmed(ACTION action) { OnConfirmed.Raise(this, action); }

// Puts an armed button back to its first-tap state when another is tapped. Buttons are told apart
// by id, so the tapped button ignores its own event.
void TowerButton::HandleOnPressedOther(TowerButton* t, ACTION) {
    if (!t || t->id == id || !isConfirm) return;
    isConfirm = false;
    if (icon) icon->SetSprite(OriginImage);
}

void TowerButton::HandleOnGoldChange() {
    if (isLock || !notEnough) return;
    // The other actions have no price, and iCost may still hold one from an earlier use of the
    // button.
    if (myAction != ACTION::BUILD && myAction != ACTION::UPGRADE && myAction != ACTION::SKILL) return;
    // Restores the button as soon as the gold covers the price, without the ring being opened
    // again.
    if (GameData::Instance().Gold() >= iCost) SetAffordable(true);
}
