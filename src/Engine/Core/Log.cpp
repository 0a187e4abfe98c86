/*
 * Sends each log line first to every live LogCapture and then to one shared spdlog logger that
 * writes to stderr. Captures add themselves to a static list when built and leave it when
 * destroyed, so Write only meets live ones.
 */
#include "Engine/Core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace Engine {

namespace {
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

// Built on first use and shared afterwards; it starts at info level, so debug lines stay off the
// console until SetConsoleLevel lowers it.
spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto l = std::make_shared<spdlog::logger>("cannery", sink);
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    for (LogCapture* c : Captures()) c->_lines.push_back({level, std::string(message)});
    // The message goes in as an argument, not as the format string, so braces in it print as they
    // are.
    Logger().log(ToSpd(level), "{}", message);
}

void Log::Debug(std::string_view m) { Write(LogLevel::Debug, m); }
void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }
void Log::SetConsoleLevel(LogLevel level) { Logger().set_level(ToSpd(level)); }

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() { std::erase(Captures(), this); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Compares whole lines, not parts of them: "load" does not count a line reading "load failed".
size_t LogCapture::Count(std::string_view text) const {
    return static_cast<size_t>(
        std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) { return l.text == text; }));
}

}  // namespace Engine
