#pragma once
// The audio service's part in the frame and its installation.
#include <string>

#include "core/Engine.h"

enum class AudioBackendKind {
    Headless,  ///< plays nothing; clips end by the audio clock (tests, --headless)
    Device     ///< SDL_mixer on the default device, else SDL's dummy driver
};

/// Advances the audio clock by unscaled frame time, clears the per-frame AudioLog and lets go of
/// finished voices, once per frame at the input pump.
class AudioSystem : public EngineSystem {
public:
    /// Installs the service: the AudioClip loader for "<path>.wav", the "audio" state-dump
    /// section and the frame hook. Calling it again switches the backend (sounds playing stop).
    /// If no device opens, even with the dummy driver, the headless backend takes over.
    static void Install(AudioBackendKind kind);
    /// Stops every sound and closes the device (program exit; tests).
    static void Shutdown();
    /// "headless", or the SDL driver in use ("pulseaudio", "alsa", "dummy" ...).
    static std::string driver();

    void BeginFrame() override;
};
