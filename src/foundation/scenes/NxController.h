#pragma once
// The base of every screen and popup controller. The scene manager finds the first NxController
// under a scene's root (inactive objects included) and drives it through its hooks: data
// hand-over (OnSet), shown (OnShow), close begun (OnHide) and the back key (OnBackKeyPressed).
// It also carries the opener's two one-shot callbacks and the switches that tell the manager how
// to treat the scene.
#include <any>

#include "engine/core/Component.h"
#include "foundation/core/Callback.h"

class NxController;

// Every scene callback of the manager and of the popup helpers: the controller concerned.
using NxCallBackDelegate = gw::Callback<NxController*>;

class NxController : public engine::Component {
public:
    // Called once when the scene is next activated / deactivated, then cleared by the manager.
    NxCallBackDelegate OnActive;
    NxCallBackDelegate OnDeactive;

    // The creation hook: a controller keeps its scene loaded after a close. A subclass that
    // replaces it without calling this keeps IsCache false, and its scene is destroyed on close.
    void Awake() override { isCache_ = true; }

    // The data object of the open; each controller tests its type and ignores other types.
    virtual void OnSet(const std::any& /*data*/) {}
    // Instead of the first when the popup was opened with the rewarded-ad flag and a ratio.
    virtual void OnSet(const std::any& /*data*/, bool /*isWatchAds*/, int /*ratio*/) {}
    // The show animation has ended.
    virtual void OnShow() {}
    // The close has begun (before the hide animation).
    virtual void OnHide() {}
    // The back key while this scene is the front-most one and CanProcessBackKey is set.
    virtual void OnBackKeyPressed() {}

    bool IsCache() const { return isCache_; }
    void SetIsCache(bool on) { isCache_ = on; }
    bool CanProcessBackKey() const { return canProcessBackKey_; }
    bool DisableBackKey() const { return disableBackKey_; }
    void SetDisableBackKey(bool on) { disableBackKey_ = on; }

protected:
    void SetCanProcessBackKey(bool on) { canProcessBackKey_ = on; }

private:
    bool isCache_ = false;
    bool canProcessBackKey_ = false;
    bool disableBackKey_ = false;
};

// Marks an object; no fields and no behaviour.
class NxAutoSceneManager : public engine::Component {};
