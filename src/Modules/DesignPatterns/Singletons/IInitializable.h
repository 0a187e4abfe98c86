#pragma once
// Second step of the two-phase set-up, always after RegisterReference: sets initial values,
// spawns, subscribes and starts routines. Pooled objects get it each time they are lent,
// with per-use arguments.

namespace Modules::DesignPatterns::Singletons {

template <class... Ts>
class IInitializable {
    static_assert(sizeof...(Ts) <= 5, "Initialize takes at most five arguments");

public:
    virtual ~IInitializable() = default;
    virtual void Initialize(Ts... instance) = 0;
};

}  // namespace Modules::DesignPatterns::Singletons
