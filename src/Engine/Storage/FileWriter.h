#pragma once
// Durable writes of one file on a thread of their own, so the frame never waits for the disk.
// The caller hands over finished bytes; the thread writes them with JsonFile::WriteAtomically
// (write, sync, rotate backups, rename, sync the folder). Only the newest bytes matter: a
// request made while an older one still waits replaces it.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Engine {

class FileWriter {
public:
    struct Status {
        std::uint64_t requested = 0;  // requests made so far
        std::uint64_t finished = 0;   // requests written or failed (replaced ones count as done)
        std::uint64_t attempts = 0;   // writes actually tried
        bool lastOk = true;           // outcome of the newest finished write (true before any)
        std::string why;              // what failed, when it did
        std::string warnings;         // lines about backups or the folder sync of that write
        bool Idle() const { return finished == requested; }
    };

    FileWriter(std::filesystem::path file, int backups);
    // Writes what is still waiting, then stops the thread.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Returns at once; the thread starts with the first request.
    void Request(std::string bytes);
    // Blocks until every request made so far is written (or failed) and returns the status.
    Status Wait();
    Status Current() const;
    // Status::attempts alone, without copying the texts (cheap enough for every frame).
    std::uint64_t Attempts() const;

private:
    void Run();

    const std::filesystem::path _file;
    const int _backups;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::optional<std::string> _waiting;
    Status _status;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace Engine
