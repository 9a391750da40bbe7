#pragma once
// A private X server for one test program: Xvfb picks a free display number itself
// (-displayfd) and reports it once it accepts clients. Children inherit DISPLAY.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class XvfbDisplay {
public:
    /// Path of the Xvfb binary, or "" when it is not installed.
    static std::string Find() {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        size_t start = 0;
        while (start <= dirs.size()) {
            size_t end = dirs.find(':', start);
            if (end == std::string::npos) end = dirs.size();
            std::string candidate = dirs.substr(start, end - start) + "/Xvfb";
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
            start = end + 1;
        }
        return {};
    }

    /// Starts the server; on failure `error` says why and display() is empty.
    bool Start(std::string& error) {
        std::string bin = Find();
        if (bin.empty()) {
            error = "Xvfb is not installed";
            return false;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            error = "pipe failed";
            return false;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, 1);
                dup2(devnull, 2);
            }
            execl(bin.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        // The number arrives when the server is ready; give a slow machine ten seconds.
        while (poll(&p, 1, 10000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            error = "Xvfb did not start";
            Stop();
            return false;
        }
        display_ = ":" + number;
        return true;
    }

    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
        display_.clear();
    }
    ~XvfbDisplay() { Stop(); }

    const std::string& display() const { return display_; }

    /// Start(), then UseForChildren(): what a window test does first.
    bool StartForChildren(std::string& error) {
        if (Find().empty()) {
            error = "Xvfb is missing: scripts/setup installs it";
            return false;
        }
        if (!Start(error)) return false;
        UseForChildren();
        return true;
    }

    /// Points programs started from now on at this server, with Mesa's software renderer and
    /// no sound device.
    void UseForChildren() const {
        setenv("DISPLAY", display_.c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("WAYLAND_DISPLAY");
    }

private:
    pid_t pid_ = -1;
    std::string display_;
};
