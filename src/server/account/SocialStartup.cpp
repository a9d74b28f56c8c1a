#include "server/account/SocialStartup.h"

#include "engine/core/Object.h"
#include "server/account/SocialManager.h"
#include "server/analytics/ZQAnalytics.h"

void SocialStartup::Attach(engine::Object* root, const std::string& dataDir) {
    engine::Object* o = engine::Object::Create("SocialManager", root);
    SocialStartup* s = o->AddComponent<SocialStartup>();
    s->dataDir_ = dataDir;
    s->manager_ = std::make_unique<SocialManager>();
    engine::Object* a = engine::Object::Create("ZQAnalytics", root);
    a->AddComponent<ZQAnalytics>()->SetDataDir(dataDir);
}

void SocialStartup::Start() {
    if (ZQAnalytics::Instance) ZQAnalytics::Instance->Init();
}

void SocialStartup::OnDestroy() { manager_.reset(); }
