/*
 * Reads a pointer script from JSON into the ordered steps that TutorialScene plays. A bad step is
 * logged and skipped while the rest are kept in order, so later steps move up.
 */
#include "meta/quests/tutorial/TutorialComponent.h"

#include "foundation/core/Log.h"

namespace Tutorial {

TutorialData TutorialData::FromJson(const nlohmann::json& j) {
    TutorialData out;
    if (!j.is_object()) {
        Log::Error("[Tutorial] A pointer script is not an object");
        return out;
    }
    out.dontStopTime = j.value("dontStopTime", false);
    auto steps = j.find("data");
    if (steps == j.end() || !steps->is_array()) return out;
    for (const auto& s : *steps) {
        try {
            TutorialComponent c;
            int type = s.value("type", 0), dir = s.value("direction", 0);
            // Checked before the casts below, so no step carries an enum value outside the
            // declared ones.
            if (type < 0 || type > 3 || dir < 0 || dir > 4) {
                Log::Error("[Tutorial] A step of a pointer script has an unknown type or direction");
                continue;
            }
            c.myType = TutorialComponent::POINT_TYPE(type);
            c.direction = TutorialComponent::DIRECTION(dir);
            // Two numbers are enough: [3, 5] becomes (3, 5, 0). A shorter array leaves the default
            // position.
            if (auto p = s.find("position"); p != s.end() && p->is_array() && p->size() >= 2)
                c.position = {p->at(0).get<float>(), p->at(1).get<float>(), p->size() > 2 ? p->at(2).get<float>() : 0.0f};
            c.target = s.value("target", std::string());
            // Added last, so a step that throws halfway is not kept.
            out.data.push_back(c);
        } catch (const std::exception& e) {
            Log::Error(std::string("[Tutorial] A step of a pointer script is malformed: ") + e.what());
        }
    }
    return out;
}

} // namespace Tutorial
