#pragma once
// The scene manager as the parts of the scene framework below it see it: the scene loader
// (NxApplication), the scene transitions, the loading screen and the placeholder screen reach the
// one manager of the run through Current() without depending on the manager itself.
// NxSceneManager is the implementation; Current() is null while no manager lives.
#include <functional>
#include <string>
#include <vector>

#include "foundation/core/Callback.h"

namespace engine {
class Camera;
}

class ISceneHost {
public:
    static ISceneHost* Current();
    // How Current() finds the manager; the manager sets it when it wakes.
    static void SetLookup(std::function<ISceneHost*()> lookup);

    virtual ~ISceneHost() = default;

    virtual bool IsSceneInAnyStack(const std::string& sceneName) const = 0;
    virtual const std::vector<std::string>& PopUpStack() const = 0;
    virtual std::vector<std::string> CurrentScreenStack() const = 0;
    virtual void Close(bool immediate, NoParamCallback callback) = 0;
    virtual void GoHome() = 0;
    virtual void DestroyInactiveScenes(const std::vector<std::string>& exceptList) = 0;
    virtual void ShowCamera() = 0;
    virtual void HideCamera() = 0;
    virtual engine::Camera* GetSolidCamera() const = 0;
};
