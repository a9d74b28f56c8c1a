/*
 * Keeps a local table of achievement progress in step with the platform's game service. A load
 * fills the table, increments change only the table, and a flush sends the steps gained since the
 * load; unlocks go to the service at once. Ids absent from the table are never sent, so a load has
 * to come first. Answers arrive through callbacks that use the facade, which must still exist
 * then.
 */
#include "server/account/ZQAchievements.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/platform/SocialPlatform.h"
#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"
#include "server/http/core/GameClient.h"
#include "server/http/endpoints/BackUpHttpClient.h"

void ZQAchievements::Init() {
    // The build's switches; without the first scene's switch component, the ones set here.
    const bool open = LockScene::Instance ? LockScene::Instance->OpenAchievements : OpenAchievements;
    // Both switches come from the same place: with a LockScene present, the static values are
    // ignored altogether.
    const bool test = LockScene::Instance ? LockScene::Instance->IsTest : IsTestBuild;
    if (!open || test) return;
    // OnLoaded is copied here, so a handler installed after this call is not run for this load.
    AddKeyAchievement(OnLoaded);
}

void ZQAchievements::AddKeyAchievement(std::function<void()> callback) {
    mAchievements.clear();
    LoadAchievements(std::move(callback));
}

ZQAchievementsAndroid::ZQAchievementsAndroid(engine::platform::IGameAccountService& service, std::function<bool()> signedIn)
    : service_(service), signedIn_(std::move(signedIn)) {}

void ZQAchievementsAndroid::LoadAchievements(std::function<void()> callback) {
    mAchievements.clear();
    service_.LoadAchievements([this, callback](std::vector<engine::platform::PlatformAchievement> list) {
        for (const auto& a : list) {
            Log::Info("\t" + a.id + " " + std::to_string(a.percentCompleted) + " " + (a.completed ? "True" : "False") + " " +
                      a.lastReportedDate + "\n");
            AchievementData d;
            d.id = a.id;
            // Converting NaN or infinity to int is undefined, so such a value counts as 0.
            // Fractions are dropped: 99.9 becomes 99.
            d.step = std::isfinite(a.percentCompleted) ? static_cast<int>(std::trunc(a.percentCompleted)) : 0;
            d.reported = d.step;
            d.unlock = a.completed;
            mAchievements[a.id] = d;
        }
        if (callback) callback();
    });
}

void ZQAchievementsAndroid::UnlockAchievement(const std::string& achId) {
    Log::Info("UNLOCK achievement: " + achId);
    if (!signedIn_() || !mAchievements.contains(achId)) return;
    service_.ReportProgress(achId, exp, [this, achId](bool ok) {
        if (!ok) return;
        // The entry is looked up again because a reload may have emptied the table before the
        // answer came.
        auto it = mAchievements.find(achId);
        if (it != mAchievements.end()) it->second.unlock = true;
        Log::Info("Unlock achievenment complete");
    });
}

void ZQAchievementsAndroid::UnlockallAchievement() {
    std::vector<std::string> ids;
    // The ids are copied first so that the loop does not walk the map while an unlock's callback
    // may touch it.
    for (const auto& [id, _] : mAchievements) ids.push_back(id);
    for (const auto& id : ids) UnlockAchievement(id);
}

void ZQAchievementsAndroid::IncrementAchievement(const std::string& achId, int steps) {
    auto it = mAchievements.find(achId);
    if (it == mAchievements.end()) {
        if (GameClient::Instance) GameClient::Instance->backUpClient().LogExceptionToServer("[Achievement] Achievement not key: " + achId);
        return;
    }
    // Nothing is sent here. If the load read 40, adding 5 gives step 45 with reported still 40,
    // and the next flush sends 5.
    it->second.step += steps;
}

void ZQAchievementsAndroid::FlushAchievements() {
    if (!signedIn_()) return;
    for (auto& [id, d] : mAchievements) {
        // What the load read is on the platform already; sending it again would count it twice.
        const int unsent = d.step - d.reported;
        // Unlocked entries need no more progress, and a difference of zero or less leaves nothing
        // to send.
        if (d.unlock || unsent < 1) continue;
        std::string key = id;
        service_.IncrementAchievement(key, unsent, [this, key](bool) {
            auto it = mAchievements.find(key);
            if (it != mAchievements.end()) it->second.step = it->second.reported = 0;
        });
    }
}

void ZQAchievementsAndroid::ShowAchievementsUI() {
    if (signedIn_()) service_.ShowAchievementsUI();
    else Log::Info("[Achievement] Not Autheticated");
}
