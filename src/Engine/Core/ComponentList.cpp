/*
 * Holds entries sorted by creation order and finds them by binary search. Outside a walk, changes
 * go straight into the sorted list. During one, the list keeps its length: new entries queue in
 * _joining and removed ones become null, until Settle merges both changes.
 */
#include "Engine/Core/ComponentList.h"

#include <algorithm>

namespace Engine {

namespace {
template <class V>
auto Find(V& entries, std::uint64_t order) {
    auto it = std::lower_bound(entries.begin(), entries.end(), order,
                               [](const auto& e, std::uint64_t o) { return e.order < o; });
    // lower_bound stops at the first order not below the one sought: looking for 5 among 3 and 7
    // lands on 7, hence the equality test.
    return it != entries.end() && it->order == order ? it : entries.end();
}
}  // namespace

void ComponentList::Add(std::uint64_t order, void* as) {
    if (Contains(order)) return;
    if (_walks > 0)
        _joining.push_back({order, as});
    else
        Insert({order, as});
}

void ComponentList::Insert(const Entry& e) {
    auto at = std::lower_bound(_entries.begin(), _entries.end(), e.order,
                               [](const Entry& x, std::uint64_t o) { return x.order < o; });
    _entries.insert(at, e);
}

void ComponentList::Remove(std::uint64_t order) {
    auto it = Find(_entries, order);
    if (it != _entries.end() && it->as) {
        if (_walks > 0) {
            it->as = nullptr;
            _blanks = true;
        } else {
            _entries.erase(it);
        }
        return;
    }
    // Also reached when the sorted entry is already blank, since a component can leave and rejoin
    // within one walk and then wait here.
    std::erase_if(_joining, [order](const Entry& e) { return e.order == order; });
}

bool ComponentList::Contains(std::uint64_t order) const {
    auto it = Find(_entries, order);
    if (it != _entries.end()) return it->as != nullptr;
    return std::any_of(_joining.begin(), _joining.end(), [order](const Entry& e) { return e.order == order; });
}

std::size_t ComponentList::Size() const {
    const auto live = std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.as; });
    return static_cast<std::size_t>(live) + _joining.size();
}

void* ComponentList::First() const {
    const Entry* first = nullptr;
    for (const Entry& e : _entries)
        if (e.as) {
            first = &e;
            break;
        }
    // The queue is in order of arrival, so each entry is compared: with 7 live and 9 then 4
    // waiting, 4 wins.
    for (const Entry& e : _joining)
        if (!first || e.order < first->order) first = &e;
    return first ? first->as : nullptr;
}

// Runs when the outermost walk ends; with nested walks, an outer loop still holds an index into
// _entries.
void ComponentList::Settle() {
    if (_blanks) {
        std::erase_if(_entries, [](const Entry& e) { return !e.as; });
        _blanks = false;
    }
    for (const Entry& e : _joining) Insert(e);
    _joining.clear();
}

}  // namespace Engine
