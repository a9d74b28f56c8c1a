/*
 * Uploads and downloads the saved state and reports exceptions. Both transfers go through
 * ServerSession::Ensure and build their headers only when it calls back, so after any sign-in.
 * Exceptions take two steps: the log sink puts text into pending_ from whichever thread logged,
 * and the end-of-frame hook empties that list into LogExceptionToServer, which limits the rate.
 * Transfer callbacks sit in shared slots that the requests hold on to, so a reply can arrive after
 * the client object is gone.
 */
#include "server/http/endpoints/BackUpHttpClient.h"

#include <ctime>

#include "engine/core/Console.h"
#include "engine/core/Runtime.h"
#include "engine/core/StackTrace.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/Log.h"
#include "foundation/core/LockScene.h"
#include "foundation/time/TimeManager.h"
#include "server/http/core/ServerSession.h"
#include "server/http/core/StringCompressor.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"

std::function<void()> BackUpHttpClient::queueEventRecord;

namespace {
std::string GameVersion() { return LockScene::Instance ? LockScene::Instance->version : std::string(); }

std::string FormatUtc(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// The client that receives log reports, which is the one constructed last. The sink captures no
// object, so OnLog finds its target through this pointer, under g_hookMutex.
BackUpHttpClient* g_hookOwner = nullptr;
std::mutex g_hookMutex;
} // namespace

std::string BackUpHttpClient::DeviceModel() { return "Linux desktop"; }

BackUpHttpClient::BackUpHttpClient() {
    {
        std::lock_guard lock(g_hookMutex);
        g_hookOwner = this;
    }
    // The engine's log hook. It runs under the console's lock, on any thread, so it only
    // notes the report with the logging thread's stack; the next frame sends it.
    sinkId_ = engine::Console::AddSink([](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Exception) return;
        if (!LockScene::Instance || !LockScene::Instance->LogExceptionToServer) return;
        OnLog(std::string(text), engine::StackTrace::Capture(1));
    });
    if (auto* rt = engine::Runtime::Current()) hookId_ = rt->AddFrameHook(engine::FramePhase::EndOfFrame, [this] { DrainReports(); });
}

BackUpHttpClient::~BackUpHttpClient() {
    engine::Console::RemoveSink(sinkId_);
    if (hookId_)
        if (auto* rt = engine::Runtime::Current()) rt->RemoveFrameHook(hookId_);
    // OnLog holds this same lock while it writes to pending_, so the members are not destroyed in
    // the middle of a report. A newer client that has taken over stays the owner.
    std::lock_guard lock(g_hookMutex);
    if (g_hookOwner == this) g_hookOwner = nullptr;
}

void BackUpHttpClient::OnLog(const std::string& message, const std::string& stackTrace) {
    std::lock_guard lock(g_hookMutex);
    if (!g_hookOwner) return;
    std::lock_guard pendingLock(g_hookOwner->pendingMutex_);
    // Holds at most 8 reports between drains; later ones are dropped. g_hookMutex is taken before
    // pendingMutex_, an order that new code must keep.
    if (g_hookOwner->pending_.size() < 8) g_hookOwner->pending_.push_back(message + ":\n " + stackTrace);
}

void BackUpHttpClient::DrainReports() {
    std::vector<std::string> reports;
    {
        std::lock_guard lock(pendingMutex_);
        // Swapped out so that sending happens without the lock and does not hold up a logging
        // thread.
        reports.swap(pending_);
    }
    for (const std::string& r : reports) LogExceptionToServer(r);
}

bool BackUpHttpClient::CheckTimeSaveToCloud() {
    float now = static_cast<float>(engine::Time::time());
    // With a check allowed at 25 seconds, timeSave becomes 35: a call at exactly 35 is still
    // refused and one just after it passes.
    if (now <= timeSave) return false;
    if (queueEventRecord) queueEventRecord();
    timeSave = now + DELTA_TIME_SAVE;
    return true;
}

void BackUpHttpClient::AutoSaveToCloud(const std::string& description) {
    // The throttle comes first, so a call that passes it uses up the interval and queues the event
    // record even if the map check then stops the save.
    if (!CheckTimeSaveToCloud()) return;
    if (!BaseUser::Instance().InfoData().CheckUnlockMap(3)) return;
    SaveToCloud(BackUpType::AUTO, description, nullptr, false);
}

void BackUpHttpClient::SaveToCloud(BackUpType type, const std::string& description, TextCallback callback, bool isShowLoading) {
    GameClient* c = GameClient::ForRealUser("save data to cloud");
    if (!c) return;
    if (type == BackUpType::AUTO && !ServerSession::IsSignedIn()) return;
    *onSaveCallback = std::move(callback);
    std::string text = BaseUser::Instance().GetDataCloud();
    Log::Info("[SAVE TO CLOUD] Plain data: (" + std::to_string(text.size()) + " bytes)");
    text = CompressString::StringCompressor::CompressString(text);
    Log::Info("[SAVE TO CLOUD] Compressed data: (" + std::to_string(text.size()) + " bytes)");
    // The state is already packed here, so play during a sign-in does not change what is uploaded.
    // The post goes out whatever Ensure reports, and its own code is what the callback sees.
    ServerSession::Ensure([slot = onSaveCallback, type, description, text = std::move(text), isShowLoading](bool) mutable {
        GameClient* c = GameClient::Instance;
        if (!c) return;
        JsonObject h = AbstractHttpClient::PrepareSecurityHeader(
            AbstractHttpClient::PrepareHeader(c->GetBackUpApiVersion(), c->GetBackUpClientKey()));
        h["game_version"] = GameVersion();
        h["type"] = static_cast<int>(type);
        h["description"] = description;
        h["game_id"] = c->GetBackUpGameId();
        h["device_model"] = DeviceModel();
        c->CreatePOST(c->GetBackUpUrl() + "data/save", &h, GameClient::Body::Text(std::move(text)),
                      [slot](const std::string& reply, int code) {
                          Log::Info("[SAVE TO CLOUD] code=" + std::to_string(code));
                          if (code == 200)
                              engine::PlayerPrefs::SetString("time_backup", FormatUtc(TimeManager::Instance().NowInSeconds()));
                          if (*slot) (*slot)(reply, code);
                      },
                      isShowLoading);
    });
}

void BackUpHttpClient::LoadFromCloud(TextCallback callback, bool isShowLoading) {
    if (!GameClient::Instance) return;
    *onLoadCallback = std::move(callback);
    ServerSession::Ensure([slot = onLoadCallback, isShowLoading](bool) {
        GameClient* c = GameClient::Instance;
        if (!c) return;
        JsonObject h = AbstractHttpClient::PrepareSecurityHeader(
            AbstractHttpClient::PrepareHeader(c->GetBackUpApiVersion(), c->GetBackUpClientKey()));
        h["device_model"] = DeviceModel();
        h["game_version"] = GameVersion();
        c->CreateGET(c->GetBackUpUrl() + "data/load", &h, nullptr, [slot](const std::string& reply, int code) { OnLoaded(*slot, reply, code); },
                     isShowLoading);
    });
}

void BackUpHttpClient::OnLoaded(const TextCallback& callback, const std::string& reply, int code) {
    std::string text = reply;
    Log::Info("[LOAD FROM CLOUD] Compressed data: (" + std::to_string(text.size()) + " bytes)");
    Log::Info("[LOAD FROM CLOUD] data=(" + std::to_string(text.size()) + " bytes), code=" + std::to_string(code));
    // A reply with another code, or with an empty body, is passed on unexpanded.
    if (code == 200 && !text.empty()) {
        auto plain = CompressString::StringCompressor::DecompressString(text);
        if (!plain) {
            Log::Error("[LOAD FROM CLOUD] The downloaded backup is damaged and was not used");
            text.clear();
            code = 400;
        } else {
            text = std::move(*plain);
            Log::Info("[LOAD FROM CLOUD] Plain data: (" + std::to_string(text.size()) + " bytes)");
        }
    }
    if (callback) callback(text, code);
}

void BackUpHttpClient::LogExceptionToServer(const std::string& errorLog) {
    double now = engine::Time::realtimeSinceStartup();
    double last = lastLogExceptionToServer.load();
    // A report sent at 10.0 blocks one at 12.5 and lets one at 13.0 through. The stored time
    // starts at 0, so none goes out in the first 3 seconds.
    if (now - last < EXCEPTION_REPORT_SPACING) return;
    GameClient* c = GameClient::Instance;
    if (!c) return;
    if (c->IsFakeUser() || !ServerSession::IsSignedIn()) {
        Log::Warning("Can't log exception to cloud: fake user is turned on");
        return;
    }
    // One report per spacing even when two threads race here.
    if (!lastLogExceptionToServer.compare_exchange_strong(last, now)) return;
    JsonObject h = AbstractHttpClient::PrepareHeader(c->GetBackUpApiVersion(), c->GetBackUpClientKey());
    h["game_version"] = GameVersion();
    h["type"] = "Exception";
    h["game_id"] = c->GetBackUpGameId();
    h["device_model"] = DeviceModel();
    // Cut to the first 16384 bytes, which favours the message, as OnLog places it before the
    // stack.
    c->CreatePOST(c->GetBackUpUrl() + "data/exception/log", &h, GameClient::Body::Text(errorLog.substr(0, 16 * 1024)), nullptr,
                  false);
}
