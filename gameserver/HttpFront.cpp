#include "gameserver/HttpFront.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <cctype>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

namespace {

using Clock = std::chrono::steady_clock;

// The longest head looked at (the library refuses longer header lines).
constexpr size_t kMaxHeadBytes = 64 * 1024;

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
        budget_ = limits_.maxRequestBytes - std::min(limits_.maxRequestBytes, In().size() - pos_);
        failed_ = tooLarge_ = closeAfter_ = false;
    }
    // The request handled: the next one has its own deadline from its first byte.
    void EndRequest() {
        ends_.deadline = {};
        ends_.continued = false;
        ends_.room = 0;
    }
    bool HasBuffered() const { return pos_ < In().size(); }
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
    // A reply never waits for its client: what the socket does not take is queued (Put).
    bool is_writable() const override { return !writeFailed_; }

    ssize_t read(char* ptr, size_t size) override {
        if (!HasBuffered()) {
            if (!Flush()) return -1;
            if (budget_ == 0) {
                tooLarge_ = failed_ = true;
                return -1;
            }
            // What has arrived is taken at once; the wait is only for a socket with nothing yet.
            char buffer[4096];
            ssize_t n;
            for (;;) {
                n = ::recv(sock_, buffer, std::min(sizeof buffer, budget_), MSG_DONTWAIT);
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
            budget_ -= static_cast<size_t>(n);
            In().assign(buffer, static_cast<size_t>(n));
            pos_ = 0;
            ends_.input.Count();
        }
        size_t n = std::min(size, In().size() - pos_);
        std::memcpy(ptr, In().data() + pos_, n);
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
        return Put(ptr, size);
    }
    // Sends what is held; false when the connection failed (it is then closed).
    bool Flush() {
        if (pending_.empty()) return !writeFailed_;
        bool ok = Put(pending_.data(), pending_.size()) >= 0;
        pending_.clear();
        if (!ok) failed_ = writeFailed_ = true;
        return ok;
    }
    // Whether reply bytes wait for the client to take them.
    bool Sending() const { return !Out().empty(); }
    enum class Sent { All, More, Failed };
    // Sends what waits in the outbox, as much as the socket takes now.
    Sent SendQueued() {
        std::string& out = Out();
        size_t done = 0;
        Sent r = Sent::All;
        while (done < out.size()) {
            ssize_t n = ::send(sock_, out.data() + done, out.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0) {
                if (errno == EINTR) continue;
                r = errno == EAGAIN || errno == EWOULDBLOCK ? Sent::More : Sent::Failed;
                break;
            }
            done += static_cast<size_t>(n);
        }
        out.erase(0, done);
        if (out.capacity() > 2 * out.size() + 4096) out.shrink_to_fit();
        ends_.output.Count();
        return r;
    }
    BoundedServer::Ends::AfterSent TakeAfterSent() { return std::exchange(ends_.afterSent, BoundedServer::Ends::AfterSent::Serve); }
    void SetAfterSent(BoundedServer::Ends::AfterSent a) { ends_.afterSent = a; }

    // Blocking, within the write time: only the front's own short answers (a "100 Continue").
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
    // The connection's ends and what it has sent beyond what was handled, for its next wait.
    BoundedServer::Ends TakeEnds() {
        In().erase(0, pos_);
        pos_ = 0;
        Trim();
        return std::move(ends_);
    }
    socket_t socket() const override { return sock_; }

    enum class Gathered { Idle, Partial, Whole, Closed, Refused };
    // Reads what has arrived, without waiting, and says whether the request at the front is
    // whole: Idle when nothing of it has come, Partial while more is to come (the client waiting
    // for a "100 Continue" gets it), Closed when it never will be (the client closed, or the
    // request's time is over), Refused when the connection may hold no more of it (the total
    // held by all connections is past its bound).
    Gathered Gather(const std::atomic<size_t>& total) {
        std::string& in = In();
        in.erase(0, pos_);
        pos_ = 0;
        bool closed = false;
        const size_t cap = limits_.maxRequestBytes + 1; // one past the limit: the read reports it
        char chunk[16 * 1024];
        while (in.size() < cap) {
            ssize_t n = ::recv(sock_, chunk, std::min(sizeof chunk, cap - in.size()), MSG_DONTWAIT);
            if (n > 0) {
                in.append(chunk, static_cast<size_t>(n));
                if (ends_.room == 0 && in.size() > kOwnShare) Reserve(); // a small request never looks
                // A short read took all there was: the poll set says when more comes.
                if (static_cast<size_t>(n) < sizeof chunk) break;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) closed = true;
            break;
        }
        Trim();
        if (in.empty()) return closed ? Gathered::Closed : Gathered::Idle;
        auto now = Clock::now();
        if (ends_.deadline == Clock::time_point{}) ends_.deadline = now + std::chrono::seconds(limits_.requestSeconds);
        RequestShape shape = ShapeOf(in, limits_.maxRequestBytes);
        if (shape.whole || in.size() >= cap) return Gathered::Whole;
        if (ends_.room == 0 && shape.length > 0) {
            ends_.room = shape.length;
            in.reserve(shape.length);
        }
        if (closed || now >= ends_.deadline) return Gathered::Closed;
        if (in.size() > kOwnShare && total.load() > limits_.maxBufferedBytes) return Gathered::Refused;
        if (shape.expectLength > 0 && !ends_.continued) {
            // Answered here, and the header taken out, so that the handler does not answer it again.
            in.erase(shape.expectAt, shape.expectLength);
            ends_.input.Count();
            ends_.continued = true;
            static constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
            if (Send(kContinue, sizeof kContinue - 1) < 0) return Gathered::Closed;
        }
        return Gathered::Partial;
    }
    // The head of the request at the front (whole once Gather said so).
    std::string_view Head() const {
        std::string_view in(In());
        in.remove_prefix(pos_);
        size_t end = in.find("\r\n\r\n");
        return end == std::string_view::npos ? std::string_view() : in.substr(0, end + 4);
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
    std::string& In() const { return ends_.input.text; }
    std::string& Out() const { return ends_.output.text; }
    // Sends what the socket takes at once and queues the rest in the outbox (behind what waits
    // there already); -1 when the connection failed or its outbox, or all outboxes together,
    // would pass their bound.
    ssize_t Put(const char* ptr, size_t size) {
        const size_t all = size;
        if (writeFailed_) return -1;
        while (Out().empty() && size > 0) {
            ssize_t n = ::send(sock_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0) {
                if (errno == EINTR) continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK) break;
                failed_ = writeFailed_ = true;
                return -1;
            }
            ptr += n;
            size -= static_cast<size_t>(n);
        }
        if (size == 0) return static_cast<ssize_t>(all);
        if (Out().size() + size > limits_.maxQueuedPerConnection || ends_.output.Total() + size > limits_.maxQueuedBytes) {
            failed_ = writeFailed_ = true;
            return -1;
        }
        Out().append(ptr, size);
        ends_.output.Count();
        return static_cast<ssize_t>(all);
    }
    // A waiting connection keeps no more room than its bytes need (a large body's room is given
    // back once it is handled), and the total counts them.
    void Trim() {
        std::string& in = In();
        if (in.capacity() > 2 * std::max(in.size(), ends_.room) + 4096) in.shrink_to_fit();
        ends_.input.Count();
    }
    // The room the request at the front needs whole, when its head is in and says, and it is
    // not whole yet: looked at once (the room is only claimed: what the bytes have not filled
    // costs no memory, and what the budget counts is the bytes).
    void Reserve() {
        std::string& in = In();
        if (in.find("\r\n\r\n") == std::string::npos) {
            if (in.size() > kMaxHeadBytes) ends_.room = 1; // refused as it stands
            return;
        }
        RequestShape shape = ShapeOf(in, limits_.maxRequestBytes);
        ends_.room = std::max<size_t>(1, shape.whole ? 0 : shape.length);
        if (ends_.room > in.capacity()) in.reserve(ends_.room);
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
    // What a connection may always hold of its request, whatever the others hold: a head and a
    // form.
    static constexpr size_t kOwnShare = 64 * 1024;
    mutable BoundedServer::Ends ends_; // its input: the bytes read, from `pos_` on not yet taken
    size_t pos_ = 0;
    size_t budget_ = 0;
    Clock::time_point deadline_{};
    bool failed_ = false, tooLarge_ = false, closeAfter_ = false;
    bool writeFailed_ = false; // the connection is closed without more
};

thread_local BoundedStream* t_stream = nullptr;
thread_local PreparedWork* t_work = nullptr;

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}
std::string_view Blankless(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    return v;
}

// Whether a chunked body (from its first chunk on) has come whole, its last chunk and trailers
// included. A size line that does not parse counts as whole: the library refuses it.
bool ChunkedBodyWhole(std::string_view body) {
    size_t at = 0;
    for (;;) {
        size_t eol = body.find("\r\n", at);
        if (eol == std::string_view::npos) return false;
        std::string_view line = body.substr(at, eol - at);
        std::string_view text = Blankless(line.substr(0, line.find(';')));
        size_t size = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), size, 16);
        if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return true;
        at = eol + 2;
        if (size == 0)
            for (;;) { // trailers, up to an empty line
                size_t end = body.find("\r\n", at);
                if (end == std::string_view::npos) return false;
                if (end == at) return true;
                at = end + 2;
            }
        if (size > body.size() || body.size() - at < size + 2) return false;
        at += size + 2;
    }
}

} // namespace

RequestShape ShapeOf(std::string_view in, size_t maxRequestBytes) {
    RequestShape shape;
    size_t end = in.find("\r\n\r\n");
    if (end == std::string_view::npos) {
        shape.whole = in.size() > kMaxHeadBytes; // a head that long is refused as it stands
        return shape;
    }
    const size_t body = end + 4;
    bool chunked = false, hasLength = false;
    size_t length = 0;
    for (size_t at = in.find("\r\n") + 2; at < body - 2;) { // the header lines, after the request line
        size_t eol = in.find("\r\n", at);
        std::string_view line = in.substr(at, eol - at);
        size_t colon = line.find(':');
        if (colon != std::string_view::npos) {
            std::string_view name = line.substr(0, colon), value = Blankless(line.substr(colon + 1));
            if (SameLetters(name, "content-length")) {
                auto r = std::from_chars(value.data(), value.data() + value.size(), length);
                if (value.empty() || r.ec != std::errc() || r.ptr != value.data() + value.size() || length > maxRequestBytes) {
                    shape.whole = true; // refused by the handling, unread
                    return shape;
                }
                hasLength = true;
            } else if (SameLetters(name, "transfer-encoding")) {
                chunked = value.size() >= 7 && SameLetters(value.substr(value.size() - 7), "chunked");
            } else if (SameLetters(name, "expect") && SameLetters(value, "100-continue")) {
                shape.expectAt = at;
                shape.expectLength = eol + 2 - at;
            }
        }
        at = eol + 2;
    }
    if (chunked) shape.whole = ChunkedBodyWhole(in.substr(body));
    else shape.whole = !hasLength || in.size() - body >= length;
    if (hasLength && !chunked) shape.length = body + length;
    if (shape.whole) shape.expectLength = 0;
    return shape;
}

namespace {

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

BoundedServer::AddressSlot::~AddressSlot() {
    if (!server) return;
    std::lock_guard lock(server->addressMutex_);
    auto it = server->connectionsByAddress_.find(ip);
    if (it != server->connectionsByAddress_.end() && --it->second == 0) server->connectionsByAddress_.erase(it);
}

namespace {
// Sent where the front refuses a connection or a request by itself; the connection is closed.
constexpr char kBusy[] = "HTTP/1.1 503 Service Unavailable\r\nRetry-After: 2\r\nContent-Type: application/json\r\n"
                         "Content-Length: 10\r\nConnection: close\r\n\r\n{\"code\":2}";
void RefuseBusy(socket_t sock) {
    [[maybe_unused]] ssize_t n = ::send(sock, kBusy, sizeof kBusy - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    // What has come already is read off, without waiting, so that the answer is not lost to a
    // reset.
    ::shutdown(sock, SHUT_WR);
    char scratch[16 * 1024];
    while (::recv(sock, scratch, sizeof scratch, MSG_DONTWAIT) > 0) {
    }
    ::close(sock);
}
} // namespace

// A new connection: counted for its address (one past the address's limit is refused at once),
// then it waits for its first request.
bool BoundedServer::process_and_close_socket(socket_t sock) {
    Ends ends;
    ends.input = Inbox(&buffered_);
    ends.output = Inbox(&queued_);
    sockaddr_storage a{};
    socklen_t n = sizeof a;
    std::string ip;
    int port = 0;
    if (::getpeername(sock, reinterpret_cast<sockaddr*>(&a), &n) == 0) Address(a, ip, port);
    {
        std::lock_guard lock(addressMutex_);
        size_t& count = connectionsByAddress_[ip];
        const bool capped = std::find(limits_.uncappedAddresses.begin(), limits_.uncappedAddresses.end(), ip) ==
                            limits_.uncappedAddresses.end();
        if (capped && limits_.maxConnectionsPerAddress > 0 && count >= limits_.maxConnectionsPerAddress) {
            if (count == 0) connectionsByAddress_.erase(ip);
            RefuseBusy(sock);
            return true;
        }
        ++count;
    }
    ends.slot = std::make_shared<AddressSlot>();
    ends.slot->server = this;
    ends.slot->ip = ip;
    Park(sock, std::move(ends));
    return true;
}

void BoundedServer::Serve(socket_t sock, Ends ends, std::shared_ptr<PreparedWork> work) {
    using AfterSent = Ends::AfterSent;
    BoundedStream stream(sock, limits_, svr_sock_, std::move(ends));
    for (;;) {
        if (Stopping()) return CloseSocket(sock);
        // A reply the client has not taken whole goes out first, as the client takes it: until
        // then the connection waits in the poll set, holding no worker.
        if (stream.Sending()) {
            switch (stream.SendQueued()) {
            case BoundedStream::Sent::All: break;
            case BoundedStream::Sent::More: return ParkWriting(sock, stream.TakeEnds());
            case BoundedStream::Sent::Failed: return CloseSocket(sock);
            }
            switch (stream.TakeAfterSent()) {
            case AfterSent::Serve: break;
            case AfterSent::Close: return CloseSocket(sock);
            case AfterSent::CloseUnread: return CloseAfterUnreadInput(sock, limits_.maxRequestBytes);
            }
        }
        // A request is read whole before a worker handles it: until then the connection waits in
        // the poll set for more (one whose work was begun was whole already).
        if (!work) switch (stream.Gather(buffered_)) {
            case BoundedStream::Gathered::Whole: break;
            case BoundedStream::Gathered::Idle:
            case BoundedStream::Gathered::Partial: return Park(sock, stream.TakeEnds());
            case BoundedStream::Gathered::Closed: return CloseSocket(sock);
            case BoundedStream::Gathered::Refused: return RefuseBusy(sock);
            }
        stream.BeginRequest();
        // A request may first need work that is answered later: the connection waits for it off
        // the workers.
        if (!work && preparer_ && readyEvent_ >= 0) {
            std::string_view head = stream.Head();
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
        t_stream = &stream;
        t_work = work.get();
        bool closed = false;
        bool ok = process_request(stream, false, closed, nullptr);
        t_stream = nullptr;
        t_work = nullptr;
        work.reset();
        stream.EndRequest();
        if (!stream.Flush()) return CloseSocket(sock);
        AfterSent after = AfterSent::Serve;
        if (!ok || closed || stream.CloseAfter())
            after = stream.TooLarge() || stream.CloseAfter() ? AfterSent::CloseUnread : AfterSent::Close;
        if (stream.Sending()) {
            stream.SetAfterSent(after);
            continue;
        }
        if (after == AfterSent::CloseUnread) return CloseAfterUnreadInput(sock, limits_.maxRequestBytes);
        if (after == AfterSent::Close) return CloseSocket(sock);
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
    // A request begun waits until its deadline; a connection between requests its idle time.
    bool partial = !ends.input.text.empty();
    auto closeAt = partial ? ends.deadline : Clock::now() + std::chrono::seconds(limits_.idleSeconds);
    parked_[sock] = {closeAt, partial, ticket, std::move(ends)};
}

// A connection whose reply waits for its client to take more: woken when the socket has room;
// a reply that does not move within the write time closes the connection (CloseIdle).
void BoundedServer::ParkWriting(socket_t sock, Ends ends) {
    std::lock_guard lock(mutex_);
    if (epoll_ < 0 || stopping_) return CloseSocket(sock);
    uint32_t ticket = ++tickets_;
    epoll_event ev{};
    ev.events = EPOLLOUT | EPOLLRDHUP | EPOLLONESHOT;
    ev.data.u64 = Tag(sock, ticket);
    if (::epoll_ctl(epoll_, EPOLL_CTL_MOD, sock, &ev) != 0 &&
        (errno != ENOENT || ::epoll_ctl(epoll_, EPOLL_CTL_ADD, sock, &ev) != 0))
        return CloseSocket(sock);
    parked_[sock] = {Clock::now() + std::chrono::seconds(limits_.writeSeconds), true, ticket, std::move(ends)};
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
        // One whose request has arrived waits for a worker, not for its client; one whose
        // request is still coming is closed at the request's deadline.
        if (it->second.closeAt > now || (!it->second.partial && HasInput(it->first))) {
            ++it;
            continue;
        }
        CloseSocket(it->first); // closing also takes it out of the poll set
        it = parked_.erase(it);
    }
}

} // namespace gameserver
