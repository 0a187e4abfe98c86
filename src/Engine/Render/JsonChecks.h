#pragma once
// Small typed readers for the renderer's content files. Each failed read appends one line
// "file: /json/path: message" and leaves the target at its default.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Math.h"

namespace Engine::RenderContent {

class JsonChecks {
public:
    JsonChecks(std::string_view file, std::vector<std::string>& errors) : _file(file), _errors(errors) {}

    void Error(const std::string& path, const std::string& message) {
        _errors.push_back(_file + ": " + path + ": " + message);
        ++_count;
    }
    int ErrorCount() const { return _count; }

    static std::string Path(const std::string& parent, std::string_view key);

    // Optional fields: absent keeps the default; present with the wrong type is an error.
    bool Number(const nlohmann::json& obj, const std::string& path, const char* key, float& out);
    bool Int(const nlohmann::json& obj, const std::string& path, const char* key, int& out);
    bool Bool(const nlohmann::json& obj, const std::string& path, const char* key, bool& out);
    bool String(const nlohmann::json& obj, const std::string& path, const char* key, std::string& out);
    bool Vec2(const nlohmann::json& obj, const std::string& path, const char* key, Vector2& out);
    // A number or a [min, max] pair.
    bool Range(const nlohmann::json& obj, const std::string& path, const char* key, Vector2& out);
    bool ColorField(const nlohmann::json& obj, const std::string& path, const char* key, Color& out);
    // Reports keys that are not in `known`, so a typo never passes silently.
    void UnknownKeys(const nlohmann::json& obj, const std::string& path, std::initializer_list<const char*> known);

private:
    std::string _file;
    std::vector<std::string>& _errors;
    int _count = 0;
};

}  // namespace Engine::RenderContent
