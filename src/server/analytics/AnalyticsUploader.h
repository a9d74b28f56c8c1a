#pragma once
// The desktop's attribution SDK: events go to our game server ("analytics/log") in batches.
//
// Every event gets an id of its own when it is recorded and is written at once to the queue
// file under the data folder (replaced as a whole, through a temporary file), so an event
// recorded offline or before a crash is sent after the next start. A batch leaves the queue
// only when the server has answered 200; the server stores an event id once, so a batch sent
// again after a lost reply is not counted twice. At most one batch is in flight.
//
// The queue keeps at most `maxQueued` events; past that the oldest are dropped, with a log line.
// A queue file that cannot be read is logged and set aside (renamed to ".bad"), never deleted.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SocialPlatform.h"

class AnalyticsUploader : public engine::platform::IAttributionSdk {
public:
    struct Event {
        std::string id;
        std::string name;
        std::map<std::string, std::string> values;
        int64_t time = 0;
    };
    static constexpr const char* QUEUE_FILE_NAME = "analytics_queue.json";

    size_t batchSize = 50;
    size_t maxQueued = 5000;
    double flushSeconds = 30;

    // Reads the queue file (kept events are sent with the next batch); empty path: memory only.
    void SetQueueFile(const std::string& path);
    AnalyticsUploader() = default;
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    void SetDeveloperKey(const std::string&) override {}
    void EnableUninstallTracking(const std::string&) override {}
    void SetAppId(const std::string&) override {}
    void Init(const std::string&, const std::string& callbackObject) override {
        initialised_ = true;
        callbackObject_ = callbackObject;
    }
    void SendEvent(const std::string& name, const std::map<std::string, std::string>* values) override;

    // Sends one batch when the queue holds events, none is in flight and the server is
    // reachable; false when nothing was sent.
    bool Flush();
    // Flushes when a batch is full or `flushSeconds` passed since the last try (call every frame).
    void Tick(double nowSeconds);

    const std::vector<Event>& Pending() const { return pending_; }
    bool InFlight() const { return inFlight_; }

private:
    bool Write() const;
    std::vector<Event> pending_;
    std::string path_;
    bool inFlight_ = false;
    bool initialised_ = false;
    double lastTry_ = -1;
    // Replies that arrive after the uploader is gone find this expired.
    std::shared_ptr<AnalyticsUploader*> self_ = std::make_shared<AnalyticsUploader*>(this);
};
