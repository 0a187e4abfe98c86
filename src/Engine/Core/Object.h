#pragma once
// Base of everything that lives in a scene. Each object carries a liveness token so that
// non-owning references (Ref<T>) can tell when the object behind them has been destroyed.
#include <memory>
#include <string>

namespace Engine {

class Object {
public:
    Object() : _alive(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // True once Destroy() has been asked for; the object still exists until the frame ends.
    bool IsDestroyRequested() const { return _destroyRequested; }
    std::weak_ptr<void> AliveToken() const { return _alive; }

protected:
    friend class SceneManager;
    friend class Scene;
    bool _destroyRequested = false;

private:
    std::shared_ptr<char> _alive;
};

// A non-owning reference that reads as empty once the target object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}   // NOLINT
    Ref(T* p) { Reset(p); }  // NOLINT: assignment from a raw pointer is the common case
    Ref& operator=(T* p) {
        Reset(p);
        return *this;
    }

    void Reset(T* p = nullptr) {
        _ptr = p;
        if (p)
            _token = static_cast<const Object*>(p)->AliveToken();
        else
            _token.reset();
    }
    T* Get() const { return _ptr && !_token.expired() ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* _ptr = nullptr;
    std::weak_ptr<void> _token;
};

}  // namespace Engine
