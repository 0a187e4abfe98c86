/*
 * Converts JSON values to engine types and turns text into JSON documents, with messages that say
 * where a problem is. The Read functions check type and range first and return false without
 * touching their output, leaving the wording to the caller, usually through Mismatch. Parse feeds
 * the text to nlohmann's event parser with a BoundedBuilder as receiver, which builds the tree,
 * limits its depth and knows the path of the current value. ReadFile adds the file access and the
 * file name.
 */
#include "Engine/Content/JsonValues.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace Engine::JsonValues {

using nlohmann::json;

bool ReadBool(const json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

bool ReadInt(const json& j, int& out) {
    // Tested first because nlohmann also answers true to is_number_integer for unsigned values,
    // and one above the long long range would change its value in that branch. 2147483648 is
    // refused here, one past the largest int.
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
        // The range test must come before the cast, since converting an out-of-range double to int
        // is undefined. NaN fails the floor comparison, and infinity fails the range.
        if (std::floor(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

bool ReadDouble(const json& j, double& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d)) return false;
    out = d;
    return true;
}

bool ReadFloat(const json& j, float& out) {
    double d = 0;
    if (!ReadDouble(j, d)) return false;
    // Beyond a float's range the conversion is undefined, not infinity.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadString(const json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

namespace {
// `out` needs room for maxCount floats. Entries the list does not reach keep what the caller put
// there, which is how the callers set their defaults. A failure can leave it partly written, so
// callers pass a local array and copy it on success.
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

// Two numbers are enough; z is then 0.
bool ReadVector3(const json& j, Vector3& out) {
    float v[3]{};
    if (!ReadNumbers(j, 2, 3, v)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

// A single number scales all axes alike: 2 gives (2, 2, 2). In a list a missing z is 1 and not 0,
// so [2, 3] gives (2, 3, 1) and does not flatten the object.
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
        // Alpha starts opaque for the six-digit form, which never reaches the fourth entry.
        int bytes[4]{0, 0, 0, 255};
        // k steps over digit pairs after the '#'. For "#FF8000" k is 0, 2, 4 and the bytes become
        // 255, 128, 0; with nine characters k also reaches 6 and fills alpha. The length check
        // above keeps s[k + 2] inside the string.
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
    // 57 characters and the dots make 60, so a large object in the wrong place does not flood the
    // message.
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return s;
}

std::string Mismatch(const std::string& path, const std::string& expected, const json& got) {
    return path + ": expected " + expected + ", got " + Describe(got);
}

namespace {

// Line and column (from 1) of a byte offset, for syntax errors.
std::pair<size_t, size_t> LineColumn(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// Builds the document from nlohmann's event parser (which keeps its own nesting on the heap),
// refusing to open a level deeper than MaxDepth and remembering where in the document each
// value goes, so a value the parser refuses (1e400) is reported by its JSON path.
class BoundedBuilder {
public:
    using json = nlohmann::json;
    explicit BoundedBuilder(json& root) : _root(root) {}

    bool null() { return Put(json(nullptr)); }
    bool boolean(bool v) { return Put(json(v)); }
    bool number_integer(json::number_integer_t v) { return Put(json(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return Put(json(v)); }
    bool number_float(json::number_float_t v, const json::string_t& /*text*/) { return Put(json(v)); }
    bool string(json::string_t& v) { return Put(json(std::move(v))); }
    bool binary(json::binary_t& v) { return Put(json::binary(std::move(v))); }
    bool start_object(std::size_t /*size*/) { return Open(json::object()); }
    bool start_array(std::size_t /*size*/) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(json::string_t& k) {
        // The key is only noted here; Slot creates the member when its value arrives, and Path can
        // name it before that.
        _open.back().key = k;
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        // Copied because the exception belongs to the parser and is gone once parsing ends.
        // Returning false stops the parse.
        _errorPosition = position;
        _errorToken = token;
        _errorId = e.id;
        _errorWhat = e.what();
        return false;
    }

    // Where the value being read now goes, as a JSON path ("/fields/speed", "/" for the root).
    std::string Path() const {
        std::string path;
        for (size_t i = 0; i < _open.size(); ++i) {
            const Level& level = _open[i];
            path += '/';
            // Example: in {"a": [1, {"b": the open levels are the root with key a, a list of size
            // 2 and an object with key b. The list is not innermost, so its index is 2 - 1, giving
            // "/a/1/b".
            if (!level.node->is_array()) {
                path += PointerToken(level.key);
                continue;
            }
            // Outer lists already hold the element being read; the innermost is about to get it.
            const size_t size = level.node->size();
            path += std::to_string(i + 1 < _open.size() ? size - 1 : size);
        }
        return path.empty() ? "/" : path;
    }
    bool TooDeep() const { return _tooDeep; }
    std::string TooDeepPath() const { return _tooDeepPath; }
    size_t ErrorPosition() const { return _errorPosition; }
    int ErrorId() const { return _errorId; }
    const std::string& ErrorToken() const { return _errorToken; }
    const std::string& ErrorWhat() const { return _errorWhat; }

private:
    struct Level {
        // Points into the tree under _root. It stays valid because only the innermost container
        // grows, and the open levels are that container and its ancestors, not its children.
        json* node;
        std::string key;  // objects: the key of the value being read
    };

    // Makes the place for the next value: the root, a new list element or the member under the
    // noted key. It changes the tree, so it must run once per value.
    json* Slot() {
        if (_open.empty()) return &_root;
        Level& level = _open.back();
        if (level.node->is_array()) {
            level.node->push_back(json());
            return &level.node->back();
        }
        return &(*level.node)[level.key];  // a repeated key keeps the last value, as nlohmann does
    }
    bool Put(json value) {
        *Slot() = std::move(value);
        return true;
    }
    bool Open(json container) {
        if (_open.size() >= MaxDepth) {
            _tooDeep = true;
            // Path has to be taken before Slot runs, which would append to an innermost list and
            // shift the index by one.
            _tooDeepPath = Path();
            return false;
        }
        json* slot = Slot();
        *slot = std::move(container);
        _open.push_back({slot, {}});
        return true;
    }
    bool Close() {
        _open.pop_back();
        return true;
    }

    json& _root;
    // The containers still open, outermost first; empty before the root container opens and after
    // it closes.
    std::vector<Level> _open;
    bool _tooDeep = false;
    std::string _tooDeepPath;
    size_t _errorPosition = 0;
    int _errorId = 0;
    std::string _errorToken;
    std::string _errorWhat;
};

// nlohmann's messages start "[json.exception.parse_error.101] parse error at line 3, column
// 30: "; the line and column are given our way, so keep what follows.
std::string Reason(const std::string& what) {
    const auto p = what.find(": ");
    if (p != std::string::npos) return what.substr(p + 2);
    const auto bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

std::string Shortened(std::string text, size_t most) {
    // `most` must be at least 3, or the subtraction wraps round.
    if (text.size() > most) text = text.substr(0, most - 3) + "...";
    return text;
}

}  // namespace

bool Parse(std::string_view text, nlohmann::json& out, std::string& error) {
    // Built aside and moved out on success, so a failed parse leaves `out` as it was.
    nlohmann::json root;
    BoundedBuilder builder(root);
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text, &builder);
    } catch (const std::exception& e) {  // the event parser reports through parse_error; this is a backstop
        error = std::string("invalid JSON: ") + e.what();
        return false;
    }
    if (ok) {
        out = std::move(root);
        return true;
    }
    // Checked first because Open stops the parse by returning false, without a parse_error call,
    // so the error fields are still unset.
    if (builder.TooDeep()) {
        error = Shortened(builder.TooDeepPath(), 120) + ": expected objects and lists nested at most " +
                std::to_string(MaxDepth) + " levels deep, got deeper";
    } else if (builder.ErrorId() == 406) {  // out_of_range: a number that no double holds
        // The levels are not unwound after a failure, so Path still names the value that was
        // refused.
        error = builder.Path() + ": expected a number within the range of a double, got " +
                Shortened(builder.ErrorToken(), 40);
    } else {
        const size_t at = builder.ErrorPosition();
        // The parser's position counts the bytes read, so the last one read sits at position - 1.
        // Zero is kept apart because the unsigned subtraction would wrap.
        auto [line, column] = LineColumn(text, at == 0 ? 0 : at - 1);
        error = "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                Reason(builder.ErrorWhat());
    }
    return false;
}

bool ReadFile(const std::string& path, nlohmann::json& out, std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot be read");
        return false;
    }
    std::ostringstream text;
    // An empty file yields empty text, which Parse then reports as invalid JSON.
    text << in.rdbuf();
    std::string error;
    if (!Parse(text.str(), out, error)) {
        errors.push_back(path + ": " + error);
        return false;
    }
    return true;
}

std::string OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the < 0x20
        // test; as unsigned they are copied through.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// Escapes a key as JSON Pointer does, so a slash inside it is not taken for a path step: "a/b"
// becomes "a~1b". The tilde needs its own escape, or a key "a~1b" would look the same.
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
