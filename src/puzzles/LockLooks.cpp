/*
 * Bounds-checked helpers for lists of images and pictures, plus the arithmetic that turns a cell
 * number into a position.
 */
#include "puzzles/LockLooks.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace LockLooks {

engine::Image* At(const Images& images, int i) {
    if (i < 0 || static_cast<size_t>(i) >= images.size()) {
        return nullptr;
    }
    return images[static_cast<size_t>(i)].Get();
}

void ShowSprite(engine::Image* image, const Sprites& sprites, int s, const std::string& owner, bool nativeSize) {
    if (!image) {
        return;
    }
    // The index is tested before the entry is read, and a listed but empty handle counts as
    // missing too.
    if (s < 0 || static_cast<size_t>(s) >= sprites.size() || !sprites[static_cast<size_t>(s)]) {
        engine::Log::Error(owner + ": no picture " + std::to_string(s) + " for " + image->gameObject().Name());
        return;
    }
    image->SetSprite(sprites[static_cast<size_t>(s)]);
    if (nativeSize) {
        image->SetNativeSize();
    }
}

void Tint(const Images& images, int i, engine::Color tint) {
    if (engine::Image* image = At(images, i)) {
        tint.a = image->Alpha();
        image->SetColor(tint);
    }
}

engine::Vec2 CellPosition(int i, int columns, engine::Vec2 origin, engine::Vec2 pitch) {
    if (columns <= 0) {
        return origin;
    }
    // With 3 columns and a pitch of (50, 40), cell 5 is row 1, column 2, so it lies at origin +
    // (100, -40).
    const int row = i / columns;
    const int column = i % columns;
    return origin + engine::Vec2(pitch.x * static_cast<float>(column), -pitch.y * static_cast<float>(row));
}

} // namespace LockLooks
