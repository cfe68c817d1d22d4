#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "puzzles/LockBase.h"

#include <string>
#include <vector>

namespace engine {
class Sprite;
}

// Three rings of coloured dots: rings 1 and 2 have 8 places, ring 3 has 10 and shares two places with
// each of the others. Trigger 0, 1 or 2 turns ring 1, 2 or 3 by one place; the dots glide on and their
// colours travel with them, through the shared places too. Opens when every dot shows its answer colour.
//
// A ring's index list names its dots in ring order; its image list holds the images standing on its
// places and must run the other way round. Shared slots: ring 1 slot 0 and 4 are ring 3 slot 3 and 4,
// ring 2 slot 0 and 4 are ring 3 slot 9 and 8 (in both lists).
class LockRotateCircle : public LockBase {
public:
    using Rects = std::vector<engine::Ref<engine::RectTransform>>;

    static void Reflect(engine::TypeBuilder<LockRotateCircle>& t);

    void Btn_TriggerClick(int index) override;
    // Back to the start colours and images at once; the press count stays.
    void LockReset() override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    // Paints every dot from its current colour value (0, 1, 2; others leave the dot as it is).
    void SetSprite();
    // Each dot of the ring takes the value of the next dot of the list; the last takes the first's.
    void CenterRotateKey(const std::vector<int>& hexagonDot);
    // Each image glides to the next image's place (the last to the first's) and the list follows.
    void CenterRotate(Rects& m_DotPos);

    Images dot;
    std::vector<engine::AssetHandle<engine::Sprite>> dotSprite;
    std::vector<int> FirstKey;
    std::vector<int> ResetKey;
    std::vector<int> TrueKey;
    std::vector<int> circleDot1;
    Rects circleDotRotate1;
    Rects ResetDotRotate1;
    std::vector<engine::Vec2> ResetDotRotatePos1;
    std::vector<int> circleDot2;
    Rects circleDotRotate2;
    Rects ResetDotRotate2;
    std::vector<engine::Vec2> ResetDotRotatePos2;
    std::vector<int> circleDot3;
    Rects circleDotRotate3;
    Rects ResetDotRotate3;
    std::vector<engine::Vec2> ResetDotRotatePos3;
    engine::Vec2 MidPos;
    engine::Ref<engine::RectTransform> MidRect;

protected:
    // The first time the close-up shows: its own set-up, the painted dots and the start copies.
    void Start() override;

private:
    void Turn(int ring);
    // The shared slots of the other rings point at the images now standing there.
    void Relink(int turnedRing);
};
