#pragma once

// Base of every creature and building stats module.
class StatsModule {
public:
    virtual ~StatsModule() = default;

protected:
    float movementSpeed = 0.f;
};
