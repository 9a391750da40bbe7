/*
 * Holds the window state the game reads and forwards its change requests to a backend when one is
 * set. Each setter that accepts a request records and logs it, updates the shared state and then
 * calls the backend. Changes coming from the window itself arrive through Report, which writes the
 * state without recording or calling back. The state is one function-local static, so the getters
 * work with no backend at all.
 */
#include "Window.h"

#include <algorithm>

#include "Log.h"

namespace {
struct State {
    // Not owned here; Reset leaves it in place.
    Window::Backend* backend = nullptr;
    bool fullScreen = false;
    WindowSize size{1280, 720};
    std::optional<WindowPosition> position;
    bool vsync = true;
    bool sizeGiven = false;
    std::vector<std::string> requests;
};
State& S() {
    static State s;
    return s;
}

std::string Text(WindowSize s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

void Record(const std::string& request) {
    S().requests.push_back(request);
    Log::Info("Window: ", request);
}

// Window sizes players know from their displays, 4:3, 16:10 and 16:9.
constexpr WindowSize kCommonSizes[] = {
    {800, 600},  {1024, 576},  {1024, 768},  {1280, 720},  {1280, 800},  {1366, 768},  {1440, 900},
    {1600, 900}, {1680, 1050}, {1920, 1080}, {1920, 1200}, {2560, 1440}, {2560, 1600}, {3840, 2160},
};
}  // namespace

void Window::SetFullScreen(bool on) {
    Record(std::string("fullScreen ") + (on ? "on" : "off"));
    // The request is already recorded, but a repeated one does not reach the backend.
    if (S().fullScreen == on) return;
    S().fullScreen = on;
    if (S().backend) S().backend->SetFullScreen(on);
}

bool Window::IsFullScreen() {
    return S().fullScreen;
}

void Window::SetSize(WindowSize size) {
    const WindowSize display = DisplaySize();
    // The inner max keeps the upper bound from falling below the minimum, which std::clamp
    // requires. On a 1920 x 1080 display, 5000 x 100 becomes 1920 x 240, and that clamped size is
    // what gets recorded.
    size.width = std::clamp(size.width, kMinSize.width, std::max(kMinSize.width, display.width));
    size.height =
        std::clamp(size.height, kMinSize.height, std::max(kMinSize.height, display.height));
    Record("size " + Text(size));
    S().size = size;
    if (S().backend) S().backend->SetSize(size);
}

WindowSize Window::Size() {
    return S().size;
}

void Window::SetPosition(WindowPosition position) {
    // A refused place is neither recorded nor stored; without a backend any place is accepted.
    if (S().backend && !S().backend->OnSomeDisplay(position)) {
        Log::Warning("Window: the place ", position.x, ", ", position.y,
                     " is on no display; the window stays where it is");
        return;
    }
    Record("position " + std::to_string(position.x) + "," + std::to_string(position.y));
    S().position = position;
    if (S().backend) S().backend->SetPosition(position);
}

std::optional<WindowPosition> Window::Position() {
    return S().position;
}

void Window::SetVSync(bool on) {
    Record(std::string("vsync ") + (on ? "on" : "off"));
    S().vsync = on;
    if (S().backend) S().backend->SetVSync(on);
}

bool Window::VSync() {
    return S().vsync;
}

WindowSize Window::DisplaySize() {
    return S().backend ? S().backend->DisplaySize() : WindowSize{1920, 1080};
}

std::vector<WindowSize> Window::DisplaySizes() {
    const WindowSize display = DisplaySize();
    std::vector<WindowSize> sizes;
    for (WindowSize s : kCommonSizes)
        if (s.width <= display.width && s.height <= display.height) sizes.push_back(s);
    // The current size is listed even when it is uncommon or larger than the display, and only
    // once.
    if (std::find(sizes.begin(), sizes.end(), S().size) == sizes.end()) sizes.push_back(S().size);
    std::sort(sizes.begin(), sizes.end(), [](WindowSize a, WindowSize b) {
        // Width decides first, then height: 1280 x 720 comes before 1280 x 800.
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    return sizes;
}

bool Window::SizeGiven() {
    return S().sizeGiven;
}

const std::vector<std::string>& Window::Requests() {
    return S().requests;
}

void Window::SetBackend(Backend* backend) {
    S().backend = backend;
}

void Window::Report(bool fullScreen, WindowSize windowedSize,
                    std::optional<WindowPosition> position) {
    S().fullScreen = fullScreen;
    // A size with a zero or negative side is ignored, so the last good windowed size survives; a
    // missing position likewise keeps the old one.
    if (windowedSize.width > 0 && windowedSize.height > 0) S().size = windowedSize;
    if (position) S().position = position;
}

// Sets the state directly, without telling the backend, and drops the requests recorded so far.
void Window::Reset(WindowSize size, bool sizeGiven, bool vsync) {
    State& s = S();
    s.fullScreen = false;
    s.size = size;
    s.position.reset();
    s.vsync = vsync;
    s.sizeGiven = sizeGiven;
    s.requests.clear();
}
