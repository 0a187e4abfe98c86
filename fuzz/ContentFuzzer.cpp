// One content loader per build of this file (CANNERY_FUZZ_CONTENT names which): the input
// becomes one file of a content folder that holds what of the shipped content that loader
// refers to, and the whole set is loaded and checked. Nothing may crash or hang, and every
// problem is one line that names its file. A template or scene that loads without a problem
// is also built into a world of its own and run for a few frames: content that passes the
// checks must not bring the game down.
//
//   templates, scenes     added beside the shipped sections, animations, data and tables
//   data                  added beside the shipped data assets and tables
//   animations            added as a file of its own
//   tables                stands in for every shipped table, by each one's name
//   physics.json, ...     stands in for that section file, alone
#include <map>
#include <string>
#include <vector>

#include "App/ContentTypes.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "FuzzSupport.h"
#include "Managers/AssetsManager.h"
#include "Managers/GameManager.h"

#ifndef CANNERY_FUZZ_CONTENT
#error "CANNERY_FUZZ_CONTENT names the loader: templates, scenes, data, tables, animations or a section file"
#endif

namespace fs = std::filesystem;

namespace {

struct Setup {
    fs::path dir;
    std::vector<fs::path> files;                // where the input goes, inside dir
    std::map<fs::path, std::string> originals;  // what those files held, put back after each load
    Engine::TypeRegistry types;
};

Setup& TheSetup() {
    static Setup* setup = [] {
        auto* s = new Setup;
        App::RegisterContentTypes(s->types);
        s->dir = Fuzz::Scratch("content") / "content";
        GameManager::ConfigureSaveFolder(s->dir.parent_path() / "save");  // a built game root saves here
        const fs::path shipped = fs::path(CANNERY_SOURCE_DIR) / "content";
        fs::create_directories(s->dir);
        const std::string kind = CANNERY_FUZZ_CONTENT;
        // What the loader refers to comes along; the rest would only slow every run down.
        const bool objects = kind == "templates" || kind == "scenes";
        for (const auto& entry : fs::directory_iterator(shipped)) {
            const std::string name = entry.path().filename().string();
            const bool wanted = name == "tables" ? objects || kind == "data" || kind == "tables"
                                : name == "data" ? objects || kind == "data"
                                : name == "templates" || name == "scenes" ? false
                                : name == "animations"                    ? objects
                                                                          : objects || name == kind;
            if (wanted && (entry.is_directory() || entry.path().extension() == ".json"))
                fs::copy(entry.path(), s->dir / name, fs::copy_options::recursive);
        }
        if (kind == "templates" || kind == "scenes" || kind == "data" || kind == "animations") {
            fs::create_directories(s->dir / kind);
            s->files.push_back(s->dir / kind / "Fuzz.json");
        } else if (kind == "tables") {
            for (const auto& entry : fs::directory_iterator(s->dir / "tables"))
                if (entry.path().extension() == ".csv") s->files.push_back(entry.path());
        } else {
            s->files.push_back(s->dir / kind);
        }
        for (const fs::path& f : s->files)
            if (fs::exists(f)) s->originals[f] = Fuzz::ReadBytes(f);
        return s;
    }();
    return *setup;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    TheSetup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Setup& s = TheSetup();
    for (const fs::path& f : s.files) Fuzz::WriteBytes(f, Fuzz::Bytes(data, size));
    {
        Engine::ContentSet set(s.types);
        const std::string root = s.dir.string();
        for (const std::string& line : set.Load(root)) {
            if (line.rfind(root + "/", 0) != 0) Fuzz::Fail("a content error that names no file: " + line);
            if (line.find_first_of("\n\r") != std::string::npos)
                Fuzz::Fail("a content error of more than one line: " + line);
        }
        const std::string kind = CANNERY_FUZZ_CONTENT;
        if (set.Ok() && (kind == "templates" || kind == "scenes")) {
            AssetsManager::Instance().SetLoader([&set](const std::string& path) { return set.FindAsset(path); });
            {
                Engine::World world;
                world.UseContent(set);
                set.RegisterScenes(world.Scenes());
                if (kind == "templates") {
                    for (const auto& name : set.TemplateNames())
                        if (const auto* t = set.FindTemplate(name)) world.Scenes().Instantiate(*t);
                } else {
                    for (const auto& scene : set.Scenes()) world.Scenes().LoadScene(scene->name);
                }
                for (int frame = 0; frame < 3; ++frame) world.Loop().RunFrame(1.f / 60.f);
            }
            AssetsManager::Instance().SetLoader([](const std::string&) { return nullptr; });
        }
    }
    for (const fs::path& f : s.files) {
        auto original = s.originals.find(f);
        if (original != s.originals.end()) {
            Fuzz::WriteBytes(f, original->second);
        } else {
            std::error_code ec;
            fs::remove(f, ec);
        }
    }
    return 0;
}
