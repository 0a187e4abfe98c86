#pragma once
// Runs started routines once per frame (after Update, before LateUpdate). Each routine
// belongs to a host component; when the host is disabled or destroyed its routines stop.
#include <cstdint>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Routines/Routine.h"

namespace Engine {

class Component;
class RoutineScheduler;

// What StartCoroutine returns. Stopping a finished or already stopped routine is harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool Valid() const { return _id != 0; }
    uint64_t Id() const { return _id; }
    bool operator==(const RoutineHandle&) const = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(RoutineScheduler* s, uint64_t id) : _scheduler(s), _id(id) {}
    RoutineScheduler* _scheduler = nullptr;
    uint64_t _id = 0;
};

class RoutineScheduler {
public:
    // Runs the routine at once up to its first wait; returns an empty handle when it
    // finished within that first run.
    RoutineHandle Start(Component* host, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* host);
    bool IsRunning(const RoutineHandle& handle) const;
    // Resumes every routine whose wait is over (the frame loop's routine step).
    void Tick();
    size_t RunningCount() const;
    void Clear() { _entries.clear(); }

private:
    struct Entry {
        uint64_t id;
        const Component* host;
        Ref<Component> hostRef;
        Routine routine;
        bool stopped = false;
    };
    bool StepEntry(Entry& e);
    std::vector<Entry> _entries;
    uint64_t _nextId = 1;
    bool _ticking = false;
};

}  // namespace Engine
