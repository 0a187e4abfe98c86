#include "Engine/Render/Sdl/BakeCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <set>
#include <system_error>

#include <SDL.h>
#include <SDL_ttf.h>

#include "Engine/Core/Log.h"
#include "Engine/Render/Sdl/Fonts.h"
#include "Engine/Render/SpriteCatalog.h"

namespace Engine::Sdl {

namespace {

constexpr char kMagic[8] = {'C', 'N', 'R', 'Y', 'B', 'A', 'K', 'E'};
// Raise whenever the baker draws different pixels for the same definition.
constexpr uint32_t kFormatVersion = 1;
constexpr int kMaxSide = 8192;
constexpr uintmax_t kMaxFileBytes = 512ull << 20;

// The file: this header, then per sprite an entry header, its name and its rows of pixels,
// each padded to eight bytes so the pixels can be used where they lie.
struct Header {
    char magic[8];
    uint32_t version;
    uint32_t count;
    uint64_t key;
    uint64_t checksum;  // of everything after the header
};
struct Entry {
    uint32_t nameLength, width, height, reserved;
};
constexpr size_t Padded(size_t n) { return (n + 7) & ~size_t{7}; }

// A fast 64-bit hash, eight bytes a step: good at noticing a cut or changed file, not meant
// to stand up to anyone forging one.
class Hasher {
public:
    void Add(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        // Four lanes side by side, so a whole cache file is summed in a few milliseconds.
        uint64_t lanes[4] = {_h, _h ^ 1, _h ^ 2, _h ^ 3};
        for (; n >= 32; p += 32, n -= 32)
            for (int k = 0; k < 4; ++k) {
                uint64_t w;
                std::memcpy(&w, p + 8 * k, 8);
                lanes[k] = (lanes[k] ^ w) * 0x9E3779B97F4A7C15ull;
                lanes[k] ^= lanes[k] >> 29;
            }
        for (uint64_t l : lanes) Step(l);
        for (; n >= 8; p += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            Step(w);
        }
        uint64_t tail = n;
        for (size_t i = 0; i < n; ++i) tail = (tail << 8) | p[i];
        Step(tail);
    }
    template <class T>
    void Value(const T& v) {
        Add(&v, sizeof v);
    }
    void Text(const std::string& s) {
        Value(static_cast<uint64_t>(s.size()));
        Add(s.data(), s.size());
    }
    uint64_t Result() const { return _h ^ (_h >> 31); }

private:
    void Step(uint64_t w) {
        _h = (_h ^ w) * 0x9E3779B97F4A7C15ull;
        _h ^= _h >> 29;
    }
    uint64_t _h = 0xCBF29CE484222325ull;
};

void HashDef(Hasher& h, const SpriteDef& d) {
    h.Text(d.name);
    h.Text(d.emoji);
    h.Value(static_cast<int>(d.shape));
    for (float v : {d.size.x, d.size.y, d.radius, d.fill.r, d.fill.g, d.fill.b, d.fill.a, d.fill2.r, d.fill2.g,
                    d.fill2.b, d.fill2.a, d.outline.r, d.outline.g, d.outline.b, d.outline.a, d.outlineWidth})
        h.Value(v);
    h.Value(static_cast<uint64_t>(d.parts.size()));
    for (const SpritePart& p : d.parts) {
        h.Text(p.sprite);
        h.Value(p.inlineDef != nullptr);
        if (p.inlineDef) HashDef(h, *p.inlineDef);
        for (float v :
             {p.offset.x, p.offset.y, p.scale.x, p.scale.y, p.rotation, p.tint.r, p.tint.g, p.tint.b, p.tint.a})
            h.Value(v);
    }
}

}  // namespace

uint64_t BakeCache::KeyFor(const std::vector<const SpriteDef*>& sprites, const std::string& emojiFont) {
    Hasher h;
    h.Value(kFormatVersion);
    SDL_version sdl;
    SDL_GetVersion(&sdl);
    h.Value(sdl);
    h.Value(*TTF_Linked_Version());
    h.Value(EmojiPointSize);
    // The font by its identity: a changed or moved file bakes anew.
    h.Text(emojiFont);
    std::error_code ec;
    const auto size = std::filesystem::file_size(emojiFont, ec);
    h.Value(ec ? uintmax_t{0} : size);
    const auto time = std::filesystem::last_write_time(emojiFont, ec);
    h.Value(ec ? int64_t{0} : static_cast<int64_t>(time.time_since_epoch().count()));
    h.Value(static_cast<uint64_t>(sprites.size()));
    for (const SpriteDef* d : sprites) HashDef(h, *d);
    return h.Result();
}

BakeCache::~BakeCache() { Unmap(); }

void BakeCache::Unmap() {
    if (_mapped) munmap(_mapped, _mappedBytes);
    _mapped = nullptr;
    _mappedBytes = 0;
}

std::map<std::string, SDL_Surface*, std::less<>> BakeCache::Load(uint64_t key, const std::vector<std::string>& names) {
    Unmap();
    std::map<std::string, SDL_Surface*, std::less<>> out;
    const std::filesystem::path file = File();
    auto reject = [&](const std::string& why) {
        Log::Debug("Sprite cache " + file.string() + " not used (" + why + "); baking anew");
        for (auto& [n, s] : out) SDL_FreeSurface(s);
        out.clear();
        Unmap();
        return out;
    };
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return out;  // no cache yet
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(sizeof(Header)) ||
        static_cast<uintmax_t>(st.st_size) > kMaxFileBytes) {
        close(fd);
        return reject("wrong size");
    }
    // Mapped rather than read: the pixels are used where they lie, with no buffer to fill.
    // Private and writable, so nothing that touches a surface can reach the file.
    const auto bytes = static_cast<size_t>(st.st_size);
    void* map = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    close(fd);
    if (map == MAP_FAILED) return reject("cannot be mapped");
    _mapped = map;
    _mappedBytes = bytes;
    auto* data = static_cast<unsigned char*>(map);

    Header h;
    std::memcpy(&h, data, sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.version != kFormatVersion)
        return reject("not a sprite cache of this version");
    if (h.key != key) return reject("made for other sprites or another font");
    if (h.count != names.size()) return reject("another number of sprites");
    Hasher sum;
    sum.Add(data + sizeof h, bytes - sizeof h);
    if (sum.Result() != h.checksum) return reject("damaged");

    const std::set<std::string, std::less<>> wanted(names.begin(), names.end());
    size_t at = sizeof h;
    for (uint32_t i = 0; i < h.count; ++i) {
        Entry e;
        if (bytes - at < sizeof e) return reject("cut short");
        std::memcpy(&e, data + at, sizeof e);
        at += sizeof e;
        if (e.nameLength > 4096 || bytes - at < Padded(e.nameLength)) return reject("cut short");
        std::string name(reinterpret_cast<const char*>(data + at), e.nameLength);
        at += Padded(e.nameLength);
        if (!wanted.contains(name) || out.contains(name)) return reject("unexpected sprite " + name);
        if (e.width < 1 || e.height < 1 || e.width > kMaxSide || e.height > kMaxSide)
            return reject("bad size for " + name);
        const size_t pixelBytes = static_cast<size_t>(e.width) * e.height * 4;
        if (bytes - at < Padded(pixelBytes)) return reject("cut short");
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(data + at, static_cast<int>(e.width), static_cast<int>(e.height), 32,
                                               static_cast<int>(e.width * 4), SDL_PIXELFORMAT_ARGB8888);
        if (!s) return reject(SDL_GetError());
        at += Padded(pixelBytes);
        out.emplace(std::move(name), s);
    }
    if (at != bytes) return reject("trailing bytes");
    return out;
}

bool BakeCache::Save(uint64_t key, const std::map<std::string, SDL_Surface*, std::less<>>& surfaces) const {
    std::vector<unsigned char> body;
    auto put = [&body](const void* p, size_t n) {
        body.insert(body.end(), static_cast<const unsigned char*>(p), static_cast<const unsigned char*>(p) + n);
    };
    auto pad = [&body] { body.resize(Padded(body.size()), 0); };
    for (const auto& [name, s] : surfaces) {
        // The baker makes nothing else; never write what could not be read back.
        if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
        const Entry e{static_cast<uint32_t>(name.size()), static_cast<uint32_t>(s->w), static_cast<uint32_t>(s->h), 0};
        put(&e, sizeof e);
        put(name.data(), name.size());
        pad();
        for (int y = 0; y < s->h; ++y)
            put(static_cast<const unsigned char*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                static_cast<size_t>(s->w) * 4);
        pad();
    }
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kFormatVersion;
    header.count = static_cast<uint32_t>(surfaces.size());
    header.key = key;
    Hasher sum;
    sum.Add(body.data(), body.size());
    header.checksum = sum.Result();

    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    // A file of its own per process, so two games starting at once never write into one.
    const std::filesystem::path file = File(), temporary = file.string() + ".tmp" + std::to_string(getpid());
    {
        std::ofstream outFile(temporary, std::ios::binary | std::ios::trunc);
        outFile.write(reinterpret_cast<const char*>(&header), sizeof header);
        outFile.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
        if (!outFile.flush()) {
            Log::Debug("Sprite cache cannot be written to " + temporary.string());
            outFile.close();
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    // Renamed over the old file: a reader sees the old cache or the new one, never half of one.
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        Log::Debug("Sprite cache cannot be written to " + file.string() + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace Engine::Sdl
