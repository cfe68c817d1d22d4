// vkbundle: turns every folder assets/bundles/<name>/ into one zip bundle <out>/<name>, plus the platform
// manifest bundle <out>/<platform> with the bundles' dependency lists. The output is byte-for-byte
// deterministic (sorted entries, fixed time stamps), and a bundle whose bytes did not change is not
// rewritten, so its file time stays put.
#include "Art.h"
#include "engine/assets/BundleFormat.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace bf = engine::bundle_format;
using Json = nlohmann::json;

namespace {

// Filled by ParseArgs and read-only afterwards. Only in, out and a plain platform name are
// demanded there; an empty symbols path is passed on to vkart as it is.
struct Options {
    fs::path in;
    fs::path out;
    std::string platform = "Linux";
    // Names are stored in lower case, because main compares them with lower-cased folder names.
    std::set<std::string> only; // empty: every bundle
    bool quiet = false;
    fs::path symbols; // shared SVG symbol libraries
    fs::path cache;   // rasterized pictures of earlier runs; default <out>/.svg-cache
};

// Atlas pages stay within this at 2x, so the 1x pages within half of it.
constexpr int kMaxPage2x = 2048;
// Counted on both sides, so a sprite takes its width and height plus 4 at 1x. The 2x pages use
// twice this value, which keeps both page sizes in exact 1:2 proportion.
constexpr int kAtlasPadding = 2; // design pixels around each packed sprite

// ScanBundle creates the entry, ApplySidecar and CheckAsset refine kind and meta, and
// BundleEntries turns it into one manifest record. For a drawn sprite PrepareArt changes zipPath
// from the SVG to the PNG that replaces it, so several sprites of one atlas page end up with the
// same zipPath.
struct AssetEntry {
    // Key of the asset in the manifest. Folders are not part of it, so it has to be unique in the
    // whole bundle, ignoring case; ScanBundle enforces that.
    std::string name;    // file name without its extension
    std::string zipPath; // "assets/<relative path>"
    fs::path source;
    std::string kind;
    Json meta = Json::object(); // sprite metadata copied into the manifest
    bool svg = false;           // drawn source: rasterized into the bundle
};

struct BundleSource {
    std::string name;
    fs::path dir;
    // Lower-cased bundle names in the order bundle.json lists them. ScanBundle checks only their
    // type; main checks that they exist and that a bundle does not name itself.
    std::vector<std::string> dependencies;
    std::vector<AssetEntry> assets;
    bool atlas = true;                          // pack drawn sprites into atlas pages
    std::map<std::string, std::string> generated; // zip path -> rasterized PNG bytes
};

struct ArtStats {
    int rasterized = 0;
    int cached = 0;
};

// Collects problems instead of stopping at the first one, so a single run reports as many as it
// can. Only Add raises the count that main tests before it writes bundles and again at the end;
// Warn is static and has no effect on the exit code.
class Errors {
public:
    void Add(const std::string& where, const std::string& what) {
        std::fprintf(stderr, "vkbundle: error: %s: %s\n", where.c_str(), what.c_str());
        ++m_count;
    }
    static void Warn(const std::string& where, const std::string& what) {
        std::fprintf(stderr, "vkbundle: warning: %s: %s\n", where.c_str(), what.c_str());
    }
    [[nodiscard]] int Count() const { return m_count; }

private:
    int m_count = 0;
};

// Changes ASCII letters only and ignores the locale, so names come out the same on every machine.
// Bytes of multi-byte UTF-8 characters pass through unchanged.
std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return s;
}

// The size test has to come first: with a suffix longer than s the unsigned subtraction would wrap
// around.
bool EndsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Binary mode matters, because the bytes are compared, parsed as PNG headers and put into zips;
// text mode would alter line ends on Windows. An empty file gives an empty string, while a file
// that cannot be opened gives nullopt.
std::optional<std::string> ReadFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// On nullopt the error has already been added, so callers just give up on the file and do not
// report it again.
std::optional<Json> ReadJsonFile(const fs::path& p, Errors& errors, const std::string& where) {
    auto text = ReadFile(p);
    if (!text) {
        errors.Add(where, "cannot read " + p.string());
        return std::nullopt;
    }
    // The false argument turns exceptions off; a syntax error then shows up as a discarded value.
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        errors.Add(where, p.filename().string() + " is not valid JSON");
        return std::nullopt;
    }
    return j;
}

// Folder names that say what the .json files below them are.
std::optional<std::string> KindOfFolder(const std::string& folder) {
    static const std::map<std::string, std::string_view> kFolders = {{"texts", bf::kKindText},
                                                                     {"tables", bf::kKindText},
                                                                     {"templates", bf::kKindTemplate},
                                                                     {"prefabs", bf::kKindTemplate},
                                                                     {"materials", bf::kKindMaterial},
                                                                     {"clips", bf::kKindClip},
                                                                     {"controllers", bf::kKindController},
                                                                     {"skeletons", bf::kKindSkeleton},
                                                                     {"fonts", bf::kKindFont}};
    auto it = kFolders.find(Lower(folder));
    if (it == kFolders.end()) {
        return std::nullopt;
    }
    return std::string(it->second);
}

// The extension decides, except for .json, where the folders do. For prefabs/ui/menu.json the loop
// tries "ui", finds no kind, then tries "prefabs" and returns the template kind. A sidecar can
// still override the result later.
std::string KindOfFile(const fs::path& rel, const std::string& jsonDefault) {
    std::string ext = Lower(rel.extension().string());
    if (ext == ".json") {
        // The nearest folder with a kind name wins over the bundle's default.
        for (fs::path dir = rel.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (auto k = KindOfFolder(dir.filename().string())) {
                return *k;
            }
        }
        return jsonDefault;
    }
    if (ext == ".txt" || ext == ".bytes" || ext == ".csv" || ext == ".xml") {
        return std::string(bf::kKindText);
    }
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".svg") {
        return std::string(bf::kKindSprite);
    }
    if (ext == ".wav" || ext == ".ogg") {
        return std::string(bf::kKindAudio);
    }
    if (ext == ".ttf" || ext == ".otf") {
        return std::string(bf::kKindFont);
    }
    return std::string(bf::kKindOther);
}

// Width and height from a PNG header, so sidecar rects can be checked at build time.
std::optional<std::pair<int, int>> PngSize(const std::string& bytes) {
    static const char kSig[] = "\x89PNG\r\n\x1a\n";
    // A PNG starts with an 8-byte signature, then the first chunk's 4-byte length and its type at
    // offset 12. Width and height follow at 16 and 20, so 24 bytes are the least that can be read
    // here.
    if (bytes.size() < 24 || bytes.compare(0, 8, kSig, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    // PNG stores integers with the highest byte first: 00 00 01 40 is 320. The step through
    // unsigned char keeps bytes from 0x80 up from being sign-extended and spilling ones into the
    // higher bits.
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 24) |
               (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 3]));
    };
    return std::make_pair(static_cast<int>(be32(16)), static_cast<int>(be32(20)));
}

bool IsNumberArray(const Json& j, size_t n) {
    return j.is_array() && j.size() == n &&
           std::all_of(j.begin(), j.end(), [](const Json& v) { return v.is_number(); });
}

// Reads a sidecar: an optional "kind" and, for sprites, the metadata the loader needs.
void ApplySidecar(AssetEntry& a, const fs::path& sidecar, Errors& errors, const std::string& where) {
    auto j = ReadJsonFile(sidecar, errors, where);
    if (!j) {
        return;
    }
    if (!j->is_object()) {
        errors.Add(where, sidecar.filename().string() + " must hold a JSON object");
        return;
    }
    for (auto it = j->begin(); it != j->end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "kind") {
            // The manifest kind is known but refused, as it is the one PlatformEntries gives to
            // the platform's dependency list.
            if (!v.is_string() || !bf::IsKnownKind(v.get<std::string>()) ||
                v.get<std::string>() == bf::kKindManifest) {
                errors.Add(where, "unknown kind " + v.dump() + " in " + sidecar.filename().string());
            } else {
                a.kind = v.get<std::string>();
            }
        } else if (key == "pivot" || key == "border" || key == "rect") {
            size_t n = key == "pivot" ? 2 : 4;
            if (!IsNumberArray(v, n)) {
                errors.Add(where, key + " in " + sidecar.filename().string() + " must be " +
                                      std::to_string(n) + " numbers");
            } else {
                a.meta[key] = v;
            }
        } else if (key == "pixelsPerUnit") {
            if (!v.is_number() || v.get<double>() <= 0) {
                errors.Add(where,
                           "pixelsPerUnit in " + sidecar.filename().string() + " must be a positive number");
            } else {
                a.meta[key] = v;
            }
        } else {
            Errors::Warn(where,
                         "unknown key '" + key + "' in " + sidecar.filename().string() + " is ignored");
        }
    }
}

// Has to run after ApplySidecar, since the sidecar may change the kind and supplies the rect that
// is checked here. For PNG sprites it also adds the picture size to the metadata.
void CheckAsset(AssetEntry& a, Errors& errors, const std::string& where) {
    if (a.kind == bf::kKindSprite && a.svg) {
        // PrepareArt sets the rect of packed sprites itself, to the place on the atlas page, so
        // one from a sidecar would have no meaning.
        if (a.meta.contains("rect")) {
            errors.Add(where, "rect in the sidecar of " + a.zipPath + ": a drawn sprite is its whole picture");
        }
    } else if (a.kind == bf::kKindSprite) {
        auto bytes = ReadFile(a.source);
        std::string ext = Lower(a.source.extension().string());
        auto size = bytes ? PngSize(*bytes) : std::nullopt;
        // Only .png files must have a readable header. Other sprite files, such as .jpg, simply
        // get no size, and their rect is then not checked.
        if (ext == ".png" && !size) {
            errors.Add(where, a.zipPath + " is not a PNG file");
            return;
        }
        if (size) {
            a.meta["size"] = {size->first, size->second}; // lets the game wait with decoding
        }
        if (size && a.meta.contains("rect")) {
            const Json& r = a.meta["rect"];
            double x = r[0].get<double>(), y = r[1].get<double>(), w = r[2].get<double>(),
                   h = r[3].get<double>();
            // Edges may touch the border but not cross it. In a 64 x 64 picture the rect [32, 0,
            // 32, 64] passes, while [32, 0, 40, 64] fails because 32 + 40 is 72. The get calls
            // above rely on ApplySidecar having accepted numbers only.
            if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > size->first || y + h > size->second) {
                errors.Add(where, "rect of " + a.zipPath + " lies outside its " +
                                      std::to_string(size->first) + " x " + std::to_string(size->second) +
                                      " picture");
            }
        }
    } else if (a.kind == bf::kKindTemplate || a.kind == bf::kKindMaterial || a.kind == bf::kKindClip ||
               a.kind == bf::kKindController || a.kind == bf::kKindSkeleton) {
        if (Lower(a.source.extension().string()) == ".json") {
            // The parsed value is dropped; the call is made for the error it reports, so broken
            // JSON stops the build rather than reaching the game.
            ReadJsonFile(a.source, errors, where);
        }
    } else if (!a.meta.empty()) {
        Errors::Warn(where, "sprite settings on " + a.zipPath + " (kind " + a.kind + ") are ignored");
    }
}

// generic_string writes forward slashes on every platform, which zip paths need and which keeps
// the bundle bytes independent of the build machine.
std::string ZipPathOf(const fs::path& rel) {
    return std::string(bf::kAssetsPrefix) + rel.generic_string();
}

// Reads the bundle settings first, because they give the default kind for .json files, then lists
// the folder and builds an entry for each accepted file. Problems go to errors and scanning
// continues, so the result may be incomplete; main writes nothing in that case.
BundleSource ScanBundle(const fs::path& dir, const std::string& name, Errors& errors) {
    BundleSource b;
    b.name = name;
    b.dir = dir;
    std::string jsonDefault(bf::kKindTemplate);
    fs::path settings = dir / std::string(bf::kBundleSettingsFile);
    if (fs::is_regular_file(settings)) {
        if (auto j = ReadJsonFile(settings, errors, name); j && j->is_object()) {
            if (auto d = j->find("dependencies"); d != j->end()) {
                if (!d->is_array() ||
                    !std::all_of(d->begin(), d->end(), [](const Json& v) { return v.is_string(); })) {
                    errors.Add(name, "dependencies in bundle.json must be a list of bundle names");
                } else {
                    for (const Json& v : *d) {
                        // Lowered like the folder names in main, so "Common" in bundle.json finds
                        // the bundle "common".
                        b.dependencies.push_back(Lower(v.get<std::string>()));
                    }
                }
            }
            if (auto at = j->find("atlas"); at != j->end()) {
                if (!at->is_boolean()) {
                    errors.Add(name, "\"atlas\" in bundle.json must be true or false");
                } else {
                    b.atlas = at->get<bool>();
                }
            }
            if (auto k = j->find("json"); k != j->end()) {
                if (!k->is_string() || !bf::IsKnownKind(k->get<std::string>())) {
                    errors.Add(name, "\"json\" in bundle.json must name a kind");
                } else {
                    jsonDefault = k->get<std::string>();
                }
            }
        } else if (j) {
            errors.Add(name, "bundle.json must hold a JSON object");
        }
    }

    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::string leaf = it->path().filename().string();
        if (!leaf.empty() && leaf[0] == '.') {
            if (it->is_directory()) {
                // Without this the iterator would still descend into the hidden folder on its next
                // step, and the files inside, whose own names have no leading dot, would be taken
                // as assets.
                it.disable_recursion_pending();
            }
            continue; // editor and VCS droppings
        }
        if (it->is_regular_file()) {
            files.push_back(fs::relative(it->path(), dir));
        }
    }
    if (ec) {
        errors.Add(name, "cannot list " + dir.string() + ": " + ec.message());
    }
    // Directory order depends on the file system. Sorting makes messages, and the choice of which
    // of two duplicates counts as the first, the same on each run.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& c) { return a.generic_string() < c.generic_string(); });

    std::set<std::string> present;
    for (const fs::path& rel : files) {
        present.insert(rel.generic_string());
    }
    std::map<std::string, std::string> byLowerName; // duplicate check, case-insensitive like the loader
    for (const fs::path& rel : files) {
        std::string relText = rel.generic_string();
        // Compares the whole relative path, so only the settings file at the top of the bundle is
        // left out; one of the same name in a subfolder is an ordinary asset.
        if (relText == bf::kBundleSettingsFile) {
            continue;
        }
        // A sidecar is never an asset itself. It is read further down, when its owner's turn
        // comes; here it is only checked that the owner exists.
        if (EndsWith(relText, bf::kSidecarSuffix)) {
            std::string owner = relText.substr(0, relText.size() - bf::kSidecarSuffix.size());
            if (!present.count(owner)) {
                Errors::Warn(name, relText + " has no file " + owner + " next to it; it is ignored");
            }
            continue;
        }
        AssetEntry a;
        a.name = rel.stem().string();
        a.zipPath = ZipPathOf(rel);
        a.source = dir / rel;
        a.kind = KindOfFile(rel, jsonDefault);
        a.svg = Lower(rel.extension().string()) == ".svg";
        if (a.name.empty()) {
            errors.Add(name, relText + " has no name before its extension");
            continue;
        }
        // emplace leaves an existing entry alone, so it->second is the file that came first.
        // icons/Play.png and menu/play.svg clash, because folder, extension and case do not count.
        auto [it, fresh] = byLowerName.emplace(Lower(a.name), relText);
        if (!fresh) {
            errors.Add(name, "duplicate asset name '" + a.name + "': " + it->second + " and " + relText);
            continue;
        }
        fs::path sidecar = dir / (relText + std::string(bf::kSidecarSuffix));
        if (fs::is_regular_file(sidecar)) {
            ApplySidecar(a, sidecar, errors, name);
        }
        CheckAsset(a, errors, name);
        b.assets.push_back(std::move(a));
    }
    std::sort(b.assets.begin(), b.assets.end(),
              [](const AssetEntry& x, const AssetEntry& y) { return x.zipPath < y.zipPath; });
    return b;
}

// 1980-01-01 00:00 local time is the earliest DOS time; any fixed value keeps the bytes stable.
time_t FixedTime() {
    std::tm t{};
    t.tm_year = 100; // 2000-01-01
    t.tm_mon = 0;
    t.tm_mday = 1;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// These formats are already compressed, so deflating them again costs time in the build and on
// loading for next to no gain.
bool IsPrecompressed(const std::string& zipPath) {
    std::string ext = Lower(fs::path(zipPath).extension().string());
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".ogg";
}

// Writes a zip holding `entries` (zip path -> bytes, added in sorted order) to `target`.
bool WriteZip(const fs::path& target, const std::map<std::string, std::string>& entries, std::string& error) {
    int zerr = 0;
    // Truncating drops whatever a broken-off run left at this path, so no old entries are carried
    // over.
    zip_t* za = zip_open(target.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    if (!za) {
        zip_error_t e;
        zip_error_init_with_code(&e, zerr);
        error = zip_error_strerror(&e);
        zip_error_fini(&e);
        return false;
    }
    const time_t when = FixedTime();
    for (const auto& [path, bytes] : entries) {
        // The last argument 0 means libzip does not take over the buffer. The data is read only in
        // zip_close, so entries must stay alive and unchanged until then.
        zip_source_t* src = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
        zip_int64_t idx = src ? zip_file_add(za, path.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            if (src) {
                // zip_file_add takes ownership of the source only when it succeeds; after a
                // failure it still belongs to this function.
                zip_source_free(src);
            }
            // The text has to be fetched before zip_discard, which frees the handle it comes from.
            error = std::string("cannot add ") + path + ": " + zip_strerror(za);
            zip_discard(za);
            return false;
        }
        auto u = static_cast<zip_uint64_t>(idx);
        zip_set_file_compression(za, u, IsPrecompressed(path) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
        zip_file_set_mtime(za, u, when, 0);
        // The upper 16 bits hold the Unix file mode: 0100644 is a regular file with rw-r--r--. A
        // fixed value keeps the permissions of the source files out of the bundle.
        zip_file_set_external_attributes(za, u, 0, ZIP_OPSYS_UNIX, 0100644u << 16);
    }
    if (zip_close(za) != 0) {
        error = zip_strerror(za);
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(za);
        return false;
    }
    return true;
}

enum class WriteResult { Written, Unchanged, Failed };

// Builds into a temporary file next to the target and only replaces the target when the bytes differ.
WriteResult WriteBundleFile(const fs::path& target, const std::map<std::string, std::string>& entries,
                            Errors& errors, const std::string& where) {
    // The temporary file lies in the target's own folder, so the rename below stays within one
    // file system and needs no copy. Until that rename the old bundle is untouched, even if
    // writing fails.
    fs::path tmp = target;
    tmp += ".vkbundle-tmp";
    std::string error;
    if (!WriteZip(tmp, entries, error)) {
        errors.Add(where, "cannot write " + target.string() + ": " + error);
        std::error_code ec;
        fs::remove(tmp, ec);
        return WriteResult::Failed;
    }
    auto fresh = ReadFile(tmp);
    auto old = ReadFile(target);
    std::error_code ec;
    // Comparing whole files only works because WriteZip is deterministic; a varying time stamp or
    // entry order would make each run count as a change. A missing target gives nullopt and leads
    // to the rename.
    if (fresh && old && *fresh == *old) {
        fs::remove(tmp, ec);
        return WriteResult::Unchanged;
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        errors.Add(where, "cannot replace " + target.string() + ": " + ec.message());
        fs::remove(tmp, ec);
        return WriteResult::Failed;
    }
    return WriteResult::Written;
}

// asset points into the bundle's assets vector, so nothing may be added to or removed from that
// vector while these objects live.
struct DrawnSprite {
    AssetEntry* asset;
    std::string relText;
    vkart::Picture x1, x2;
};

// Rasterizes the bundle's SVG sprites at 1x and 2x, packs what fits into atlas pages and records the
// PNG bytes to write in place of the sources.
void PrepareArt(BundleSource& b, const Options& opt, Errors& errors, ArtStats& stats) {
    std::vector<DrawnSprite> drawn;
    for (AssetEntry& a : b.assets) {
        if (!a.svg || a.kind != bf::kKindSprite) {
            continue;
        }
        std::string relText = a.zipPath.substr(bf::kAssetsPrefix.size());
        auto text = ReadFile(a.source);
        std::string error;
        vkart::SvgSettings settings;
        if (!text) {
            errors.Add(b.name, relText + ": cannot be read");
            continue;
        }
        // Symbols are resolved first, in place, so that the settings and both rasterizations below
        // see the completed SVG text.
        if (!vkart::ResolveSymbols(*text, opt.symbols, error) || !vkart::ReadSvgSettings(*text, settings, error)) {
            errors.Add(b.name, relText + ": " + error);
            continue;
        }
        DrawnSprite d{&a, relText, {}, {}};
        bool ok = true;
        for (int scale : {1, 2}) {
            bool cached = false;
            if (!vkart::Rasterize(*text, settings, scale, opt.cache, scale == 1 ? d.x1 : d.x2, cached, error)) {
                errors.Add(b.name, relText + ": " + error);
                ok = false;
                break;
            }
            ++(cached ? stats.cached : stats.rasterized);
        }
        if (!ok) {
            continue;
        }
        // Pivot and border found in the drawing replace those from a sidecar, which ApplySidecar
        // stored earlier under the same keys.
        if (settings.pivot) {
            a.meta["pivot"] = *settings.pivot;
        }
        if (settings.border) {
            a.meta["border"] = *settings.border;
        }
        bool opaque = true;
        // Pixels are four bytes with alpha last, so the loop looks at bytes 3, 7, 11 and so on,
        // and stops at the first that is not 255. Only the 1x picture is examined.
        for (size_t i = 3; i < d.x1.rgba.size() && opaque; i += 4) {
            opaque = d.x1.rgba[i] == 255;
        }
        if (opaque) { // drawn without blending
            a.meta["opaque"] = true;
        }
        drawn.push_back(std::move(d));
    }

    // What fits a page is packed; larger pictures (backgrounds) stay textures of their own.
    const int maxPage = kMaxPage2x / 2;
    std::vector<vkart::PackItem> items;
    // These pointers go into drawn, which is complete by now; adding to it later could move its
    // elements and leave them dangling. packed[i] always belongs to items[i].
    std::vector<DrawnSprite*> packed;
    for (DrawnSprite& d : drawn) {
        // The limit is 1024 at 1x, so with 2 pixels of padding on each side a 1020-pixel-wide
        // sprite still fits and one of 1021 does not. Width and height both have to pass.
        bool fits = d.x1.width + 2 * kAtlasPadding <= maxPage && d.x1.height + 2 * kAtlasPadding <= maxPage;
        if (b.atlas && fits) {
            items.push_back({d.asset->name, d.x1.width, d.x1.height});
            packed.push_back(&d);
            continue;
        }
        // Four characters are right for any spelling of the extension, since the svg flag was set
        // after lowering it: "Logo.SVG" loses four as well.
        std::string base = d.asset->zipPath.substr(0, d.asset->zipPath.size() - 4); // drop ".svg"
        d.asset->zipPath = base + ".png";
        d.asset->meta["file2x"] = base + "@2x.png";
        d.asset->meta["size"] = {d.x1.width, d.x1.height};
        b.generated[base + ".png"] = vkart::EncodePng(d.x1);
        b.generated[base + "@2x.png"] = vkart::EncodePng(d.x2);
    }
    if (items.empty()) {
        return;
    }
    // Placements are read back by the index of the item, which is how they find their way to the
    // sprite in packed.
    vkart::PackResult r = vkart::Pack(items, maxPage, kAtlasPadding);
    std::vector<vkart::Picture> pages1, pages2;
    for (auto [w, h] : r.pageSizes) {
        pages1.push_back({w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0)});
        // Twice the width times twice the height times 4 bytes per pixel gives the factor 16. The
        // zero fill makes the space between sprites transparent.
        pages2.push_back({2 * w, 2 * h, std::vector<std::uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h) * 16, 0)});
    }
    for (size_t i = 0; i < packed.size(); ++i) {
        const vkart::Placement& p = r.placements[i];
        DrawnSprite& d = *packed[i];
        vkart::Blit(pages1[static_cast<size_t>(p.page)], d.x1, p.x, p.y, kAtlasPadding);
        // Position and padding are exactly doubled, so the 2x page is laid out like the 1x page
        // and a single rect in 1x pixels describes the sprite on both.
        vkart::Blit(pages2[static_cast<size_t>(p.page)], d.x2, 2 * p.x, 2 * p.y, 2 * kAtlasPadding);
        const auto [pw, ph] = r.pageSizes[static_cast<size_t>(p.page)];
        std::string page = std::string(bf::kAssetsPrefix) + "@atlas/" + std::to_string(p.page);
        d.asset->zipPath = page + ".png";
        d.asset->meta["file2x"] = page + "@2x.png";
        // This is the size of the page, not of the sprite, because the file the entry now names is
        // the page; the sprite's own size is in rect.
        d.asset->meta["size"] = {pw, ph};
        // Rects have their origin at the bottom-left of the page.
        d.asset->meta["rect"] = {p.x, ph - p.y - d.x1.height, d.x1.width, d.x1.height};
    }
    for (size_t i = 0; i < pages1.size(); ++i) {
        std::string page = std::string(bf::kAssetsPrefix) + "@atlas/" + std::to_string(i);
        b.generated[page + ".png"] = vkart::EncodePng(pages1[i]);
        b.generated[page + "@2x.png"] = vkart::EncodePng(pages2[i]);
    }
}

// Has to run after PrepareArt, which supplies the generated pictures and the final zipPath of
// drawn sprites. Json objects keep their keys sorted, so the manifest text does not depend on the
// order in which assets are added.
std::map<std::string, std::string> BundleEntries(const BundleSource& b, Errors& errors) {
    std::map<std::string, std::string> entries;
    Json assets = Json::object();
    entries.insert(b.generated.begin(), b.generated.end());
    for (const AssetEntry& a : b.assets) {
        // The SVG text itself does not go into the bundle. For a drawn sprite the PNG bytes came
        // in with b.generated above, so only the manifest record is added here.
        if (a.svg) {
            Json e = a.meta;
            e["kind"] = a.kind;
            e["file"] = a.zipPath;
            assets[a.name] = std::move(e);
            continue;
        }
        auto bytes = ReadFile(a.source);
        if (!bytes) {
            errors.Add(b.name, "cannot read " + a.source.string());
            continue;
        }
        entries[a.zipPath] = std::move(*bytes);
        Json e = a.meta;
        e["kind"] = a.kind;
        e["file"] = a.zipPath;
        assets[a.name] = std::move(e);
    }
    Json manifest = {{"format", bf::kFormatVersion}, {"bundle", b.name}, {"assets", std::move(assets)}};
    entries[std::string(bf::kManifestEntry)] = manifest.dump(1) + "\n";
    return entries;
}

// Builds a bundle of the same form as the others, with one asset: a JSON file such as {"bundles":
// {"ui": {"dependencies": ["common"]}}}. A loader can therefore open it like any other bundle.
std::map<std::string, std::string> PlatformEntries(const std::string& platform,
                                                   const std::vector<BundleSource>& bundles) {
    Json list = Json::object();
    for (const BundleSource& b : bundles) {
        list[b.name] = {{"dependencies", b.dependencies}};
    }
    std::string file = std::string(bf::kAssetsPrefix) + std::string(bf::kPlatformManifestAsset) + ".json";
    Json manifest = {
        {"format", bf::kFormatVersion},
        {"bundle", platform},
        {"assets",
         {{std::string(bf::kPlatformManifestAsset), {{"kind", bf::kKindManifest}, {"file", file}}}}}};
    std::map<std::string, std::string> entries;
    entries[file] = Json{{"bundles", std::move(list)}}.dump(1) + "\n";
    entries[std::string(bf::kManifestEntry)] = manifest.dump(1) + "\n";
    return entries;
}

// The bundle name a file in the output folder was built as, when it is one of ours.
std::optional<std::string> BuiltBundleName(const fs::path& file) {
    int zerr = 0;
    zip_t* za = zip_open(file.string().c_str(), ZIP_RDONLY, &zerr);
    if (!za) {
        return std::nullopt;
    }
    std::optional<std::string> name;
    if (zip_file_t* f = zip_fopen(za, std::string(bf::kManifestEntry).c_str(), 0)) {
        std::string text;
        char buf[4096];
        zip_int64_t n = 0;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0) {
            text.append(buf, static_cast<size_t>(n));
        }
        zip_fclose(f);
        Json j = Json::parse(text, nullptr, false);
        if (j.is_object() && j.contains("format") && j.contains("bundle") && j["bundle"].is_string()) {
            name = j["bundle"].get<std::string>();
        }
    }
    // The archive was only read, so it is released without the writing step that zip_close stands
    // for.
    zip_discard(za);
    return name;
}

// Bundles whose source folder is gone would otherwise keep loading in the game.
void RemoveStaleBundles(const Options& opt, const std::set<std::string>& keep) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(opt.out, ec)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::string leaf = entry.path().filename().string();
        if (keep.count(leaf) || leaf == opt.platform) {
            continue;
        }
        // The name inside the file must equal the file name. A copy of bundle "ui" saved as
        // "ui-old" still says "ui" in its manifest, so it stays.
        if (auto built = BuiltBundleName(entry.path()); built && *built == leaf) {
            fs::remove(entry.path(), ec);
            if (!opt.quiet) {
                std::printf("vkbundle: removed stale bundle %s\n", leaf.c_str());
            }
        }
    }
}

// Used for the platform name, which becomes a file name directly in the output folder; separators,
// drive colons and the dot names would lead somewhere else.
bool IsPlainName(const std::string& n) {
    return !n.empty() && n != "." && n != ".." && n.find_first_of("/\\:") == std::string::npos;
}

// Returns nullopt for any misuse, and main then prints the usage text. A repeated option replaces
// the earlier value, except --only, which adds to the set.
std::optional<Options> ParseArgs(int argc, char** argv) {
    Options o;
    bool haveIn = false, haveOut = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances i as well, so the loop does not read the value again as an option. It has to be
        // called only for options that take a value, which is why --quiet is handled before it.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--quiet") {
            o.quiet = true;
            continue;
        }
        const char* v = next();
        if (!v) {
            return std::nullopt;
        }
        if (a == "--in") {
            o.in = v;
            haveIn = true;
        } else if (a == "--out") {
            o.out = v;
            haveOut = true;
        } else if (a == "--symbols") {
            o.symbols = v;
        } else if (a == "--cache") {
            o.cache = v;
        } else if (a == "--platform") {
            o.platform = v;
        } else if (a == "--only") {
            std::stringstream ss(v);
            for (std::string part; std::getline(ss, part, ',');) {
                // Skips the empty parts of lists such as "ui,,common".
                if (!part.empty()) {
                    o.only.insert(Lower(part));
                }
            }
        } else {
            return std::nullopt;
        }
    }
    if (!haveIn || !haveOut || !IsPlainName(o.platform)) {
        return std::nullopt;
    }
    // Done after the loop because --out may come after --cache or without it, so the output folder
    // is only known here.
    if (o.cache.empty()) {
        o.cache = o.out / ".svg-cache";
    }
    return o;
}

} // namespace

// Runs in two phases: all selected bundles are scanned and their art prepared first, then the
// files are written. The exit code is 0 on success, 1 after any reported error and 2 for wrong
// arguments.
int main(int argc, char** argv) {
    auto opt = ParseArgs(argc, argv);
    if (!opt) {
        std::fprintf(stderr, "usage: vkbundle --in DIR --out DIR [--platform NAME] [--only a,b] [--symbols DIR] "
                     "[--cache DIR] [--quiet]\n");
        return 2;
    }
    Errors errors;
    std::error_code ec;
    fs::create_directories(opt->out, ec);
    if (ec) {
        errors.Add(opt->out.string(), "cannot create the output folder: " + ec.message());
        return 1;
    }

    // Every folder of the input is a bundle; a missing input folder means no bundles.
    std::vector<std::pair<std::string, fs::path>> folders;
    if (fs::is_directory(opt->in)) {
        for (const auto& entry : fs::directory_iterator(opt->in, ec)) {
            std::string leaf = entry.path().filename().string();
            if (entry.is_directory() && !leaf.empty() && leaf[0] != '.') {
                folders.emplace_back(leaf, entry.path());
            }
        }
    }
    // Sorting fixes the order of messages and bundles. Capitals sort before small letters, so of
    // the folders "UI" and "ui" the first gets the name and the second is reported.
    std::sort(folders.begin(), folders.end());

    std::map<std::string, std::string> folderOfName; // bundle name -> folder
    for (const auto& [folder, path] : folders) {
        std::string name = Lower(folder);
        if (name != folder) {
            Errors::Warn(folder, "bundle names are lower case; this folder builds bundle '" + name + "'");
        }
        // Bundles and the platform manifest share the output folder. The comparison ignores case
        // because "linux" and "Linux" would be one and the same file on a file system that does
        // not tell them apart.
        if (Lower(opt->platform) == name) {
            errors.Add(folder, "a bundle may not be named like the platform folder '" + opt->platform + "'");
            continue;
        }
        auto [it, fresh] = folderOfName.emplace(name, folder);
        if (!fresh) {
            errors.Add(folder, "builds the same bundle '" + name + "' as folder " + it->second);
        }
    }

    std::vector<BundleSource> bundles;
    ArtStats art;
    for (const auto& [folder, path] : folders) {
        std::string name = Lower(folder);
        // Passes over folders that were refused above, as they do not own their name, and those
        // not selected by --only. The refusals are already counted as errors.
        if (folderOfName[name] != folder || (!opt->only.empty() && !opt->only.count(name))) {
            continue;
        }
        BundleSource b = ScanBundle(path, name, errors);
        for (const std::string& dep : b.dependencies) {
            if (dep == name) {
                errors.Add(name, "depends on itself");
            } else if (!folderOfName.count(dep)) {
                errors.Add(name, "depends on '" + dep + "', which is no bundle folder");
            }
        }
        PrepareArt(b, *opt, errors, art);
        bundles.push_back(std::move(b));
    }
    for (const std::string& wanted : opt->only) {
        if (!folderOfName.count(wanted)) {
            errors.Add(wanted, "no such bundle folder in " + opt->in.string());
        }
    }
    // Nothing has been written to a bundle file up to this point, so a mistake in one bundle's
    // sources leaves the whole earlier output in place.
    if (errors.Count() > 0) {
        std::fprintf(stderr, "vkbundle: %d error(s); no bundle written\n", errors.Count());
        return 1;
    }

    int written = 0, unchanged = 0;
    std::set<std::string> names;
    for (const BundleSource& b : bundles) {
        names.insert(b.name);
        auto entries = BundleEntries(b, errors);
        WriteResult r = WriteBundleFile(opt->out / b.name, entries, errors, b.name);
        // The comparison adds 1 or 0. A failed write raises neither counter, but it has been added
        // to errors and leads to exit code 1 below.
        written += r == WriteResult::Written;
        unchanged += r == WriteResult::Unchanged;
    }
    WriteResult r = WriteBundleFile(opt->out / opt->platform, PlatformEntries(opt->platform, bundles), errors,
                                    opt->platform);
    written += r == WriteResult::Written;
    unchanged += r == WriteResult::Unchanged;
    // With --only, names holds just the selected bundles, and the others would look stale and be
    // deleted.
    if (opt->only.empty()) {
        RemoveStaleBundles(*opt, names);
    }
    if (errors.Count() > 0) {
        return 1;
    }
    if (!opt->quiet) {
        std::printf("vkbundle: %zu bundle(s) for %s: %d written, %d unchanged; %d picture(s) rasterized, %d "
                    "from the cache\n",
                    bundles.size(), opt->platform.c_str(), written, unchanged, art.rasterized, art.cached);
    }
    return 0;
}
