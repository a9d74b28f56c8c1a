/*
 * Passes the battle's requests on to the HUD widgets, the camera and the bag. Requests are dropped
 * quietly when the widget or singleton they need is absent. Heroes and buttons are paired by
 * `BindHero`, and the other hero methods read that pairing back from the buttons.
 */
#include "battle/interface/hud/BattleHud.h"

#include "battle/heroes/BaseHero.h"
#include "battle/interface/controls/HeroButton.h"
#include "battle/interface/controls/InventoryButton.h"
#include "battle/interface/hud/CameraController.h"
#include "battle/interface/hud/UIManager.h"
#include "engine/core/Object.h"

void BattleHud::SetCanZoomCamera(bool canZoom) {
    if (auto* cam = CameraController::Instance()) cam->SetCanZoomCamera(canZoom);
}

void BattleHud::FreeCamera() {
    if (auto* cam = CameraController::Instance()) cam->cameraState = CameraController::CameraState::FREE;
}

// Hides the label's parent, so the panel around the score goes too; a label without a parent is
// hidden alone.
void BattleHud::HideScore() {
    if (!ui || !ui->scoreLb) return;
    if (engine::Object* parent = ui->scoreLb->parent()) parent->SetActive(false);
    else ui->scoreLb->SetActive(false);
}

// Takes the first button whose `hero` is null and links both sides. When none is free the hero
// stays unbound. Binding the same hero twice would use up a second button.
void BattleHud::BindHero(BaseHero* hero) {
    if (!hero || !ui) return;
    for (HeroButton* b : ui->listBtnHero) {
        if (!b || b->hero) continue;
        b->myHero(hero);
        hero->movementModule.btnHeroUI = b;
        hero->skillModule.btnSkillUI = b->mySkill;
        b->Show();
        return;
    }
}

// Call it after the heroes are bound, or buttons still waiting for one are hidden.
void BattleHud::HideFreeHeroButtons() {
    if (!ui) return;
    for (HeroButton* b : ui->listBtnHero)
        if (b && !b->hero) b->Hide();
}

std::vector<BaseHero*> BattleHud::BoundHeroes() const {
    std::vector<BaseHero*> out;
    if (!ui) return out;
    for (HeroButton* b : ui->listBtnHero)
        if (BaseHero* hero = b ? b->myHero() : nullptr) out.push_back(hero);
    return out;
}

void BattleHud::ShowWaveInfo(engine::Vec3 world, const std::vector<int>& gates) {
    if (!ui) return;
    engine::Vec2 screen = CameraController::Instance() ? CameraController::Instance()->WorldToScreenPoint(world)
                                                       : world.xy();
    ui->ShowWaveInfo(screen, gates);
}

void BattleHud::HideWaveInfo() {
    if (ui) ui->HideWaveInfo();
}

void BattleHud::ShowBag() {
    if (auto* bag = InventoryButton::Instance()) bag->ShowButton();
}
