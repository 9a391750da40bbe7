#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"

/// A real window: opened by the renderer, pumps device events into Input, presents frames.
class Presenter {
public:
    virtual ~Presenter() = default;
    /// Opens the window; on failure returns false with a message for the user.
    virtual bool Open(const AppOptions& options, std::string& error) = 0;
    /// Feeds the window's events into the input state; false once the window was closed.
    virtual bool PumpEvents() = 0;
    /// Shows the frame just rendered and paces to the display.
    virtual void Present() = 0;
    /// Writes the last presented frame as PNG.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    /// Full screen on or off (F11); off brings back the windowed size.
    virtual void ToggleFullscreen() {}
    /// Saves the next presented frame as a numbered screenshot in the data folder (F12).
    virtual void ScreenshotNextFrame() {}
};

/// What the game adds to the program.
struct GameDefinition {
    std::string defaultScene;
    std::vector<ExtraFlag> flags;
    /// Registers scenes, templates, systems and dump sections, after the options are known.
    std::function<void(const AppOptions&)> setup;
};

/// Registered by the renderer library; without it the program can only run headless.
void SetPresenterFactory(std::function<std::unique_ptr<Presenter>()> factory);

/// The whole program: options, data folder, log, main loop, harness and shutdown.
int RunApp(int argc, char** argv, const GameDefinition& game);

/// Registers a function run at every normal or signalled exit (flushes saves).
void AddShutdownHook(std::function<void()> hook);
void RunShutdownHooks();

/// The data folder for saves and logs: --data-dir, $XDG_DATA_HOME/flowercup or
/// ~/.local/share/flowercup.
std::string DefaultDataDir();
