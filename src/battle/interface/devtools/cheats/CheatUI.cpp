/*
 * Builds a developer panel whose buttons act directly on the battle's data, the game controller
 * and the engine's time settings. Awake lays out the widgets and Start decides whether the toggle
 * button is visible. The auto-build is the long path: for each free spot it drives the tower ring
 * through PressRing, with the same press and confirmation a player makes, so building, upgrading
 * and buying skills go through the ring's own events.
 */
#include "battle/interface/devtools/cheats/CheatUI.h"

#include <algorithm>
#include <charconv>

#include "battle/game/GameController.h"
#include "battle/core/GameData.h"
#include "battle/core/StartGameData.h"
#include "battle/core/map/MapController.h"
#include "battle/interface/controls/TowerOption.h"
#include "battle/interface/hud/UIManager.h"
#include "battle/towers/TowerPointController.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/TowerSpawner.h"
#include "battle/towers/mage/MageTower.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/LockScene.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/widgets/ScreenWidgets.h"

using Gameplay::GameData;

namespace {
// The image is both the visible box and the object that carries the input field; the label inside
// it shows the typed text.
engine::ui::InputField* Input(engine::Object* panel, const std::string& name, engine::Vec2 at) {
    auto* back = ScreenWidgets::Image(panel, name, {160, 50}, at, {1, 1, 1, 0.9f});
    auto* text = ScreenWidgets::Label(back->gameObject(), "Text", "", {150, 44}, {0, 0}, 24);
    text->SetColor(engine::Color::Black());
    auto* field = back->gameObject()->AddComponent<engine::ui::InputField>();
    field->SetTextComponent(text);
    return field;
}
} // namespace

// Accepts a text only if all of it is one int: "-1" passes, while "", "+5", " 5" and numbers too
// large for int fail. With "12a" the result is false but out has already become 12, so callers
// must not use out after a failure.
bool CheatUI::ParseWhole(const std::string& text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

void CheatUI::Awake() {
    auto* toggle = ScreenWidgets::Button(gameObject(), "btnCheat", "Cheat", {120, 50}, {-560, 300});
    btnCheat = toggle->gameObject();
    toggle->onClick().AddListener([self = engine::Ref<CheatUI>(this)] {
        if (auto* s = self.Get()) s->OnClickCheatBtn();
    });
    engine::Object* panel = ScreenWidgets::Panel(gameObject(), "cheatPanel", {420, 560}, {-400, 0});
    cheatPanel = panel;
    struct Entry {
        const char* name;
        const char* label;
        void (CheatUI::*fn)();
    };
    // The order of the entries fixes their height on the panel: entry i sits at 240 - 58 * i. The
    // input fields below are placed by the same formula, so moving an entry means changing their
    // factors too.
    const Entry entries[] = {{"BtnSkip", "Skip wave", &CheatUI::OnClickSkipBtn},
                             {"BtnGold", "+2000 gold", &CheatUI::OnClickGoldBtn},
                             {"BtnHp", "Full lives", &CheatUI::OnClickHpBtn},
                             {"BtnHp1000", "Set lives", &CheatUI::OnClickHp1000Btn},
                             {"BtnWin", "Win", &CheatUI::OnClickWinBtn},
                             {"BtnLose", "Lose", &CheatUI::OnClickLoseBtn},
                             {"BtnLowFps", "15 fps", &CheatUI::OnClickLowFps},
                             {"BtnSpeed", "Speed x20", &CheatUI::OnClickSpeedX10},
                             {"BtnAutoBuild", "Auto-build", &CheatUI::OnClickAutoBuild}};
    float y = 240;
    for (const Entry& e : entries) {
        auto* b = ScreenWidgets::Button(panel, e.name, e.label, {200, 48}, {-95, y});
        b->onClick().AddListener([self = engine::Ref<CheatUI>(this), fn = e.fn] {
            if (auto* s = self.Get()) (s->*fn)();
        });
        y -= 58;
    }
    // Factor 3 puts the field beside "Set lives" at 66, factor 8 puts the tower field beside
    // "Auto-build" at -224, and factor 7 puts the branch field just above that one at -166.
    healthInput = Input(panel, "healthInput", {110, 240 - 3 * 58});
    towerIdInput = Input(panel, "towerIdInput", {110, 240 - 8 * 58});
    branchIdInput = Input(panel, "branchIdInput", {110, 240 - 7 * 58});
    panel->SetActive(false);
}

// The toggle shows in test builds only; the panel itself was already hidden at the end of Awake.
void CheatUI::Start() {
    if (auto* b = btnCheat.Get()) b->SetActive(LockScene::Instance && LockScene::Instance->IsTest);
}

void CheatUI::OnClickCheatBtn() {
    if (auto* p = cheatPanel.Get()) p->SetActive(!p->activeSelf());
}

void CheatUI::OnClickSkipBtn() {
    auto& data = GameData::Instance();
    // Waves count from 0, so with a TotalWave of 10 the skip stops at wave 9.
    if (data.CurrentWave() >= data.TotalWave - 1) return;
    data.CurrentWave(data.CurrentWave() + 1);
    // In tournament mode the new wave is also passed to the setTournamentWave callback, if one is
    // set.
    if (Gameplay::StartGameData::selectedMode == Data::GameMode::TOURNAMENT && setTournamentWave)
        setTournamentWave(data.CurrentWave());
}

void CheatUI::OnClickGoldBtn() {
    auto& data = GameData::Instance();
    data.Gold(data.Gold() + 2000);
}

void CheatUI::OnClickHpBtn() {
    auto& data = GameData::Instance();
    data.CurrentHealth(data.TotalHealth);
}

void CheatUI::OnClickHp1000Btn() {
    int lives = 0;
    if (!healthInput || !ParseWhole(healthInput->text(), lives)) return;
    auto& data = GameData::Instance();
    // The total changes along with the current lives, so a later "Full lives" restores this number
    // and not the old one.
    data.TotalHealth = lives;
    data.CurrentHealth(lives);
}

// The flag passed to UpdateUI tells a win from a loss. The panel is closed afterwards, even
// without a game controller.
void CheatUI::OnClickWinBtn() {
    if (auto* c = GameController::Instance()) c->UpdateUI(true);
    if (auto* p = cheatPanel.Get()) p->SetActive(false);
}

void CheatUI::OnClickLoseBtn() {
    if (auto* c = GameController::Instance()) c->UpdateUI(false);
    if (auto* p = cheatPanel.Get()) p->SetActive(false);
}

void CheatUI::OnClickLowFps() { engine::Time::SetTargetFrameRate(15); }

// A speedCurrent of 0 means the fast mode is off; otherwise it holds the scale to go back to. From
// scale 1 the first press saves 1 and sets 20, and the second sets 1 again and clears the mark.
void CheatUI::OnClickSpeedX10() {
    if (speedCurrent == 0) {
        speedCurrent = engine::Time::timeScale();
        engine::Time::SetTimeScale(20);
    } else {
        engine::Time::SetTimeScale(speedCurrent);
        speedCurrent = 0;
    }
}

int CheatUI::GetRandomTowerId() { return RandomUtils::Range(0, 4); }

// A mage tower draws from a narrower range than the others. With a null tower the cast gives null,
// so the wider range is used.
int CheatUI::GetRandomSkillId(const BaseTower* tower) {
    return dynamic_cast<const MageTower*>(tower) ? RandomUtils::Range(0, 2) : RandomUtils::Range(0, 3);
}

// Both fields must hold whole numbers, or nothing is built. A negative number asks for a random
// choice, drawn anew for each spot: tower -1 with branch 2 gives mixed towers that all take branch
// 2.
void CheatUI::OnClickAutoBuild() {
    int towerChoice = 0, branchChoice = 0;
    if (!towerIdInput || !branchIdInput || !ParseWhole(towerIdInput->text(), towerChoice) ||
        !ParseWhole(branchIdInput->text(), branchChoice))
        return;
    auto* map = Map::MapController::Instance();
    TowerOption* ring = TowerOption::Instance();
    if (!map || !ring) return;
    // The spots where the map itself puts a tower at the start are left alone.
    auto preset = [map](const TowerPointController* spot) {
        // points and towers are matched by index, and the loop ends with the shorter list, so a
        // point without an entry in towers counts as free.
        for (size_t i = 0; i < map->points.size() && i < map->towers.size(); ++i)
            if (map->points[i] == spot && map->towers[i]) return true;
        return false;
    };
    using A = TowerOption::ACTION;
    for (TowerPointController* spot : map->gameObject()->GetComponentsInChildren<TowerPointController>(false)) {
        if (preset(spot)) continue;
        int tower = towerChoice >= 0 ? towerChoice : GetRandomTowerId();
        PressRing(spot, tower, int(A::BUILD));
        // Slot 4 is pressed twice to bring the tower to the last level but one, where the ring
        // offers the branches instead.
        PressRing(spot, 4, int(A::UPGRADE));
        PressRing(spot, 4, int(A::UPGRADE));
        // The branch is drawn after the build because the draw depends on the kind of tower now
        // standing on the spot.
        int branch = branchChoice >= 0 ? branchChoice : GetRandomSkillId(spot->myTower);
        // Branches 0 and 1 sit in the slots of the same number, but branch 2 sits in slot 6.
        PressRing(spot, branch == 2 ? 6 : branch, int(A::UPGRADE));
        // Each of the two skills is pressed three times, once for each level pip.
        for (int button : {0, 1})
            for (int i = 0; i < 3; ++i) PressRing(spot, button, int(A::SKILL));
        if (auto* ui = UIManager::Instance()) ui->CloseCurrentUI(true);
        // Closing the ring and clearing its spot keeps it from staying tied to the last tower
        // worked on.
        ring->Close();
        ring->tpc = nullptr;
    }
}

void CheatUI::PressRing(TowerPointController* spot, int button, int action) {
    TowerOption* ring = TowerOption::Instance();
    if (!ring || !spot) return;
    // The ring is opened on the spot afresh for each press, as a tap would, so its buttons offer
    // what the spot's tower can become now (a confirmation closes it).
    UIManager* ui = UIManager::Instance();
    if (ui) ui->CloseCurrentUI(false);
    ring->Close();
    // The spot must be set before the ring opens, since the ring sets its buttons up for the tower
    // there.
    ring->tpc = spot;
    // With no UI manager, or with a locked one, the ring is opened directly, so the presses do not
    // depend on the lock.
    if (ui && !ui->isLock) ui->TryOpenUI(ring);
    else ring->Open();
    // A slot number outside the ring is dropped here, so a typed tower id such as 9 presses
    // nothing.
    if (button < 0 || button >= int(ring->myButton.size()) || !ring->myButton[size_t(button)]) return;
    TowerButton* b = ring->myButton[size_t(button)];
    // FakeOnPressed ignores its argument and uses the button's own action, so myAction has to be
    // set first. The press comes before the confirmation, in the ring's preview-then-confirm
    // order.
    b->myAction = TowerOption::ACTION(action);
    b->FakeOnPressed(b->myAction);
    b->FakeOnConfirmed(b->myAction);
}
