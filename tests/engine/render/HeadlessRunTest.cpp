// The game binary run headless writes a screenshot of its last frame.
#include "engine/testing/BundleFixtures.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(HeadlessRun, FramesAndScreenshotWriteAPng) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "vellmark-headless-shot";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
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
