#pragma once
// The tuning of one stage, set on its stage root.
#include <vector>

#include "Engine/Core/Reflect.h"
#include "Items/MaterialMapping.h"
#include "Stages/ActiveStatusSettings.h"

struct StageCustomSettings {
    int StageLevel = 1;
    // Which fruit each material letter shows as on this stage; handed to the item factory.
    std::vector<MaterialMapping> materialMappings;
    // Passed on to the village zone; its guest cap is its own.
    int MaxGuestCount = 0;
    std::vector<ActiveStatusSettings> activeStatusSettings;  // in unlock order
    // How many of the list's pads not yet open are on offer at once (priced and payable), the
    // first ones in list order; the rest wait as quiet locked plots. One keeps every coin
    // going where the list means it to (content/README.md says why).
    int OnOfferAtOnce = 1;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "StageLevel", StageLevel);
        Engine::Field(v, "materialMappings", materialMappings);
        Engine::Field(v, "MaxGuestCount", MaxGuestCount, Engine::AtLeast(0));
        Engine::Field(v, "activeStatusSettings", activeStatusSettings);
        Engine::Field(v, "OnOfferAtOnce", OnOfferAtOnce, Engine::AtLeast(1));
    }
};
