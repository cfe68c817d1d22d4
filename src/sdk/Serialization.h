#pragma once
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Wraps a list or a map so that the engine's record writer, which handles only records, can write and
// read it (JsonUtil::ToJson_Engine / FromJson_Engine).
template <typename... Ts>
class Serialization;

template <typename T>
class Serialization<T> {
public:
    Serialization() = default;
    explicit Serialization(std::vector<T> t) : target(std::move(t)) {}

    static void Reflect(engine::TypeBuilder<Serialization>& t) { t.Field("target", &Serialization::target); }

    [[nodiscard]] const std::vector<T>& ToList() const { return target; }

    std::vector<T> target;
};

// A map written as two parallel lists, keys and values.
template <typename TKey, typename TValue>
class Serialization<TKey, TValue> {
public:
    Serialization() = default;
    explicit Serialization(std::map<TKey, TValue> t) : target(std::move(t)) {}

    static void Reflect(engine::TypeBuilder<Serialization>& t) {
        t.Field("keys", &Serialization::keys);
        t.Field("values", &Serialization::values);
    }

    [[nodiscard]] const std::map<TKey, TValue>& ToDictionary() const { return target; }

    // Before the record is written: the lists from the map, in the map's order.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [k, v] : target) {
            keys.push_back(k);
            values.push_back(v);
        }
    }

    // After the record was read: the map from the lists, cut to the shorter one. A key that comes twice
    // keeps its first value, with a warning.
    void OnAfterDeserialize() {
        target.clear();
        size_t n = std::min(keys.size(), values.size());
        for (size_t i = 0; i < n; ++i) {
            if (!target.emplace(keys[i], values[i]).second) {
                engine::Log::Warning("Serialization: key number " + std::to_string(i) +
                                     " repeats an earlier key; its value is ignored");
            }
        }
    }

    std::vector<TKey> keys;
    std::vector<TValue> values;
    std::map<TKey, TValue> target; // not written itself
};
