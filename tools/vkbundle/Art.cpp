/*
 * Takes an SVG text to straight RGBA pixels, and places finished pictures on atlas pages. A
 * document with library references goes through ResolveSymbols first, because Rasterize passes
 * librsvg only the text it is given and builds its cache key from that same text. ReadSvgSettings
 * supplies the width and height that Rasterize multiplies by the scale. Pack then works from sizes
 * alone and returns positions, Blit copies the pixels to such a position, and EncodePng turns a
 * picture into bytes. The functions share no global state; data passes through arguments and,
 * between runs, through the cache folder.
 */
#include "Art.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vkart {
namespace {

// Also used for the binary cache files, so the stream is opened in binary mode and read through
// stream buffer iterators, which keep whitespace and line ends as they are. A file that cannot be
// opened gives nullopt, while an empty file gives an empty string.
std::optional<std::string> ReadText(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The opening tag of the root element, without comments, the XML declaration or a doctype before it.
std::optional<std::pair<size_t, size_t>> RootTag(const std::string& svg) {
    size_t at = 0;
    while (true) {
        at = svg.find('<', at);
        if (at == std::string::npos) {
            return std::nullopt;
        }
        // Comments must be tested before the "<!" case below, since they also start with "<!" but
        // may hold '>' or whole tags. The next search for '<' resumes at the "-->", past
        // everything inside the comment.
        if (svg.compare(at, 4, "<!--") == 0) {
            at = svg.find("-->", at);
            if (at == std::string::npos) {
                return std::nullopt;
            }
            continue;
        }
        if (svg.compare(at, 2, "<?") == 0 || svg.compare(at, 2, "<!") == 0) {
            at = svg.find('>', at);
            if (at == std::string::npos) {
                return std::nullopt;
            }
            continue;
        }
        size_t end = svg.find('>', at);
        if (end == std::string::npos) {
            return std::nullopt;
        }
        // Both offsets are inclusive: the first is the '<' and the second is the '>', so text
        // inserted at second + 1 lands just inside the element.
        return std::make_pair(at, end);
    }
}

// Finds name="value" or name='value' in the text of one tag. A match counts only with whitespace
// or the start of the text before it and '=' after it, so looking for "width" passes over
// "stroke-width" and "widths". The value is returned raw, with entities left undecoded.
std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos) {
        const bool starts = at == 0 || std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t i = at + name.size();
        // Moves on before any continue, so a rejected match is not found again.
        at = i;
        if (!starts) {
            continue;
        }
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) {
            ++i;
        }
        if (i >= tag.size() || tag[i] != '=') {
            continue;
        }
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) {
            ++i;
        }
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) {
            return std::nullopt;
        }
        // The value ends at the same quote character that opened it, so the other kind may appear
        // inside.
        size_t end = tag.find(tag[i], i + 1);
        if (end == std::string::npos) {
            return std::nullopt;
        }
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

// Parses exactly n numbers separated by spaces or commas: "0.5, 0.5" with n = 2 gives {0.5, 0.5}.
std::optional<std::vector<double>> NumberList(std::string text, size_t n) {
    std::replace(text.begin(), text.end(), ',', ' ');
    std::istringstream in(text);
    std::vector<double> out;
    double v = 0;
    while (in >> v) {
        out.push_back(v);
    }
    // Extraction stops either at the end of the text or at something that is not a number. Without
    // the eof test "50%" would pass as 50.
    if (!in.eof() || out.size() != n) {
        return std::nullopt;
    }
    return out;
}

// Passing an earlier result as h continues that hash, so Fnv1a(b, Fnv1a(a)) equals the hash of a
// followed by b. The loop variable is unsigned so that bytes from 0x80 up are not sign-extended,
// and the multiplication wraps modulo 2^64. Changing either constant renames every cache entry.
std::uint64_t Fnv1a(const std::string& bytes, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// With no dots or slashes allowed, a name joined to the symbol folder stays a file directly in
// that folder.
bool IsLibraryName(const std::string& n) {
    return !n.empty() && std::all_of(n.begin(), n.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// Everything inside the <defs> elements of a library.
std::string DefsOf(const std::string& library) {
    std::string out;
    size_t at = 0;
    while ((at = library.find("<defs", at)) != std::string::npos) {
        size_t open = library.find('>', at);
        if (open == std::string::npos) {
            break;
        }
        if (library[open - 1] == '/') { // <defs/>
            at = open;
            continue;
        }
        // Takes the first closing tag after the opening one. An element that is never closed ends
        // the scan, and what was gathered before it is still returned.
        size_t close = library.find("</defs>", open);
        if (close == std::string::npos) {
            break;
        }
        out += library.substr(open + 1, close - open - 1);
        at = close + 7;
    }
    return out;
}

// Rewrites one document and, by recursion, each library it uses. The new text is built in `out`
// and moved into svg only at the end, so svg is unchanged on failure. `libraries` is shared by all
// levels and holds texts already resolved, so a library is read once per top-level call even if
// several others use it.
bool ResolveDepth(std::string& svg, const fs::path& symbolsDir, std::string& error, int depth,
                  std::map<std::string, std::string>& libraries) {
    std::set<std::string> used;
    std::string out;
    size_t copied = 0;
    // References look like href="<library>.svg#<id>" or url(<library>.svg#<id>).
    for (size_t at = 0; (at = svg.find(".svg#", at)) != std::string::npos;) {
        // Walks back from ".svg#" over name characters to find where the library name starts. For
        // href="ui.svg#star", libAt ends on the 'u', idAt is on the 's' and end is on the closing
        // quote.
        size_t libAt = at;
        while (libAt > 0 && (std::isalnum(static_cast<unsigned char>(svg[libAt - 1])) || svg[libAt - 1] == '_' ||
                             svg[libAt - 1] == '-')) {
            --libAt;
        }
        const size_t idAt = at + 5;
        const size_t end = svg.find_first_of("\")'\" \t\r\n", idAt);
        at = idAt;
        if (libAt == 0 || (svg[libAt - 1] != '"' && svg[libAt - 1] != '(') || end == std::string::npos) {
            continue; // not a reference (text, a comment)
        }
        std::string lib = svg.substr(libAt, idAt - 5 - libAt);
        std::string id = svg.substr(idAt, end - idAt);
        // The backward walk accepts the same characters as this check, so what fails here is an
        // empty name, as in href=".svg#star".
        if (!IsLibraryName(lib)) {
            error = "symbol library name '" + lib + "' is not a plain name";
            return false;
        }
        if (!libraries.count(lib)) {
            if (symbolsDir.empty()) {
                error = "uses symbol library " + lib + ".svg, but no symbol folder was given";
                return false;
            }
            auto text = ReadText(symbolsDir / (lib + ".svg"));
            if (!text) {
                error = "symbol library " + (symbolsDir / (lib + ".svg")).string() + " is missing";
                return false;
            }
            // This limit also ends cycles: a library enters the map only after its own references
            // are resolved, so two libraries that use each other keep recursing until they reach
            // it. The document is depth 0, so a chain of five libraries loads and a sixth fails.
            if (depth > 4) {
                error = "symbol libraries nest too deep at " + lib + ".svg";
                return false;
            }
            if (!ResolveDepth(*text, symbolsDir, error, depth + 1, libraries)) {
                // Each level puts its library in front, so the message reads as a path, such as
                // "a.svg: b.svg: ...".
                error = lib + ".svg: " + error;
                return false;
            }
            libraries[lib] = *text;
        }
        // A plain text search, so the id must be written in the library with double quotes and no
        // spaces around '='.
        if (libraries[lib].find("id=\"" + id + "\"") == std::string::npos) {
            error = "symbol '" + id + "' is not in library " + lib + ".svg";
            return false;
        }
        used.insert(lib);
        // Copies the text since the previous reference, then the local form: href="ui.svg#star"
        // becomes href="#star".
        out.append(svg, copied, libAt - copied);
        out += "#" + id;
        copied = end;
    }
    if (used.empty()) {
        return true;
    }
    out.append(svg, copied, std::string::npos);
    // Searched again in the rewritten text, because shortened references can shift offsets.
    auto root = RootTag(out);
    if (!root) {
        error = "no root element";
        return false;
    }
    std::string defs = "<defs>";
    // Only directly used libraries are listed here. What they use themselves is already in a
    // <defs> that the recursion inserted into their text, and DefsOf picks that up too. The set
    // iterates in name order, so the result does not depend on the order of the references.
    for (const std::string& lib : used) {
        defs += DefsOf(libraries[lib]);
    }
    defs += "</defs>";
    size_t insertAt = root->second + 1;
    if (out[root->second - 1] == '/') {
        error = "the root element is empty";
        return false;
    }
    out.insert(insertAt, defs);
    svg = std::move(out);
    return true;
}

// Layout: an 8-byte marker, width and height as 32-bit values in the machine's byte order, then
// the pixels. A false result simply makes Rasterize draw the picture again.
bool ReadCache(const fs::path& file, Picture& out) {
    auto bytes = ReadText(file);
    if (!bytes || bytes->size() < 16 || bytes->compare(0, 8, "VKRGBA1\n") != 0) {
        return false;
    }
    std::uint32_t w = 0, h = 0;
    std::memcpy(&w, bytes->data() + 8, 4);
    std::memcpy(&h, bytes->data() + 12, 4);
    // The limits are checked before the product, which they keep to at most 2^30 bytes. The exact
    // size test rejects cut-off files: a 2 by 3 picture must be 16 + 24 = 40 bytes.
    if (w == 0 || h == 0 || w > 16384 || h > 16384 || bytes->size() != 16 + std::size_t{w} * h * 4) {
        return false;
    }
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.rgba.assign(bytes->begin() + 16, bytes->end());
    return true;
}

// Writes to a temporary name in the same folder and then renames, so a reader sees either no entry
// or a file whose writing has ended. Errors are not reported, and the caller still has its
// picture.
void WriteCache(const fs::path& file, const Picture& p) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::path tmp = file;
    tmp += ".tmp" + std::to_string(static_cast<long>(getpid())); // builds may share a cache
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) {
            return; // the cache only saves time
        }
        auto w = static_cast<std::uint32_t>(p.width), h = static_cast<std::uint32_t>(p.height);
        f.write("VKRGBA1\n", 8);
        f.write(reinterpret_cast<const char*>(&w), 4);
        f.write(reinterpret_cast<const char*>(&h), 4);
        f.write(reinterpret_cast<const char*>(p.rgba.data()), static_cast<std::streamsize>(p.rgba.size()));
    }
    // The block above has closed the stream by now, so buffered bytes are written out before the
    // file gets its final name.
    fs::rename(tmp, file, ec);
}

} // namespace

bool ResolveSymbols(std::string& svg, const fs::path& symbolsDir, std::string& error) {
    std::map<std::string, std::string> libraries;
    return ResolveDepth(svg, symbolsDir, error, 0, libraries);
}

bool ReadSvgSettings(const std::string& svg, SvgSettings& out, std::string& error) {
    auto root = RootTag(svg);
    if (!root || svg.compare(root->first, 4, "<svg") != 0) {
        error = "the root element is not <svg>";
        return false;
    }
    std::string tag = svg.substr(root->first + 4, root->second - root->first - 4);
    // Both sizes follow the same rule: "64" and "64px" give 64, while "64.5" fails the floor test
    // and "100%" fails in NumberList.
    for (const char* key : {"width", "height"}) {
        auto v = Attribute(tag, key);
        std::string text = v.value_or("");
        if (text.size() > 2 && text.compare(text.size() - 2, 2, "px") == 0) {
            text.resize(text.size() - 2);
        }
        auto n = NumberList(text, 1);
        if (!n || (*n)[0] < 1 || (*n)[0] > 4096 || std::floor((*n)[0]) != (*n)[0]) {
            error = std::string("the <svg> element needs a whole ") + key + " in pixels (1 to 4096)";
            return false;
        }
        (std::strcmp(key, "width") == 0 ? out.width : out.height) = static_cast<int>((*n)[0]);
    }
    if (auto p = Attribute(tag, "vk:pivot")) {
        out.pivot = NumberList(*p, 2);
        if (!out.pivot) {
            error = "vk:pivot must be two numbers";
            return false;
        }
    }
    if (auto b = Attribute(tag, "vk:border")) {
        out.border = NumberList(*b, 4);
        if (!out.border || std::any_of(out.border->begin(), out.border->end(), [](double v) { return v < 0; })) {
            error = "vk:border must be four numbers, none below 0 (left bottom right top)";
            return false;
        }
        const auto& v = *out.border;
        // The order is left, bottom, right, top, so opposite sides are 0 and 2, and 1 and 3. At
        // width 64, left 40 and right 30 make 70 and are rejected; a sum of exactly 64 is
        // accepted.
        if (v[0] + v[2] > out.width || v[1] + v[3] > out.height) {
            error = "vk:border is wider or taller than the picture";
            return false;
        }
    }
    return true;
}

bool Rasterize(const std::string& svg, const SvgSettings& settings, int scale, const fs::path& cacheDir,
               Picture& out, bool& fromCache, std::string& error) {
    fromCache = false;
    const int w = settings.width * scale;
    const int h = settings.height * scale;
    fs::path cacheFile;
    if (!cacheDir.empty()) {
        // The librsvg version and the scale are hashed ahead of the source, so building with
        // another librsvg version or asking for another scale looks for a different entry.
        std::uint64_t key = Fnv1a(svg, Fnv1a(std::string(LIBRSVG_VERSION) + "|" + std::to_string(scale) + "|"));
        char name[40];
        std::snprintf(name, sizeof name, "%016llx.rgba", static_cast<unsigned long long>(key));
        cacheFile = cacheDir / name;
        // The size comparison also covers settings that differ from the cached picture. On a
        // mismatch `out` is already overwritten, but a successful rendering below replaces it.
        if (ReadCache(cacheFile, out) && out.width == w && out.height == h) {
            fromCache = true;
            return true;
        }
    }
    GError* gerr = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerr);
    if (!handle) {
        error = gerr ? gerr->message : "librsvg cannot read it";
        if (gerr) {
            g_error_free(gerr);
        }
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerr) != 0;
    if (!ok) {
        error = gerr ? gerr->message : "librsvg cannot draw it";
        if (gerr) {
            g_error_free(gerr);
        }
    }
    cairo_destroy(cr);
    g_object_unref(handle);
    if (ok) {
        // Cairo requires a flush before its pixels are read directly, so that pending drawing is
        // in memory.
        cairo_surface_flush(surface);
        out.width = w;
        out.height = h;
        out.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < h; ++y) {
            // Rows are located by stride, which cairo may make larger than w * 4, whereas `rgba`
            // has no gaps between rows.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
            for (int x = 0; x < w; ++x) {
                std::uint32_t v = row[x]; // premultiplied ARGB in native order
                unsigned a = v >> 24;
                std::uint8_t* o = &out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
                // Fully transparent pixels keep the zeros from assign, which also avoids dividing
                // by zero below.
                if (a == 0) {
                    continue;
                }
                // Undoes the premultiplication, with a / 2 added to round to nearest. For a = 128
                // and c = 64 this is (16320 + 64) / 128 = 128. The min keeps a colour value larger
                // than its alpha from wrapping in 8 bits.
                auto un = [a](unsigned c) { return static_cast<std::uint8_t>(std::min(255u, (c * 255u + a / 2) / a)); };
                o[0] = un((v >> 16) & 0xFF);
                o[1] = un((v >> 8) & 0xFF);
                o[2] = un(v & 0xFF);
                o[3] = static_cast<std::uint8_t>(a);
            }
        }
    }
    cairo_surface_destroy(surface);
    if (ok && !cacheFile.empty()) {
        WriteCache(cacheFile, out);
    }
    return ok;
}

// An empty string is the failure signal. Expects rgba to hold width * height * 4 bytes, since rows
// are read from it by offset.
std::string EncodePng(const Picture& picture) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return out;
    }
    // libpng reports errors by jumping back to this point, so it must be set before the calls that
    // follow. The bytes collected so far are dropped.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return std::string();
    }
    // The lambda captures nothing, as libpng needs a plain function pointer; it reaches `out`
    // through the io pointer.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
        },
        nullptr);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t row = static_cast<size_t>(picture.width) * 4;
    for (int y = 0; y < picture.height; ++y) {
        png_write_row(png, const_cast<png_bytep>(picture.rgba.data() + row * static_cast<size_t>(y)));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Fills each shelf left to right and opens a new shelf or page when a cell does not fit. With
// maxSize 64, padding 2 and three 28 by 28 items, cells are 32 wide: the items go to (2, 2), (34,
// 2) and, on a second shelf, (2, 34), and the page is 64 by 64. With no items both result lists
// are empty.
PackResult Pack(const std::vector<PackItem>& items, int maxSize, int padding) {
    PackResult r;
    r.placements.resize(items.size());
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorts indices rather than items, so placements can be stored by original position. Width
    // decides between equal heights before the name does.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (items[a].height != items[b].height) {
            return items[a].height > items[b].height;
        }
        if (items[a].width != items[b].width) {
            return items[a].width > items[b].width;
        }
        return items[a].name < items[b].name;
    });
    int page = -1, x = 0, y = 0, shelf = 0, usedW = 0;
    // Records the used extent of the current page rather than maxSize. It must run before the
    // counters are reset and once more after the loop for the last page.
    auto close = [&] {
        if (page >= 0) {
            r.pageSizes.emplace_back(usedW, y + shelf);
        }
    };
    for (size_t i : order) {
        // The cell includes padding on all four sides, so sprites side by side are 2 * padding
        // apart.
        const int cw = items[i].width + 2 * padding;
        const int ch = items[i].height + 2 * padding;
        if (page >= 0 && x + cw > maxSize) { // next shelf
            y += shelf;
            x = 0;
            shelf = 0;
        }
        // Tested after the shelf step, because moving down a shelf may push the cell past the
        // bottom. Items on an open shelf are no taller than its first one, so a page change
        // happens only where a shelf starts.
        if (page < 0 || y + ch > maxSize) { // next page
            close();
            ++page;
            x = y = shelf = usedW = 0;
        }
        r.placements[i] = {page, x + padding, y + padding};
        x += cw;
        usedW = std::max(usedW, x);
        shelf = std::max(shelf, ch);
    }
    close();
    return r;
}

// (x, y) is the corner of the sprite itself, as in Placement, not of its padded cell. Pixels are
// overwritten without blending, and page.rgba must already have its full size. With padding above
// 0 the sprite must be at least 1 by 1, or the clamp range would be reversed.
void Blit(Picture& page, const Picture& sprite, int x, int y, int padding) {
    for (int dy = -padding; dy < sprite.height + padding; ++dy) {
        const int ty = y + dy;
        if (ty < 0 || ty >= page.height) {
            continue;
        }
        const int sy = std::clamp(dy, 0, sprite.height - 1);
        for (int dx = -padding; dx < sprite.width + padding; ++dx) {
            const int tx = x + dx;
            if (tx < 0 || tx >= page.width) {
                continue;
            }
            // Offsets outside the sprite map to its nearest edge: for width 10 and padding 2, dx
            // from -2 to 11 reads column 0 for -2 and -1, and column 9 for 10 and 11. Corners of
            // the padding repeat the corner pixel.
            const int sx = std::clamp(dx, 0, sprite.width - 1);
            std::memcpy(&page.rgba[(static_cast<size_t>(ty) * static_cast<size_t>(page.width) + static_cast<size_t>(tx)) * 4],
                        &sprite.rgba[(static_cast<size_t>(sy) * static_cast<size_t>(sprite.width) + static_cast<size_t>(sx)) * 4], 4);
        }
    }
}

} // namespace vkart
