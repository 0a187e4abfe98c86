#pragma once
// `--autoplay`: a bot that plays the stage as a person would. It looks at the game the way a
// player looks at the screen (through the state dump's views: gold, the bag, the buildings and
// their pads, the grounds and their monsters, the desk's queue and pile) and acts only through
// the joystick, walking with the pilot, and through taps on shown buttons. It never changes
// the game's state itself.
//
// Its plan, re-made a few times a second: pay the next pad of the unlock list when the gold
// covers it; serve a waiting queue at the desk; collect the desk's pile; carry cans to their
// stand; bring fruit to their kitchen and fetch what it cooked; buy an upgrade it can spare the
// gold or the red gems for; otherwise hunt in an open ground until the bag is full. A step
// whose part of the game is missing (no monsters, no guests yet) is simply never chosen.
//
// Between the walks it taps what the screen asks of a player (AutoplayScreens.cpp): the
// introduction's pages and the speech bubble, the quest window when a reward waits (a row's
// Claim, the list's reward and its panel), the staff panel when a quest asks for a worker or
// the gold is spare, and the card that offers the next stage once every quest list of the
// village is paid. It plays the bay the same way and stops at its end: every pad of the bay's
// unlock list open and every quest list of the bay paid. The bot draws its own random numbers from a generator
// seeded with the run's seed, so the game's draws are the same as without it and a run is the
// same for a seed.
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Math.h"

namespace Engine {
class SceneManager;
}

namespace App {

class Pilot;

class Autoplay {
public:
    struct Settings {
        // How often (game seconds) the bot looks at the game and re-plans.
        float lookEvery = 0.2f;
        // Gold-curve sample spacing in the report (game seconds).
        float sampleEvery = 10.f;
        // Desk pile (coins) worth a walk on its own.
        int collectAt = 30;
        // A dwell with nothing changing (bag, gold, pile, pad) for this long is over.
        float stallSeconds = 3.f;
        // Longest dwell at one task, and the longest hunt.
        float maxDwellSeconds = 30.f;
        float maxHuntSeconds = 60.f;
        // Monsters farther than this from their ground's middle are left alone.
        float huntReach = 5.f;
        // The side of an unlock pad's square that walks keep off.
        float padSide = 1.8f;
        // Quit once this many pads are open, counted over the unlock lists of the stages this
        // run played (the village's, then the bay's); 0: no such stop.
        int stopAfterUnlocks = 0;
        // Quit at the end of the last stage (every pad open, every quest list paid).
        bool stopAtEnd = true;
        // Take the card's trip to the next stage once the running one's quests are paid.
        bool travel = true;
        // What a worker costs on the staff panel.
        int workerPrice = 200;
        // Game seconds before a window that was opened in vain is opened again.
        float windowPause = 5.f;
        // Game seconds before the same control is tapped again (longer than a panel's slide).
        float tapPause = 0.7f;
    };

    using Tap = std::function<bool(const std::string& path)>;

    Autoplay(Engine::SceneManager& scenes, Pilot& pilot, std::uint64_t seed, Settings settings, Tap tap);

    // Once a frame, before the frame runs: looks, decides, steers.
    void Step();
    // True once the stop condition of the settings holds.
    bool Done() const { return _done; }

    // The `autoplay` block of the state dump: the task under way, the unlocks reached with
    // their game times, the gold over time.
    nlohmann::json Report() const;

    // The unlock list's keys in order (building and hunting-zone keys); empty without a stage.
    static std::vector<std::string> UnlockOrder(const Engine::SceneManager& scenes);

private:
    enum class ETask { None, Pay, Serve, Collect, Stock, Kitchen, Upgrade, Hunt, Wait };
    struct Task {
        ETask kind = ETask::None;
        std::string key;    // the building or ground
        std::string place;  // "KEY/place" it walks to
        Engine::Vector2 target;
        double started = 0.0;
        double arrived = -1.0;  // when the walk ended; below 0 while walking
        int bagAtStart = 0;
    };

    void Look(const nlohmann::json& dump);
    // One tap on whatever the screen asks for now; false when nothing called for one.
    bool Screens(const nlohmann::json& dump);
    // A control at a path that a finger could press now (shown and interactable).
    bool Pressable(const std::string& path) const;
    bool TapIfPressable(const std::string& path);
    // Which workers the bot means to hire now, cashier first.
    bool WantsCashier(const nlohmann::json& dump) const;
    bool WantsDeliveryMan(const nlohmann::json& dump) const;
    // The upgrade options of a building the bot would buy now (1, 2, or 3 for both; 0: none).
    int WantedUpgrades(const nlohmann::json& dump, const std::string& key) const;
    // Every pad of the running stage's unlock list open.
    bool AllOpen(const nlohmann::json& dump) const;
    void EnterStage(int level, const nlohmann::json& dump);
    Task Choose(const nlohmann::json& dump);
    bool Finished(const Task& task, const nlohmann::json& dump) const;
    void Begin(Task task, const nlohmann::json& dump);
    void HuntSteer(const nlohmann::json& dump);
    bool WalkTo(Engine::Vector2 target, std::string* why = nullptr);
    // A walk that cannot start or go on from where the player stands because a building just
    // bought grew around its feet: the stick pushed straight away from the nearest building for
    // a moment. Counted as an escape, not as a failed walk.
    // True when it stepped away (the walk failed because a building grew around the player).
    bool Escape(const std::string& why);
    std::string Signature(const nlohmann::json& dump) const;
    static const char* Name(ETask kind);

    Engine::SceneManager& _scenes;
    Pilot& _pilot;
    Settings _settings;
    Tap _tap;
    std::mt19937_64 _random;
    std::vector<std::string> _order;
    Task _task;
    double _nextLook = 0.0;
    double _nextSample = 0.0;
    double _nextHuntTarget = 0.0;
    double _escapeUntil = -1.0;
    Engine::Vector2 _escapeDirection;
    int _escapes = 0;
    std::string _signature;
    double _signatureSince = 0.0;
    // Tasks whose walk failed, not chosen again until the time given.
    std::vector<std::pair<std::string, double>> _blocked;
    nlohmann::json _unlocks = nlohmann::json::array();
    nlohmann::json _goldCurve = nlohmann::json::array();
    nlohmann::json _stages = nlohmann::json::array();  // {"level", "t"} as each stage began
    nlohmann::json _taps = nlohmann::json::object();   // what it tapped, by what for
    int _stageLevel = 0;
    double _end = -1.0;  // when the last stage was through
    std::map<std::string, double> _tapAfter;
    double _questWindowAfter = 0.0;
    double _staffWindowAfter = 0.0;
    // "LEVEL:KEY" of the pads seen open.
    std::vector<std::string> _seenOpen;
    int _tasks = 0;
    int _failedWalks = 0;
    bool _done = false;
};

}  // namespace App
