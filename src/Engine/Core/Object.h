#pragma once
// Base of everything that lives in a scene. Each object carries a liveness token so that
// non-owning references (Ref<T>) can tell when the object behind them has been destroyed.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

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

// Where a handle reads whether its target still lives: an Object's own token; a type that
// answers for its token itself (a transform answers with its object's); otherwise the Object
// behind an interface (ICreature, IItemFactory ...), found from the implementing class.
template <class T>
std::weak_ptr<void> LivenessTokenOf(const T* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<const Object*>(p)->AliveToken();
    } else if constexpr (requires { p->AliveToken(); }) {
        return p->AliveToken();
    } else {
        static_assert(std::is_polymorphic_v<T>, "a Ref to a plain part takes its owner: Ref(part, owner)");
        const auto* object = dynamic_cast<const Object*>(p);
        if (!object)
            throw std::logic_error(
                "Ref: the object behind this interface is no Engine::Object, so nothing tells "
                "when it goes; hand over its owner with Ref(part, owner)");
        return object->AliveToken();
    }
}

// A non-owning reference that reads as empty once the target object is destroyed. Every
// reference kept past the current call is one of these: to a component, a scene object, a
// transform, an interface implemented by either, or (with its owner) a part an object keeps.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}   // NOLINT
    Ref(T* p) { Reset(p); }  // NOLINT: assignment from a raw pointer is the common case
    // A part (a module, a factory) that lives exactly as long as `owner` keeps it.
    Ref(T* p, const Object& owner) : _ptr(p) {
        if (p) _token = owner.AliveToken();
    }
    // From a handle to a derived type (or to the same type without const): the same target.
    template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other)  // NOLINT
        : _ptr(other.Get()), _token(other.Token()) {}

    Ref& operator=(T* p) {
        Reset(p);
        return *this;
    }

    void Reset(T* p = nullptr) {
        _ptr = p;
        if (p)
            _token = LivenessTokenOf(p);
        else
            _token.reset();
    }
    T* Get() const { return _ptr && !_token.expired() ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* p) const { return Get() == p; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    std::weak_ptr<void> Token() const { return _token; }

private:
    T* _ptr = nullptr;
    std::weak_ptr<void> _token;
};

}  // namespace Engine
