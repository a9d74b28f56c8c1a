/*
 * Keeps the layer list and the material table as function-local statics, built on first use, so
 * callers need no set-up step. A layer's rank is its index in the list, so the order of Add calls
 * is the drawing order. Rank and Get share one set of reported names, which is why an unknown name
 * warns once however often it is looked up.
 */
#include "engine/render/Sorting.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Console.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> l{"Default"};
    return l;
}
std::set<std::string>& Reported() {
    static std::set<std::string> s;
    return s;
}
// The two built-in looks exist before the table is read; Register overwrites by name, so a row
// named gray replaces the built-in one.
std::map<std::string, Material>& Mats() {
    static std::map<std::string, Material> m = [] {
        std::map<std::string, Material> d;
        d["gray"] = Material{"gray", Color{1, 1, 1, 1}, true, false};
        d["frozen"] = Material{"frozen", Color{0.55f, 0.8f, 1.0f, 1}, false, false};
        return d;
    }();
    return m;
}
} // namespace

void SortingLayers::Add(const std::string& name) {
    auto& l = Layers();
    if (std::find(l.begin(), l.end(), name) == l.end()) l.push_back(name);
}

int SortingLayers::Rank(const std::string& name) {
    auto& l = Layers();
    if (name.empty()) return 0;
    auto it = std::find(l.begin(), l.end(), name);
    if (it != l.end()) return static_cast<int>(it - l.begin());
    if (Reported().insert("layer:" + name).second)
        Console::Warning("[Render] Unknown sorting layer \"" + name + "\", drawn as Default");
    return 0;
}

bool SortingLayers::Has(const std::string& name) {
    auto& l = Layers();
    return std::find(l.begin(), l.end(), name) != l.end();
}

std::vector<std::string> SortingLayers::Names() { return Layers(); }

void SortingLayers::Reset() { Layers() = {"Default"}; }

void Materials::Register(const Material& m) { Mats()[m.name] = m; }

bool Materials::Has(const std::string& name) { return Mats().count(name) > 0; }

// The reference points into a std::map, whose entries do not move when others are added;
// registering the same name again changes what it shows.
const Material& Materials::Get(const std::string& name) {
    static const Material none{};
    if (name.empty()) return none;
    auto it = Mats().find(name);
    if (it != Mats().end()) return it->second;
    if (Reported().insert("mat:" + name).second)
        Console::Warning("[Render] Unknown material \"" + name + "\", drawn without it");
    return none;
}

void Materials::LoadTable() {
    auto text = Resources::LoadText("settings/materials");
    if (!text) return;
    std::istringstream in(*text);
    std::string line;
    bool header = true;
    int row = 0;
    while (std::getline(in, line)) {
        // Blank lines and the header are counted too, so the number in an error matches the line
        // of the text.
        ++row;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (header) { header = false; continue; }
        std::vector<std::string> f;
        std::stringstream ls(line);
        std::string cell;
        while (std::getline(ls, cell, ',')) f.push_back(cell);
        if (f.size() < 5 || f[0].empty()) {
            Console::Error("[Render] Bad material row " + std::to_string(row));
            continue;
        }
        // std::stof throws on text that does not start with a number or is out of range; that row
        // is reported and the following ones still load.
        try {
            Material m;
            m.name = f[0];
            m.tint = {std::stof(f[1]), std::stof(f[2]), std::stof(f[3]), std::stof(f[4])};
            m.grayscale = f.size() > 5 && (f[5] == "1" || f[5] == "true");
            m.additive = f.size() > 6 && (f[6] == "1" || f[6] == "true");
            Register(m);
        } catch (...) {
            Console::Error("[Render] Bad material row " + std::to_string(row));
        }
    }
}

} // namespace engine
