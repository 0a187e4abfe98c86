#pragma once
// Multicast callbacks. Subscribing returns a token to unsubscribe with; a handler may
// unsubscribe itself (or others) while the event is being raised.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

using SubscriptionId = uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler, const void* owner = nullptr) {
        SubscriptionId id = ++_nextId;
        _handlers.push_back(std::make_unique<Entry>(Entry{id, owner, std::move(handler)}));
        return id;
    }
    SubscriptionId operator+=(Handler handler) { return Subscribe(std::move(handler)); }
    void Unsubscribe(SubscriptionId id) {
        for (auto& h : _handlers)
            if (h->id == id) h->id = 0;
        Compact();
    }
    // Removes every handler registered with this owner.
    void UnsubscribeOwner(const void* owner) {
        for (auto& h : _handlers)
            if (h->owner == owner) h->id = 0;
        Compact();
    }
    void Clear() {
        for (auto& h : _handlers) h->id = 0;
        Compact();
    }
    size_t SubscriberCount() const {
        size_t n = 0;
        for (const auto& h : _handlers) n += h->id != 0;
        return n;
    }
    bool Empty() const { return SubscriberCount() == 0; }

    // Handlers added during a raise are called from the next raise on.
    void Invoke(Args... args) {
        ++_raising;
        size_t n = _handlers.size();
        for (size_t i = 0; i < n; ++i) {
            Entry& entry = *_handlers[i];
            if (entry.id == 0) continue;
            // Called in place: each entry has a place of its own, which handlers added
            // meanwhile (growing the list) do not move, and none is erased while a raise runs
            // (copying each handler to call it allocated on every raise).
            entry.fn(args...);
        }
        --_raising;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        SubscriptionId id;
        const void* owner;
        Handler fn;
    };
    void Compact() {
        if (_raising == 0) std::erase_if(_handlers, [](const std::unique_ptr<Entry>& e) { return e->id == 0; });
    }
    std::vector<std::unique_ptr<Entry>> _handlers;
    SubscriptionId _nextId = 0;
    int _raising = 0;
};

}  // namespace Engine
