#pragma once

namespace MoveMentModles {

// Marks a creature's movement module; the two kinds below say how it finds its way.
class IMovementModule {
public:
    virtual ~IMovementModule() = default;
};

}  // namespace MoveMentModles
