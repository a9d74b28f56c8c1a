#pragma once
// SceneInstance<T>: a component of which a scene holds one, reached through T::Instance(). The
// one that woke last is the instance until it is destroyed; a destroyed instance is never handed
// out, and destroying another one leaves the instance as it is.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

template <class T>
class SceneInstance : public engine::Component {
public:
    static T* Instance() { return instance_.Get(); }

    void Awake() override { ClaimInstance(); }
    void OnDestroy() override { ReleaseInstance(); }

protected:
    void ClaimInstance() { instance_ = static_cast<T*>(this); }
    // Clears the instance when it is this one; true when it was.
    bool ReleaseInstance() {
        if (instance_.Get() != this) return false;
        instance_.Reset();
        return true;
    }

private:
    static inline engine::Ref<T> instance_;
};
