/*
 * Opens asset bundles, which are zip archives with a JSON manifest, and checks what lookups by
 * name return from good, damaged and hostile files. The good ones are prebuilt fixtures shared
 * through vktest::BasicBundles; the others are written by WriteZip or as raw bytes into the
 * harness's data folder. Failure shows as an empty bundle or a null asset together with a log
 * line, so several tests clear the log just before the request they judge. The later tests change
 * or drop the file while a sprite is held, because a sprite's picture is read only when its pixels
 * are first asked for.
 */
#include "engine/assets/AssetBundle.h"

#include "engine/assets/FixtureBundles.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FileSystem.h"
#include "engine/render/Material.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

namespace {

using engine::AssetBundle;
using engine::AssetKind;
using engine::Color;

// A zip written by hand, for archives vkbundle would never produce.
void WriteZip(const std::string& path, const std::map<std::string, std::string>& entries) {
    int err = 0;
    // ZIP_TRUNCATE discards whatever archive is already at the path, so a path can be written
    // again and holds only the given entries.
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto& [name, bytes] : entries) {
        // The last argument 0 leaves the buffer with the caller: libzip neither copies nor frees
        // it and reads it during zip_close. The map must therefore stay alive until then, which it
        // does as the caller's argument.
        zip_source_t* src = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
        ASSERT_GE(zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    // libzip compresses and writes the archive here, so errors in reading the sources or writing
    // the file surface only at this call.
    ASSERT_EQ(zip_close(za), 0);
}

class AssetBundleTest : public ::testing::Test {
protected:
    // Stops each test early, with the bundle builder's own output as the message, when the
    // fixtures could not be built.
    void SetUp() override { ASSERT_TRUE(vktest::BasicBundles().Ok()) << vktest::BasicBundles().Output(); }
    static std::string File(const std::string& bundle) { return vktest::BasicBundles().BundleFile(bundle); }
    // Files written by a test go under its harness's data folder, away from the fixture bundles
    // that other tests share.
    std::string Scratch(const std::string& leaf) const { return h.DataDir() + "/" + leaf; }

    engine::testing::Harness h{vktest::WithAssets(vktest::BasicBundles().AssetsDir())};
};

TEST_F(AssetBundleTest, LooksUpEveryKindByNameIgnoringCase) {
    auto b = AssetBundle::LoadFromFile(File("fx_basic"));
    ASSERT_TRUE(b->IsValid());
    EXPECT_EQ(b->Name(), "fx_basic");

    struct Case {
        // One row is one lookup. The kind asked for is part of the match, so the same name can be
        // found as Text and missed as Sprite.
        const char* name;
        AssetKind asked;
        bool found;
    };
    const Case cases[] = {
        {"README", AssetKind::Text, true},       // .txt
        {"readme", AssetKind::Sprite, false},    // right name, wrong kind
        {"palette", AssetKind::Sprite, true},    // .png
        {"FRAMED", AssetKind::Sprite, true},     // in a sub-folder: lookup is by name only
        {"bEeP", AssetKind::AudioClip, true},    // .wav in a sub-folder
        {"glow", AssetKind::Material, true},     // .json under materials/
        {"Wave", AssetKind::Clip, true},         // .json under clips/
        {"WAVE", AssetKind::Controller, false},  // a clip is no controller
        {"table", AssetKind::Text, true},        // .json under texts/
        {"window", AssetKind::Template, true},   // plain .json
        {"Window", AssetKind::Other, true},      // Other asks for any kind
        {"bundle", AssetKind::Other, false},     // the bundle settings file is no asset
        {"Framed.png", AssetKind::Other, false}, // names carry no extension
        {"nothing", AssetKind::Other, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = b->LoadAsset(c.name, c.asked);
        EXPECT_EQ(a != nullptr, c.found);
        // Other matches any kind, so for those rows the asset's real kind is not Other and is not
        // compared.
        if (a && c.asked != AssetKind::Other) {
            EXPECT_EQ(a->Kind(), c.asked);
            EXPECT_EQ(a->bundle, "fx_basic");
        }
    }
    // Absent assets are the caller's business: nothing above is an error.
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

TEST_F(AssetBundleTest, TypedLookupsGiveDecodedAssets) {
    auto b = AssetBundle::LoadFromFile(File("fx_basic"));

    auto readme = b->LoadAsset<engine::TextAsset>("README");
    ASSERT_TRUE(readme);
    EXPECT_EQ(readme->name, "Readme"); // the name as built, not as asked
    EXPECT_EQ(readme->Text(), "Hello, bundle.\n");

    auto table = b->LoadAsset<engine::TextAsset>("Table");
    ASSERT_TRUE(table);
    // The three characters are the UTF-8 byte order mark. A parser handed the raw bytes would meet
    // it before the opening brace, which is why Text() leaves it out.
    EXPECT_EQ(table->bytes.substr(0, 3), "\xEF\xBB\xBF"); // bytes as stored
    EXPECT_EQ(table->Text().substr(0, 1), "{");           // text without the mark

    auto window = b->LoadAsset<engine::TemplateAsset>("window");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->data["name"], "Window");

    auto glow = b->LoadAsset<engine::Material>("GLOW");
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->shader, "UI/Glow");
    EXPECT_FLOAT_EQ(glow->GetFloat("_Strength"), 0.5f);

    auto wave = b->LoadAsset<engine::DataAsset>("wave");
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->Kind(), AssetKind::Clip);
    EXPECT_EQ(wave->json["events"][0]["method"], "AnimEnd");

    auto beep = b->LoadAsset<engine::AudioClip>("Beep");
    ASSERT_TRUE(beep);
    EXPECT_DOUBLE_EQ(beep->Length(), 0.25); // 2000 frames at 8 kHz

    // The name exists, but the asset behind it is a text. A typed lookup of the wrong kind gives
    // null and not a badly cast object.
    EXPECT_EQ(b->LoadAsset<engine::Sprite>("Readme"), nullptr);
    // While the bundle is loaded a name always gives the same object.
    EXPECT_EQ(b->LoadAsset<engine::Sprite>("palette"), b->LoadAsset<engine::Sprite>("PALETTE"));
}

TEST_F(AssetBundleTest, SpritesDecodeToPixelsWithTheirSidecarSettings) {
    auto b = AssetBundle::LoadFromFile(File("fx_basic"));
    // The 4 x 2 picture, top row: red, green, blue, white; bottom row: black, clear, (10,20,30,40), orange.
    auto whole = b->LoadAsset<engine::Sprite>("Palette");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->textureWidth, 4);
    EXPECT_EQ(whole->textureHeight, 2);
    EXPECT_EQ(whole->rect, (engine::Rect{0, 0, 4, 2}));
    EXPECT_EQ(whole->pivot, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(whole->pixelsPerUnit, 100);
    EXPECT_EQ(whole->PixelAt(0, 0), Color::From255(0, 0, 0)); // origin bottom-left
    // y counts upwards, so the picture's top row is y = 1 and its first pixel, red, is read at (0,
    // 1).
    EXPECT_EQ(whole->PixelAt(0, 1), Color::From255(255, 0, 0));
    EXPECT_EQ(whole->PixelAt(2, 0), Color::From255(10, 20, 30, 40));
    EXPECT_EQ(whole->PixelAt(3, 0), Color::From255(255, 128, 0));

    // Same picture; its sidecar cuts the 2 x 2 region starting at texture pixel (1, 0).
    auto framed = b->LoadAsset<engine::Sprite>("Framed");
    ASSERT_TRUE(framed);
    // The sprite shares the full 4 x 2 texture and only its rect differs. PixelAt takes positions
    // relative to that rect, so (1, 1) reads texture pixel (1 + 1, 0 + 1) = (2, 1), which is blue.
    EXPECT_EQ(framed->rect, (engine::Rect{1, 0, 2, 2}));
    EXPECT_EQ(framed->NativeSize(), (engine::Vec2{2, 2}));
    EXPECT_EQ(framed->pivot, (engine::Vec2{0, 1}));
    EXPECT_EQ(framed->border, (engine::Vec4{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(framed->pixelsPerUnit, 50);
    EXPECT_EQ(framed->PixelAt(0, 0), Color::Clear());            // texture (1, 0)
    EXPECT_EQ(framed->PixelAt(1, 1), Color::From255(0, 0, 255)); // texture (2, 1)
    // x = 2 is past the 2-pixel width, though texture pixel (3, 0) exists and is orange. Clear
    // here proves the limit is the sprite's rect and not the texture.
    EXPECT_EQ(framed->PixelAt(2, 0), Color::Clear());            // outside the sprite
}

TEST_F(AssetBundleTest, MissingFileBehavesAsAnEmptyBundle) {
    std::string path = File("fx_nowhere");
    auto b = AssetBundle::LoadFromFile(path);
    // A failed load still returns a bundle object, so callers can make requests of it without a
    // null check and test IsValid when they care.
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->IsValid());
    EXPECT_TRUE(h.Log().Contains(path));
    EXPECT_TRUE(b->AssetNames().empty());

    // Drops the line logged by the load, so the count below covers the two requests alone.
    h.Log().Clear();
    EXPECT_EQ(b->LoadAsset("Readme"), nullptr);
    EXPECT_EQ(b->LoadAsset<engine::Sprite>("Palette"), nullptr);
    EXPECT_EQ(h.Log().Count("fx_nowhere"), 2); // every request says why it reads null
}

TEST_F(AssetBundleTest, DamagedFilesLoadAsEmptyBundlesNamingTheFile) {
    // The bytes of a real bundle, to be cut in half below. A zip keeps its directory at the end of
    // the file, so the first half has lost it.
    auto good = engine::Files::ReadAllBytes(File("fx_basic"));
    ASSERT_TRUE(good);
    struct Case {
        const char* leaf;
        std::map<std::string, std::string> zip; // written as a zip when `raw` is empty
        std::string raw;
    };
    // The rows fail at successive stages: the file is no readable zip, the manifest is absent, it
    // does not parse, its format number is not accepted, or it lists no assets.
    const Case cases[] = {
        {"not_a_zip", {}, "plain text, not an archive"},
        {"cut_in_half", {}, good->substr(0, good->size() / 2)},
        {"no_manifest", {{"assets/a.txt", "a"}}, ""},
        {"manifest_not_json", {{"manifest.json", "{oops"}, {"assets/a.txt", "a"}}, ""},
        {"newer_format", {{"manifest.json", R"({"format": 99, "assets": {}})"}}, ""},
        {"no_asset_list", {{"manifest.json", R"({"format": 1})"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaf);
        std::string path = Scratch(c.leaf);
        if (c.raw.empty()) {
            WriteZip(path, c.zip);
        } else {
            ASSERT_TRUE(engine::Files::WriteAllBytes(path, c.raw));
        }
        // Without this a line left by an earlier step could satisfy the check for the path.
        h.Log().Clear();
        auto b = AssetBundle::LoadFromFile(path);
        EXPECT_FALSE(b->IsValid());
        EXPECT_TRUE(h.Log().Contains(path)) << "the log line names the file";
        // In two of the archives the entry assets/a.txt really exists. Without a usable manifest
        // nothing may be served from it, even when the bytes are there.
        EXPECT_EQ(b->LoadAsset("a"), nullptr);
        EXPECT_EQ(b->LoadAllAssets().size(), 0u);
    }
}

TEST_F(AssetBundleTest, EntriesOutsideTheBundleAreRefused) {
    std::string path = Scratch("escape");
    // Climb and Parent point at entries that are really in the archive, so a null for them comes
    // from the path check and not from a missing entry. The ../Up row is the reverse case: its
    // file is fine but its name is not.
    WriteZip(path, {
                       {"manifest.json", R"({"format": 1, "bundle": "escape", "assets": {
                            "Good":   {"kind": "text", "file": "assets/good.txt"},
                            "Climb":  {"kind": "text", "file": "assets/../evil.txt"},
                            "Parent": {"kind": "text", "file": "../evil.txt"},
                            "Root":   {"kind": "text", "file": "/etc/hostname"},
                            "Absent": {"kind": "text", "file": "assets/absent.txt"},
                            "../Up":  {"kind": "text", "file": "assets/good.txt"}}})"},
                       {"assets/good.txt", "fine"},
                       {"assets/../evil.txt", "escaped"},
                       {"../evil.txt", "escaped"},
                   });
    auto b = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(b->IsValid()); // one bad entry does not spoil the rest
    EXPECT_TRUE(h.Log().Contains("'../evil.txt' outside the bundle"));
    // Bad entries are dropped when the bundle is loaded, so they do not appear in the list of
    // names either.
    EXPECT_EQ(b->AssetNames(), std::vector<std::string>{"Good"});
    auto good = b->LoadAsset<engine::TextAsset>("good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->Text(), "fine");

    for (const char* name : {"Climb", "Parent", "Root", "Absent"}) {
        SCOPED_TRACE(name);
        h.Log().Clear();
        // A dropped entry still gets an explanation when it is asked for. Absent, whose path is
        // well formed but has no entry in the archive, is reported with the same words.
        EXPECT_EQ(b->LoadAsset(name), nullptr);
        EXPECT_TRUE(h.Log().Contains("outside its bundle"));
    }
    // A name is never a path, even one that would land on a real asset.
    for (const char* name : {"../Good", "sub/Good", "..", "Good\\x"}) {
        SCOPED_TRACE(name);
        h.Log().Clear();
        // The name itself is refused, so no folder part is stripped to reach Good. Both slash
        // directions count, as the backslash row shows.
        EXPECT_EQ(b->LoadAsset(name), nullptr);
        EXPECT_TRUE(h.Log().Contains("not a plain name"));
    }
}

TEST_F(AssetBundleTest, AnEntryThatInflatesFarBeyondItsSizeIsNotRead) {
    std::string path = Scratch("bomb");
    // 48u << 20 is 50,331,648 bytes. A run of one repeated letter deflates extremely well, which
    // gives a huge ratio between inflated and stored size.
    const std::string bomb(48u << 20, 'a'); // 48 MB that deflate to about 50 KB
    WriteZip(path, {{"manifest.json", R"({"format": 1, "bundle": "bomb", "assets": {
                        "Bomb": {"kind": "text", "file": "assets/bomb.txt"},
                        "Fine": {"kind": "text", "file": "assets/fine.txt"}}})"},
                    {"assets/bomb.txt", bomb},
                    {"assets/fine.txt", "fine"}});
    // Checks the premise: the whole archive must be under 1 MiB (1,048,576 bytes), or the test
    // would not be about a small file that grows.
    ASSERT_LT(engine::Files::ReadAllBytes(path).value_or("").size(), 1u << 20);
    auto b = AssetBundle::LoadFromFile(path);
    // The oversized entry is judged when it is asked for and not when the bundle is opened, so the
    // bundle is valid and its other asset still loads.
    ASSERT_TRUE(b->IsValid());
    EXPECT_EQ(b->LoadAsset("Bomb"), nullptr);
    EXPECT_TRUE(h.Log().Contains("'assets/bomb.txt'"));
    EXPECT_TRUE(h.Log().Contains("inflates"));
    auto fine = b->LoadAsset<engine::TextAsset>("Fine");
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->Text(), "fine");
}

TEST_F(AssetBundleTest, UnloadKeepsAHeldSpriteValid) {
    auto b = AssetBundle::LoadFromFile(File("fx_basic"));
    std::shared_ptr<engine::Sprite> held = b->LoadAsset<engine::Sprite>("Palette");
    // The shared pointer returned here is a temporary that is gone at the end of the line, so the
    // weak pointer shows whether anyone but this test keeps the text alive.
    std::weak_ptr<engine::Asset> dropped = b->LoadAsset("Readme");
    ASSERT_TRUE(held);

    // Both steps matter: the unload lets go of the bundle's assets, and the reset drops the test's
    // hold on the bundle, so the sprite has to stand without either.
    b->Unload(true);
    b.reset();
    EXPECT_TRUE(dropped.expired()); // nobody held it, so it went with the bundle
    // Reading freed pixels here would be a use-after-free under the sanitizers.
    ASSERT_NE(held->TexturePixels(), nullptr);
    // 4 pixels wide, 2 high, 4 bytes each: 32 bytes for the full texture.
    ASSERT_EQ(held->TexturePixels()->size(), 4u * 2u * 4u);
    EXPECT_EQ(held->PixelAt(0, 1), Color::From255(255, 0, 0));
    EXPECT_EQ(held->bundle, "fx_basic");
}

TEST_F(AssetBundleTest, RequestsAfterUnloadReadNullAndSaySo) {
    auto b = AssetBundle::LoadFromFile(File("fx_basic"));
    b->Unload(false);
    // The object outlives its unload while someone holds it, so it needs this state of its own to
    // answer later requests with null and a log line.
    EXPECT_TRUE(b->IsUnloaded());
    EXPECT_EQ(b->LoadAsset("Readme"), nullptr);
    EXPECT_TRUE(h.Log().Contains("after it was unloaded"));
    b->Unload(true); // twice is harmless
}

TEST_F(AssetBundleTest, ReadsTheFileItOpenedWhenThePathChangesLater) {
    // Bundles read entries from their open file when loaded, not from a copy of it in memory.
    struct Case {
        const char* what;
        std::function<void(const std::string&)> change;
    };
    // Both changes leave the opened file's data reachable. On Linux a removed file lives on while
    // it is open, and libzip writes the new archive to a temporary file and renames it over the
    // path, so the old contents are not overwritten.
    const std::vector<Case> cases = {
        {"removed", [](const std::string& path) { std::filesystem::remove(path); }},
        {"replaced by another archive", [](const std::string& path) { WriteZip(path, {{"other.txt", "x"}}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Scratch("fx_basic");
        // Works on a private copy made anew for each row, since the fixture bundle itself must not
        // be changed.
        std::filesystem::copy_file(File("fx_basic"), path, std::filesystem::copy_options::overwrite_existing);
        auto b = AssetBundle::LoadFromFile(path);
        std::shared_ptr<engine::Sprite> held = b->LoadAsset<engine::Sprite>("Palette");
        ASSERT_TRUE(held);
        c.change(path);
        // The text is first requested after the change, so it has to come from the file already
        // open and not from the path.
        auto readme = b->LoadAsset<engine::TextAsset>("Readme");
        ASSERT_TRUE(readme);
        EXPECT_FALSE(readme->Text().empty());
        b->Unload(true);
        // With the bundle gone, the sprite alone must keep its source readable for the pixels
        // asked for next.
        b.reset();
        ASSERT_NE(held->TexturePixels(), nullptr); // the page reads its picture only now
        EXPECT_EQ(held->PixelAt(0, 1), Color::From255(255, 0, 0));
    }
}

TEST_F(AssetBundleTest, AFileCutShortInPlaceDrawsNothingInsteadOfCrashing) {
    const std::string path = Scratch("fx_basic");
    std::filesystem::copy_file(File("fx_basic"), path, std::filesystem::copy_options::overwrite_existing);
    auto b = AssetBundle::LoadFromFile(path);
    std::shared_ptr<engine::Sprite> held = b->LoadAsset<engine::Sprite>("Palette");
    ASSERT_TRUE(held);
    // Unlike a removal or a replacement, this shortens the very file that is open, so the bytes
    // are gone for every handle to it.
    std::filesystem::resize_file(path, 0);
    EXPECT_EQ(held->TexturePixels(), nullptr); // its picture is read only now, from the cut file
    EXPECT_TRUE(h.Log().Contains("cannot be read"));
}

TEST_F(AssetBundleTest, LoadsFromMemoryLikeFromFile) {
    auto bytes = engine::Files::ReadAllBytes(File("fx_shared"));
    ASSERT_TRUE(bytes);
    // The second argument stands in for a path. The bundle's name comes out as fx_shared, without
    // the mem/ part.
    auto b = AssetBundle::LoadFromMemory(*bytes, "mem/fx_shared");
    EXPECT_EQ(b->Name(), "fx_shared");
    auto shared = b->LoadAsset<engine::TextAsset>("shared");
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->Text(), "shared text\n");
}

} // namespace
