#pragma once
// The screen of a scene name that has no controller yet: it names the scene, says that it is not
// built yet, and has a button that leaves it (a popup or added screen closes; a base screen goes
// to the world map, or, being the world map, stays).
#include <string>

#include "foundation/scenes/NxController.h"

class PlaceholderScene : public NxController {
public:
    explicit PlaceholderScene(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    void Awake() override;
    void OnClickClose();
    const std::string& sceneName() const { return sceneName_; }

private:
    std::string sceneName_;
};
