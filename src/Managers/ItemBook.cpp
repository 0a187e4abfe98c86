/*
 * Stores goods in a vector of slots and finds them by linear search. Removing an entry only marks
 * its slot unused and pushes the index on a free stack, so other entries keep their positions. New
 * keys go through Take, which pops that stack before growing the vector. The callers of Take
 * search first, which keeps keys unique.
 */
#include "Managers/ItemBook.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

ItemBook::ItemBook(std::initializer_list<value_type> entries) {
    for (const auto& [key, count] : entries) emplace(key, count);
}

void ItemBook::clear() {
    _slots.clear();
    _free.clear();
    _used = 0;
}

size_t ItemBook::IndexOf(std::string_view key) const {
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].used && _slots[i].entry.first == key) return i;
    return _slots.size();
}

ItemBook::iterator ItemBook::find(std::string_view key) { return {this, IndexOf(key)}; }
ItemBook::const_iterator ItemBook::find(std::string_view key) const { return {this, IndexOf(key)}; }

// Requires that the key is not held yet, since nothing here checks. With slots a, b, c and b then
// a removed, the next new key goes to slot 0 and the one after to slot 1.
size_t ItemBook::Take(std::string key, int count) {
    ++_used;
    if (!_free.empty()) {
        const size_t slot = _free.back();
        _free.pop_back();
        _slots[slot] = {{std::move(key), count}, true};
        return slot;
    }
    _slots.push_back({{std::move(key), count}, true});
    return _slots.size() - 1;
}

// The reference points into the vector, so entering another new key may invalidate it.
int& ItemBook::operator[](std::string_view key) {
    size_t slot = IndexOf(key);
    if (slot == _slots.size()) slot = Take(std::string(key), 0);
    return _slots[slot].entry.second;
}

size_t ItemBook::HeldIndexOf(std::string_view key) const {
    const size_t slot = IndexOf(key);
    if (slot == _slots.size()) throw std::out_of_range("ItemBook holds no " + std::string(key));
    return slot;
}

int& ItemBook::at(std::string_view key) { return _slots[HeldIndexOf(key)].entry.second; }
int ItemBook::at(std::string_view key) const { return _slots[HeldIndexOf(key)].entry.second; }

std::pair<ItemBook::iterator, bool> ItemBook::emplace(std::string key, int count) {
    const size_t held = IndexOf(key);
    if (held != _slots.size()) return {iterator(this, held), false};
    return {iterator(this, Take(std::move(key), count)), true};
}

ItemBook::iterator ItemBook::erase(const_iterator at) {
    const size_t slot = at._slot;
    if (slot >= _slots.size() || !_slots[slot].used) return end();
    // Resetting the slot drops the key text and clears the used mark, which makes iterators skip
    // it.
    _slots[slot] = {};
    _free.push_back(slot);
    --_used;
    return {this, slot + 1};
}

size_t ItemBook::erase(std::string_view key) {
    const size_t slot = IndexOf(key);
    if (slot == _slots.size()) return 0;
    erase(const_iterator(this, slot));
    return 1;
}

bool ItemBook::operator==(const ItemBook& other) const {
    if (_used != other._used) return false;
    return std::all_of(begin(), end(), [&other](const value_type& entry) {
        const auto theirs = other.find(entry.first);
        return theirs != other.end() && theirs->second == entry.second;
    });
}

void to_json(nlohmann::json& j, const ItemBook& book) {
    // Set first so that an empty book becomes {} and not null.
    j = nlohmann::json::object();
    for (const auto& [key, count] : book) j[key] = count;
}
