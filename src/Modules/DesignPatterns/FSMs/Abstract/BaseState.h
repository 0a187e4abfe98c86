#pragma once
#include "Modules/DesignPatterns/FSMs/Interfaces/IState.h"

namespace Engine {
class Animator;
}

namespace Modules::DesignPatterns::FSMs::Abstract {

// A state that drives an animator; which animator is the concrete state's business.
class BaseState : public Interfaces::IState {
public:
    void Enter() override = 0;
    void Tick() override = 0;
    void FixedTick() override = 0;
    void LateTick() override = 0;
    void Exit() override = 0;

protected:
    virtual Engine::Animator* Animator() const = 0;  // may be empty
};

}  // namespace Modules::DesignPatterns::FSMs::Abstract
