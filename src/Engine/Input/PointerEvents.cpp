/*
 * Routes each pointer event to the handlers registered in the current world. A Down goes down the
 * priority order until one handler accepts it and captures that pointer id; later events for the
 * id go straight to that handler until Up or Cancel ends the capture.
 */
#include "Engine/Input/PointerEvents.h"

#include <algorithm>
#include <map>

#include "Engine/Core/World.h"

namespace Engine {

namespace {
struct RouterState {
    std::vector<IPointerHandler*> handlers;
    std::map<int, IPointerHandler*> captured;
    PointerRouter::Monitor monitor;
};
RouterState& State() { return World::Current().State<RouterState>(); }
}  // namespace

void PointerRouter::Add(IPointerHandler* h) {
    auto& v = State().handlers;
    if (std::find(v.begin(), v.end(), h) == v.end()) v.push_back(h);
}

void PointerRouter::Remove(IPointerHandler* h) {
    if (!World::CurrentOrNull()) return;  // no world, no handlers (a content check's probe going)
    std::erase(State().handlers, h);
    // Captures go too, or the next Move would call a handler that may already be destroyed.
    std::erase_if(State().captured, [h](const auto& kv) { return kv.second == h; });
}

void PointerRouter::Reset() {
    auto& s = State();
    s.handlers.clear();
    s.captured.clear();
}

void PointerRouter::SetMonitor(Monitor monitor) { State().monitor = std::move(monitor); }

bool PointerRouter::Dispatch(const PointerEvent& e) {
    auto& s = State();
    if (s.monitor) s.monitor(e);
    // Sorting and looping over a copy lets a handler call Add or Remove while it runs. Equal
    // priorities keep the order in which they were added.
    auto handlers = s.handlers;
    std::stable_sort(handlers.begin(), handlers.end(), [](IPointerHandler* a, IPointerHandler* b) {
        return a->PointerPriority() > b->PointerPriority();
    });
    if (e.phase == PointerPhase::Down) {
        for (IPointerHandler* h : handlers)
            if (h->HandlePointer(e)) {
                s.captured[e.pointerId] = h;
                return true;
            }
        return false;
    }
    auto it = s.captured.find(e.pointerId);
    if (it != s.captured.end()) {
        IPointerHandler* h = it->second;
        // Erased before the call, because the handler may change the captures itself and
        // invalidate the iterator.
        if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel) s.captured.erase(it);
        h->HandlePointer(e);
        return true;
    }
    bool consumed = false;
    // The call stands left of the ||, so every handler gets the event even after one has consumed
    // it.
    for (IPointerHandler* h : handlers) consumed = h->HandlePointer(e) || consumed;
    return consumed;
}

}  // namespace Engine
