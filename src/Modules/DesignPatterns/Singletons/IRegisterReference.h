#pragma once
// First step of the two-phase set-up: the owner hands over collaborators (factories,
// controllers, data assets, callbacks, keys); the object stores them and builds its own
// modules. Nothing starts here, that is Initialize's job (IInitializable).
//
//   class Kitchen : public IRegisterReference<IItemFactory*>, public IInitializable<> { ... };

namespace Modules::DesignPatterns::Singletons {

template <class... Ts>
class IRegisterReference {
    static_assert(sizeof...(Ts) <= 7, "RegisterReference takes at most seven collaborators");

public:
    virtual ~IRegisterReference() = default;
    virtual void RegisterReference(Ts... instance) = 0;
};

}  // namespace Modules::DesignPatterns::Singletons
