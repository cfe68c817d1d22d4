/*
 * Absolute font paths as compile-time constants: four DejaVu Sans files, one for each mix of bold
 * and italic, and a single wqy-microhei collection for CJK text with no separate styled files.
 */
#pragma once
#include <string_view>

namespace engine::render_names {

inline constexpr std::string_view kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr std::string_view kLatinBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr std::string_view kLatinItalicFont =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
inline constexpr std::string_view kLatinBoldItalicFont =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";
inline constexpr std::string_view kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

} // namespace engine::render_names
