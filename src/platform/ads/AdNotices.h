#pragma once
#include "sdk/EventCenter.h"

#include <any>
#include <string>

// Sends the ad layer's notices on the SDK event bus. A backend may report on any thread; off the main
// thread the notice goes through the main-thread queue, so listeners always run on the main thread (the
// bus itself is main-thread only).
class AdNotices {
public:
    static void Send(EventCenterName name);
    // With the showing backend's name as the argument (a std::string in the std::any).
    static void Send(EventCenterName name, const std::string& arg);

private:
    static void SendAny(EventCenterName name, std::any arg);
};
