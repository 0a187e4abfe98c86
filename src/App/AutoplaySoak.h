#pragma once
// `--soak`: the long run's checks, made on the state dump every game minute while the bot
// plays. Nothing may appear or vanish on the way: every fruit dropped was picked up, aged out
// or still lies there; every can made was sold, is in a store or is carried; every coin a guest
// paid became gold, lies at the desk or is in the air; the gold is what the run started with,
// plus what was collected, minus what was spent; no count is below zero; no monster stands
// still for a minute. A counter the stage does not have yet is left out of its check.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Math.h"

namespace App {

class AutoplaySoak {
public:
    // What the run began with: the run's counters start at 0, a save may not.
    struct Start {
        long long gold = 0;
        long long cansHeld = 0;  // in stores and bags
        long long coinsPiled = 0;
    };
    static Start StartOf(const nlohmann::json& dump);

    explicit AutoplaySoak(Start start) : _start(start) {}
    // The first broken balance of this dump, or none.
    std::optional<std::string> Check(const nlohmann::json& dump);

    // The balances of one dump, without the watch on monsters.
    static std::optional<std::string> CheckBalances(const nlohmann::json& dump, const Start& start);
    static std::optional<std::string> CheckNoNegative(const nlohmann::json& value, const std::string& where);

private:
    Start _start;
    // Where each monster stood at the last check, by zone and place in its zone's list, and
    // since when.
    std::map<std::string, std::pair<Engine::Vector2, double>> _still;
};

}  // namespace App
