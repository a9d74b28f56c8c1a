#pragma once
// SteppedWhileEnabled<Base>: a map machine or scenery component that the battle's frame loop
// steps (UpdateManually) while it is enabled: it registers when enabled and unregisters when
// disabled. Its own OnDestroy is the kind's (what it cancels there differs).
#include "foundation/time/UpdateManager.h"

template <class Base>
class SteppedWhileEnabled : public Base, public ModuleUpdateManager::IUpdatable {
public:
    using Base::Base;
    void OnEnable() override { ModuleUpdateManager::UpdateManager::Instance().Register(this); }
    void OnDisable() override { ModuleUpdateManager::UpdateManager::Instance().Unregister(this); }
};
