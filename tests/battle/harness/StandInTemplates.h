#pragma once
// Templates of a test's own standing in for shipped ones (a bare hero, a plain effect) for as long
// as the object lives. Templates made in code outlive every battle and cache clear, so a stand-in
// left behind would change every later battle of the process; on leaving, the shipped templates
// are read again.
//
//   battletest::StandInTemplates bare;
//   bare.Add("Heros/hero_0_0", R"({"name":"hero","components":[{"type":"BaseHero"}]})");
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"

namespace battletest {

class StandInTemplates {
public:
    StandInTemplates() = default;
    ~StandInTemplates() {
        for (const std::string& path : paths_) engine::Resources::RemoveTemplate(path);
    }
    StandInTemplates(const StandInTemplates&) = delete;
    StandInTemplates& operator=(const StandInTemplates&) = delete;

    // `json` is a template as a prefab file holds it; a test's own text, so a bad one throws.
    StandInTemplates& Add(const std::string& path, const std::string& json) {
        auto t = engine::ObjectTemplate::FromJson(nlohmann::json::parse(json), path);
        if (!t) throw std::invalid_argument("stand-in template " + path + " does not parse");
        engine::Resources::AddTemplate(path, std::move(*t));
        paths_.push_back(path);
        return *this;
    }

private:
    std::vector<std::string> paths_;
};

} // namespace battletest
