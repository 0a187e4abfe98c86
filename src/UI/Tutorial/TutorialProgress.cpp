/*
 * Works out tutorial progress from ordinary game state in the save record. HasHappened maps an
 * event to a test on the record, and RestartStep applies it to the steps from the last one
 * backwards.
 */
#include "UI/Tutorial/TutorialProgress.h"

#include <algorithm>
#include <string>

#include "Creatures/ECreatureType.h"
#include "Engine/Core/Enum.h"
#include "Managers/SaveRecord.h"

namespace {

constexpr const char* kDesk = "ManagementDesk";
constexpr const char* kFirstProduct = "ProductA_A";

// Searching backwards from position 0 can only match at the start, so this is a prefix test.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool AnyOpen(const std::map<std::string, EActiveStatus>& statuses, bool skipDesk) {
    return std::any_of(statuses.begin(), statuses.end(), [skipDesk](const auto& entry) {
        // The desk is open without being unlocked, so counting it would vouch for the kitchen step
        // in a new game.
        return entry.second == EActiveStatus::Active && !(skipDesk && entry.first == kDesk);
    });
}

bool Holds(const SaveRecord::ItemBook& book) {
    return std::any_of(book.begin(), book.end(), [](const auto& entry) { return entry.second > 0; });
}

// Cans stand on a stand.
bool StandStocked(const SaveRecord& record) {
    return std::any_of(record.BuildingOutputItems.begin(), record.BuildingOutputItems.end(),
                       [](const auto& entry) { return StartsWith(entry.first, "Stand") && Holds(entry.second); });
}

bool DeskHasServed(const SaveRecord& record) {
    // Either sign is enough: the flag, or anything with a positive count lying on the desk.
    if (record.first_food_sales) return true;
    auto desk = record.BuildingOutputItems.find(kDesk);
    return desk != record.BuildingOutputItems.end() && Holds(desk->second);
}

// True only while the cans are in hand; after they are put down, a later step's evidence has to
// vouch for this one.
bool PlayerCarriesFirstProduct(const SaveRecord& record) {
    auto book = record.CreatureItems.find(Engine::EnumToString(ECreatureType::Player));
    if (book == record.CreatureItems.end()) return false;
    auto cans = book->second.find(kFirstProduct);
    return cans != book->second.end() && cans->second > 0;
}

}  // namespace

bool TutorialProgress::HasHappened(TutorialProcessState state, const SaveRecord& record) {
    switch (state) {
        case TutorialProcessState::UnlockProduceA:
            return AnyOpen(record.BuildingActiveStatuses, true);
        case TutorialProcessState::UnlockHuntingA:
            return AnyOpen(record.HuntingZoneActiveStatuses, false);
        case TutorialProcessState::UnlockFirstKillApple:
            return record.first_monster_kill;
        case TutorialProcessState::UnlockFirstProduct:
            return PlayerCarriesFirstProduct(record);
        case TutorialProcessState::UnlockFirstPlacePorduce:
            return StandStocked(record);
        case TutorialProcessState::UnlockFirstCounter:
            return DeskHasServed(record);
        // These events leave no sign that is read here, so such a step is passed over only when a
        // later one is vouched for.
        default:
            return false;
    }
}

int TutorialProgress::RestartStep(const std::vector<TutorialOnceTime>& steps, const SaveRecord& record) {
    // Going backwards lets the latest evidence win over gaps before it: for results yes, no, yes,
    // no the loop stops at index 2 and returns 3.
    for (int i = static_cast<int>(steps.size()) - 1; i >= 0; --i)
        if (HasHappened(steps[static_cast<size_t>(i)].processState, record)) return i + 1;
    return 0;
}
