#pragma once
// The HTTP client of the engine: asynchronous GET and POST over libcurl's multi interface.
//
// Requests may be handed in from any thread (the queue is locked); they are started, driven and
// completed by Poll, which the runtime calls once per frame on the main thread, so every
// completion callback runs on the main thread. One global time-out covers a whole request.
// Nothing is retried: each request completes exactly once (or never, when the client is shut
// down first, which drops the callbacks unrun).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Runtime;
}

namespace engine::net {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    enum class Method { GET, POST };
    Method method = Method::GET;
    std::string url;
    HeaderList headers;
    // POST only. With `form` set the fields are sent URL-encoded (and the form content type);
    // otherwise `body` goes as it is, with no content type unless a header names one.
    std::optional<HeaderList> form;
    std::string body;

    static const char* MethodName(Method m) { return m == Method::GET ? "Get" : "Post"; }
};

struct HttpResponse {
    int statusCode = 0;
    std::string body;
    HeaderList headers;
    bool IsSuccess() const { return (statusCode >= 200 && statusCode < 300) || statusCode == 304; }
};

// How a request ended.
enum class RequestState {
    Finished,           // a reply came (any status)
    Error,              // the transport failed (no reply)
    Aborted,            // cancelled before it finished
    ConnectionTimedOut, // the time-out passed before a connection stood
    TimedOut,           // the time-out passed while the request was being processed
};

struct HttpResult {
    RequestState state = RequestState::Error;
    std::optional<HttpResponse> response; // set only when Finished
    std::string error;                    // the transport's message otherwise
};

using HttpCallback = std::function<void(const HttpRequest&, const HttpResult&)>;

class HttpClient {
public:
    static HttpClient& Instance();

    // The whole-request time-out, in seconds (default 15); applies to requests started later.
    void SetTimeout(float seconds);
    float Timeout() const;

    // Queues the request; returns its id. Safe from any thread.
    uint64_t Send(HttpRequest request, HttpCallback callback);
    // Aborts a queued or running request; its callback runs with Aborted on the next Poll.
    void Abort(uint64_t id);

    // Starts queued requests, drives the running ones and runs the callbacks of those that
    // ended. Main thread.
    void Poll();
    // Polls, waiting on the sockets, until nothing is queued or running or `seconds` passed.
    // Returns true when idle. For tests and shutdown.
    bool PollUntilIdle(double seconds);
    size_t Pending() const;

    // Polls once per frame of the runtime (input phase) until Detach or the runtime goes.
    void AttachTo(Runtime& runtime);
    void Detach();

    // Drops every request without calling back (the callbacks may reference objects gone).
    void Shutdown();

    ~HttpClient();

private:
    HttpClient();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Percent-encoding of a form field or query value (RFC 3986 unreserved characters kept).
std::string UrlEncode(std::string_view text);
// Form fields joined as name=value&... with both sides encoded.
std::string EncodeForm(const HeaderList& fields);

} // namespace engine::net
