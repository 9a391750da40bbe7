/*
 * Sends each log line to standard error, an optional file and any listeners, all through one
 * shared state behind a mutex. While holding is on, lines meant for standard error are stored
 * instead, and OpenFile later releases them in order or DropHeld discards them. Warning and error
 * totals go up as a line is written, whether or not it is ever printed. LogCapture is a listener
 * that lives as long as its object and gathers what passes through.
 */
#include "Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace {
struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    bool quiet = false;
    bool holding = false;
    std::vector<std::pair<LogLevel, std::string>> held;
    int warnings = 0, errors = 0;
    int nextId = 1;
    std::vector<std::pair<int, std::function<void(LogLevel, std::string_view)>>> listeners;
};
LogState& S() {
    static LogState s;
    return s;
}
const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "debug: ";
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    auto& s = S();
    // Listeners are copied under the lock and called after it is released. The mutex is not
    // recursive, so a listener that logs or removes itself would otherwise deadlock.
    std::vector<std::function<void(LogLevel, std::string_view)>> copy;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (level == LogLevel::Warning) ++s.warnings;
        if (level == LogLevel::Error) ++s.errors;
        if (s.holding) {
            // Debug lines are held too, because the file will want them. Past 1000 held lines,
            // further ones are not stored, though they still count and still reach listeners.
            if (s.held.size() < 1000) s.held.emplace_back(level, std::string(line));
        } else if (!s.quiet && level != LogLevel::Debug) {
            // A string_view need not end in a null byte, so the length is passed explicitly.
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
        }
        if (s.file) {
            std::fprintf(s.file, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
            std::fflush(s.file);
        }
        for (auto& l : s.listeners) copy.push_back(l.second);
    }
    for (auto& fn : copy) fn(level, line);
}

void Log::OpenFile(const std::string& path) {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    // Held lines go out under the same lock, so no newer line can get ahead of them. If the file
    // could not be opened they still go to standard error, and holding ends either way. Quiet is
    // tested here, at release, not when the line was stored.
    if (s.holding) {
        for (auto& [level, line] : s.held) {
            if (!s.quiet && level != LogLevel::Debug)
                std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
            if (s.file) std::fprintf(s.file, "%s%s\n", Prefix(level), line.c_str());
        }
        if (s.file) std::fflush(s.file);
        s.held.clear();
        s.holding = false;
    }
}

void Log::HoldUntilFileOpens() {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.holding = true;
}

void Log::DropHeld() {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The warning and error totals keep counting the dropped lines.
    s.held.clear();
    s.holding = false;
}

void Log::CloseFile() {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetQuiet(bool quiet) {
    S().quiet = quiet;
}

int Log::AddListener(std::function<void(LogLevel, std::string_view)> fn) {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Ids start at 1 and are not reused, so removing an id twice does nothing.
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(fn));
    return id;
}

void Log::RemoveListener(int id) {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::erase_if(s.listeners, [id](auto& p) { return p.first == id; });
}

int Log::WarningCount() {
    return S().warnings;
}
int Log::ErrorCount() {
    return S().errors;
}

LogCapture::LogCapture() {
    // The listener captures this object's address, so the destructor has to unregister it.
    id_ = Log::AddListener([this](LogLevel l, std::string_view line) {
        if (l == LogLevel::Warning) ++warnings;
        if (l == LogLevel::Error) ++errors;
        last = std::string(line);
        all += last;
        all += '\n';
    });
}
LogCapture::~LogCapture() {
    Log::RemoveListener(id_);
}
