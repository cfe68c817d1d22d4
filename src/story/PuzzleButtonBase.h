#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine {
template <typename T>
class TypeBuilder;
} // namespace engine
class LockBase;

// A puzzle's button that may show only once a list of prerequisite keys is done. Each enabling splits the
// list again; met at once, the subclass decides at once, else it decides in the first frame the list is
// met (the wait ends with the object's deactivation).
class PuzzleButtonBase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PuzzleButtonBase>& t);

    // Every entry of the split list is empty or done in the chapter save.
    [[nodiscard]] bool IsComplete() const;

    engine::Ref<LockBase> m_Lock;
    // Keys separated by ","; spaces are kept, an empty entry needs nothing.
    std::string m_NeedPreOperation;
    std::vector<std::string> m_NeedName;

protected:
    void OnEnable() override;
    // The enabling logic: split, then decide at once or start the wait.
    void Begin();
    // The list was met when the component was enabled: a solved lock turns the helper off, else the
    // button shows. Met only later: the button shows unless the lock is solved by then.
    virtual void MetAtOnce();
    virtual void MetLater();
    virtual void ShowButton() = 0;
    // The puzzle's own key is done (false without a puzzle).
    [[nodiscard]] bool IsLockDone() const;

private:
    engine::Routine WaitForNeeds();
};
