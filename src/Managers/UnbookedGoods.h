#pragma once
// Goods and coins that have left one book and are not yet in another: an item in the air, or
// what a guest or a delivery man carries (they are pooled and never saved). Each is held here
// with the book of the save record it belongs in at a save: where it is going when that book
// is saved (a store, the player's bag, the player's gold), else back where it came from. The
// game root books them into the copy of the record it writes, so a quit in the middle of a
// flight or a delivery loses nothing and, the live record being left alone, doubles nothing.
//
// Whoever holds such goods holds a ticket for them; the entry lives exactly as long as the
// ticket, so goods that land, are handed on, or are dropped with their flight take their entry
// with them.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Managers/SaveRecord.h"

// A book of the save record: one of its shelves under a key, or the gold balance.
struct SavedBookPlace {
    using BookShelf = std::map<std::string, SaveRecord::ItemBook> SaveRecord::*;

    // Null for the gold balance.
    BookShelf shelf = nullptr;
    std::string book;

    static SavedBookPlace Gold() { return {}; }
    static SavedBookPlace Shelf(BookShelf shelf, std::string book) { return {shelf, std::move(book)}; }
    bool IsGold() const { return shelf == nullptr; }
    bool operator==(const SavedBookPlace&) const = default;
};

class UnbookedGoods {
public:
    struct Entry {
        SavedBookPlace place;
        std::string itemKey;
        int count = 0;
    };

    // Holds one entry; moving it moves the entry, destroying or releasing it removes it.
    class Ticket {
    public:
        Ticket() = default;
        Ticket(Ticket&& other) noexcept;
        Ticket& operator=(Ticket&& other) noexcept;
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;
        ~Ticket() { Release(); }

        void Release();
        // Holds `count` units now (none: released).
        void SetCount(int count);
        explicit operator bool() const { return _id != 0 && !_entries.expired(); }

    private:
        friend class UnbookedGoods;
        using Entries = std::map<std::uint64_t, Entry>;
        Ticket(std::weak_ptr<Entries> entries, std::uint64_t id) : _entries(std::move(entries)), _id(id) {}

        std::weak_ptr<Entries> _entries;
        std::uint64_t _id = 0;
    };

    // Nothing is held for no goods (a count of 0 or less).
    [[nodiscard]] Ticket Hold(SavedBookPlace place, std::string itemKey, int count);

    // Adds every entry to its book in `record`: counts to the shelf's book under the item key,
    // coins to the gold balance; a sum that would pass the int limit stops at it.
    void BookInto(SaveRecord& record) const;

    // Every entry, oldest first.
    std::vector<Entry> Entries() const;
    bool Empty() const { return _entries->empty(); }
    size_t Count() const { return _entries->size(); }
    // Forgets every entry; tickets still out then release nothing.
    void Clear() { _entries->clear(); }

private:
    std::shared_ptr<Ticket::Entries> _entries = std::make_shared<Ticket::Entries>();
    std::uint64_t _nextId = 1;
};
