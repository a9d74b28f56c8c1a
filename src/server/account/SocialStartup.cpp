#include "server/account/SocialStartup.h"

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "server/account/SocialManager.h"
#include "server/analytics/DeepLinkManager.h"
#include "server/analytics/FirebaseTrackingBase.h"
#include "server/analytics/ZQAnalytics.h"

void SocialStartup::Attach(engine::Object* root, const std::string& dataDir, const std::string& openedByLink) {
    engine::Object* o = engine::Object::Create("SocialManager", root);
    SocialStartup* s = o->AddComponent<SocialStartup>();
    s->dataDir_ = dataDir;
    s->openedByLink_ = openedByLink;
    s->manager_ = std::make_unique<SocialManager>();
    engine::Object* a = engine::Object::Create("ZQAnalytics", root);
    a->AddComponent<ZQAnalytics>()->SetDataDir(dataDir);
    // The analytics-service tracker and the push-messaging component live beside it for the run
    // (neither sends anything on the desktop).
    engine::Object::Create("ZQFirebaseAnalytics", root)->AddComponent<velmora::bigquery::ZQFirebaseAnalytics>();
    engine::Object::Create("ZQFirebasePushNotification", root)->AddComponent<velmora::bigquery::ZQFirebasePushNotification>();
    // The attribution SDK's answers (deep links among them) arrive on this object.
    engine::Object::Create(DeepLink::AppsFlyerTrackerCallbacks::OBJECT_NAME, root)
        ->AddComponent<DeepLink::AppsFlyerTrackerCallbacks>();
}

void SocialStartup::Start() {
    if (!ZQAnalytics::Instance) return;
    ZQAnalytics::Instance->Init();
    if (!openedByLink_.empty())
        ZQAnalytics::Instance->Uploader().Deliver("onAppOpenAttribution", nlohmann::json{{"path", openedByLink_}}.dump());
}

void SocialStartup::OnDestroy() { manager_.reset(); }
