// The game binary run headless writes a screenshot of its last frame.
#include "engine/testing/BundleFixtures.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(HeadlessRun, FramesAndScreenshotWriteAPng) {
    // A folder of its own: runs of the suite side by side must not share it.
    std::string tmpl = (std::filesystem::temp_directory_path() / "vellmark-headless-shot-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const std::filesystem::path dir = tmpl;
    std::string png = (dir / "out.png").string();
    std::string output;
    int rc = engine::testing::RunProgram({VK_BUILD_DIR "/vellmark", "--headless", "--frames", "5", "--screenshot", png,
                                          "--data-dir", (dir / "data").string(), "--seed", "1"},
                                         output);
    EXPECT_EQ(rc, 0) << output;
    ASSERT_TRUE(std::filesystem::exists(png)) << output;
    SDL_Surface* s = IMG_Load(png.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1136);
    EXPECT_EQ(s->h, 640);
    SDL_FreeSurface(s);
    std::filesystem::remove_all(dir);
}

} // namespace
