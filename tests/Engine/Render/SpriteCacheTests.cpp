/*
 * Checks that a renderer keeps its baked sprites in a cache file, reads them back on the next
 * start, and bakes again when the file or the catalog no longer fits. A test usually starts a
 * renderer to write the file and destroys it, then changes the file or the catalog and starts
 * another on the same folder. SpritesFromCache tells which way the sprites came, and comparing
 * pixels shows that both ways give the same result. The last test needs no renderer: it computes
 * cache keys directly from sprite definitions and a font path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../Storage/TempFolder.h"
#include "Engine/Render/Sdl/BakeCache.h"
#include "RenderTestSupport.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes untranslated, which the byte-for-byte comparison needs. The empty
// braces are the end-of-stream iterator; a file that can't be opened gives an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// Replaces the whole file. The temporary stream closes at the end of the statement, so the bytes
// are written out before a renderer is started on them.
void WriteAll(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

class SpriteCacheTest : public OffscreenFixture {
protected:
    void SetUp() override {
        // The base fixture fills the catalog but also makes a renderer without a cache folder.
        // That one is dropped so that each test controls when renderers start and stop.
        OffscreenFixture::SetUp();
        renderer.reset();
    }
    std::unique_ptr<Renderer> Start() {
        // The folder argument turns the cache on. A null result is reported with EXPECT because
        // ASSERT returns without a value and can't be used in a function that returns one.
        auto r = Renderer::CreateOffscreen(360, 640, folder.path);
        EXPECT_NE(r, nullptr);
        return r;
    }
    // Every sprite's pixels, by name.
    static std::vector<PixelImage> AllPixels(Renderer& r) {
        std::vector<PixelImage> out;
        for (const std::string& name : SpriteCatalog::Current().Names()) out.push_back(r.SpritePixels(name));
        return out;
    }
    fs::path File() const { return folder.path / Sdl::BakeCache::FileName; }
    StorageTest::TempFolder folder;
};

// Compares by position and ignores names, so both lists must come from the same catalog order. The
// size check comes first and keeps b[i] in range.
bool SamePixels(const std::vector<PixelImage>& a, const std::vector<PixelImage>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].width != b[i].width || a[i].height != b[i].height || a[i].rgba != b[i].rgba) return false;
    return true;
}

// The first start bakes and keeps the pixels; the next start reads them back, the very same.
TEST_F(SpriteCacheTest, ASecondStartReadsTheSpritesItBakedBefore) {
    auto first = Start();
    EXPECT_FALSE(first->SpritesFromCache());
    ASSERT_TRUE(fs::exists(File()));
    const std::vector<PixelImage> baked = AllPixels(*first);
    first.reset();

    auto second = Start();
    EXPECT_TRUE(second->SpritesFromCache());
    EXPECT_TRUE(SamePixels(AllPixels(*second), baked));
    EXPECT_EQ(second->SpritePixels("pad").Pixel(32, 24), 0x2080F0FFu) << "the pad's fill, as baked";
}

// A cache is only believed whole and for this very catalog and font: anything else is
// ignored, the sprites are baked as if there were none, and a whole file takes its place.
TEST_F(SpriteCacheTest, AStaleOrBrokenCacheIsBakedAnewAndReplaced) {
    // Starting and dropping a renderer is enough to leave a complete cache file. Its bytes serve
    // both as the material to spoil and as the expected result of the rewrite.
    Start().reset();
    const std::string good = ReadAll(File());
    std::vector<PixelImage> fresh;
    {
        // Without a folder the sprites are certainly baked, which gives reference pixels that owe
        // nothing to a cache file.
        Renderer::CreateOffscreen(360, 640).swap(renderer);  // no cache at all
        fresh = AllPixels(*renderer);
        renderer.reset();
    }
    struct Case {
        const char* what;
        std::function<std::string(std::string)> spoil;
    };
    // Each case gets its own copy of the good bytes, so the damage doesn't add up from case to
    // case.
    const Case cases[] = {
        {"empty", [](std::string) { return std::string(); }},
        {"cut short", [](std::string s) { return s.substr(0, s.size() / 2); }},
        {"one pixel changed",
         [](std::string s) {
             // Flips a single bit 100 bytes before the end. The length stays right, so only a
             // check of the contents can notice it.
             s[s.size() - 100] ^= 0x40;
             return s;
         }},
        {"header only", [](std::string s) { return s.substr(0, 32); }},
        {"bytes added", [](std::string s) { return s + "more"; }},
        {"another file", [](std::string) { return std::string(4096, 'x'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(File(), c.spoil(good));
        auto r = Start();
        EXPECT_FALSE(r->SpritesFromCache());
        EXPECT_TRUE(SamePixels(AllPixels(*r), fresh));
        r.reset();
        // Equality with the first file also requires baking and writing to be deterministic: no
        // time stamp or varying order may enter the file.
        EXPECT_EQ(ReadAll(File()), good) << "rewritten whole";
        EXPECT_TRUE(Start()->SpritesFromCache());
    }
}

// Changing a sprite's definition makes the cache stale: the new colour is drawn, not the
// kept one.
TEST_F(SpriteCacheTest, AChangedSpriteDefinitionIsBakedAnew) {
    Start().reset();
    std::vector<std::string> errors;
    // Empties the shared catalog, so the set loaded next is the complete one and nothing remains
    // of the fixture's definitions.
    SpriteCatalog::Current().Clear();
    // The same sprites by name, one colour changed.
    ASSERT_TRUE(SpriteCatalog::Current().Load(nlohmann::json::parse(R"({
        "apple": {"emoji": "🍎"},
        "cook": {"emoji": "🧑‍🍳"},
        "pad": {"shape": "roundedRect", "size": [64, 48], "radius": 12, "fill": "#F02020", "outline": "#FFFFFF", "outlineWidth": 4},
        "ball": {"shape": "circle", "size": [40, 40], "fill": "#FF0000"},
        "shadow": {"shape": "shadow", "size": [60, 24], "fill": "#00000080"},
        "can_apple": {"size": [100, 100], "parts": [
            {"sprite": "pad", "offset": [0, 0]},
            {"sprite": "apple", "scale": 0.3, "offset": [30, -30]}]}
    })"),
                                    errors));
    auto r = Start();
    EXPECT_FALSE(r->SpritesFromCache());
    // Pixel (32, 24) is the middle of the 64 x 48 pad, well inside the outline: the new fill
    // #F02020 with full alpha.
    EXPECT_EQ(r->SpritePixels("pad").Pixel(32, 24), 0xF02020FFu);
    r.reset();
    EXPECT_TRUE(Start()->SpritesFromCache()) << "and kept for the next start";
}

// The key covers the emoji font: another font file (or the same path changed) bakes anew.
TEST(SpriteCacheKey, ChangesWithEveryDefinitionAndTheFont) {
    SpriteDef a;
    a.name = "a";
    a.shape = SpriteShape::Circle;
    a.size = {10, 10};
    // A copy at another address. Its equal key shows that the key depends on what the definitions
    // contain and not on the pointers passed in.
    SpriteDef b = a;
    const std::string font = std::string(CANNERY_SOURCE_DIR) + "/content/sprites.json";  // any file will do
    const uint64_t key = Sdl::BakeCache::KeyFor({&a}, font);
    EXPECT_EQ(key, Sdl::BakeCache::KeyFor({&b}, font)) << "the same definitions, the same key";
    struct Case {
        const char* what;
        std::function<void(SpriteDef&)> change;
    };
    const Case cases[] = {
        {"fill", [](SpriteDef& d) { d.fill.g = .5f; }},
        {"size", [](SpriteDef& d) { d.size.x = 11; }},
        {"emoji", [](SpriteDef& d) { d.emoji = "x"; }},
        {"a part",
         [](SpriteDef& d) {
             d.parts.push_back({});
             d.parts.back().sprite = "b";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the unchanged definition each time, so a differing key can only come from
        // the one field this case alters.
        SpriteDef changed = a;
        c.change(changed);
        EXPECT_NE(Sdl::BakeCache::KeyFor({&changed}, font), key);
    }
    EXPECT_NE(Sdl::BakeCache::KeyFor({&a}, std::string(CANNERY_SOURCE_DIR) + "/README.md"), key) << "another font";
}

}  // namespace
