#pragma once
// Puts the social layer on the first scene's kept object: the social manager and the analytics
// facade (whose event queue lives in the data folder), the attribution SDK's callback object, and
// starts the analytics once. A desktop start given a link target (`openedByLink`) hands it to the
// SDK as the app-open attribution of that link, as a phone does when a campaign link opens the
// game.
//
// The silent login of start-up (SocialManager::Init) belongs to the title screen's start-up
// chain, once the saved account record is loaded.
#include <memory>
#include <string>

#include "engine/core/Component.h"

class SocialManager;

class SocialStartup : public engine::Component {
public:
    static void Attach(engine::Object* root, const std::string& dataDir, const std::string& openedByLink = "");
    void Start() override;
    void OnDestroy() override;

private:
    std::string dataDir_;
    std::string openedByLink_;
    std::unique_ptr<SocialManager> manager_;
};
