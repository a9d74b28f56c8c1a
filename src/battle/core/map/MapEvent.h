#pragma once
// The scripted events of a map (tutorial scripts and the like), a component on some map
// templates; the quest and tutorial features derive from it. The battle starts it once the
// battle has loaded.
#include "engine/core/Component.h"

class MapEvent : public engine::Component {
public:
    virtual void Init() {}
};
