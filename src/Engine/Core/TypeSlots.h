#pragma once
// One value of each type, made on first use and destroyed with its holder, newest first. The
// world keeps the state of its smaller services in one; a content set keeps the catalogs its
// files define (sprites, sounds, layer names) in another (see Catalogs).
#include <cstddef>
#include <vector>

namespace Engine {

namespace detail {
std::size_t NextTypeSlot();
// A small number per type, handed out once: slots are found by index, not by a search.
template <class T>
std::size_t TypeSlotOf() {
    static const std::size_t slot = NextTypeSlot();
    return slot;
}
}  // namespace detail

class TypeSlots {
public:
    TypeSlots() = default;
    ~TypeSlots() { Clear(); }
    TypeSlots(const TypeSlots&) = delete;
    TypeSlots& operator=(const TypeSlots&) = delete;

    template <class T>
    T& Get() {
        const std::size_t i = detail::TypeSlotOf<T>();
        if (i >= _slots.size()) _slots.resize(i + 1);
        Slot& slot = _slots[i];
        if (!slot.value) {
            slot.value = new T();
            slot.destroy = [](void* p) { delete static_cast<T*>(p); };
            _made.push_back(i);
        }
        return *static_cast<T*>(slot.value);
    }
    // Null while nothing of that type was made.
    template <class T>
    const T* Find() const {
        const std::size_t i = detail::TypeSlotOf<T>();
        return i < _slots.size() ? static_cast<const T*>(_slots[i].value) : nullptr;
    }
    // Destroys every value, newest first.
    void Clear();

private:
    struct Slot {
        void* value = nullptr;
        void (*destroy)(void*) = nullptr;
    };
    std::vector<Slot> _slots;
    std::vector<std::size_t> _made;  // creation order
};

// What one content set defines for the systems that read its files: one catalog of each kind
// (SpriteCatalog, SoundBank, LayerTable, ...). The world looks names up in its content's.
class Catalogs final : public TypeSlots {};

}  // namespace Engine
