#pragma once
#include "Buildings/Trade/IPaymentZone.h"

// The desk's zone where guests queue to pay.
class INPCPaymentZone : public virtual IPaymentZone {};
