#pragma once
// Singleton base for plain classes whose constructor is private (AssetsManager). The class
// befriends its base so that Instance() may call the constructor:
//
//   class AssetsManager : public Singleton2<AssetsManager> {
//       friend class Singleton2<AssetsManager>;
//       AssetsManager() = default;
//   };
//
// No lock: it is only ever reached from the main thread.
#include <memory>

namespace Modules::DesignPatterns::Singletons {

template <class T>
class Singleton2 {
public:
    static T& Instance() {
        if (!instance) instance.reset(new T());  // make_unique cannot reach a private constructor
        return *instance;
    }

protected:
    Singleton2() = default;
    ~Singleton2() = default;
    Singleton2(const Singleton2&) = delete;
    Singleton2& operator=(const Singleton2&) = delete;

private:
    static inline std::unique_ptr<T> instance;
};

}  // namespace Modules::DesignPatterns::Singletons
