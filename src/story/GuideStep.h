#pragma once
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
template <typename T>
class TypeBuilder;
} // namespace engine

// Marks an object as the target of tutorial steps: a click inside the spotlight of one of these steps
// is passed on to it.
class GuideStep : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<GuideStep>& t);

    [[nodiscard]] bool IsHaveStep(const std::string& id) const;

    std::vector<std::string> StepID;
};
