#include "Engine/Storage/JsonFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "Engine/Core/Log.h"

namespace Engine {
namespace fs = std::filesystem;

namespace {

JsonFile::FaultHook& InstalledFaultHook() {
    static JsonFile::FaultHook hook;
    return hook;
}

bool InjectedFault(std::string_view step) {
    if (InstalledFaultHook() && InstalledFaultHook()(step)) {
        errno = ENOSPC;
        return true;
    }
    return false;
}

std::string ErrnoText() { return std::strerror(errno); }

bool SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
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

void ReplaceNonFinite(nlohmann::json& node, const std::string& where, std::string_view fileLabel) {
    if (node.is_number_float()) {
        if (!std::isfinite(node.get<double>())) {
            Log::Warning(std::string(fileLabel) + ": " + (where.empty() ? "/" : where) +
                         " is not a finite number; stored as 0");
            node = 0;
        }
    } else if (node.is_object()) {
        for (auto& [key, value] : node.items()) ReplaceNonFinite(value, where + "/" + key, fileLabel);
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) ReplaceNonFinite(node[i], where + "/" + std::to_string(i), fileLabel);
    }
}

bool HasNonFinite(const nlohmann::json& node) {
    if (node.is_number_float()) return !std::isfinite(node.get<double>());
    if (node.is_structured())
        for (const auto& value : node)
            if (HasNonFinite(value)) return true;
    return false;
}

}  // namespace

void JsonFile::SetFaultHookForTests(FaultHook hook) { InstalledFaultHook() = std::move(hook); }

std::optional<nlohmann::json> JsonFile::ReadObject(const fs::path& file, const Validator& validate, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        why = "cannot be read";
        return std::nullopt;
    }
    const std::string text = bytes.str();
    if (text.empty()) {
        why = "is empty";
        return std::nullopt;
    }
    nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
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
            why = reason.empty() ? "was rejected" : reason;
            return std::nullopt;
        }
    }
    return root;
}

fs::path JsonFile::SetAside(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + TimeStamp();
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) {
        Log::Error("could not keep aside " + file.string() + ": " + ec.message());
        return {};
    }
    SyncFolder(file.parent_path());
    return target;
}

std::string JsonFile::Dump(const nlohmann::json& root, std::string_view fileLabel) {
    if (!HasNonFinite(root)) return root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    nlohmann::json copy = root;
    ReplaceNonFinite(copy, "", fileLabel);
    return copy.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool JsonFile::WriteAtomically(const fs::path& file, std::string_view bytes, bool keepBackup, std::string& why) {
    const fs::path folder = file.parent_path();
    const fs::path temp = file.string() + ".tmp-" + std::to_string(::getpid());

    auto fail = [&](const std::string& step, int fd) {
        why = step + " " + temp.filename().string() + ": " + ErrnoText();
        if (fd >= 0) ::close(fd);
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    };

    int fd = InjectedFault("open") ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create", -1);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = InjectedFault("write") ? -1 : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write", fd);
        }
        done += static_cast<size_t>(n);
    }
    if (InjectedFault("sync") || ::fsync(fd) != 0) return fail("cannot sync", fd);
    if (InjectedFault("close") || ::close(fd) != 0) return fail("cannot close", -1);

    std::error_code ec;
    if (keepBackup && fs::exists(file, ec)) {
        // The backup is made by a hard link, so the live file never goes missing; a copy
        // when the file system has no links.
        const fs::path bak = file.string() + ".bak";
        const fs::path bakTemp = bak.string() + ".tmp";
        fs::remove(bakTemp, ec);
        fs::create_hard_link(file, bakTemp, ec);
        if (ec) fs::copy_file(file, bakTemp, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(bakTemp, bak, ec);
        if (ec) Log::Warning("could not refresh backup " + bak.string() + ": " + ec.message());
    }
    if (InjectedFault("rename")) {
        errno = ENOSPC;
        return fail("cannot rename", -1);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail("cannot rename", -1);
    if (!SyncFolder(folder)) Log::Warning("could not sync folder " + folder.string() + ": " + ErrnoText());
    return true;
}

}  // namespace Engine
