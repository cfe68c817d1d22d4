/*
 * Turns JSON values into text and words the log lines that the header's templates write when a
 * conversion fails.
 */
#include "sdk/JsonUtil.h"

#include "engine/core/Log.h"

std::string JsonUtil::Dump(const Json& j, bool prettyPrint) {
    try {
        return j.dump(prettyPrint ? 2 : -1, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception& e) {
        // No file name is known here, so the log line starts with empty brackets.
        WriteFailed({}, e.what());
        return {};
    }
}

void JsonUtil::ReadFailed(std::string_view fileName, const char* what) {
    // Goes through the SDK's info log, which also writes in release builds, unlike its warnings.
    Log::i(std::string(fileName) + std::string(SdkNames::kFromJsonFailed) + what);
}

void JsonUtil::WriteFailed(std::string_view fileName, const char* what) {
    engine::Log::Error("[" + std::string(fileName) + "]" + std::string(SdkNames::kToJsonFailed) + what);
}

void JsonUtil::EngineReadFailed(const char* what) {
    engine::Log::Error(std::string(SdkNames::kFromJsonFailed) + what);
}

void JsonUtil::EngineWriteFailed(const char* what) {
    engine::Log::Error(std::string(SdkNames::kToJsonFailed) + what);
}

void JsonUtil::MemberMistyped(std::string_view where, std::string_view key, const char* what) {
    engine::Log::Warning("JsonUtil: member \"" + std::string(key) + "\"" +
                         (where.empty() ? std::string() : " of " + std::string(where)) +
                         " has the wrong kind (" + what + "); default kept");
}
