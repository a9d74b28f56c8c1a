/*
 * Carries a build spot from its template to a tap: the fields become a preset, Awake settles
 * depth, rally point and marker, and a tap goes to the standing tower or to the installed ring
 * callback. CreatePresetTower only makes the preset tower; PlaceStartTower sets it down in a
 * separate call. The wanted marker state is kept in markerVisible_, apart from the marker object.
 */
#include "battle/towers/TowerPointController.h"

#include <nlohmann/json.hpp>

#include "battle/towers/BaseTower.h"
#include "engine/render/SpriteRenderer.h"
#include "battle/towers/TowerSpawner.h"
#include "engine/core/Object.h"
#include "data/table/DataTypes.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventManager.h"

void TowerPointController::ReadFields(const nlohmann::json& fields) {
    auto it = fields.find("tower");
    if (it == fields.end()) return;
    if (it->is_string() && !it->get<std::string>().empty()) {
        presetTowerName = it->get<std::string>();
        return;
    }
    // Any other shape, an empty string included, is logged and leaves no preset, so the spot
    // starts without a tower.
    if (it->is_array() && it->size() == 3 && (*it)[0].is_number_integer() && (*it)[1].is_number_integer() &&
        (*it)[2].is_number_integer())
        presetTower = std::array<int, 3>{(*it)[0].get<int>(), (*it)[1].get<int>(), (*it)[2].get<int>()};
    else
        Log::Error("[Map] A build spot names its tower as [kind, level, branch] or by its template's name");
}

void TowerPointController::Awake() {
    engine::Object& o = object();
    engine::Vec3 p = o.position();
    // Depth follows height: a spot at y 5 gets z 0.5. The default rally point is copied
    // afterwards, so it carries this depth.
    o.SetPosition({p.x, p.y, p.y / 10.0f});
    defaultPos = o.position();
    if (engine::Object* d = o.FindChild("defaultPosition")) {
        defaultPos = d->position();
        defaultPosGiven = true;
        engine::Object::Destroy(d);
    }
    marker_ = engine::Object::Create("marker", &o);
    auto* sr = marker_->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite("UI/Hud/build_slot");
    sr->SetSize({1.1f, 0.75f});
    sr->SetSortingOrder(-80);
    // Applies a visibility that was set before the marker existed.
    marker_->SetActive(markerVisible_);
}

void TowerPointController::SetMarkerVisible(bool visible) {
    markerVisible_ = visible;
    if (marker_) marker_->SetActive(visible);
}

void TowerPointController::OnPressed() {
    if (myTower) myTower->SelectUnit();
    else OpenRing();
}

void TowerPointController::OpenRing() {
    if (pressed) pressed(this);
}

BaseTower* TowerPointController::CreatePresetTower() {
    auto* spawner = TowerSpawner::Instance();
    if (!spawner) return nullptr;
    if (!presetTowerName.empty()) return spawner->GetNamedTower(presetTowerName);
    if (!presetTower) return nullptr;
    auto [kind, level, branch] = *presetTower;
    return spawner->GetTower(kind, level, branch);
}

void TowerPointController::SetNearestRoadPoint(engine::Vec3 point) {
    // Must come after Awake, which overwrites defaultPos; a point given by the template wins.
    if (!defaultPosGiven) defaultPos = point;
}

void TowerPointController::PlaceStartTower(BaseTower* tower) {
    SetMarkerVisible(false);
    tower->gameObject()->SetPosition(gameObject()->position());
    // An elf sentinel barracks standing on the map from the start reads its record first.
    if (tower->id == int(TowerType::ElfBarrack)) tower->InitData();
    // The tower already stands at the spot's position here, and listeners hear of it only once it
    // is initialised.
    tower->InitTower(this);
    EventManager::OnTowerObjectCreated(tower);
    myTower = tower;
}
