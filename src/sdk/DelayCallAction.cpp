#include "sdk/DelayCallAction.h"

#include "engine/core/Reflection.h"

void DelayCallAction::Reflect(engine::TypeBuilder<DelayCallAction>& t) {
    t.Method("RemoveCoroutine",
             static_cast<void (DelayCallAction::*)(const std::string&)>(&DelayCallAction::RemoveCoroutine));
}

namespace Z_SDK {

void DelayCallAction::Reflect(engine::TypeBuilder<DelayCallAction>& t) {
    t.Method("RemoveCoroutine",
             static_cast<void (DelayCallAction::*)(const std::string&)>(&DelayCallAction::RemoveCoroutine));
}

} // namespace Z_SDK
