#pragma once
#include "Modules/DesignPatterns/FSMs/Interfaces/IState.h"

namespace Modules::DesignPatterns::FSMs::Abstract {

// Holds the current state (not owned) and forwards the frame callbacks to it.
class BaseStateMachine {
public:
    virtual ~BaseStateMachine() = default;

    // Exit the current state, switch, enter the new one. Changing to the current state runs
    // its Exit and Enter again; an empty state leaves the machine without one.
    void ChangeState(Interfaces::IState* newState) {
        if (_currentState) _currentState->Exit();
        _currentState = newState;
        if (_currentState) _currentState->Enter();
    }
    void Tick() {
        if (_currentState) _currentState->Tick();
    }
    void FixedTick() {
        if (_currentState) _currentState->FixedTick();
    }
    void LateTick() {
        if (_currentState) _currentState->LateTick();
    }
    Interfaces::IState* CurrentState() const { return _currentState; }

protected:
    BaseStateMachine() = default;

private:
    Interfaces::IState* _currentState = nullptr;
};

}  // namespace Modules::DesignPatterns::FSMs::Abstract
