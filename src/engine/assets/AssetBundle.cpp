/*
 * Presents a zip archive as a bundle of named assets. Opening it reads the manifest once into a
 * table of entries; LoadAsset later looks a name up there, reads and decodes the entry, and caches
 * the result in the table. A bundle that fails to open is still returned, but marked invalid and
 * empty, so the loaders give callers an object rather than null. Sprites cut from one picture
 * share a page, which reads its pixels from the archive by itself and can therefore outlast the
 * bundle. Unload drops the table and the open zip, after which loads return null.
 */
#include "engine/assets/AssetBundle.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetDecoder.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace engine {

// Where a bundle's archive is read from: the bytes it was loaded from, or its open file.
struct BundleArchive {
    // Used only while fd is negative; LoadFromMemory fills it and LoadFromFile leaves it empty.
    std::string bytes;
    int fd = -1;

    BundleArchive() = default;
    // A copy would close the same descriptor a second time.
    BundleArchive(const BundleArchive&) = delete;
    BundleArchive& operator=(const BundleArchive&) = delete;
    ~BundleArchive() {
        if (fd >= 0) {
            ::close(fd);
        }
    }

    // A fresh source over the archive, owned by the zip it opens. Each gets its own file position (the
    // same file reopened through /proc, which also holds when the path was removed or replaced since).
    zip_source_t* Source(zip_error_t* err) const {
        if (fd < 0) {
            // The 0 tells libzip not to take ownership: it reads straight from bytes, so this
            // object must outlive any zip opened over it.
            return zip_source_buffer_create(bytes.data(), bytes.size(), 0, err);
        }
        // A dup would share one file offset, and the bundle's open zip and a page's reader would
        // then move each other's position.
        int own = ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        std::FILE* file = own >= 0 ? ::fdopen(own, "rb") : nullptr;
        if (!file) {
            // When fdopen fails, nothing has taken over the descriptor, so it has to be closed
            // here.
            if (own >= 0) {
                ::close(own);
            }
            zip_error_set(err, ZIP_ER_OPEN, errno);
            return nullptr;
        }
        // Start 0 and length -1 cover the whole file. On success the source owns the FILE and
        // closes it; on failure it is still ours to close.
        zip_source_t* src = zip_source_filep_create(file, 0, -1, err);
        if (!src) {
            std::fclose(file);
        }
        return src;
    }
};

namespace {
namespace bf = bundle_format;

// Larger entries are refused instead of read: a damaged or hostile archive may claim any size.
constexpr zip_uint64_t kMaxEntryBytes = 64ull * 1024 * 1024;
// Past this inflated size an entry may not grow more than kMaxInflateRatio times its stored size:
// art and sound hardly compress, text about ten times; a thousandfold entry is a zip bomb.
constexpr zip_uint64_t kRatioCheckedFrom = 4ull * 1024 * 1024;
constexpr zip_uint64_t kMaxInflateRatio = 100;

// Asset names are file names without their extension, never paths.
bool IsPlainAssetName(std::string_view n) {
    // The explicit length 3 keeps the NUL in the set; built from a plain C string, the view would
    // stop before it.
    return !n.empty() && n != "." && n != ".." &&
           n.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

} // namespace

AssetBundle::AssetBundle(Token, std::string name, std::string path)
    : m_name(std::move(name)), m_path(std::move(path)) {}

AssetBundle::~AssetBundle() {
    // Discarding closes the zip without trying to write anything. It runs before the members are
    // destroyed, so the archive the zip reads from still exists.
    if (m_zip) {
        zip_discard(m_zip);
    }
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    auto b = std::make_shared<AssetBundle>(Token{}, Files::FileName(path), path);
    if (!Files::IsFile(path)) {
        Log::Error("asset bundle file " + path + " is missing; bundle '" + b->m_name +
                   "' loads as an empty bundle");
        return b;
    }
    // The file stays open instead of read whole: entries are read from it when loaded, so a boot keeps
    // only what it uses in memory.
    auto archive = std::make_shared<BundleArchive>();
    archive->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); // a FIFO must not block the start
    // The check is made on the open descriptor, not the path, so it describes the very file that
    // will be read. On failure the local archive closes the descriptor when it goes out of scope.
    struct stat st {};
    if (archive->fd < 0 || ::fstat(archive->fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        b->Fail("the file cannot be read");
        return b;
    }
    // Open has to come first, because Register looks at m_valid and tracks only a bundle whose
    // manifest was accepted.
    b->Open(std::move(archive));
    b->Register();
    return b;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, const std::string& source) {
    // The source is just a label here: it gives the bundle its name and the path shown in log
    // lines, and is not opened.
    auto b = std::make_shared<AssetBundle>(Token{}, Files::FileName(source), source);
    auto archive = std::make_shared<BundleArchive>();
    archive->bytes = std::move(bytes);
    b->Open(std::move(archive));
    b->Register();
    return b;
}

void AssetBundle::Register() {
    // shared_from_this needs an owning shared_ptr, so this is called from the factories after
    // make_shared, not from the constructor. Without a current engine the bundle works but is not
    // tracked.
    if (m_valid && Engine::HasCurrent()) {
        Engine::Current().Service<AssetDatabase>().Track(shared_from_this());
    }
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
    auto req = std::make_shared<AssetBundleRequest>(path);
    ScheduleAsync(req);
    return req;
}

std::shared_ptr<AssetBundle> AssetBundle::Empty(std::string name, std::string path) {
    return std::make_shared<AssetBundle>(Token{}, std::move(name), std::move(path));
}

void AssetBundleRequest::Run() {
    if (m_bundle) {
        return; // given by the database: the bundle was loaded already
    }
    m_bundle = m_path.empty() ? AssetBundle::Empty(m_name) : AssetBundle::LoadFromFile(m_path);
    // The callback is moved out and the member cleared before the call, so it runs once even if it
    // leads back into Run. m_bundle is already set by then, which makes such a second Run return
    // early.
    if (auto onLoaded = std::move(m_onLoaded)) {
        m_onLoaded = nullptr;
        onLoaded(m_bundle);
    }
}

void AssetRequest::Run() {
    if (m_bundle) {
        m_asset = m_bundle->LoadAsset(m_name, m_kind);
    }
}

std::string AssetBundle::Describe() const {
    return "bundle '" + m_name + "' (" + m_path + ")";
}

// Besides logging, this empties the bundle, so callers must not touch m_zip or the entries
// afterwards and should return at once.
void AssetBundle::Fail(const std::string& why) {
    Log::Error("asset " + Describe() + " is damaged: " + why + "; it loads as an empty bundle");
    m_valid = false;
    Close();
}

void AssetBundle::Close() {
    m_entries.clear();
    m_pages.clear();
    m_byLowerName.clear();
    // The zip goes before the archive, since it may still be reading from the archive's bytes.
    if (m_zip) {
        zip_discard(m_zip);
        m_zip = nullptr;
    }
    // This gives up only the bundle's share. Pages whose readers captured the archive keep its
    // bytes or descriptor alive.
    m_archive.reset();
}

void AssetBundle::Open(std::shared_ptr<const BundleArchive> archive) {
    m_archive = std::move(archive);
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = m_archive->Source(&err);
    if (src) {
        // Once opened, the zip owns the source; if opening fails the source is still ours, hence
        // the free below. ZIP_CHECKCONS adds consistency checks between the archive's headers and
        // refuses it on a mismatch.
        m_zip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
        if (!m_zip) {
            zip_source_free(src);
        }
    }
    if (!m_zip) {
        // The message is copied before zip_error_fini, because the text belongs to the error
        // object.
        std::string why = std::string("it is not a readable zip archive (") + zip_error_strerror(&err) + ")";
        zip_error_fini(&err);
        Fail(why);
        return;
    }
    zip_error_fini(&err);
    m_valid = true;
    if (!ReadManifest()) {
        m_valid = false;
    }
}

// Two levels of trouble are kept apart: a bad manifest fails the whole bundle through Fail, while
// a bad asset inside it is skipped, refused or read as raw data with a warning, and the rest still
// load.
bool AssetBundle::ReadManifest() {
    // Entries that would land outside the bundle if anyone unpacked it are never read; say so once.
    zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* n = zip_get_name(m_zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (n && !Files::IsSafeRelative(n)) {
            Log::Warning("asset " + Describe() + " holds entry '" + n +
                         "' outside the bundle; it is never read");
        }
    }
    // Locating it first lets the log tell a missing manifest from one that is there but cannot be
    // read. ZIP_FL_ENC_RAW compares names byte for byte, without character set conversion.
    zip_int64_t idx = zip_name_locate(m_zip, std::string(bf::kManifestEntry).c_str(), ZIP_FL_ENC_RAW);
    if (idx < 0) {
        Fail("it has no " + std::string(bf::kManifestEntry));
        return false;
    }
    auto text = ReadEntry(std::string(bf::kManifestEntry));
    if (!text) {
        Fail(std::string(bf::kManifestEntry) + " cannot be read");
        return false;
    }
    // The false turns parse exceptions off; broken text comes back as a discarded value, tested
    // next.
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Fail(std::string(bf::kManifestEntry) + " is not a JSON object");
        return false;
    }
    auto format = j.find("format");
    if (format == j.end() || !format->is_number_integer() || format->get<int>() < 1) {
        Fail(std::string(bf::kManifestEntry) + " has no format version");
        return false;
    }
    // Versions from 1 up to kFormatVersion are accepted, so older bundles still load.
    if (format->get<int>() > bf::kFormatVersion) {
        Fail("it was built in format " + std::to_string(format->get<int>()) +
             ", newer than this game reads (" + std::to_string(bf::kFormatVersion) + ")");
        return false;
    }
    auto assets = j.find("assets");
    if (assets == j.end() || !assets->is_object()) {
        Fail(std::string(bf::kManifestEntry) + " has no asset list");
        return false;
    }
    for (auto it = assets->begin(); it != assets->end(); ++it) {
        const std::string& name = it.key();
        const Json& e = it.value();
        if (!IsPlainAssetName(name)) {
            Log::Warning("asset " + Describe() + " lists asset '" + name +
                         "', which is not a plain name; skipped");
            continue;
        }
        if (!e.is_object() || !e.contains("kind") || !e["kind"].is_string() || !e.contains("file") ||
            !e["file"].is_string()) {
            Log::Warning("asset " + Describe() + " lists asset '" + name +
                         "' without a kind and file; skipped");
            continue;
        }
        Entry entry;
        entry.name = name;
        entry.kindName = e["kind"].get<std::string>();
        if (!bf::IsKnownKind(entry.kindName)) {
            Log::Warning("asset '" + name + "' of " + Describe() + " has unknown kind '" + entry.kindName +
                         "'; it loads as raw data");
            entry.kindName = std::string(bf::kKindOther);
        }
        entry.kind = ParseAssetKind(entry.kindName).value_or(AssetKind::Other);
        entry.file = e["file"].get<std::string>();
        entry.meta = e;
        // The file must be a relative path under the assets prefix and exist in the zip. A refused
        // entry is still stored, so LoadAsset can report why it gives null, while Contains, KindOf
        // and AssetNames act as if it were absent.
        if (!Files::IsSafeRelative(entry.file) || !StartsWith(entry.file, bf::kAssetsPrefix) ||
            zip_name_locate(m_zip, entry.file.c_str(), ZIP_FL_ENC_RAW) < 0) {
            Log::Warning("asset '" + name + "' of " + Describe() + " points at '" + entry.file +
                         "', which is not a file inside the bundle; it is refused");
            entry.refused = true;
        }
        // "Icon" and "icon" both become the key "icon", so whichever the loop reaches second is
        // dropped.
        std::string lower = ToLowerAscii(name);
        if (m_byLowerName.count(lower)) {
            Log::Warning("asset " + Describe() + " lists '" + name +
                         "' twice (names ignore case); the first is kept");
            continue;
        }
        // The size before push_back is the index the new entry will get. The map holds indices
        // because pointers would dangle when the vector grows.
        m_byLowerName.emplace(lower, m_entries.size());
        m_entries.push_back(std::move(entry));
    }
    return true;
}

namespace {

// One entry of an open archive, its CRC checked; `where` names the archive in log lines.
std::optional<std::string> ReadZipEntry(zip_t* zip, const std::string& file, const std::string& where) {
    // Close leaves the bundle's zip null, so a read after it ends here.
    if (!zip) {
        return std::nullopt;
    }
    zip_int64_t idx = zip_name_locate(zip, file.c_str(), ZIP_FL_ENC_RAW);
    zip_stat_t st;
    zip_stat_init(&st);
    // An entry that does not state its size is turned down, since the limits and the buffer below
    // depend on it.
    if (idx < 0 || zip_stat_index(zip, static_cast<zip_uint64_t>(idx), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE)) {
        return std::nullopt;
    }
    if (st.size > kMaxEntryBytes) {
        Log::Error("entry '" + file + "' of " + where + " claims " + std::to_string(st.size) +
                   " bytes; it is not read");
        return std::nullopt;
    }
    // For example, 10 MiB stored in 50 KiB gives a ratio of 204 and is refused, while 3 MiB stored
    // in 3 KiB is below the threshold and passes. The max avoids dividing by zero, and an unknown
    // stored size counts as a refusal.
    if (st.size > kRatioCheckedFrom &&
        (!(st.valid & ZIP_STAT_COMP_SIZE) ||
         st.size / std::max<zip_uint64_t>(st.comp_size, 1) > kMaxInflateRatio)) {
        Log::Error("entry '" + file + "' of " + where + " inflates " + std::to_string(st.comp_size) +
                   " stored bytes to " + std::to_string(st.size) + "; it is not read");
        return std::nullopt;
    }
    zip_file_t* f = zip_fopen_index(zip, static_cast<zip_uint64_t>(idx), 0);
    if (!f) {
        return std::nullopt;
    }
    std::string out;
    out.resize(static_cast<size_t>(st.size));
    zip_uint64_t got = 0;
    bool ok = true;
    // One zip_fread may deliver less than asked for, so the loop goes on until st.size bytes are
    // in. An end or error before that fails the entry.
    while (got < st.size) {
        zip_int64_t n = zip_fread(f, out.data() + got, st.size - got);
        if (n <= 0) {
            ok = n == 0 && got == st.size;
            break;
        }
        got += static_cast<zip_uint64_t>(n);
    }
    // Reading to the end is what lets libzip check the CRC.
    char probe;
    // Only 0, a clean end, is accepted: 1 would mean more data than the entry declared, and a
    // negative value a read or checksum error.
    if (ok && zip_fread(f, &probe, 1) != 0) {
        ok = false;
    }
    zip_fclose(f);
    if (!ok) {
        return std::nullopt;
    }
    return out;
}

// Reads an entry of an archive held in memory, opening it anew: pages read their pictures this way when
// first drawn, even after their bundle closed.
std::optional<std::string> ReadArchiveEntry(const std::shared_ptr<const BundleArchive>& archive,
                                            const std::string& file, const std::string& where) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = archive->Source(&err);
    // If this fails the source has not been taken over, which is why it is freed below.
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY, &err) : nullptr;
    zip_error_fini(&err);
    if (!za) {
        if (src) {
            zip_source_free(src);
        }
        return std::nullopt;
    }
    auto bytes = ReadZipEntry(za, file, where);
    // Discarding the zip also releases its source, and with it the reopened file.
    zip_discard(za);
    return bytes;
}

} // namespace

std::optional<std::string> AssetBundle::ReadEntry(const std::string& file) const {
    return ReadZipEntry(m_zip, file, Describe());
}

// Refused entries are returned too, so callers test that flag themselves. The pointer goes into
// m_entries and is good until Close clears them.
const AssetBundle::Entry* AssetBundle::Find(std::string_view assetName) const {
    auto it = m_byLowerName.find(ToLowerAscii(assetName));
    return it == m_byLowerName.end() ? nullptr : &m_entries[it->second];
}

bool AssetBundle::Contains(std::string_view assetName) const {
    const Entry* e = Find(assetName);
    return e && !e->refused;
}

std::vector<std::string> AssetBundle::AssetNames() const {
    std::vector<std::string> out;
    for (const Entry& e : m_entries) {
        if (!e.refused) {
            out.push_back(e.name);
        }
    }
    return out;
}

std::optional<AssetKind> AssetBundle::KindOf(std::string_view assetName) const {
    const Entry* e = Find(assetName);
    if (!e || e->refused) {
        return std::nullopt;
    }
    return e->kind;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view assetName, AssetKind kind) {
    // Tested before m_valid, because Unload leaves that flag alone; the log can then tell an
    // unloaded bundle from one that failed to load.
    if (m_unloaded) {
        Log::Error("asset '" + std::string(assetName) + "' asked of " + Describe() +
                   " after it was unloaded; it reads null");
        return nullptr;
    }
    if (!m_valid) {
        Log::Error("asset '" + std::string(assetName) + "' asked of " + Describe() +
                   ", which did not load; it reads null");
        return nullptr;
    }
    if (!IsPlainAssetName(assetName)) {
        Log::Error("asset name '" + std::string(assetName) + "' asked of " + Describe() +
                   " is not a plain name; it reads null");
        return nullptr;
    }
    auto it = m_byLowerName.find(ToLowerAscii(assetName));
    // An unlisted name gives null without a log line, as does a kind mismatch below.
    if (it == m_byLowerName.end()) {
        return nullptr;
    }
    Entry& e = m_entries[it->second];
    if (e.refused) {
        Log::Error("asset '" + e.name + "' of " + Describe() + " points outside its bundle ('" + e.file +
                   "'); it reads null");
        return nullptr;
    }
    // Other as the wanted kind matches any entry. The test comes before the cache, so an asset
    // already loaded is not handed out under the wrong kind.
    if (kind != AssetKind::Other && e.kind != kind) {
        return nullptr;
    }
    // Repeated loads return the same object for as long as the entry holds it; after
    // ReleaseUnreferenced or a failed attempt the next call reads again.
    if (e.loaded) {
        return e.loaded;
    }
    std::shared_ptr<Asset> asset;
    if (e.kind == AssetKind::Sprite) {
        asset = LoadSprite(e);
    } else if (auto bytes = ReadEntry(e.file)) {
        asset = DecodeAsset(e.kindName, e.name, std::move(*bytes), e.meta, Describe());
    } else {
        Log::Error("asset '" + e.name + "' of " + Describe() +
                   " cannot be read from the archive; it reads null");
    }
    if (!asset) {
        return nullptr;
    }
    // The name is the manifest's spelling, not the caller's: asking for "ICON" may yield an asset
    // named "Icon". Name and bundle together form the reference that asset fields are written back
    // as.
    asset->name = e.name;
    asset->bundle = m_name;
    e.loaded = asset;
    return asset;
}

std::shared_ptr<Asset> AssetBundle::LoadSprite(const Entry& e) {
    // Pages are keyed by file, so sprites of one atlas find the same page. The map holds weak
    // references: once the last sprite lets go, lock returns null and the page is built anew.
    std::shared_ptr<TexturePage> page = m_pages[e.file].lock();
    if (!page) {
        // The builder writes each picture's size, so nothing is read before the page is drawn.
        std::optional<std::pair<int, int>> size;
        if (auto it = e.meta.find("size"); it != e.meta.end() && it->is_array() && it->size() == 2 &&
                                             (*it)[0].is_number_integer() && (*it)[1].is_number_integer()) {
            size = std::make_pair((*it)[0].get<int>(), (*it)[1].get<int>());
        }
        // Sides from 1 to 16384 are accepted. A manifest size of [0, 64], or none at all, makes
        // the picture be read now to take its size from the PNG header.
        if (!size || size->first <= 0 || size->second <= 0 || size->first > 16384 || size->second > 16384) {
            auto bytes = ReadEntry(e.file);
            if (!bytes) {
                Log::Error("sprite '" + e.name + "' of " + Describe() +
                           " cannot be read from the archive; it reads null");
                return nullptr;
            }
            size = PngHeaderSize(*bytes);
            if (!size) {
                return DecodeSprite(e.name, *bytes, e.meta, Describe()); // other formats decode at once
            }
        }
        std::string file2x;
        if (auto f = e.meta.find("file2x"); f != e.meta.end() && f->is_string()) {
            file2x = f->get<std::string>();
            // The same three tests as for the main file, but failing here costs only the 2x copy,
            // not the sprite. An empty file2x then tells the page there is none.
            if (!Files::IsSafeRelative(file2x) || !StartsWith(file2x, bf::kAssetsPrefix) ||
                zip_name_locate(m_zip, file2x.c_str(), ZIP_FL_ENC_RAW) < 0) {
                Log::Warning("2x picture '" + file2x + "' of sprite '" + e.name + "' in " + Describe() +
                             " is not in the bundle; the 1x picture is drawn");
                file2x.clear();
            }
        }
        // The page keeps the archive (its bytes or its open file) until it has read its pictures, so a
        // held sprite still draws after its bundle is unloaded.
        TexturePage::Reader read = [archive = m_archive, file = e.file, file2x, what = Describe()](bool hiRes) {
            // The lambda captures copies and not the bundle itself, so it can run after the bundle
            // is gone.
            auto bytes = ReadArchiveEntry(archive, hiRes ? file2x : file, what);
            if (!bytes) {
                Log::Error("picture '" + (hiRes ? file2x : file) + "' of " + what + " cannot be read");
            }
            return bytes;
        };
        page = std::make_shared<TexturePage>(m_name + ":" + e.file, size->first, size->second, std::move(read),
                                             !file2x.empty());
        m_pages[e.file] = page;
    }
    return SpriteOnPage(e.name, page, e.meta, Describe());
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAllAssets(AssetKind kind) {
    std::vector<std::shared_ptr<Asset>> out;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (!m_entries[i].refused && (kind == AssetKind::Other || m_entries[i].kind == kind)) {
            // Going through LoadAsset reuses its cache and log lines; assets that cannot be loaded
            // are left out of the result instead of appearing as null.
            if (auto a = LoadAsset(m_entries[i].name, kind)) {
                out.push_back(std::move(a));
            }
        }
    }
    return out;
}

std::shared_ptr<AssetRequest> AssetBundle::LoadAssetAsync(std::string_view assetName, AssetKind kind) {
    // The lookup happens in the request's Run, not here, so a bundle unloaded in between makes the
    // asset read null.
    auto req = std::make_shared<AssetRequest>(shared_from_this(), std::string(assetName), kind);
    ScheduleAsync(req);
    return req;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (m_unloaded) {
        return;
    }
    m_unloaded = true;
    // Assets are moved out first because Close clears the entries that hold them.
    std::vector<std::shared_ptr<Asset>> taken;
    for (Entry& e : m_entries) {
        if (e.loaded) {
            taken.push_back(std::move(e.loaded));
        }
    }
    // When loaded objects should stay, the database takes over these references. Otherwise, or
    // with no engine or database, they are dropped on return, and only assets someone else holds
    // live on.
    if (!unloadAllLoadedObjects && !taken.empty() && Engine::HasCurrent()) {
        if (AssetDatabase* db = Engine::Current().FindService<AssetDatabase>()) {
            db->Retain(std::move(taken));
        }
    }
    Close();
}

size_t AssetBundle::RetainedAssetCount() const {
    size_t n = 0;
    for (const Entry& e : m_entries) {
        n += e.loaded != nullptr;
    }
    return n;
}

size_t AssetBundle::ReleaseUnreferenced() {
    size_t n = 0;
    for (Entry& e : m_entries) {
        // A count of 1 means the entry's own reference is the last one. With three assets loaded
        // and one held elsewhere, two are released and 2 is returned.
        if (e.loaded && e.loaded.use_count() == 1) {
            e.loaded.reset();
            ++n;
        }
    }
    return n;
}

} // namespace engine
