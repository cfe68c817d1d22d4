#pragma once
#include "engine/assets/Asset.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Turns the bytes of one bundle entry into its asset. `kindName` is the manifest's kind, `meta` its entry
// (sprite settings). Null, with a log line naming `where`, when the bytes cannot be read.
[[nodiscard]] std::shared_ptr<Asset> DecodeAsset(std::string_view kindName, const std::string& name,
                                                 std::string bytes, const Json& meta,
                                                 const std::string& where);

// PNG (or any format SDL2_image reads) to RGBA8 pixels. `meta` may hold "rect" [x, y, w, h] in texture
// pixels with the origin bottom-left, "pivot" [x, y] normalised, "border" [left, bottom, right, top] and
// "pixelsPerUnit"; bad values are logged and defaulted.
[[nodiscard]] std::shared_ptr<Sprite> DecodeSprite(const std::string& name, std::string_view bytes,
                                                   const Json& meta, const std::string& where);

// A bundle sprite as a rectangle of `page`, with the settings of `meta` as DecodeSprite reads them;
// nothing is decoded until the sprite is drawn.
[[nodiscard]] std::shared_ptr<Sprite> SpriteOnPage(const std::string& name, std::shared_ptr<TexturePage> page,
                                                   const Json& meta, const std::string& where);

// Width and height from a PNG header; nothing for other bytes or an absurd size.
[[nodiscard]] std::optional<std::pair<int, int>> PngHeaderSize(std::string_view bytes);

} // namespace engine
