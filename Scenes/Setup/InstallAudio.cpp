// Sound for the whole program: the device in a window, the silent recording backend headless.
#include "Services.h"
#include "app/App.h"
#include "audio/AudioSystem.h"
#include "core/Application.h"

void InstallAudio(const AppOptions&) {
    // Silent until the run is sure to go ahead: the device opens once the window is, so a run
    // refused for a bad option or a missing display never touches the sound system. RunApp sets
    // isHeadless from the options; tests that build the game without RunApp keep its default
    // (true) and so never open a sound device.
    AudioSystem::Install(AudioBackendKind::Headless);
    static bool hooked = false;  // setup may run more than once in one process (tests)
    if (!hooked) {
        AddStartHook([] {
            if (!Application::isHeadless) AudioSystem::Install(AudioBackendKind::Device);
        });
        AddShutdownHook([] { AudioSystem::Shutdown(); });
    }
    hooked = true;
}
