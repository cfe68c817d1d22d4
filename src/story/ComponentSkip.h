#pragma once
#include "story/PuzzleButtonBase.h"

#include <functional>

// The paid skip button of a puzzle, on the root canvas over a pop (isPop) or in the in-scene controls.
// It shows once the prerequisites are done and only while the puzzle is unsolved; a skip charges only
// when the puzzle really opens.
class ComponentSkip : public PuzzleButtonBase {
public:
    static void Reflect(engine::TypeBuilder<ComponentSkip>& t);

    // The enabling logic again (for editor callbacks).
    void ShowSkip();

    int m_Num = 1;
    bool isPop = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void ShowButton() override;

private:
    void HideButton();
    // Opens the puzzle as a skip; answers whether it opened, so the button charges only then.
    [[nodiscard]] std::function<bool()> SkipCallBack();
};
