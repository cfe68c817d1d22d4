/*
 * Converts ad sources to and from their names and lists them, with one table behind all three
 * functions. A source added to the enumeration needs a row here too, or it prints as a number,
 * cannot be parsed and is absent from the list.
 */
#include "platform/ads/ADTYPE.h"

#include <array>
#include <utility>

namespace {
// The row order becomes the order of AllAdTypes, so rows must stay ascending. The size must match
// too: a spare slot would read as A_Auto with an empty name.
constexpr std::array<std::pair<ADTYPE, std::string_view>, 14> kNames{{
    {ADTYPE::A_Auto, "A_Auto"},
    {ADTYPE::A_OPPO, "A_OPPO"},
    {ADTYPE::A_VIVO, "A_VIVO"},
    {ADTYPE::A_GDT, "A_GDT"},
    {ADTYPE::A_M4399, "A_M4399"},
    {ADTYPE::A_TTAd, "A_TTAd"},
    {ADTYPE::A_Admob, "A_Admob"},
    {ADTYPE::A_EngineAd, "A_EngineAd"},
    {ADTYPE::A_VungleAd, "A_VungleAd"},
    {ADTYPE::A_QRV, "A_QRV"},
    {ADTYPE::A_FaceBook, "A_FaceBook"},
    {ADTYPE::A_MTGAD, "A_MTGAD"},
    {ADTYPE::A_TanvAD, "A_TanvAD"},
    {ADTYPE::A_Config, "A_Config"},
}};
} // namespace

std::string AdTypeName(ADTYPE type) {
    for (const auto& [value, name] : kNames) {
        if (value == type) {
            return std::string(name);
        }
    }
    // A value without a row, such as 13, gives "13", which ParseAdType does not turn back.
    return std::to_string(static_cast<int>(type));
}

std::optional<ADTYPE> ParseAdType(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

const std::vector<ADTYPE>& AllAdTypes() {
    static const std::vector<ADTYPE> all = [] {
        std::vector<ADTYPE> v;
        for (const auto& entry : kNames) {
            v.push_back(entry.first);
        }
        return v;
    }();
    return all;
}
