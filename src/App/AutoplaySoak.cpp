#include "App/AutoplaySoak.h"

#include <cstdint>

namespace App {

namespace {

using json = nlohmann::json;

std::int64_t Count(const json& j, const char* key) {
    if (!j.is_object()) return 0;
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<std::int64_t>() : 0;
}

// Goods of one kind (item keys starting with `prefix`) in a book.
std::int64_t Goods(const json& book, const std::string& prefix) {
    std::int64_t n = 0;
    if (book.is_object())
        for (const auto& [key, count] : book.items())
            if (key.rfind(prefix, 0) == 0 && count.is_number()) n += count.get<std::int64_t>();
    return n;
}

// A member, or an empty object; never a temporary to iterate.
const json& Get(const json& j, const char* key) {
    static const json none = json::object();
    if (!j.is_object()) return none;
    const auto it = j.find(key);
    return it != j.end() ? *it : none;
}

std::string Balance(const char* what, std::int64_t left, std::int64_t right, const std::string& parts) {
    return std::string(what) + ": " + std::to_string(left) + " != " + std::to_string(right) + " (" + parts + ")";
}

}  // namespace

std::optional<std::string> AutoplaySoak::CheckNoNegative(const json& value, const std::string& where) {
    if (value.is_number() && value.get<double>() < 0) return where + " is negative: " + value.dump();
    if (value.is_object() || value.is_array())
        for (const auto& [key, child] : value.items())
            if (auto bad = CheckNoNegative(child, where + "/" + key)) return bad;
    return std::nullopt;
}

namespace {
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
std::int64_t CoinsPiled(const json& dump) {
    if (dump.contains("desk") && dump["desk"].is_object()) return Count(dump["desk"], "money");
    return Count(Get(Get(Get(dump, "buildings"), "ManagementDesk"), "output"), "Money");
}
}  // namespace

AutoplaySoak::Start AutoplaySoak::StartOf(const json& dump) {
    return {Count(dump, "gold"), CansHeld(dump), CoinsPiled(dump)};
}

std::optional<std::string> AutoplaySoak::CheckBalances(const json& dump, const Start& start) {
    const json& c = Get(dump, "counters");
    const std::int64_t inFlight = Count(Get(dump, "items"), "inFlight");

    // Fruit: the ones in the air to the player are neither lying nor picked up yet.
    std::int64_t lying = 0;
    for (const auto& [key, zone] : Get(dump, "huntingZones").items()) lying += Count(zone, "dropped");
    const std::int64_t fruitOut = Count(c, "fruitPickedUp") + Count(c, "fruitExpired") + lying;
    const std::int64_t fruitGap = Count(c, "fruitDropped") - fruitOut;
    if (fruitGap < 0 || fruitGap > inFlight)
        return Balance("fruit dropped", Count(c, "fruitDropped"), fruitOut,
                       "picked up + expired + lying, " + std::to_string(inFlight) + " items in the air");

    // Cans: in the kitchens' and stands' stores, in the player's and the workers' bags.
    const std::int64_t held = CansHeld(dump) - start.cansHeld;
    const std::int64_t cansOut = Count(c, "cansSold") + held;
    const std::int64_t cansGap = Count(c, "cansMade") - cansOut;
    if (cansGap < 0 || cansGap > inFlight)
        return Balance("cans made", Count(c, "cansMade"), cansOut,
                       "sold + in stores and bags (less those held at the start), " + std::to_string(inFlight) + " items in the air");

    // Coins: paid by guests, then piled at the desk or on their way to the player (a flying
    // coin item holds up to 4).
    const std::int64_t pile = CoinsPiled(dump) - start.coinsPiled;
    const std::int64_t coinsOut = Count(c, "goldCollected") + pile;
    const std::int64_t coinsGap = Count(c, "coinsPaidByGuests") - coinsOut;
    if (Count(c, "coinsPaidByGuests") > 0 && (coinsGap < 0 || coinsGap > 4 * inFlight))
        return Balance("coins paid by guests", Count(c, "coinsPaidByGuests"), coinsOut,
                       "collected + piled, " + std::to_string(inFlight) + " items in the air");

    // Gold.
    const std::int64_t gold = Count(dump, "gold");
    const std::int64_t books = start.gold + Count(c, "goldCollected") + Count(c, "goldRewarded") - Count(c, "goldSpent");
    if (gold != books) return Balance("gold", gold, books, "start + collected + rewards - spent");
    // Counts, books and prices; positions may well be below zero.
    for (const char* part : {"counters", "items", "gold", "desk", "guestPool"})
        if (dump.contains(part))
            if (auto bad = CheckNoNegative(dump[part], std::string("/") + part)) return bad;
    if (auto bad = CheckNoNegative(Get(Get(dump, "player"), "inventory"), "/player/inventory")) return bad;
    for (const char* group : {"buildings", "huntingZones"})
        for (const auto& [key, zone] : Get(dump, group).items())
            for (const char* field : {"input", "output", "paid", "required", "dropped"})
                if (zone.is_object() && zone.contains(field))
                    if (auto bad = CheckNoNegative(zone[field], "/" + std::string(group) + "/" + key + "/" + field))
                        return bad;
    const json& record = Get(dump, "saveRecord");
    for (const char* field : {"Gold", "CreatureItems", "BuildingInputItems", "BuildingOutputItems",
                              "RequiredMoneyForBuildingActive", "RequiredMoneyForHuntingZoneActive"})
        if (record.contains(field))
            if (auto bad = CheckNoNegative(record[field], std::string("/saveRecord/") + field)) return bad;
    return std::nullopt;
}

std::optional<std::string> AutoplaySoak::Check(const json& dump) {
    if (auto bad = CheckBalances(dump, _start)) return bad;
    // A monster standing on one spot for a minute while its ground has room to wander.
    const double now = dump.value("time", 0.0);
    std::map<std::string, std::pair<Engine::Vector2, double>> seen;
    std::map<std::string, int> index;
    if (dump.contains("monsters") && dump["monsters"].is_array())
        for (const json& m : dump["monsters"]) {
            const std::string zone = m.value("zone", std::string());
            const std::string id = zone + "#" + std::to_string(index[zone]++);
            const json& p = Get(m, "position");
            if (!p.is_array() || p.size() < 2) continue;
            const Engine::Vector2 at{p[0].get<float>(), p[1].get<float>()};
            double since = now;
            if (const auto was = _still.find(id);
                was != _still.end() && Engine::Vector2::Distance(was->second.first, at) < 0.01f)
                since = was->second.second;
            if (now - since >= 60.0 + 1e-6)
                return "monster " + id + " has stood at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                       ") since " + std::to_string(since) + " s";
            seen[id] = {at, since};
        }
    _still = std::move(seen);
    return std::nullopt;
}

}  // namespace App
