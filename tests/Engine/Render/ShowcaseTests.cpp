#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "App/ShowcaseScene.h"

namespace {

uint32_t BigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// The whole showcase through the offscreen backend with no display: every catalog sprite
// bakes and the frame lands as a PNG of the layout's size. A flat or nearly empty frame
// compresses to a few kilobytes; a frame full of sprites and text cannot.
TEST(Showcase, RunsOffscreenAndWritesAFullScreenshot) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "cannery_showcase_test.png";
    std::filesystem::remove(out);
    ASSERT_TRUE(App::RunShowcaseOffscreen(out.string(), .5f, CANNERY_SOURCE_DIR "/content"));
    std::ifstream in(out, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    ASSERT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
    EXPECT_EQ(BigEndian(header + 16), 720u);
    EXPECT_EQ(BigEndian(header + 20), 1280u);
    EXPECT_GT(std::filesystem::file_size(out), 100'000u);
    if (const char* keep = std::getenv("CANNERY_KEEP_SCREENSHOT"))
        std::filesystem::copy_file(out, keep, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
