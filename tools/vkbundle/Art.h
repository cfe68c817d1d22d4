#pragma once
// Drawn sprites for vkbundle: SVG sources rasterized with librsvg at their declared size and at twice it,
// shared symbol libraries pulled in before rasterizing, a cache of rasterized pictures, atlas packing and
// PNG encoding. All of it is deterministic: the same sources give the same bytes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vkart {

// Straight (not premultiplied) RGBA8, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// What the root <svg> element says about the sprite besides its picture.
struct SvgSettings {
    int width = 0; // declared size in design pixels
    int height = 0;
    std::optional<std::vector<double>> pivot;  // vk:pivot="x y", normalised, origin bottom-left
    std::optional<std::vector<double>> border; // vk:border="left bottom right top", design pixels
};

// Replaces references into a symbol library (href="<library>.svg#<id>", url(<library>.svg#<id>)) with
// local ones, copying the
// library's <defs> into the document. Libraries come from `symbolsDir` and may use other libraries.
// Returns false with `error` set for a missing library or id.
bool ResolveSymbols(std::string& svg, const std::filesystem::path& symbolsDir, std::string& error);

// Reads the root element's size and sprite settings; false with `error` for a missing or bad size.
bool ReadSvgSettings(const std::string& svg, SvgSettings& out, std::string& error);

// Rasterizes at `scale` times the declared size. `cacheDir` (may be empty) keeps earlier results by the
// hash of the resolved source, so an unchanged source is not rasterized again; `fromCache` says which.
bool Rasterize(const std::string& svg, const SvgSettings& settings, int scale,
               const std::filesystem::path& cacheDir, Picture& out, bool& fromCache, std::string& error);

// PNG bytes of a picture, with no time stamp or other varying chunk.
std::string EncodePng(const Picture& picture);

// Atlas packing: sprites sorted tallest first (then by name) on shelves of a page at most `maxSize`
// wide and high, `padding` pixels apart, the padding filled with the sprite's edge pixels so filtering
// never reaches a neighbour. Positions are top-left, in the page's pixels.
struct PackItem {
    std::string name;
    int width = 0;
    int height = 0;
};
struct Placement {
    int page = 0;
    int x = 0;
    int y = 0;
};
struct PackResult {
    std::vector<Placement> placements; // in the order of the items given
    std::vector<std::pair<int, int>> pageSizes;
};
PackResult Pack(const std::vector<PackItem>& items, int maxSize, int padding);

// Copies `sprite` into `page` at (x, y) and extends its edge pixels `padding` pixels outwards.
void Blit(Picture& page, const Picture& sprite, int x, int y, int padding);

} // namespace vkart
