#pragma once
// The game server's HTTP front: cpp-httplib's request handling over connections whose reading is
// bounded, so that slow, idle or oversized clients cannot hold the workers or the memory.
//
// - A request (request line, headers and body, however the body is framed) may hold at most
//   `maxRequestBytes` and must arrive whole within `requestSeconds`; past either the connection
//   is closed (a request cut at the byte limit is answered 413 first, see RequestTooLarge).
// - A request is read without a worker: a worker takes what has arrived and goes back to the
//   poll set, until the request is whole (a "100 Continue" the client waits for is sent by the
//   front); only a whole request is handled. So a slow client costs a wake-up per piece it
//   sends, never a worker's wait.
// - What connections hold of requests not yet handled is bounded together
//   (`maxBufferedBytes`, beyond a small share each): past it a request is answered 503 with
//   "Retry-After" and its connection closed. One address holds at most
//   `maxConnectionsPerAddress` connections; one past it is answered 503 and closed at once.
// - A connection between requests holds no worker: it waits in a poll set that the idle workers
//   themselves wait on, so the worker the kernel wakes for its next request serves it at once
//   (no thread between the socket and the handler); after `idleSeconds` without one it is closed.
// - A reply is written without a worker's wait: what the client's socket does not take at once
//   waits in the connection's outbox, and the connection in the poll set until the client takes
//   more; a reply that does not move for `writeSeconds` closes its connection. The outbox holds
//   at most `maxQueuedPerConnection`, all outboxes together `maxQueuedBytes`; a reply past
//   either closes its connection. So clients that never read their replies hold no worker.
// So a worker is busy only while a request is being handled, and a request on a standing
// connection costs one wake-up, as with a worker per connection.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace gameserver {

struct FrontLimits {
    size_t maxRequestBytes = 4 * 1024 * 1024 + 64 * 1024;
    int requestSeconds = 10;
    int idleSeconds = 5;
    int writeSeconds = 10;
    size_t workers = 16;
    size_t maxBufferedBytes = 256 * 1024 * 1024;
    size_t maxConnectionsPerAddress = 256;
    size_t maxQueuedPerConnection = 8 * 1024 * 1024;
    size_t maxQueuedBytes = 256 * 1024 * 1024;
    // Peers whose connections are not capped per address (the reverse proxies the host names:
    // each of their connections carries many clients).
    std::vector<std::string> uncappedAddresses;
};

// Where the request at the front of a connection's input stands: whole (its head, and its body
// by its length or its chunks; also a head past 64 KB, or whose length is past `maxRequestBytes`
// or does not parse, which the handling refuses as it stands), where its "Expect: 100-continue" line is
// (length 0 when it has none or is whole) and how long it is, when its head says.
struct RequestShape {
    bool whole = false;
    size_t expectAt = 0, expectLength = 0;
    size_t length = 0; // the whole request's bytes (head and body) once its head is in and its body has a length
};
RequestShape ShapeOf(std::string_view input, size_t maxRequestBytes);

// Work begun for a request before it is read, which its handler then finds (see
// BoundedServer::SetPreparer).
struct PreparedWork {
    virtual ~PreparedWork() = default;
};

class BoundedServer : public httplib::Server {
public:
    // Looks at a request's head (its request line and headers, whole, as they arrived) before the
    // request is read. Null: the request is served now. Otherwise it has begun work the request
    // needs, whose end it reports by calling `ready` once, on any thread: meanwhile the
    // connection holds no worker (its request waits unread), and once ready, a worker serves it
    // with the work at hand (Prepared). It is never called again for the same request.
    using Preparer = std::function<std::shared_ptr<PreparedWork>(std::string_view head, std::function<void()> ready)>;
    // Before the server starts.
    void SetPreparer(Preparer preparer) { preparer_ = std::move(preparer); }
    // On the worker serving a request: the work its preparer began for it, if any.
    static PreparedWork* Prepared();
    // Runs `then` once on a worker when `fd` (not a connection of this server's) is readable:
    // what a preparer's work waits for. A server stopping runs what is still watched on its own
    // thread as each comes in, until no connection is held.
    void WatchOnce(int fd, std::function<void()> then);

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
    // Bytes read from a connection and not yet handled, counted in the server's total while held.
    class Inbox {
    public:
        Inbox() = default;
        explicit Inbox(std::atomic<size_t>* total) : total_(total) {}
        Inbox(Inbox&& o) noexcept : text(std::move(o.text)), total_(o.total_), counted_(o.counted_) { o.counted_ = 0; }
        Inbox& operator=(Inbox&& o) noexcept {
            if (this != &o) {
                Release();
                text = std::move(o.text);
                total_ = o.total_;
                counted_ = o.counted_;
                o.counted_ = 0;
            }
            return *this;
        }
        ~Inbox() { Release(); }
        // What all of the server's boxes of this kind hold now.
        size_t Total() const { return total_ ? total_->load() : 0; }
        // Brings the count up to the text held now.
        void Count() {
            if (!total_ || text.size() == counted_) return; // the shared count is touched only on a change
            if (text.size() > counted_) *total_ += text.size() - counted_;
            else *total_ -= counted_ - text.size();
            counted_ = text.size();
        }
        std::string text;

    private:
        void Release() {
            if (total_ && counted_ > 0) *total_ -= counted_;
            counted_ = 0;
        }
        std::atomic<size_t>* total_ = nullptr;
        size_t counted_ = 0;
    };
    // A connection's place in the count of its address's connections, given back when the last
    // holder lets go (the connection is closed).
    struct AddressSlot {
        BoundedServer* server = nullptr;
        std::string ip;
        ~AddressSlot();
    };
    // A connection's two ends (read from the socket once) and what it carries while it waits:
    // the bytes of its next request read so far, the time by which that request must be whole
    // (none while nothing of it has come), and its address's slot.
    struct Ends {
        bool known = false;
        std::string remoteIp, localIp;
        int remotePort = 0, localPort = 0;
        Inbox input;
        std::chrono::steady_clock::time_point deadline{};
        bool continued = false; // the "100 Continue" of the request in `input` was sent
        // The room the request in `input` needs (its head and body, by its length), taken once its
        // head is in, so that its bytes arrive in one buffer instead of growing by copies; 0 until
        // its head was looked at, 1 when the head does not say.
        size_t room = 0;
        std::shared_ptr<AddressSlot> slot;
        // The reply bytes the client has not taken yet, and what becomes of the connection once
        // they are sent.
        Inbox output;
        enum class AfterSent { Serve, Close, CloseUnread } afterSent = AfterSent::Serve;
    };

private:
    struct Parked {
        std::chrono::steady_clock::time_point closeAt;
        bool partial; // part of a request has come: closed at its deadline whatever comes
        uint32_t ticket; // which parking this is: a wake-up for an older one is stale
        Ends ends;
    };
    // A held connection whose work is ready: served by the next worker free.
    struct Ready {
        socket_t sock;
        Ends ends;
        std::shared_ptr<PreparedWork> work;
    };
    // A connection whose request waits for the work begun for it: served again once both the
    // worker that began it has let go and the work is ready.
    struct Holding {
        BoundedServer* server = nullptr;
        socket_t sock = INVALID_SOCKET;
        Ends ends;
        std::shared_ptr<PreparedWork> work;
        std::atomic<int> left{2};
    };

    bool process_and_close_socket(socket_t sock) override;
    void Serve(socket_t sock, Ends ends, std::shared_ptr<PreparedWork> work);
    void Park(socket_t sock, Ends ends);
    void ParkWriting(socket_t sock, Ends ends);
    static void LetGo(const std::shared_ptr<Holding>& h);
    void StartWorkers(size_t count);
    void StopWorkers();
    void Work(bool first);
    void CloseIdle();
    bool Stopping() const { return svr_sock_ == INVALID_SOCKET; }

    FrontLimits limits_;
    Preparer preparer_;
    std::mutex mutex_;
    struct Watched {
        uint32_t ticket;
        std::function<void()> then;
    };
    std::map<int, Watched> watched_; // under mutex_, by descriptor
    void RunWatchedWhileHeld();
    // Held connections: how many wait for their work, and those ready, oldest first, with their
    // signal (an eventfd in the poll set, readable while any is ready).
    std::mutex readyMutex_;
    std::condition_variable held_; // told when one's work comes in
    size_t holding_ = 0;
    std::deque<Ready> ready_;
    int readyEvent_ = -1;
    std::map<socket_t, Parked> parked_;
    uint32_t tickets_ = 0;
    int epoll_ = -1;
    int stopEvent_ = -1; // readable once the workers are to stop
    std::atomic<bool> stopping_{false};
    std::atomic<int64_t> nextSweep_{0}; // steady clock ticks: when idle connections are next looked at
    std::vector<std::thread> workers_;
    std::atomic<size_t> buffered_{0}; // bytes of requests read and not yet handled
    std::atomic<size_t> queued_{0};   // bytes of replies written and not yet taken by their clients
    std::mutex addressMutex_;
    std::map<std::string, size_t> connectionsByAddress_;
};

} // namespace gameserver
