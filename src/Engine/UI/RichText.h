#pragma once
// Markup of interface labels. Supported tags:
//   <color=red> ... </color>     named colours (black, blue, green, orange, purple, red, white, yellow)
//   <color=#RRGGBB>, <color=#RRGGBBAA>  (the value may also stand in double quotes)
//   <sprite=N>                   inline icon N of the icon sheet (content/icons.json)
// Colour tags nest; </color> returns to the colour outside it. Anything that is not one of
// these tags exactly (unknown names, bad hex, a stray </color>, a lone '<') stays visible text,
// so a typo in content shows on screen instead of swallowing part of the label.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine {

enum class RichTextRunKind { Text, Icon };

struct RichTextRun {
    RichTextRunKind kind = RichTextRunKind::Text;
    std::string text;      // Text runs only
    Color color;           // the colour in effect where the run stands
    int spriteIndex = -1;  // Icon runs only
    bool operator==(const RichTextRun&) const = default;
};

// Splits `markup` into runs; neighbouring text of the same colour is one run.
std::vector<RichTextRun> ParseRichText(std::string_view markup, Color baseColor = Color::White());

// "red", "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
std::optional<Color> ParseRichTextColor(std::string_view value);

// The runs' text with the tags removed (icons dropped): what a screen reader or a test reads.
std::string PlainText(const std::vector<RichTextRun>& runs);

}  // namespace Engine
