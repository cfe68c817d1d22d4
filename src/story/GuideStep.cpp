/*
 * Tells whether an object is marked for a step by exact match; an empty list matches none.
 */
#include "story/GuideStep.h"

#include "engine/core/Reflection.h"

#include <algorithm>

void GuideStep::Reflect(engine::TypeBuilder<GuideStep>& t) {
    t.Field("StepID", &GuideStep::StepID);
}

bool GuideStep::IsHaveStep(const std::string& id) const {
    return std::find(StepID.begin(), StepID.end(), id) != StepID.end();
}
