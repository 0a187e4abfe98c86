#include "Engine/Content/JsonValues.h"

#include <fstream>

#include <cmath>
#include <limits>

namespace Engine::JsonValues {

using nlohmann::json;

bool ReadBool(const json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

bool ReadInt(const json& j, int& out) {
    if (j.is_number_unsigned()) {
        auto v = j.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_integer()) {
        auto v = j.get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_float()) {  // 3.0 is a whole number; 3.5 is not
        double d = j.get<double>();
        if (std::floor(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

bool ReadDouble(const json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
}

bool ReadFloat(const json& j, float& out) {
    double d = 0;
    if (!ReadDouble(j, d)) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadString(const json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

namespace {
bool ReadNumbers(const json& j, size_t minCount, size_t maxCount, float* out) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i)
        if (!ReadFloat(j[i], out[i])) return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool ReadVector2(const json& j, Vector2& out) {
    float v[2]{};
    if (!ReadNumbers(j, 2, 2, v)) return false;
    out = {v[0], v[1]};
    return true;
}

bool ReadVector3(const json& j, Vector3& out) {
    float v[3]{};
    if (!ReadNumbers(j, 2, 3, v)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadScale(const json& j, Vector3& out) {
    float s = 0;
    if (ReadFloat(j, s)) {
        out = {s, s, s};
        return true;
    }
    float v[3]{1.f, 1.f, 1.f};
    if (!ReadNumbers(j, 2, 3, v)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadColor(const json& j, Color& out) {
    if (j.is_string()) {
        const auto s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        int bytes[4]{0, 0, 0, 255};
        for (size_t k = 0; k + 1 < s.size(); k += 2) {
            int hi = HexDigit(s[k + 1]), lo = HexDigit(s[k + 2]);
            if (hi < 0 || lo < 0) return false;
            bytes[k / 2] = hi * 16 + lo;
        }
        out = Color::FromBytes(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                               static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
        return true;
    }
    float v[4]{0, 0, 0, 1};
    if (!ReadNumbers(j, 3, 4, v)) return false;
    for (float c : v)
        if (c < 0.f || c > 1.f) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

std::string Describe(const json& j) {
    std::string s = j.dump();
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return s;
}

std::string Mismatch(const std::string& path, const std::string& expected, const json& got) {
    return path + ": expected " + expected + ", got " + Describe(got);
}

bool ReadFile(const std::string& path, nlohmann::json& out, std::vector<std::string>& errors) {
    std::ifstream in(path);
    if (!in) {
        errors.push_back(path + ": cannot be read");
        return false;
    }
    out = nlohmann::json::parse(in, nullptr, false);
    if (out.is_discarded()) {
        errors.push_back(path + ": is not valid JSON");
        return false;
    }
    return true;
}

std::string PointerToken(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

}  // namespace Engine::JsonValues
