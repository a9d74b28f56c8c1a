/*
 * Builds AnimatorController objects from JSON and hands them out as shared pointers to const. Load
 * fetches the text of a controller, FromText parses it, and FromJson checks it and fills the
 * result; a null pointer travels back up when one of these steps fails. Names are turned into
 * vector indices while parsing, through AnimatorStringToHash and the Find methods. That fixes the
 * order of work: parameters before states, and all states before the transitions that point at
 * them. A bad entry is dropped or given a fallback value, so the rest still loads.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Resources.h"

namespace engine {

int AnimatorStringToHash(const std::string& name) {
    // FNV-1a, 32 bits.
    uint32_t h = 2166136261u;
    // Reading the bytes as unsigned char keeps values above 127 from being sign-extended before
    // the xor, so the hash does not depend on whether char is signed.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // Hashes in the upper half of the range come out negative: "a" gives 3826002220, returned as
    // -468965076. The sign therefore says nothing about whether a name is valid.
    return static_cast<int>(h);
}

// Linear search that returns the first match, or -1. Conditions and speed parameters store the
// returned index, so the vector must not be reordered once they have been resolved.
int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int nameHash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

namespace {

// A value of the wrong type is treated like a missing one, so the default is returned and nothing
// is thrown. Searching a JSON value that is not an object finds nothing, so a stray number in a
// list also reads as defaults.
float Num(const nlohmann::json& j, const char* key, float def) {
    auto it = j.find(key);
    return (it != j.end() && it->is_number()) ? it->get<float>() : def;
}
std::string Str(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return (it != j.end() && it->is_string()) ? it->get<std::string>() : std::string();
}
bool Bool(const nlohmann::json& j, const char* key, bool def) {
    auto it = j.find(key);
    return (it != j.end() && it->is_boolean()) ? it->get<bool>() : def;
}

// Matching is case-sensitive. On an unknown mode, out keeps its old value, so the caller has to
// check the result.
bool ParseMode(const std::string& m, AnimatorConditionMode& out) {
    static const std::map<std::string, AnimatorConditionMode> modes{
        {"if", AnimatorConditionMode::If},         {"ifNot", AnimatorConditionMode::IfNot},
        {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
        {"equals", AnimatorConditionMode::Equals}, {"notEqual", AnimatorConditionMode::NotEqual}};
    auto it = modes.find(m);
    if (it == modes.end()) return false;
    out = it->second;
    return true;
}

} // namespace

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& j,
                                                                       const std::string& name) {
    const std::string tag = "[Animator] " + name + ": ";
    // The order of these tests matters: indexing a const JSON object by a key it lacks is
    // undefined, so contains has to come before j["states"].
    if (!j.is_object() || !j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
        Console::Error(tag + "not a controller (no states)");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    if (auto it = j.find("parameters"); it != j.end() && it->is_array()) {
        for (auto& p : *it) {
            AnimatorParameter ap;
            ap.name = Str(p, "name");
            std::string type = Str(p, "type");
            if (ap.name.empty()) {
                Console::Error(tag + "parameter without a name skipped");
                continue;
            }
            ap.hash = AnimatorStringToHash(ap.name);
            if (type == "trigger") ap.type = AnimatorParameterType::Trigger;
            else if (type == "bool") ap.type = AnimatorParameterType::Bool;
            else if (type == "int") ap.type = AnimatorParameterType::Int;
            else if (type == "float") ap.type = AnimatorParameterType::Float;
            else {
                Console::Error(tag + "parameter \"" + ap.name + "\" has unknown type \"" + type + "\"; skipped");
                continue;
            }
            // The default is read in every form, whatever the type. A default of 2.5 gives 2.5 as
            // float and 3 as int, while true sets only the bool and leaves both numbers at 0.
            ap.defaultFloat = Num(p, "default", 0);
            ap.defaultInt = static_cast<int>(std::lround(Num(p, "default", 0)));
            ap.defaultBool = Bool(p, "default", false);
            // Duplicates are found by hash, the same key that later lookups use, so each stored
            // parameter can be reached by its own hash.
            if (c->FindParameter(ap.hash) >= 0) {
                Console::Error(tag + "parameter \"" + ap.name + "\" given twice; the first is kept");
                continue;
            }
            c->parameters.push_back(ap);
        }
    }
    // States first (transitions name them).
    const auto& states = j["states"];
    for (auto& s : states) {
        AnimatorState st;
        st.name = Str(s, "name");
        if (st.name.empty()) {
            Console::Error(tag + "state without a name skipped");
            continue;
        }
        st.nameHash = AnimatorStringToHash(st.name);
        st.tag = Str(s, "tag");
        st.tagHash = st.tag.empty() ? 0 : AnimatorStringToHash(st.tag);
        st.length = Num(s, "length", 1);
        // Writing the test as !(length > 0) also catches NaN, for which each comparison is false.
        // Users of the clip divide by the length and take remainders with it, so it must be
        // positive and finite.
        if (!(st.length > 0) || !std::isfinite(st.length)) {
            Console::Error(tag + "state \"" + st.name + "\" has a bad length; 1 s used");
            st.length = 1;
        }
        st.speed = Num(s, "speed", 1);
        if (!std::isfinite(st.speed)) st.speed = 1;
        st.loop = Bool(s, "loop", false);
        std::string sp = Str(s, "speedParameter");
        if (!sp.empty()) {
            // Works only because the parameters are already loaded. A parameter of another type is
            // refused as well, so a stored index other than -1 points at a float parameter.
            st.speedParameter = c->FindParameter(AnimatorStringToHash(sp));
            if (st.speedParameter < 0 || c->parameters[st.speedParameter].type != AnimatorParameterType::Float) {
                Console::Error(tag + "state \"" + st.name + "\" names no float parameter \"" + sp + "\"");
                st.speedParameter = -1;
            }
        }
        if (auto it = s.find("events"); it != s.end() && it->is_array())
            for (auto& e : *it) {
                AnimationEventDef ev;
                ev.time = Num(e, "time", 0);
                ev.function = Str(e, "function");
                ev.intParameter = static_cast<int>(std::lround(Num(e, "int", 0)));
                ev.floatParameter = Num(e, "float", 0);
                ev.stringParameter = Str(e, "string");
                if (ev.function.empty() || !std::isfinite(ev.time)) {
                    Console::Error(tag + "event without a function in state \"" + st.name + "\" skipped");
                    continue;
                }
                // An event past the end would not be reached in playback, so it is pulled in: time
                // 1.5 in a clip of 1 s becomes 1.0.
                ev.time = std::clamp(ev.time, 0.0f, st.length);
                st.events.push_back(ev);
            }
        // The stable sort keeps events with equal times in file order, which is also the order in
        // which they are sent.
        std::stable_sort(st.events.begin(), st.events.end(),
                         [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.time < b.time; });
        if (auto it = s.find("frames"); it != s.end() && it->is_array())
            for (auto& f : *it) {
                SpriteFrame fr{Num(f, "time", 0), Str(f, "sprite")};
                if (fr.sprite.empty()) continue;
                st.frames.push_back(fr);
            }
        std::stable_sort(st.frames.begin(), st.frames.end(),
                         [](const SpriteFrame& a, const SpriteFrame& b) { return a.time < b.time; });
        // The check comes before the push, so a repeated name takes no index and the earlier state
        // keeps its place.
        if (c->FindState(st.nameHash) >= 0) {
            Console::Error(tag + "state \"" + st.name + "\" given twice; the first is kept");
            continue;
        }
        c->states.push_back(std::move(st));
    }
    if (c->states.empty()) {
        Console::Error(tag + "no usable state");
        return nullptr;
    }
    // Shared by the states' own lists and the any-state list; from is used only in messages. It
    // needs the complete state list, because a transition may name a state that stands later in
    // the file.
    auto readTransitions = [&](const nlohmann::json& arr, std::vector<AnimatorTransition>& out, const std::string& from) {
        if (!arr.is_array()) return;
        for (auto& t : arr) {
            AnimatorTransition tr;
            std::string to = Str(t, "to");
            tr.to = c->FindState(AnimatorStringToHash(to));
            if (tr.to < 0) {
                Console::Error(tag + "transition from " + from + " to unknown state \"" + to + "\" skipped");
                continue;
            }
            tr.hasExitTime = Bool(t, "hasExitTime", false);
            tr.exitTime = Num(t, "exitTime", 1);
            tr.canTransitionToSelf = Bool(t, "canTransitionToSelf", false);
            // One bad condition discards the whole transition. Dropping just that condition would
            // let the transition fire more easily than the data says. The flag is needed because
            // break leaves only the inner loop.
            bool ok = true;
            if (auto it = t.find("conditions"); it != t.end() && it->is_array())
                for (auto& cj : *it) {
                    AnimatorCondition cond;
                    std::string p = Str(cj, "param");
                    cond.param = c->FindParameter(AnimatorStringToHash(p));
                    if (cond.param < 0 || !ParseMode(Str(cj, "mode"), cond.mode)) {
                        Console::Error(tag + "bad condition on \"" + p + "\" in a transition from " + from);
                        ok = false;
                        break;
                    }
                    cond.threshold = Num(cj, "threshold", 0);
                    tr.conditions.push_back(cond);
                }
            if (!ok) continue;
            // With no condition and no exit time, nothing would hold this transition back, so it
            // is refused.
            if (tr.conditions.empty() && !tr.hasExitTime) {
                Console::Error(tag + "transition from " + from + " to \"" + to + "\" has neither conditions nor exit time; skipped");
                continue;
            }
            out.push_back(std::move(tr));
        }
    };
    // Walks the JSON states again, with si counting those that were kept. For the names A, A, B
    // the stored indices are A=0 and B=1: the first A matches 0, the second A still finds 0 while
    // si is 1 and is passed over, then B matches 1. The skipping here must agree with the first
    // pass, or transitions would land on the wrong state.
    size_t si = 0;
    for (auto& s : states) {
        std::string n = Str(s, "name");
        int idx = c->FindState(AnimatorStringToHash(n));
        if (n.empty() || idx != static_cast<int>(si)) continue;
        if (auto it = s.find("transitions"); it != s.end()) readTransitions(*it, c->states[si].transitions, "\"" + n + "\"");
        ++si;
    }
    if (auto it = j.find("anyState"); it != j.end()) readTransitions(*it, c->anyState, "any state");
    // An unknown name leaves defaultState at 0, which is a valid index because an empty state list
    // has already been rejected.
    std::string def = Str(j, "defaultState");
    if (!def.empty()) {
        int d = c->FindState(AnimatorStringToHash(def));
        if (d < 0) Console::Error(tag + "default state \"" + def + "\" does not exist; the first state is used");
        else c->defaultState = d;
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromText(const std::string& text,
                                                                       const std::string& name) {
    // The false argument turns exceptions off, so malformed text yields a discarded value that is
    // tested next.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Console::Error("[Animator] " + name + ": not JSON");
        return nullptr;
    }
    return FromJson(j, name);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    static std::string cacheRoot;
    // Cached entries belong to one resource root. When the root changes they are all dropped,
    // though controllers still held elsewhere live on through their shared pointers.
    if (cacheRoot != Resources::Root()) {
        cache.clear();
        cacheRoot = Resources::Root();
    }
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto text = Resources::LoadText("animators/" + path + ".json");
    std::shared_ptr<const AnimatorController> c;
    if (!text) Console::Error("[Animator] No controller at animators/" + path + ".json");
    else c = FromText(*text, path);
    // Failures are stored too, as null, so a missing or malformed controller is read and logged
    // once and not on each request. It is tried again only after the root changes.
    cache[path] = c;
    return c;
}

} // namespace engine
