#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { info, warning, error };

// The game's log: information, warning and error lines. Lines go to standard error through
// spdlog; a LogCapture (tests) or a listener (the in-game console) can see them too.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Hides lines below `level` on standard error; captures still see every line.
    static void SetConsoleLevel(LogLevel level);

    using Listener = std::function<void(LogLevel, std::string_view)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// Records every line written while it lives. Used by tests to check the game's messages.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    // Number of lines whose text equals `text` exactly (any level when level is omitted).
    int Count(std::string_view text) const;
    int Count(LogLevel level, std::string_view text) const;
    // Whether some line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int listenerId_;
};
