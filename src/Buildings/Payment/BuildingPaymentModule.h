#pragma once
#include "Buildings/Payment/IBuildingPaymentModule.h"
#include "Buildings/Payment/PaymentModule.h"

// Roots the payment modules that buildings own; carries nothing.
class BuildingPaymentModule : public PaymentModule, public virtual IBuildingPaymentModule {};
