#pragma once
// The new-tower introductions of the campaign's maps 1 to 4: the first time such a map is played
// in the campaign (no stars on it yet, at any difficulty) its script opens "NewTowerPopupScene"
// with the map's new towers and a short text. The battle's camera is held still while the popup
// is open; game time runs on.
#include <any>
#include <string>
#include <vector>

#include "battle/core/map/MapEvent.h"
#include "foundation/popups/StandardPopups.h"
#include "foundation/widgets/UiForward.h"
#include "meta/quests/tutorial/MapGuards.h"

namespace Tutorial {

// What a map introduces: the description's text key and the towers' pictures, one per slot.
struct NewTowerData {
    std::string key;
    std::vector<std::string> towers;
};

class NewTowerScene : public StandardPopupBase {
public:
    static constexpr const char* SCENE_NAME = "NewTowerPopupScene";
    static constexpr int SLOTS = 4;
    std::vector<engine::ui::Image*> towerImage;
    engine::ui::Text* description = nullptr;
    NewTowerData myData;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSet(const std::any& data) override;
    void Close();
};

// The script of a map that introduces towers; its number is the map's.
class MapEventNewTower : public MapEvent {
public:
    NewTowerData newTowerData;
    // The elf guards of the maps that introduce the elf sentinels (3 and 4): they stand on the
    // map from the start, idle and regenerate, and fight what comes within reach.
    std::vector<GuardSpec> elfGuardSpecs;
    std::vector<engine::Ref<Soldier>> elfGuard;
    // Reads "key", "towers" (picture paths) and, on maps 3 and 4, "elfGuard".
    void ReadFields(const nlohmann::json& f) override;
    void Init() override;
    // Whether the script opened its popup in this battle.
    bool shown = false;

protected:
    explicit MapEventNewTower(int mapNumber) : mapNumber_(mapNumber) {}
    bool HasElfGuards() const { return mapNumber_ == 3 || mapNumber_ == 4; }

private:
    int mapNumber_;
};

// The tower script of map `N`.
template <int N>
class NewTowerMapEvent : public MapEventNewTower {
public:
    NewTowerMapEvent() : MapEventNewTower(N) {}
};
using MapEvent1 = NewTowerMapEvent<1>;
using MapEvent2 = NewTowerMapEvent<2>;
using MapEvent3 = NewTowerMapEvent<3>;
using MapEvent4 = NewTowerMapEvent<4>;

} // namespace Tutorial
