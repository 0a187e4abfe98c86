#pragma once

namespace Modules::DesignPatterns::FSMs::Interfaces {

// One state of a state machine.
class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() = 0;
    virtual void Tick() = 0;
    virtual void FixedTick() = 0;
    virtual void LateTick() = 0;
    virtual void Exit() = 0;
};

}  // namespace Modules::DesignPatterns::FSMs::Interfaces
