/*
 * Draws repeatable numbers from one shared engine and, apart from it, bytes from the operating
 * system. The int and float draws go through Next, so each call moves the same sequence on, and
 * the order of calls decides what a given seed yields.
 */
#include "engine/core/Random.h"

#include <fstream>

namespace engine {
namespace {
std::uint64_t g_seed = 1;
std::mt19937_64& Gen() {
    static std::mt19937_64 gen(g_seed);
    return gen;
}
} // namespace

void Random::Seed(std::uint64_t seed) {
    g_seed = seed;
    Gen().seed(seed);
}

std::uint64_t Random::CurrentSeed() { return g_seed; }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Widened first because the difference of two ints may not fit an int: -2000000000 to
    // 2000000000 spans 4000000000.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

float Random::Value() {
    // 24 bits so that 1.0 itself can come out.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

std::uint64_t Random::Next() { return Gen()(); }

std::mt19937_64& Random::Generator() { return Gen(); }

std::vector<std::uint8_t> Random::SecureBytes(size_t count) {
    std::vector<std::uint8_t> out(count);
    std::ifstream in("/dev/urandom", std::ios::binary);
    if (in) {
        in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
    }
    // A failed open and a short read both end here, and the whole buffer is filled again.
    if (!in) {
        std::random_device rd;
        for (auto& b : out) {
            b = static_cast<std::uint8_t>(rd());
        }
    }
    return out;
}

} // namespace engine
