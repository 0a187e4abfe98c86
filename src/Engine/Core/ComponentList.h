#pragma once
// The live components of one kind, in creation order: what a frame phase or an engine system
// steps, so a frame touches only the components that have work, however big the scene.
// Components join when they become active and leave when they are disabled or destroyed. While
// the list is being walked, joining waits until the walk ends and leaving only blanks the
// entry, so a walk sees the list as it stood when it began, minus what has left since.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class ComponentList {
public:
    // `order` is the component's creation index; `as` is what the walk hands out: the component
    // itself, or the interface the list is of.
    void Add(std::uint64_t order, void* as);
    void Remove(std::uint64_t order);
    bool Contains(std::uint64_t order) const;
    // Live entries, joining ones included.
    std::size_t Size() const;
    bool Empty() const { return Size() == 0; }

    template <class F>
    void ForEach(F&& visit) {
        Walk walk(*this);
        const std::size_t n = _entries.size();  // joiners wait, so this does not grow
        for (std::size_t i = 0; i < n; ++i)
            if (void* as = _entries[i].as) visit(as);
    }
    // The first live entry in creation order, or null.
    void* First() const;

private:
    struct Entry {
        std::uint64_t order;
        void* as;  // null once left during a walk
    };
    class Walk {
    public:
        explicit Walk(ComponentList& list) : _list(list) { ++_list._walks; }
        ~Walk() {
            if (--_list._walks == 0) _list.Settle();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        ComponentList& _list;
    };
    void Insert(const Entry& e);
    void Settle();

    std::vector<Entry> _entries;  // by creation order
    std::vector<Entry> _joining;  // added during a walk
    int _walks = 0;
    bool _blanks = false;
};

// A typed view of a list, as an engine system reads it.
template <class T>
class LiveComponents {
public:
    explicit LiveComponents(ComponentList& list) : _list(list) {}
    template <class F>
    void ForEach(F&& visit) {
        _list.ForEach([&visit](void* p) { visit(static_cast<T*>(p)); });
    }
    T* First() const { return static_cast<T*>(_list.First()); }
    std::size_t Size() const { return _list.Size(); }

private:
    ComponentList& _list;
};

}  // namespace Engine
