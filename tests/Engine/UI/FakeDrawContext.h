/*
 * Replaces the renderer in UI tests: sprite, panel, outline and text draws are appended to one
 * list, and a test then filters that list by kind to check what was drawn, where and in which
 * colour. Size queries answer from fixed rules or from a map the test fills, so layout results do
 * not depend on real fonts or images. Nothing here empties the list, so a test that draws twice
 * sees both passes unless it clears calls itself.
 */
#pragma once
// Records what the canvas draws. Text is measured as 0.55 x size per code point, sprites are
// 64 x 32 unless a test says otherwise.
#include <map>
#include <string>
#include <vector>

#include "Engine/Render/DrawContext.h"

struct DrawCall {
    std::string kind;  // "sprite", "filled", "panel", "outline", "text"
    std::string name;  // sprite name or text
    // For text only x and y carry a position; w and h are stored as 0.
    Engine::ScreenRect rect;
    Engine::Color color;
    Engine::FillSettings fill;
    float size = 0.f;  // text pixel size / outline thickness / corner radius
};

class FakeDrawContext : public Engine::IDrawContext {
public:
    std::vector<DrawCall> calls;
    // A name missing here still gets a default size, but HasSprite answers false for it, so add an
    // entry when the drawing code asks first.
    std::map<std::string, Engine::Vector2> spriteSizes;

    Engine::Vector2 LogicalSize() const override { return {720.f, 1280.f}; }
    bool HasSprite(std::string_view name) const override { return spriteSizes.contains(std::string(name)); }
    Engine::Vector2 SpriteSize(std::string_view name) const override {
        auto it = spriteSizes.find(std::string(name));
        return it == spriteSizes.end() ? Engine::Vector2{64.f, 32.f} : it->second;
    }
    void DrawSprite(std::string_view name, const Engine::ScreenRect& dest, Engine::Color tint, float, bool,
                    bool) override {
        calls.push_back({"sprite", std::string(name), dest, tint, {}, 0.f});
    }
    void DrawSpriteFilled(std::string_view name, const Engine::ScreenRect& dest, Engine::Color tint,
                          const Engine::FillSettings& fill) override {
        calls.push_back({"filled", std::string(name), dest, tint, fill, 0.f});
    }
    // Returning false without recording leaves the caller to react as if no sliced draw took
    // place.
    bool DrawSpriteSliced(std::string_view, const Engine::ScreenRect&, Engine::Color, float) override { return false; }
    void FillRoundedRect(const Engine::ScreenRect& r, float radius, Engine::Color fill) override {
        calls.push_back({"panel", "", r, fill, {}, radius});
    }
    void StrokeRoundedRect(const Engine::ScreenRect& r, float, float thickness, Engine::Color color) override {
        calls.push_back({"outline", "", r, color, {}, thickness});
    }
    // Circles, lines and clips leave no trace in calls, so no test can check them through this
    // class.
    void FillCircle(Engine::Vector2, float, Engine::Color) override {}
    void DrawLine(Engine::Vector2, Engine::Vector2, float, Engine::Color) override {}
    // Skips UTF-8 continuation bytes, whose top two bits are 10: a two-character Chinese word of
    // six bytes counts as 2.
    static float CodePoints(std::string_view s) {
        float n = 0.f;
        for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return n;
    }
    Engine::Vector2 MeasureText(std::string_view utf8, float pixelSize) override {
        return {0.55f * pixelSize * CodePoints(utf8), pixelSize};
    }
    void DrawText(std::string_view utf8, Engine::Vector2 topLeft, float pixelSize, Engine::Color color, float,
                  Engine::Color) override {
        calls.push_back({"text", std::string(utf8), {topLeft.x, topLeft.y, 0.f, 0.f}, color, {}, pixelSize});
    }
    void PushClip(const Engine::ScreenRect&) override {}
    void PopClip() override {}

    std::vector<DrawCall> Of(const std::string& kind) const {
        std::vector<DrawCall> out;
        for (const auto& c : calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }
};
