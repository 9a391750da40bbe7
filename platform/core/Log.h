#pragma once
// Plain-text diagnostic log: standard error plus a log file in the data folder.
// Standard output is reserved for state dumps, so nothing here writes to it.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

/// Debug lines (per-event diagnostics) go to the log file and listeners only, not standard error.
enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    template <class... A>
    static void Debug(const A&... a) {
        Write(LogLevel::Debug, Join(a...));
    }
    template <class... A>
    static void Info(const A&... a) {
        Write(LogLevel::Info, Join(a...));
    }
    template <class... A>
    static void Warning(const A&... a) {
        Write(LogLevel::Warning, Join(a...));
    }
    template <class... A>
    static void Error(const A&... a) {
        Write(LogLevel::Error, Join(a...));
    }

    static void Write(LogLevel level, std::string_view line);
    /// Opens (appends to) the log file; lines before this go to standard error only.
    static void OpenFile(const std::string& path);
    static void CloseFile();
    /// Keeps the lines from now on in memory (listeners still see them at once) until OpenFile,
    /// which writes them to standard error and the file: a run refused before it starts prints
    /// only its refusal.
    static void HoldUntilFileOpens();
    /// Forgets the held lines and stops holding.
    static void DropHeld();
    /// Silences standard error (tests); the file and listeners still get every line.
    static void SetQuiet(bool quiet);
    /// A listener sees every line; returns an id for RemoveListener. Used by tests.
    static int AddListener(std::function<void(LogLevel, std::string_view)> fn);
    static void RemoveListener(int id);
    static int WarningCount();
    static int ErrorCount();

private:
    template <class... A>
    static std::string Join(const A&... a) {
        std::ostringstream s;
        (s << ... << a);
        return s.str();
    }
};

/// Counts warnings while alive and keeps the last one; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    int warnings = 0;
    int errors = 0;
    std::string last;
    std::string all;

private:
    int id_;
};
