/*
 * Lets a tutorial state be reported to whichever class implements it.
 */
#pragma once
#include "UI/TutorialProcessState.h"

class ITutorialMoudle {
public:
    virtual ~ITutorialMoudle() = default;
    virtual void ComplateThing(TutorialProcessState tutorialProcessState) = 0;
};
