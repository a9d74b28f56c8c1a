#pragma once
// The manual backup of the backup screen: the fourth map's star, the day's limit, a question,
// the upload; a failed upload does not use up one of the day's backups.
#include <functional>

#include "foundation/core/Singleton.h"

class BackupController : public Singleton<BackupController> {
public:
    void Backup(std::function<void()> callback);
    void Callback();

    // The analytics hook of a finished backup.
    static std::function<void()> onBackupData;

private:
    friend class Singleton<BackupController>;
    BackupController() = default;
    std::function<void()> callback_;
};

// The restore of the backup screen: the day's limit, sign-in, a question, the download, and only
// then (the text expanded and accepted by the saved state) the state replaced, the day's restore
// count raised and the title screen opened again.
class RestoreController : public Singleton<RestoreController> {
public:
    void Restore(std::function<void()> callback);
    void Callback();

    static std::function<void()> onRestoreData;

private:
    friend class Singleton<RestoreController>;
    RestoreController() = default;
    std::function<void()> callback_;
};
