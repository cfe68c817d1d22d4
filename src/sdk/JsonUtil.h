#pragma once
#include "engine/core/Reflection.h"
#include "sdk/Log.h"
#include "sdk/SdkNames.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// JSON text to records and back. Nothing here throws: bad input gives no value (std::nullopt) or the
// empty text, with a log line naming the file.
//
// FromJson/ToJson run on the JSON library: a record type converts through its nlohmann to_json/from_json
// (write from_json with ReadMember, so a missing or mistyped member keeps its default).
// FromJson_Engine/ToJson_Engine run on the engine's record reader and writer (types with Reflect).
class JsonUtil {
public:
    using Json = nlohmann::json;

    // Empty text: a development warning and nothing. Text that does not read as a T: an info line
    // starting with fileName, and nothing. The JSON literal null also gives nothing.
    template <typename T>
    [[nodiscard]] static std::optional<T> FromJson(std::string_view json, std::string_view fileName = {});

    // Compact unless prettyPrint (then indented by two). Text that is not valid UTF-8 is written with
    // U+FFFD in place of the bad bytes. A conversion failure is logged and gives the empty text.
    template <typename T>
    [[nodiscard]] static std::string ToJson(const T& obj, bool prettyPrint = false,
                                            std::string_view fileName = {});
    // A null object: a development warning and the empty text.
    template <typename T>
    [[nodiscard]] static std::string ToJson(const T* obj, bool prettyPrint = false,
                                            std::string_view fileName = {});

    template <typename T>
    [[nodiscard]] static std::optional<T> FromJson_Engine(std::string_view json);
    template <typename T>
    [[nodiscard]] static std::string ToJson_Engine(const T& obj, bool prettyPrint = false);
    template <typename T>
    [[nodiscard]] static std::string ToJson_Engine(const T* obj, bool prettyPrint = false);

    // Never throws.
    [[nodiscard]] static std::string Dump(const Json& j, bool prettyPrint);

    // Checked reading for from_json functions: copies obj[key] into out when it is there and of a
    // kind that converts; a missing member keeps out silently, a mistyped one keeps it with a warning
    // that names `where` and the key. Returns whether out was set.
    template <typename T>
    static bool ReadMember(const Json& obj, std::string_view key, T& out, std::string_view where = {});

private:
    static void ReadFailed(std::string_view fileName, const char* what);
    static void WriteFailed(std::string_view fileName, const char* what);
    static void EngineReadFailed(const char* what);
    static void EngineWriteFailed(const char* what);
    static void MemberMistyped(std::string_view where, std::string_view key, const char* what);
};

template <typename T>
std::optional<T> JsonUtil::FromJson(std::string_view json, std::string_view fileName) {
    if (json.empty()) {
        Log::w(SdkNames::kFromJsonEmpty);
        return std::nullopt;
    }
    try {
        Json j = Json::parse(json);
        if (j.is_null()) {
            return std::nullopt;
        }
        if constexpr (std::is_same_v<T, Json>) {
            return j;
        } else {
            return j.get<T>();
        }
    } catch (const std::exception& e) {
        ReadFailed(fileName, e.what());
        return std::nullopt;
    }
}

template <typename T>
std::string JsonUtil::ToJson(const T& obj, bool prettyPrint, std::string_view fileName) {
    try {
        return Dump(Json(obj), prettyPrint);
    } catch (const std::exception& e) {
        WriteFailed(fileName, e.what());
        return {};
    }
}

template <typename T>
std::string JsonUtil::ToJson(const T* obj, bool prettyPrint, std::string_view fileName) {
    if (!obj) {
        Log::w(SdkNames::kToJsonNull);
        return {};
    }
    return ToJson(*obj, prettyPrint, fileName);
}

template <typename T>
std::optional<T> JsonUtil::FromJson_Engine(std::string_view json) {
    if (json.empty()) {
        Log::w(SdkNames::kFromJsonEngineEmpty);
        return std::nullopt;
    }
    try {
        Json j = Json::parse(json);
        T out{};
        engine::ReadContext ctx;
        ctx.source = "JsonUtil";
        if (!engine::Codec<T>::Read(j, out, ctx)) {
            EngineReadFailed("the text is not a record of this type");
            return std::nullopt;
        }
        if constexpr (requires { out.OnAfterDeserialize(); }) {
            out.OnAfterDeserialize();
        }
        return out;
    } catch (const std::exception& e) {
        EngineReadFailed(e.what());
        return std::nullopt;
    }
}

template <typename T>
std::string JsonUtil::ToJson_Engine(const T& obj, bool prettyPrint) {
    try {
        if constexpr (requires(T & t) { t.OnBeforeSerialize(); }) {
            T copy = obj;
            copy.OnBeforeSerialize();
            return Dump(engine::Codec<T>::Write(copy), prettyPrint);
        } else {
            return Dump(engine::Codec<T>::Write(obj), prettyPrint);
        }
    } catch (const std::exception& e) {
        EngineWriteFailed(e.what());
        return {};
    }
}

template <typename T>
std::string JsonUtil::ToJson_Engine(const T* obj, bool prettyPrint) {
    if (!obj) {
        Log::w(SdkNames::kToJsonEngineNull);
        return {};
    }
    return ToJson_Engine(*obj, prettyPrint);
}

template <typename T>
bool JsonUtil::ReadMember(const Json& obj, std::string_view key, T& out, std::string_view where) {
    if (!obj.is_object()) {
        return false;
    }
    auto it = obj.find(key);
    if (it == obj.end()) {
        return false;
    }
    try {
        T value = it->template get<T>();
        out = std::move(value);
        return true;
    } catch (const std::exception& e) {
        MemberMistyped(where, key, e.what());
        return false;
    }
}
