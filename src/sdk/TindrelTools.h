#pragma once
#include "sdk/Tools.h"

#include <vector>

// The maker's older toolbox; the two members still in use equal their Z_SDK::Tools counterparts.
namespace Tindrel::SDK {

class Tools {
public:
    [[nodiscard]] static engine::Color GetColor(int r, int g, int b, int a) {
        return Z_SDK::Tools::GetColor255(r, g, b, a);
    }
    template <typename T>
    [[nodiscard]] static std::vector<T> RandomSort(const std::vector<T>& array) {
        return Z_SDK::Tools::RandomSort(array);
    }
};

} // namespace Tindrel::SDK
