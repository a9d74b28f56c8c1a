#pragma once
// The backup server's side of cloud backup and restore, and the exception report.
//
// The saved state goes up as the compressed text of its JSON; a download is expanded and
// checked before it is handed on (a text that does not expand gives the code 400 and an empty
// text, so the state on the device is never replaced by it). Neither the state nor the
// compressed text is written to the log, only their sizes.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/http/core/AbstractHttpClient.h"

enum class BackUpType : int { AUTO = 0, MANUAL = 1 };

class BackUpHttpClient {
public:
    static constexpr float DELTA_TIME_SAVE = 10.0f;
    static constexpr double EXCEPTION_REPORT_SPACING = 3.0;

    BackUpHttpClient();
    ~BackUpHttpClient();

    void SaveToCloud(BackUpType type, const std::string& description, TextCallback callback, bool isShowLoading);
    void AutoSaveToCloud(const std::string& description);
    bool CheckTimeSaveToCloud();
    // The callback gets the expanded JSON text and the code.
    void LoadFromCloud(TextCallback callback, bool isShowLoading);
    void LogExceptionToServer(const std::string& errorLog);

    // What the throttle queues with each allowed check (the live-event record, once it exists).
    static std::function<void()> queueEventRecord;
    // The device model text sent with the backup calls.
    static std::string DeviceModel();

    float timeSave = 0;

private:
    static void OnLog(const std::string& message, const std::string& stackTrace);
    static void OnLoaded(const TextCallback& callback, const std::string& reply, int code);
    void DrainReports();

    std::shared_ptr<TextCallback> onSaveCallback = std::make_shared<TextCallback>();
    std::shared_ptr<TextCallback> onLoadCallback = std::make_shared<TextCallback>();
    std::atomic<double> lastLogExceptionToServer{0};
    int sinkId_ = 0;
    int hookId_ = 0;
    // Reports raised by the log hook (any thread), sent from the next frame on the main thread.
    std::mutex pendingMutex_;
    std::vector<std::string> pending_;
};
