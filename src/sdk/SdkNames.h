#pragma once
#include <string_view>

// Fixed names of the SDK layer: object names, paths and log texts, spelt exactly as the data, the logs
// and the native side expect them (the odd spellings are part of the contract).
namespace SdkNames {

// Objects.
inline constexpr std::string_view kSdkRoot = "Z_SDK";
inline constexpr std::string_view kLoom = "Loom";
inline constexpr std::string_view kGameDelayCallAction = "DelayCallAction";
inline constexpr std::string_view kSdkDelayCallAction = "[DelayCallAction]";
inline constexpr std::string_view kComponentSingletonRoot = "[ComponentSingelton]";
inline constexpr std::string_view kSingletonOfPrefix = "Singleton of ";
inline constexpr std::string_view kTimeManagerPath = "Z_SDK/TimeManager";

// Singleton kit.
inline constexpr std::string_view kNonPublicConstructorNotFound = "Non-Public Constructor() not found! in ";
inline constexpr std::string_view kMissingConstructor = "缺少构造函数   ";

// JsonUtil.
inline constexpr std::string_view kFromJsonEmpty = "--------JsonUtil.FormJson json string is NULL--------";
inline constexpr std::string_view kFromJsonFailed = "-----json字符串序列化为对象 异常-----";
inline constexpr std::string_view kToJsonNull = "--------JsonUtil.ToJson object is NULL--------";
inline constexpr std::string_view kToJsonFailed = "-----对象转成json字符串 异常-----";
inline constexpr std::string_view kFromJsonEngineEmpty =
    "--------JsonUtil.FromJson_Engine json string is NULL--------";
inline constexpr std::string_view kToJsonEngineNull = "--------JsonUtil.ToJson_Engine object is NULL--------";

// EngineExtensions and ExtendClass.
inline constexpr std::string_view kChildNotFound = "cann't find child transform {0} in {1}";
inline constexpr std::string_view kComponentIsNull = "Component is null, type = ";
inline constexpr std::string_view kRandomValueBadList = "==数组长度不够或者为空";

} // namespace SdkNames
