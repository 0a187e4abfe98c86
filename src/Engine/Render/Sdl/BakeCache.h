#pragma once
// Baked sprite pixels kept on disk between runs, so a start-up reads them instead of drawing
// every emoji and shape again. The file is keyed by everything the pixels depend on: every
// sprite definition, the emoji font file (path, size, time) and the libraries' versions. A
// file with another key, cut short, changed or otherwise broken is ignored and written anew;
// nothing read from it is used before the whole file has been checked. Internal to the
// renderer.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct SDL_Surface;

namespace Engine {
struct SpriteDef;
}

namespace Engine::Sdl {

class BakeCache {
public:
    static constexpr const char* FileName = "sprites.bake";

    explicit BakeCache(std::filesystem::path folder) : _folder(std::move(folder)) {}
    ~BakeCache();
    BakeCache(const BakeCache&) = delete;
    BakeCache& operator=(const BakeCache&) = delete;

    // The key of the catalog as it is now, with the emoji font at `emojiFont`.
    static uint64_t KeyFor(const std::vector<const SpriteDef*>& sprites, const std::string& emojiFont);

    // Every sprite of `names` as an ARGB8888 surface the caller frees, or nothing at all when
    // the file is missing, stale or broken (the reason goes to the debug log). The surfaces'
    // pixels stay in the mapped file, which this cache keeps until the next Load or its end:
    // free them before either.
    std::map<std::string, SDL_Surface*, std::less<>> Load(uint64_t key, const std::vector<std::string>& names);
    // Writes the surfaces through a temporary file; false (logged) when the folder cannot take it.
    bool Save(uint64_t key, const std::map<std::string, SDL_Surface*, std::less<>>& surfaces) const;

    std::filesystem::path File() const { return _folder / FileName; }

private:
    void Unmap();

    std::filesystem::path _folder;
    void* _mapped = nullptr;
    size_t _mappedBytes = 0;
};

}  // namespace Engine::Sdl
