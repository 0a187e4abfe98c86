#pragma once
// What every fuzz target shares: a scratch folder of its own (in memory where the machine has
// /dev/shm, so the file steps cost little), quiet logs, and one way to report a broken promise.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "Engine/Core/Log.h"

namespace Fuzz {

// Aborts with the reason; libFuzzer keeps the input that led here.
[[noreturn]] inline void Fail(const std::string& why) {
    std::fprintf(stderr, "\nFUZZ FAILURE: %s\n", why.c_str());
    std::abort();
}

// A fresh folder for this process, removed when it ends.
inline std::filesystem::path Scratch(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path root = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm")
                                                                                        : fs::temp_directory_path();
    fs::path dir = root / ("cannery-fuzz-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    struct Remover {
        fs::path dir;
        ~Remover() {
            std::error_code ignored;
            fs::remove_all(dir, ignored);
        }
    };
    static Remover remover{dir};
    return dir;
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string_view Bytes(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Warnings about the input are the expected outcome here; only errors are shown.
inline void QuietLogs() { Engine::Log::SetConsoleLevel(Engine::LogLevel::Error); }

}  // namespace Fuzz
