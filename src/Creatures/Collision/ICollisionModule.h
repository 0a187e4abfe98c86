#pragma once
// What every creature's collision module is: the part that turns trigger contacts into zone
// events for its owner.
class ICollisionModule {
public:
    virtual ~ICollisionModule() = default;
};
