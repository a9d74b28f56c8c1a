// Player state: loading a full saved state, one flush of every record, and the cloud body.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Console.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "state/framework/AutoSaveData.h"
#include "state/user/BaseUser.h"
#include "state/user/Guide.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/user/Setting.h"
#include "state/framework/StateServices.h"

namespace {

namespace fs = std::filesystem;

// A late-game player: every hero and map of a full build, stars on every map.
struct FullState {
    // Both belong to the fixture: the directory holds the SQLite file, and the store is handed out
    // below only as a raw pointer.
    fs::path dir;
    std::unique_ptr<engine::PrefsStore> store;
    int sink = -1;

    FullState() {
        // The sink discards what it gets and the echo to stderr is off, so log output doesn't
        // print during the timed loops. The returned id is kept because the destructor needs it to
        // remove the sink.
        sink = engine::Console::AddSink([](engine::LogLevel, std::string_view) {});
        engine::Console::SetEchoToStderr(false);
        // The process id keeps two runs at the same time apart, and remove_all clears what an
        // earlier process with the same id may have left behind.
        dir = fs::temp_directory_path() / ("gw_bench_state_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = std::make_unique<engine::PrefsStore>();
        store->Open(dir / "prefs.sqlite");
        engine::PlayerPrefs::SetCurrent(store.get());
        engine::ProtectedPrefs::SetSecret("bench-secret");
        StateServices::Reset();
        // Counts and limits go in after the reset and before the user is first loaded, so the load
        // already sees the full build.
        StateContent& c = StateServices::Content();
        c.MaxNumberHero = 13;
        c.MaxNumberMap = 40;
        c.MaxNumberItem = 5;
        c.MaxNumberStarNormal = 3;
        c.MaxNumberStarNightmare = 6;
        c.MaxNumberStarChallenge = 9;
        c.MaxNumberEnemy = 40;
        c.MaxNumberArcherTower = c.MaxNumberBarrackTower = c.MaxNumberMageTower = c.MaxNumberGolemTower = 8;
        StateServices::Limits().LimitNumberMap = 40;
        StateServices::Limits().LimitMaxLevelHero = 30;

        BaseUser& user = BaseUser::Instance();
        user.LoadData();
        for (auto& m : user.InfoData().Maps) m.Star = 7;
        for (auto& h : user.InfoData().Heroes) {
            h.SetUnlock(true);
            h.SetLevel(20);
        }
        user.GuideData().UnlockAllEnemy();
        user.GuideData().UnlockAllTower();
        for (int mode = 0; mode < 6; ++mode)
            user.SettingData().SetSlotHeroId(static_cast<Data::GameMode>(mode), Data::SlotType::SLOT0, 0);
        // Writes the filled state to the store, so BM_LoadFullState has saved records to read.
        // GetRecord can give null for a slot, hence the check.
        for (int i = 0; i < static_cast<int>(RecordSlot::COUNT); ++i)
            if (IData* r = user.GetRecord(static_cast<RecordSlot>(i))) r->SaveData();
    }
    // Order matters: the user and the queued saves go first, then the global pointer is cleared
    // before the store it points to closes, and the directory is deleted only once the database
    // file is closed.
    ~FullState() {
        BaseUser::ResetInstance();
        AutoSaveData::ClearStack();
        engine::PlayerPrefs::SetCurrent(nullptr);
        store->Close();
        fs::remove_all(dir);
        StateServices::Reset();
        engine::Console::RemoveSink(sink);
    }
};

void BM_LoadFullState(benchmark::State& state) {
    FullState full;
    for (auto _ : state) {
        // Without the reset, later passes would load into a user that is already filled. The reset
        // is part of the measured time; building the fixture is not.
        BaseUser::ResetInstance();
        BaseUser::Instance().LoadData();
        benchmark::DoNotOptimize(BaseUser::Instance().InfoData().Maps.data());
    }
    AutoSaveData::ClearStack();
}
BENCHMARK(BM_LoadFullState)->Unit(benchmark::kMicrosecond);

// Serialising and writing every record, and the store's commit (a durable write to disk).
void BM_FlushEveryRecord(benchmark::State& state) {
    FullState full;
    BaseUser& user = BaseUser::Instance();
    for (auto _ : state) {
        // Queues each existing record, then writes the queue in one call, so a pass times both
        // halves. The queue has to be refilled in every pass for the flush to have work.
        for (int i = 0; i < static_cast<int>(RecordSlot::COUNT); ++i)
            if (IData* r = user.GetRecord(static_cast<RecordSlot>(i))) r->AddStackSaveData();
        AutoSaveData::CheckAndSaveData();
    }
}
BENCHMARK(BM_FlushEveryRecord)->Unit(benchmark::kMicrosecond);

void BM_CloudBody(benchmark::State& state) {
    FullState full;
    for (auto _ : state) benchmark::DoNotOptimize(BaseUser::Instance().GetDataCloud());
}
BENCHMARK(BM_CloudBody)->Unit(benchmark::kMicrosecond);

} // namespace
