#pragma once
// Plain singleton created on first use.
namespace Modules::DesignPatterns::Singletons {

template <class T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

}  // namespace Modules::DesignPatterns::Singletons
