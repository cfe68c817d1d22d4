#pragma once
#include "engine/assets/Asset.h"
#include "puzzles/LockBase.h"

#include <vector>

namespace engine {
class Sprite;
}

// Picture wheels: a press moves wheel i to the next picture of m_Sprites (the first after the last) on
// its image and its mirror; the lock opens when every wheel shows its answer. The reset puts every wheel
// back on its start picture. Chapter puzzles derive from it.
class LockSpriteBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockSpriteBase>& t);

    void OpenInit() override;
    void CloseInit() override;
    void Btn_TriggerClick(int index) override;
    void LockReset() override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    // Every wheel back to its start picture.
    void InitSprite();

    std::vector<engine::AssetHandle<engine::Sprite>> m_Sprites; // a position is an index into it
    std::vector<int> m_Key;
    std::vector<int> m_MyKey;   // the start positions come from the template
    std::vector<int> m_InitKey; // the start positions, kept from the first set-up
    Images m_SpriteImage;       // one per wheel
    Images m_MainSpriteImage;   // mirrors in the scene behind

protected:
    void ShowSprite(size_t i, int k);

private:
    bool m_StartKept = false;
};
