#pragma once
// Holds every write of the storage code inside its sync step until released (or 10 s pass,
// so code that writes on the caller's thread fails a test instead of hanging it).
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string_view>

#include "Engine/Storage/JsonFile.h"

namespace StorageTest {

class SlowDisk {
public:
    SlowDisk() {
        Engine::JsonFile::SetFaultHookForTests([this](std::string_view step) {
            if (step != "sync") return false;
            std::unique_lock lock(_mutex);
            ++_entered;
            _changed.notify_all();
            _changed.wait_for(lock, std::chrono::seconds(10), [this] { return _released; });
            return false;
        });
    }
    ~SlowDisk() {
        Release();
        Engine::JsonFile::SetFaultHookForTests({});
    }
    SlowDisk(const SlowDisk&) = delete;
    SlowDisk& operator=(const SlowDisk&) = delete;

    // True once `count` writes have reached the sync.
    bool WaitUntilWriting(int count) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(10), [&] { return _entered >= count; });
    }
    void Release() {
        std::lock_guard lock(_mutex);
        _released = true;
        _changed.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    int _entered = 0;
    bool _released = false;
};

}  // namespace StorageTest
