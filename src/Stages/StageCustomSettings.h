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

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "StageLevel", StageLevel);
        Engine::Field(v, "materialMappings", materialMappings);
        Engine::Field(v, "MaxGuestCount", MaxGuestCount, Engine::AtLeast(0));
        Engine::Field(v, "activeStatusSettings", activeStatusSettings);
    }
};
