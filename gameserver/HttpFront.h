#pragma once
// The game server's HTTP front: cpp-httplib's request handling over connections whose reading is
// bounded, so that slow, idle or oversized clients cannot hold the workers or the memory.
//
// - A request (request line, headers and body, however the body is framed) may hold at most
//   `maxRequestBytes` and must arrive whole within `requestSeconds`; past either the connection
//   is closed (a request cut at the byte limit is answered 413 first, see RequestTooLarge).
// - A connection between requests holds no worker: it waits in a poll set that the idle workers
//   themselves wait on, so the worker the kernel wakes for its next request serves it at once
//   (no thread between the socket and the handler); after `idleSeconds` without one it is closed.
// So a worker is busy only while a request is being read, handled or answered, and a request
// on a standing connection costs one wake-up, as with a worker per connection.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gameserver {

struct FrontLimits {
    size_t maxRequestBytes = 4 * 1024 * 1024 + 64 * 1024;
    int requestSeconds = 10;
    int idleSeconds = 5;
    int writeSeconds = 10;
    size_t workers = 16;
};

class BoundedServer : public httplib::Server {
public:
    explicit BoundedServer(FrontLimits limits);
    ~BoundedServer() override;

    // On the worker serving a request: whether the request passed the byte limit before it was
    // read whole (the error handler then answers 413).
    static bool RequestTooLarge();
    // On the worker serving a request: the connection is closed once the reply is sent (the rest
    // of the request was not read).
    static void CloseAfterReply();
    // Once bound: a queue of waiting connections long enough for many clients connecting at
    // once (the library's own is 5, and a refused connect is retried only after a second).
    void WidenBacklog();

private:
    class Queue;
    friend class Queue;

public:
    // A connection's two ends, read from the socket once and kept while it stays open.
    struct Ends {
        bool known = false;
        std::string remoteIp, localIp;
        int remotePort = 0, localPort = 0;
    };

private:
    struct Parked {
        std::chrono::steady_clock::time_point closeAt;
        uint32_t ticket; // which parking this is: a wake-up for an older one is stale
        Ends ends;
    };

    bool process_and_close_socket(socket_t sock) override;
    void Serve(socket_t sock, Ends ends);
    void Park(socket_t sock, Ends ends);
    void StartWorkers(size_t count);
    void StopWorkers();
    void Work(bool first);
    void CloseIdle();
    bool Stopping() const { return svr_sock_ == INVALID_SOCKET; }

    FrontLimits limits_;
    std::mutex mutex_;
    std::map<socket_t, Parked> parked_;
    uint32_t tickets_ = 0;
    int epoll_ = -1;
    int stopEvent_ = -1; // readable once the workers are to stop
    std::atomic<bool> stopping_{false};
    std::atomic<int64_t> nextSweep_{0}; // steady clock ticks: when idle connections are next looked at
    std::vector<std::thread> workers_;
};

} // namespace gameserver
