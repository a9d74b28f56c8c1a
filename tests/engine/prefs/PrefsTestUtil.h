/*
 * Helpers shared by the preference tests: a fixture with a folder for each test, raw file access
 * for planting and comparing bytes, and a variant that can hold a value of each stored type.
 * SetValue and GetValue turn the variant into the matching typed call, so one table of cases can
 * run against any store class with the same methods. SameValue then compares what came back, type
 * included.
 */
#pragma once
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>

namespace prefs_test {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class TempDirTest : public ::testing::Test {
protected:
    // Builds the folder name from process id, suite and test name, so that tests running in
    // parallel do not meet. Parameterised names contain slashes, which would otherwise become
    // nested folders. An earlier process with the same id may have left a folder behind, so it is
    // removed first.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = fs::temp_directory_path() / ("gw_prefs_" + std::to_string(getpid()) + "_" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code the removal reports failure instead of throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Only builds the path; nothing is created on disk.
    fs::path File(const std::string& name = "prefs.sqlite") const { return dir_ / name; }

    fs::path dir_;
};

// A file that cannot be opened reads as an empty string, so callers may ask for a journal that
// does not exist.
inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content. Empty bytes still create the file, with length zero.
inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

using Value = std::variant<std::string, int32_t, int64_t, float, bool>;

// Same value, floats compared bit for bit (NaN and -0 included).
inline bool SameValue(const Value& a, const Value& b) {
    // The type counts as well: an int32 5 and an int64 5 are different values here.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        // With == a NaN would differ from itself, and -0.0 would equal 0.0, hiding a lost sign.
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

inline std::string Describe(const Value& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            // Strings are described by length, as they may hold binary data or 200000 characters.
            if constexpr (std::is_same_v<T, std::string>) return "string(" + std::to_string(x.size()) + " bytes)";
            else if constexpr (std::is_same_v<T, bool>) return x ? "true" : "false";
            else return std::to_string(x);
        },
        v);
}

// Sets and reads a Value through any store with the typed API.
template <typename Store>
void SetValue(Store& s, const std::string& key, const Value& v) {
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            // The branch is chosen at compile time from the exact type, so no value is converted
            // on its way to a setter.
            if constexpr (std::is_same_v<T, std::string>) s.SetString(key, x);
            else if constexpr (std::is_same_v<T, int32_t>) s.SetInt(key, x);
            else if constexpr (std::is_same_v<T, int64_t>) s.SetInt64(key, x);
            else if constexpr (std::is_same_v<T, float>) s.SetFloat(key, x);
            else s.SetBool(key, x);
        },
        v);
}

// Reads `key` with the type of `like`, passing `like` as the default.
template <typename Store>
Value GetValue(Store& s, const std::string& key, const Value& like) {
    // The lambda names Value as its return type because std::visit needs the same result type for
    // each alternative.
    return std::visit(
        [&](const auto& x) -> Value {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::string>) return s.GetString(key, x);
            else if constexpr (std::is_same_v<T, int32_t>) return s.GetInt(key, x);
            else if constexpr (std::is_same_v<T, int64_t>) return s.GetInt64(key, x);
            else if constexpr (std::is_same_v<T, float>) return s.GetFloat(key, x);
            else return s.GetBool(key, x);
        },
        like);
}

struct Case {
    std::string key;
    Value value;
};

// Values that stress each type's edges, under keys that stress the key column.
inline std::vector<Case> RoundTripCases() {
    // The length is required: built from the literal alone, the string would end at the zero byte
    // after 'a'. The key with a zero byte below passes 7 for the same reason.
    std::string binary("a\0b\xff\xfe\x01", 6);
    // The UTF-8 text is split before "e " because a hex escape takes in all hex digits that
    // follow, so the 'e' would become part of it. The key with the quote and the SQL text must
    // come back as plain data.
    return {
        {"str.empty", std::string()},
        {"str.plain", std::string("hello")},
        {"str.utf8", std::string("Gr\xc3\xbc\xc3\x9f" "e \xe6\x97\xa5\xe6\x9c\xac")},
        {"str.binary", binary},
        {"str.large", std::string(200000, 'x')},
        {"str.json", std::string(R"({"i":1,"q":[1,2],"t":"a'b\"c"})")},
        {"int.zero", int32_t{0}},
        {"int.neg", int32_t{-1}},
        {"int.min", INT32_MIN},
        {"int.max", INT32_MAX},
        {"int64.min", INT64_MIN},
        {"int64.max", INT64_MAX},
        {"int64.time", int64_t{1735689600123}},
        {"float.half", 1.5f},
        {"float.negzero", -0.0f},
        {"float.nan", std::nanf("")},
        {"float.inf", INFINITY},
        {"float.neginf", -INFINITY},
        {"float.denorm", 1e-45f},
        {"float.max", 3.4028235e38f},
        {"bool.true", true},
        {"bool.false", false},
        {"", std::string("empty key")},
        {"a'); DROP TABLE prefs; --", int32_t{7}},
        {"key with spaces and \xe2\x9c\x93", int64_t{-42}},
        {std::string("nul\0key", 7), std::string("nul key value")},
    };
}

} // namespace prefs_test
