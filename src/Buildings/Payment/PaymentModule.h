#pragma once
#include "Buildings/Payment/IPaymentModule.h"

// Roots the family of payment modules; carries nothing.
class PaymentModule : public virtual IPaymentModule {};
