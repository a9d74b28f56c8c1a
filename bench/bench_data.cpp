// Static data: table parse throughput and the time to load every shipped table.
#include <benchmark/benchmark.h>

#include <string>

#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "data/hub/DataStorage.h"
#include "data/towers/TowerData.h"
#include "engine/core/Console.h"
#include "engine/core/Resources.h"

namespace {

// The header names twelve columns and each row must supply twelve fields in that order. Row 5
// becomes 5,1,0,75,54,0.8,3.25,4,6,5,150 and the quoted reward 5_100_0@7_1_9, so the reader also
// has a quoted field to handle on every line.
std::string GeneratedTable(int rows) {
    std::string text = "id,level,branch,cost,sell_cost,attack_speed,attack_range,min_ranged_damage,max_ranged_damage,"
                       "crit_chance,crit_damage,reward\n";
    for (int i = 0; i < rows; ++i) {
        text += std::to_string(i) + "," + std::to_string(i % 4) + ",0," + std::to_string(70 + i % 300) + "," +
                std::to_string(49 + i % 200) + ",0.8,3.25,4,6,5,150,\"" + std::to_string(i) + "_100_0@7_1_9\"\n";
    }
    return text;
}

void BM_CsvReadRows(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    std::string text = GeneratedTable(rows);
    for (auto _ : state) {
        // The text is built once, outside the loop, and passed as a view, so generating it is not
        // timed. It must outlive every use of the parsed rows, in case they refer back to it.
        auto parsed = CSVReader::Read(std::string_view(text), "bench");
        benchmark::DoNotOptimize(parsed.data());
    }
    state.SetItemsProcessed(state.iterations() * rows);
    // The byte count takes in the header line, while the item count above covers data rows only.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CsvReadRows)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CsvReadAndParseTowerRecords(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    std::string text = GeneratedTable(rows);
    for (auto _ : state) {
        // Reading and conversion are timed together. Subtract the time of BM_CsvReadRows for the
        // same row count to estimate what the conversion to records costs.
        auto records = CSVReader::ParseRows<ArcherTowerData>(CSVReader::Read(std::string_view(text), "bench"));
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_CsvReadAndParseTowerRecords)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadShippedTables(benchmark::State& state) {
    engine::Resources::SetRoot(GW_ASSETS_DIR);
    engine::Console::SetEchoToStderr(false);
    int sink = engine::Console::AddSink([](engine::LogLevel, std::string_view) {});
    for (auto _ : state) {
        // A new DataStorage is made on each pass, so its construction and destruction are part of
        // the measured time.
        DataStorage storage;
        storage.LoadData();
        benchmark::DoNotOptimize(BaseData::Instance().configGuide.MaxNumberTower);
    }
    engine::Console::RemoveSink(sink);
}
BENCHMARK(BM_LoadShippedTables)->Unit(benchmark::kMicrosecond);

} // namespace
