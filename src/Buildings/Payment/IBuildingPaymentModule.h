#pragma once
#include "Buildings/Payment/IPaymentModule.h"

// A payment module that a building owns.
class IBuildingPaymentModule : public virtual IPaymentModule {};
