#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

#include "Engine/Render/Sdl/SizedSprites.h"

namespace {

using Engine::Sdl::SizedSprites;
using Engine::Sdl::SizeSurface;

constexpr Uint32 kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;

// A 20 x 10 sprite in four colours: red top left, blue top right, green bottom left, yellow
// bottom right (screen coordinates, y down).
SDL_Surface* Quadrants() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                x < 10 ? (y < 5 ? kRed : kGreen) : (y < 5 ? kBlue : kYellow);
    return s;
}

Uint32 At(SDL_Surface* s, int x, int y) { return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x]; }

// The copies are drawn instead of SDL's own stretched, turned and flipped draws, so they must
// put every part of the sprite where SDL would: stretched to the drawn size, flipped on the
// sprite's own axes, then turned clockwise on the screen.
TEST(SizedSpritesTest, CopiesAreStretchedFlippedAndTurnedAsSdlDrawsThem) {
    struct Case {
        const char* name;
        int width, height;
        float clockwise;
        bool flipX, flipY;
        int outW, outH;
        // Colours at the middle of the copy's four quadrants: top left, top right, bottom
        // left, bottom right.
        Uint32 topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"stretched", 40, 20, 0.f, false, false, 40, 20, kRed, kBlue, kGreen, kYellow},
        {"shrunk", 10, 6, 0.f, false, false, 10, 6, kRed, kBlue, kGreen, kYellow},
        {"flipped across", 20, 10, 0.f, true, false, 20, 10, kBlue, kRed, kYellow, kGreen},
        {"flipped upside down", 20, 10, 0.f, false, true, 20, 10, kGreen, kYellow, kRed, kBlue},
        {"a quarter clockwise", 20, 10, 90.f, false, false, 10, 20, kGreen, kRed, kYellow, kBlue},
        {"a quarter the other way", 20, 10, -90.f, false, false, 10, 20, kBlue, kYellow, kRed, kGreen},
        {"flipped, then a quarter clockwise", 20, 10, 90.f, true, false, 10, 20, kYellow, kBlue, kGreen, kRed},
        {"half a turn", 20, 10, 180.f, false, false, 20, 10, kYellow, kGreen, kBlue, kRed},
    };
    SDL_Surface* source = Quadrants();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* copy = SizeSurface(source, c.width, c.height, c.clockwise, c.flipX, c.flipY);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->w, c.outW);
        EXPECT_EQ(copy->h, c.outH);
        const int qx = copy->w / 4, qy = copy->h / 4;
        EXPECT_EQ(At(copy, qx, qy), c.topLeft);
        EXPECT_EQ(At(copy, copy->w - 1 - qx, qy), c.topRight);
        EXPECT_EQ(At(copy, qx, copy->h - 1 - qy), c.bottomLeft);
        EXPECT_EQ(At(copy, copy->w - 1 - qx, copy->h - 1 - qy), c.bottomRight);
        SDL_FreeSurface(copy);
    }
    // Turned by an eighth, the box grows to hold the corners, which stay clear.
    SDL_Surface* slanted = SizeSurface(source, 20, 10, 45.f, false, false);
    ASSERT_NE(slanted, nullptr);
    EXPECT_EQ(slanted->w, 22);
    EXPECT_EQ(slanted->h, 22);
    EXPECT_EQ(At(slanted, 0, 0) >> 24, 0u);
    EXPECT_EQ(At(slanted, 11, 11) >> 24, 255u);
    SDL_FreeSurface(slanted);
    SDL_FreeSurface(source);
}

TEST(SizedSpritesTest, TurnsGoInStepsAndCopiesAreMadeOnceUntilCleared) {
    EXPECT_EQ(SizedSprites::StepOf(0.f), 0);
    EXPECT_EQ(SizedSprites::StepOf(360.f), 0);
    EXPECT_EQ(SizedSprites::StepOf(90.f), SizedSprites::Steps / 4);
    EXPECT_EQ(SizedSprites::StepOf(-90.f), SizedSprites::Steps * 3 / 4);
    EXPECT_EQ(SizedSprites::StepOf(0.5f), SizedSprites::StepOf(1.f)) << "within one step";
    EXPECT_EQ(SizedSprites::StepOf(359.f), 0) << "the last half step rounds to none";

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    SDL_Surface* source = Quadrants();
    {
        SizedSprites copies(renderer, 4000);
        copies.BeginFrame();
        const SizedSprites::Sized* first = copies.Get(source, 30, 15, 5, false, false);
        ASSERT_NE(first, nullptr);
        SDL_Texture* texture = first->texture;
        EXPECT_EQ(copies.Get(source, 30, 15, 5, false, false)->texture, texture);
        EXPECT_NE(copies.Get(source, 30, 15, 5, true, false)->texture, texture);
        EXPECT_NE(copies.Get(source, 31, 15, 5, false, false)->texture, texture);
        EXPECT_EQ(copies.Count(), 3u);
        copies.Clear();
        EXPECT_EQ(copies.Count(), 0u);
        copies.BeginFrame();
        // Too many pixels kept: the copies are dropped and made again as they are drawn.
        for (int i = 0; i < 6; ++i) ASSERT_NE(copies.Get(source, 30, 30 + i, 0, false, false), nullptr);
        EXPECT_LT(copies.Count(), 6u);
        EXPECT_EQ(copies.Get(source, 0, 10, 0, false, false), nullptr);

        // A frame makes only so many copies; the rest wait for the next frame.
        copies.Clear();
        copies.BeginFrame();
        for (int i = 0; i < SizedSprites::MadePerFrame; ++i) ASSERT_NE(copies.Get(source, 8 + i, 8, 0, false, false), nullptr);
        EXPECT_EQ(copies.Get(source, 50, 8, 0, false, false), nullptr);
        EXPECT_NE(copies.Get(source, 8, 8, 0, false, false), nullptr) << "made copies are still drawn";
        copies.BeginFrame();
        EXPECT_NE(copies.Get(source, 50, 8, 0, false, false), nullptr);
    }
    SDL_FreeSurface(source);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace

// Through the renderer: a turned or flipped sprite shows its parts where the world's turn
// (counter-clockwise) and flip put them. The badge of can_apple lies lower right.
#include "RenderTestSupport.h"

namespace {

bool Reddish(uint32_t rgba) { return Alpha(rgba) > 200 && Red(rgba) > 150 && Blue(rgba) < 120; }

TEST_F(OffscreenFixture, TurnedAndFlippedSpritesShowTheirPartsWhereTheTurnPutsThem) {
    struct Case {
        const char* name;
        float rotation;
        bool flipX;
        int badgeX, badgeY;  // where the badge lands, in output pixels
    };
    // Drawn at (100, 100) 200 x 200 logical pixels: output pixels 50 to 150 (half detail).
    const Case cases[] = {
        {"as baked", 0.f, false, 130, 130},
        {"a quarter counter-clockwise", 90.f, false, 130, 70},
        {"a quarter clockwise", -90.f, false, 70, 130},
        {"flipped", 0.f, true, 70, 130},
        {"flipped and turned a quarter", 90.f, true, 130, 130},
    };
    renderer->RenderFrame();  // the first frame makes no copies
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->RenderFrame();
        renderer->DrawSprite("can_apple", {100, 100, 200, 200}, Engine::Color::White(), c.rotation, c.flipX);
        const Engine::PixelImage img = renderer->CaptureFrame();
        EXPECT_TRUE(Reddish(img.Pixel(c.badgeX, c.badgeY))) << std::hex << img.Pixel(c.badgeX, c.badgeY);
        int badges = 0;
        for (auto [x, y] : {std::pair{70, 70}, std::pair{130, 70}, std::pair{70, 130}, std::pair{130, 130}})
            badges += Reddish(img.Pixel(x, y)) ? 1 : 0;
        EXPECT_EQ(badges, 1);
    }
}

}  // namespace
