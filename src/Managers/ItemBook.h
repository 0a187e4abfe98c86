#pragma once
// A book of goods: item key -> count, a handful of keys at most. It lists its keys in the
// order they were entered, and a key entered after a removal takes the place of the key
// removed last (its slot is reused), so "the first entry" of a bag is the oldest goods still in
// it: a guest pays for the first key it holds, and a warehouse takes the bag's first entry.
//
// Looked up by a walk over the slots: with so few keys that beats any tree or hash. Two books
// are equal when they hold the same counts, whatever their order. A book read back from the
// save file comes in the file's key order as the JSON reader gives it (by key): JSON objects
// carry no order of their own.
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class ItemBook {
public:
    using value_type = std::pair<std::string, int>;

    template <class Book, class Entry>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ItemBook::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = Entry*;
        using reference = Entry&;

        Iterator() = default;
        Iterator(Book* book, size_t slot) : _book(book), _slot(slot) { SkipFree(); }
        // A const iterator from a mutable one.
        template <class B, class E>
        Iterator(const Iterator<B, E>& other) : _book(other._book), _slot(other._slot) {}

        reference operator*() const { return _book->_slots[_slot].entry; }
        pointer operator->() const { return &_book->_slots[_slot].entry; }
        Iterator& operator++() {
            ++_slot;
            SkipFree();
            return *this;
        }
        Iterator operator++(int) {
            Iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const Iterator& other) const { return _slot == other._slot; }

    private:
        template <class B, class E>
        friend class Iterator;
        friend class ItemBook;
        void SkipFree() {
            while (_slot < _book->_slots.size() && !_book->_slots[_slot].used) ++_slot;
        }
        Book* _book = nullptr;
        size_t _slot = 0;
    };
    using iterator = Iterator<ItemBook, value_type>;
    using const_iterator = Iterator<const ItemBook, const value_type>;

    ItemBook() = default;
    ItemBook(std::initializer_list<value_type> entries);

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, _slots.size()}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, _slots.size()}; }

    bool empty() const { return _used == 0; }
    size_t size() const { return _used; }
    void clear();

    iterator find(std::string_view key);
    const_iterator find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != end(); }
    // The count under `key`, entered with 0 when the book does not hold it.
    int& operator[](std::string_view key);
    // The count under a key the book holds; std::out_of_range for one it does not.
    int& at(std::string_view key);
    int at(std::string_view key) const;
    // Enters `key` with `count` unless the book holds it; answers where it is and whether it
    // was entered.
    std::pair<iterator, bool> emplace(std::string key, int count);
    // Takes the entry out; its slot is the next one a new key takes. Answers the entry after it.
    iterator erase(const_iterator at);
    size_t erase(std::string_view key);

    bool operator==(const ItemBook& other) const;

private:
    struct Slot {
        value_type entry;
        bool used = false;
    };
    // The slot holding `key`, or the slot count.
    size_t IndexOf(std::string_view key) const;
    // As IndexOf, throwing for a key the book does not hold.
    size_t HeldIndexOf(std::string_view key) const;
    size_t Take(std::string key, int count);

    std::vector<Slot> _slots;
    // Freed slots, the last freed on top.
    std::vector<size_t> _free;
    size_t _used = 0;
};

void to_json(nlohmann::json& j, const ItemBook& book);
