#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
template <typename T>
class TypeBuilder;
} // namespace engine
class LockBase;

// Plays a paragraph once its puzzle opens (saved as seen, so only once), then turns itself off.
class ComponentLockChat : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ComponentLockChat>& t);

    engine::Ref<LockBase> m_Lock;
    std::string m_ParagraphId;

protected:
    void OnEnable() override;

private:
    engine::Routine WaitForOpen();
};
