// Drawn sprites: SVG sources rasterized by the real vkbundle, packed into atlas pages, and read back and
// drawn by the engine exactly as the lone pictures of the same sources.
#include "engine/assets/AssetBundle.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/testing/BundleFixtures.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::AssetBundle;
using engine::Sprite;

// Runs the real vkbundle on scratch copies of the fx_art sources and checks what it writes.
// ArtBuild owns one folder with input, output and cache, so a test decides what gets rebuilt by
// editing sources or deleting outputs between calls to Run. The plain tests compare bundle bytes,
// cache file counts and error text. The DrawnArtBundles tests build the sources with and without
// an atlas and compare the two pixel by pixel, first as stored and then as drawn by the Renderer.
constexpr const char* kVkbundle = VK_BUILD_DIR "/vkbundle";
const std::string kFixtures = VK_SOURCE_DIR "/tests/fixtures";
const std::vector<std::string> kSprites = {"Frame", "Odd17x9", "Odd31x3", "Odd5x23"};

// A scratch copy of fx_art, built with the fixture symbol library into its own output and cache.
class ArtBuild {
public:
    explicit ArtBuild(bool atlas = true) {
        // mkdtemp overwrites the X characters in place, so the template has to be a writable
        // string.
        std::string tmpl = (fs::temp_directory_path() / "vellmark-art-XXXXXX").string();
        m_dir = mkdtemp(tmpl.data());
        fs::create_directories(m_dir + "/in");
        fs::copy(kFixtures + "/bundles/fx_art", m_dir + "/in/fx_art", fs::copy_options::recursive);
        // The setting goes into the copy's own bundle.json, so the shared fixture stays as it is
        // and both variants read the same SVG sources.
        if (!atlas) {
            engine::Files::WriteAllText(m_dir + "/in/fx_art/bundle.json", R"({"atlas": false})");
        }
    }
    ~ArtBuild() { fs::remove_all(m_dir); }
    // Returns the exit code and hands the program's text back in output. Output and cache folders
    // outlive the call, so a second Run on the same object meets the results of the first, while
    // another ArtBuild starts with neither.
    int Run(std::string& output) const {
        return engine::testing::RunProgram({kVkbundle, "--in", m_dir + "/in", "--out", m_dir + "/out/Linux",
                                            "--symbols", kFixtures + "/symbols", "--cache", m_dir + "/cache",
                                            "--quiet"},
                                           output);
    }
    [[nodiscard]] std::string Source(const std::string& file) const { return m_dir + "/in/fx_art/" + file; }
    [[nodiscard]] std::string Bundle() const { return m_dir + "/out/Linux/fx_art"; }
    [[nodiscard]] std::string Cache() const { return m_dir + "/cache"; }

private:
    std::string m_dir;
};

TEST(DrawnArt, TheSameSourcesGiveTheSameBytesAndUnchangedOnesAreNotRasterizedAgain) {
    // Two objects mean two caches: b cannot borrow pictures rasterized for a, so equal bytes show
    // that the whole build is repeatable.
    ArtBuild a, b;
    std::string out;
    ASSERT_EQ(a.Run(out), 0) << out;
    ASSERT_EQ(b.Run(out), 0) << out;
    auto first = engine::Files::ReadAllBytes(a.Bundle());
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, *engine::Files::ReadAllBytes(b.Bundle())) << "two fresh builds differ";

    // A build with the cache of the first gives the same bytes from cached pictures only.
    fs::remove(a.Bundle());
    auto cached = [&] {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(a.Cache())) {
            n += e.is_regular_file();
        }
        return n;
    };
    const size_t before = cached();
    for (const auto& e : fs::directory_iterator(a.Cache())) {
        fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::hours(24));
    }
    // The bundle was deleted above, so the bytes compared next come from a file this run wrote.
    ASSERT_EQ(a.Run(out), 0) << out;
    EXPECT_EQ(*engine::Files::ReadAllBytes(a.Bundle()), *first);
    EXPECT_EQ(cached(), before) << "nothing new was rasterized";

    // A changed source is rasterized again (and only its pictures join the cache).
    ASSERT_TRUE(engine::Files::WriteAllText(
        a.Source("Odd5x23.svg"),
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="5" height="23"><rect width="5" height="23" fill="#123456"/></svg>)"));
    ASSERT_EQ(a.Run(out), 0) << out;
    // The old pictures stay in the cache beside the new ones, so one edited source raises the
    // count.
    EXPECT_EQ(cached(), before + 2); // its 1x and 2x pictures
    EXPECT_NE(*engine::Files::ReadAllBytes(a.Bundle()), *first);
}

TEST(DrawnArt, ABadSourceFailsTheBuildNamingTheFileAndTheError) {
    struct Case {
        const char* what;
        const char* text;
        const char* expect;
    };
    // Each expect is a fragment of the message for that case. In the last one the border reads
    // left 3, bottom 0, right 3, top 0, so left and right need 3 + 3 = 6 pixels of a picture 4
    // wide.
    const Case cases[] = {
        {"not XML", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect</svg>)", "Broken.svg: "},
        {"no size", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"/>)", "needs a whole width"},
        {"unknown library", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><use href="nowhere.svg#a"/></svg>)",
         "nowhere.svg is missing"},
        {"unknown symbol", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><use href="fx_kit.svg#nothing"/></svg>)",
         "symbol 'nothing' is not in library fx_kit.svg"},
        {"border too wide", R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:vk="urn:vellmark:art" width="4" height="4" vk:border="3 0 3 0"/>)",
         "vk:border is wider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh build per case, so no bundle from an earlier case can be there when its absence
        // is checked.
        ArtBuild build;
        ASSERT_TRUE(engine::Files::WriteAllText(build.Source("sub/Broken.svg"), c.text));
        std::string out;
        EXPECT_EQ(build.Run(out), 1);
        EXPECT_NE(out.find("sub/Broken.svg"), std::string::npos) << out;
        EXPECT_NE(out.find(c.expect), std::string::npos) << out;
        EXPECT_FALSE(fs::exists(build.Bundle())) << "no bundle is written";
    }
}

class DrawnArtBundles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string out;
        ASSERT_EQ(packedBuild.Run(out), 0) << out;
        ASSERT_EQ(loneBuild.Run(out), 0) << out;
        packed = AssetBundle::LoadFromFile(packedBuild.Bundle());
        lone = AssetBundle::LoadFromFile(loneBuild.Bundle());
        ASSERT_TRUE(packed->IsValid() && lone->IsValid());
    }
    // Members are destroyed in reverse order: the bundles let go first, then the ArtBuilds delete
    // the folders holding the files, and the harness goes last. Keep the bundles declared after
    // the builds.
    engine::testing::Harness h;
    ArtBuild packedBuild{true};
    ArtBuild loneBuild{false};
    std::shared_ptr<AssetBundle> packed;
    std::shared_ptr<AssetBundle> lone;
};

TEST_F(DrawnArtBundles, AtlasSpritesKeepEveryPixelOfTheirLonePictures) {
    // A loop of its own, ahead of any pixel read: the sprites share one page, so reading the
    // pixels of one could leave the page decoded before the next is checked.
    for (const std::string& name : kSprites) {
        EXPECT_FALSE(packed->LoadAsset<Sprite>(name)->page->IsDecoded()) << name << ": loading decodes nothing";
    }
    std::shared_ptr<engine::TexturePage> page;
    for (const std::string& name : kSprites) {
        SCOPED_TRACE(name);
        auto a = packed->LoadAsset<Sprite>(name);
        auto l = lone->LoadAsset<Sprite>(name);
        ASSERT_TRUE(a && l);
        ASSERT_TRUE(a->page && l->page);
        // One page holds them all; each lone picture is its own.
        if (page) {
            EXPECT_EQ(a->page, page);
        }
        page = a->page;
        EXPECT_EQ(l->rect.x, 0);
        EXPECT_EQ(l->rect.width, static_cast<float>(l->textureWidth));
        ASSERT_EQ(a->NativeSize().x, l->NativeSize().x);
        ASSERT_EQ(a->NativeSize().y, l->NativeSize().y);
        EXPECT_EQ(a->border.x, l->border.x);
        EXPECT_EQ(a->pivot.y, l->pivot.y);
        int diffs = 0;
        for (int y = 0; y < static_cast<int>(l->rect.height); ++y) {
            for (int x = 0; x < static_cast<int>(l->rect.width); ++x) {
                diffs += !(a->PixelAt(x, y) == l->PixelAt(x, y));
            }
        }
        EXPECT_EQ(diffs, 0);
        // The 2x copies match the same way, at twice the size.
        ASSERT_TRUE(a->page->HasHiRes() && l->page->HasHiRes());
        const auto& hiA = a->page->Pixels2x();
        const auto& hiL = l->page->Pixels2x();
        ASSERT_FALSE(hiA.empty() || hiL.empty());
        const int pw = 2 * a->page->Width(), lw = 2 * l->page->Width();
        const int ax = 2 * static_cast<int>(a->rect.x);
        // The rect counts y from the bottom of the page, while the 2x rows run from the top. With
        // a page 64 high and a rect at y 10, 23 high, the top row is 64 - 33 = 31 at 1x and 62 at
        // 2x.
        const int ay = 2 * (a->page->Height() - static_cast<int>(a->rect.y + a->rect.height)); // top row
        int hiDiffs = 0;
        for (int y = 0; y < 2 * static_cast<int>(l->rect.height); ++y) {
            for (int x = 0; x < 2 * static_cast<int>(l->rect.width); ++x) {
                for (int k = 0; k < 4; ++k) {
                    // Four bytes a pixel, row after row. With pw 128, ax 20 and ay 62 the sprite
                    // starts at byte (62 * 128 + 20) * 4 = 31824 of the page. The lone picture
                    // fills its own page and needs no offset.
                    hiDiffs += hiA[(static_cast<size_t>(ay + y) * pw + ax + x) * 4 + k] !=
                               hiL[(static_cast<size_t>(y) * lw + x) * 4 + k];
                }
            }
        }
        EXPECT_EQ(hiDiffs, 0);
    }
    EXPECT_EQ(packed->LoadAsset<Sprite>("Frame")->border.w, 7); // vk:border is left bottom right top
    EXPECT_EQ(packed->LoadAsset<Sprite>("Frame")->pivot.y, 0);
}

TEST_F(DrawnArtBundles, ASlicedSpriteFromTheAtlasDrawsAsItsLonePicture) {
    engine::GameObject* root = engine::GameObject::Create("Root", nullptr, true);
    root->AddComponent<engine::Canvas>();
    struct Size {
        float w, h;
    };
    for (Size size : {Size{151, 67}, Size{29, 27}, Size{40, 200}}) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        std::vector<engine::Color> drawn[2];
        for (int which = 0; which < 2; ++which) {
            engine::GameObject* g = engine::GameObject::Create("Framed", root, true);
            g->rectTransform()->SetSizeDelta({size.w, size.h});
            auto* img = g->AddComponent<engine::Image>();
            img->SetType(engine::ImageType::Sliced);
            img->SetSprite((which == 0 ? packed : lone)->LoadAsset<Sprite>("Frame"));
            engine::Renderer::Get().Draw();
            // Set VK_ART_DEBUG to a folder to keep the screens for comparing by eye:
            // slice0_151.png is the packed sprite at width 151, slice1_151.png the lone one.
            if (const char* dbg = std::getenv("VK_ART_DEBUG")) {
                h.Screenshot(std::string(dbg) + "/slice" + std::to_string(which) + "_" + std::to_string(int(size.w)) + ".png");
            }
            // The window is 200 x 220 pixels, which leaves a margin around the widest (151) and
            // the tallest (200) size. A larger size needs a larger window.
            for (int y = 210; y < 430; ++y) { // around the frame at the screen's centre (568, 320)
                for (int x = 468; x < 668; ++x) {
                    drawn[which].push_back(engine::Renderer::Get().PixelAt(x, y));
                }
            }
            // Has to go before the next pass, or the packed image would still be on the canvas
            // when the lone one is drawn.
            engine::GameObject::DestroyImmediate(g);
        }
        size_t diffs = 0;
        for (size_t i = 0; i < drawn[0].size(); ++i) {
            diffs += !(drawn[0][i] == drawn[1][i]);
        }
        EXPECT_EQ(diffs, 0u);
        // Two blank screens would also match, so the window's corner, outside the frame, must
        // differ from its centre. Index 110 * 200 + 100 is row 110, column 100, which is screen
        // pixel (568, 320).
        EXPECT_FALSE(drawn[0].front() == drawn[0][110 * 200 + 100]) << "the frame was drawn";
    }
}

} // namespace
