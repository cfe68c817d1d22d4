// The bundle builder, run as the build runs it, with its output read back through libzip.
#include "engine/assets/FixtureBundles.h"
#include "engine/core/FileSystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <zip.h>

#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using engine::testing::BundleFixtures;

// Runs vkbundle on fixture sources and checks its exit code, its messages and the zip files it
// leaves. Tests that just read results share the bundles of BasicBundles, while tests that edit or
// remove sources work in a ScratchSources folder and may call Run repeatedly to see what a later
// build does with earlier output. ReadZip unpacks a bundle with libzip, independently of the
// engine's own loader, and ManifestOf picks the parsed manifest out of it.
constexpr const char* kVkbundle = VK_BUILD_DIR "/vkbundle";
const std::string kFixtures = VK_SOURCE_DIR "/tests/fixtures/bundles";

struct ZipEntry {
    std::string name;
    std::string bytes;
    time_t mtime = 0;
};

// Gives the entries in the order the archive stores them, which the sorting test relies on, so
// don't sort here. A file that is no zip records a test failure and gives an empty list.
std::vector<ZipEntry> ReadZip(const std::string& path) {
    std::vector<ZipEntry> out;
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!za) {
        ADD_FAILURE() << "not a zip: " << path;
        return out;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
        // st.size is the uncompressed size, so the string is made that long first and zip_fread
        // fills it in place. The name is copied too, because st.name points into memory of the
        // archive, which is gone after zip_discard.
        ZipEntry e{st.name, std::string(st.size, '\0'), st.mtime};
        zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
        zip_fread(f, e.bytes.data(), st.size);
        zip_fclose(f);
        out.push_back(std::move(e));
    }
    // Closes the archive without writing anything back, so reading leaves the bundle as it was
    // built.
    zip_discard(za);
    return out;
}

// Without a manifest entry this records a failure and returns a null Json. Lookups by contains on
// it are then false, so the caller's own checks fail as well. Text that is not JSON throws from
// parse.
Json ManifestOf(const std::string& path) {
    for (const ZipEntry& e : ReadZip(path)) {
        if (e.name == "manifest.json") {
            return Json::parse(e.bytes);
        }
    }
    ADD_FAILURE() << "no manifest.json in " << path;
    return {};
}

// A scratch copy of some fixture bundle folders, so a test can change its sources.
class ScratchSources {
public:
    explicit ScratchSources(std::vector<std::string> bundles) {
        std::string tmpl = (fs::temp_directory_path() / "vellmark-vkbundle-XXXXXX").string();
        m_dir = mkdtemp(tmpl.data());
        // Just the input folder is made, and with no bundles named it stays empty. The output
        // folder is left for vkbundle to create.
        fs::create_directories(In());
        for (const std::string& b : bundles) {
            fs::copy(kFixtures + "/" + b, In() + "/" + b, fs::copy_options::recursive);
        }
    }
    ~ScratchSources() { fs::remove_all(m_dir); }
    [[nodiscard]] std::string In() const { return m_dir + "/in"; }
    [[nodiscard]] std::string Out() const { return m_dir + "/out"; }
    // The platform is passed by name here, and the tests expect the platform bundle as a file of
    // that name, Out() + "/Linux".
    int Run(std::string& output) const {
        return engine::testing::RunProgram({kVkbundle, "--in", In(), "--out", Out(), "--platform", "Linux"},
                                           output);
    }

private:
    std::string m_dir;
};

TEST(Vkbundle, ManifestListsEveryAssetWithItsKindAndFile) {
    const BundleFixtures& fx = vktest::BasicBundles();
    ASSERT_TRUE(fx.Ok()) << fx.Output();
    Json m = ManifestOf(fx.BundleFile("fx_basic"));
    EXPECT_EQ(m["bundle"], "fx_basic");
    EXPECT_EQ(m["format"], 1);
    struct Row {
        const char* name;
        const char* kind;
        const char* file;
    };
    const Row rows[] = {
        {"Beep", "audio", "assets/sub/Beep.wav"},           {"Framed", "sprite", "assets/sub/Framed.png"},
        {"Glow", "material", "assets/materials/Glow.json"}, // folder convention
        {"Palette", "sprite", "assets/Palette.png"},        {"Readme", "text", "assets/Readme.txt"},
        {"Table", "text", "assets/texts/Table.json"},       {"Wave", "clip", "assets/clips/Wave.json"},
        {"Window", "template", "assets/Window.json"}, // .json defaults to template
    };
    // Equal counts plus each distinct row being found below mean that the manifest holds no
    // further asset. A new file in fx_basic therefore needs a row here.
    ASSERT_EQ(m["assets"].size(), std::size(rows)) << m.dump(1); // no sidecar or bundle.json among them
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(m["assets"].contains(r.name));
        EXPECT_EQ(m["assets"][r.name]["kind"], r.kind);
        EXPECT_EQ(m["assets"][r.name]["file"], r.file);
    }
    // The sidecar's sprite settings travel in the manifest.
    const Json& framed = m["assets"]["Framed"];
    EXPECT_EQ(framed["rect"], Json::parse("[1, 0, 2, 2]"));
    EXPECT_EQ(framed["pivot"], Json::parse("[0, 1]"));
    EXPECT_EQ(framed["border"], Json::parse("[1, 0, 0, 1]"));
    EXPECT_EQ(framed["pixelsPerUnit"], 50);
    // A sprite with no rect setting has no rect key at all, not one filled with a default.
    EXPECT_FALSE(m["assets"]["Palette"].contains("rect"));
}

TEST(Vkbundle, EntriesAreSortedWithFixedTimesAndTheSourceBytes) {
    const BundleFixtures& fx = vktest::BasicBundles();
    ASSERT_TRUE(fx.Ok()) << fx.Output();
    auto entries = ReadZip(fx.BundleFile("fx_basic"));
    ASSERT_FALSE(entries.empty());
    for (size_t i = 1; i < entries.size(); ++i) {
        // Strictly less, so two entries of the same name fail as well as a wrong order.
        EXPECT_LT(entries[i - 1].name, entries[i].name);
    }
    for (const ZipEntry& e : entries) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.mtime, entries.front().mtime);
        // True when the name starts with "assets/". Those 7 characters are cut off to find the
        // source, so "assets/sub/Beep.wav" is compared with sub/Beep.wav in fx_basic. The manifest
        // has no source file to compare with.
        if (e.name.rfind("assets/", 0) == 0) {
            auto source = engine::Files::ReadAllBytes(kFixtures + "/fx_basic/" + e.name.substr(7));
            ASSERT_TRUE(source);
            EXPECT_EQ(e.bytes, *source);
        }
    }
}

TEST(Vkbundle, PlatformManifestHoldsDependencyLists) {
    const BundleFixtures& fx = vktest::BasicBundles();
    ASSERT_TRUE(fx.Ok()) << fx.Output();
    std::string platform = fx.BundleFile("Linux");
    Json m = ManifestOf(platform);
    ASSERT_TRUE(m["assets"].contains("AssetBundleManifest"));
    // The list is itself an asset of the platform bundle, so its entry name is taken from the
    // manifest first and then looked up in the zip. Falling out of the loop means the manifest
    // names an entry that is not there.
    std::string file = m["assets"]["AssetBundleManifest"]["file"];
    for (const ZipEntry& e : ReadZip(platform)) {
        if (e.name == file) {
            Json list = Json::parse(e.bytes);
            EXPECT_EQ(list["bundles"]["fx_basic"]["dependencies"], Json::parse(R"(["fx_shared"])"));
            EXPECT_EQ(list["bundles"]["fx_shared"]["dependencies"], Json::array());
            return;
        }
    }
    ADD_FAILURE() << "no " << file << " in the platform bundle";
}

TEST(Vkbundle, OutputIsDeterministicAndUnchangedBundlesAreNotRewritten) {
    ScratchSources src({"fx_basic", "fx_shared"});
    std::string out;
    ASSERT_EQ(src.Run(out), 0) << out;
    std::map<std::string, std::string> first;
    for (const char* b : {"fx_basic", "fx_shared", "Linux"}) {
        first[b] = *engine::Files::ReadAllBytes(src.Out() + "/" + b);
    }
    // Age the outputs, then build again: nothing changed, so nothing is touched.
    auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    // A day's difference makes a rewrite show in the file time even when both builds run within
    // one clock tick.
    for (const auto& [b, bytes] : first) {
        fs::last_write_time(src.Out() + "/" + b, old);
    }
    ASSERT_EQ(src.Run(out), 0) << out;
    for (const auto& [b, bytes] : first) {
        SCOPED_TRACE(b);
        EXPECT_EQ(fs::last_write_time(src.Out() + "/" + b), old);
    }
    // A changed source rewrites its bundle only.
    ASSERT_TRUE(engine::Files::WriteAllText(src.In() + "/fx_shared/Shared.txt", "changed\n"));
    ASSERT_EQ(src.Run(out), 0) << out;
    EXPECT_NE(fs::last_write_time(src.Out() + "/fx_shared"), old);
    // fx_basic depends on fx_shared and still keeps its time: new content in a dependency does not
    // rewrite the bundles that depend on it.
    EXPECT_EQ(fs::last_write_time(src.Out() + "/fx_basic"), old);
    // A build elsewhere gives the same bytes as the first build for what did not change.
    const BundleFixtures& fx = vktest::BasicBundles();
    EXPECT_EQ(*engine::Files::ReadAllBytes(fx.BundleFile("fx_basic")), first["fx_basic"]);
}

TEST(Vkbundle, DuplicateNamesFailTheBuildNamingBothFiles) {
    BundleFixtures fx(kVkbundle, kFixtures, {"fx_dupes"});
    // The two files differ in folder, extension and letter case, and still count as the same asset
    // name, Door.
    EXPECT_EQ(fx.ExitCode(), 1);
    EXPECT_NE(fx.Output().find("a/Door.png"), std::string::npos) << fx.Output();
    EXPECT_NE(fx.Output().find("b/door.txt"), std::string::npos) << fx.Output();
    EXPECT_FALSE(fs::exists(fx.BundleFile("fx_dupes")));
}

TEST(Vkbundle, BadSourcesFailTheBuild) {
    struct Case {
        const char* what;
        const char* file; // written into a scratch copy of fx_shared
        const char* text;
        const char* expect;
    };
    // The bundle.json and meta.json cases act through settings and leave the sources valid. In the
    // rect case, x 0 plus width 5 passes the right edge of a picture 4 wide.
    const Case cases[] = {
        {"broken template", "Broken.json", "{\"name\": ", "Broken.json is not valid JSON"},
        {"unknown dependency", "bundle.json", R"({"dependencies": ["fx_nowhere"]})", "fx_nowhere"},
        {"self dependency", "bundle.json", R"({"dependencies": ["fx_shared"]})", "depends on itself"},
        {"sidecar kind", "Shared.txt.meta.json", R"({"kind": "hologram"})", "unknown kind"},
        {"rect past the picture", "Pic.png.meta.json", R"({"rect": [0, 0, 5, 1]})",
         "outside its 4 x 2 picture"},
        {"pivot shape", "Pic.png.meta.json", R"({"pivot": [0.5]})", "pivot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchSources src({"fx_shared"});
        // Gives the Pic.png sidecars a real picture to describe. The other cases carry it along
        // without using it.
        fs::copy_file(kFixtures + "/fx_basic/Palette.png", src.In() + "/fx_shared/Pic.png");
        ASSERT_TRUE(engine::Files::WriteAllText(src.In() + "/fx_shared/" + c.file, c.text));
        std::string out;
        EXPECT_EQ(src.Run(out), 1);
        EXPECT_NE(out.find(c.expect), std::string::npos) << out;
        EXPECT_FALSE(fs::exists(src.Out() + "/fx_shared"));
    }
}

TEST(Vkbundle, EmptyOrMissingInputGivesAnEmptyPlatformManifest) {
    ScratchSources src({});
    // The order matters: the folder is removed in the second pass and not put back.
    for (bool present : {true, false}) {
        SCOPED_TRACE(present ? "empty folder" : "no folder");
        if (!present) {
            fs::remove_all(src.In());
        }
        std::string out;
        ASSERT_EQ(src.Run(out), 0) << out;
        Json m = ManifestOf(src.Out() + "/Linux");
        EXPECT_TRUE(m["assets"].contains("AssetBundleManifest"));
    }
}

TEST(Vkbundle, BundlesWhoseFolderWentAreRemoved) {
    ScratchSources src({"fx_shared"});
    std::string out;
    ASSERT_EQ(src.Run(out), 0) << out;
    ASSERT_TRUE(fs::exists(src.Out() + "/fx_shared"));
    // Placed between the two builds, so the second one meets a file in its output folder that it
    // did not write.
    ASSERT_TRUE(engine::Files::WriteAllText(src.Out() + "/notes.txt", "not ours"));
    fs::remove_all(src.In() + "/fx_shared");
    ASSERT_EQ(src.Run(out), 0) << out;
    EXPECT_FALSE(fs::exists(src.Out() + "/fx_shared"));
    EXPECT_TRUE(fs::exists(src.Out() + "/notes.txt")) << "files vkbundle did not build are left alone";
}

TEST(Vkbundle, FolderNamesBuildLowerCaseBundles) {
    ScratchSources src({});
    // Copied by hand because ScratchSources keeps the fixture's own folder name, and this test
    // needs capitals in it.
    fs::copy(kFixtures + "/fx_shared", src.In() + "/Fx_Mixed", fs::copy_options::recursive);
    std::string out;
    ASSERT_EQ(src.Run(out), 0) << out;
    EXPECT_TRUE(fs::exists(src.Out() + "/fx_mixed"));
    // The capitals are reported but are no error, as the exit code is still 0.
    EXPECT_NE(out.find("lower case"), std::string::npos) << out;
}

} // namespace
