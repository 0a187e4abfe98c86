/*
 * Keeps started routines in a list and steps each one from Start and then from Tick. While a
 * routine runs it is moved out of its entry, because its code may call back into the scheduler and
 * make the list reallocate. Stopping just flags an entry; Tick erases the flagged ones after its
 * loop, so indexes stay steady while it runs.
 */
#include "Engine/Routines/RoutineScheduler.h"

#include <algorithm>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"

namespace Engine {

bool RoutineScheduler::StepEntry(Entry& e) {
    return e.routine.Step(Time::Now(), Time::UnscaledTime(), Time::FrameCount());
}

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine) {
    // Ids begin at 1, so the empty handle returned here, with id 0, matches no entry.
    if (!routine.Valid() || routine.Done()) return {};
    uint64_t id = _nextId++;
    _entries.push_back(Entry{id, host, Ref<Component>(host), std::move(routine)});
    // Run synchronously to the first wait. The vector may grow while it runs, so work on the
    // routine through a moved-out copy and put it back.
    Routine r = std::move(_entries.back().routine);
    bool alive = false;
    try {
        alive = r.Step(Time::Now(), Time::UnscaledTime(), Time::FrameCount());
    } catch (...) {
        // Looked up by id again, since the step may have added or erased entries and left older
        // iterators invalid. The failed entry is flagged and goes with a later Tick.
        auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& x) { return x.id == id; });
        if (it != _entries.end()) it->stopped = true;
        throw;
    }
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& x) { return x.id == id; });
    if (it == _entries.end()) return {};
    // The routine may have been stopped during its own first run; it then counts as finished even
    // if it is waiting.
    if (!alive || it->stopped) {
        // Erasing during a Tick would shift later entries under its index and skip one, so there
        // the entry is only flagged.
        if (!_ticking)
            _entries.erase(it);
        else
            it->stopped = true;
        return {};
    }
    it->routine = std::move(r);
    return RoutineHandle(this, id);
}

// A routine that stops itself still runs on to its next wait and is not resumed after that.
void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!handle.Valid() || handle._scheduler != this) return;
    for (auto& e : _entries)
        if (e.id == handle._id) e.stopped = true;
}

// Compares host addresses without dereferencing them.
void RoutineScheduler::StopAll(const Component* host) {
    for (auto& e : _entries)
        if (e.host == host) e.stopped = true;
}

// False for a routine asking about itself, as its entry is empty while it is being stepped.
bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    if (!handle.Valid() || handle._scheduler != this) return false;
    for (const auto& e : _entries)
        if (e.id == handle._id) return !e.stopped && !e.routine.Done();
    return false;
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(),
                                             [](const Entry& e) { return !e.stopped && !e.routine.Done(); }));
}

void RoutineScheduler::Tick() {
    _ticking = true;
    // Routines started during this tick wait for the next one (they already ran once).
    size_t count = _entries.size();
    for (size_t i = 0; i < count && i < _entries.size(); ++i) {
        if (_entries[i].stopped) continue;
        if (!_entries[i].hostRef) {
            _entries[i].stopped = true;
            continue;
        }
        Routine r = std::move(_entries[i].routine);
        bool alive;
        try {
            alive = r.Step(Time::Now(), Time::UnscaledTime(), Time::FrameCount());
        } catch (...) {
            // An error ends this tick early: later entries are not stepped, and flagged ones stay
            // until a Tick completes.
            _entries[i].stopped = true;
            _ticking = false;
            throw;
        }
        // Put back even when finished; the erase below then destroys it.
        _entries[i].routine = std::move(r);
        if (!alive) _entries[i].stopped = true;
    }
    _ticking = false;
    std::erase_if(_entries, [](const Entry& e) { return e.stopped; });
}

}  // namespace Engine
