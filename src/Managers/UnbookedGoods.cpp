/*
 * Keeps goods in transit in one map shared with their tickets, which reach it through weak
 * pointers. Hold adds an entry, its ticket changes or erases it, and BookInto adds what remains to
 * a save record without removing it.
 */
#include "Managers/UnbookedGoods.h"

#include <limits>

namespace {
void AddCapped(int& to, int count) {
    // Summed in 64 bits because int could overflow: 2147483000 + 1000 gives 2147484000, stored as
    // 2147483647.
    const long long sum = static_cast<long long>(to) + count;
    constexpr long long most = std::numeric_limits<int>::max();
    to = static_cast<int>(sum > most ? most : sum);
}
}  // namespace

UnbookedGoods::Ticket::Ticket(Ticket&& other) noexcept : _entries(std::move(other._entries)), _id(other._id) {
    other._id = 0;
}

UnbookedGoods::Ticket& UnbookedGoods::Ticket::operator=(Ticket&& other) noexcept {
    if (this != &other) {
        // The ticket's old entry must go first; once _id is overwritten, nothing could erase it.
        Release();
        _entries = std::move(other._entries);
        _id = other._id;
        other._id = 0;
    }
    return *this;
}

void UnbookedGoods::Ticket::Release() {
    if (_id == 0) return;
    if (auto entries = _entries.lock()) entries->erase(_id);
    _id = 0;
    _entries.reset();
}

void UnbookedGoods::Ticket::SetCount(int count) {
    if (count <= 0) return Release();
    auto entries = _entries.lock();
    if (!entries) return;
    if (const auto entry = entries->find(_id); entry != entries->end()) entry->second.count = count;
}

UnbookedGoods::Ticket UnbookedGoods::Hold(SavedBookPlace place, std::string itemKey, int count) {
    if (count <= 0) return {};
    // Ids rise from 1, so 0 can mark an empty ticket and map order is arrival order.
    const std::uint64_t id = _nextId++;
    _entries->emplace(id, Entry{std::move(place), std::move(itemKey), count});
    return Ticket(_entries, id);
}

std::vector<UnbookedGoods::Entry> UnbookedGoods::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(_entries->size());
    for (const auto& [id, entry] : *_entries) entries.push_back(entry);
    return entries;
}

void UnbookedGoods::BookInto(SaveRecord& record) const {
    for (const auto& [id, entry] : *_entries) {
        if (entry.place.IsGold()) {
            AddCapped(record.Gold, entry.count);
        } else {
            // Indexing by book creates a missing one.
            AddCapped((record.*entry.place.shelf)[entry.place.book][entry.itemKey], entry.count);
        }
    }
}
