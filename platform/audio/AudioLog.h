#pragma once
// What the sound sources started, frame by frame, on every backend: tests and the automation
// harness read it to check which sounds a moment of play produced.
#include <string>
#include <vector>

struct AudioPlay {
    std::string clip;     ///< clip name ("kick_hard")
    std::string source;   ///< name of the source's object
    float volume = 0.0f;  ///< start volume in [0, 1]: source volume, x scale for one-shots; 0 muted
    bool oneShot = false;
    bool loop = false;
};

class AudioLog {
public:
    /// Sounds started in the current frame (after its input pump) or, between frames, in the frame
    /// that just ended. AudioSystem clears it when a frame begins.
    static const std::vector<AudioPlay>& lastFrame();
    /// Sounds started since the program began or the last Clear().
    static int totalStarted();
    static void Record(AudioPlay play);
    static void BeginFrame();
    static void Clear();
};
