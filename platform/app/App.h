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
    /// Keeps the last presented frame on screen: the frame just run drew nothing (it switched
    /// scenes). A screenshot asked for is taken of the next presented frame.
    virtual void Hold() {}
    /// Writes the last presented frame as PNG.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    /// Tells the player something that stops the program, in a message box over the window.
    virtual void ShowError(const std::string& title, const std::string& text) {
        (void)title;
        (void)text;
    }
    /// Full screen on or off (F11); off brings back the windowed size.
    virtual void ToggleFullscreen() {}
    /// Saves the next presented frame as a numbered screenshot in the data folder (F12).
    virtual void ScreenshotNextFrame() {}
};

/// The program's exit codes.
enum ExitCode : int {
    kExitOk = 0,
    kExitFailed = 1,    ///< the run went ahead but its screenshot could not be written
    kExitBadInput = 2,  ///< a bad option, script, font, scene or data folder: nothing written
    kExitNoWindow = 3,  ///< no window could be opened (use --headless): nothing written
    kExitDataFolderInUse = 4,  ///< another copy of the game holds the data folder: nothing written
};

/// What the game adds to the program.
struct GameDefinition {
    std::string defaultScene;
    std::vector<ExtraFlag> flags;
    /// Checks the options against what the game's services accept (a font); false with a
    /// message for the user. Runs before anything is written.
    std::function<bool(const AppOptions&, std::string& error)> check;
    /// Registers scenes, templates, systems and dump sections, after the options are known. It
    /// must not write files or open devices: the run may still be refused after it. What needs
    /// them is registered with AddStartHook.
    std::function<void(const AppOptions&)> setup;
};

/// Registered by the renderer library; without it the program can only run headless.
void SetPresenterFactory(std::function<std::unique_ptr<Presenter>()> factory);

/// The whole program: options, data folder, log, main loop, harness and shutdown.
int RunApp(int argc, char** argv, const GameDefinition& game);

/// Registers a function run once the run is sure to go ahead, after the window is open and the
/// data folder is locked, before the first scene: opening the sound device and the saves. Runs
/// in the order registered; each is registered once per process.
void AddStartHook(std::function<void()> hook);

/// Registers a function run at every normal or signalled exit (flushes saves).
void AddShutdownHook(std::function<void()> hook);
void RunShutdownHooks();

/// The data folder for saves and logs: --data-dir, $XDG_DATA_HOME/flowercup or
/// ~/.local/share/flowercup.
std::string DefaultDataDir();
