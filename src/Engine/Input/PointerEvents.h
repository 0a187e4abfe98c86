#pragma once
// Pointer (mouse and touch) events in screen space: logical pixels of the portrait layout,
// origin top-left, y down. The window turns SDL's mouse and finger events into these and
// hands them to the router; the canvas sees them first, the joystick gets what it leaves.
#include <functional>
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
    int pointerId = 0;  // 0 the mouse, 1+ fingers
    PointerPhase phase = PointerPhase::Down;
    Vector2 position;
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    // Higher priority sees events first (canvas 100, joystick 0).
    virtual int PointerPriority() const = 0;
    // Return true on Down to capture the pointer: its Move/Up/Cancel then go only to this
    // handler. Move/Up of pointers nobody captured are offered to everybody.
    virtual bool HandlePointer(const PointerEvent& e) = 0;
};

// The current world's handlers (each world routes its own pointers).
class PointerRouter {
public:
    static void Add(IPointerHandler* handler);
    static void Remove(IPointerHandler* handler);
    // Returns true when a handler consumed the event.
    static bool Dispatch(const PointerEvent& e);
    static void Reset();
    // Sees every event before any handler does, captured or not (a recording of the run's
    // input). One per world; an empty function removes it. Reset keeps it.
    using Monitor = std::function<void(const PointerEvent&)>;
    static void SetMonitor(Monitor monitor);
};

}  // namespace Engine
