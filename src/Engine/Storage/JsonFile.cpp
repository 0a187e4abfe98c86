/*
 * Reads, copies and replaces whole files through POSIX calls, and turns failures into text that
 * callers can show. Reading goes from an lstat of the name to an open that refuses links, then to
 * a bounded read, a depth check, the parse and the caller's validator. Writing fills a new
 * temporary file, syncs it, rotates the backups and only then renames it over the live name. The
 * helpers pass failure causes along in errno, so it has to be read before another system call can
 * change it. The fault hook is shared by all threads and is guarded by a mutex.
 */
#include "Engine/Storage/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <mutex>
#include <utility>
#include <vector>

#include "Engine/Core/Log.h"

namespace Engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::mutex& FaultHookMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hands out a reference to the one shared hook, so hold FaultHookMutex for as long as the
// reference is used.
JsonFile::FaultHook& InstalledFaultHook() {
    static JsonFile::FaultHook hook;
    return hook;
}

bool InjectedFault(std::string_view step) {
    JsonFile::FaultHook hook;
    {
        std::lock_guard lock(FaultHookMutex());
        // Copied under the lock and called after it is released. A hook that itself calls
        // SetFaultHookForTests would otherwise lock the same non-recursive mutex twice.
        hook = InstalledFaultHook();
    }
    if (hook && hook(step)) {
        // Callers build their message from errno, so an injected fault takes the same path as a
        // real one. "read save.json" gives EACCES, which OpenRegular does not mistake for a
        // missing file; "write" gives ENOSPC, which WriteAll does not retry.
        errno = step.rfind("read ", 0) == 0 ? EACCES : ENOSPC;
        return true;
    }
    return false;
}

std::string ErrnoText() { return std::strerror(errno); }

bool SyncFolder(const fs::path& folder) {
    // A bare name such as "save.json" has an empty parent path, which stands for the current
    // folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// What stands under a name, links not followed: nothing (false), or its mode.
bool LookAt(const fs::path& file, mode_t& mode) {
    struct stat st {};
    // On false, errno still holds the lstat error; OpenRegular and Exists need it to tell a free
    // name from one that cannot be examined.
    if (::lstat(file.c_str(), &st) != 0) return false;
    mode = st.st_mode;
    return true;
}

std::string KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string NotOursText(mode_t mode) { return "is " + KindOf(mode) + ", not a file of the game's own"; }

// Opens a regular file for reading without following a link and without waiting on a FIFO;
// -1 with `why` set (and `notOurs` for anything but a missing file).
int OpenRegular(const fs::path& file, std::string& why, bool& notOurs, bool& missing) {
    notOurs = missing = false;
    mode_t mode = 0;
    if (!LookAt(file, mode)) {
        // ENOTDIR means that a parent in the path is no folder: with a plain file "a", nothing can
        // exist at "a/b", so it counts as missing too.
        missing = errno == ENOENT || errno == ENOTDIR;
        notOurs = !missing;
        why = "cannot be looked at (" + ErrnoText() + ")";
        return -1;
    }
    // Checked before the open, because merely opening a FIFO or a device can have effects of its
    // own.
    if (!S_ISREG(mode)) {
        notOurs = true;
        why = NotOursText(mode);
        return -1;
    }
    // The name can change after the lstat, so the flags repeat the protection: O_NOFOLLOW fails on
    // a link and O_NONBLOCK keeps a FIFO from stalling the open.
    const int fd = InjectedFault("read " + file.string()) ? -1
                                                          : ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A file that vanished between the lstat and the open is simply missing.
        missing = errno == ENOENT;
        notOurs = !missing;
        // With O_NOFOLLOW, a link as the last part of the path is reported as ELOOP.
        why = errno == ELOOP ? NotOursText(S_IFLNK) : "cannot be read (" + ErrnoText() + ")";
        return -1;
    }
    // Swapped for something else since it was looked at.
    struct stat st {};
    // fstat examines the opened descriptor and not the name, so a later swap of the name cannot
    // change the answer.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        notOurs = true;
        why = NotOursText(st.st_mode);
        ::close(fd);
        return -1;
    }
    return fd;
}

// Why the game may not move or replace what stands under the name: empty when the name is
// free or holds a regular file the game can read (one of its own, which it could keep).
std::string Refusal(const fs::path& file) {
    bool notOurs = false, missing = false;
    std::string why;
    // Really opens the file, since a regular file without read permission must be refused as well.
    // A refusal reads like "save.json is a symbolic link, not a file of the game's own".
    const int fd = OpenRegular(file, why, notOurs, missing);
    if (fd >= 0) ::close(fd);
    return fd >= 0 || missing ? std::string() : file.filename().string() + " " + why;
}

std::string TimeStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// The stamp only counts whole seconds, so a second file set aside within the same second gets "-2"
// after it, the next one "-3".
fs::path FreeAsideName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + TimeStamp();
    fs::path target = base;
    for (int n = 2; JsonFile::Exists(target); ++n) target = base + "-" + std::to_string(n);
    return target;
}

// Writes all of `bytes` to `fd`; false with errno set.
bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than offered. If 4 of 10 bytes go out, the next round starts
        // at byte 4 with 6 left.
        ssize_t n = InjectedFault("write") ? -1 : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // An interrupted call wrote nothing, so the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Stops the parse as soon as the nesting passes the limit, before any value is built, so a
// hostile file costs one quick pass and no stack.
class DepthLimit : public nlohmann::json_sax<json> {
public:
    // sax_parse returns false for bad syntax and for a stop by this class alike; the flag tells
    // ReadObject which reason to give.
    bool tooDeep = false;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // With MaxDepth at 64, 63 nested containers pass and the opening of a 64th ends the parse.
    bool Enter() {
        // A container holding a scalar is two levels deep; refuse before the scalar's level
        // would pass the limit.
        if (++_depth >= JsonFile::MaxDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    }
    // Closing a container gives its level back, so siblings do not add up: "[[],[]]" reaches depth
    // 2, not 3.
    bool Leave() {
        --_depth;
        return true;
    }
    int _depth = 0;
};

// Non-finite numbers replaced by 0, each logged; walked with an explicit stack.
void ReplaceNonFinite(json& root, std::string_view fileLabel, std::string_view at) {
    // Each entry pairs a node with its path from the file's root. The pointers stay valid because
    // the walk only overwrites numbers in place and never adds or removes elements.
    std::vector<std::pair<json*, std::string>> stack{{&root, std::string(at)}};
    while (!stack.empty()) {
        // Taken out by value before the pop, since the later emplace_back calls may reallocate the
        // stack.
        auto [node, where] = std::move(stack.back());
        stack.pop_back();
        if (node->is_number_float()) {
            if (!std::isfinite(node->get<double>())) {
                // In {"a":[1,NaN]} with an empty `at`, the logged path is "/a/1".
                Log::Warning(std::string(fileLabel) + ": " + (where.empty() ? "/" : where) +
                             " is not a finite number; stored as 0");
                *node = 0;
            }
        } else if (node->is_object()) {
            for (auto& [key, value] : node->items()) stack.emplace_back(&value, where + "/" + key);
        } else if (node->is_array()) {
            for (size_t i = 0; i < node->size(); ++i) stack.emplace_back(&(*node)[i], where + "/" + std::to_string(i));
        }
    }
}

// Depth of `root` (a scalar is 1) and whether it holds a non-finite number.
std::pair<int, bool> Survey(const json& root) {
    // For {"a":[1]} the object is level 1, the array 2 and the number 3, so the depth is 3. An
    // empty container counts as one level.
    int deepest = 0;
    bool nonFinite = false;
    std::vector<std::pair<const json*, int>> stack{{&root, 1}};
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, depth);
        if (node->is_number_float() && !std::isfinite(node->get<double>())) nonFinite = true;
        if (node->is_structured())
            for (const auto& value : *node) stack.emplace_back(&value, depth + 1);
    }
    return {deepest, nonFinite};
}

}  // namespace

void JsonFile::SetFaultHookForTests(FaultHook hook) {
    // An empty hook switches injection off, because InjectedFault tests the hook before calling
    // it.
    std::lock_guard lock(FaultHookMutex());
    InstalledFaultHook() = std::move(hook);
}

std::optional<std::string> JsonFile::ReadBytes(const fs::path& file, std::string& why, bool* notOurs,
                                              std::size_t limit) {
    bool foreign = false, missing = false;
    if (notOurs) *notOurs = false;
    const int fd = OpenRegular(file, why, foreign, missing);
    if (fd < 0) {
        if (notOurs) *notOurs = foreign;
        if (missing) why = "is missing";
        return std::nullopt;
    }
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = "cannot be read (" + ErrnoText() + ")";
            // A failing read says nothing about the content, so ReadObject reports NotOurs here
            // and not Broken, which would allow the file to be moved aside.
            if (notOurs) *notOurs = true;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // Tested before the append, so `bytes` never grows past the limit; a file of exactly
        // `limit` bytes is accepted.
        if (bytes.size() + static_cast<size_t>(n) > limit) {
            why = "is larger than " + std::to_string(limit >> 20) + " MiB";
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool JsonFile::Exists(const fs::path& file) {
    mode_t mode = 0;
    // A name that cannot be examined, for example for lack of permission, counts as taken. Only a
    // clear "nothing there" makes it free.
    return LookAt(file, mode) || (errno != ENOENT && errno != ENOTDIR);
}

bool JsonFile::IsRegularFile(const fs::path& file) {
    mode_t mode = 0;
    return LookAt(file, mode) && S_ISREG(mode);
}

JsonFile::Reading JsonFile::ReadObject(const fs::path& file, const Validator& validate) {
    Reading r;
    bool notOurs = false;
    std::optional<std::string> text = ReadBytes(file, r.why, &notOurs);
    if (!text) {
        // Without notOurs, ReadBytes failed because the file is missing or too large; Exists
        // separates the two.
        r.found = notOurs ? Found::NotOurs : Exists(file) ? Found::Broken : Found::Missing;
        return r;
    }
    // Every return from here until the checks are over leaves the result at Broken with its reason
    // in `why`.
    r.found = Found::Broken;
    if (text->empty()) {
        r.why = "is empty";
        return r;
    }
    DepthLimit limit;
    if (!json::sax_parse(*text, &limit)) {
        r.why = limit.tooDeep ? "is nested deeper than " + std::to_string(MaxDepth) + " levels" : "is not valid JSON";
        return r;
    }
    // With exceptions off, a failed parse gives a discarded value, which has to be tested before
    // use.
    json root = json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        r.why = "is not valid JSON";
        return r;
    }
    if (!root.is_object()) {
        r.why = "does not hold a JSON object";
        return r;
    }
    if (validate) {
        std::string reason;
        if (!validate(root, reason)) {
            r.why = reason.empty() ? "was rejected" : reason;
            return r;
        }
    }
    r.found = Found::Object;
    r.root = std::move(root);
    return r;
}

fs::path JsonFile::SetAside(const fs::path& file) {
    // rename would move a link or a folder just as readily, so the kind is checked first.
    if (!IsRegularFile(file)) {
        Log::Error("could not keep aside " + file.string() + ": it is no regular file");
        return {};
    }
    fs::path target = FreeAsideName(file);
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        Log::Error("could not keep aside " + file.string() + ": " + ec.message());
        return {};
    }
    // The result is ignored: the rename has already happened, and the caller needs the new path
    // either way.
    SyncFolder(file.parent_path());
    return target;
}

fs::path JsonFile::CopyAside(const fs::path& file) {
    fs::path target = FreeAsideName(file);
    std::string why;
    if (!CopyFile(file, target, why)) {
        Log::Error("could not keep a copy of " + file.string() + ": " + why);
        return {};
    }
    SyncFolder(file.parent_path());
    return target;
}

bool JsonFile::CopyFile(const fs::path& from, const fs::path& to, std::string& why) {
    bool notOurs = false, missing = false;
    const int in = OpenRegular(from, why, notOurs, missing);
    if (in < 0) return false;
    // O_EXCL makes a taken name an error, even if a link holds it, so an existing file is never
    // overwritten.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0) {
        why = "cannot create " + to.filename().string() + " (" + ErrnoText() + ")";
        ::close(in);
        return false;
    }
    bool ok = true;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(in, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) break;
        // The order matters: a negative n ends the test before it could be cast to a huge length
        // for WriteAll.
        if (n < 0 || !WriteAll(out, std::string_view(chunk, static_cast<size_t>(n)))) {
            why = std::string(n < 0 ? "cannot read " + from.filename().string() : "cannot write " + to.filename().string()) +
                  " (" + ErrnoText() + ")";
            ok = false;
            break;
        }
    }
    if (ok && ::fsync(out) != 0) {
        why = "cannot sync " + to.filename().string() + " (" + ErrnoText() + ")";
        ok = false;
    }
    ::close(in);
    // Closed even after an earlier failure, but then the first reason in `why` is kept.
    if (::close(out) != 0 && ok) {
        why = "cannot close " + to.filename().string() + " (" + ErrnoText() + ")";
        ok = false;
    }
    // A copy cut short (a full disk) would pass for the whole file.
    if (!ok) ::unlink(to.c_str());
    return ok;
}

fs::path JsonFile::BackupPath(const fs::path& file, int generation) {
    return file.string() + (generation <= 1 ? std::string(".bak") : ".bak" + std::to_string(generation));
}

int JsonFile::Depth(const json& value) { return Survey(value).first; }

std::optional<std::string> JsonFile::Dump(const json& root, std::string_view fileLabel, std::string& why,
                                          std::string_view at, int depthLimit) {
    // One walk answers both questions, so the tree is copied only when a number has to be
    // replaced.
    const auto [depth, nonFinite] = Survey(root);
    if (depth > depthLimit) {
        why = "is nested " + std::to_string(depth) + " levels deep, more than the " + std::to_string(depthLimit) +
              " it may have";
        return std::nullopt;
    }
    if (!nonFinite) return root.dump(-1, ' ', false, json::error_handler_t::replace);
    // The caller's tree is const, so the repair is made on a copy. Left alone, dump would write
    // such numbers as null.
    json copy = root;
    ReplaceNonFinite(copy, fileLabel, at);
    return copy.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool JsonFile::WriteAtomically(const fs::path& file, std::string_view bytes, int backups, std::string& why,
                               std::string* warnings) {
    auto warn = [&](const std::string& line) {
        if (warnings) *warnings += line + "\n";
    };
    // The live name must hold nothing yet, or a file of ours that can be read (and so kept as
    // the backup); anything else is the user's and stays as it is.
    auto liveNameRefused = [&] {
        const std::string refusal = Refusal(file);
        if (refusal.empty()) return false;
        why = refusal + "; it is left as it is and not written over";
        return true;
    };
    // Refused before any folder or temporary file is made, so nothing is left behind.
    if (liveNameRefused()) return false;
    const fs::path folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);  // a failure shows at the open

    // A name of our own that nobody else holds: made exclusively, so a link or a file planted
    // under it is never written through.
    const std::string tempBase = file.string() + ".tmp-" + std::to_string(::getpid());
    fs::path temp = tempBase;
    int fd = -1;
    // Makes up to 98 tries: the plain name, then "-2" to "-98". Only a taken name leads to another
    // try; any other error ends the loop at once.
    for (int n = 2; n < 100; ++n) {
        fd = InjectedFault("open") ? -1
                                    : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) break;
        temp = tempBase + "-" + std::to_string(n);
    }
    auto fail = [&](const std::string& step, int openFd) {
        // The message is built first, because the close and unlink below may change errno.
        why = step + " " + temp.filename().string() + ": " + ErrnoText();
        if (openFd >= 0) ::close(openFd);
        ::unlink(temp.c_str());
        return false;
    };
    // Does not use `fail`, which would unlink the name: no file was created here, and whatever
    // holds that name belongs to someone else.
    if (fd < 0) {
        why = "cannot create " + temp.filename().string() + ": " + ErrnoText();
        return false;
    }
    if (!WriteAll(fd, bytes)) return fail("cannot write", fd);
    // The data must reach the disk before the rename, or a power cut could leave the live name on
    // an incomplete file.
    if (InjectedFault("sync") || ::fsync(fd) != 0) return fail("cannot sync", fd);
    // Passes -1 because a descriptor given to ::close must not be closed again; its number may
    // already belong to another thread's file.
    if (InjectedFault("close") || ::close(fd) != 0) return fail("cannot close", -1);

    if (backups > 0 && IsRegularFile(file)) {
        // Oldest first, so every step only moves a name that is already a copy; the live
        // file is linked, never moved, and stays in place until the final rename. Names that
        // hold something else than a regular file are left where they are.
        for (int g = backups; g >= 2; --g) {
            // With 3 backups, ".bak2" replaces ".bak3" and then ".bak" replaces ".bak2", which
            // frees ".bak" for the live file.
            const fs::path older = BackupPath(file, g - 1), newer = BackupPath(file, g);
            if (!IsRegularFile(older)) continue;
            std::string refusal = Refusal(older);
            if (refusal.empty()) refusal = Refusal(newer);
            if (!refusal.empty()) {
                warn("could not rotate backup " + older.string() + ": " + refusal + " and is left as it is");
                continue;
            }
            fs::rename(older, newer, ec);
            if (ec) warn("could not rotate backup " + older.string() + ": " + ec.message());
        }
        const fs::path bak = BackupPath(file, 1);
        // A hard link cannot be made over an existing name, so it is made under this one and
        // renamed onto ".bak" in a single step.
        const fs::path bakTemp = bak.string() + ".tmp";
        std::string bakWhy = Refusal(bak);
        if (bakWhy.empty()) bakWhy = Refusal(bakTemp);
        if (!bakWhy.empty()) {
            bakWhy += " and is left as it is";
        } else {
            ::unlink(bakTemp.c_str());
            // Both names now share the same data. The final rename points the live name at the new
            // file, and ".bak" keeps the old bytes without any copying.
            fs::create_hard_link(file, bakTemp, ec);
            // Where links are not supported, a full copy takes over. If it succeeds, bakWhy stays
            // empty and the rename below goes ahead.
            if (ec && !CopyFile(file, bakTemp, bakWhy) && bakWhy.empty()) bakWhy = ec.message();
            if (bakWhy.empty()) {
                fs::rename(bakTemp, bak, ec);
                if (ec) bakWhy = ec.message();
            }
        }
        if (!bakWhy.empty()) warn("could not refresh backup " + bak.string() + ": " + bakWhy);
    }
    // Looked at again just before: a name swapped for a link meanwhile is not replaced.
    if (liveNameRefused()) {
        ::unlink(temp.c_str());
        return false;
    }
    if (InjectedFault("rename")) return fail("cannot rename", -1);
    // Replaces the name in one step, so a reader finds either the whole old file or the whole new
    // one.
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail("cannot rename", -1);
    // The new bytes are already live at this point, so a failed sync is only a warning.
    if (!SyncFolder(folder)) warn("could not sync folder " + folder.string() + ": " + ErrnoText());
    return true;
}

}  // namespace Engine
