/*
 * Publishes the call list under the name scene data uses.
 */
#include "ui/EventTrigger.h"

#include "engine/core/Reflection.h"

void EventTrigger::Reflect(engine::TypeBuilder<EventTrigger>& t) {
    t.Field("m_CallBackEvent", &EventTrigger::m_CallBackEvent);
}
