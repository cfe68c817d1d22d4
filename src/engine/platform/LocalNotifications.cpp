#include "engine/platform/LocalNotifications.h"

#include <utility>

namespace engine {
namespace {
LocalNotifications::ClickHandler& Handler() {
    static LocalNotifications::ClickHandler handler;
    return handler;
}
} // namespace

void LocalNotifications::SetClickHandler(ClickHandler handler) {
    Handler() = std::move(handler);
}

bool LocalNotifications::Click(int id) {
    // A copy, so a handler that replaces itself finishes its own run.
    ClickHandler handler = Handler();
    if (!handler) {
        return false;
    }
    handler(id);
    return true;
}

void LocalNotifications::Reset() {
    Handler() = nullptr;
}

} // namespace engine
