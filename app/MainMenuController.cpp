#include "MainMenuController.h"

#include <cmath>

#include "data/heroes/HeroData.h"
#include "data/hub/BaseData.h"
#include "data/shop/VipData.h"
#include "engine/core/Handle.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "foundation/core/Log.h"
#include "foundation/scenes/RootScene.h"
#include "foundation/util/DescriptionUtils.h"
#include "foundation/util/StatsUtils.h"
#include "foundation/scenes/LoadingBar.h"
#include "meta/heroroom/UpgradeManager.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"

namespace {
engine::Ref<MainMenuController> g_instance;

// What follows the static data, in order.
enum StateStep { LOAD_STATE = 0, DESCRIPTIONS = 1, REFRESH = 2, STATE_STEPS = 3 };

class PlayerHeroData : public IHeroPlayerData {
public:
    bool HasHeroItem(int heroId) const override { return Hero(heroId) != nullptr; }
    int GetHeroLevel(int heroId) const override {
        const Data::HeroItem* h = Hero(heroId);
        return h ? h->Level : 0;
    }
    int GetSkillLevel(int heroId, int index) const override {
        Data::HeroItem* h = Hero(heroId);
        const Data::Skill* s = h ? h->GetSkill(index) : nullptr;
        return s ? s->level : 0;
    }
    int GetSkinIdCurrent(int heroId) const override {
        const Data::HeroItem* h = Hero(heroId);
        return h ? h->GetSkinSelectedId() : 0;
    }

private:
    static Data::HeroItem* Hero(int heroId) { return BaseUser::Instance().InfoData().GetHeroItem(heroId); }
};

// The VIP level record of the player's current level, or none.
std::shared_ptr<VipItemData> CurrentVipLevel() {
    auto& hub = BaseData::Instance();
    if (!hub.HasLocalData(LocalDataType::VipItem)) return nullptr;
    const int level = static_cast<int>(std::nearbyint(BaseUser::Instance().MoneyData().VipCurrent()));
    if (level < 0 || level >= hub.GetNumberFromMap(LocalDataType::VipItem)) return nullptr;
    return hub.GetLocalData<VipItemData>(LocalDataType::VipItem, level);
}
// A new player's records are written at once, so that the next start finds them.
void SaveNewRecords() {
    auto& user = BaseUser::Instance();
    int written = 0;
    for (int i = 0; i < static_cast<int>(RecordSlot::COUNT); ++i) {
        IData* record = user.GetRecord(static_cast<RecordSlot>(i));
        if (!record || record->key().empty() || engine::ProtectedPrefs::HasKey(record->key())) continue;
        if (record->WriteToStore()) ++written;
    }
    if (written > 0) {
        engine::ProtectedPrefs::Save();
        Log::Info("[Startup] " + std::to_string(written) + " new saved records written");
    }
}
} // namespace

void InstallPlayerHeroData() {
    HeroStatCache::SetPlayerData(std::make_shared<PlayerHeroData>());
    StatsUtils::vipRespawnTimeReduce = [] {
        auto level = CurrentVipLevel();
        auto buff = level ? level->GetBuff(VipBuffType::ReduceTimeReviveHero) : nullptr;
        return buff ? buff->Value() : 0.0f;
    };
}

MainMenuController* MainMenuController::Instance() { return g_instance.Get(); }

std::function<void()>& MainMenuController::OnReady() {
    static std::function<void()> onReady;
    return onReady;
}

void MainMenuController::Awake() {
    g_instance = this;
    RootScene::Services().mainMenuInit = [] {
        if (MainMenuController* m = MainMenuController::Instance()) m->Init();
    };
}

void MainMenuController::OnDestroy() {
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
            InstallPlayerHeroData();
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
    engine::Ref<MainMenuController> self(this);
    if (bar) bar->ShowLoadingMainMenu(0.3f, 60.0f, NoParamCallback::Owned(this, [self] {
        if (MainMenuController* m = self.Get()) m->Finish();
    }));
    workMs_ = 0;
    const int n = StepCount();
    for (int i = 0; i < n; ++i) {
        RunStep(i);
        if (LoadingBar* b = LoadingBar::Instance()) b->UpdateProgress((i + 1) * 100 / n);
        co_await engine::NextFrame{};
    }
    ready_ = true;
    Log::Info("[Startup] Data step done in " + std::to_string(static_cast<int>(workMs_)) + " ms of work");
    LoadingBar* b = LoadingBar::Instance();
    if (b && b->IsShowLoading()) b->UpdateTimeRemain(0);
    else Finish();
}

void MainMenuController::Finish() {
    Log::Info("[Startup] Main menu ready");
    if (OnReady()) OnReady()();
}
