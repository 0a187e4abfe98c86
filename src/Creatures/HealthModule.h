#pragma once

// Base of the health modules.
class HealthModule {
public:
    virtual ~HealthModule() = default;

protected:
    HealthModule() = default;
};
