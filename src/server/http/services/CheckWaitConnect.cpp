/*
 * Holds a screen back while the device is offline. CheckConnect either answers at once or starts
 * the polling that Update carries on, and Finish ends it. The callback is kept only during a wait,
 * and OnDisable drops it.
 */
#include "server/http/services/CheckWaitConnect.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "foundation/time/TimeManager.h"
#include "state/daily/Daily.h"
#include "state/user/BaseUser.h"

void CheckWaitConnect::CheckConnect(std::function<void(bool)> cb) {
    callback = std::move(cb);
    bool offline = !engine::net::Reachability::IsReachable();
    gameObject()->SetActive(offline);
    if (offline && gameObject()->activeInHierarchy()) {
        checkConnect = false;
        polling_ = true;
        waited_ = 0;
        if (engine::net::Reachability::IsReachable()) checkConnect = true;
        return;
    }
    // The callback is moved out before it runs, so it can start a new CheckConnect without its new
    // callback being cleared here.
    auto done = std::move(callback);
    callback = nullptr;
    if (done) done(true);
}

void CheckWaitConnect::Update() {
    if (!polling_) return;
    waited_ += engine::Time::unscaledDeltaTime();
    if (waited_ < POLL_SECONDS) return;
    waited_ = 0;
    // The look that sees the connection back still waits its 0.2 s before going on.
    if (checkConnect) return Finish();
    // A connection first seen at 0.2 s leads to Finish at about 0.4 s.
    if (engine::net::Reachability::IsReachable()) checkConnect = true;
}

void CheckWaitConnect::Finish() {
    // Cleared before SetActive(false), so an OnDisable caused by that finds no wait to cancel.
    polling_ = false;
    auto done = std::move(callback);
    callback = nullptr;
    bool synced = TimeManager::Instance().IsSyncedTimeWithServer();
    // Back online with the server's clock: the daily record checks for a new day.
    if (synced) BaseUser::Instance().Daily().RefreshData();
    gameObject()->SetActive(false);
    if (done) done(synced);
}

void CheckWaitConnect::OnDisable() {
    if (!polling_) return;
    polling_ = false;
    callback = nullptr;
}
