/*
 * Judges from the save record alone which tutorial steps are already behind the player.
 * HasHappened chooses a test for the step's event, built from small helpers that read the zone
 * statuses, the item books and the first-time flags. RestartStep applies it to the steps in order
 * and stops at the first one without proof.
 */
#include "UI/Tutorial/TutorialProgress.h"

#include <algorithm>
#include <string>

#include "Creatures/ECreatureType.h"
#include "Engine/Core/Enum.h"
#include "Managers/SaveRecord.h"

namespace {

constexpr const char* kDesk = "ManagementDesk";

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The zone named is open; with no name, any but the desk (which is always open).
bool Open(const std::map<std::string, EActiveStatus>& statuses, const std::string& target) {
    // A named zone that is missing from the record counts as closed.
    if (!target.empty()) {
        const auto status = statuses.find(target);
        return status != statuses.end() && status->second == EActiveStatus::Active;
    }
    // The desk is left out because, being open from the start, it would complete a step that names
    // no zone.
    return std::any_of(statuses.begin(), statuses.end(), [](const auto& entry) {
        return entry.second == EActiveStatus::Active && entry.first != kDesk;
    });
}

// The book holds some of `item` (anything, when empty).
bool Holds(const SaveRecord::ItemBook& book, const std::string& item = {}) {
    // An entry with a count of zero proves nothing, so the amount is checked as well as the name.
    return std::any_of(book.begin(), book.end(), [&item](const auto& entry) {
        return entry.second > 0 && (item.empty() || entry.first == item);
    });
}

bool OnAStand(const SaveRecord& record, const std::string& item = {}) {
    // Any output book whose key begins with "Stand" is searched, whichever stand it belongs to.
    return std::any_of(record.BuildingOutputItems.begin(), record.BuildingOutputItems.end(),
                       [&item](const auto& entry) { return StartsWith(entry.first, "Stand") && Holds(entry.second, item); });
}

// The sales flag settles it at once; without it, goods in the desk's own output book count as
// proof.
bool DeskHasServed(const SaveRecord& record) {
    if (record.first_food_sales) return true;
    auto desk = record.BuildingOutputItems.find(kDesk);
    return desk != record.BuildingOutputItems.end() && Holds(desk->second);
}

// The creature books are keyed by the enumerator's text, so that text must stay the same for saved
// books to be found.
bool PlayerCarries(const SaveRecord& record, const std::string& item) {
    auto book = record.CreatureItems.find(Engine::EnumToString(ECreatureType::Player));
    return book != record.CreatureItems.end() && Holds(book->second, item);
}

}  // namespace

bool TutorialProgress::HasHappened(const TutorialOnceTime& step, const SaveRecord& record) {
    switch (step.processState) {
        case TutorialProcessState::UnlockProduceA:
            return Open(record.BuildingActiveStatuses, step.target);
        case TutorialProcessState::UnlockHuntingA:
            return Open(record.HuntingZoneActiveStatuses, step.target);
        case TutorialProcessState::UnlockFirstKillApple:
            return record.first_monster_kill;
        case TutorialProcessState::UnlockFirstProduct: {
            // The can may have moved on since it was picked up: with none carried and none on a
            // stand, a desk that has served still completes the step.
            const std::string can = step.target.empty() ? std::string("ProductA_A") : step.target;
            return PlayerCarries(record, can) || OnAStand(record, can) || DeskHasServed(record);
        }
        case TutorialProcessState::UnlockFirstPlacePorduce:
            return OnAStand(record) || DeskHasServed(record);
        case TutorialProcessState::UnlockFirstCounter:
            return DeskHasServed(record);
        // These events have no test against the record, so RestartStep can't get past a step that
        // waits for one.
        default:
            return false;
    }
}

int TutorialProgress::RestartStep(const std::vector<TutorialOnceTime>& steps, const SaveRecord& record) {
    // Results of true, false, true give 1, although the third event has happened; three times true
    // gives 3, and an empty list gives 0.
    const auto first = std::find_if(steps.begin(), steps.end(),
                                    [&record](const TutorialOnceTime& step) { return !HasHappened(step, record); });
    return static_cast<int>(first - steps.begin());
}
