#pragma once
#include <string_view>

// Fixed names of the tutorial guide and the scratch cards: material properties and log lines.
namespace GuideNames {

inline constexpr std::string_view kCenter = "_Center";
inline constexpr std::string_view kSilder = "_Silder";
inline constexpr std::string_view kRendTex = "_RendTex";

inline constexpr std::string_view kLogInitClickTitle = "InitClick title";
inline constexpr std::string_view kLogGuideSaved = "引导 保存过 ";
inline constexpr std::string_view kLogAlreadyDone = "已经完成了:";

} // namespace GuideNames
