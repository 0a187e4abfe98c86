#pragma once
// Serves items by priority number (smallest first) and, within one priority, in the order
// they arrived. Buildings queue waiting creatures with their ECreatureType as priority, so
// the player is always served first and NPCs in arrival order.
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
        if (_count == 0) throw InvalidOperationException("Queue is empty");
        std::vector<T>& head = Head();
        T item = std::move(head.front());
        head.erase(head.begin());
        --_count;
        return item;
    }

    const T& Peek() const {
        if (_count == 0) throw InvalidOperationException("Queue is empty");
        return Head().front();
    }

    // As Peek / Dequeue, but an empty queue gives false and `item` set to T{}.
    bool TryPeek(T& item) const {
        if (_count == 0) {
            item = T{};
            return false;
        }
        item = Peek();
        return true;
    }
    bool TryDequeue(T& item) {
        if (_count == 0) {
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
                --_count;
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (auto& [priority, bucket] : _buckets) bucket.clear();
        _count = 0;
    }

private:
    // The first bucket that holds an item; only called while Count is above 0.
    std::vector<T>& Head() { return HeadOf(*this); }
    const std::vector<T>& Head() const { return HeadOf(*this); }
    template <class Self>
    static auto& HeadOf(Self& self) {
        for (auto& [priority, bucket] : self._buckets)
            if (!bucket.empty()) return bucket;
        throw InvalidOperationException("Queue is empty");
    }

    // A bucket stays once its priority has been used, emptied or not, and keeps its room: the
    // same few priorities (creature types) come and go all the time, and making and freeing a
    // bucket for each allocated on every arrival. Small buckets make taking the front cheap.
    std::map<int, std::vector<T>> _buckets;
    int _count = 0;
};
