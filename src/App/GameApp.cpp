#include "App/GameApp.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>

#include "Ads/AD2AddCoin.h"
#include "App/Autoplay.h"
#include "App/AutoplaySoak.h"
#include "App/Backend.h"
#include "App/ContentCheck.h"
#include "App/ContentTypes.h"
#include "App/InputScript.h"
#include "App/Pilot.h"
#include "App/StagePlaces.h"
#include "App/RecordSession.h"
#include "App/StateDump.h"
#include "Creatures/Player.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Joystick.h"
#include "Engine/Platform/DesktopAdBridge.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/UI/TapByPath.h"
#include "Managers/AssetsManager.h"
#include "Managers/GameManager.h"

namespace App {

namespace {
volatile std::sig_atomic_t g_stopSignal = 0;
void OnSignal(int) { g_stopSignal = 1; }

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

constexpr const char* kFirstStage = "stage1";

bool HasScene(const Engine::ContentSet& content, const std::string& name) {
    for (const auto& s : content.Scenes())
        if (s->name == name) return true;
    return false;
}
}  // namespace

int RunGame(const AppOptions& given) {
    if (given.validateContent) return ValidateContent(given.contentDir, std::cout);
    // --record / --replay: a replay brings its own seed, scene and save and runs headless.
    AppOptions options = given;
    RecordSession session;
    if (auto code = session.Prepare(options)) return *code;
    if (!options.headless && options.screenshot.empty() && !HasDisplay()) {
        std::cerr << "cannery: no display found (DISPLAY/WAYLAND_DISPLAY unset). "
                     "Run with --headless --seconds N, or --screenshot FILE --seconds N to render offscreen.\n";
        return 2;  // checked before any loading, so the message comes at once
    }
    InputScript script;
    if (!options.input.empty()) {
        std::string error;
        if (!script.Load(options.input, error)) {
            std::cerr << error << "\n";
            return 3;
        }
    }
    // A terminal closed under the game ends it like Ctrl+C or a kill: through the quit save.
    for (int stop : {SIGINT, SIGTERM, SIGHUP}) std::signal(stop, OnSignal);

    // Content first: a broken set is reported whole and nothing is built from it.
    Engine::TypeRegistry types;
    RegisterContentTypes(types);
    Engine::ContentSet content(types);
    const auto& errors = content.Load(options.contentDir);
    if (!errors.empty()) {
        for (const auto& line : errors) std::cerr << line << "\n";
        std::cerr << errors.size() << " content error(s); nothing was started.\n";
        return 3;
    }
    AssetsManager::Instance().SetLoader([&content](const std::string& path) { return content.FindAsset(path); });

    // Saves and stored settings share one folder.
    const std::filesystem::path saveFolder =
        options.saveDir.empty() ? Engine::SaveStore::DefaultFolder() : std::filesystem::path(options.saveDir);
    GameManager::ConfigureSaveFolder(saveFolder);
    Engine::StoredSettings settings(saveFolder);

    // The run's world: clock, seeded generator, scenes, frame loop and systems.
    Engine::World world(options.seed);
    world.UseContent(content);
    world.SetSettings(&settings);
    Engine::SceneManager& scenes = world.Scenes();
    Engine::GameLoop& loop = world.Loop();
    std::string backendError;
    auto backend = Backend::Create(options, world, saveFolder.string(), backendError);
    if (!backend) {
        std::cerr << backendError << "\n";
        return 2;
    }

    // The host's side of advertising: the desktop stand-in, for every backend alike, so
    // headless runs watch rewarded videos the way a player does.
    Engine::DesktopAdBridge adBridge(world, {{{AD2AddCoin::RequestTag, AD2AddCoin::RewardMessage}}});

    content.RegisterScenes(scenes);
    const std::string sceneName = options.scene.empty() ? kFirstStage : options.scene;
    if (HasScene(content, sceneName)) {
        scenes.LoadScene(sceneName);
        // A game saved on a later stage opens there, before the first frame.
        if (GameManager* game = GameManager::InstanceIfAny()) game->OpenRecordedStage();
    } else if (options.scene.empty()) {
        // No stage in this content set: the game root still starts, keeps and saves the record.
        Engine::Log::Info("No scene '" + sceneName + "' in the content; starting the game root alone");
        GameManager::Instance();
    } else {
        std::cerr << "cannery: no scene named '" << sceneName << "' in " << options.contentDir << "\n";
        return 3;
    }
    session.Attach(loop, world);

    // A walk to a place the stage does not have is a broken script, told before anything runs.
    if (std::string error; !script.CheckPlaces(
            [&scenes](const std::string& name) { return FindPlace(scenes, name).has_value(); }, error)) {
        std::cerr << error << "\n";
        return 3;
    }

    Pilot pilot;
    InputScript::Sinks sinks;
    sinks.tap = [&scenes](const std::string& path) { Engine::UI::TapButtonAtPath(scenes, path); };
    sinks.joystick = [&scenes, &pilot](Engine::Vector2 direction) {
        pilot.Stop();
        if (auto* joystick = scenes.FindObjectOfType<Engine::Joystick>(true)) joystick->SetScriptedDirection(direction);
    };
    sinks.walkTo = [&scenes, &pilot, &script](const InputEvent& e) {
        const std::string where = script.Where(e, "walkTo");
        const std::optional<Engine::Vector2> target = e.path.empty() ? e.point : FindPlace(scenes, e.path);
        auto* player = scenes.FindObjectOfType<Player>();
        auto* joystick = scenes.FindObjectOfType<Engine::Joystick>(true);
        std::string error = !target ? "the place is gone" : !player ? "no player on the stage" : "no joystick";
        if (!target || !player || !joystick || !pilot.WalkTo(*player, *joystick, *target, error)) {
            Engine::Log::Warning(where + ": the walk does not start: " + error);
            return;
        }
        const Engine::Vector2 end = pilot.PlannedEnd();
        if (Engine::Vector2::Distance(end, *target) > 0.25f)
            Engine::Log::Info(where + ": the target is not walkable; walking to the nearest point (" +
                              std::to_string(end.x) + ", " + std::to_string(end.y) + ")");
    };
    sinks = session.Wrap(std::move(sinks));

    std::optional<Autoplay> bot;
    if (options.autoplay) {
        Autoplay::Settings botSettings;
        botSettings.stopAfterUnlocks = options.autoplayUnlocks;
        // A soak plays on for as long as it was asked to, through the trip (its books start
        // afresh with the next stage, as the record's stage part does) and on at the last stage.
        botSettings.stopAtEnd = !options.soak;
        bot.emplace(scenes, pilot, options.seed, botSettings,
                    [&scenes](const std::string& path) { return Engine::UI::TapButtonAtPath(scenes, path); });
    }

    std::optional<SoakWatch> soak;
    if (options.soak) soak.emplace(scenes);

    const double limit = options.seconds.value_or(-1.0);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!loop.QuitRequested() && !g_stopSignal) {
        if (limit >= 0 && Engine::Time::Now() + 1e-9 >= limit) break;
        if (session.ReplayOver()) break;
        script.Apply(Engine::Time::Now(), sinks);
        session.ApplyScripted(sinks);
        if (soak) {
            if (const auto bad = soak->BeforeFrame()) {
                std::cerr << "cannery: soak check failed at frame " << Engine::Time::FrameCount() << ", "
                          << Engine::Time::Now() << " game seconds, seed " << options.seed << ": " << *bad << "\n";
                nlohmann::json extra = nlohmann::json::object();
                if (bot) extra["autoplay"] = bot->Report();
                extra["soakFailure"] = *bad;
                const std::string path = options.dump.empty() ? (saveFolder / "soak-failure.json").string() : options.dump;
                WriteStateDump(scenes, path, extra);
                std::cerr << "cannery: the dump is in " << path << "\n";
                session.Finish(scenes, extra, "soak");  // a recording ends here, and its replay fails alike
                return 5;
            }
        }
        if (bot) {
            bot->Step();
            if (bot->Done()) break;
        } else if (pilot.IsWalking()) {
            pilot.Steer();
            if (pilot.State() == Pilot::EState::Failed)
                Engine::Log::Warning("input script: a walk was given up: " + pilot.FailReason());
        }
        float dt = options.dt;
        if (backend->RealTime()) {
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        if (!session.BeginFrame(dt, sinks)) break;
        loop.RunFrame(dt);
        session.EndFrame();
        if (soak) soak->AfterFrame();
    }
    Engine::Application::RaiseQuit();  // the game root saves and waits for the disk
    const GameManager* game = GameManager::InstanceIfAny();
    const bool saveFailed = game && game->SaveFailing();
    if (saveFailed) std::cerr << "cannery: the last save could not be written; see the log above\n";
    nlohmann::json extra = nlohmann::json::object();
    if (bot) extra["autoplay"] = bot->Report();
    const int sessionCode = session.Finish(scenes, extra, bot && bot->Done() ? "bot" : "");
    if (!backend->Finish(options)) return 1;
    if (!options.dump.empty() && !WriteStateDump(scenes, options.dump, extra)) return 1;
    Engine::Log::Info("Ran " + std::to_string(Engine::Time::FrameCount()) + " frames, " +
                      std::to_string(Engine::Time::Now()) + " game seconds");
    if (sessionCode) return sessionCode;
    return saveFailed ? 4 : 0;
}

}  // namespace App
