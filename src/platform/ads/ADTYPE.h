#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Ad sources. The value names are also what logs print and what "adsdkconfig" uses as keys.
// A_Config is 100 on purpose: there are no values 13 to 99.
enum class ADTYPE : int {
    A_Auto = 0,
    A_OPPO = 1,
    A_VIVO = 2,
    A_GDT = 3,
    A_M4399 = 4,
    A_TTAd = 5,
    A_Admob = 6,
    A_EngineAd = 7,
    A_VungleAd = 8,
    A_QRV = 9,
    A_FaceBook = 10,
    A_MTGAD = 11,
    A_TanvAD = 12,
    A_Config = 100,
};

// "A_Admob" for ADTYPE::A_Admob; the number as text for a value outside the enumeration.
[[nodiscard]] std::string AdTypeName(ADTYPE type);
// Exact, case-sensitive match of a value name.
[[nodiscard]] std::optional<ADTYPE> ParseAdType(std::string_view name);
// Every value in ascending numeric order, A_Auto first and A_Config last.
[[nodiscard]] const std::vector<ADTYPE>& AllAdTypes();
// A_Auto and A_Config both mean "any source" wherever a request names one.
[[nodiscard]] inline bool IsAnyAdSource(ADTYPE type) {
    return type == ADTYPE::A_Auto || type == ADTYPE::A_Config;
}
