#pragma once
// Serves items by priority number (smallest first) and, within one priority, in the order
// they arrived. Buildings queue waiting creatures with their ECreatureType as priority, so
// the player is always served first and NPCs in arrival order.
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(const std::string& what) : std::logic_error(what) {}
};

template <class T>
class PriorityQueue {
public:
    int Count() const { return _count; }

    void Enqueue(T item, int priority) {
        _buckets[priority].push_back(std::move(item));
        ++_count;
    }

    T Dequeue() {
        if (_buckets.empty()) throw InvalidOperationException("Queue is empty");
        auto head = _buckets.begin();
        T item = std::move(head->second.front());
        head->second.pop_front();
        if (head->second.empty()) _buckets.erase(head);
        --_count;
        return item;
    }

    const T& Peek() const {
        if (_buckets.empty()) throw InvalidOperationException("Queue is empty");
        return _buckets.begin()->second.front();
    }

    // As Peek / Dequeue, but an empty queue gives false and `item` set to T{}.
    bool TryPeek(T& item) const {
        if (_buckets.empty()) {
            item = T{};
            return false;
        }
        item = Peek();
        return true;
    }
    bool TryDequeue(T& item) {
        if (_buckets.empty()) {
            item = T{};
            return false;
        }
        item = Dequeue();
        return true;
    }

    bool Contains(const T& item) const {
        for (const auto& [priority, bucket] : _buckets)
            for (const T& held : bucket)
                if (held == item) return true;
        return false;
    }

    // Takes out the first matching entry of the lowest priority that holds one. Only that
    // one entry goes, so Count stays true even if an item was queued twice.
    bool Remove(const T& item) {
        for (auto it = _buckets.begin(); it != _buckets.end(); ++it) {
            auto& bucket = it->second;
            for (auto at = bucket.begin(); at != bucket.end(); ++at) {
                if (!(*at == item)) continue;
                bucket.erase(at);
                if (bucket.empty()) _buckets.erase(it);
                --_count;
                return true;
            }
        }
        return false;
    }

    void Clear() {
        _buckets.clear();
        _count = 0;
    }

private:
    std::map<int, std::deque<T>> _buckets;  // only priorities that hold items
    int _count = 0;
};
