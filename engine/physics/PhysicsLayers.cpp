/*
 * Holds which layers meet, their names, the default query mask and the starting gravity. The
 * constructor sets working defaults, and LoadDefaultFile passes the settings text to LoadFromText,
 * which overlays them section by section. PhysicsWorld loads this before it creates its Box2D
 * world, since it reads the gravity from here at that point.
 */
#include "engine/physics/PhysicsLayers.h"

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {
// Lives at namespace scope so that LayerName can return a reference to it.
const std::string kEmpty;

// Leaves out untouched on failure. A JSON 3.0 is a float and is refused; 3 is accepted.
bool ReadLayer(const nlohmann::json& v, int& out) {
    if (!v.is_number_integer()) return false;
    int l = v.get<int>();
    if (l < 0 || l >= kLayerCount) return false;
    out = l;
    return true;
}
} // namespace

LayerSettings::LayerSettings() {
    masks_.fill(kAllLayers);
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
}

void LayerSettings::SetMeets(int a, int b, bool meet) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    if (meet) {
        // Both rows are written to keep the matrix symmetric: for layers 3 and 5, bit 5 of
        // masks_[3] and bit 3 of masks_[5]. Meets reads just one of them.
        masks_[a] |= LayerBit(b);
        masks_[b] |= LayerBit(a);
    } else {
        masks_[a] &= ~LayerBit(b);
        masks_[b] &= ~LayerBit(a);
    }
}

const std::string& LayerSettings::LayerName(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return kEmpty;
    return names_[layer];
}

int LayerSettings::NameToLayer(const std::string& name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    // If two layers share a name, the lower number wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

bool LayerSettings::LoadFromText(const std::string& text, const std::string& source) {
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Console::Error("[Physics] Layer settings " + source + " are not a JSON object; every layer meets every layer");
        return false;
    }
    if (auto it = j.find("layers"); it != j.end()) {
        if (it->is_object()) {
            for (auto& [key, val] : it->items()) {
                int l = -1;
                // stoi throws on a key that is no number or too large; l then stays -1 and the
                // range check below reports the entry.
                try {
                    l = std::stoi(key);
                } catch (...) {
                }
                if (l < 0 || l >= kLayerCount || !val.is_string()) {
                    Console::Error("[Physics] Bad layer name entry \"" + key + "\" in " + source);
                    continue;
                }
                names_[l] = val.get<std::string>();
            }
        } else {
            Console::Error("[Physics] \"layers\" in " + source + " is not an object");
        }
    }
    if (auto it = j.find("meets"); it != j.end()) {
        if (it->is_array()) {
            // A matrix given as pairs: nothing meets unless listed.
            masks_.fill(0);
            // [[0, 0], [0, 8]] leaves layer 0 meeting 0 and 8, and layer 8 meeting 0 but not
            // itself. A bad pair is skipped, so it adds no meeting.
            for (auto& pair : *it) {
                int a = -1, b = -1;
                if (!pair.is_array() || pair.size() != 2 || !ReadLayer(pair[0], a) || !ReadLayer(pair[1], b)) {
                    Console::Error("[Physics] Bad layer pair " + pair.dump() + " in " + source);
                    continue;
                }
                SetMeets(a, b, true);
            }
        } else {
            Console::Error("[Physics] \"meets\" in " + source + " is not a list of pairs; every layer meets every layer");
        }
    }
    if (auto it = j.find("queryIgnores"); it != j.end()) {
        if (it->is_array()) {
            // The list replaces the built-in one, so layer 2 is queried again unless listed; [2,
            // 5] gives 0xFFFFFFDB.
            defaultQueryMask_ = kAllLayers;
            for (auto& v : *it) {
                int l = -1;
                if (ReadLayer(v, l)) defaultQueryMask_ &= ~LayerBit(l);
                else Console::Error("[Physics] Bad layer " + v.dump() + " in queryIgnores of " + source);
            }
        } else {
            Console::Error("[Physics] \"queryIgnores\" in " + source + " is not a list");
        }
    }
    if (auto it = j.find("gravity"); it != j.end()) {
        // Both numbers are checked before either is stored, so gravity is not left half changed.
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
            gravityX_ = (*it)[0].get<float>();
            gravityY_ = (*it)[1].get<float>();
        } else {
            Console::Error("[Physics] \"gravity\" in " + source + " is not [x, y]");
        }
    }
    // True means the text was a JSON object; sections or entries may still have been logged and
    // skipped.
    return true;
}

void LayerSettings::LoadDefaultFile() {
    auto text = Resources::LoadText("settings/physics_layers.json");
    if (!text) {
        Console::Warning("[Physics] No layer settings at settings/physics_layers.json; every layer meets every layer");
        return;
    }
    LoadFromText(*text, "settings/physics_layers.json");
}

} // namespace engine
