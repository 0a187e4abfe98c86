#pragma once
#include "Creatures/ICreature.h"

// A non-player character; guests and delivery men.
class INPC : public virtual ICreature {};
