/*
 * Passes finished bytes from callers to one writer thread through a single slot; _mutex guards the
 * slot, the status and the stop flag. Request fills the slot and signals _wake, Run empties it,
 * writes, and signals _done, on which Wait sleeps. Idle means finished equals requested, so a
 * request must be counted as finished exactly once, whether it was written, failed or was
 * replaced.
 */
#include "Engine/Storage/FileWriter.h"

#include "Engine/Storage/JsonFile.h"

namespace Engine {

FileWriter::FileWriter(std::filesystem::path file, int backups) : _file(std::move(file)), _backups(backups) {}

FileWriter::~FileWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
}

void FileWriter::Request(std::string bytes) {
    {
        std::lock_guard lock(_mutex);
        if (_waiting) ++_status.finished;  // replaced before it was started: nothing to write
        _waiting = std::move(bytes);
        ++_status.requested;
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    }
    _wake.notify_one();
}

FileWriter::Status FileWriter::Wait() {
    std::unique_lock lock(_mutex);
    _done.wait(lock, [this] { return _status.Idle(); });
    return _status;
}

FileWriter::Status FileWriter::Current() const {
    std::lock_guard lock(_mutex);
    return _status;
}

std::uint64_t FileWriter::Attempts() const {
    std::lock_guard lock(_mutex);
    return _status.attempts;
}

void FileWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _waiting.has_value() || _stopping; });
        if (!_waiting) return;  // stopping with nothing left to write
        std::string bytes = std::move(*_waiting);
        _waiting.reset();
        // With the lock released, Request can fill the slot during a slow write; finished then
        // stays behind requested, so Wait sleeps until that newer write ends too.
        lock.unlock();

        std::string why, warnings;
        const bool ok = JsonFile::WriteAtomically(_file, bytes, _backups, why, &warnings);

        lock.lock();
        ++_status.finished;
        ++_status.attempts;
        _status.lastOk = ok;
        _status.why = ok ? std::string() : std::move(why);
        _status.warnings = std::move(warnings);
        _done.notify_all();
    }
}

}  // namespace Engine
