#pragma once
// The tuning of one stage, set on its stage root.
#include <vector>

#include "Engine/Core/Reflect.h"
#include "Stages/ActiveStatusSettings.h"

struct StageCustomSettings {
    int StageLevel = 1;
    // The material mappings for the item factory join this record with the items.
    // Passed on to the village zone; its guest cap is its own.
    int MaxGuestCount = 0;
    std::vector<ActiveStatusSettings> activeStatusSettings;  // in unlock order

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "StageLevel", StageLevel);
        Engine::Field(v, "MaxGuestCount", MaxGuestCount);
        Engine::Field(v, "activeStatusSettings", activeStatusSettings);
    }
};
