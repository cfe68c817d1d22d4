#pragma once
#include <string_view>

// Fixed names of the small widgets: child names and material properties that scene data and shaders
// rely on.
namespace WidgetNames {

// ProgressBar: the optional child whose image hides and shows with the bar.
inline constexpr std::string_view kMask = "Mask";

// Heat haze shader.
inline constexpr std::string_view kDistortionScrollX = "_DistortionScrollX";
inline constexpr std::string_view kDistortionScrollY = "_DistortionScrollY";
inline constexpr std::string_view kDistortionPower = "_DistortionPower";
// Screen snow shader.
inline constexpr std::string_view kSnowHeight = "_Height";
inline constexpr std::string_view kSnowWidth = "_Width";
inline constexpr std::string_view kSnowSpeed = "_Speed";
// Particle clip rectangle.
inline constexpr std::string_view kMinX = "_MinX";
inline constexpr std::string_view kMinY = "_MinY";
inline constexpr std::string_view kMaxX = "_MaxX";
inline constexpr std::string_view kMaxY = "_MaxY";

} // namespace WidgetNames
