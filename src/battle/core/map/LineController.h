#pragma once
// The marker lines of one gate: three lists of marker objects, in order along lanes 0, 1 and 2.
// A template lays each lane out as a child of the line object whose children are the markers.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Object;
}

namespace Map {

class LineController : public engine::Component {
public:
    std::vector<engine::Object*> line1, line2, line3;

    // Fills the three lists from the line object's children (lane k = child k): every object of
    // the child's hierarchy in hierarchy order, without the child itself. A fourth child is an
    // error of the template and is left out with a tagged line.
    void Func0();
    // The lists as they stand, filled from the hierarchy first when all three are empty.
    void EnsureLines();
};

} // namespace Map
