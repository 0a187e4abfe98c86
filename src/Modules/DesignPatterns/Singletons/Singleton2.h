#pragma once
// Plain singleton for classes with a private constructor (they befriend Singleton2<T>).
namespace Modules::DesignPatterns::Singletons {

template <class T>
class Singleton2 {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

}  // namespace Modules::DesignPatterns::Singletons
