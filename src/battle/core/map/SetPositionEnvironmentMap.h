#pragma once
// The depth step of a map's scenery: every active sprite of the object and its descendants takes
// z = y / 10 (x and y kept). It has no state; the map's preparation attaches it to the map's
// child "Environment", calls Set once and removes it again.
#include "engine/core/Component.h"

class SetPositionEnvironmentMap : public engine::Component {
public:
    void Set();
    // The preparation step of a newly made map object; a map without the child "Environment"
    // is reported with "Environment null".
    static void PrepareMap(engine::Object* map);
};
