#include "App/Autoplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "App/AutoplayJson.h"
#include "App/EconomyDump.h"
#include "App/Pilot.h"
#include "App/StateDump.h"
#include "Buildings/Unlock/UnlockZoneModule.h"
#include "Creatures/Player.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Joystick.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Stages/StageController.h"
#include "Stages/StageTravel.h"

namespace App {

using json = nlohmann::json;
using namespace AutoplayJson;

Autoplay::Autoplay(Engine::SceneManager& scenes, Pilot& pilot, std::uint64_t seed, Settings settings, Tap tap)
    : _scenes(scenes), _pilot(pilot), _settings(settings), _tap(std::move(tap)), _random(seed ^ 0x9e3779b97f4a7c15ull) {}

std::vector<std::string> Autoplay::UnlockOrder(const Engine::SceneManager& scenes) {
    std::vector<std::string> keys;
    auto* stage = scenes.FindObjectOfType<StageController>();
    if (!stage) return keys;
    for (const ActiveStatusSettings& entry : stage->CustomSettings().activeStatusSettings) {
        const Engine::GameObject* zoneObject = entry.ZoneObject.Get();
        const UnlockZoneModule* zone = zoneObject ? zoneObject->GetComponentInChildren<UnlockZoneModule>(true) : nullptr;
        if (zone && !zone->TargetKey().empty()) keys.push_back(zone->TargetKey());
    }
    return keys;
}

const char* Autoplay::Name(ETask kind) {
    switch (kind) {
        case ETask::None: return "none";
        case ETask::Pay: return "pay";
        case ETask::Serve: return "serve";
        case ETask::Collect: return "collect";
        case ETask::Stock: return "stock";
        case ETask::Kitchen: return "kitchen";
        case ETask::Upgrade: return "upgrade";
        case ETask::Hunt: return "hunt";
        case ETask::Wait: return "wait";
    }
    return "none";
}

void Autoplay::Step() {
    if (_done) return;
    const double now = Engine::Time::Now();
    if (_escapeUntil >= 0) {
        auto* joystick = _scenes.FindObjectOfType<Engine::Joystick>(true);
        if (now + 1e-9 < _escapeUntil && joystick) {
            joystick->SetScriptedDirection(_escapeDirection);
            return;
        }
        if (joystick) joystick->SetScriptedDirection({0.f, 0.f});
        _escapeUntil = -1.0;
        _nextLook = now;
    }
    if (_pilot.IsWalking()) _pilot.Steer();
    if (_pilot.State() == Pilot::EState::Failed && _task.kind == ETask::Hunt && _task.arrived >= 0) {
        // A monster by a fence may stand where no walk leads: pick another.
        _pilot.Stop();
        _nextHuntTarget = now;
    } else if (_pilot.State() == Pilot::EState::Failed && _pilot.FailReason() == "the player is gone") {
        // The stage was left (the trip to the next one): the walk went with it.
        _pilot.Stop();
        _task = {};
    } else if (_pilot.State() == Pilot::EState::Failed && _task.kind != ETask::None) {
        // Somewhere it cannot get to now (a gate still closing, a pad being built): try
        // something else and come back later. A building grown around the player's feet is
        // stepped out of, and counted as that.
        Engine::Log::Info("autoplay: gave up the walk to " + _task.place + ": " + _pilot.FailReason());
        _blocked.emplace_back(std::string(Name(_task.kind)) + ":" + _task.key, now + 5.0);
        const std::string why = _pilot.FailReason();
        _pilot.Stop();
        _task = {};
        if (!Escape(why)) ++_failedWalks;
        return;
    }
    if (now + 1e-9 < _nextLook) return;
    _nextLook = now + _settings.lookEvery;
    const json dump = BuildStateDump(_scenes);
    Look(dump);
    if (_done) return;
    if (_task.kind != ETask::None && _task.arrived < 0 && _pilot.State() == Pilot::EState::Arrived)
        _task.arrived = now;
    if (_task.kind == ETask::Hunt) HuntSteer(dump);
    if (_task.kind == ETask::None || Finished(_task, dump)) {
        // A ground that gave nothing for a whole hunt has lost its monsters for now (they
        // wander off); another ground gets a turn.
        if (_task.kind == ETask::Hunt && BagCount(Field(Field(dump, "player"), "inventory")) <= _task.bagAtStart)
            _blocked.emplace_back(std::string(Name(ETask::Hunt)) + ":" + _task.key, now + 2 * _settings.maxHuntSeconds);
        // An upgrade pad that sold nothing is left alone for a while.
        if (_task.kind == ETask::Upgrade && WantedUpgrades(dump, _task.key) != 0)
            _blocked.emplace_back(std::string(Name(ETask::Upgrade)) + ":" + _task.key, now + 60.0);
        Begin(Choose(dump), dump);
    }
    // A tap between the steps of a walk, never on a pad being paid for: the building it buys
    // grows where the player stands, and the walk off it must not wait.
    if (_task.kind != ETask::Pay) Screens(dump);
}

void Autoplay::Look(const json& dump) {
    const double now = Engine::Time::Now();
    const int level = Int(Field(dump, "stage"), "level");
    if (level != _stageLevel) EnterStage(level, dump);
    if (_order.empty()) _order = UnlockOrder(_scenes);
    if (now + 1e-9 >= _nextSample) {
        _goldCurve.push_back(json::array({now, Int(dump, "gold")}));
        _nextSample = now + _settings.sampleEvery;
    }
    // Unlocks reached, in the order they were seen open.
    const json& buildings = Field(dump, "buildings");
    const json& grounds = Field(dump, "huntingZones");
    for (const std::string& key : _order) {
        const json& zone = buildings.contains(key) ? buildings[key] : Field(grounds, key.c_str());
        if (!IsOpen(zone)) continue;
        const std::string seen = std::to_string(level) + ":" + key;
        if (std::find(_seenOpen.begin(), _seenOpen.end(), seen) != _seenOpen.end()) continue;
        _seenOpen.push_back(seen);
        _unlocks.push_back({{"key", key}, {"stage", level}, {"t", now}, {"gold", Int(dump, "gold")}});
    }
    const int open = static_cast<int>(_seenOpen.size());
    // The end of the game: the last stage open from end to end and its quests paid.
    const bool end = _settings.stopAtEnd && AllOpen(dump) && Field(Field(dump, "quests"), "stageCleared") == true &&
                     !StageTravel::NextStageLevel().has_value();
    if ((_settings.stopAfterUnlocks > 0 && open >= _settings.stopAfterUnlocks) || end) {
        _pilot.Stop();
        _done = true;
        if (end) _end = now;
    }
    // A change of what the player holds, the desk holds or a pad asks for is progress.
    const std::string signature = Signature(dump);
    if (signature != _signature) {
        _signature = signature;
        _signatureSince = now;
    }
}

void Autoplay::EnterStage(int level, const json& dump) {
    // A new stage scene: its own pads, places and player; what the bot was doing is gone.
    const double now = Engine::Time::Now();
    if (_stageLevel != 0) Engine::Log::Info("autoplay: on to stage " + std::to_string(level));
    _stageLevel = level;
    _stages.push_back({{"level", level}, {"t", now}, {"gold", Int(dump, "gold")}});
    _order.clear();
    _blocked.clear();
    _pilot.Stop();
    _task = {};
    _questWindowAfter = _staffWindowAfter = now;
}

std::string Autoplay::Signature(const json& dump) const {
    std::string s = std::to_string(Int(dump, "gold")) + "|" + Field(Field(dump, "player"), "inventory").dump();
    const json& buildings = Field(dump, "buildings");
    if (!_task.key.empty()) {
        const json& zone = buildings.contains(_task.key) ? buildings[_task.key]
                                                         : Field(Field(dump, "huntingZones"), _task.key.c_str());
        s += "|" + std::to_string(Int(zone, "paid")) + "|" + Field(zone, "input").dump() + Field(zone, "output").dump();
    }
    s += "|" + std::to_string(Int(Field(dump, "desk"), "queue"));
    return s;
}

Autoplay::Task Autoplay::Choose(const json& dump) {
    const double now = Engine::Time::Now();
    _blocked.erase(std::remove_if(_blocked.begin(), _blocked.end(), [now](const auto& b) { return b.second <= now; }),
                   _blocked.end());
    auto blocked = [this](ETask kind, const std::string& key) {
        const std::string name = std::string(Name(kind)) + ":" + key;
        return std::any_of(_blocked.begin(), _blocked.end(), [&](const auto& b) { return b.first == name; });
    };
    const json& buildings = Field(dump, "buildings");
    const json& grounds = Field(dump, "huntingZones");
    const json& player = Field(dump, "player");
    const json& bag = Field(player, "inventory");
    const int gold = Int(dump, "gold");
    const int capacity = Int(player, "capacity");
    const int carried = BagCount(bag);
    auto place = [&](const std::string& key, const char* name) -> std::optional<Engine::Vector2> {
        const json& zone = buildings.contains(key) ? buildings[key] : Field(grounds, key.c_str());
        return Point(Field(Field(zone, "places"), name));
    };
    auto make = [&](ETask kind, const std::string& key, const char* name) -> std::optional<Task> {
        if (blocked(kind, key)) return std::nullopt;
        const auto at = place(key, name);
        if (!at) return std::nullopt;
        Task t;
        t.kind = kind;
        t.key = key;
        t.place = key + "/" + name;
        t.target = *at;
        return t;
    };

    // 1. The next pad of the unlock list, once the gold covers what it still asks for.
    for (const std::string& key : _order) {
        const json& zone = buildings.contains(key) ? buildings[key] : Field(grounds, key.c_str());
        if (IsOpen(zone)) continue;
        // Every pad shows its price, locked or not; the list's order is the bot's own rule.
        if (zone.is_object() && gold > 0 && gold >= Int(zone, "required") - Int(zone, "paid"))
            if (auto t = make(ETask::Pay, key, "unlock")) return *t;
        break;
    }
    const json& deskView = Field(dump, "desk");
    const std::string desk = buildings.contains("ManagementDesk") ? "ManagementDesk" : std::string();
    const json& workers = Field(dump, "workers");
    const bool cashier = workers.is_object() && workers.value("cashier", false);
    int pile = Int(deskView, "money", -1);
    if (pile < 0 && !desk.empty()) pile = Int(Field(buildings[desk], "output"), "Money");
    // 2. Guests waiting at the desk with nobody serving.
    if (!desk.empty() && !cashier && Int(deskView, "queue") > 0)
        if (auto t = make(ETask::Serve, desk, "payment")) return *t;
    // 3. A pile worth the walk.
    if (!desk.empty() && pile >= _settings.collectAt)
        if (auto t = make(ETask::Collect, desk, "playerTrade")) return *t;
    // 4. Cans to their stand.
    if (bag.is_object())
        for (const auto& [item, count] : bag.items()) {
            if (!StartsWith(item, "Product") || !count.is_number() || count.get<int>() <= 0) continue;
            const std::string stand = BuildingFor(buildings, "Stand", Letter(item));
            if (!stand.empty() && IsOpen(buildings[stand]))
                if (auto t = make(ETask::Stock, stand, "playerTrade")) return *t;
        }
    // 5. Fruit to its kitchen; cans waiting at a kitchen whose stand is open.
    if (bag.is_object())
        for (const auto& [item, count] : bag.items()) {
            if (!StartsWith(item, "Material") || !count.is_number() || count.get<int>() <= 0) continue;
            const std::string kitchen = BuildingFor(buildings, "Kitchen", Letter(item));
            if (!kitchen.empty() && IsOpen(buildings[kitchen]))
                if (auto t = make(ETask::Kitchen, kitchen, "playerTrade")) return *t;
        }
    if (carried < capacity && buildings.is_object())
        for (const auto& [key, b] : buildings.items()) {
            if (!StartsWith(key, "Kitchen") || !IsOpen(b) || BagCount(Field(b, "output")) == 0) continue;
            const std::string stand = BuildingFor(buildings, "Stand", Letter(key));
            if (!stand.empty() && IsOpen(buildings[stand]))
                if (auto t = make(ETask::Kitchen, key, "playerTrade")) return *t;
        }
    // 6. An upgrade it can spare the gold or the red gems for: the desk first (its tips pay
    // for everything else), then the kitchens in the list's order.
    {
        std::vector<std::string> upgradable;
        if (buildings.contains("ManagementDesk")) upgradable.push_back("ManagementDesk");
        for (const std::string& key : _order)
            if (StartsWith(key, "Kitchen") && IsOpen(Field(buildings, key.c_str()))) upgradable.push_back(key);
        for (const std::string& key : upgradable)
            if (WantedUpgrades(dump, key) != 0)
                if (auto t = make(ETask::Upgrade, key, "upgrade")) return *t;
    }
    // 7. Hunt where a kitchen waits for the fruit and a stand sells its cans: the ground whose
    // trade has the least in stock, the dearest fruit first among equals. (Cans no open stand
    // takes would fill the bag for good, and with it nothing could be sold to buy that stand.)
    if (carried < capacity && grounds.is_object()) {
        std::string best;
        long long bestStock = std::numeric_limits<long long>::max();
        for (const auto& [key, zone] : grounds.items()) {
            if (!IsOpen(zone) || blocked(ETask::Hunt, key)) continue;
            const std::string kitchen = BuildingFor(buildings, "Kitchen", Letter(key));
            if (kitchen.empty() || !IsOpen(buildings[kitchen])) continue;
            const std::string stand = BuildingFor(buildings, "Stand", Letter(key));
            if (stand.empty() || !IsOpen(buildings[stand])) continue;
            const json& k = buildings[kitchen];
            // Counts of a save may reach the int's limit each: their sum does not fit one.
            long long stock = static_cast<long long>(BagCount(Field(k, "input"))) + BagCount(Field(k, "output"));
            if (!stand.empty()) stock += BagCount(Field(buildings[stand], "output"));
            if (stock <= bestStock) bestStock = stock, best = key;
        }
        if (!best.empty())
            if (auto t = make(ETask::Hunt, best, "centre")) return *t;
    }
    // 8. Whatever lies at the desk; else wait by the desk for guests.
    if (!desk.empty() && pile > 0)
        if (auto t = make(ETask::Collect, desk, "playerTrade")) return *t;
    if (!desk.empty())
        if (auto t = make(cashier ? ETask::Wait : ETask::Serve, desk, cashier ? "playerTrade" : "payment")) {
            t->kind = ETask::Wait;
            return *t;
        }
    return {};
}

bool Autoplay::Finished(const Task& task, const json& dump) const {
    const double now = Engine::Time::Now();
    if (task.arrived < 0) {
        // Still on the way: a walk longer than a dwell has gone wrong.
        return !_pilot.IsWalking() || now - task.started > _settings.maxDwellSeconds;
    }
    const double dwell = now - task.arrived;
    const bool stalled = now - _signatureSince >= _settings.stallSeconds && dwell >= _settings.stallSeconds;
    const json& buildings = Field(dump, "buildings");
    const json& player = Field(dump, "player");
    const json& bag = Field(player, "inventory");
    const int carried = BagCount(bag);
    const int capacity = Int(player, "capacity");
    switch (task.kind) {
        case ETask::None: return true;
        case ETask::Pay: {
            const json& zone =
                buildings.contains(task.key) ? buildings[task.key] : Field(Field(dump, "huntingZones"), task.key.c_str());
            return IsOpen(zone) || Int(dump, "gold") <= 0 || stalled || dwell > _settings.maxDwellSeconds;
        }
        case ETask::Serve: return Int(Field(dump, "desk"), "queue") == 0 || stalled || dwell > _settings.maxDwellSeconds;
        case ETask::Collect: {
            const json& deskView = Field(dump, "desk");
            int pile = Int(deskView, "money", -1);
            if (pile < 0) pile = Int(Field(Field(buildings, "ManagementDesk"), "output"), "Money");
            return pile <= 0 || stalled || dwell > _settings.maxDwellSeconds;
        }
        case ETask::Stock: {
            const std::string letter = Letter(task.key);
            const int cans = Carried(bag, [&](const std::string& k) { return StartsWith(k, "Product") && Letter(k) == letter; });
            return cans == 0 || stalled || dwell > _settings.maxDwellSeconds;
        }
        case ETask::Kitchen: {
            const std::string letter = Letter(task.key);
            const int fruit = Carried(bag, [&](const std::string& k) { return StartsWith(k, "Material") && Letter(k) == letter; });
            const int waiting = BagCount(Field(Field(buildings, task.key.c_str()), "output"));
            return (fruit == 0 && (waiting == 0 || carried >= capacity)) || stalled || dwell > _settings.maxDwellSeconds;
        }
        case ETask::Upgrade:
            // Bought what it meant to, or the panel did not take the taps.
            return WantedUpgrades(dump, task.key) == 0 || stalled || dwell > _settings.maxDwellSeconds;
        case ETask::Hunt: return carried >= capacity || now - task.started > _settings.maxHuntSeconds;
        case ETask::Wait: return dwell >= 1.0;
    }
    return true;
}

void Autoplay::Begin(Task task, const json& dump) {
    _pilot.Stop();
    _task = std::move(task);
    if (_task.kind == ETask::None) return;
    _task.bagAtStart = BagCount(Field(Field(dump, "player"), "inventory"));
    ++_tasks;
    _task.started = Engine::Time::Now();
    _task.arrived = -1.0;
    _signatureSince = _task.started;
    _nextHuntTarget = _task.started;
    std::string why;
    if (!WalkTo(_task.target, &why)) {
        _blocked.emplace_back(std::string(Name(_task.kind)) + ":" + _task.key, _task.started + 5.0);
        _task = {};
        if (!Escape(why)) ++_failedWalks;
    }
}

void Autoplay::HuntSteer(const json& dump) {
    // Inside the ground: after the nearest of its monsters, or about its middle while none is
    // in sight. The weapon strikes on its own.
    const double now = Engine::Time::Now();
    if (_task.arrived < 0 && _pilot.IsWalking()) return;
    if (now + 1e-9 < _nextHuntTarget && _pilot.IsWalking()) return;
    _nextHuntTarget = now + 1.0;
    const auto at = Point(Field(Field(dump, "player"), "position"));
    if (!at) return;
    std::optional<Engine::Vector2> nearest;
    float best = std::numeric_limits<float>::max();
    const json& monsters = Field(dump, "monsters");
    if (monsters.is_array())
        for (const json& m : monsters) {
            if (Text(m, "zone") != _task.key) continue;
            const auto p = Point(Field(m, "position"));
            // One that strayed out of its ground is not worth a walk through the village.
            if (!p || Engine::Vector2::Distance(*p, _task.target) > _settings.huntReach) continue;
            const float d = Engine::Vector2::Distance(*p, *at);
            if (d < best) best = d, nearest = p;
        }
    Engine::Vector2 target = _task.target;
    if (nearest) {
        target = *nearest;
    } else {
        std::uniform_real_distribution<float> offset(-1.5f, 1.5f);
        target = _task.target + Engine::Vector2{offset(_random), offset(_random)};
    }
    if (_task.arrived < 0) _task.arrived = now;
    WalkTo(target);
}

bool Autoplay::Escape(const std::string& why) {
    if (why.rfind("no walkable path from", 0) != 0) return false;
    const json buildings = BuildingsDump(_scenes);
    auto* player = _scenes.FindObjectOfType<Player>();
    if (!player) return false;
    const Engine::Vector2 at = Engine::Vector2(player->Transform()->Position());
    // Only from inside something solid: a target no walk reaches is a failed walk.
    const auto* box = player->GetComponent<Engine::BoxCollider2D>();
    std::array<Engine::Collider2D*, 1> inside{};
    if (!box || Engine::Physics2D::OverlapCircleNonAlloc(at + box->Offset(), 0.05f,
                                                         Engine::LayerMask::GetMask({"Collision"}), inside) == 0)
        return false;
    std::optional<Engine::Vector2> nearest;
    for (const auto& [key, zone] : buildings.items()) {
        if (!IsOpen(zone)) continue;
        const auto centre = Point(Field(Field(zone, "places"), "centre"));
        if (centre && (!nearest || Engine::Vector2::Distance(*centre, at) < Engine::Vector2::Distance(*nearest, at)))
            nearest = centre;
    }
    if (!nearest) return false;
    Engine::Vector2 away = at - *nearest;
    if (away.Magnitude() < 1e-4f) away = {0.f, -1.f};
    _escapeDirection = away.Normalized();
    _escapeUntil = Engine::Time::Now() + 0.5;
    ++_escapes;
    Engine::Log::Info("autoplay: stepping away from a building around the player's feet");
    return true;
}

bool Autoplay::WalkTo(Engine::Vector2 target, std::string* why) {
    // A pad takes gold from whoever lingers on it: walks keep off every pad but the one the
    // bot means to pay into.
    std::vector<std::pair<Engine::Vector2, float>> pads;
    const json buildings = BuildingsDump(_scenes), grounds = HuntingZonesDump(_scenes);
    for (const json* group : {&buildings, &grounds})
        for (const auto& [key, zone] : group->items()) {
            if (IsOpen(zone) || (_task.kind == ETask::Pay && key == _task.key)) continue;
            if (const auto at = Point(Field(Field(zone, "places"), "unlock"))) pads.emplace_back(*at, _settings.padSide);
        }
    _pilot.SetAvoided(std::move(pads));
    auto* player = _scenes.FindObjectOfType<Player>();
    auto* joystick = _scenes.FindObjectOfType<Engine::Joystick>(true);
    if (!player || !joystick) return false;
    std::string error;
    if (_pilot.WalkTo(*player, *joystick, target, error)) return true;
    if (why) *why = error;
    Engine::Log::Info("autoplay: no walk to " + (_task.place.empty() ? std::string("a point") : _task.place) + ": " + error);
    return false;
}

json Autoplay::Report() const {
    json r;
    r["task"] = Name(_task.kind);
    r["target"] = _task.place;
    // The running stage's list as the stage has it (not the bot's copy), to check the bot by.
    r["order"] = UnlockOrder(_scenes);
    r["unlocks"] = _unlocks;
    r["stages"] = _stages;
    r["taps"] = _taps;
    r["end"] = _end >= 0 ? json(_end) : json(nullptr);
    r["goldCurve"] = _goldCurve;
    r["tasks"] = _tasks;
    r["failedWalks"] = _failedWalks;
    r["escapes"] = _escapes;
    r["done"] = _done;
    return r;
}

}  // namespace App
