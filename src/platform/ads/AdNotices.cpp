/*
 * Brings both Send overloads together in SendAny, which sends at once on the main thread and
 * queues otherwise.
 */
#include "platform/ads/AdNotices.h"

#include "sdk/Loom.h"

void AdNotices::Send(EventCenterName name) {
    SendAny(name, {});
}

void AdNotices::Send(EventCenterName name, const std::string& arg) {
    SendAny(name, std::any(arg));
}

void AdNotices::SendAny(EventCenterName name, std::any arg) {
    if (Z_SDK::Loom::IsMainThread()) {
        EventCenter::SendEvent(name, arg);
        return;
    }
    // The name is captured by value because the lambda may run after this call has returned.
    Z_SDK::Loom::QueueOnMainThread([name](const std::any& a) { EventCenter::SendEvent(name, a); },
                                   std::move(arg));
}
