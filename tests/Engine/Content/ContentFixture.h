#pragma once
// A throwaway content folder written from a few (relative path, text) pairs. Unless told
// otherwise it also holds empty versions of the files every content folder needs (physics
// settings, sprites, particles, icons, sounds), so a test names only what it is about.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "Engine/Content/ContentSet.h"

class ContentFolder {
public:
    enum class Sections { Empty, Omitted };
    explicit ContentFolder(std::map<std::string, std::string> files, Sections sections = Sections::Empty) {
        if (sections == Sections::Empty)
            for (const char* rel : {"physics.json", "sprites.json", "particles.json", "icons.json", "sounds.json"})
                files.try_emplace(rel, std::string(rel) == "physics.json"  ? R"({"layers": ["Default"]})"
                                       : std::string(rel) == "sounds.json" ? R"({"clips": []})"
                                                                           : "{}");
        static int counter = 0;
        _root = std::filesystem::temp_directory_path() /
                ("cannery-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_root);
        for (const auto& [rel, text] : files) {
            auto p = _root / "content" / rel;
            std::filesystem::create_directories(p.parent_path());
            std::ofstream(p, std::ios::binary) << text;
        }
        std::filesystem::create_directories(_root / "content");
    }
    ~ContentFolder() { std::filesystem::remove_all(_root); }
    // Loads with the folder named "content" relative to its parent, as the game passes it.
    const std::vector<std::string>& Load(Engine::ContentSet& set) const {
        auto cwd = std::filesystem::current_path();
        std::filesystem::current_path(_root);
        const auto& errors = set.Load("content");
        std::filesystem::current_path(cwd);
        return errors;
    }
    std::filesystem::path dir() const { return _root / "content"; }

private:
    std::filesystem::path _root;
};
