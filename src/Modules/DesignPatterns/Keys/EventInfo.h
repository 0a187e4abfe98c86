#pragma once
// One callback of an event hub keyed by event name. The hub keeps callbacks of any arity
// behind the IEventInfo marker and casts back to the form it registered.
#include <functional>
#include <utility>

class IEventInfo {
public:
    virtual ~IEventInfo() = default;
};

template <class... Ts>
class EventInfo : public IEventInfo {
    static_assert(sizeof...(Ts) <= 2, "events carry at most two arguments");

public:
    explicit EventInfo(std::function<void(Ts...)> action) : action(std::move(action)) {}
    std::function<void(Ts...)> action;
};
