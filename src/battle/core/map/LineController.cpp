/*
 * Flattens the hierarchy under each lane child into a marker list, whose order later becomes the
 * walking order of the lane.
 */
#include "battle/core/map/LineController.h"

#include "engine/core/Object.h"
#include "foundation/core/Log.h"

namespace Map {

namespace {
void Collect(engine::Object* o, std::vector<engine::Object*>& out) {
    for (engine::Object* c : o->children()) {
        // A marker goes in before its own children: a (holding a1), then b, gives a, a1, b.
        out.push_back(c);
        Collect(c, out);
    }
}
} // namespace

void LineController::Func0() {
    std::vector<engine::Object*>* lists[3] = {&line1, &line2, &line3};
    for (auto* l : lists) l->clear();
    auto kids = gameObject()->children();
    for (size_t k = 0; k < kids.size(); ++k) {
        if (k >= 3) {
            Log::Error("[Map] A line has more than three lanes: " + gameObject()->name());
            break;
        }
        Collect(kids[k], *lists[k]);
    }
}

void LineController::EnsureLines() {
    // One filled list is enough to leave all three alone.
    if (line1.empty() && line2.empty() && line3.empty()) Func0();
}

} // namespace Map
