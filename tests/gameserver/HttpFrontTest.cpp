// The front's connections: every request is told the address of the connection it came on,
// though the front reads a connection's ends once and keeps them while it waits between
// requests, and a new connection may be given the socket number of one just closed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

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
