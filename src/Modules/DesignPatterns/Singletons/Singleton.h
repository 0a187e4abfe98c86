#pragma once
// Singleton base for plain managers (ObjectPoolManager, CurrencyManager, ...):
//
//   class CurrencyManager : public Singleton<CurrencyManager> { ... };
//   CurrencyManager::Instance().AddCurrency(...);
//
// T needs a public parameterless constructor. The first call creates it under the lock;
// the instance then lives for the rest of the run.
#include <atomic>
#include <memory>
#include <mutex>

namespace Modules::DesignPatterns::Singletons {

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (T* existing = _instance.load(std::memory_order_acquire)) return *existing;
        std::lock_guard<std::mutex> guard(_lock);
        if (!_instance.load(std::memory_order_relaxed)) {
            // A throwing constructor leaves the slot empty and the error goes to the caller.
            Storage() = std::make_unique<T>();
            _instance.store(Storage().get(), std::memory_order_release);
        }
        return *_instance.load(std::memory_order_relaxed);
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static std::unique_ptr<T>& Storage() {
        static std::unique_ptr<T> owned;
        return owned;
    }
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex _lock;
};

}  // namespace Modules::DesignPatterns::Singletons
