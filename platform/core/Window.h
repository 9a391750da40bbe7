#pragma once
// The program's window as the game may change it: full screen, the windowed size and place,
// vertical sync, and the sizes the display can hold. A window presenter carries the requests out;
// without one (headless, unit tests) every request is accepted and recorded, and the virtual
// screen (Screen) keeps its size, so a headless run stays the same whatever is asked.
#include <optional>
#include <string>
#include <vector>

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

struct WindowPosition {
    int x = 0;
    int y = 0;
    bool operator==(const WindowPosition&) const = default;
};

class Window {
public:
    /// What carries the requests out: the desktop window registers one while it is open.
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void SetFullScreen(bool on) = 0;
        /// The windowed size; in full screen it is the size the window returns to.
        virtual void SetSize(WindowSize size) = 0;
        virtual void SetPosition(WindowPosition position) = 0;
        virtual void SetVSync(bool on) = 0;
        /// The usable area of the display the window is on (without panels and docks).
        virtual WindowSize DisplaySize() const = 0;
        /// Whether a window at `position` would show on some display.
        virtual bool OnSomeDisplay(WindowPosition position) const = 0;
    };

    static void SetFullScreen(bool on);
    static bool IsFullScreen();
    /// The windowed size, at least 320 x 240 and at most the display's usable area. In full
    /// screen it changes the size the window returns to.
    static void SetSize(WindowSize size);
    /// The windowed size: what the window has, or returns to from full screen.
    static WindowSize Size();
    /// Moves the windowed window's top-left corner; a place on no display is refused with a
    /// log line (the window stays where it is).
    static void SetPosition(WindowPosition position);
    /// The windowed place; none until the window is open or a place was asked for.
    static std::optional<WindowPosition> Position();
    /// Waits for the display's refresh at each frame shown. Runs with a frame count never wait
    /// (they are tests and measurements): the request is recorded and takes effect in other runs.
    static void SetVSync(bool on);
    static bool VSync();

    /// The display's usable area; headless a stand-in 1920 x 1080.
    static WindowSize DisplaySize();
    /// Common window sizes, smallest first, that fit the display, with the current windowed size
    /// among them.
    static std::vector<WindowSize> DisplaySizes();

    /// Whether the size of this run was given on the command line (it then wins over a stored
    /// one).
    static bool SizeGiven();

    /// Every request in order ("fullScreen on", "size 1600x900" ...): what headless runs did.
    static const std::vector<std::string>& Requests();

    // The presenter's side.
    /// `backend` carries the requests out from now on (null: record only). Opening also sets
    /// the state the window starts with.
    static void SetBackend(Backend* backend);
    /// What the window reports: the player resized, moved or toggled it.
    static void Report(bool fullScreen, WindowSize windowedSize,
                       std::optional<WindowPosition> position);
    /// Before the window opens: the size it opens with and whether it came from the command line.
    static void Reset(WindowSize size, bool sizeGiven, bool vsync);

    static constexpr WindowSize kMinSize{320, 240};
};
