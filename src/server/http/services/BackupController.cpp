/*
 * Runs the manual backup and restore of the backup screen as chains of callbacks: checks, a
 * question, the transfer, then the result. Each controller keeps the caller's callback at the
 * start and runs it only at the end of a successful flow; a refusal, a "no" or a failed transfer
 * ends the chain without it. Popups come from BackupRestoreUi and the day's counts from
 * BackupRestoreCounters, both looked up again inside the callbacks. Restore replaces the player's
 * state, so the order of its last steps matters.
 */
#include "server/http/services/BackupController.h"

#include "foundation/core/Log.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "server/http/core/GameClient.h"
#include "server/http/endpoints/BackUpHttpClient.h"
#include "server/http/services/BackupRestoreFlow.h"
#include "server/http/services/PlayerService.h"
#include "state/framework/AutoSaveData.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"

std::function<void()> BackupController::onBackupData;
std::function<void()> RestoreController::onRestoreData;

void BackupController::Backup(std::function<void()> callback) {
    callback_ = std::move(callback);
    BackupRestoreUi& ui = BackupRestoreUi::Current();
    // Index 3 is the fourth map, which is why the message is given 4.
    if (!BaseUser::Instance().InfoData().CheckUnlockMap(3)) {
        ui.notice(LocalizeUtils::GetFormattedText("popup/backup_condition", 4));
        return;
    }
    if (!CheckCanBackup()) return;
    ui.question(LocalizeUtils::GetText("popup/require_backup"), [](bool yes) {
        if (!yes || !GameClient::Instance) return;
        BackupRestoreUi& ui = BackupRestoreUi::Current();
        BackupRestoreCounters& counters = BackupRestoreCounters::Current();
        ui.showLoading();
        // The count goes up before the upload starts, and the old value travels with the
        // completion. With 1 backup used it reads 2 during the upload, and a failure sets it back
        // to 1.
        int before = counters.number_backup();
        counters.set_number_backup(before + 1);
        GameClient::Instance->backUpClient().SaveToCloud(
            BackUpType::MANUAL, "Click back up in Back Up/Restore scene",
            [before](const std::string& text, int code) {
                BackupRestoreUi& ui = BackupRestoreUi::Current();
                BackupRestoreCounters& counters = BackupRestoreCounters::Current();
                ui.hideLoading();
                if (code == 200) {
                    if (onBackupData) onBackupData();
                    counters.Save();
                    ui.notice(LocalizeUtils::GetText("social/backup_finish"));
                    BackupController::Instance().Callback();
                    return;
                }
                counters.set_number_backup(before); // a failed upload does not count
                counters.Save();
                // The server's own text is preferred; without one the status code picks the
                // message, so 500 looks up "server_message/500".
                ui.notice(!text.empty() ? text : LocalizeUtils::GetText("server_message/" + std::to_string(code)));
            },
            true);
    });
}

void RestoreController::Restore(std::function<void()> callback) {
    callback_ = std::move(callback);
    if (!CheckCanRestore()) return;
    // Sign-in comes after the limit check and before the question, and the download starts only
    // after a yes.
    PlayerService::Instance().CheckShowPopupLogin([](bool signedIn) {
        if (!signedIn) return;
        BackupRestoreUi::Current().question(LocalizeUtils::GetText("popup/require_restore"), [](bool yes) {
            if (!yes || !GameClient::Instance) return;
            BackupRestoreUi::Current().showLoading();
            GameClient::Instance->backUpClient().LoadFromCloud(
                [](const std::string& text, int code) {
                    BackupRestoreUi& ui = BackupRestoreUi::Current();
                    BackupRestoreCounters& counters = BackupRestoreCounters::Current();
                    // Read before the state is replaced, because the restored daily record may
                    // bring its own count. With 1 restore used today and a backup that holds 0,
                    // the count still ends at 2 or more.
                    int before = counters.number_restore();
                    ui.hideLoading();
                    if (code != 200) {
                        ui.notice(!text.empty() ? text : LocalizeUtils::GetText("social/data_empty"));
                        return;
                    }
                    if (text.empty()) {
                        ui.notice(LocalizeUtils::GetText("social/data_empty"));
                        return;
                    }
                    // The saved state checks the whole text before anything changes; the save
                    // queue is only dropped once the new state stands.
                    if (!BaseUser::Instance().SetDataFromCloud(text)) {
                        Log::Error("[CLOUD] The downloaded backup was refused; nothing changed");
                        ui.notice(LocalizeUtils::GetText("social/data_empty"));
                        return;
                    }
                    if (onRestoreData) onRestoreData();
                    // The queue is cleared before counters.Save(), since with the daily-record
                    // counters that call adds a save to be kept. Clearing afterwards could lose
                    // the raised count.
                    AutoSaveData::ClearStack();
                    counters.IncreaseRestoreNumber(before);
                    counters.Save();
                    EventManager::RestoreData();
                    ui.notice(LocalizeUtils::GetText("social/restore_finish"));
                    ui.backToTitle();
                    RestoreController::Instance().Callback();
                },
                true);
        });
    });
}
