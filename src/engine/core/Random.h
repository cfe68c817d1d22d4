#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace engine {

// The one seedable generator of the process (--seed); tests and replays are deterministic with it.
class Random {
public:
    static void Seed(std::uint64_t seed);
    [[nodiscard]] static std::uint64_t CurrentSeed();
    // [min, maxExclusive); min when the range is empty.
    [[nodiscard]] static int Range(int min, int maxExclusive);
    // [min, max], both ends included.
    [[nodiscard]] static float Range(float min, float max);
    // [0, 1].
    [[nodiscard]] static float Value();
    [[nodiscard]] static std::uint64_t Next();
    [[nodiscard]] static std::mt19937_64& Generator();

    template <typename T>
    static void Shuffle(std::vector<T>& v) {
        // Fisher-Yates with our own draws so the order is the same on every standard library.
        for (size_t i = v.size(); i > 1; --i) {
            size_t j = static_cast<size_t>(Next() % i);
            std::swap(v[i - 1], v[j]);
        }
    }

    // Bytes from the operating system's secure source, not from the seeded generator.
    [[nodiscard]] static std::vector<std::uint8_t> SecureBytes(size_t count);
};

} // namespace engine
