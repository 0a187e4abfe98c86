#pragma once
// For objects that subscribe to events in a step of their own, apart from set-up.

namespace Modules::DesignPatterns::Singletons {

class IRegisterEventListener {
public:
    virtual ~IRegisterEventListener() = default;
    virtual void RegisterEventListener() = 0;
};

}  // namespace Modules::DesignPatterns::Singletons
