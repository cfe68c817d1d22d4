#pragma once
#include "platform/ads/ADTYPE.h"

#include <string>

// A weighted item.
struct RandomObject {
    int Weight = 0;
};

// One weighted choice of a network. `item` is the entry's position in what it was built from; nothing
// decides on it.
struct ItemRandomObject : RandomObject {
    int item = 0;
    std::string name;
    ADTYPE adtype = ADTYPE::A_Auto;
};
