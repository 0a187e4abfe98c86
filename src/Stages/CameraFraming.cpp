/*
 * Works out an orthographic camera's centre and size so that given boxes stay inside the part of
 * the screen left between the insets. A caller builds the box to keep with Surroundings, can get a
 * size from SizeFor that also takes in a point, and passes both to Frame. Frame treats each axis
 * alone: it turns each box into a span of allowed camera centres, then clamps the wished centre
 * into it. Nothing is remembered between calls; only the tunable fields are read.
 */
#include "Stages/CameraFraming.h"

#include <algorithm>

#include "Engine/Render/Letterbox.h"

namespace {
constexpr float aspect = Engine::LogicalWidth / Engine::LogicalHeight;

struct Span {
    float min, max;
};
// Where the camera's centre may stand, on one axis, for `box` to lie in the free part
// [centre + freeMin, centre + freeMax]; a box too big for it is centred in it.
Span CentresFor(Span box, float freeMin, float freeMax) {
    // For a box 2..4 and a free part -3..3 the centre may stand anywhere in 1..5. A box 0..10
    // gives 7..3, an empty span, so both ends become 5.
    const Span out{box.max - freeMax, box.min - freeMin};
    if (out.min <= out.max) return out;
    const float middle = (out.min + out.max) * .5f;
    return {middle, middle};
}
// Both, or where `own` comes nearest `other` when they do not meet: `own` comes first.
Span Keep(Span own, Span other) {
    const Span both{std::max(own.min, other.min), std::min(own.max, other.max)};
    // When the spans miss each other, own 1..3 and other 5..6 give 3, the end of own nearest
    // other.
    if (both.min <= both.max) return both;
    const float edge = other.max < own.min ? own.min : own.max;
    return {edge, edge};
}
Engine::Rect Union(const Engine::Rect& a, const Engine::Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0, std::max(a.y + a.height, b.y + b.height) - y0};
}
}  // namespace

Engine::Rect CameraFraming::Surroundings(Engine::Vector2 player, const std::optional<Engine::Rect>& work) const {
    const Engine::Rect own{player.x - playerSide, player.y - playerBelow, 2.f * playerSide, playerBelow + playerAbove};
    return work ? Union(own, *work) : own;
}

bool CameraFraming::WorksAt(Engine::Vector2 player, const Engine::Rect& look) const {
    // Each term is zero while the feet are within the look on that axis, so this measures to its
    // nearest edge or corner.
    const float dx = std::max({look.x - player.x, 0.f, player.x - (look.x + look.width)});
    const float dy = std::max({look.y - player.y, 0.f, player.y - (look.y + look.height)});
    return dx * dx + dy * dy <= workReach * workReach;
}

float CameraFraming::SizeFor(const Engine::Rect& keep, Engine::Vector2 point, float baseSize) const {
    const Engine::Rect all = Union(keep, {point.x - pointMargin, point.y - pointMargin, 2 * pointMargin, 2 * pointMargin});
    // The free part is this share of the screen's width and height, whatever the size.
    const float freeWidth = aspect - 2.f * sideInset / Engine::LogicalHeight;
    // Insets of 128 and 192 out of 1280 leave 0.75, so a box 12 high needs size 12 / 1.5 = 8.
    const float freeHeight = 1.f - (topInset + bottomInset) / Engine::LogicalHeight;
    // Insets that use up an axis would make the divisions below infinite or negative.
    if (freeWidth <= 0.f || freeHeight <= 0.f) return baseSize;
    return std::max({baseSize, all.width / (2.f * freeWidth), all.height / (2.f * freeHeight)});
}

CameraFraming::Shot CameraFraming::Frame(Engine::Vector2 player, const Engine::Rect& keep,
                                         std::optional<Engine::Vector2> point, float size) const {
    const float unit = 2.f * size / Engine::LogicalHeight;  // world units a layout pixel
    const float halfWidth = size * aspect;
    const float freeLeft = -halfWidth + sideInset * unit, freeRight = halfWidth - sideInset * unit;
    const float freeBottom = -size + bottomInset * unit, freeTop = size - topInset * unit;
    // The player's feet playerScreenY of the way down the screen.
    const Engine::Vector2 at{player.x, player.y - size * (1.f - 2.f * playerScreenY)};
    Span xs = CentresFor({keep.x, keep.x + keep.width}, freeLeft, freeRight);
    Span ys = CentresFor({keep.y, keep.y + keep.height}, freeBottom, freeTop);
    if (point) {
        // The point goes in second, so it gives way to the kept box when both cannot fit.
        xs = Keep(xs, CentresFor({point->x - pointMargin, point->x + pointMargin}, freeLeft, freeRight));
        ys = Keep(ys, CentresFor({point->y - pointMargin, point->y + pointMargin}, freeBottom, freeTop));
    }
    // The clamp needs min <= max, which CentresFor and Keep both ensure. A wished centre already
    // inside the spans is left unmoved.
    return {{std::clamp(at.x, xs.min, xs.max), std::clamp(at.y, ys.min, ys.max)}, size};
}

void CameraFraming::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "topInset", topInset, Engine::Between(0, Engine::LogicalHeight));
    Engine::Field(v, "bottomInset", bottomInset, Engine::Between(0, Engine::LogicalHeight));
    Engine::Field(v, "upgradePanelInset", upgradePanelInset, Engine::Between(0, Engine::LogicalHeight));
    Engine::Field(v, "sideInset", sideInset, Engine::Between(0, Engine::LogicalWidth / 2));
    Engine::Field(v, "playerScreenY", playerScreenY, Engine::Between(0, 1));
    Engine::Field(v, "playerSide", playerSide, Engine::Between(0, 100));
    Engine::Field(v, "playerBelow", playerBelow, Engine::Between(0, 100));
    Engine::Field(v, "playerAbove", playerAbove, Engine::Between(0, 100));
    Engine::Field(v, "workReach", workReach, Engine::Between(0, 100));
    Engine::Field(v, "pointMargin", pointMargin, Engine::Between(0, 100));
    Engine::Field(v, "maxZoomOut", maxZoomOut, Engine::Between(1, 4));
}
