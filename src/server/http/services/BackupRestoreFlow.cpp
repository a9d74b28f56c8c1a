/*
 * Supplies what the backup and restore flows share: the day's counts, the popups and the checks
 * before a start. The counts come from whichever counters object g_counters points to, at first
 * the one in the preference store and later, if chosen, the daily record. The popups are functions
 * in one global struct, filled with defaults on first use and open to replacement. CheckCanBackup
 * and CheckCanRestore combine both: they read the current count and show a notice when they
 * refuse.
 */
#include "server/http/services/BackupRestoreFlow.h"

#include <nlohmann/json.hpp>

#include "engine/net/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/TimeManager.h"
#include "server/http/core/ServerSession.h"
#include "state/daily/Daily.h"
#include "state/user/BaseUser.h"

namespace {

class StoredCounters : public BackupRestoreCounters {
public:
    static constexpr const char* KEY = "backup_restore_counters";
    int number_backup() override { return Load().value("b", 0); }
    void set_number_backup(int n) override { Store("b", n); }
    int number_restore() override { return Load().value("r", 0); }
    void IncreaseRestoreNumber(int current) override {
        // The count is only ever raised: with current 1 a stored 0 or 1 becomes 2, and a stored 5
        // stays 5.
        if (number_restore() < current + 1) Store("r", current + 1);
    }
    void Save() override { engine::PlayerPrefs::Save(); }

private:
    static int64_t Today() { return TimeManager::Instance().NowInDays(); }
    nlohmann::json Load() {
        auto j = nlohmann::json::parse(engine::PlayerPrefs::GetString(KEY, "{}"), nullptr, false);
        // The record counts only for the day it was written. One from day 100 with b = 3 reads as
        // zeros on day 101; a missing day reads as -1 and is dropped too. Nothing is written back
        // here, so the old text stays until the next Store.
        if (!j.is_object() || j.value("d", int64_t(-1)) != Today()) return nlohmann::json{{"d", Today()}, {"b", 0}, {"r", 0}};
        return j;
    }
    void Store(const char* member, int value) {
        // Starts from Load() so that the other counter and the day are kept, and so that the first
        // write of a new day does not carry over yesterday's numbers.
        nlohmann::json j = Load();
        j[member] = value;
        engine::PlayerPrefs::SetString(KEY, j.dump());
    }
};

// The counters of the daily record, read through the root each time so that a restored state's
// record is the one counted.
class DailyRecordCounters : public BackupRestoreCounters {
public:
    int number_backup() override { return Record().number_backup; }
    void set_number_backup(int n) override { Record().SetNumberBackUp(n); }
    int number_restore() override { return Record().number_restore; }
    void IncreaseRestoreNumber(int current) override { Record().IncreaseRestoreNumber(current); }
    void Save() override { BaseUser::Instance().Daily().AddStackSaveData(); }

private:
    static DailyBackupAndRestore& Record() { return BaseUser::Instance().Daily().BackupRestore(); }
};

StoredCounters g_stored;
DailyRecordCounters g_daily;
BackupRestoreCounters* g_counters = &g_stored;
BackupRestoreUi g_ui;
bool g_uiReady = false;

} // namespace

BackupRestoreCounters& BackupRestoreCounters::Current() { return *g_counters; }
// Null falls back to the stored counters, so g_counters is never null. The pointer is not owned,
// so the object passed in must outlive its use here.
void BackupRestoreCounters::Use(BackupRestoreCounters* counters) { g_counters = counters ? counters : &g_stored; }
void BackupRestoreCounters::UseDailyRecord() { g_counters = &g_daily; }

void BackupRestoreUi::UseDefaults() {
    // Every answer of a backup or a restore is shown and kept in the log.
    g_ui.notice = [](const std::string& text) {
        Log::Info("[Backup] " + text);
        PopUpUtils::ShowNotifyPopup(text);
    };
    g_ui.question = [](const std::string& question, std::function<void(bool)> answer) {
        // An empty answer function is allowed; the popup's reply is then dropped.
        PopUpUtils::ShowRequirePopup(question, [answer](bool yes) {
            if (answer) answer(yes);
        });
    };
    g_ui.showLoading = [] {
        if (NxSceneManager* m = NxSceneManager::Instance()) m->ShowLoading(0, 10, true);
    };
    g_ui.hideLoading = [] {
        if (NxSceneManager* m = NxSceneManager::Instance()) m->HideLoading(false);
    };
    g_ui.backToTitle = [] {
        // The title screen is opened from the callback given to Close, not straight after the
        // call.
        if (NxSceneManager* m = NxSceneManager::Instance()) m->Close(false, [m] { m->Screen("MainMenu"); });
    };
    g_uiReady = true;
}

BackupRestoreUi& BackupRestoreUi::Current() {
    // Replacements should be set through Current(), which fills in the defaults first. Setting
    // g_uiReady keeps later calls from overwriting them.
    if (!g_uiReady) UseDefaults();
    return g_ui;
}

namespace {
bool CheckCan(int count, int limit) {
    BackupRestoreUi& ui = BackupRestoreUi::Current();
    // The limit is the number allowed: with 3, counts 0 to 2 pass and 3 is refused.
    if (count >= limit) {
        ui.notice(LocalizeUtils::GetText("worldmap/max_number"));
        return false;
    }
    if (!ServerSession::IsSignedIn()) {
        ui.notice(LocalizeUtils::GetText("social/not_autheticate"));
        return false;
    }
    if (!engine::net::Reachability::IsReachable()) {
        ui.notice(LocalizeUtils::GetText("social/connect_internet"));
        return false;
    }
    return true;
}
} // namespace

bool CheckCanBackup() {
    // Without a LockScene the limit is 3.
    return CheckCan(BackupRestoreCounters::Current().number_backup(), LockScene::Instance ? LockScene::Instance->LimitBackUp : 3);
}
bool CheckCanRestore() {
    return CheckCan(BackupRestoreCounters::Current().number_restore(), LockScene::Instance ? LockScene::Instance->LimitRestore : 3);
}
