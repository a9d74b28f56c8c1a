/*
 * Runs HTTP requests through one curl multi handle without blocking the caller. Send and Abort
 * only add to locked lists; Poll takes those lists, starts transfers, advances them, collects the
 * ended ones and then runs their callbacks. Each transfer's state lives in a Running object owned
 * by the `running` map, which is changed without the lock and so belongs to the polling thread.
 * AttachTo makes the runtime call Poll in its input phase, and Detach must undo that before the
 * client goes.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <map>
#include <mutex>

#include "engine/core/Console.h"
#include "engine/core/Runtime.h"

namespace engine::net {

namespace {
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};
CurlGlobal& Global() {
    static CurlGlobal g;
    return g;
}

// May run several times for one reply, so it appends. Returning any other count than the one
// received makes curl fail the transfer.
size_t WriteBody(char* data, size_t size, size_t n, void* user) {
    static_cast<std::string*>(user)->append(data, size * n);
    return size * n;
}

// Receives one header line per call. The status line and the closing blank line hold no colon and
// are skipped. Only the first colon splits, so "Date: 10:30" keeps "10:30" as its value.
size_t WriteHeader(char* data, size_t size, size_t n, void* user) {
    std::string_view line(data, size * n);
    auto colon = line.find(':');
    if (colon != std::string_view::npos) {
        auto trim = [](std::string_view s) {
            while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
            while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.remove_suffix(1);
            return std::string(s);
        };
        static_cast<HeaderList*>(user)->emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    return size * n;
}
} // namespace

struct HttpClient::Impl {
    // Curl holds raw pointers into this object while the transfer runs, so it must stay at one
    // address until the handle is cleaned up. Holding it by unique_ptr ensures that.
    struct Running {
        uint64_t id = 0;
        HttpRequest request;
        HttpCallback callback;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string body;        // kept alive while curl sends it
        std::string replyBody;
        HeaderList replyHeaders;
        bool aborted = false;
    };
    struct Queued {
        uint64_t id;
        HttpRequest request;
        HttpCallback callback;
    };

    mutable std::mutex mutex; // guards queue, aborts, nextId, timeoutMs
    std::vector<Queued> queue;
    std::vector<uint64_t> aborts;
    // Ids start at 1 because Poll uses 0 to mark a queued entry that was aborted.
    uint64_t nextId = 1;
    long timeoutMs = 15000;

    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Running>> running;
    Runtime* runtime = nullptr;
    int hookId = 0;

    Impl() {
        // Finishes constructing the curl global state before any client does, so at exit it is
        // destroyed after the static client that still needs it.
        Global();
        multi = curl_multi_init();
    }
    ~Impl() {
        DropAll();
        if (multi) curl_multi_cleanup(multi);
    }

    void DropAll() {
        // Each handle leaves the multi handle before it is cleaned up, and its header list is
        // freed after that, since curl does not copy the list. The callbacks are destroyed without
        // being run.
        for (auto& [easy, r] : running) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            curl_slist_free_all(r->headers);
        }
        running.clear();
        std::lock_guard lock(mutex);
        queue.clear();
        aborts.clear();
    }

    void Start(Queued q, long timeout) {
        auto r = std::make_unique<Running>();
        r->id = q.id;
        r->request = std::move(q.request);
        r->callback = std::move(q.callback);
        CURL* easy = curl_easy_init();
        if (!easy) {
            HttpResult res;
            res.error = "curl_easy_init failed";
            // Runs at once rather than with the batch at the end of Poll. The lock is not held
            // here, so the callback may call Send.
            if (r->callback) r->callback(r->request, res);
            return;
        }
        r->easy = easy;
        const HttpRequest& req = r->request;
        curl_easy_setopt(easy, CURLOPT_URL, req.url.c_str());
        // Keeps curl from using signals for its time-outs, which is unsafe in a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r->replyBody);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WriteHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &r->replyHeaders);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, r.get());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        bool hasContentType = false;
        for (const auto& [name, value] : req.headers) {
            // Curl sends an empty header only when written as "Name;", while "Name:" would remove
            // it. An empty X-Flag therefore becomes "X-Flag;".
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            r->headers = curl_slist_append(r->headers, line.c_str());
            // The name has 12 characters; comparing 13 takes in the terminator, so a longer name
            // such as "Content-Type-X" does not match.
            if (curl_strnequal(name.c_str(), "Content-Type", 13)) hasContentType = true;
        }
        if (req.method == HttpRequest::Method::POST) {
            if (req.form) {
                r->body = EncodeForm(*req.form);
                if (!hasContentType)
                    r->headers = curl_slist_append(r->headers, "Content-Type: application/x-www-form-urlencoded");
            } else {
                r->body = req.body;
                // A name with nothing after the colon stops curl from adding its default form
                // content type.
                if (!hasContentType) r->headers = curl_slist_append(r->headers, "Content-Type:");
            }
            // Suppresses "Expect: 100-continue", so a larger body is not held back waiting for an
            // interim reply.
            r->headers = curl_slist_append(r->headers, "Expect:");
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // Curl keeps only this pointer, so the bytes must live in `r->body` until the end. The
            // explicit size lets the body contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r->body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r->body.size()));
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, r->headers);
        // Adding only schedules the transfer; it advances in Poll's curl_multi_perform.
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            HttpResult res;
            res.error = "curl_multi_add_handle failed";
            curl_slist_free_all(r->headers);
            curl_easy_cleanup(easy);
            if (r->callback) r->callback(r->request, res);
            return;
        }
        running.emplace(easy, std::move(r));
    }

    // Removes a finished handle and builds its result.
    std::pair<std::unique_ptr<Running>, HttpResult> Finish(CURL* easy, CURLcode code) {
        // The handle must be in `running`. Ownership moves to the caller, who still needs the
        // request and the callback.
        auto it = running.find(easy);
        std::unique_ptr<Running> r = std::move(it->second);
        running.erase(it);
        curl_multi_remove_handle(multi, easy);
        HttpResult res;
        // The abort flag outranks curl's result code, so an aborted request reports Aborted
        // whatever the transfer did.
        if (r->aborted) {
            res.state = RequestState::Aborted;
        } else if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            // Any status counts as Finished, a 404 included; IsSuccess judges the status itself.
            res.state = RequestState::Finished;
            HttpResponse reply;
            reply.statusCode = static_cast<int>(status);
            reply.body = std::move(r->replyBody);
            reply.headers = std::move(r->replyHeaders);
            res.response = std::move(reply);
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            double connect = 0;
            curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME, &connect);
            // The connect time stays 0 until a connection stands. A time-out with 0.04 recorded is
            // TimedOut, and one with 0 is ConnectionTimedOut.
            res.state = connect > 0 ? RequestState::TimedOut : RequestState::ConnectionTimedOut;
            res.error = curl_easy_strerror(code);
        } else {
            res.state = RequestState::Error;
            res.error = curl_easy_strerror(code);
        }
        curl_easy_cleanup(easy);
        curl_slist_free_all(r->headers);
        r->headers = nullptr;
        return {std::move(r), std::move(res)};
    }

    void Poll() {
        std::vector<Queued> starts;
        std::vector<uint64_t> abortIds;
        long timeout;
        {
            // Swapping the lists out keeps the lock short and lets callbacks call Send or Abort
            // without deadlocking on this mutex.
            std::lock_guard lock(mutex);
            starts.swap(queue);
            abortIds.swap(aborts);
            timeout = timeoutMs;
        }
        std::vector<std::pair<std::unique_ptr<Running>, HttpResult>> done;
        for (uint64_t id : abortIds) {
            bool found = false;
            // A request aborted while still queued never reaches curl; only its callback is kept
            // for the end of Poll. Ids that match nothing, such as those of finished requests, are
            // ignored.
            for (auto& q : starts)
                if (q.id == id) {
                    HttpResult res;
                    res.state = RequestState::Aborted;
                    auto r = std::make_unique<Running>();
                    r->request = std::move(q.request);
                    r->callback = std::move(q.callback);
                    q.id = 0;
                    done.emplace_back(std::move(r), std::move(res));
                    found = true;
                }
            if (found) continue;
            for (auto& [easy, r] : running)
                if (r->id == id) r->aborted = true;
        }
        for (auto& q : starts)
            if (q.id) Start(std::move(q), timeout);
        // Finish erases from `running`, so the handles are gathered first to keep the loop's
        // iterator valid.
        std::vector<CURL*> abortedHandles;
        for (auto& [easy, r] : running)
            if (r->aborted) abortedHandles.push_back(easy);
        for (CURL* e : abortedHandles) done.push_back(Finish(e, CURLE_ABORTED_BY_CALLBACK));

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        // The message is invalid once its handle is removed, so its fields are passed to Finish by
        // value.
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            done.push_back(Finish(msg->easy_handle, msg->data.result));
        }
        // Callbacks last: they may send new requests.
        for (auto& [r, res] : done)
            if (r->callback) r->callback(r->request, res);
    }

    size_t Pending() const {
        std::lock_guard lock(mutex);
        return queue.size() + running.size();
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}
HttpClient::~HttpClient() { Detach(); }

HttpClient& HttpClient::Instance() {
    static HttpClient client;
    return client;
}

void HttpClient::SetTimeout(float seconds) {
    std::lock_guard lock(impl_->mutex);
    // 1.5 seconds becomes 1500. Zero or less becomes 0, which curl takes as no limit.
    impl_->timeoutMs = seconds > 0 ? static_cast<long>(seconds * 1000.0f) : 0;
}

float HttpClient::Timeout() const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<float>(impl_->timeoutMs) / 1000.0f;
}

// Does no network work; the transfer begins at a later Poll. The lock keeps ids unique across
// threads.
uint64_t HttpClient::Send(HttpRequest request, HttpCallback callback) {
    std::lock_guard lock(impl_->mutex);
    uint64_t id = impl_->nextId++;
    impl_->queue.push_back({id, std::move(request), std::move(callback)});
    return id;
}

void HttpClient::Abort(uint64_t id) {
    std::lock_guard lock(impl_->mutex);
    impl_->aborts.push_back(id);
}

void HttpClient::Poll() { impl_->Poll(); }

// Polls at least once, even when `seconds` is 0.
bool HttpClient::PollUntilIdle(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        impl_->Poll();
        if (impl_->Pending() == 0) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        int fds = 0;
        // Sleeps until a socket is ready or 10 ms pass, so the loop neither spins nor overlooks
        // its deadline for long.
        curl_multi_poll(impl_->multi, nullptr, 0, 10, &fds);
    }
}

size_t HttpClient::Pending() const { return impl_->Pending(); }

void HttpClient::AttachTo(Runtime& runtime) {
    // Leaves at most one hook in place, so attaching twice does not poll twice per frame.
    Detach();
    impl_->runtime = &runtime;
    impl_->hookId = runtime.AddFrameHook(FramePhase::Input, [this] { impl_->Poll(); });
}

void HttpClient::Detach() {
    if (impl_ && impl_->runtime && impl_->hookId) {
        // The stored runtime may already be gone, so it is used only if it is still the current
        // one.
        if (Runtime::Current() == impl_->runtime) impl_->runtime->RemoveFrameHook(impl_->hookId);
    }
    if (impl_) {
        impl_->runtime = nullptr;
        impl_->hookId = 0;
    }
}

void HttpClient::Shutdown() {
    Detach();
    // Must come before the multi cleanup, because the running handles have to be removed from the
    // multi handle they belong to.
    impl_->DropAll();
    // A fresh multi handle: the old one's cached connections close with it.
    curl_multi_cleanup(impl_->multi);
    impl_->multi = curl_multi_init();
}

std::string UrlEncode(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Unsigned, so bytes above 127 give a valid table index. The bytes C3 A9 become "%C3%A9", and
    // a space becomes "%20", not "+".
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::string EncodeForm(const HeaderList& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // After the first field `out` holds at least "=", so the separator is right even for an
        // empty name. Fields a=1 and b="x y" give "a=1&b=x%20y".
        if (!out.empty()) out.push_back('&');
        out += UrlEncode(name);
        out.push_back('=');
        out += UrlEncode(value);
    }
    return out;
}

} // namespace engine::net
