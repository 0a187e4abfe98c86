#pragma once

// Seconds between two payments the desk takes while this creature serves it.
class IPaymentProperty {
public:
    virtual ~IPaymentProperty() = default;
    virtual float PaymentDelay() const = 0;
};
