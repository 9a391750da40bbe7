/*
 * Sends a child's stdout and stderr to two files in a scratch folder and reads them back once it
 * has ended, so large output cannot block on a full pipe.
 */
#pragma once
// Runs the flowercup program as a child process and captures its output.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"

struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
    /// stdout split into lines
    std::vector<std::string> lines() const {
        // A final newline adds no empty entry: "a\nb\n" gives two lines, and empty output none.
        std::vector<std::string> v;
        std::istringstream s(out);
        for (std::string l; std::getline(s, l);) v.push_back(l);
        return v;
    }
};

inline ProgramResult RunProgram(const std::vector<std::string>& args,
                                const std::string& binary = FLOWERCUP_BIN) {
    TempDir io;
    std::string outPath = io / "stdout", errPath = io / "stderr";
    pid_t pid = fork();
    if (pid == 0) {
        FILE* o = std::freopen(outPath.c_str(), "w", stdout);
        FILE* e = std::freopen(errPath.c_str(), "w", stderr);
        (void)o;
        (void)e;
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(binary.c_str()));
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null.
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stdio buffers inherited
        // from the test process.
        _exit(127);
    }
    ProgramResult r;
    r.exitCode = WaitFor(pid);
    r.out = ReadWhole(outPath);
    r.err = ReadWhole(errPath);
    return r;
}
