#pragma once
#include "story/PuzzleButtonBase.h"

// The how-to-play button of a puzzle, always in the in-scene controls.
class ComponentGamesPlayed : public PuzzleButtonBase {
public:
    static void Reflect(engine::TypeBuilder<ComponentGamesPlayed>& t);

    std::string m_infoStr;

protected:
    void OnDisable() override;
    void MetLater() override;
    void ShowButton() override;
};
