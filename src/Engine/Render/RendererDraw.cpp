// The renderer's drawing: the frame, the world pass and the IDrawContext primitives.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "Engine/Core/DebugDraw.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sdl/RendererImpl.h"
#include "Engine/Render/Sdl/ShapeDraw.h"
#include "Engine/Render/WorldDrawable.h"

namespace Engine {

namespace {
constexpr float Feather = 1.f;

SDL_FRect ToF(const ScreenRect& r) { return {r.x, r.y, r.w, r.h}; }

void Tint(SDL_Texture* t, Color c) {
    SDL_Color s = Sdl::ToSdl(c);
    SDL_SetTextureColorMod(t, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t, s.a);
}

// An opaque fill has nothing to blend with: the software renderer copies it several times
// faster unblended, and the lawn covers the whole layout every frame.
void FillOpaqueRect(SDL_Renderer* r, const SDL_FRect& rect, SDL_Color c) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
    SDL_RenderFillRectF(r, &rect);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

// The middle of a sliced shape is its fill: one colour, or a top-to-bottom blend of two. When
// it is opaque it is filled unblended instead of stretched from the texture, which the
// software renderer does several times faster (ground patches can cover half the screen).
bool FillOpaqueMiddle(SDL_Renderer* r, SDL_Surface* surface, const SDL_Rect& src, const SDL_FRect& dst, Color tint,
                      float detail) {
    if (tint.a < 1.f || !surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    auto at = [surface](int x, int y) {
        return static_cast<const Uint32*>(surface->pixels)[static_cast<size_t>(y) * (surface->pitch / 4) + x];
    };
    const int mx = src.x + src.w / 2;
    const Uint32 top = at(mx, src.y), bottom = at(mx, src.y + src.h - 1);
    // Opaque down the middle column and the same across a row (to a shade): a plain fill, no
    // pattern.
    auto near = [](Uint32 a, Uint32 b) {
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) > 2) return false;
        return true;
    };
    if ((top >> 24) != 255 || (bottom >> 24) != 255 || !near(at(src.x, src.y), top) ||
        !near(at(src.x + src.w - 1, src.y + src.h - 1), bottom))
        return false;
    const SDL_Color t = Sdl::ToSdl(tint);
    auto shade = [&t](Uint32 p) {
        auto ch = [](Uint32 v, Uint8 m) { return static_cast<Uint8>((v * m + 127) / 255); };
        return SDL_Color{ch((p >> 16) & 255, t.r), ch((p >> 8) & 255, t.g), ch(p & 255, t.b), 255};
    };
    const SDL_Color c0 = shade(top), c1 = shade(bottom);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    // A blend is filled in bands two output pixels high: plain fills stay the cheapest thing
    // the software renderer draws, where a shaded quad costs it a few times more.
    const float pixel = 1.f / std::max(detail, .01f);  // one output pixel, in layout pixels
    const int bands = top == bottom ? 1 : std::max(1, static_cast<int>(std::ceil(dst.h / (2.f * pixel))));
    // The texture's slices round their edges to output pixels their own way: the fill reaches
    // a pixel under its neighbours, so no seam opens between it and them.
    const SDL_FRect area{dst.x - pixel, dst.y - pixel, dst.w + 2.f * pixel, dst.h + 2.f * pixel};
    for (int k = 0; k < bands; ++k) {
        const float t = (static_cast<float>(k) + .5f) / static_cast<float>(bands);
        auto mix = [t](Uint8 a, Uint8 b) { return static_cast<Uint8>(std::lround(a + (b - a) * t)); };
        SDL_SetRenderDrawColor(r, mix(c0.r, c1.r), mix(c0.g, c1.g), mix(c0.b, c1.b), 255);
        const float y0 = area.y + area.h * static_cast<float>(k) / static_cast<float>(bands);
        const float y1 = area.y + area.h * static_cast<float>(k + 1) / static_cast<float>(bands);
        // A pixel into the next band, which covers it again: rects are cut to whole output
        // pixels on the way out, and bands that only meet leave seams at some sizes.
        const SDL_FRect band{area.x, y0, area.w, y1 - y0 + (k + 1 < bands ? pixel : 0.f)};
        SDL_RenderFillRectF(r, &band);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return true;
}

// Point where a ray from the centre of `r` at `angle` (radians, screen space) leaves it.
SDL_FPoint RayToRectEdge(const ScreenRect& r, float angle) {
    float cx = r.x + r.w * .5f, cy = r.y + r.h * .5f;
    float dx = std::cos(angle), dy = std::sin(angle);
    float tx = std::fabs(dx) > 1e-6f ? (r.w * .5f) / std::fabs(dx) : 1e9f;
    float ty = std::fabs(dy) > 1e-6f ? (r.h * .5f) / std::fabs(dy) : 1e9f;
    float t = std::min(tx, ty);
    return {cx + dx * t, cy + dy * t};
}
}  // namespace

void Renderer::OnRender() { RenderFrame(); }

void Renderer::RenderFrame() {
    if (_impl->suspended) return;
    auto start = std::chrono::steady_clock::now();
    BakeSprites();
    // The first frame makes no copies: it is the one a start waits for.
    if (_impl->sized) _impl->sized->BeginFrame(_impl->framesDrawn++ == 0 ? 0 : Sdl::SizedSprites::MadePerFrame);
    SDL_Renderer* r = _impl->renderer;
    _impl->clips.clear();
    SDL_RenderSetClipRect(r, nullptr);
    // Bars around the layout, then the camera's background inside it.
    SDL_SetRenderDrawColor(r, 24, 28, 36, 255);
    SDL_RenderClear(r);
    Camera* cam = Camera::Main();
    SDL_Color bg = Sdl::ToSdl(cam ? cam->BackgroundColor() : Color::FromBytes(122, 196, 98));
    FillOpaqueRect(r, {0, 0, LogicalWidth, LogicalHeight}, bg);

    DrawWorld();
    for (IScreenLayer* layer : ScreenLayers::Sorted()) layer->DrawScreen(*this);
    _impl->clips.clear();
    SDL_RenderSetClipRect(r, nullptr);
    // SDL queues the frame's commands; running them here keeps the drawing out of the present,
    // which also waits for the display's refresh.
    SDL_RenderFlush(r);
    auto drawn = std::chrono::steady_clock::now();
    SDL_RenderPresent(r);
    _impl->text->EndFrame();
    _impl->shapes->EndFrame();
    using Ms = std::chrono::duration<float, std::milli>;
    _impl->drawMs = Ms(drawn - start).count();
    _impl->presentMs = Ms(std::chrono::steady_clock::now() - drawn).count();
}

void Renderer::DrawWorld() {
    Camera* cam = Camera::Main();
    CameraView view = cam ? cam->View() : CameraView{};
    _impl->drawnItems = 0;
    if (SceneManager* scenes = SceneManager::CurrentOrNull()) {
        auto live = scenes->Live<IWorldDrawable>();
        std::vector<std::pair<SortKey, IWorldDrawable*>> items;
        items.reserve(live.Size());
        live.ForEach([&items](IWorldDrawable* d) {
            SortKey k = d->SortKey();
            k.seq = items.size();
            items.emplace_back(k, d);
        });
        std::sort(items.begin(), items.end(),
                  [](const auto& a, const auto& b) { return SortingLayers::DrawsBefore(a.first, b.first); });
        for (auto& [k, d] : items) d->DrawWorld(view, *this);
        _impl->drawnItems = static_cast<int>(items.size());
    }
    if (DebugDraw::Enabled()) {
        for (const DebugDraw::Line& l : DebugDraw::Lines())
            DrawLine(view.WorldToScreen(l.a), view.WorldToScreen(l.b), 2.f, l.color);
        DebugDraw::Clear();
    }
}

bool Renderer::HasSprite(std::string_view name) const { return _impl->sprites.contains(name); }

Vector2 Renderer::SpriteSize(std::string_view name) const {
    auto it = _impl->sprites.find(name);
    return it == _impl->sprites.end() ? _impl->placeholder.size : it->second.size;
}

void Renderer::DrawSprite(std::string_view name, const ScreenRect& dest, Color tint, float rotationDegrees, bool flipX,
                          bool flipY) {
    const Impl::BakedSprite* s = _impl->Find(name);
    if (!s->texture || tint.a <= 0.f) return;
    SDL_FRect d = ToF(dest);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // The software renderer copies a sprite made once at the size, turn and flip it is drawn
    // with (see SizedSprites), pixel for pixel; one already at its size and unturned is
    // copied as it is.
    if (SDL_Surface* surface = _impl->sized ? s->surface : nullptr) {
        const int w = static_cast<int>(std::lround(d.w)), h = static_cast<int>(std::lround(d.h));
        const bool asBaked = w == surface->w && h == surface->h && rotationDegrees == 0.f && flip == 0;
        if (!asBaked && w > 0 && h > 0) {
            const int step = Sdl::SizedSprites::StepOf(-rotationDegrees);
            if (const Sdl::SizedSprites::Sized* copy = _impl->sized->Get(surface, w, h, step, flipX, flipY)) {
                Tint(copy->texture, tint);
                const SDL_Rect at{static_cast<int>(std::lround(d.x + d.w * .5f - static_cast<float>(copy->width) * .5f)),
                                  static_cast<int>(std::lround(d.y + d.h * .5f - static_cast<float>(copy->height) * .5f)),
                                  copy->width, copy->height};
                SDL_RenderCopy(_impl->renderer, copy->texture, nullptr, &at);
                return;
            }
        }
    }
    Tint(s->texture, tint);
    // Rotation is counter-clockwise like the world's; SDL turns clockwise.
    if (rotationDegrees == 0.f && flip == 0)
        SDL_RenderCopyF(_impl->renderer, s->texture, nullptr, &d);
    else
        SDL_RenderCopyExF(_impl->renderer, s->texture, nullptr, &d, -rotationDegrees, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

void Renderer::DrawSpriteFilled(std::string_view name, const ScreenRect& dest, Color tint, const FillSettings& fill) {
    const Impl::BakedSprite* s = _impl->Find(name);
    float amount = Mathf::Clamp01(fill.amount);
    if (!s->texture || amount <= 0.f || tint.a <= 0.f) return;
    if (amount >= 1.f) {
        DrawSprite(name, dest, tint);
        return;
    }
    Tint(s->texture, tint);
    const float tw = s->size.x, th = s->size.y;
    if (fill.method == FillMethod::Horizontal || fill.method == FillMethod::Vertical) {
        bool horizontal = fill.method == FillMethod::Horizontal;
        bool fromStart = fill.origin == 0;  // left, or bottom
        SDL_Rect src{0, 0, static_cast<int>(tw), static_cast<int>(th)};
        SDL_FRect d = ToF(dest);
        if (horizontal) {
            src.w = std::max(1, static_cast<int>(std::lround(tw * amount)));
            d.w = dest.w * amount;
            if (!fromStart) {
                src.x = static_cast<int>(tw) - src.w;
                d.x = dest.x + dest.w - d.w;
            }
        } else {
            src.h = std::max(1, static_cast<int>(std::lround(th * amount)));
            d.h = dest.h * amount;
            if (fromStart) {
                src.y = static_cast<int>(th) - src.h;
                d.y = dest.y + dest.h - d.h;
            }
        }
        SDL_RenderCopyF(_impl->renderer, s->texture, &src, &d);
        return;
    }
    // Radial: a fan from the centre, textured, swept from the origin side.
    static const float startAngles[4] = {Mathf::PI * .5f, 0.f, -Mathf::PI * .5f,
                                         Mathf::PI};  // bottom, right, top, left
    float start = startAngles[std::clamp(fill.origin, 0, 3)];
    float sweep = amount * 2.f * Mathf::PI * (fill.clockwise ? 1.f : -1.f);
    SDL_Color c = Sdl::ToSdl(tint);
    auto vert = [&](SDL_FPoint p) {
        return SDL_Vertex{p, c, SDL_FPoint{(p.x - dest.x) / dest.w, (p.y - dest.y) / dest.h}};
    };
    std::vector<SDL_Vertex> v{vert({dest.x + dest.w * .5f, dest.y + dest.h * .5f})};
    const int steps = std::max(2, static_cast<int>(amount * 72.f));
    // Screen y points down, so a positive angle step turns clockwise on screen.
    for (int i = 0; i <= steps; ++i) v.push_back(vert(RayToRectEdge(dest, start + sweep * i / steps)));
    std::vector<int> idx;
    for (int i = 1; i < static_cast<int>(v.size()) - 1; ++i) idx.insert(idx.end(), {0, i, i + 1});
    SDL_SetTextureColorMod(s->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(s->texture, 255);
    SDL_RenderGeometry(_impl->renderer, s->texture, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

bool Renderer::DrawSpriteSliced(std::string_view name, const ScreenRect& dest, Color tint, float pixelScale) {
    const SpriteDef* def = SpriteCatalog::Current().Find(name);
    if (!def || def->shape != SpriteShape::RoundedRect || def->IsComposition()) return false;
    const Impl::BakedSprite* s = _impl->Find(name);
    const float W = s->size.x, H = s->size.y;
    const float outline = def->outline.a > 0.f ? def->outlineWidth : 0.f;
    const float border = std::min({def->radius + outline + 2.f, W * .5f - 1.f, H * .5f - 1.f});
    if (!s->texture || border <= 0.f) return false;
    if (tint.a <= 0.f) return true;
    Tint(s->texture, tint);
    // Nine slices of the baked texture: the corners (radius, outline and rim) keep their
    // designed size scaled by pixelScale, the edges stretch along themselves, the middle
    // both ways. Nine copies cost far less than filling the shape anew every frame.
    const float dbx = std::min(border * pixelScale, dest.w * .5f), dby = std::min(border * pixelScale, dest.h * .5f);
    const int b = static_cast<int>(border), iw = static_cast<int>(W), ih = static_cast<int>(H);
    const int srcX[4] = {0, b, iw - b, iw}, srcY[4] = {0, b, ih - b, ih};
    // Whole output pixels, so neighbouring slices share their edges exactly (no seams).
    const float d = _impl->Detail();
    const float dstX[4] = {Sdl::OutputEdge(dest.x, d), Sdl::OutputEdge(dest.x + dbx, d),
                           Sdl::OutputEdge(dest.x + dest.w - dbx, d), Sdl::OutputEdge(dest.x + dest.w, d)};
    const float dstY[4] = {Sdl::OutputEdge(dest.y, d), Sdl::OutputEdge(dest.y + dby, d),
                           Sdl::OutputEdge(dest.y + dest.h - dby, d), Sdl::OutputEdge(dest.y + dest.h, d)};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
            SDL_FRect dst = Sdl::BetweenEdges(dstX[col], dstY[row], dstX[col + 1], dstY[row + 1], d);
            if (src.w <= 0 || src.h <= 0 || dstX[col + 1] <= dstX[col] || dstY[row + 1] <= dstY[row]) continue;
            if (row == 1 && col == 1 && FillOpaqueMiddle(_impl->renderer, s->surface, src, dst, tint, _impl->Detail()))
                continue;
            SDL_RenderCopyF(_impl->renderer, s->texture, &src, &dst);
        }
    return true;
}

void Renderer::FillRoundedRect(const ScreenRect& r, float radius, Color fill) {
    _impl->shapes->Fill(r, radius, fill, _impl->Detail());
}

void Renderer::FillRoundedRectGradient(const ScreenRect& r, float radius, Color top, Color bottom) {
    Sdl::FillRoundedRect(_impl->renderer, r, radius, top, bottom, Feather);
}

void Renderer::StrokeRoundedRect(const ScreenRect& r, float radius, float thickness, Color color) {
    _impl->shapes->Stroke(r, radius, thickness, color, _impl->Detail());
}

void Renderer::FillCircle(Vector2 c, float radius, Color color) {
    // A dot is a panel whose corners meet.
    _impl->shapes->Fill({c.x - radius, c.y - radius, 2.f * radius, 2.f * radius}, radius, color, _impl->Detail());
}

void Renderer::FillEllipse(Vector2 c, Vector2 radii, Color inner, Color rim) {
    Sdl::FillEllipse(_impl->renderer, {c.x, c.y}, radii.x, radii.y, inner, rim, Feather);
}

void Renderer::DrawLine(Vector2 a, Vector2 b, float thickness, Color color) {
    Sdl::ThickLine(_impl->renderer, a, b, std::max(thickness, .5f), color);
}

Vector2 Renderer::MeasureText(std::string_view utf8, float pixelSize) { return _impl->text->Measure(utf8, pixelSize); }

void Renderer::DrawText(std::string_view utf8, Vector2 topLeft, float pixelSize, Color color, float outlineThickness,
                        Color outlineColor) {
    _impl->text->Draw(utf8, topLeft, pixelSize, _impl->Detail(), color, outlineThickness, outlineColor);
}

void Renderer::PushClip(const ScreenRect& r) {
    SDL_Rect c{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)), static_cast<int>(std::ceil(r.w)),
               static_cast<int>(std::ceil(r.h))};
    if (!_impl->clips.empty()) {
        SDL_Rect out;
        if (!SDL_IntersectRect(&_impl->clips.back(), &c, &out)) out = {c.x, c.y, 0, 0};
        c = out;
    }
    _impl->clips.push_back(c);
    _impl->ApplyClip();
}

void Renderer::PopClip() {
    if (!_impl->clips.empty()) _impl->clips.pop_back();
    _impl->ApplyClip();
}

}  // namespace Engine
