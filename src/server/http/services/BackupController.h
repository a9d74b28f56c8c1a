#pragma once
// The manual backup of the backup screen: the fourth map's star, the day's limit, a question,
// the upload; a failed upload does not use up one of the day's backups.
#include <functional>

#include "foundation/core/Singleton.h"

// One flow of the backup screen at a time: it keeps the caller's callback from its start and
// calls it back when the flow has finished.
template <class Flow>
class BackupScreenFlow : public Singleton<Flow> {
public:
    void Callback() {
        if (callback_) callback_();
    }

protected:
    std::function<void()> callback_;
};

class BackupController : public BackupScreenFlow<BackupController> {
public:
    void Backup(std::function<void()> callback);

    // The analytics hook of a finished backup.
    static std::function<void()> onBackupData;

private:
    friend class Singleton<BackupController>;
    BackupController() = default;
};

// The restore of the backup screen: the day's limit, sign-in, a question, the download, and only
// then (the text expanded and accepted by the saved state) the state replaced, the day's restore
// count raised and the title screen opened again.
class RestoreController : public BackupScreenFlow<RestoreController> {
public:
    void Restore(std::function<void()> callback);

    static std::function<void()> onRestoreData;

private:
    friend class Singleton<RestoreController>;
    RestoreController() = default;
};
