#pragma once
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

// The SDK's log front. `i` always writes; `w`, `e` and `report` write only in development builds.
// Safe from any thread. Each takes one value and writes it as text.
class Log {
public:
    // Where "development build" comes from (the platform's debug flag). Until one is set, every build
    // counts as a release build. It is asked on the main thread only; workers get its last answer.
    using DebugFlag = bool (*)();
    static void SetDebugFlag(DebugFlag flag);
    [[nodiscard]] static bool IsDebug();

    template <typename T>
    static void i(const T& message) {
        engine::Log::Info(ToText(message));
    }
    template <typename T>
    static void w(const T& message) {
        if (IsDebug()) {
            engine::Log::Warning(ToText(message));
        }
    }
    template <typename T>
    static void e(const T& message) {
        if (IsDebug()) {
            engine::Log::Error(ToText(message));
        }
    }
    template <typename T>
    static void report(const T& message) {
        if (IsDebug()) {
            e(message);
        }
    }

    template <typename T>
    [[nodiscard]] static std::string ToText(const T& value);
};

template <typename T>
std::string Log::ToText(const T& value) {
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return "Null";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        if constexpr (std::is_pointer_v<std::decay_t<T>>) {
            if (value == nullptr) {
                return "Null";
            }
        }
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return engine::FormatFloat(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}
