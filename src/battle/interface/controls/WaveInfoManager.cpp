/*
 * Counts the enemies of the current wave per kind for a set of gates and shows them in a panel
 * beside a screen point. ShowAt is the full path: Placement picks the corner and point,
 * ShowWaveInfo fills the rows and sets the panel's height, and that height is then used to keep
 * the panel under the top band. The rows are a pool in listUnit that grows on demand and is reused
 * between calls, so its size is the largest number of rows needed so far, not the number on show.
 */
#include "battle/interface/controls/WaveInfoManager.h"

#include <algorithm>

#include "battle/core/GameData.h"
#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/ScreenWidgets.h"

using Gameplay::GameData;

std::vector<std::pair<int, int>> WaveInfoManager::GetEnemyQuanlities(const std::vector<int>& gates) {
    GameData& d = GameData::Instance();
    std::vector<int> kinds;
    std::vector<int> gathered;
    int wave = d.CurrentWave();
    // The order comes from the whole wave, not from the given gates, so a kind keeps its place
    // relative to the others whichever gates are asked for. A wave without a list gives no kinds
    // and so an empty result.
    if (auto all = d.GetListEnemyStartInfoByWave(wave))
        for (const auto& s : *all)
            if (std::find(kinds.begin(), kinds.end(), s.id) == kinds.end()) kinds.push_back(s.id);
    // A gate named twice in the argument is gathered twice, which doubles its counts.
    for (int g : gates)
        if (auto* list = d.GetListEnemyStartInfoByWave(wave, g))
            for (const auto& s : *list) gathered.push_back(s.id);
    std::vector<std::pair<int, int>> out;
    for (int k : kinds) {
        int n = int(std::count(gathered.begin(), gathered.end(), k));
        // Kinds of the wave that do not come through these gates count 0 and are dropped here.
        if (n >= 1) out.push_back({k, n});
    }
    return out;
}

// The pivot is the panel's edge that faces the button, with y growing upwards. On a 1000 x 600
// screen a button at (950, 300) gives pivot (1, 0.5) at (920, 300), so the panel opens to the
// left; one at (500, 100) gives pivot (0.5, 0) at (500, 160), so it opens upwards.
void WaveInfoManager::Placement(engine::Vec2 s, int W, int H, engine::Vec2& pivot, engine::Vec2& point) {
    float x = s.x, y = s.y, w = float(W), h = float(H);
    if (x > 0.9f * w) {
        if (y < 0.1f * h) pivot = {1, 0}, point = {0.92f * w, 0.1f * h};
        else if (y < 0.9f * h) pivot = {1, 0.5f}, point = {0.92f * w, y};
        else pivot = {1, 1}, point = {0.92f * w, 0.9f * h};
    } else if (x > 0.1f * w) {
        if (y < float(H / 2)) pivot = {0.5f, 0}, point = {x, y + float(H / 10)};
        else pivot = {0.5f, 1}, point = {x, y - float(H / 10)};
    } else {
        if (y < 0.1f * h) pivot = {0, 0}, point = {0.08f * w, 0.1f * h};
        else if (y < 0.9f * h) pivot = {0, 0.5f}, point = {0.08f * w, y};
        else pivot = {0, 1}, point = {0.08f * w, 0.9f * h};
    }
}

void WaveInfoManager::ShowWaveInfo(const std::vector<int>& gates) {
    auto rows = GetEnemyQuanlities(gates);
    while (listUnit.size() < rows.size()) {
        Row r;
        int i = int(listUnit.size());
        r.object = engine::Object::Create("row_" + std::to_string(i), gameObject());
        // Rows hang from the panel's top left corner, 44 units apart: row 0 at -10, row 2 at -98.
        engine::ui::RectTransform::Of(r.object)->Set({0, 1}, {0, 1}, {0, 1}, {10, -10.0f - 44 * i}, {200, 40});
        r.icon = ScreenWidgets::Image(r.object, "icon", {40, 40}, {-70, 0}, {1, 1, 1, 1});
        r.label = ScreenWidgets::Label(r.object, "quantity", "", {120, 40}, {20, 0}, 24);
        listUnit.push_back(r);
    }
    // Every pooled row is cleared and hidden first, so going from five kinds to two leaves no old
    // rows visible.
    for (Row& r : listUnit) {
        r.id = -1;
        r.quantity = 0;
        if (r.object) r.object->SetActive(false);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        Row& r = listUnit[i];
        r.id = rows[i].first;
        r.quantity = rows[i].second;
        if (r.icon) r.icon->SetSprite(PathUtils::EnemyMiniIcon(r.id));
        if (r.label) r.label->SetText("x " + std::to_string(r.quantity));
        if (r.object) r.object->SetActive(true);
    }
    // Three rows give a height of 20 + 132 = 152.
    if (auto* rt = engine::ui::RectTransform::Of(gameObject()))
        rt->SetSizeDelta({220, 20.0f + 44 * float(rows.size())});
}

void WaveInfoManager::ShowAt(engine::Vec2 screen, const std::vector<int>& gates) {
    engine::Vec2 pivot, point;
    int W = engine::Screen::width(), H = engine::Screen::height();
    Placement(screen, W, H, pivot, point);
    gameObject()->SetActive(true);
    ShowWaveInfo(gates);  // sizes the panel to its rows
    if (auto* rt = engine::ui::RectTransform::Of(gameObject())) {
        // Screen pixels in the units of the HUD's canvas.
        float scale = 1;
        // The nearest canvas going up from the panel itself decides the scale; without one it
        // stays 1.
        for (engine::Object* o = gameObject(); o; o = o->parent())
            if (auto* canvas = o->GetComponent<engine::ui::Canvas>()) {
                scale = canvas->scaleFactor();
                break;
            }
        if (scale <= 0) scale = 1;
        engine::Vec2 at{point.x / scale, point.y / scale};
        // The panel's top stays below the top bar.
        const float top = float(H) / scale - TOP_BAND;
        // The pivot tells how much of the height lies above the point. With H 720, scale 1, pivot
        // y 0.5, height 152 and at.y 600, the top would be 676 against a limit of 636, so the
        // panel moves down by 40 to 560.
        const float panelTop = at.y + (1 - pivot.y) * rt->sizeDelta().y;
        if (panelTop > top) at.y -= panelTop - top;
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(at);
    }
}

void WaveInfoManager::Hide() {
    if (gameObject()) gameObject()->SetActive(false);
}

// Reads each row's own active flag, which Hide does not touch, so after Hide the last rows are
// still reported.
std::vector<std::pair<int, int>> WaveInfoManager::ShownRows() const {
    std::vector<std::pair<int, int>> out;
    for (const Row& r : listUnit)
        if (r.object && r.object->activeSelf()) out.push_back({r.id, r.quantity});
    return out;
}
