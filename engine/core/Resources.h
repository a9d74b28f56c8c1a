#pragma once
// The resource store: object templates, text assets and sprites by path, read from the assets
// folder. Object templates are JSON files under assets/prefabs/<path>.json:
//
//   { "name": "bullet_3", "tag": "Bullet", "layer": 9, "active": true,
//     "position": [0, 0, 0], "rotation": 0, "scale": [1, 1],
//     "components": [ { "type": "Arrow", "speed": 6.5 } ],
//     "children": [ { "name": "shadow", ... } ] }
//
// Component types register by name with ComponentRegistry; their fields are read by
// Component::ReadFields. A missing path yields nothing and logs one tagged line per path.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/detail/ComponentPhases.h"

namespace engine {

class Object;
class Component;

struct ComponentTemplate {
    std::string type;
    nlohmann::json fields;
};

struct ObjectTemplate {
    std::string path;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    std::vector<ComponentTemplate> components;
    std::vector<ObjectTemplate> children;

    // Parses a template tree; returns nothing (with a tagged error line) when it is malformed.
    static std::optional<ObjectTemplate> FromJson(const nlohmann::json& j, const std::string& path);
};

struct SpriteAsset {
    std::string path;  // the resource path asked for
    std::string file;  // the image file, empty when none exists (a placeholder is drawn)
};

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    template <class T>
    static void Register(const std::string& name) {
        Add(name, [] { return std::unique_ptr<Component>(new T()); }, detail::ComponentPhasesOf<T>());
    }
    // `phases`: the per-frame hooks the made type overrides (all, when not known).
    static void Add(const std::string& name, Factory f, uint8_t phases = detail::kAllPhases);
    static std::unique_ptr<Component> Create(const std::string& name);
    static bool Has(const std::string& name);
};

class Resources {
public:
    static void SetRoot(const std::string& assetsDir);
    static const std::string& Root();

    static std::shared_ptr<const ObjectTemplate> LoadTemplate(const std::string& path);
    // Registers a template made in code under a path (tests, generated content).
    static void AddTemplate(const std::string& path, ObjectTemplate t);
    // Forgets the template held under `path` (one made in code or a file's cached copy), so the
    // next load reads the file again: a test that stood in a template of its own puts the
    // shipped one back with this.
    static void RemoveTemplate(const std::string& path);
    // A text asset by path with or without extension (".csv", ".txt", ".json" are tried).
    static std::optional<std::string> LoadText(const std::string& path);
    // As LoadText, without the missing-asset line: for callers that report a missing asset in
    // their own words, so that one missing file makes one line.
    static std::optional<std::string> TryLoadText(const std::string& path);
    static void AddText(const std::string& path, std::string text);
    static std::shared_ptr<const SpriteAsset> LoadSprite(const std::string& path);
    // Where a sprite path has no image of our own, `locator` may name a file elsewhere (the art
    // package); an empty answer keeps the asset without a file (the placeholder is drawn). The
    // answer is cached with the asset, so a locator is set before sprites are first loaded.
    using SpriteLocator = std::function<std::string(const std::string& path)>;
    static void SetSpriteLocator(SpriteLocator locator);
    static void ClearCache();

    // Makes a new object tree from a template under `parent` (identity local pose when
    // `parent` is given, the template's pose otherwise). Null for a null template.
    static Object* Instantiate(const ObjectTemplate* t, Object* parent = nullptr);
    static Object* Instantiate(const std::string& path, Object* parent = nullptr);

private:
    static void MissingOnce(const std::string& kind, const std::string& path);
};

} // namespace engine
