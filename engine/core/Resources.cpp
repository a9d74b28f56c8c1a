/*
 * Turns asset paths into shared templates and sprites and builds object trees from templates. One
 * process-wide Store holds the state: a load looks in its maps first and goes to disk under the
 * root on a miss, and a failed template or sprite lookup is remembered too, so the disk is not
 * asked again until the entry is dropped. Text files are read anew at each call. Instantiate has
 * Build make the whole tree under an inactive root and sets the root's own active flag last.
 * Changing the root or the sprite locator drops what may be stale and raises the generation.
 */
#include "engine/core/Resources.h"
#include "engine/core/ResourceGeneration.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
struct Store {
#ifdef GW_ASSETS_DIR
    std::string root = GW_ASSETS_DIR;
#else
    std::string root = "assets";
#endif
    // A null value records a load that failed. Templates made in code sit here too, under their
    // plain path.
    std::map<std::string, std::shared_ptr<const ObjectTemplate>> templates;
    std::map<std::string, std::string> texts; // added in code
    std::map<std::string, std::shared_ptr<const SpriteAsset>> sprites;
    Resources::SpriteLocator spriteLocator; // see SetSpriteLocator
    uint64_t generation = 0;                // see Generation
    std::set<std::string> reported;
    struct Maker {
        ComponentRegistry::Factory make;
        uint8_t phases;
    };
    std::map<std::string, Maker> factories;
};
// Built on first use, so a component type registered during static initialisation finds its store
// whatever order the source files start in.
Store& S() {
    static Store s;
    return s;
}

std::optional<std::string> ReadFile(const fs::path& p) {
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Resource paths are relative and stay inside the assets folder.
bool SafeRelative(const std::string& path) {
    if (path.empty()) return false;
    fs::path p(path);
    if (p.is_absolute()) return false;
    // Whole parts are compared: "a..b/c" passes, while "ui/../x" is refused although it would end
    // inside the folder.
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

// With fewer than two elements the default stands whole; otherwise an element that is not a number
// keeps its own default: [3, "x"] over (1, 1, 1) gives (3, 1, 1).
Vec3 ReadVec3(const nlohmann::json& j, Vec3 def) {
    if (!j.is_array() || j.size() < 2) return def;
    Vec3 v{j[0].is_number() ? j[0].get<float>() : def.x, j[1].is_number() ? j[1].get<float>() : def.y,
           def.z};
    if (j.size() > 2 && j[2].is_number()) v.z = j[2].get<float>();
    return v;
}
} // namespace

// A component without a type or a child that is no object is logged and left out, and the rest is
// kept. A member of the wrong type makes value() throw, at any depth, and fails the whole tree;
// LoadTemplate catches that, and another caller must do the same.
std::optional<ObjectTemplate> ObjectTemplate::FromJson(const nlohmann::json& j, const std::string& path) {
    if (!j.is_object()) {
        Console::Error("[Resources] Template " + path + " is not an object");
        return std::nullopt;
    }
    ObjectTemplate t;
    t.path = path;
    // "enemy/bullet_3" without a name is called "bullet_3"; unnamed children get the same name,
    // since they are parsed with the root's path.
    t.name = j.value("name", fs::path(path).filename().string());
    t.tag = j.value("tag", std::string("Untagged"));
    t.layer = j.value("layer", 0);
    t.active = j.value("active", true);
    if (j.contains("position")) t.position = ReadVec3(j["position"], {});
    t.rotation = j.value("rotation", 0.0f);
    if (j.contains("scale")) {
        Vec3 s = ReadVec3(j["scale"], {1, 1, 1});
        t.scale = {s.x, s.y};
    }
    if (j.contains("components")) {
        if (!j["components"].is_array()) {
            Console::Error("[Resources] Template " + path + ": \"components\" is not a list");
            return std::nullopt;
        }
        for (auto& c : j["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                Console::Error("[Resources] Template " + path + ": a component without a type");
                continue;
            }
            // The fields stay raw JSON until Build, so a bad one shows when the template is
            // instantiated, not when it is loaded.
            t.components.push_back({c["type"].get<std::string>(), c});
        }
    }
    if (j.contains("children") && j["children"].is_array()) {
        for (auto& c : j["children"]) {
            auto child = FromJson(c, path);
            if (child) t.children.push_back(std::move(*child));
        }
    }
    return t;
}

void ComponentRegistry::Add(const std::string& name, Factory f, uint8_t phases) {
    S().factories[name] = {std::move(f), phases};
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    auto it = S().factories.find(name);
    if (it == S().factories.end() || !it->second.make) return nullptr;
    auto c = it->second.make();
    if (c) c->phases_ = it->second.phases;
    return c;
}

bool ComponentRegistry::Has(const std::string& name) { return S().factories.count(name) > 0; }

void Resources::SetRoot(const std::string& assetsDir) {
    S().root = assetsDir;
    ClearCache();
}

const std::string& Resources::Root() { return S().root; }

void Resources::ClearCache() {
    auto& s = S();
    // Templates made in code have no file to come back from, so they stay, as do the added texts.
    // Null entries go, which lets a path that failed be tried again.
    std::erase_if(s.templates, [](auto& kv) { return !kv.second || kv.second->path.rfind("code:", 0) != 0; });
    s.sprites.clear();
    s.reported.clear();
    ++s.generation;
}

uint64_t ResourceGeneration() { return S().generation; }

void Resources::MissingOnce(const std::string& kind, const std::string& path) {
    if (S().reported.insert(kind + ":" + path).second)
        Console::Error("[Resources] Missing " + kind + " \"" + path + "\"");
}

std::shared_ptr<const ObjectTemplate> Resources::LoadTemplate(const std::string& path) {
    auto& s = S();
    auto it = s.templates.find(path);
    if (it != s.templates.end()) return it->second;
    std::shared_ptr<const ObjectTemplate> result;
    if (SafeRelative(path)) {
        auto text = ReadFile(fs::path(s.root) / "prefabs" / (path + ".json"));
        if (text) {
            auto j = nlohmann::json::parse(*text, nullptr, false);
            if (j.is_discarded()) {
                Console::Error("[Resources] Template \"" + path + "\" is not valid JSON");
            } else {
                try {
                    if (auto t = ObjectTemplate::FromJson(j, path))
                        result = std::make_shared<const ObjectTemplate>(std::move(*t));
                } catch (const std::exception& e) {
                    // A member of the wrong type ("layer": "front"): the template is unusable.
                    Console::Error("[Resources] Template \"" + path + "\" has a bad member: " + e.what());
                }
            }
        }
    }
    if (!result) MissingOnce("template", path);
    // Null is stored as well: a file that appears later is seen only after ClearCache or
    // RemoveTemplate.
    s.templates[path] = result;
    return result;
}

void Resources::AddTemplate(const std::string& path, ObjectTemplate t) {
    // The prefix marks the template for ClearCache to spare; the map key stays plain, so
    // LoadTemplate finds it like one from a file.
    t.path = "code:" + path;
    S().templates[path] = std::make_shared<const ObjectTemplate>(std::move(t));
}

void Resources::RemoveTemplate(const std::string& path) { S().templates.erase(path); }

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto text = TryLoadText(path);
    if (!text) MissingOnce("text", path);
    return text;
}

std::optional<std::string> Resources::TryLoadText(const std::string& path) {
    auto& s = S();
    auto it = s.texts.find(path);
    if (it != s.texts.end()) return it->second;
    if (SafeRelative(path)) {
        // The exact name is tried first, then the list in order: "levels" finds levels.csv before
        // levels.txt.
        for (const char* ext : {"", ".csv", ".txt", ".json", ".bytes"}) {
            auto text = ReadFile(fs::path(s.root) / (path + ext));
            if (text) return text;
        }
    }
    return std::nullopt;
}

void Resources::SetSpriteLocator(SpriteLocator locator) {
    S().spriteLocator = std::move(locator);
    S().sprites.clear();
    ++S().generation;
}

void Resources::AddText(const std::string& path, std::string text) { S().texts[path] = std::move(text); }

// The result is not null even when no image exists: its file is then empty, and that answer is
// cached. A path that SafeRelative refuses is not shown to the locator either.
std::shared_ptr<const SpriteAsset> Resources::LoadSprite(const std::string& path) {
    auto& s = S();
    auto it = s.sprites.find(path);
    if (it != s.sprites.end()) return it->second;
    auto a = std::make_shared<SpriteAsset>();
    a->path = path;
    if (SafeRelative(path)) {
        std::error_code ec;
        fs::path f = fs::path(s.root) / "images" / (path + ".png");
        if (fs::is_regular_file(f, ec)) a->file = f.string();
        if (a->file.empty() && s.spriteLocator) a->file = s.spriteLocator(path);
    }
    s.sprites[path] = a;
    return a;
}

namespace {
// Works depth first: an object's components are added and filled before its children exist, so
// ReadFields cannot look for them yet. A component whose fields throw is logged and stays on the
// object.
Object* Build(const ObjectTemplate& t, Object* parent, const std::string& templatePath, bool isRoot) {
    Object* o = Object::Create(t.name, parent);
    if (isRoot) o->SetActive(false); // no hooks until the whole tree and its fields are in place
    else o->SetActive(t.active);
    o->SetTag(t.tag);
    o->SetLayer(t.layer);
    o->SetLocalPosition(t.position);
    o->SetLocalRotation(t.rotation);
    o->SetLocalScale(t.scale);
    for (auto& ct : t.components) {
        Component* c = o->AddComponentByName(ct.type);
        if (!c) continue; // logged by AddComponentByName
        try {
            c->ReadFields(ct.fields);
        } catch (const std::exception& e) {
            Console::Error("[Resources] Template \"" + templatePath + "\": bad fields for " + ct.type + ": " + e.what());
        }
    }
    for (auto& ch : t.children) Build(ch, o, templatePath, false);
    return o;
}
} // namespace

Object* Resources::Instantiate(const ObjectTemplate* t, Object* parent) {
    if (!t) return nullptr;
    std::string p = t->path.rfind("code:", 0) == 0 ? t->path.substr(5) : t->path;
    Object* o = Build(*t, parent, p, true);
    // Set before activation, so hooks run by SetActive can already see it; for a template made in
    // code, "code:bullet" has become "bullet" here.
    o->templatePath_ = p;
    o->SetActive(t->active);
    return o;
}

Object* Resources::Instantiate(const std::string& path, Object* parent) {
    // The local share keeps the template alive through the build even if code run meanwhile clears
    // the cache.
    auto t = LoadTemplate(path);
    return t ? Instantiate(t.get(), parent) : nullptr;
}

} // namespace engine
