// The front's connections: every request is told the address of the connection it came on,
// though the front reads a connection's ends once and keeps them while it waits between
// requests, and a new connection may be given the socket number of one just closed. Requests
// are read whole without a worker (slow senders hold none), what connections hold together is
// bounded, and so are the connections of one address.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "gameserver/HttpFront.h"

namespace {

// One GET on a raw connection; the reply's body, empty when none came whole.
std::string Ask(int fd, const std::string& path) {
    std::string req = "GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n";
    if (::send(fd, req.data(), req.size(), MSG_NOSIGNAL) != ssize_t(req.size())) return {};
    std::string got;
    for (;;) {
        size_t head = got.find("\r\n\r\n");
        if (head != std::string::npos) {
            size_t at = got.find("Content-Length: ");
            if (at != std::string::npos && at < head) {
                size_t length = std::stoul(got.substr(at + 16));
                if (got.size() >= head + 4 + length) return got.substr(head + 4, length);
            }
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) return {};
        char buf[4096];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return {};
        got.append(buf, size_t(n));
    }
}

int Connect(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
bool Send(int fd, const std::string& s) { return ::send(fd, s.data(), s.size(), MSG_NOSIGNAL) == ssize_t(s.size()); }
// What the server sends within `ms` (until it closes, or `until` has come).
std::string Receive(int fd, int ms, const std::string& until = {}) {
    std::string got;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (until.empty() || got.find(until) == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, int(left)) <= 0) break;
        char buf[4096];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        got.append(buf, size_t(n));
    }
    return got;
}

// A reply larger than what the sockets of a connection hold between them.
constexpr size_t kBig = 12 * 1024 * 1024;

// A connection whose client takes little into its socket and reads nothing.
int ConnectNotReading(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int small = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A front with an echo route on a port of its own, for the test's length.
struct Front {
    explicit Front(gameserver::FrontLimits limits) : http(limits) {
        http.Post("/echo", [](const httplib::Request& req, httplib::Response& res) { res.set_content(req.body, "text/plain"); });
        http.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        http.Get("/big", [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(kBig, 'z'), "text/plain"); });
        port = http.bind_to_any_port("127.0.0.1");
        serving = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Front() {
        http.stop();
        serving.join();
    }
    gameserver::BoundedServer http;
    int port = 0;
    std::thread serving;
};

TEST(HttpFrontTest, SlowAndIdleSendersHoldNoWorker) {
    gameserver::FrontLimits limits;
    limits.workers = 2;
    limits.requestSeconds = 30;
    Front front(limits);
    // Far more slow senders than workers: heads cut short, a body that stops, a head sent a byte
    // at a time.
    std::vector<int> slow;
    for (int i = 0; i < 20; ++i) {
        int fd = Connect(front.port);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(Send(fd, i % 2 ? "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Le" : "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nab"));
        slow.push_back(fd);
    }
    int trickle = Connect(front.port);
    const std::string head = "GET /hello HTTP/1.1\r\nHost: x\r\n\r\n";
    for (size_t i = 0; i + 1 < head.size(); ++i) {
        ASSERT_TRUE(Send(trickle, head.substr(i, 1)));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Every other client is served meanwhile (a worker held by any of them would leave these
    // unanswered for the request time).
    for (int k = 0; k < 5; ++k) {
        int fd = Connect(front.port);
        EXPECT_EQ(Ask(fd, "/hello"), "hello") << k;
        ::close(fd);
    }
    // The slow ones are served once whole.
    ASSERT_TRUE(Send(trickle, head.substr(head.size() - 1)));
    EXPECT_NE(Receive(trickle, 5000, "hello").find("hello"), std::string::npos);
    ASSERT_TRUE(Send(slow[0], "cde"));
    EXPECT_NE(Receive(slow[0], 5000, "abcde").find("abcde"), std::string::npos);
    for (int fd : slow) ::close(fd);
    ::close(trickle);
}

TEST(HttpFrontTest, ChunkedBodiesAndTheContinueAClientWaitsForArriveWhole) {
    gameserver::FrontLimits limits;
    limits.workers = 1;
    Front front(limits);
    struct Case {
        const char* what;
        std::string head, first, second;
    } cases[] = {
        {"a length in two pieces", "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 6\r\n\r\n", "abc", "def"},
        {"chunks in two pieces", "POST /echo HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n", "3\r\nabc\r\n2\r",
         "\nde\r\n0\r\n\r\n"},
    };
    for (const Case& c : cases) {
        int fd = Connect(front.port);
        ASSERT_TRUE(Send(fd, c.head + c.first));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(Send(fd, c.second));
        std::string reply = Receive(fd, 5000, "\r\n\r\n");
        EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << c.what << ": " << reply;
        ::close(fd);
    }
    // A client that waits for "100 Continue" before its body gets it, and one answer.
    int fd = Connect(front.port);
    ASSERT_TRUE(Send(fd, "POST /echo HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: 4\r\n\r\n"));
    std::string interim = Receive(fd, 5000, "\r\n\r\n");
    EXPECT_EQ(interim, "HTTP/1.1 100 Continue\r\n\r\n");
    ASSERT_TRUE(Send(fd, "body"));
    std::string reply = Receive(fd, 5000, "body");
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
    EXPECT_EQ(reply.find("100 Continue"), std::string::npos) << "answered once";
    ::close(fd);
}

TEST(HttpFrontTest, OneAddressHoldsItsShareOfConnectionsAndAllTogetherTheirShareOfMemory) {
    gameserver::FrontLimits limits;
    limits.workers = 2;
    limits.maxConnectionsPerAddress = 3;
    limits.maxBufferedBytes = 400 * 1000;
    Front front(limits);
    std::vector<int> held;
    for (int i = 0; i < 3; ++i) held.push_back(Connect(front.port));
    int extra = Connect(front.port);
    EXPECT_EQ(Receive(extra, 5000).rfind("HTTP/1.1 503", 0), 0u) << "one past the address's share";
    ::close(extra);
    ::close(held.back());
    held.pop_back();
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the server closes its end
    int again = Connect(front.port);
    EXPECT_EQ(Ask(again, "/hello"), "hello") << "a closed one gives its place back";
    ::close(again);

    // Two large bodies on their way: the first holds its bytes, the second passes the total.
    const std::string head = "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 300000\r\n\r\n";
    ASSERT_TRUE(Send(held[0], head + std::string(250000, 'a')));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(Send(held[1], head + std::string(200000, 'b')));
    std::string refused = Receive(held[1], 5000);
    EXPECT_EQ(refused.rfind("HTTP/1.1 503", 0), 0u) << refused.substr(0, 40);
    EXPECT_NE(refused.find("Retry-After"), std::string::npos);
    ASSERT_TRUE(Send(held[0], std::string(50000, 'a')));
    EXPECT_EQ(Receive(held[0], 5000, "aaaa").rfind("HTTP/1.1 200", 0), 0u);
    for (int fd : held) ::close(fd);
}

// Clients that ask for large replies and never read them: their replies wait in the outboxes,
// the workers serve everyone else; an outbox past its bound closes its connection.
TEST(HttpFrontTest, RepliesNobodyReadsHoldNoWorker) {
    gameserver::FrontLimits limits;
    limits.workers = 2;
    limits.writeSeconds = 600; // a worker that waited for these would be gone for the test's length
    limits.maxQueuedPerConnection = 2 * kBig;
    Front front(limits);
    std::vector<int> stalled;
    for (int i = 0; i < 8; ++i) {
        int fd = ConnectNotReading(front.port);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(Send(fd, "GET /big HTTP/1.1\r\nHost: x\r\n\r\n"));
        stalled.push_back(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (int k = 0; k < 5; ++k) {
        int fd = Connect(front.port);
        EXPECT_EQ(Ask(fd, "/hello"), "hello") << k;
        ::close(fd);
    }
    // A stalled client that reads at last gets its whole reply.
    std::string got;
    size_t head = std::string::npos;
    for (;;) {
        pollfd p{stalled[0], POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) break;
        char buf[64 * 1024];
        ssize_t n = ::recv(stalled[0], buf, sizeof buf, 0);
        if (n <= 0) break;
        got.append(buf, size_t(n));
        if (head == std::string::npos) head = got.find("\r\n\r\n");
        if (head != std::string::npos && got.size() - head - 4 >= kBig) break;
    }
    ASSERT_NE(head, std::string::npos);
    EXPECT_EQ(got.size() - head - 4, kBig);
    for (int fd : stalled) ::close(fd);
}

TEST(HttpFrontTest, AnOutboxPastItsBoundClosesItsConnection) {
    gameserver::FrontLimits limits;
    limits.workers = 1;
    limits.maxQueuedPerConnection = 64 * 1024;
    Front front(limits);
    int fd = ConnectNotReading(front.port);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(Send(fd, "GET /big HTTP/1.1\r\nHost: x\r\n\r\n"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // What had reached the socket, then the end: never the whole reply.
    size_t got = 0;
    for (std::string more; !(more = Receive(fd, 5000, "")).empty();) got += more.size();
    EXPECT_LT(got, kBig);
    ::close(fd);
    int again = Connect(front.port);
    EXPECT_EQ(Ask(again, "/hello"), "hello");
    ::close(again);
}

TEST(HttpFrontTest, TheShapeOfARequestSaysWhenItIsWhole) {
    struct Case {
        const char* what;
        std::string input;
        bool whole;
        bool expects;
        size_t length; // of the whole request, when its head says
    } cases[] = {
        {"a head cut short", "GET / HTTP/1.1\r\nHost: x\r\n", false, false, 0},
        {"a head without a body", "GET / HTTP/1.1\r\nHost: x\r\n\r\n", true, false, 0},
        {"a head too long to wait for", "GET / HTTP/1.1\r\nX: " + std::string(70000, 'a'), true, false, 0},
        {"a body short of its length", "POST / HTTP/1.1\r\ncontent-LENGTH: 4\r\n\r\nabc", false, false, 42},
        {"a body of its length", "POST / HTTP/1.1\r\nContent-Length: 4\r\n\r\nabcd", true, false, 42},
        {"a length past the limit (refused unread)", "POST / HTTP/1.1\r\nContent-Length: 99999\r\n\r\n", true, false, 0},
        {"a length that is not a number", "POST / HTTP/1.1\r\nContent-Length: 4x\r\n\r\n", true, false, 0},
        {"chunks without the last", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", false, false, 0},
        {"chunks with the last", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", true, false, 0},
        {"chunks with trailers", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\nX: y\r\n\r\n", true, false, 0},
        {"a chunk size that is not one", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", true, false, 0},
        {"a continue awaited", "POST / HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n", false, true, 62},
    };
    for (const Case& c : cases) {
        auto shape = gameserver::ShapeOf(c.input, 1000);
        EXPECT_EQ(shape.whole, c.whole) << c.what;
        EXPECT_EQ(shape.expectLength > 0, c.expects) << c.what;
        EXPECT_EQ(shape.length, c.length) << c.what;
        if (c.expects) {
            EXPECT_EQ(c.input.substr(shape.expectAt, shape.expectLength), "Expect: 100-continue\r\n");
        }
    }
}

// A large body that arrives a piece at a time behind a head that names its length comes whole
// to its handler, and the requests behind it on the same connection, small and large, after it.
TEST(HttpFrontTest, ALargeBodyInPiecesAndTheRequestsBehindItArriveWhole) {
    gameserver::FrontLimits limits;
    limits.workers = 2;
    Front front(limits);
    std::string body(1 << 20, 'b');
    for (size_t i = 0; i < body.size(); i += 997) body[i] = char('a' + i % 26);
    body.replace(body.size() - 8, 8, "THE-END!");
    const std::string head = "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    int fd = Connect(front.port);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(Send(fd, head + body.substr(0, 1000)));
    for (size_t at = 1000; at < body.size(); at += 256 * 1024) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(Send(fd, body.substr(at, 256 * 1024)));
    }
    std::string reply = Receive(fd, 5000, "THE-END!");
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 200);
    EXPECT_NE(reply.find("\r\n\r\n" + body), std::string::npos) << "the body echoed whole";
    EXPECT_EQ(Ask(fd, "/hello"), "hello");
    // The next large one and a small one sent together after it.
    std::string second = body;
    std::reverse(second.begin(), second.end());
    ASSERT_TRUE(Send(fd, head + second + "GET /hello HTTP/1.1\r\nHost: x\r\n\r\n"));
    reply = Receive(fd, 5000, "hello");
    EXPECT_NE(reply.find("\r\n\r\n" + second), std::string::npos) << "the second body echoed whole";
    EXPECT_NE(reply.find("hello", reply.find(second.substr(second.size() - 100))), std::string::npos) << "then the small one";
    ::close(fd);
}

TEST(HttpFrontTest, EveryRequestSeesTheAddressOfItsOwnConnection) {
    gameserver::FrontLimits limits;
    limits.workers = 2;
    gameserver::BoundedServer http(limits);
    http.Get("/who", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.remote_addr + ":" + std::to_string(req.remote_port) + " " + req.local_addr + ":" +
                            std::to_string(req.local_port),
                        "text/plain");
    });
    int port = http.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // One connection after another, each closed before the next opens (so that the server
    // side's socket number is free to be given again), two requests on each.
    for (int c = 0; c < 4; ++c) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        sockaddr_in mine{};
        socklen_t n = sizeof mine;
        ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&mine), &n), 0);
        std::string expected = "127.0.0.1:" + std::to_string(ntohs(mine.sin_port)) + " 127.0.0.1:" + std::to_string(port);
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(Ask(fd, "/who"), expected) << "connection " << c << ", request " << k;
        ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(30)); // the server closes its end
    }
    http.stop();
    serving.join();
}

} // namespace
