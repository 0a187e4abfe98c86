#pragma once
// `--soak`: the long run's checks, made on the state dump every game minute while the bot
// plays. Nothing may appear or vanish on the way: every fruit dropped was picked up, aged out
// or still lies there; every can made was sold, is in a store or is carried; every coin a guest
// paid became gold, lies at the desk or is in the air; the gold is what the run started with,
// plus what was collected and rewarded, minus what was spent; every object a pool made is idle
// in it or held by someone; no count is below zero; no monster stands still for a minute, nor
// a guest or a delivery man while it has somewhere to go; no delivery man holds goods for
// long while the stand that sells them has room; and the game never stands where no path
// leads to more gold without the video (a soft-lock: the gold below what every pad on offer
// still asks, nothing held or stored that could be sold, no coins to collect, no reward to
// claim and no open chain of ground, kitchen and stand). A counter the stage does not have
// yet is left out of its check.
//
// A trip to the next stage starts the stage's part of the record afresh (gold, goods, paid
// sums) and builds new pools: the balances are checked once more as the trip leaves, and
// counted from the new stage's first state on.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

class StageController;
class StageTravel;
namespace Engine {
class SceneManager;
}

namespace App {

class AutoplaySoak {
public:
    // Where the balances start: the run's counters as they stood, and what the stage held
    // then (a save, or a stage just arrived at, brings goods, coins and gold of its own).
    struct Start {
        long long gold = 0;
        long long cansHeld = 0;  // in stores and bags
        long long coinsPiled = 0;
        long long fruitLying = 0;
        nlohmann::json counters = nlohmann::json::object();
    };
    static Start StartOf(const nlohmann::json& dump);

    explicit AutoplaySoak(Start start) : _start(std::move(start)) {}
    // The first broken balance of this dump, or none; watches the creatures too.
    std::optional<std::string> Check(const nlohmann::json& dump);
    // Only the watch on creatures: one that has stood within StillRadius of one spot at
    // every look for longer than StillSeconds (monsters always, guests and delivery men while
    // they have somewhere to go), or a delivery man whose bag has held goods without a break
    // for longer than IdleWorkerSeconds while the stand that sells them was below its
    // capacity at every look.
    std::optional<std::string> Watch(const nlohmann::json& dump);
    // Counts from this dump on (a new stage).
    void Restart(const nlohmann::json& dump);

    // The balances of one dump, without the watch on creatures.
    static std::optional<std::string> CheckBalances(const nlohmann::json& dump, const Start& start);
    static std::optional<std::string> CheckPools(const nlohmann::json& dump);
    static std::optional<std::string> CheckNoNegative(const nlohmann::json& value, const std::string& where);
    // A soft-lock, named with the gold and the cheapest pad on offer; none while anything is in
    // the air (the state is on its way somewhere).
    static std::optional<std::string> CheckNoSoftLock(const nlohmann::json& dump);

    // Standing within this of where it stood when first seen there counts as not having moved.
    static constexpr float StillRadius = 0.1f;
    static constexpr double StillSeconds = 60.0;
    // A delivery man walks on until he is within half a unit of his order's point.
    static constexpr double DeliveryManArrived = 0.75;
    // A loading wait and the walk to the farthest stand take well under this.
    static constexpr double IdleWorkerSeconds = 20.0;

private:
    struct Spot {
        std::string kind;  // "monster of HuntingZone_A", "guest", "delivery man"
        Engine::Vector2 at;
        double since = 0.0;
    };
    Start _start;
    // The creatures watched at the last look, where each was first seen standing and since
    // when. A creature is known by where it stands (looks are a few seconds apart, so one that
    // walks is elsewhere by the next): two do not stand on one spot, and a pooled one that
    // comes back is a new visit.
    std::vector<Spot> _still;
    // By delivery man (they keep their places in the dump's list): since the first look of the
    // run of looks at which the stand for his goods had room; negative while it had none.
    std::vector<double> _roomSince;
    std::optional<std::string> WatchDeliveryMen(const nlohmann::json& dump, double now);
};

// The soak inside the game's loop: the minute checks, the trip between stages and the hourly
// resident size.
class SoakWatch {
public:
    explicit SoakWatch(Engine::SceneManager& scenes);
    // Before a frame runs; the broken balance, when one is.
    std::optional<std::string> BeforeFrame();
    // After it: a stage that has just started is counted afresh once its first frame is over.
    void AfterFrame();

private:
    Engine::SceneManager& _scenes;
    AutoplaySoak _soak;
    void FindStage();

    Engine::Ref<StageController> _stage;
    Engine::Ref<StageTravel> _travel;
    unsigned long long _restartAfterFrame = 0;
    bool _restartPending = false;
    // The balances each game minute, the creatures more often: a minute between looks could
    // not tell one that stood from one that walked off and came back.
    static constexpr double LookEvery = 5.0;
    double _nextCheck = 60.0, _nextLook = LookEvery, _nextMemory = 0.0;
};

// The process's resident size in kB, from the kernel's status file; 0 where there is none.
long ResidentKilobytes();

}  // namespace App
