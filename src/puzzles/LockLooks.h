#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

// Small look helpers the arranging locks share: pictures from a list, tints, and the cells of a grid.
namespace LockLooks {

using Sprites = std::vector<engine::AssetHandle<engine::Sprite>>;
using Images = std::vector<engine::Ref<engine::Image>>;

// The image at `i` (null when the list is shorter or the entry is gone: mirrors exist only for some).
[[nodiscard]] engine::Image* At(const Images& images, int i);
// `image` shows picture `s` of `sprites`, at the picture's own size when asked. A picture the list does
// not hold is logged (naming `owner`) and the image keeps what it shows.
void ShowSprite(engine::Image* image, const Sprites& sprites, int s, const std::string& owner,
                bool nativeSize = false);
// The colour of the image at `i`, keeping its alpha.
void Tint(const Images& images, int i, engine::Color tint);

// The anchored position of cell i on a grid of `columns` per row: cell 0 at `origin`, rows going down.
[[nodiscard]] engine::Vec2 CellPosition(int i, int columns, engine::Vec2 origin, engine::Vec2 pitch);

} // namespace LockLooks
