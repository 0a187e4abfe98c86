#pragma once
// Runs the real `cannery` binary for end-to-end tests and collects its output and exit code.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace TestSupport {

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs in `workingDir` when one is given, else in the test's own working folder.
inline ProcessResult RunCannery(const std::string& arguments, const std::string& workingDir = "") {
    const std::string cd = workingDir.empty() ? "" : "cd \"" + workingDir + "\" && ";
    const std::string command = cd + "\"" + CANNERY_BINARY + "\" " + arguments + " 2>&1";
    ProcessResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) r.output.append(buffer.data(), n);
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline size_t CountOccurrences(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

}  // namespace TestSupport
