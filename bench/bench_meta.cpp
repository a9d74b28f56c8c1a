// The world map's hot paths: filling every map button from the progress record (each opening and
// each return from a battle does it), and reading the world-map layout tables.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/worldmap/ButtonMapUI.h"
#include "meta/worldmap/WorldMapLayout.h"
#include "state/progress/ProgressItems.h"

namespace {

// Forty map buttons on a canvas, filled from records with a mix of star counts.
void BM_MapButtonsSetData(benchmark::State& state) {
    engine::RuntimeOptions o;
    o.headless = true;
    o.assetsDir = GW_ASSETS_DIR;
    engine::Runtime rt(o);
    engine::Object* root = engine::Object::Create("Bench");
    engine::Object* canvas = ScreenWidgets::Canvas(root);
    const int n = int(state.range(0));
    std::vector<ButtonMapUI*> buttons;
    std::vector<Data::MapItem> maps;
    for (int i = 0; i < n; ++i) {
        buttons.push_back(ButtonMapUI::Create(canvas, "Map" + std::to_string(i), {float(i * 20), 0}));
        buttons.back()->id = i;
        Data::MapItem m(i);
        m.Star = i < n / 2 ? (i % 9) + 1 : 0;
        maps.push_back(m);
    }
    const int last = n / 2 - 1;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) buttons[size_t(i)]->SetData(&maps[size_t(i)], last);
        benchmark::DoNotOptimize(buttons.back()->ShownStars());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MapButtonsSetData)->Arg(40)->Arg(400);

void BM_WorldMapLayoutRead(benchmark::State& state) {
    engine::RuntimeOptions o;
    o.headless = true;
    o.assetsDir = GW_ASSETS_DIR;
    engine::Runtime rt(o);
    for (auto _ : state) {
        WorldMapLayout::Reload();
        benchmark::DoNotOptimize(WorldMapLayout::Get().buttons.size());
    }
}
BENCHMARK(BM_WorldMapLayoutRead);

} // namespace
