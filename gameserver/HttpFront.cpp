#include "gameserver/HttpFront.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

namespace {

using Clock = std::chrono::steady_clock;

void CloseSocket(socket_t sock) {
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
}

// Whether the client has sent bytes not yet read (not only closed its end).
bool HasInput(socket_t sock) {
    char byte;
    ssize_t n;
    do n = ::recv(sock, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    return n > 0;
}

// Closes after a reply while the client may still be sending: the unread rest is drained for a
// moment (at most `limit` bytes, about a second), so that the reply is not lost to a reset.
void CloseAfterUnreadInput(socket_t sock, size_t limit) {
    ::shutdown(sock, SHUT_WR);
    char scratch[64 * 1024];
    auto until = Clock::now() + std::chrono::seconds(1);
    size_t drained = 0;
    while (drained < limit && Clock::now() < until) {
        pollfd p{sock, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) break;
        ssize_t n = ::recv(sock, scratch, sizeof scratch, 0);
        if (n <= 0) break;
        drained += static_cast<size_t>(n);
    }
    ::close(sock);
}

void Address(const sockaddr_storage& a, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (a.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&a);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (a.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&a);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

// One request's reading: a byte budget and a deadline over the socket, with a small buffer
// (the library reads header lines a byte at a time).
class BoundedStream : public httplib::Stream {
public:
    BoundedStream(socket_t sock, const FrontLimits& limits, const std::atomic<socket_t>& listening,
                  BoundedServer::Ends ends)
        : sock_(sock), limits_(limits), listening_(listening), ends_(std::move(ends)) {}

    void BeginRequest() {
        deadline_ = Clock::now() + std::chrono::seconds(limits_.requestSeconds);
        budget_ = limits_.maxRequestBytes;
        failed_ = tooLarge_ = closeAfter_ = false;
    }
    bool HasBuffered() const { return pos_ < len_; }
    bool Failed() const { return failed_; }
    bool TooLarge() const { return tooLarge_; }
    bool CloseAfter() const { return closeAfter_ || failed_; }
    void SetCloseAfter() { closeAfter_ = true; }

    // A reply goes out in one piece (see write), before the connection waits for more of the
    // request (the client may wait for a "100 Continue").
    bool is_readable() const override {
        if (HasBuffered()) return true;
        if (!const_cast<BoundedStream*>(this)->Flush()) return false;
        return Wait(POLLIN, deadline_);
    }
    bool is_writable() const override {
        return Wait(POLLOUT, Clock::now() + std::chrono::seconds(limits_.writeSeconds));
    }

    ssize_t read(char* ptr, size_t size) override {
        if (!HasBuffered()) {
            if (!Flush()) return -1;
            if (budget_ == 0) {
                tooLarge_ = failed_ = true;
                return -1;
            }
            // What has arrived is taken at once; the wait is only for a socket with nothing yet.
            ssize_t n;
            for (;;) {
                n = ::recv(sock_, buffer_, std::min(sizeof buffer_, budget_), MSG_DONTWAIT);
                if (n >= 0 || errno == EINTR) {
                    if (n >= 0) break;
                    continue;
                }
                if ((errno != EAGAIN && errno != EWOULDBLOCK) || !Wait(POLLIN, deadline_)) break;
            }
            if (n <= 0) {
                failed_ = true;
                return n < 0 ? -1 : 0;
            }
            Take(n);
        }
        size_t n = std::min(size, len_ - pos_);
        std::memcpy(ptr, buffer_ + pos_, n);
        pos_ += n;
        return static_cast<ssize_t>(n);
    }

    // The library writes a reply's head and its body apart: small pieces are held and sent
    // together (Flush), so that the client gets one packet and wakes once for it.
    ssize_t write(const char* ptr, size_t size) override {
        if (pending_.size() + size <= kHeld) {
            pending_.append(ptr, size);
            return static_cast<ssize_t>(size);
        }
        if (!Flush()) return -1;
        return Send(ptr, size);
    }
    // Sends what is held; false when the connection failed (it is then closed).
    bool Flush() {
        if (pending_.empty()) return true;
        bool ok = Send(pending_.data(), pending_.size()) >= 0;
        pending_.clear();
        if (!ok) failed_ = true;
        return ok;
    }

    ssize_t Send(const char* ptr, size_t size) {
        auto until = Clock::now() + std::chrono::seconds(limits_.writeSeconds);
        size_t done = 0;
        while (done < size) {
            // A socket with room takes the bytes at once; the wait is only for a full one.
            ssize_t n = ::send(sock_, ptr + done, size - done, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0) {
                if (errno == EINTR) continue;
                if ((errno == EAGAIN || errno == EWOULDBLOCK) && Wait(POLLOUT, until)) continue;
                return -1;
            }
            done += static_cast<size_t>(n);
        }
        return static_cast<ssize_t>(done);
    }

    // Every request asks for both ends; they are read once for the connection.
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        const auto& e = ReadEnds();
        ip = e.remoteIp;
        port = e.remotePort;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        const auto& e = ReadEnds();
        ip = e.localIp;
        port = e.localPort;
    }
    BoundedServer::Ends TakeEnds() { return std::move(ends_); }
    socket_t socket() const override { return sock_; }

    // Reads what has already arrived into the buffer, without waiting: false when nothing has
    // (the connection is idle) or it is closed or failed (the next read then says which).
    bool TakeArrived() {
        if (HasBuffered()) return true;
        if (budget_ == 0) return true; // the read reports the limit
        ssize_t n;
        do n = ::recv(sock_, buffer_, std::min(sizeof buffer_, budget_), MSG_DONTWAIT);
        while (n < 0 && errno == EINTR);
        if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
        if (n == 0) return true; // closed: the read sees the end
        Take(n);
        return true;
    }

private:
    const BoundedServer::Ends& ReadEnds() const {
        if (!ends_.known) {
            sockaddr_storage a{};
            socklen_t n = sizeof a;
            if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&a), &n) == 0) Address(a, ends_.remoteIp, ends_.remotePort);
            a = {};
            n = sizeof a;
            if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&a), &n) == 0) Address(a, ends_.localIp, ends_.localPort);
            ends_.known = true;
        }
        return ends_;
    }
    void Take(ssize_t n) {
        budget_ -= static_cast<size_t>(n);
        pos_ = 0;
        len_ = static_cast<size_t>(n);
    }
    // Waits for the socket in short slices until `until`, giving up early when the server stops.
    bool Wait(short events, Clock::time_point until) const {
        for (;;) {
            if (listening_ == INVALID_SOCKET) return false;
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) return false;
            pollfd p{sock_, events, 0};
            int r = ::poll(&p, 1, static_cast<int>(std::min<int64_t>(left, 100)));
            if (r > 0) return true;
            if (r < 0 && errno != EINTR) return false;
        }
    }

    static constexpr size_t kHeld = 16 * 1024;
    socket_t sock_;
    const FrontLimits& limits_;
    std::string pending_; // written, not yet sent
    const std::atomic<socket_t>& listening_;
    mutable BoundedServer::Ends ends_;
    char buffer_[4096];
    size_t pos_ = 0, len_ = 0;
    size_t budget_ = 0;
    Clock::time_point deadline_{};
    bool failed_ = false, tooLarge_ = false, closeAfter_ = false;
};

thread_local BoundedStream* t_stream = nullptr;
thread_local PreparedWork* t_work = nullptr;

// The head of the request waiting on the socket (its request line and headers up to the blank
// line), as far as it has arrived, unread: empty unless it is all there within `size` bytes.
// `idle` tells whether nothing has arrived at all (the connection is open and quiet).
std::string_view PeekHead(socket_t sock, char* buffer, size_t size, bool& idle) {
    ssize_t n;
    do n = ::recv(sock, buffer, size, MSG_PEEK | MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    idle = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    if (n <= 0) return {};
    std::string_view text(buffer, static_cast<size_t>(n));
    size_t end = text.find("\r\n\r\n");
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 4);
}

} // namespace

// The workers: a fixed set of threads that wait on the poll set of waiting connections. The
// listener's only task is a new connection, which joins that set at once (a worker takes it
// when its first request arrives), so it runs on the listener's thread.
class BoundedServer::Queue : public httplib::TaskQueue {
public:
    Queue(BoundedServer& server, size_t workers) : server_(server) { server_.StartWorkers(std::max<size_t>(1, workers)); }
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override { server_.StopWorkers(); }

private:
    BoundedServer& server_;
};

BoundedServer::BoundedServer(FrontLimits limits) : limits_(limits) {
    new_task_queue = [this] { return new Queue(*this, limits_.workers); };
}

BoundedServer::~BoundedServer() { StopWorkers(); }

bool BoundedServer::RequestTooLarge() { return t_stream && t_stream->TooLarge(); }
PreparedWork* BoundedServer::Prepared() { return t_work; }
void BoundedServer::CloseAfterReply() {
    if (t_stream) t_stream->SetCloseAfter();
}

void BoundedServer::WidenBacklog() {
    if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, 1024);
}

bool BoundedServer::process_and_close_socket(socket_t sock) {
    Park(sock, {});
    return true;
}

void BoundedServer::Serve(socket_t sock, Ends ends, std::shared_ptr<PreparedWork> work) {
    BoundedStream stream(sock, limits_, svr_sock_, std::move(ends));
    for (;;) {
        if (Stopping()) return CloseSocket(sock);
        stream.BeginRequest();
        // A request whose head has come whole may first need work that is answered later: the
        // connection waits for it off the workers.
        if (!work && preparer_ && readyEvent_ >= 0 && !stream.HasBuffered()) {
            char peeked[4096];
            bool idle = false;
            std::string_view head = PeekHead(sock, peeked, sizeof peeked, idle);
            if (idle) return Park(sock, stream.TakeEnds());
            if (!head.empty()) {
                auto hold = std::make_shared<Holding>();
                hold->server = this;
                hold->sock = sock;
                {
                    std::lock_guard lock(readyMutex_);
                    ++holding_;
                }
                if (auto begun = preparer_(head, [hold] { LetGo(hold); })) {
                    hold->ends = stream.TakeEnds();
                    hold->work = std::move(begun);
                    return LetGo(hold);
                }
                std::lock_guard lock(readyMutex_); // nothing begun: served now
                --holding_;
                held_.notify_all();
            }
        }
        if (!stream.TakeArrived()) return Park(sock, stream.TakeEnds());
        t_stream = &stream;
        t_work = work.get();
        bool closed = false;
        bool ok = process_request(stream, false, closed, nullptr);
        t_stream = nullptr;
        t_work = nullptr;
        work.reset();
        if (!stream.Flush()) return CloseSocket(sock);
        if (!ok || closed || stream.CloseAfter()) {
            if (stream.TooLarge() || stream.CloseAfter()) return CloseAfterUnreadInput(sock, limits_.maxRequestBytes);
            return CloseSocket(sock);
        }
    }
}

namespace {
constexpr uint64_t kStopTag = ~uint64_t(0);
constexpr uint64_t kReadyTag = ~uint64_t(0) - 1;
uint64_t Tag(socket_t sock, uint32_t ticket) { return uint64_t(ticket) << 32 | uint32_t(sock); }
} // namespace

// The second of the worker and the work to be done with a held connection hands it to the
// workers: it joins the list of connections ready to be served, whose signal wakes a worker
// (each worker that takes one while more are left wakes the next).
void BoundedServer::LetGo(const std::shared_ptr<Holding>& h) {
    if (h->left.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    BoundedServer& server = *h->server;
    // Told under the lock: a server stopping may be gone as soon as it sees none held.
    std::lock_guard lock(server.readyMutex_);
    if (server.readyEvent_ < 0 || server.stopping_) {
        CloseSocket(h->sock);
    } else {
        if (server.ready_.empty()) {
            uint64_t one = 1;
            [[maybe_unused]] ssize_t n = ::write(server.readyEvent_, &one, sizeof one);
        }
        server.ready_.push_back({h->sock, std::move(h->ends), std::move(h->work)});
    }
    --server.holding_;
    server.held_.notify_all();
}

// A connection waits for its next request: it is armed for one wake-up, which a worker claims
// with the ticket of this parking (the socket may have been closed as idle meanwhile, and its
// number given to a new connection).
void BoundedServer::Park(socket_t sock, Ends ends) {
    std::lock_guard lock(mutex_);
    if (epoll_ < 0 || stopping_) return CloseSocket(sock);
    uint32_t ticket = ++tickets_;
    epoll_event ev{};
    ev.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
    ev.data.u64 = Tag(sock, ticket);
    // A connection stays in the set from its first parking until it is closed.
    if (::epoll_ctl(epoll_, EPOLL_CTL_MOD, sock, &ev) != 0 &&
        (errno != ENOENT || ::epoll_ctl(epoll_, EPOLL_CTL_ADD, sock, &ev) != 0))
        return CloseSocket(sock);
    parked_[sock] = {Clock::now() + std::chrono::seconds(limits_.idleSeconds), ticket, std::move(ends)};
}

void BoundedServer::WatchOnce(int fd, std::function<void()> then) {
    std::unique_lock lock(mutex_);
    if (epoll_ >= 0) {
        uint32_t ticket = ++tickets_;
        epoll_event ev{};
        ev.events = EPOLLIN | EPOLLONESHOT;
        ev.data.u64 = Tag(fd, ticket);
        if (::epoll_ctl(epoll_, EPOLL_CTL_MOD, fd, &ev) == 0 ||
            (errno == ENOENT && ::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &ev) == 0)) {
            watched_[fd] = {ticket, std::move(then)};
            return;
        }
    }
    // No poll set to wait in: waited for here.
    lock.unlock();
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
    then();
}

// Once the workers have ended: what held connections wait for is run here as it comes in.
void BoundedServer::RunWatchedWhileHeld() {
    for (;;) {
        {
            std::lock_guard readyLock(readyMutex_);
            if (holding_ == 0) return;
        }
        std::vector<std::pair<int, Watched>> due;
        {
            std::lock_guard lock(mutex_);
            std::vector<pollfd> fds;
            for (auto& [fd, w] : watched_) fds.push_back({fd, POLLIN, 0});
            if (!fds.empty() && ::poll(fds.data(), fds.size(), 10) > 0)
                for (const pollfd& p : fds)
                    if (p.revents != 0) {
                        auto it = watched_.find(p.fd);
                        due.emplace_back(p.fd, std::move(it->second));
                        watched_.erase(it);
                    }
        }
        if (due.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (auto& [fd, w] : due) w.then();
    }
}

void BoundedServer::StartWorkers(size_t count) {
    StopWorkers();
    std::lock_guard lock(mutex_);
    stopping_ = false;
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    stopEvent_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event ev{};
    ev.events = EPOLLIN; // stays readable: every worker sees it
    ev.data.u64 = kStopTag;
    if (epoll_ < 0 || stopEvent_ < 0 || ::epoll_ctl(epoll_, EPOLL_CTL_ADD, stopEvent_, &ev) != 0) {
        // Without a poll set no connection can wait; each is closed when it would (Park).
        if (epoll_ >= 0) ::close(epoll_);
        if (stopEvent_ >= 0) ::close(stopEvent_);
        epoll_ = stopEvent_ = -1;
        return;
    }
    {
        // Without the ready signal no connection is held (Serve): each is served at once.
        std::lock_guard readyLock(readyMutex_);
        readyEvent_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        ev.events = EPOLLIN; // readable while connections are ready: a worker takes one at each wake-up
        ev.data.u64 = kReadyTag;
        if (readyEvent_ >= 0 && ::epoll_ctl(epoll_, EPOLL_CTL_ADD, readyEvent_, &ev) != 0) {
            ::close(readyEvent_);
            readyEvent_ = -1;
        }
    }
    for (size_t i = 0; i < count; ++i) workers_.emplace_back([this, i] { Work(i == 0); });
}

void BoundedServer::StopWorkers() {
    {
        std::lock_guard lock(mutex_);
        if (epoll_ < 0 && workers_.empty()) return;
        stopping_ = true;
        if (stopEvent_ >= 0) {
            uint64_t one = 1;
            [[maybe_unused]] ssize_t n = ::write(stopEvent_, &one, sizeof one);
        }
    }
    for (auto& w : workers_) w.join();
    workers_.clear();
    RunWatchedWhileHeld();
    {
        // A connection still held is closed as its work comes in (LetGo, stopping); none may be
        // left to come back once the server is gone.
        std::unique_lock readyLock(readyMutex_);
        held_.wait(readyLock, [this] { return holding_ == 0; });
        for (auto& r : ready_) CloseSocket(r.sock);
        ready_.clear();
        if (readyEvent_ >= 0) ::close(readyEvent_);
        readyEvent_ = -1;
    }
    std::lock_guard lock(mutex_);
    for (auto& [sock, parked] : parked_) CloseSocket(sock);
    parked_.clear();
    watched_.clear();
    if (epoll_ >= 0) ::close(epoll_);
    if (stopEvent_ >= 0) ::close(stopEvent_);
    epoll_ = stopEvent_ = -1;
}

// One worker: takes one ready connection at a time and serves it until it has no request
// waiting. Whichever worker wakes when it is due closes the connections idle too long; the first
// wakes for it often (the others now and then, should it be held by a slow request).
void BoundedServer::Work(bool first) {
    for (;;) {
        epoll_event ev{};
        int n = ::epoll_wait(epoll_, &ev, 1, first ? 50 : 1000);
        if (stopping_) return;
        if (n == 1 && ev.data.u64 == kReadyTag) {
            std::optional<Ready> next;
            {
                std::lock_guard lock(readyMutex_);
                if (!ready_.empty()) {
                    next.emplace(std::move(ready_.front()));
                    ready_.pop_front();
                    uint64_t count = 1;
                    [[maybe_unused]] ssize_t r = 0;
                    if (ready_.empty()) r = ::read(readyEvent_, &count, sizeof count); // down with the last one
                    else r = ::write(readyEvent_, &count, sizeof count);               // wakes the next worker
                }
            }
            if (next) Serve(next->sock, std::move(next->ends), std::move(next->work));
        } else if (n == 1 && ev.data.u64 != kStopTag) {
            auto sock = static_cast<socket_t>(uint32_t(ev.data.u64));
            auto ticket = uint32_t(ev.data.u64 >> 32);
            bool mine = false;
            Ends ends;
            std::function<void()> then;
            {
                std::lock_guard lock(mutex_);
                auto it = parked_.find(sock);
                if (it != parked_.end() && it->second.ticket == ticket) {
                    ends = std::move(it->second.ends);
                    parked_.erase(it);
                    mine = true;
                } else if (auto w = watched_.find(sock); w != watched_.end() && w->second.ticket == ticket) {
                    then = std::move(w->second.then);
                    watched_.erase(w);
                }
            }
            if (mine) Serve(sock, std::move(ends), {});
            else if (then) then();
        }
        auto now = Clock::now().time_since_epoch().count();
        auto due = nextSweep_.load(std::memory_order_relaxed);
        if (now >= due &&
            nextSweep_.compare_exchange_strong(due, now + std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(50)).count()))
            CloseIdle();
    }
}

void BoundedServer::CloseIdle() {
    std::lock_guard lock(mutex_);
    auto now = Clock::now();
    for (auto it = parked_.begin(); it != parked_.end();) {
        // One whose request has arrived waits for a worker, not for its client.
        if (it->second.closeAt > now || HasInput(it->first)) {
            ++it;
            continue;
        }
        CloseSocket(it->first); // closing also takes it out of the poll set
        it = parked_.erase(it);
    }
}

} // namespace gameserver
