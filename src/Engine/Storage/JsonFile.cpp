/*
 * Reads JSON objects, keeps unusable files aside and replaces files in one step, so that a reader
 * meets either the old content or the new. Reading checks the nesting before it builds a tree;
 * writing goes to a temporary file that is synced and then renamed over the live one. Failures
 * come back as text in `why`, which callers put after the file's name in their own log lines. The
 * one piece of shared state is the test hook, kept under its own mutex.
 */
#include "Engine/Storage/JsonFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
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

JsonFile::FaultHook& InstalledFaultHook() {
    static JsonFile::FaultHook hook;
    return hook;
}

// The hook is copied under the lock and called after it is released, so a hook may itself call
// SetFaultHookForTests without a deadlock. errno is set because the failure text of
// WriteAtomically is built from it.
bool InjectedFault(std::string_view step) {
    JsonFile::FaultHook hook;
    {
        std::lock_guard lock(FaultHookMutex());
        hook = InstalledFaultHook();
    }
    if (hook && hook(step)) {
        errno = ENOSPC;
        return true;
    }
    return false;
}

std::string ErrnoText() { return std::strerror(errno); }

// Syncing a file does not make its name durable: a new or renamed entry belongs to the folder,
// which needs its own fsync.
bool SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current directory; opening
    // "" would fail.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string TimeStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

fs::path FreeAsideName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + TimeStamp();
    fs::path target = base;
    std::error_code ec;
    // A second file set aside within the same second gets "-2", the next "-3". The symlink test
    // catches a dangling link, for which exists() is false although the name is taken.
    for (int n = 2; fs::exists(target, ec) || fs::is_symlink(target, ec); ++n) target = base + "-" + std::to_string(n);
    return target;
}

// Stops the parse as soon as the nesting passes the limit, before any value is built, so a
// hostile file costs one quick pass and no stack.
class DepthLimit : public nlohmann::json_sax<json> {
public:
    // sax_parse returns false both for bad syntax and for a refusal by this handler; the flag lets
    // ReadObject tell them apart.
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
    // _depth counts the containers now open. With MaxDepth at 64 the 63rd open container passes,
    // leaving level 64 for its scalars, and the 64th stops the parse.
    bool Enter() {
        // A container holding a scalar is two levels deep; refuse before the scalar's level
        // would pass the limit.
        if (++_depth >= JsonFile::MaxDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    }
    bool Leave() {
        --_depth;
        return true;
    }
    int _depth = 0;
};

// Non-finite numbers replaced by 0, each logged; walked with an explicit stack.
void ReplaceNonFinite(json& root, std::string_view fileLabel, std::string_view at) {
    // Each entry pairs a node with its pointer text, so key "b" below "/stats" is logged as
    // "/stats/b". The node addresses stay valid because only scalars are overwritten and no
    // container changes size.
    std::vector<std::pair<json*, std::string>> stack{{&root, std::string(at)}};
    while (!stack.empty()) {
        auto [node, where] = std::move(stack.back());
        stack.pop_back();
        if (node->is_number_float()) {
            if (!std::isfinite(node->get<double>())) {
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
    int deepest = 0;
    bool nonFinite = false;
    // The pending nodes live on the heap, so a deep value cannot exhaust the call stack. {"a":[1]}
    // gives 3: the object is 1, the array 2, the number 3.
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

// An empty hook switches the faults off, since InjectedFault tests it before calling.
void JsonFile::SetFaultHookForTests(FaultHook hook) {
    std::lock_guard lock(FaultHookMutex());
    InstalledFaultHook() = std::move(hook);
}

// The checks run from cheap to costly, and the first that fails sets `why`. An empty `validate`
// accepts any object.
std::optional<json> JsonFile::ReadObject(const fs::path& file, const Validator& validate, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad() || bytes.fail()) {
        why = "cannot be read";
        return std::nullopt;
    }
    const std::string text = bytes.str();
    if (text.empty()) {
        why = "is empty";
        return std::nullopt;
    }
    DepthLimit limit;
    // The text is parsed twice: this pass settles syntax and depth without building anything, so
    // the parse below only builds trees of bounded depth.
    if (!json::sax_parse(text, &limit)) {
        why = limit.tooDeep ? "is nested deeper than " + std::to_string(MaxDepth) + " levels" : "is not valid JSON";
        return std::nullopt;
    }
    json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        why = "is not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        why = "does not hold a JSON object";
        return std::nullopt;
    }
    if (validate) {
        std::string reason;
        if (!validate(root, reason)) {
            // A validator may refuse without giving a reason; callers still get a text to log.
            why = reason.empty() ? "was rejected" : reason;
            return std::nullopt;
        }
    }
    return root;
}

// Renaming within the same folder copies no data. An empty result means the file is still under
// its old name.
fs::path JsonFile::SetAside(const fs::path& file) {
    fs::path target = FreeAsideName(file);
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        Log::Error("could not keep aside " + file.string() + ": " + ec.message());
        return {};
    }
    SyncFolder(file.parent_path());
    return target;
}

fs::path JsonFile::CopyAside(const fs::path& file) {
    fs::path target = FreeAsideName(file);
    std::error_code ec;
    fs::copy_file(file, target, fs::copy_options::none, ec);
    if (ec) {
        // A copy cut short (a full disk) would pass for the file kept aside; the file itself stays.
        std::error_code removeEc;
        // A second error code keeps `ec` intact, whose message the log line below still needs.
        fs::remove(target, removeEc);
        Log::Error("could not keep a copy of " + file.string() + ": " + ec.message());
        return {};
    }
    SyncFolder(file.parent_path());
    return target;
}

// Generations 1 and below give ".bak"; 3 gives ".bak3".
fs::path JsonFile::BackupPath(const fs::path& file, int generation) {
    return file.string() + (generation <= 1 ? std::string(".bak") : ".bak" + std::to_string(generation));
}

// Only the last part of the path is followed, one link per turn. A path that does not exist is no
// link and is returned as it stands, so a first write through a link works. The hop limit ends
// loops: a chain of 31 links resolves, one of 32 is refused.
fs::path JsonFile::ResolveLinks(const fs::path& file, std::string& why) {
    fs::path at = file;
    std::error_code ec;
    for (int hops = 0; hops < 32; ++hops) {
        if (!fs::is_symlink(at, ec)) return at;
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) {
            why = "cannot read the link " + at.string() + ": " + ec.message();
            return {};
        }
        // A relative target counts from the folder of the link, not from the working directory: a
        // link "/a/x" to "b/y" leads to "/a/b/y".
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    why = "follows too many links from " + file.string();
    return {};
}

int JsonFile::Depth(const json& value) { return Survey(value).first; }

// Surveys the value first, so the copy is made only when a number has to be replaced. Left alone,
// the library would write a non-finite number as null, and it would no longer read back as a
// number. `root` itself is not changed.
std::optional<std::string> JsonFile::Dump(const json& root, std::string_view fileLabel, std::string& why,
                                          std::string_view at, int depthLimit) {
    const auto [depth, nonFinite] = Survey(root);
    if (depth > depthLimit) {
        why = "is nested " + std::to_string(depth) + " levels deep, more than the " + std::to_string(depthLimit) +
              " it may have";
        return std::nullopt;
    }
    // -1 gives compact text on one line; `replace` puts a substitute character for invalid UTF-8
    // where the default would throw.
    if (!nonFinite) return root.dump(-1, ' ', false, json::error_handler_t::replace);
    json copy = root;
    ReplaceNonFinite(copy, fileLabel, at);
    return copy.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool JsonFile::WriteAtomically(const fs::path& link, std::string_view bytes, int backups, std::string& why,
                               std::string* warnings) {
    auto warn = [&](const std::string& line) {
        if (warnings) *warnings += line + "\n";
    };
    // Links are resolved first because rename replaces a name: used on the link itself, it would
    // put a plain file in its place and leave the real data stale.
    const fs::path file = ResolveLinks(link, why);
    if (file.empty()) return false;
    const fs::path folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);  // a failure shows at the open
    // The temporary file must be in the same folder, as rename cannot cross file systems.
    // SaveStore's clean-up looks for the ".tmp-" part, so both must change together.
    const fs::path temp = file.string() + ".tmp-" + std::to_string(::getpid());

    auto fail = [&](const std::string& step, int fd) {
        // The text is built before close and remove, since either may change errno. `fd` is -1
        // when there is no descriptor left to close.
        why = step + " " + temp.filename().string() + ": " + ErrnoText();
        if (fd >= 0) ::close(fd);
        std::error_code removeEc;
        fs::remove(temp, removeEc);
        return false;
    };

    int fd = InjectedFault("open") ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create", -1);
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked: if 10 of 25 go out, the next turn offers the 15
        // from offset 10. A call interrupted by a signal is repeated.
        ssize_t n = InjectedFault("write") ? -1 : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write", fd);
        }
        done += static_cast<size_t>(n);
    }
    // The sync must come before the rename, or a power loss could leave the live name on data that
    // never reached the disk.
    if (InjectedFault("sync") || ::fsync(fd) != 0) return fail("cannot sync", fd);
    // On Linux close gives up the descriptor even when it reports an error, so fail must not close
    // it again.
    if (InjectedFault("close") || ::close(fd) != 0) return fail("cannot close", -1);

    // With no live file there is nothing to back up, and the existing backups keep their places.
    if (backups > 0 && fs::exists(file, ec)) {
        // Oldest first, so every step only moves a name that is already a copy; the live
        // file is linked, never moved, and stays in place until the final rename.
        for (int g = backups; g >= 2; --g) {
            // With three backups, ".bak2" replaces ".bak3" and then ".bak" becomes ".bak2". Newest
            // first would overwrite ".bak2" before it had been moved.
            const fs::path older = BackupPath(file, g - 1);
            if (!fs::exists(older, ec)) continue;
            fs::rename(older, BackupPath(file, g), ec);
            if (ec) warn("could not rotate backup " + older.string() + ": " + ec.message());
        }
        const fs::path bak = BackupPath(file, 1);
        const fs::path bakTemp = bak.string() + ".tmp";
        // A hard link cannot be made over an existing name, so a leftover is removed first.
        // Building the backup under a temporary name lets the rename replace ".bak" in one step.
        fs::remove(bakTemp, ec);
        fs::create_hard_link(file, bakTemp, ec);
        // Some file systems have no hard links; a real copy serves there.
        if (ec) fs::copy_file(file, bakTemp, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(bakTemp, bak, ec);
        if (ec) warn("could not refresh backup " + bak.string() + ": " + ec.message());
    }
    if (InjectedFault("rename")) return fail("cannot rename", -1);
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail("cannot rename", -1);
    // The new content is already in place, so a failed folder sync only warns and the write counts
    // as done.
    if (!SyncFolder(folder)) warn("could not sync folder " + folder.string() + ": " + ErrnoText());
    return true;
}

}  // namespace Engine
