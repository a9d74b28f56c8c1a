#pragma once
// The game server's HTTP front: cpp-httplib's request handling over connections whose reading is
// bounded, so that slow, idle or oversized clients cannot hold the workers or the memory.
//
// - A request (request line, headers and body, however the body is framed) may hold at most
//   `maxRequestBytes` and must arrive whole within `requestSeconds`; past either the connection
//   is closed (a request cut at the byte limit is answered 413 first, see RequestTooLarge).
// - A connection between requests holds no worker: it waits in one poller thread and goes back
//   to the workers when its next request arrives; after `idleSeconds` without one it is closed.
// So a worker is busy only while a request is being read, handled or answered.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <thread>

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

    bool process_and_close_socket(socket_t sock) override;
    void Serve(socket_t sock);
    void Park(socket_t sock);
    void StartPoller(httplib::TaskQueue* workers);
    void StopPoller();
    void PollLoop();
    bool Stopping() const { return svr_sock_ == INVALID_SOCKET; }

    FrontLimits limits_;
    std::mutex mutex_;
    std::map<socket_t, std::chrono::steady_clock::time_point> parked_; // socket, when it is closed
    int epoll_ = -1;
    bool polling_ = false;
    std::thread poller_;
    httplib::TaskQueue* workers_ = nullptr;
};

} // namespace gameserver
