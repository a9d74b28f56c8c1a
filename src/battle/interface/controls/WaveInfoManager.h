#pragma once
// The wave preview: one row per enemy kind of the next wave that comes through the given gates,
// with the kind's mini icon and its count, placed next to the start-wave button that was pressed
// and opening away from the nearest screen edge.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

class WaveInfoManager : public engine::Component {
public:
    struct Row {
        int id = -1;
        int quantity = 0;
        engine::Object* object = nullptr;
        engine::ui::Image* icon = nullptr;
        engine::ui::Text* label = nullptr;
    };
    std::vector<Row> listUnit;

    // The enemy kinds of the next wave through `gates`, with their counts, in the order the
    // kinds first appear in the wave's spawn list.
    static std::vector<std::pair<int, int>> GetEnemyQuanlities(const std::vector<int>& gates);
    // The pivot and the screen point the panel takes for a button at `screen` on a W x H screen.
    static void Placement(engine::Vec2 screen, int W, int H, engine::Vec2& pivot, engine::Vec2& point);

    // The height of the HUD's band of read-outs and buttons at the top of the screen (canvas
    // units), which the panel stays below.
    static constexpr float TOP_BAND = 84;

    void ShowWaveInfo(const std::vector<int>& gates);
    // Shows the panel for a button at a screen point, placed by Placement and kept clear of the
    // top band.
    void ShowAt(engine::Vec2 screen, const std::vector<int>& gates);
    void Hide();
    // The rows shown: (enemy id, count).
    std::vector<std::pair<int, int>> ShownRows() const;
};
