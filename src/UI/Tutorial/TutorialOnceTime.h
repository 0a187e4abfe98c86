#pragma once
// One tutorial step, as content lists it: the event that completes it and the key of what it
// must happen to (`target`: "KitchenA_A" for the apple kitchen's opening; empty: any), the
// sentences the speech bubble shows while it is current, and where the hand points. `handPlace` names a
// place of the stage ("KitchenA_A/unlock", the buildings' and hunting zones' named places);
// while it can be found the hand points there (at the zone's unlock pad while the zone is still
// locked), else at `handPosition`.
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Core/Reflect.h"
#include "UI/TutorialProcessState.h"

struct TutorialOnceTime {
    TutorialProcessState processState = TutorialProcessState::None;
    std::string target;
    std::vector<std::string> talk;
    Engine::Vector3 handPosition{};
    std::string handPlace;

    // Whether a report completes this step: its event, and its target when it names one.
    bool CompletedBy(TutorialProcessState state, const std::string& key) const {
        return state == processState && (target.empty() || key == target);
    }

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "processState", processState);
        Engine::Field(v, "target", target);
        Engine::Field(v, "talk", talk);
        Engine::Field(v, "handPosition", handPosition);
        Engine::Field(v, "handPlace", handPlace);
    }
};

// The steps in order.
struct TutorialSetting {
    std::vector<TutorialOnceTime> tutorialOnceTimes;

    void Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "tutorialOnceTimes", tutorialOnceTimes); }
};
