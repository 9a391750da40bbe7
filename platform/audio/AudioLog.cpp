/*
 * Keeps one list of the current frame's started sounds and a running total for the whole program;
 * BeginFrame empties the list, Clear resets both.
 */
#include "AudioLog.h"

namespace {
struct State {
    std::vector<AudioPlay> frame;
    int total = 0;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

const std::vector<AudioPlay>& AudioLog::lastFrame() {
    return S().frame;
}
int AudioLog::totalStarted() {
    return S().total;
}
void AudioLog::Record(AudioPlay play) {
    S().frame.push_back(std::move(play));
    ++S().total;
}
void AudioLog::BeginFrame() {
    S().frame.clear();
}
void AudioLog::Clear() {
    S() = State{};
}
