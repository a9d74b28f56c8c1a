/*
 * Runs the maps that introduce towers. The map script reads the text key, pictures and guards from
 * JSON; Init then puts the guards on duty and, when the map and mode call for it, opens the popup.
 * The popup builds its slots in Awake and fills them in OnSet from the NewTowerData it is given.
 * ReadFields has to run before Init, which uses what it stored.
 */
#include "meta/quests/tutorial/NewTowerScene.h"

#include <nlohmann/json.hpp>

#include "battle/core/StartGameData.h"
#include "battle/interface/hud/CameraController.h"
#include "battle/towers/barrack/Soldier.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/SoundManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"

namespace Tutorial {

namespace {
void SetCamera(CameraController::CameraState s) {
    if (auto* cam = CameraController::Instance()) cam->cameraState = s;
}
} // namespace

void NewTowerScene::Awake() {
    NxController::Awake();
    engine::Object* panel = BuildFrame({720, 420});
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("tutorial/new_tower_title"), {660, 56}, {0, 160}, 34);
    engine::Object* row = ScreenWidgets::Panel(panel, "Towers", {660, 160}, {0, 40}, {0, 0, 0, 0});
    for (int i = 0; i < SLOTS; ++i) {
        // Slot centres lie at x = -240, -80, 80 and 240; frames 140 wide leave 20 between them.
        auto* frame = ScreenWidgets::Image(row, "Slot" + std::to_string(i), {140, 140}, {-240.0f + 160 * float(i), 0},
                                           {0.2f, 0.24f, 0.32f, 1});
        auto* img = ScreenWidgets::Image(frame->gameObject(), "Tower", {124, 124}, {0, 0}, {1, 1, 1, 1});
        img->SetPreserveAspect(true);
        towerImage.push_back(img);
    }
    description = ScreenWidgets::Label(panel, "Description", "", {640, 80}, {0, -90}, 24);
    auto* close = ScreenWidgets::Button(panel, "BtnClose", LocalizeUtils::GetText("button/btnok"), {220, 64}, {0, -165});
    ScreenWidgets::OnClick(close, this, &NewTowerScene::Close);
}

void NewTowerScene::OnEnable() {
    if (auto* s = SoundManager::Instance()) s->PlayUISound(UI_SOUND::POPUP_OPEN);
}

void NewTowerScene::OnDisable() {
    if (auto* m = NxSceneManager::Instance()) m->HideCamera();
}

void NewTowerScene::OnSet(const std::any& data) {
    // Data of any other type leaves myData as it was, because the pointer form of any_cast then
    // gives null.
    if (const auto* d = std::any_cast<NewTowerData>(&data)) myData = *d;
    for (size_t i = 0; i < towerImage.size(); ++i) {
        // The picture's parent is its frame, so switching that off hides both. With two towers,
        // slots 0 and 1 show and 2 and 3 are hidden; a fifth tower would have no slot.
        engine::Object* slot = towerImage[i]->gameObject()->parent();
        const bool has = i < myData.towers.size();
        if (slot) slot->SetActive(has);
        if (has) towerImage[i]->SetSprite(myData.towers[i]);
    }
    if (description) description->SetText(LocalizeUtils::GetText(myData.key));
}

void NewTowerScene::Close() {
    if (auto* m = NxSceneManager::Instance()) m->Close();
}

void MapEventNewTower::ReadFields(const nlohmann::json& f) {
    // A missing or non-text key keeps the present one, whereas the tower list is emptied in either
    // case before it is read.
    if (auto k = f.find("key"); k != f.end() && k->is_string()) newTowerData.key = k->get<std::string>();
    newTowerData.towers.clear();
    if (auto t = f.find("towers"); t != f.end() && t->is_array())
        for (const auto& p : *t)
            if (p.is_string()) newTowerData.towers.push_back(p.get<std::string>());
    if (HasElfGuards()) elfGuardSpecs = ReadGuards(f, "elfGuard", "map " + std::to_string(mapNumber_));
}

void MapEventNewTower::Init() {
    if (HasElfGuards()) {
        elfGuard = SpawnGuards(elfGuardSpecs);
        for (auto& g : elfGuard)
            if (Soldier* s = g.Get()) {
                // The place SpawnGuards gave the soldier is passed on here, so the guards must be
                // positioned before this call.
                s->Init(nullptr, s->Position(), 0);
                s->SetState(Soldier::AI_STATE::NONE);
                s->ActiveDetectRange(true);
            }
    }
    // The guards are set up above these exits, so they also stand on a map that already has stars
    // and in the modes without the popup. A map number beyond the list counts as having no stars.
    const auto& maps = BaseUser::Instance().InfoData().Maps;
    if (mapNumber_ < int(maps.size()) && maps[size_t(mapNumber_)].Star > 0) return;
    using Data::GameMode;
    const GameMode mode = Gameplay::StartGameData::selectedMode;
    if (mode == GameMode::HERO_TRIAL || mode == GameMode::TOURNAMENT || mode == GameMode::CHALLENGE) return;
    auto* scenes = NxSceneManager::Instance();
    if (!scenes) return;
    shown = true;
    // The callbacks capture nothing and look the camera up when they run, so they depend neither
    // on this script nor on a camera being there.
    scenes->PopUp(NewTowerScene::SCENE_NAME, newTowerData,
                  NxCallBackDelegate([](NxController*) { SetCamera(CameraController::CameraState::LOCK); }),
                  NxCallBackDelegate([](NxController*) { SetCamera(CameraController::CameraState::FREE); }));
}

} // namespace Tutorial
