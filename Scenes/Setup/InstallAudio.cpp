// Sound for the whole program: the device in a window, the silent recording backend headless.
#include "Services.h"
#include "app/App.h"
#include "audio/AudioSystem.h"
#include "core/Application.h"

void InstallAudio(const AppOptions& options) {
    // RunApp sets isHeadless from the options; tests that build the game without RunApp keep
    // its default (true) and so never open a sound device.
    bool headless = options.headless || Application::isHeadless;
    AudioSystem::Install(headless ? AudioBackendKind::Headless : AudioBackendKind::Device);
    static bool hooked = false;  // setup may run more than once in one process (tests)
    if (!hooked) AddShutdownHook([] { AudioSystem::Shutdown(); });
    hooked = true;
}
