/*
 * Keeps one lazily built Mersenne Twister with its seed and turns its output into bounded numbers,
 * shuffled indexes and circle points. The draws made here share one sequence, so adding, dropping
 * or reordering one changes the results that follow it for a given seed.
 */
#include "foundation/util/RandomUtils.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "foundation/core/Log.h"

namespace {
struct GeneratorState {
    std::mt19937_64 rand;
    // Stored because the engine cannot give its seed back; it stays the starting value however
    // many numbers are drawn.
    uint64_t seed;
    GeneratorState() {
        std::random_device rd;
        // Two 32-bit device values fill the 64 bits; the clock makes runs differ even where the
        // device is deterministic.
        seed = (uint64_t(rd()) << 32) ^ uint64_t(rd()) ^
               uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        rand.seed(seed);
    }
};
// Built on first use, so static initialisers in other files can already draw.
GeneratorState& State() {
    static GeneratorState s;
    return s;
}
} // namespace

std::function<int()> RandomUtils::runeTypeProvider;

void RandomUtils::Seed(uint64_t seed) {
    State().seed = seed;
    State().rand.seed(seed);
}

uint64_t RandomUtils::CurrentSeed() { return State().seed; }
std::mt19937_64& RandomUtils::Generator() { return State().rand; }

double RandomUtils::NextDouble() {
    // 53 random bits: uniform in [0, 1).
    return double(Generator()() >> 11) * (1.0 / 9007199254740992.0);
}

float RandomUtils::Range(float inclusiveMin, float inclusiveMax) {
    // Equal, reversed or NaN bounds give the minimum and take no number from the generator.
    if (!(inclusiveMin < inclusiveMax)) return inclusiveMin;
    double u = NextDouble();
    return float(double(inclusiveMin) + u * (double(inclusiveMax) - double(inclusiveMin)));
}

int RandomUtils::Range(int inclusiveMin, int exclusiveMax) {
    if (inclusiveMin >= exclusiveMax) return inclusiveMin;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int64_t> d(inclusiveMin, int64_t(exclusiveMax) - 1);
    return int(d(Generator()));
}

int RandomUtils::Next(int maxValue) {
    if (maxValue <= 0) {
        if (maxValue < 0) Log::Error("[Random] Next with a negative bound: " + std::to_string(maxValue));
        return 0;
    }
    return Range(0, maxValue);
}

bool RandomUtils::GetBool(float rate) { return Range(0.0f, 1.0f) < rate; }

std::vector<int> RandomUtils::GetRandomIndexList(int count) {
    std::vector<int> result;
    if (count <= 0) return result;
    std::vector<int> pool(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) pool[size_t(i)] = i;
    result.reserve(size_t(count));
    while (int(result.size()) < count) {
        // Draws without replacement: from {0, 1, 2}, position 1 yields 1 and leaves {0, 2}.
        // Erasing keeps the rest in order; swapping in the last element instead would change the
        // permutation a seed produces.
        int i = Range(0, int(pool.size()));
        result.push_back(pool[size_t(i)]);
        pool.erase(pool.begin() + i);
    }
    return result;
}

int RandomUtils::GetRandomRuneType() {
    if (runeTypeProvider) return runeTypeProvider();
    return Range(0, 12);
}

engine::Vec3 RandomUtils::RandomPointOnUnitCircle(float radius) {
    float a = Range(0.0f, 6.2831855f);
    float x = std::sin(a) * radius;
    float y = std::cos(a) * radius;
    // The point lies on the rim, with angle 0 at the top, and z follows y: radius 10 there gives
    // (0, 10, 1).
    return {x, y, y / 10.0f};
}

bool RandomUtils::EqualsIgnoreCase(const std::string& a, const std::string& b) {
    // Sizes are compared first because this form of std::equal reads as many characters from b as
    // a has. The casts matter since tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void RandomUtils::ReportEmptyEnum() { Log::Error("[Random] Every value of the enumeration is ignored"); }
