#pragma once
// The art tables: which file of the art package stands for each of our resource paths. The
// package (pictures, sounds, music of its own) is read at run time from its data folder and is
// never part of the assets; where it is absent every path keeps its generated stand-in.
//
// Tables: every assets/art/*.csv. sounds.csv and music.csv map clip paths, every other table
// maps sprite paths. One row a path; lines that are empty or start with '#' are skipped:
//
//   path,side,files
//   Enemies/enemy_0/attack,enemy,units/orcs/grunt-attack-{1..4}.png;units/orcs/grunt.png
//
//   path   our resource path as the game asks for it (no extension, "/" separated)
//   side   optional: the side whose colour replaces the package's team-colour magenta
//          (a name of "sides" in the settings; empty keeps the picture as drawn)
//   files  one file or the frames of an animation in order, separated by ';'. "{a..b}"
//          stands for the numbers a to b in turn ("x-{1..3}.png" = x-1.png;x-2.png;x-3.png).
//          Files are relative to one of the package's folders of that kind (settings below);
//          absolute names and names with ".." are refused.
//
// A row for "P" with n frames also answers "P_0" .. "P_<n-1>" (the i-th frame), the names an
// animation clip gives its frames, unless a row of that exact name exists. A clip row uses its
// first file. Bad rows (too few columns, no path, no files, a refused file, a repeated path)
// get one tagged "[Art] " line each and are skipped; the rest of the table still counts.
//
// Settings: assets/settings/art.json
//   { "dataDir": "/usr/share/games/wesnoth/1.16",          the package's data folder
//     "imageFolders": ["data/core/images", "images"],      where sprite files are looked for, in order
//     "soundFolders": [...], "musicFolders": [...],
//     "teamColor": { "source": ["F49AC1", ...], "reference": "EC008C" },
//     "sides": { "player": "2A6FDB", "enemy": "C8302C", ... },
//     "facingRight": ["units"] }                            tables whose pictures face right (mirrored at load)
// The environment variable GW_ART_DIR, when set, replaces "dataDir".
//
// Header only, with no SDL, so the audio layer reads the same tables.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Resources.h"

namespace engine::art {

struct ArtRow {
    std::string path;
    std::string side;
    std::vector<std::string> files;
    std::string source; // table and line, for log lines
};

struct ArtSettings {
    std::string dataDir = "/usr/share/games/wesnoth/1.16";
    std::vector<std::string> imageFolders{"data/core/images", "images"};
    std::vector<std::string> soundFolders{"data/core/sounds", "sounds"};
    std::vector<std::string> musicFolders{"data/core/music"};
    std::vector<uint32_t> teamSource; // 0xRRGGBB values the package uses for team colour
    uint32_t teamReference = 0xEC008C;
    std::map<std::string, uint32_t> sides;
    // Sprite tables (by name, "units" for units.csv) whose pictures face right. A battle sprite
    // faces left until its renderer mirrors it (a unit walking right), so these are mirrored
    // when loaded.
    std::vector<std::string> facingRight;
};

// The table a row comes from ("units" for a row of art/units.csv).
inline std::string TableOf(const ArtRow& row) {
    std::string t = row.source.substr(0, row.source.find(':'));
    if (t.rfind("art/", 0) == 0) t = t.substr(4);
    if (t.size() > 4 && t.compare(t.size() - 4, 4, ".csv") == 0) t.resize(t.size() - 4);
    return t;
}

inline std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

inline std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(s);
    while (std::getline(in, cur, sep)) out.push_back(Trim(cur));
    if (!s.empty() && s.back() == sep) out.emplace_back();
    return out;
}

// "RRGGBB" or "#RRGGBB"; nothing for anything else.
inline std::optional<uint32_t> ParseHex(const std::string& text) {
    std::string s = Trim(text);
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    if (s.size() != 6) return std::nullopt;
    uint32_t v = 0;
    for (char c : s) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    return v;
}

// Expands "{a..b}" ranges (one per name, a <= b, at most 64 numbers); nothing when malformed.
inline std::optional<std::vector<std::string>> ExpandRange(const std::string& name) {
    auto open = name.find('{');
    if (open == std::string::npos) return std::vector<std::string>{name};
    auto close = name.find('}', open);
    auto dots = name.find("..", open);
    if (close == std::string::npos || dots == std::string::npos || dots > close) return std::nullopt;
    std::string a = name.substr(open + 1, dots - open - 1), b = name.substr(dots + 2, close - dots - 2);
    auto num = [](const std::string& t) -> int {
        if (t.empty() || t.size() > 3 || t.find_first_not_of("0123456789") != std::string::npos) return -1;
        return std::stoi(t);
    };
    int from = num(a), to = num(b);
    if (from < 0 || to < from || to - from >= 64) return std::nullopt;
    std::string head = name.substr(0, open), tail = name.substr(close + 1);
    if (tail.find('{') != std::string::npos) return std::nullopt;
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(head + std::to_string(i) + tail);
    return out;
}

inline bool SafeFile(const std::string& f) {
    if (f.empty() || f[0] == '/' || f.find('\\') != std::string::npos) return false;
    for (auto& part : Split(f, '/'))
        if (part.empty() || part == "..") return false;
    return true;
}

// Parses one table's text. Bad rows are logged and skipped; `into` keeps the first row of a path.
inline void ReadTable(const std::string& text, const std::string& source, std::map<std::string, ArtRow>& into) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    bool header = true;
    auto bad = [&](const std::string& why) {
        Console::Warning("[Art] " + source + ":" + std::to_string(n) + ": " + why + "; row skipped");
    };
    while (std::getline(in, line)) {
        ++n;
        std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        if (header) {
            header = false;
            if (t.rfind("path,", 0) == 0) continue;
        }
        auto cols = Split(t, ',');
        if (cols.size() < 3) { bad("expected path,side,files"); continue; }
        if (cols.size() > 3) { bad("too many columns"); continue; }
        ArtRow row;
        row.path = cols[0];
        row.side = cols[1];
        row.source = source + ":" + std::to_string(n);
        if (row.path.empty()) { bad("no path"); continue; }
        bool ok = true;
        for (auto& f : Split(cols[2], ';')) {
            if (f.empty()) continue;
            auto names = ExpandRange(f);
            if (!names) { bad("bad frame range \"" + f + "\""); ok = false; break; }
            for (auto& name : *names) {
                if (!SafeFile(name)) { bad("refused file name \"" + name + "\""); ok = false; break; }
                row.files.push_back(name);
            }
            if (!ok) break;
        }
        if (!ok) continue;
        if (row.files.empty()) { bad("no files for \"" + row.path + "\""); continue; }
        if (into.count(row.path)) { bad("\"" + row.path + "\" mapped twice (first row kept)"); continue; }
        into.emplace(row.path, std::move(row));
    }
}

// Reads the settings of the art package (assets/settings/art.json below the resource root);
// missing or bad members keep their defaults, with a tagged line for a bad file.
inline ArtSettings LoadSettings() {
    ArtSettings s;
    std::error_code ec;
    std::filesystem::path file = std::filesystem::path(Resources::Root()) / "settings" / "art.json";
    if (std::filesystem::is_regular_file(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        try {
            auto j = nlohmann::json::parse(text.str());
            auto str = [&](const char* k, std::string& out) {
                if (j.contains(k) && j[k].is_string()) out = j[k].get<std::string>();
            };
            auto list = [&](const char* k, std::vector<std::string>& out) {
                if (!j.contains(k) || !j[k].is_array()) return;
                out.clear();
                for (auto& e : j[k])
                    if (e.is_string() && SafeFile(e.get<std::string>())) out.push_back(e.get<std::string>());
            };
            str("dataDir", s.dataDir);
            list("imageFolders", s.imageFolders);
            list("soundFolders", s.soundFolders);
            list("musicFolders", s.musicFolders);
            list("facingRight", s.facingRight);
            if (j.contains("teamColor") && j["teamColor"].is_object()) {
                auto& tc = j["teamColor"];
                if (tc.contains("source") && tc["source"].is_array())
                    for (auto& e : tc["source"])
                        if (auto v = e.is_string() ? ParseHex(e.get<std::string>()) : std::nullopt) s.teamSource.push_back(*v);
                if (tc.contains("reference") && tc["reference"].is_string())
                    if (auto v = ParseHex(tc["reference"].get<std::string>())) s.teamReference = *v;
            }
            if (j.contains("sides") && j["sides"].is_object())
                for (auto& [name, v] : j["sides"].items()) {
                    auto c = v.is_string() ? ParseHex(v.get<std::string>()) : std::nullopt;
                    if (c) s.sides[name] = *c;
                    else Console::Warning("[Art] settings/art.json: side \"" + name + "\" has no colour \"RRGGBB\"");
                }
        } catch (const std::exception& e) {
            Console::Error(std::string("[Art] settings/art.json is not valid JSON, defaults used: ") + e.what());
        }
    }
    if (const char* env = std::getenv("GW_ART_DIR"); env && *env) s.dataDir = env;
    return s;
}

// Every table of one kind below <root>/art: the clip tables ("sounds", "music") by name, the
// sprite tables (kind "") as every other .csv, in name order.
inline std::map<std::string, ArtRow> LoadTables(const std::string& kind) {
    std::map<std::string, ArtRow> rows;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = fs::path(Resources::Root()) / "art";
    if (!fs::is_directory(dir, ec)) return rows;
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file(ec) || e.path().extension() != ".csv") continue;
        std::string stem = e.path().stem().string();
        bool clip = stem == "sounds" || stem == "music";
        if (kind.empty() ? !clip : stem == kind) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        ReadTable(ss.str(), "art/" + f.filename().string(), rows);
    }
    return rows;
}

// The row that answers `path` and the frame of it: the exact row (frame 0), else for
// "<P>_<i>" the i-th frame of row P. Null when no row answers.
inline const ArtRow* FindRow(const std::map<std::string, ArtRow>& rows, const std::string& path, int& frame) {
    frame = 0;
    auto it = rows.find(path);
    if (it != rows.end()) return &it->second;
    auto us = path.find_last_of('_');
    if (us == std::string::npos || us + 1 >= path.size() || path.size() - us > 4) return nullptr;
    std::string digits = path.substr(us + 1);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return nullptr;
    it = rows.find(path.substr(0, us));
    if (it == rows.end()) return nullptr;
    int i = std::stoi(digits);
    if (i >= static_cast<int>(it->second.files.size())) return nullptr;
    frame = i;
    return &it->second;
}

// The first existing file of `name` below the data folder's folders of one kind; empty if none.
inline std::string Locate(const std::string& dataDir, const std::vector<std::string>& folders, const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (auto& folder : folders) {
        fs::path p = fs::path(dataDir) / folder / name;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

inline bool PackagePresent(const std::string& dataDir) {
    std::error_code ec;
    return !dataDir.empty() && std::filesystem::is_directory(dataDir, ec);
}

} // namespace engine::art
