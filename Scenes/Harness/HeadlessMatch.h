#pragma once
// A whole match run inside the calling process, headless, frame by frame: the soak test checks
// the match after every frame and the match benchmark times every frame. It sets the engine up
// the way the program does (input first, then the game's setup), with the saved state in memory.
#include <cstdint>
#include <string>

struct HeadlessMatchOptions {
    uint64_t seed = 1;
    bool autoplay = true;            ///< the bot plays team 1
    int matchMinutes = 3;            ///< the stored "MatchTime": 3, 5 or 10
    int difficulty = 1;              ///< the stored "MatchDifficulty": 0 easy, 1 normal, 2 hard
    bool replays = true;             ///< the stored "ReplayEnable"
    std::string contentDir;          ///< built content (art, sound, JSON); required
    std::string scene = "Gameplay";  ///< the scene it starts in
    bool render =
        false;  ///< build the draw list every frame, as a window would (nobody looks headless)
};

/// Owns the engine while it lives: the constructor resets it and loads the scene, the
/// destructor resets it again. One at a time.
class HeadlessMatch {
public:
    explicit HeadlessMatch(const HeadlessMatchOptions& options);
    ~HeadlessMatch();
    HeadlessMatch(const HeadlessMatch&) = delete;
    HeadlessMatch& operator=(const HeadlessMatch&) = delete;

    /// Runs one logic frame.
    void Frame();
    long frames() const { return frames_; }

private:
    long frames_ = 0;
};
