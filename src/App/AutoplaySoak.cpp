/*
 * Audits a long run by reading the state dump as books: what was produced must equal what was used
 * up plus what is held, with an allowance for items in flight. A full check goes through the
 * balances, the object pools, whether the player can still earn, and whether things that should
 * move are standing still, and stops at the first failure. The balances are measured against a
 * snapshot taken at the start, while the standing-still watch remembers sightings from look to
 * look. SoakWatch drives this from the game loop: before a frame it runs a full check or a lighter
 * look when one is due. After a frame it notices that the stage was replaced and takes a new
 * snapshot, because the old one would not fit the new stage's stores.
 */
#include "App/AutoplaySoak.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "App/StateDump.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Stages/StageController.h"
#include "Stages/StageTravel.h"

namespace App {

namespace {

using json = nlohmann::json;

// A missing or mistyped field reads as 0 and is not reported, so renaming a field in the dump
// silently changes the sums built on it.
std::int64_t Count(const json& j, const char* key) {
    if (!j.is_object()) return 0;
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<std::int64_t>() : 0;
}

// Goods of one kind (item keys starting with `prefix`) in a book.
std::int64_t Goods(const json& book, const std::string& prefix) {
    // The prefix must stand at the start of the key: with "Product", a book of ProductA_A 3,
    // ProductB_B 2 and Money 5 gives 5.
    std::int64_t n = 0;
    if (book.is_object())
        for (const auto& [key, count] : book.items())
            if (key.rfind(prefix, 0) == 0 && count.is_number()) n += count.get<std::int64_t>();
    return n;
}

// A member, or an empty object; never a temporary to iterate.
const json& Get(const json& j, const char* key) {
    // Static because a reference to it is returned and must outlive the call. It also lets lookups
    // be chained through absent members. A member that exists is returned whatever its type, so
    // callers that need an array still test for one.
    static const json none = json::object();
    if (!j.is_object()) return none;
    const auto it = j.find(key);
    return it != j.end() ? *it : none;
}

std::string Balance(const char* what, std::int64_t left, std::int64_t right, const std::string& parts) {
    return std::string(what) + ": " + std::to_string(left) + " != " + std::to_string(right) + " (" + parts + ")";
}

}  // namespace

// Walks the value depth first and returns the first negative number with its path. Under "/items",
// a value {"a": [1, -2]} gives "/items/a/1 is negative: -2", since array elements are keyed by
// their index. Text, booleans and null pass.
std::optional<std::string> AutoplaySoak::CheckNoNegative(const json& value, const std::string& where) {
    if (value.is_number() && value.get<double>() < 0) return where + " is negative: " + value.dump();
    if (value.is_object() || value.is_array())
        for (const auto& [key, child] : value.items())
            if (auto bad = CheckNoNegative(child, where + "/" + key)) return bad;
    return std::nullopt;
}

namespace {
// Sums the cans over the places that can hold them. A new place where cans may rest has to be
// added here, or the can balance will be off by whatever lies in it.
std::int64_t CansHeld(const json& dump) {
    std::int64_t held = 0;
    for (const auto& [key, b] : Get(dump, "buildings").items())
        if (key.rfind("Kitchen", 0) == 0 || key.rfind("Stand", 0) == 0) held += Goods(Get(b, "output"), "Product");
    held += Goods(Get(Get(dump, "player"), "inventory"), "Product");
    if (dump.contains("deliveryMen") && dump["deliveryMen"].is_array())
        for (const json& d : dump["deliveryMen"]) held += Goods(Get(d, "bag"), "Product");
    // A can a guest took is sold already.
    return held;
}
// Sums over the grounds whatever their status, so fruit left in a ground that is not open still
// counts.
std::int64_t FruitLying(const json& dump) {
    std::int64_t lying = 0;
    for (const auto& [key, zone] : Get(dump, "huntingZones").items()) lying += Count(zone, "dropped");
    return lying;
}
// The desk block is preferred and the building's own store is the fallback. One or the other is
// read, never their sum.
std::int64_t CoinsPiled(const json& dump) {
    if (dump.contains("desk") && dump["desk"].is_object()) return Count(dump["desk"], "money");
    return Count(Get(Get(Get(dump, "buildings"), "ManagementDesk"), "output"), "Money");
}
}  // namespace

// The values are given by position. The three helper calls return the same integer type, so
// swapping two of them would still compile and quietly break the balances.
AutoplaySoak::Start AutoplaySoak::StartOf(const json& dump) {
    return {Count(dump, "gold"), CansHeld(dump), CoinsPiled(dump), FruitLying(dump), Get(dump, "counters")};
}

// The sightings have to go together with the snapshot: places and times remembered from the
// previous stage would otherwise be matched against things in the new one.
void AutoplaySoak::Restart(const json& dump) {
    _start = StartOf(dump);
    _still.clear();
    _roomSince.clear();
}

// Each balance takes a counter's growth since the start and subtracts where those things went. The
// gap left over must lie between zero and what can be in the air: below zero, more came out than
// went in; above the limit, something vanished.
std::optional<std::string> AutoplaySoak::CheckBalances(const json& dump, const Start& start) {
    const json& c = Get(dump, "counters");
    // What happened since the start.
    auto since = [&](const char* key) { return Count(c, key) - Count(start.counters, key); };
    // This counts items of all kinds together, so it is an upper bound for each balance and not an
    // exact figure for fruit, cans or coins alone.
    const std::int64_t inFlight = Count(Get(dump, "items"), "inFlight");

    // Fruit: the ones in the air to the player are neither lying nor picked up yet.
    const std::int64_t lying = FruitLying(dump) - start.fruitLying;
    // The change in lying fruit may be negative. With 5 lying at the start, 3 picked up and none
    // dropped since, 2 remain: 3 + 0 + (2 - 5) = 0, which matches the 0 dropped.
    const std::int64_t fruitOut = since("fruitPickedUp") + since("fruitExpired") + lying;
    const std::int64_t fruitGap = since("fruitDropped") - fruitOut;
    if (fruitGap < 0 || fruitGap > inFlight)
        return Balance("fruit dropped", since("fruitDropped"), fruitOut,
                       "picked up + expired + lying, " + std::to_string(inFlight) + " items in the air");

    // Cans: in the kitchens' and stands' stores, in the player's and the workers' bags.
    const std::int64_t held = CansHeld(dump) - start.cansHeld;
    // Stock from before the start cancels out the same way: 4 cans held at the start and then sold
    // give 4 sold and -4 held, so 0 made is correct.
    const std::int64_t cansOut = since("cansSold") + held;
    const std::int64_t cansGap = since("cansMade") - cansOut;
    if (cansGap < 0 || cansGap > inFlight)
        return Balance("cans made", since("cansMade"), cansOut,
                       "sold + in stores and bags (less those held at the start), " + std::to_string(inFlight) +
                           " items in the air");

    // Coins: paid by guests, then piled at the desk or on their way to the player (a flying
    // coin item holds up to 4).
    const std::int64_t pile = CoinsPiled(dump) - start.coinsPiled;
    const std::int64_t coinsOut = since("goldCollected") + pile;
    // With 20 paid, 8 collected and 6 more in the pile than at the start, the gap is 6. Two items
    // in the air allow up to 8, so this passes; one item allows 4 and it fails.
    const std::int64_t coinsGap = since("coinsPaidByGuests") - coinsOut;
    if (coinsGap < 0 || coinsGap > 4 * inFlight)
        return Balance("coins paid by guests", since("coinsPaidByGuests"), coinsOut,
                       "collected + piled (less the pile at the start), " + std::to_string(inFlight) +
                           " items in the air");

    // Gold.
    const std::int64_t gold = Count(dump, "gold");
    // Gold gets no allowance for items in flight, so any change to it must also be booked in one
    // of these three counters. Starting at 100, with 40 collected, 10 rewarded and 60 spent, it
    // must be exactly 90.
    const std::int64_t books = start.gold + since("goldCollected") + since("goldRewarded") - since("goldSpent");
    if (gold != books) return Balance("gold", gold, books, "start + collected + rewarded - spent");
    // Counts, books and prices; positions may well be below zero.
    for (const char* part : {"counters", "items", "gold", "desk", "guestPool", "pools"})
        if (dump.contains(part))
            if (auto bad = CheckNoNegative(dump[part], std::string("/") + part)) return bad;
    if (auto bad = CheckNoNegative(Get(Get(dump, "player"), "inventory"), "/player/inventory")) return bad;
    for (const char* group : {"buildings", "huntingZones"})
        for (const auto& [key, zone] : Get(dump, group).items())
            for (const char* field : {"input", "output", "paid", "required", "dropped"})
                if (zone.is_object() && zone.contains(field))
                    if (auto bad = CheckNoNegative(zone[field], "/" + std::string(group) + "/" + key + "/" + field))
                        return bad;
    if (dump.contains("deliveryMen") && dump["deliveryMen"].is_array())
        for (size_t i = 0; i < dump["deliveryMen"].size(); ++i)
            if (auto bad = CheckNoNegative(Get(dump["deliveryMen"][i], "bag"), "/deliveryMen/" + std::to_string(i) + "/bag"))
                return bad;
    const json& record = Get(dump, "saveRecord");
    for (const char* field : {"Gold", "CreatureItems", "BuildingInputItems", "BuildingOutputItems",
                              "RequiredMoneyForBuildingActive", "RequiredMoneyForHuntingZoneActive"})
        if (record.contains(field))
            if (auto bad = CheckNoNegative(record[field], std::string("/saveRecord/") + field)) return bad;
    return std::nullopt;
}

namespace {
bool IsOpen(const json& zone) { return zone.is_object() && zone.value("status", std::string()) == "Active"; }
// The material letter a key ends in: KitchenA_B -> B, ProductC_C -> C, HuntingZone_A -> A.
std::string LetterOf(const std::string& key) {
    const size_t cut = key.rfind('_');
    return cut == std::string::npos ? std::string() : key.substr(cut + 1);
}
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

// Looks for a way forward and gives up the search at the first one found. The failure is reported
// when each way has been ruled out, so a new source of income in the game needs its own test here,
// or a playable state will be called a soft-lock.
std::optional<std::string> AutoplaySoak::CheckNoSoftLock(const json& dump) {
    // Something in the air may still land as goods or coins, so no verdict is given until a dump
    // shows nothing flying.
    if (Count(Get(dump, "items"), "inFlight") > 0) return std::nullopt;
    const json& buildings = Get(dump, "buildings");
    const json& grounds = Get(dump, "huntingZones");
    // The pads on offer, by what each still asks for (coins on their way count as paid).
    const std::int64_t gold = Count(dump, "gold");
    std::string cheapest;
    std::int64_t cheapestAsks = 0;
    for (const json* group : {&buildings, &grounds})
        for (const auto& [key, zone] : group->items()) {
            // Pads in any other status are not on offer: they are either open already or cannot be
            // paid yet.
            if (!zone.is_object() || zone.value("status", std::string()) != "Standby") continue;
            // A pad that requires 100, has 40 paid and 10 on the way asks for 50, so 50 gold is
            // enough to go on.
            const std::int64_t asks = Count(zone, "required") - Count(zone, "paid") - Count(zone, "sent");
            if (asks <= gold) return std::nullopt;
            // The empty name marks that no pad has been seen yet, so the first one is taken
            // whatever it asks. Both values are kept for the message.
            if (cheapest.empty() || asks < cheapestAsks) cheapest = key, cheapestAsks = asks;
        }
    if (cheapest.empty()) return std::nullopt;  // nothing left to buy
    // Open buildings and grounds by letter.
    auto open = [&](const char* kind, const std::string& letter) {
        // The kind decides which group is searched, and the letter is the one after the last
        // underscore. StandB_C therefore serves ProductC_C, not goods ending in B.
        const json& group = std::string(kind) == "HuntingZone" ? grounds : buildings;
        for (const auto& [key, zone] : group.items())
            if (StartsWith(key, kind) && LetterOf(key) == letter && IsOpen(zone)) return true;
        return false;
    };
    // Goods of a letter can become gold: cans once its stand is open, fruit once its kitchen is too.
    auto sellable = [&](const json& book) {
        if (book.is_object())
            for (const auto& [item, count] : book.items()) {
                // An item can stay in a book with a count of zero; such an entry is nothing to
                // sell.
                if (!count.is_number() || count.get<std::int64_t>() <= 0) continue;
                const std::string letter = LetterOf(item);
                if (StartsWith(item, "Product") && open("Stand", letter)) return true;
                if (StartsWith(item, "Material") && open("Kitchen", letter) && open("Stand", letter)) return true;
            }
        return false;
    };
    // One open ground, kitchen and stand of the same letter can earn without end, so nothing else
    // needs looking at. The letters are listed by hand: a fourth material must be added here, or
    // its chain will be overlooked.
    for (const std::string letter : {"A", "B", "C"})
        if (open("HuntingZone", letter) && open("Kitchen", letter) && open("Stand", letter)) return std::nullopt;
    if (sellable(Get(Get(dump, "player"), "inventory"))) return std::nullopt;
    for (const auto& [key, b] : buildings.items())
        if (sellable(Get(b, "input")) || sellable(Get(b, "output"))) return std::nullopt;
    // Lying fruit is a bare count without an item key, so the ground's own letter stands for the
    // material.
    for (const auto& [key, zone] : grounds.items())
        if (Count(zone, "dropped") > 0 && open("Kitchen", LetterOf(key)) && open("Stand", LetterOf(key)))
            return std::nullopt;
    if (dump.contains("deliveryMen") && dump["deliveryMen"].is_array())
        for (const json& d : dump["deliveryMen"])
            if (sellable(Get(d, "bag"))) return std::nullopt;
    // Coins waiting at the desk, and guests who hold cans or stand in its line, pay.
    if (CoinsPiled(dump) > 0 || Count(Get(dump, "desk"), "queue") > 0) return std::nullopt;
    if (dump.contains("guests") && dump["guests"].is_array())
        for (const json& g : dump["guests"])
            for (const auto& [item, count] : Get(g, "carried").items())
                if (count.is_number() && count.get<std::int64_t>() > 0) return std::nullopt;
    // A reward to claim.
    const json& quests = Get(dump, "quests");
    // A completed quest not yet claimed counts as a way out, whatever its reward is.
    if (quests.contains("quests") && quests["quests"].is_array())
        for (const json& q : quests["quests"])
            if (q.value("complete", false) && !q.value("claimed", false)) return std::nullopt;
    return "soft-lock: gold " + std::to_string(gold) + " is below what every pad on offer asks (" + cheapest + " " +
           std::to_string(cheapestAsks) +
           "), with nothing to sell, no coins to collect, no reward to claim and no open chain of ground, kitchen "
           "and stand";
}

// Objects that still exist must be either idle in the pool or lent out. With 12 made and 2
// destroyed, 7 pooled and 3 lent add up to the 10 left.
std::optional<std::string> AutoplaySoak::CheckPools(const json& dump) {
    for (const auto& [key, pool] : Get(dump, "pools").items()) {
        if (!pool.is_object() || !pool.contains("lent")) continue;  // nobody known to hold its objects
        const std::int64_t made = Count(pool, "made") - Count(pool, "destroyed");
        const std::int64_t pooled = Count(pool, "pooled"), lent = Count(pool, "lent");
        const std::string books = " (" + std::to_string(Count(pool, "made")) + " made, " +
                                  std::to_string(Count(pool, "destroyed")) + " destroyed, " + std::to_string(pooled) +
                                  " pooled, " + std::to_string(lent) + " lent)";
        // The two double-booking tests come before the sum because such an object may also upset
        // the totals, and these messages name the cause more closely.
        if (Count(pool, "pooledTwice") > 0)
            return "pool " + key + ": " + std::to_string(Count(pool, "pooledTwice")) + " objects idle in it twice" +
                   books;
        if (Count(pool, "pooledAndLent") > 0)
            return "pool " + key + ": " + std::to_string(Count(pool, "pooledAndLent")) +
                   " objects idle in it and held at once" + books;
        if (pooled + lent != made)
            return "pool " + key + ": pooled + lent " + std::to_string(pooled + lent) + " != created " +
                   std::to_string(made) + books;
    }
    return std::nullopt;
}

// Compares this look with the last one. Sightings carry no identity: a thing is taken for the one
// seen before if its kind is the same and it is within the still radius of the remembered place.
std::optional<std::string> AutoplaySoak::Watch(const json& dump) {
    const double now = dump.value("time", 0.0);
    std::vector<Spot> seen;
    auto see = [&](const std::string& kind, const json& position) -> std::optional<std::string> {
        if (!position.is_array() || position.size() < 2 || !position[0].is_number() || !position[1].is_number())
            return std::nullopt;
        const Engine::Vector2 at{position[0].get<float>(), position[1].get<float>()};
        Spot spot{kind, at, now};
        for (const Spot& was : _still)
            if (was.kind == kind && Engine::Vector2::Distance(was.at, at) <= StillRadius) {
                // Keeps the first place and time, not the latest, so slow creeping adds up. With a
                // radius of 1 and steps of 0.4, the third step is 1.2 away from the first place
                // and starts a fresh sighting.
                spot = was;
                break;
            }
        // The small margin keeps rounding in the game time from tripping the limit exactly at its
        // edge.
        if (now - spot.since > StillSeconds + 1e-6)
            return kind + " has stood at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") since " +
                   std::to_string(spot.since) + " s";
        seen.push_back(std::move(spot));
        return std::nullopt;
    };
    // Monsters wander their ground all the time.
    if (dump.contains("monsters") && dump["monsters"].is_array())
        for (const json& m : dump["monsters"])
            if (auto bad = see("monster of " + m.value("zone", std::string()), Get(m, "position"))) return bad;
    // Guests on their way to a stand, to the desk or out; one waiting at a stand or in the
    // line has arrived.
    if (dump.contains("guests") && dump["guests"].is_array())
        for (const json& g : dump["guests"]) {
            const std::string state = g.value("state", std::string());
            if (state == "ToStand" || state == "ToDesk" || state == "Leaving")
                if (auto bad = see("a guest (" + state + ")", Get(g, "position"))) return bad;
        }
    // Delivery men farther from the point of their order than they stop at.
    if (dump.contains("deliveryMen") && dump["deliveryMen"].is_array())
        for (const json& d : dump["deliveryMen"]) {
            const auto toGo = d.find("toGo");
            if (toGo != d.end() && toGo->is_number() && toGo->get<double>() > DeliveryManArrived)
                if (auto bad = see("a delivery man", Get(d, "position"))) return bad;
        }
    // Replaces the whole list, so whatever was not watched in this look loses its age. A guest who
    // waited at a stand starts from zero when it walks again.
    _still = std::move(seen);
    return WatchDeliveryMen(dump, now);
}

// Times are kept by a man's index in the dump, so the men must keep their order from one look to
// the next.
std::optional<std::string> AutoplaySoak::WatchDeliveryMen(const json& dump, double now) {
    const json& men = Get(dump, "deliveryMen");
    if (!men.is_array()) {
        _roomSince.clear();
        return std::nullopt;
    }
    // Keeps the times of men already known and gives new ones -1, which means that no idle spell
    // is running.
    _roomSince.resize(men.size(), -1.0);
    for (size_t i = 0; i < men.size(); ++i) {
        const std::int64_t goods = Goods(Get(men[i], "bag"), "Product");
        const json& stand = Get(men[i], "stand");
        const auto heldFor = men[i].find("heldFor");
        const double held = heldFor != men[i].end() && heldFor->is_number() ? heldFor->get<double>() : 0.0;
        // Waiting is right with an empty bag or a full stand, so the spell is reset. A missing
        // stand reads as 0 of 0, which also counts as full.
        if (goods <= 0 || Count(stand, "stock") >= Count(stand, "capacity")) {
            _roomSince[i] = -1.0;
            continue;
        }
        // Two clocks must both pass the limit. If it were 30 seconds, a man holding cans for 50
        // whose stand has had room for just the last 10 would not be reported.
        if (_roomSince[i] < 0.0) _roomSince[i] = now;
        // Held past the limit, and the stand had room at every look meanwhile.
        if (held > IdleWorkerSeconds + 1e-6 && _roomSince[i] <= now - IdleWorkerSeconds + 1e-6)
            return "delivery man " + std::to_string(i) + " has held " + std::to_string(goods) + " cans for " +
                   std::to_string(held) + " s while " + stand.value("key", std::string("his stand")) + " holds " +
                   std::to_string(Count(stand, "stock")) + " of " + std::to_string(Count(stand, "capacity"));
    }
    return std::nullopt;
}

// The watch is part of the full check, so a caller runs either this or Watch for a given dump, not
// both.
std::optional<std::string> AutoplaySoak::Check(const json& dump) {
    if (auto bad = CheckBalances(dump, _start)) return bad;
    if (auto bad = CheckPools(dump)) return bad;
    if (auto bad = CheckNoSoftLock(dump)) return bad;
    return Watch(dump);
}

// ---- in the game's loop ----

long ResidentKilobytes() {
    // Linux lists the resident memory in this file. The number is read from just after the six
    // characters of "VmRSS:", with strtol skipping the blanks and stopping at the unit. Where the
    // file cannot be opened, the result is 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// The first snapshot is taken right here, so the balances count from the moment this object is
// built.
SoakWatch::SoakWatch(Engine::SceneManager& scenes)
    : _scenes(scenes),
      _soak(AutoplaySoak::StartOf(BuildStateDump(scenes))) {
    FindStage();
}

void SoakWatch::FindStage() {
    _stage = _scenes.FindObjectOfType<StageController>();
    _travel = _scenes.FindObjectOfType<StageTravel>(true);
}

// Returns the first failure found, or nothing when all is well or no look is due.
std::optional<std::string> SoakWatch::BeforeFrame() {
    const double now = Engine::Time::Now();
    if (now + 1e-9 >= _nextMemory) {
        Engine::Log::Info("soak: " + std::to_string(now / 3600.0) + " game hours, resident " +
                          std::to_string(ResidentKilobytes()) + " kB");
        _nextMemory += 3600.0;
    }
    // A confirmed trip loads the next stage in this frame: the stage left is checked as it
    // stands, the last time.
    const StageTravel* travel = _travel.Get();
    const bool leaving = travel && travel->TripLevel() > 0;
    const bool check = now + 1e-9 >= _nextCheck || leaving, look = now + 1e-9 >= _nextLook;
    // Both schedules are then moved past the present, so a long frame causes one check and not a
    // burst of them: at 130 seconds, a check due at 60 is next due at 180.
    if (!check && !look) return std::nullopt;
    while (_nextCheck <= now + 1e-9) _nextCheck += 60.0;
    while (_nextLook <= now + 1e-9) _nextLook += LookEvery;
    // The snapshot still belongs to the old stage here, so comparing would report false gaps. The
    // schedules have already moved on, which means a look due now is dropped, not postponed.
    if (_restartPending) return std::nullopt;  // the new stage's first frame is not over yet
    const json dump = BuildStateDump(_scenes);
    return check ? _soak.Check(dump) : _soak.Watch(dump);
}

// The change of stage takes two calls: one notices that the old stage is gone and finds the new
// one, a later one takes the snapshot.
void SoakWatch::AfterFrame() {
    if (_restartPending && Engine::Time::FrameCount() >= _restartAfterFrame) {
        _restartPending = false;
        _soak.Restart(BuildStateDump(_scenes));
        Engine::Log::Info("soak: a new stage; its balances are counted from frame " +
                          std::to_string(Engine::Time::FrameCount()));
        return;
    }
    // The stage root goes with its scene.
    if (_stage.Get()) return;
    // Renews the travel handle as well, which BeforeFrame needs to see the next trip coming.
    FindStage();
    if (!_stage.Get()) return;  // a run without a stage
    _restartPending = true;
    // If the new stage is found at frame count 500, the snapshot waits for a call at 501 or later,
    // and checks stay off until then.
    _restartAfterFrame = Engine::Time::FrameCount() + 1;
}

}  // namespace App
