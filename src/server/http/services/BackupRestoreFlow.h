#pragma once
// What the backup and restore flows need around them: the day's backup and restore counters,
// and the popups. Both are replaceable (the daily record of the player state takes the counters
// over once it holds them; tests replace the popups).
#include <functional>
#include <string>

// The day's manual backups and restores. This stand-in keeps them in the preference store under
// "backup_restore_counters", reset when the game day changes.
class BackupRestoreCounters {
public:
    virtual ~BackupRestoreCounters() = default;
    virtual int number_backup() = 0;
    virtual void set_number_backup(int n) = 0;
    virtual int number_restore() = 0;
    // Raises the day's restore count to at least `currentNumberRestore` + 1.
    virtual void IncreaseRestoreNumber(int currentNumberRestore) = 0;
    virtual void Save() = 0;

    static BackupRestoreCounters& Current();
    static void Use(BackupRestoreCounters* counters); // null: the stand-in
    // The counters of the player's daily record (reset with its game day, saved with it).
    static void UseDailyRecord();
};

struct BackupRestoreUi {
    std::function<void(const std::string& text)> notice;
    std::function<void(const std::string& question, std::function<void(bool)> answer)> question;
    std::function<void()> showLoading;
    std::function<void()> hideLoading;
    // Closes the open popup and opens the title screen.
    std::function<void()> backToTitle;

    static BackupRestoreUi& Current();
    static void UseDefaults();
};

// The checks before a backup or a restore, in this order: the day's limit, a signed-in account,
// a connection. Each refusal shows its notice.
bool CheckCanBackup();
bool CheckCanRestore();
