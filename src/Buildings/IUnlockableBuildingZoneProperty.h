#pragma once
// A building that is bought with gold: a kitchen or a stand.
#include "Buildings/IBuildingZone.h"
#include "Buildings/Unlock/IUnlockZoneProperty.h"

class IUnlockableBuildingZoneProperty : public virtual IBuildingZone, public virtual IUnlockZoneProperty {};
