#pragma once
// The one source of randomness of the game: one generator for the whole run, seeded once from a
// varying source unless Seed() fixes it (a replayable battle). Ranges, chance rolls, picks from
// lists and enumerations, random orders, weighted choices and points on a circle.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

// An entry of a weighted choice.
class IRateData {
public:
    virtual ~IRateData() = default;
    virtual float GetRate() const = 0;
    virtual void SetRate(float rate) = 0;
    virtual int GetWeight() const = 0;
};

// The values and names of an enumeration, for RandomEnumValue and GetEnumValues. Specialise
// EnumInfo<T>::Values() for each enumeration drawn this way.
template <class T>
struct EnumInfo;

class RandomUtils {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();
    static std::mt19937_64& Generator();

    static float Range(float inclusiveMin, float inclusiveMax);
    static int Range(int inclusiveMin, int exclusiveMax);
    static int Next(int maxValue);
    static double NextDouble();
    static bool GetBool(float rate);
    static std::vector<int> GetRandomIndexList(int count);

    template <class T>
    static std::vector<T> GetRandomList(const std::vector<T>* list) {
        std::vector<T> out;
        if (!list || list->empty()) return out;
        auto order = GetRandomIndexList(int(list->size()));
        out.reserve(order.size());
        for (int i : order) out.push_back((*list)[size_t(i)]);
        return out;
    }
    template <class T>
    static std::vector<T> GetRandomList(const std::vector<T>& list) { return GetRandomList(&list); }

    // A uniformly chosen element; nothing (nullptr) for a missing or empty list.
    template <class T>
    static const T* Random(const std::vector<T>* list) {
        if (!list || list->empty()) return nullptr;
        return &(*list)[size_t(Next(int(list->size())))];
    }
    // Only the first maxValue elements can come out (-1: all). A maxValue beyond the list is
    // limited to it.
    template <class T>
    static const T* Random(const std::vector<T>* list, int maxValue) {
        if (!list || list->empty()) return nullptr;
        int n = int(list->size());
        if (maxValue < 0 || maxValue > n) maxValue = n;
        return &(*list)[size_t(Next(maxValue))];
    }

    // Values in ascending order (negative values last), without "None" and "Random".
    template <class T>
    static std::vector<T> GetEnumValues() {
        std::vector<T> out;
        for (auto& [v, name] : Sorted<T>())
            if (!EqualsIgnoreCase(name, "None") && !EqualsIgnoreCase(name, "Random")) out.push_back(v);
        return out;
    }
    // A uniformly chosen value not named like any of itemIgnores. Every value ignored: the
    // first value, with an error line.
    template <class T>
    static T RandomEnumValue(const std::vector<T>& itemIgnores) {
        auto all = Sorted<T>();
        std::vector<T> kept;
        for (auto& [v, name] : all) {
            bool ignored = false;
            for (T ig : itemIgnores)
                if (EqualsIgnoreCase(NameOf<T>(ig), name)) ignored = true;
            if (!ignored) kept.push_back(v);
        }
        if (kept.empty()) {
            ReportEmptyEnum();
            return all.empty() ? T{} : all.front().first;
        }
        return kept[size_t(Range(0, int(kept.size())))];
    }

    template <class T>
    static float WeightSum(const std::vector<T*>& list) {
        float sum = 0;
        for (T* e : list)
            if (e) sum += float(e->GetWeight());
        return sum;
    }
    template <class T>
    static void CalculateRate(const std::vector<T*>& list) {
        float sum = WeightSum(list);
        for (T* e : list)
            if (e) e->SetRate(float(e->GetWeight()) / sum);
    }
    // An entry with probability proportional to its weight. Entries of weight 0 never come out;
    // nothing when no entry has a positive weight.
    template <class T>
    static T* RandomRate(const std::vector<T*>* list) {
        if (!list) return nullptr;
        CalculateRate(*list);
        float r = Range(0.0f, 1.0f);
        float s = 0;
        T* last = nullptr;
        for (T* e : *list) {
            if (!e || e->GetWeight() <= 0) continue;
            s += e->GetRate();
            last = e;
            if (s >= r) return e;
        }
        return last; // rounding left the sum just below the draw
    }
    // An entry by integer weight: each entry gets exactly as many of the draws 0 .. total-1 as
    // its weight. When no entry has a positive weight the first entry comes out.
    template <class T>
    static T* RandomWeight(const std::vector<T*>* list) {
        if (!list || list->empty()) return nullptr;
        int m = int(WeightSum(*list));
        if (m <= 0) return list->front();
        int r = Next(m);
        int s = 0;
        for (T* e : *list) {
            if (!e) continue;
            s += e->GetWeight();
            if (s > r) return e;
        }
        return nullptr;
    }

    // A rune kind (0 - 11) by the drop rates of the rune-rate table, through the provider that
    // the static data installs; uniformly over the twelve kinds until then.
    static std::function<int()> runeTypeProvider;
    static int GetRandomRuneType();

    static engine::Vec3 RandomPointOnUnitCircle(float radius);

private:
    static bool EqualsIgnoreCase(const std::string& a, const std::string& b);
    static void ReportEmptyEnum();
    template <class T>
    static std::vector<std::pair<T, std::string>> Sorted() {
        std::vector<std::pair<T, std::string>> v = EnumInfo<T>::Values();
        std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
            auto ka = int64_t(a.first), kb = int64_t(b.first);
            bool na = ka < 0, nb = kb < 0;
            if (na != nb) return !na; // negative values last
            return ka < kb;
        });
        return v;
    }
    template <class T>
    static std::string NameOf(T value) {
        for (auto& [v, name] : EnumInfo<T>::Values())
            if (v == value) return name;
        return std::to_string(int64_t(value));
    }
};
