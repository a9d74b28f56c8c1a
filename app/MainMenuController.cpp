/*
 * Runs the data step as a numbered list of parts: the static data's own steps first, then the
 * saved state, the description texts and the refresh. Init runs the list in one call, while Start
 * launches a coroutine that runs one part per frame and reports progress to the loading bar. Both
 * go through RunStep, which adds up the working time. Only the coroutine leads to Finish and the
 * OnReady function; callers of Init carry on by themselves.
 */
#include "MainMenuController.h"

#include "battle/towers/TowerSkillTables.h"
#include "data/hub/BaseData.h"
#include "engine/core/Handle.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "foundation/core/Log.h"
#include "foundation/scenes/RootScene.h"
#include "foundation/util/DescriptionUtils.h"
#include "foundation/scenes/LoadingBar.h"
#include "meta/heroroom/UpgradeManager.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"

namespace {
engine::Ref<MainMenuController> g_instance;

// What follows the static data, in order.
enum StateStep { LOAD_STATE = 0, DESCRIPTIONS = 1, REFRESH = 2, STATE_STEPS = 3 };

// A new player's records are written at once, so that the next start finds them.
void SaveNewRecords() {
    auto& user = BaseUser::Instance();
    int written = 0;
    for (int i = 0; i < static_cast<int>(RecordSlot::COUNT); ++i) {
        IData* record = user.GetRecord(static_cast<RecordSlot>(i));
        // A key already in the store is skipped, so existing progress is not overwritten here.
        if (!record || record->key().empty() || engine::ProtectedPrefs::HasKey(record->key())) continue;
        if (record->WriteToStore()) ++written;
    }
    if (written > 0) {
        engine::ProtectedPrefs::Save();
        Log::Info("[Startup] " + std::to_string(written) + " new saved records written");
    }
}
} // namespace

MainMenuController* MainMenuController::Instance() { return g_instance.Get(); }

std::function<void()>& MainMenuController::OnReady() {
    static std::function<void()> onReady;
    return onReady;
}

void MainMenuController::Awake() {
    g_instance = this;
    // The tower-skill tables the data step reads, those the tower templates name.
    if (dataStorage.skillData.empty()) dataStorage.skillData = TowerSkillTables::ForTemplates();
    RootScene::Services().mainMenuInit = [] {
        if (MainMenuController* m = MainMenuController::Instance()) m->Init();
    };
}

void MainMenuController::OnDestroy() {
    // A newer instance may have taken over in Awake; destroying the older one must then leave the
    // newer one's pointer and hook in place.
    if (g_instance.Get() == this) {
        g_instance = nullptr;
        RootScene::Services().mainMenuInit = nullptr;
    }
}

void MainMenuController::Start() {
    if (runOnStart) StartRoutine(IInit());
}

int MainMenuController::StepCount() { return dataStorage.StepCount() + STATE_STEPS; }

void MainMenuController::RunStep(int index) {
    const auto t0 = std::chrono::steady_clock::now();
    // With 10 static steps, indexes 0 to 9 go to dataStorage, 10 loads the state, 11 prepares the
    // descriptions and 12 refreshes; higher ones do nothing.
    const int data = dataStorage.StepCount();
    if (index < data) {
        dataStorage.RunStep(index);
    } else {
        switch (index - data) {
        case LOAD_STATE:
            // The tables were read afresh: the star trees must be applied to them again.
            UpgradeManager::Instance().HandleOnRestoreData();
            BaseUser::Instance().LoadData();
            SaveNewRecords();
            break;
        case DESCRIPTIONS: DescriptionUtils::Init(); break;
        case REFRESH: BaseUser::Instance().RefreshData(); break;
        default: break;
        }
    }
    workMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void MainMenuController::Init() {
    workMs_ = 0;
    for (int i = 0, n = StepCount(); i < n; ++i) RunStep(i);
    ready_ = true;
}

engine::Routine MainMenuController::IInit() {
    // One frame first: every object of the first scene has started (the bar hides itself then).
    co_await engine::NextFrame{};
    LoadingBar* bar = LoadingBar::Instance();
    // The bar may call back many frames later, so the callback checks a Ref instead of using a raw
    // pointer to this object.
    engine::Ref<MainMenuController> self(this);
    if (bar) bar->ShowLoadingMainMenu(0.3f, 60.0f, NoParamCallback::Owned(this, [self] {
        if (MainMenuController* m = self.Get()) m->Finish();
    }));
    workMs_ = 0;
    const int n = StepCount();
    for (int i = 0; i < n; ++i) {
        RunStep(i);
        // Integer percent: with 13 parts the first gives 100 / 13 = 7 and the last exactly 100.
        // The bar is looked up afresh because frames pass between parts.
        if (LoadingBar* b = LoadingBar::Instance()) b->UpdateProgress((i + 1) * 100 / n);
        co_await engine::NextFrame{};
    }
    ready_ = true;
    Log::Info("[Startup] Data step done in " + std::to_string(static_cast<int>(workMs_)) + " ms of work");
    // While the bar is showing, its remaining time is set to 0 and Finish is left to the callback
    // it was given; otherwise Finish is called here.
    LoadingBar* b = LoadingBar::Instance();
    if (b && b->IsShowLoading()) b->UpdateTimeRemain(0);
    else Finish();
}

void MainMenuController::Finish() {
    Log::Info("[Startup] Main menu ready");
    if (OnReady()) OnReady()();
}
