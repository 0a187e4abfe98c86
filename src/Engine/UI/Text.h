#pragma once
// A label on the canvas. With rich text on (the default) it understands colour tags and
// inline icons (see RichText.h); it wraps at its rect's width, aligns inside its rect and can
// draw an outline. A text that does not fit its rect (a long word, too many lines, a longer
// translation) is drawn smaller, down to its floor size, so nothing runs out of its box. Labels do not catch taps unless marked as raycast targets, so text over
// the play area never blocks the joystick.
#include <optional>
#include <string>

#include "Engine/Core/Enum.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/TextLayout.h"

namespace Engine {

CANNERY_ENUM(ETextAlignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
             LowerCenter, LowerRight)

class Text : public Graphic {
public:
    Text() { _raycastTarget = false; }

    const std::string& GetText() const { return _text; }
    void SetText(std::string t) { _text = std::move(t); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float s) { _fontSize = s; }
    // The smallest size a text is shrunk to (a label set smaller keeps its own size).
    static constexpr float DefaultMinFontSize = 18.f;
    float MinFontSize() const { return _minFontSize; }
    void SetMinFontSize(float s) { _minFontSize = s; }
    ETextAlignment Alignment() const { return _alignment; }
    void SetAlignment(ETextAlignment a) { _alignment = a; }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool w) { _wrap = w; }
    bool RichText() const { return _richText; }
    void SetRichText(bool r) { _richText = r; }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s) { _lineSpacing = s; }
    void SetOutline(Engine::Color color, float thickness) {
        _outlineColor = color;
        _outlineThickness = thickness;
    }

    // The text as runs (tags applied, or one plain run with rich text off).
    std::vector<RichTextRun> Runs() const;
    // How the text meets a box of that size (canvas units), measured by `ctx`.
    TextFit Fit(IDrawContext& ctx, Vector2 box) const;
    // Where its glyphs and icons land on screen when drawn at `node` (empty text: an empty
    // rect at the box's corner).
    ScreenRect DrawnRect(IDrawContext& ctx, const UINode& node) const;

    void Draw(IDrawContext& ctx, const UINode& node) override;
    void Reflect(FieldVisitor& v) override;

private:
    std::string _text;
    float _fontSize = 32.f;
    float _minFontSize = DefaultMinFontSize;
    ETextAlignment _alignment = ETextAlignment::MiddleCenter;
    bool _wrap = true;
    bool _richText = true;
    float _lineSpacing = 1.2f;
    Engine::Color _outlineColor = Color::Black();
    float _outlineThickness = 0.f;

    // The last fit, kept until the text, its box or its settings change: labels draw every
    // frame, and shrinking searches for a size.
    struct FitInputs {
        std::string text;
        Vector2 box;
        float fontSize = 0.f, minFontSize = 0.f, lineSpacing = 0.f, outline = 0.f;
        bool wrap = false, richText = false;
        const IDrawContext* measuredBy = nullptr;
    };
    TextFit CachedFit(IDrawContext& ctx, Vector2 box);
    std::optional<FitInputs> _fitInputs;
    TextFit _fit;
};

}  // namespace Engine
