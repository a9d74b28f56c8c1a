#pragma once
// Sorting layers by name (drawn in registration order, "Default" first) and materials by name
// (a tint and an optional grey look, e.g. "frozen" or "gray").
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SortingLayers {
public:
    // Adds a layer drawn above every layer added before it; adding a known name does nothing.
    static void Add(const std::string& name);
    // The drawing rank of a layer; an unknown name logs once and ranks as "Default".
    static int Rank(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    static void Reset(); // back to "Default" only
};

struct Material {
    std::string name;
    Color tint = Color::White(); // multiplied into the colour of what is drawn
    bool grayscale = false;      // draws the texture in grey levels before the tint
    bool additive = false;       // additive blending (glows)
};

class Materials {
public:
    static void Register(const Material& m);
    // The material of that name; an empty name is the default look. An unknown name logs once
    // and gives the default look.
    static const Material& Get(const std::string& name);
    static bool Has(const std::string& name);
    // Reads rows "name,r,g,b,a,grayscale,additive" from the text asset "settings/materials", when
    // it exists.
    static void LoadTable();
};

} // namespace engine
