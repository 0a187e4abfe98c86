#pragma once
// Reading single values out of content JSON. Each returns false when the value has the wrong
// shape; Expected*() names the shape for the error line ("expected a bool, got \"yes\"").
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine::JsonValues {

bool ReadBool(const nlohmann::json& j, bool& out);
bool ReadInt(const nlohmann::json& j, int& out);
bool ReadFloat(const nlohmann::json& j, float& out);
bool ReadDouble(const nlohmann::json& j, double& out);
bool ReadString(const nlohmann::json& j, std::string& out);
bool ReadVector2(const nlohmann::json& j, Vector2& out);  // [x, y]
bool ReadVector3(const nlohmann::json& j, Vector3& out);  // [x, y] or [x, y, z]
bool ReadScale(const nlohmann::json& j, Vector3& out);    // a number, [x, y] or [x, y, z]
bool ReadColor(const nlohmann::json& j, Color& out);      // "#RRGGBB", "#RRGGBBAA", [r, g, b(, a)]

// Content files nest objects and lists at most this deep. Ours use about 15 levels; the limit
// keeps a runaway file from taking down every recursive walk over it (checks, copies, builds).
inline constexpr size_t MaxDepth = 64;

// Parses one content file's text. On failure returns false and sets `error` to one line
// without the file name: "invalid JSON at line L, column C: ...", or "/json/path: ..." for a
// number beyond the range of a double or nesting deeper than MaxDepth. Never throws for
// anything in the text.
bool Parse(std::string_view text, nlohmann::json& out, std::string& error);
// A whole JSON file; false with one line "path: cannot be read" or "path: <what Parse said>"
// appended to `errors`.
bool ReadFile(const std::string& path, nlohmann::json& out, std::vector<std::string>& errors);
// A key as one JSON pointer token (RFC 6901): '~' becomes "~0" and '/' becomes "~1".
std::string PointerToken(std::string_view key);
// The text with its control characters written as \u escapes ("\u000a"), so a message that
// quotes a file's keys or names stays one line.
std::string OneLine(std::string_view text);

// The value as it appears in the file, shortened for one error line.
std::string Describe(const nlohmann::json& j);
// "path: expected X, got Y"
std::string Mismatch(const std::string& path, const std::string& expected, const nlohmann::json& got);

}  // namespace Engine::JsonValues
