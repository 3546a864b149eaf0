/*
 * Sends each line to standard error through spdlog, then to the registered listeners. One state
 * object, built on first use, holds the console logger and the listener table for all the static
 * calls. The console level filters standard error only. A capture is itself a listener: it
 * registers on construction, stores copies of the lines it gets and unregisters on destruction.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <memory>

namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::map<int, Log::Listener> listeners;
    // Ids only grow, so a removed id is not handed out again and removing it twice does nothing.
    int nextListener = 1;
};

LogState& State() {
    static LogState state = [] {
        LogState s;
        s.console = std::make_shared<spdlog::logger>(
            "stickfall", std::make_shared<spdlog::sinks::stderr_sink_st>());
        s.console->set_pattern("[%l] %v");
        s.console->set_level(spdlog::level::info);
        return s;
    }();
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::warning: return spdlog::level::warn;
        case LogLevel::error: return spdlog::level::err;
        default: return spdlog::level::info;
    }
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    // The message is an argument, not the format string, so braces in it print as they are.
    state.console->log(ToSpd(level), "{}", message);
    // Copy first: a listener may remove itself while being called.
    auto listeners = state.listeners;
    for (auto& [id, listener] : listeners) listener(level, message);
}

void Log::SetConsoleLevel(LogLevel level) { State().console->set_level(ToSpd(level)); }

int Log::AddListener(Listener listener) {
    LogState& state = State();
    int id = state.nextListener++;
    state.listeners[id] = std::move(listener);
    return id;
}

void Log::RemoveListener(int id) { State().listeners.erase(id); }

LogCapture::LogCapture() {
    // The listener holds this, so the object must stay at one address until the destructor removes
    // it.
    listenerId_ = Log::AddListener([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::RemoveListener(listenerId_); }

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const LogLine& line : lines_) n += line.text == text;
    return n;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (const LogLine& line : lines_) n += line.level == level && line.text == text;
    return n;
}

// An empty fragment matches as soon as one line is stored.
bool LogCapture::Contains(std::string_view fragment) const {
    for (const LogLine& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}
