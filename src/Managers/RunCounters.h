#pragma once
// Running totals since the game started, for the state dump: together they show that no fruit,
// can, coin or gold appears or vanishes on the way. Whoever makes a thing happen counts it at
// the place where it happens (a kill where the monster dies, a sale where the guest takes the
// can), never by inferring it later. Not saved: a restart begins a new run.
#include <cstdint>

struct RunCounters {
    std::int64_t monstersKilled = 0;
    std::int64_t fruitDropped = 0;
    std::int64_t fruitPickedUp = 0;
    std::int64_t fruitExpired = 0;
    std::int64_t cansMade = 0;
    std::int64_t cansSold = 0;
    std::int64_t coinsPaidByGuests = 0;
    std::int64_t goldCollected = 0;
    std::int64_t goldSpent = 0;
    std::int64_t goldRewarded = 0;  // quest and list rewards, an advertisement's coins
};
