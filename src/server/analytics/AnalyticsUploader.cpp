/*
 * Collects analytics events in memory, mirrors them to a JSON file and posts them to the game
 * server. SendEvent appends an event and rewrites the file, Tick decides when to try, and Flush
 * posts the front of the queue. Events stay in pending_ while their batch is under way and are
 * erased by id on success, so a failed batch needs no restoring.
 */
#include "server/analytics/AnalyticsUploader.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/crypto/Crypto.h"
#include "engine/net/Reachability.h"
#include "foundation/core/Log.h"
#include "server/http/core/AbstractHttpClient.h"
#include "server/http/core/GameClient.h"
#include "server/http/core/ServerSession.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// The queue file and the request body share this shape. SetQueueFile reads the same keys back, so
// renaming "id" or "name" would make it skip events already on disk.
json ToJson(const AnalyticsUploader::Event& e) {
    return json{{"id", e.id}, {"name", e.name}, {"values", e.values}, {"time", e.time}};
}
} // namespace

void AnalyticsUploader::SetQueueFile(const std::string& path) {
    path_ = path;
    if (path_.empty()) return;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    std::ifstream in(path_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    json j = json::parse(ss.str(), nullptr, false);
    // Parsing runs without exceptions, so broken text yields a value that is not an array and
    // takes the same path as valid JSON of another kind.
    if (!j.is_array()) {
        Log::Error("[Analytics] The event queue file could not be read; it is set aside");
        fs::rename(path_, path_ + ".bad", ec);
        return;
    }
    // Ids already in memory are seeded here, so reading a file twice adds nothing twice. With a
    // pending and a, b in the file, only b is loaded and the queue becomes b, a.
    std::set<std::string> known;
    for (const auto& e : pending_) known.insert(e.id);
    std::vector<Event> loaded;
    for (const json& e : j) {
        // One malformed entry is skipped without giving up the rest of the file.
        if (!e.is_object() || !e.contains("id") || !e["id"].is_string() || !e.contains("name") || !e["name"].is_string())
            continue;
        Event ev;
        ev.id = e["id"].get<std::string>();
        ev.name = e["name"].get<std::string>();
        if (e.contains("values") && e["values"].is_object())
            for (const auto& [k, v] : e["values"].items())
                if (v.is_string()) ev.values[k] = v.get<std::string>();
        ev.time = e.contains("time") && e["time"].is_number_integer() ? e["time"].get<int64_t>() : 0;
        if (known.insert(ev.id).second) loaded.push_back(std::move(ev));
    }
    // Events kept from an earlier run come first.
    loaded.insert(loaded.end(), pending_.begin(), pending_.end());
    pending_ = std::move(loaded);
}

bool AnalyticsUploader::Write() const {
    if (path_.empty()) return true;
    json arr = json::array();
    for (const auto& e : pending_) arr.push_back(ToJson(e));
    std::string tmp = path_ + ".tmp";
    {
        // The inner block closes the stream before the rename. Until then only the temporary file
        // is touched, so a failed write leaves the previous queue file as it was.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << arr.dump();
        out.flush();
        if (!out) {
            Log::Error("[Analytics] The event queue file could not be written");
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path_, ec);
    if (ec) {
        Log::Error("[Analytics] The event queue file could not be replaced");
        return false;
    }
    return true;
}

void AnalyticsUploader::SendEvent(const std::string& name, const std::map<std::string, std::string>* values) {
    // Without random bytes there is no id to tell events apart, so nothing is recorded. The 16
    // bytes become 32 hex digits.
    auto bytes = engine::crypto::RandomBytes(16);
    if (!bytes || name.empty()) return;
    Event e;
    e.id = engine::crypto::ToHexLower(*bytes);
    e.name = name;
    if (values) e.values = *values;
    e.time = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    pending_.push_back(std::move(e));
    if (pending_.size() > maxQueued) {
        size_t drop = pending_.size() - maxQueued;
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(drop));
        Log::Error("[Analytics] The event queue is full; the oldest events were dropped");
    }
    Write();
}

bool AnalyticsUploader::Flush() {
    if (inFlight_ || pending_.empty() || !engine::net::Reachability::IsReachable() || !GameClient::Instance) return false;
    size_t n = std::min(batchSize, pending_.size());
    auto ids = std::make_shared<std::set<std::string>>();
    json events = json::array();
    for (size_t i = 0; i < n; ++i) {
        ids->insert(pending_[i].id);
        events.push_back(ToJson(pending_[i]));
    }
    // The body is fixed now; events recorded while the session is being prepared wait for a later
    // batch.
    std::string body = json{{"events", events}}.dump();
    // Set before Ensure, whose callback clears it and may run at once.
    inFlight_ = true;
    std::weak_ptr<AnalyticsUploader*> weak = self_;
    ServerSession::Ensure([weak, ids, body](bool ok) {
        auto self = weak.lock();
        if (!self) return;
        AnalyticsUploader* up = *self;
        // Looked up again, since the client may have gone while the session was being prepared.
        GameClient* c = GameClient::Instance;
        if (!ok || !c) {
            up->inFlight_ = false;
            return;
        }
        JsonObject h = AbstractHttpClient::PrepareHeader(c->GetPlayerApiVersion(), c->GetServerClientKey());
        c->CreatePOST(c->GetServerUrl() + "analytics/log", &h, GameClient::Body::Text(body), [weak, ids](const std::string&, int code) {
            auto self = weak.lock();
            if (!self) return;
            AnalyticsUploader* up = *self;
            up->inFlight_ = false;
            if (code != 200) {
                Log::Info("[Analytics] The event batch was not taken: code " + std::to_string(code) + "; kept for later");
                if (code == 401 && GameClient::Instance) GameClient::Instance->SetSessionToken({});
                return;
            }
            // Matching by id rather than by count stays right when SendEvent has dropped old
            // events from the front in the meantime.
            std::erase_if(up->pending_, [&](const Event& e) { return ids->contains(e.id); });
            up->Write();
        });
    });
    // True means an attempt was started, not that the server took the batch.
    return true;
}

void AnalyticsUploader::Tick(double now) {
    if (pending_.empty()) return;
    // lastTry_ starts at -1, so the first call with events tries at once. With 3 events and a try
    // at second 10, the next comes at 40; with 50 waiting, every call tries and Flush refuses
    // while a batch is under way.
    if (pending_.size() >= batchSize || lastTry_ < 0 || now - lastTry_ >= flushSeconds) {
        lastTry_ = now;
        Flush();
    }
}
