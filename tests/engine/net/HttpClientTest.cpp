/*
 * Runs the shared HttpClient against servers on the loopback address. Send queues a request and
 * returns its id; the callbacks run while the test's own thread polls, which is why the tests can
 * capture locals by reference and read them after PollUntilIdle. Most tests use an httplib server
 * started by the fixture, while the header test reads the raw bytes from a plain socket. The
 * client is a singleton, so its timeout and pending requests would carry over to the next test if
 * the fixture didn't clear them.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "engine/net/HttpClient.h"

using namespace engine::net;

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            std::string out = req.has_header("empty") ? "empty=[" + req.get_header_value("empty") + "]" : "no empty";
            res.set_content(out, "text/plain");
        });
        server_.Post("/body", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body + "|" + req.get_header_value("Content-Type"), "text/plain");
        });
        // The 600 ms delay lies between the two timeouts used below, 0.2 s and 15 s, so the same
        // path serves for a timeout and for a request still under way.
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            res.set_content("late", "text/plain");
        });
        // Binding before the thread starts makes the port known here, and letting the system pick
        // it avoids clashes.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        base_ = "http://127.0.0.1:" + std::to_string(port_);
    }
    void TearDown() override {
        // Requests still pending are dropped first, as their callbacks may refer to locals of the
        // finished test.
        HttpClient::Instance().Shutdown();
        HttpClient::Instance().SetTimeout(15);
        // Stopping makes listen_after_bind return; without it the join would wait forever.
        server_.stop();
        thread_.join();
    }
    HttpRequest Get(const std::string& path) {
        HttpRequest r;
        r.url = base_ + path;
        return r;
    }
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::string base_;
};

TEST_F(HttpClientTest, ARequestFromAnotherThreadCompletesOnThePollingThread) {
    std::thread::id completedOn;
    int status = 0;
    std::thread sender([&] {
        HttpClient::Instance().Send(Get("/headers"), [&](const HttpRequest&, const HttpResult& res) {
            completedOn = std::this_thread::get_id();
            status = res.response ? res.response->statusCode : 0;
        });
    });
    // Joined before polling, so the request is already queued; otherwise the client could look
    // idle and the poll return too early.
    sender.join();
    ASSERT_TRUE(HttpClient::Instance().PollUntilIdle(5));
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_EQ(status, 200);
}

TEST(HttpClientWire, AnEmptyHeaderValueIsStillSent) {
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at 0, so the system picks one, and getsockname reads it back for the URL.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    // Listening starts before the request is sent, so a connection can queue even if the peer
    // thread hasn't reached accept.
    listen(listener, 1);
    std::string received;
    std::thread peer([&] {
        int c = accept(listener, nullptr, nullptr);
        char buf[4096];
        // One recv may bring only part of the request; the blank line marks the end of the
        // headers.
        while (received.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            received.append(buf, static_cast<size_t>(n));
        }
        const char* reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        send(c, reply, strlen(reply), 0);
        close(c);
    });
    HttpRequest r;
    r.url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    r.headers = {{"auth_token", ""}, {"api_version", "1"}};
    bool done = false;
    HttpClient::Instance().Send(r, [&](const HttpRequest&, const HttpResult&) { done = true; });
    ASSERT_TRUE(HttpClient::Instance().PollUntilIdle(5));
    // `received` is written by the peer thread, so it may be read only after the join.
    peer.join();
    close(listener);
    EXPECT_TRUE(done);
    // The empty header must go out as a bare name and colon rather than be left out.
    EXPECT_NE(received.find("auth_token:\r\n"), std::string::npos) << received;
    EXPECT_NE(received.find("api_version: 1\r\n"), std::string::npos);
}

TEST_F(HttpClientTest, BodiesGoAsTheyAreAndFormsEncoded) {
    std::vector<std::string> got;
    HttpRequest raw = Get("/body");
    raw.method = HttpRequest::Method::POST;
    raw.body = "a=b&c";
    // The copy keeps the raw body too, so this also shows that a form takes its place.
    HttpRequest form = raw;
    form.form = HeaderList{{"k y", "v&w"}};
    for (auto* r : {&raw, &form})
        HttpClient::Instance().Send(*r, [&](const HttpRequest&, const HttpResult& res) { got.push_back(res.response->body); });
    ASSERT_TRUE(HttpClient::Instance().PollUntilIdle(5));
    ASSERT_EQ(got.size(), 2u);
    // The two requests may finish in either order; sorting puts the one starting with "a" first.
    std::sort(got.begin(), got.end());
    // Nothing follows the bar: a raw body gets no content type of its own.
    EXPECT_EQ(got[0], "a=b&c|");
    EXPECT_EQ(got[1], "k%20y=v%26w|application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, TimeOutsAbortsAndShutdownEachEndARequestTheirWay) {
    HttpClient::Instance().SetTimeout(0.2f);
    std::vector<RequestState> states;
    auto record = [&](const HttpRequest&, const HttpResult& res) { states.push_back(res.state); };
    HttpClient::Instance().Send(Get("/slow"), record);
    ASSERT_TRUE(HttpClient::Instance().PollUntilIdle(5));
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0], RequestState::TimedOut);

    HttpClient::Instance().SetTimeout(15);
    uint64_t id = HttpClient::Instance().Send(Get("/slow"), record);
    // One poll gives the client a turn at the request before it is aborted.
    HttpClient::Instance().Poll();
    HttpClient::Instance().Abort(id);
    // An aborted request still gets its callback, with the state Aborted, unlike one dropped by
    // Shutdown below.
    ASSERT_TRUE(HttpClient::Instance().PollUntilIdle(5));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[1], RequestState::Aborted);

    HttpClient::Instance().Send(Get("/slow"), record);
    HttpClient::Instance().Poll();
    HttpClient::Instance().Shutdown();
    EXPECT_EQ(HttpClient::Instance().Pending(), 0u);
    HttpClient::Instance().PollUntilIdle(1);
    EXPECT_EQ(states.size(), 2u); // dropped unrun

    HttpClient::Instance().Send(Get("/headers"), record); // and the client still works
    ASSERT_TRUE(HttpClient::Instance().PollUntilIdle(5));
    EXPECT_EQ(states.back(), RequestState::Finished);
}

TEST(UrlEncode, KeepsUnreservedCharactersAndEscapesTheRest) {
    EXPECT_EQ(UrlEncode("aZ09-_.~"), "aZ09-_.~");
    EXPECT_EQ(UrlEncode("a b&c=d?/"), "a%20b%26c%3Dd%3F%2F");
    // Escaping works byte by byte: the two UTF-8 bytes of one letter become two escapes, with
    // capital hex digits.
    EXPECT_EQ(UrlEncode("\xc3\xa9"), "%C3%A9");
    // An empty value keeps its equals sign.
    EXPECT_EQ(EncodeForm({{"a", "1"}, {"b c", ""}}), "a=1&b%20c=");
}
