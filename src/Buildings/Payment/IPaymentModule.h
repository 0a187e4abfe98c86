#pragma once

// Roots the family of payment modules.
class IPaymentModule {
public:
    virtual ~IPaymentModule() = default;
};
