#include "gameserver/HttpFront.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace gameserver {

namespace {

using Clock = std::chrono::steady_clock;

void CloseSocket(socket_t sock) {
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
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
    BoundedStream(socket_t sock, const FrontLimits& limits, const std::atomic<socket_t>& listening)
        : sock_(sock), limits_(limits), listening_(listening) {}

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

    bool is_readable() const override { return HasBuffered() || Wait(POLLIN, deadline_); }
    bool is_writable() const override {
        return Wait(POLLOUT, Clock::now() + std::chrono::seconds(limits_.writeSeconds));
    }

    ssize_t read(char* ptr, size_t size) override {
        if (!HasBuffered()) {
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

    ssize_t write(const char* ptr, size_t size) override {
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

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage a{};
        socklen_t n = sizeof a;
        if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&a), &n) == 0) Address(a, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage a{};
        socklen_t n = sizeof a;
        if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&a), &n) == 0) Address(a, ip, port);
    }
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

    socket_t sock_;
    const FrontLimits& limits_;
    const std::atomic<socket_t>& listening_;
    char buffer_[4096];
    size_t pos_ = 0, len_ = 0;
    size_t budget_ = 0;
    Clock::time_point deadline_{};
    bool failed_ = false, tooLarge_ = false, closeAfter_ = false;
};

thread_local BoundedStream* t_stream = nullptr;

} // namespace

// The workers: a fixed pool, with the poller of waiting connections beside it.
class BoundedServer::Queue : public httplib::TaskQueue {
public:
    Queue(BoundedServer& server, size_t workers) : server_(server), pool_(std::max<size_t>(1, workers)) {
        server_.StartPoller(this);
    }
    void enqueue(std::function<void()> fn) override { pool_.enqueue(std::move(fn)); }
    void shutdown() override {
        server_.StopPoller();
        pool_.shutdown();
    }

private:
    BoundedServer& server_;
    httplib::ThreadPool pool_;
};

BoundedServer::BoundedServer(FrontLimits limits) : limits_(limits) {
    new_task_queue = [this] { return new Queue(*this, limits_.workers); };
}

BoundedServer::~BoundedServer() { StopPoller(); }

bool BoundedServer::RequestTooLarge() { return t_stream && t_stream->TooLarge(); }
void BoundedServer::CloseAfterReply() {
    if (t_stream) t_stream->SetCloseAfter();
}

void BoundedServer::WidenBacklog() {
    if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, 1024);
}

bool BoundedServer::process_and_close_socket(socket_t sock) {
    Serve(sock);
    return true;
}

void BoundedServer::Serve(socket_t sock) {
    BoundedStream stream(sock, limits_, svr_sock_);
    for (;;) {
        if (Stopping()) return CloseSocket(sock);
        stream.BeginRequest();
        if (!stream.TakeArrived()) return Park(sock);
        t_stream = &stream;
        bool closed = false;
        bool ok = process_request(stream, false, closed, nullptr);
        t_stream = nullptr;
        if (!ok || closed || stream.CloseAfter()) {
            if (stream.TooLarge() || stream.CloseAfter()) return CloseAfterUnreadInput(sock, limits_.maxRequestBytes);
            return CloseSocket(sock);
        }
    }
}

void BoundedServer::Park(socket_t sock) {
    std::lock_guard lock(mutex_);
    epoll_event ev{};
    ev.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
    ev.data.fd = sock;
    if (!polling_ || ::epoll_ctl(epoll_, EPOLL_CTL_ADD, sock, &ev) != 0) return CloseSocket(sock);
    parked_[sock] = Clock::now() + std::chrono::seconds(limits_.idleSeconds);
}

void BoundedServer::StartPoller(httplib::TaskQueue* workers) {
    StopPoller();
    std::lock_guard lock(mutex_);
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    workers_ = workers;
    polling_ = epoll_ >= 0;
    if (polling_) poller_ = std::thread([this] { PollLoop(); });
}

void BoundedServer::StopPoller() {
    {
        std::lock_guard lock(mutex_);
        if (!polling_ && !poller_.joinable()) return;
        polling_ = false;
    }
    if (poller_.joinable()) poller_.join();
    std::lock_guard lock(mutex_);
    for (auto& [sock, until] : parked_) CloseSocket(sock);
    parked_.clear();
    if (epoll_ >= 0) ::close(epoll_);
    epoll_ = -1;
    workers_ = nullptr;
}

void BoundedServer::PollLoop() {
    epoll_event events[64];
    for (;;) {
        int n = ::epoll_wait(epoll_, events, 64, 50);
        std::vector<socket_t> ready;
        {
            std::lock_guard lock(mutex_);
            if (!polling_) return;
            for (int i = 0; i < n; ++i) {
                socket_t sock = events[i].data.fd;
                if (parked_.erase(sock)) {
                    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, sock, nullptr);
                    ready.push_back(sock);
                }
            }
            auto now = Clock::now();
            for (auto it = parked_.begin(); it != parked_.end();) {
                if (it->second > now) {
                    ++it;
                    continue;
                }
                ::epoll_ctl(epoll_, EPOLL_CTL_DEL, it->first, nullptr);
                CloseSocket(it->first);
                it = parked_.erase(it);
            }
            for (socket_t sock : ready) workers_->enqueue([this, sock] { Serve(sock); });
        }
    }
}

} // namespace gameserver
