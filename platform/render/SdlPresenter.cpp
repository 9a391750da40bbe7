// The SDL2 window and its OpenGL context, presenting what the render system drew.
#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "GlDevice.h"
#include "GlxParts.h"
#include "RenderSystem.h"
#include "Texture2D.h"
#include "WindowPresenter.h"
#include "core/Application.h"
#include "core/Log.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "core/Window.h"
#ifdef FC_HAVE_INPUT_SDL
#include "input_sdl/SdlInput.h"
#endif

namespace {

class SdlPresenter : public Presenter, public Window::Backend {
public:
    ~SdlPresenter() override {
        if (backendSet_) Window::SetBackend(nullptr);
        if (presents_ > 0)
            Log::Info("Frames drawn ", presents_ - unchangedPresents_, " of ", presents_,
                      " (the others showed no change)");
        if (RenderSystem* rs = RenderSystem::Get(); rs && rs->device() == device_.get())
            rs->SetDevice(nullptr);
        device_.reset();
#ifdef FC_HAVE_INPUT_SDL
        if (inputOpen_) SdlInput::Close();
#endif
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (sdlInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool Open(const AppOptions& options, std::string& error) override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot start the video system: ") + SDL_GetError();
            return false;
        }
        sdlInit_ = true;
#ifdef __GLIBC__
        // A software GL driver allocates and frees buffers of hundreds of KB to MB every frame.
        // glibc's default raises its mmap threshold to the largest such block freed, after which
        // they come from the heap and leave it fragmented, a MB or two above what is in use: a
        // fixed threshold keeps them in maps of their own. The fixed threshold also fixes the
        // heap's trim threshold at 128 KB, which would hand the top of the heap back and fault
        // it in again every frame; the scene switch trims explicitly instead.
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
#endif
        // Without a display SDL falls back to drawing off screen; a player would see nothing,
        // so that only counts when someone asked for it by name.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if (driver &&
            (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
            !(asked && std::strstr(asked, driver))) {
            error = "no display found to open a window on (is DISPLAY set?)";
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // Multisampling, when the quality level asks for it, happens in an offscreen target.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window_ = SDL_CreateWindow("Flower Cup", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.screenW, options.screenH,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
            return false;
        }
        // Runs with --frames are measurements and tests: no waiting for the display there.
        unpaced_ = options.frames >= 0;
        ApplySwapInterval(Window::VSync());
        device_ = GlDevice::Create(error);
        if (!device_) {
            error = "the OpenGL driver cannot run the renderer: " + error;
            return false;
        }
        UpdateScreenSize();
        captureAt_ = !options.screenshot.empty() && options.frames >= 0 ? options.frames : -1;
        if (RenderSystem* rs = RenderSystem::Get()) {
            rs->SetDevice(device_.get());
            // A paced window need not draw a picture it already shows (an idle menu); --frames
            // runs draw and present every frame, as they always did.
            rs->SetSkipUnchangedFrames(options.frames < 0);
            rs->SetPartialPresent(options.frames < 0 && parts_.Open(window_));
        }
#ifdef FC_HAVE_INPUT_SDL
        SdlInput::Open();
        inputOpen_ = true;
#endif
        Window::SetBackend(this);
        backendSet_ = true;
        ReportWindow();
        return true;
    }

    bool PumpEvents() override {
        SDL_Event e;
        bool open = true;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    open = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        e.window.event == SDL_WINDOWEVENT_MOVED)
                        ReportWindow();
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                        e.window.event == SDL_WINDOWEVENT_SHOWN ||
                        e.window.event == SDL_WINDOWEVENT_RESTORED ||
                        e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                        Redraw();
                    break;
                case SDL_KEYDOWN:
                    // F11 and F12 arrive as game keys and come back through the loop, as a
                    // script's do; Alt+Enter is the window's own.
                    if (e.key.repeat) break;
                    if (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))
                        ToggleFullscreen();
                    break;
                default:
                    break;
            }
#ifdef FC_HAVE_INPUT_SDL
            SdlInput::HandleEvent(e);
#endif
        }
        return open;
    }

    void Present() override {
        // The frame is read back before the swap, while the back buffer still holds it: for the
        // --screenshot run's last frame and after F12.
        // A frame left undrawn because nothing changed is not swapped: the window already
        // shows its picture. One drawn in parts shows those parts of the back buffer, which
        // then keeps the whole picture.
        ++presents_;
        RenderSystem* rs = RenderSystem::Get();
        const bool ours = rs && rs->device() == device_.get();
        const bool unchanged = ours && rs->lastFrameUnchanged();
        const std::vector<Rect> none;
        const std::vector<Rect>& parts = ours ? rs->changedParts() : none;
        if (Time::frameCount == captureAt_ || !screenshotFrames_.empty()) {
            int w = 0, h = 0;
            if (device_->ReadWindow(unchanged && !backHoldsPicture_, shot_, w, h)) {
                shotW_ = w;
                shotH_ = h;
            }
        }
        for (long frame : screenshotFrames_) SaveNumberedScreenshot(frame);
        screenshotFrames_.clear();
        if (unchanged) {
            ++unchangedPresents_;
        } else if (!parts.empty()) {
            parts_.Show(parts);
            backHoldsPicture_ = true;
        } else {
            SDL_GL_SwapWindow(window_);
            backHoldsPicture_ = false;
        }
    }

    void Hold() override {
        // Nothing was drawn, and the front buffer cannot be read back everywhere (a software
        // renderer's is black): an F12 waits for the next presented frame.
    }

    void ShowError(const std::string& title, const std::string& text) override {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), window_);
    }

    bool SaveScreenshot(const std::string& path) override {
        if (shot_.empty()) {
            // Not captured at the swap (the run ended early): the front buffer shows the last
            // frame.
            if (!device_ || !device_->ReadWindow(true, shot_, shotW_, shotH_)) return false;
        }
        return Texture2D::SavePNG(path, shotW_, shotH_, shot_.data());
    }

private:
    void Redraw() {
        if (RenderSystem* rs = RenderSystem::Get()) rs->InvalidateFrame();
    }

    void UpdateScreenSize() {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        if (w > 0 && h > 0) {
            Screen::width = w;
            Screen::height = h;
        }
    }

    void ToggleFullscreen() override {
        ApplyFullScreen(!IsFull());
    }

    bool IsFull() const {
        return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }

    void ApplyFullScreen(bool on) {
        const bool full = IsFull();
        if (full == on) {
            ReportWindow();
            return;
        }
        if (!full) {
            SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
            SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
            // Without a window manager the full-screen request reaches nobody and the surface
            // keeps its old size: cover the display first, which a manager would do anyway.
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) == 0) {
                SDL_SetWindowPosition(window_, bounds.x, bounds.y);
                SDL_SetWindowSize(window_, bounds.w, bounds.h);
            }
        }
        if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            Log::Warning("Cannot switch full screen: ", SDL_GetError());
            ReportWindow();
            return;
        }
        // Nor does anything give the window its old size and place back.
        if (full && windowedW_ > 0 && windowedH_ > 0) {
            SDL_SetWindowSize(window_, windowedW_, windowedH_);
            SDL_SetWindowPosition(window_, windowedX_, windowedY_);
        }
        Screen::fullScreen = !full;
        UpdateScreenSize();
        Redraw();
        ReportWindow();
    }

    /// Tells the window service where the window stands: in full screen the windowed size and
    /// place are the ones it returns to.
    void ReportWindow() {
        if (IsFull()) {
            Window::Report(true, {windowedW_, windowedH_}, WindowPosition{windowedX_, windowedY_});
            return;
        }
        int w = 0, h = 0, x = 0, y = 0;
        SDL_GetWindowSize(window_, &w, &h);
        SDL_GetWindowPosition(window_, &x, &y);
        Window::Report(false, {w, h}, WindowPosition{x, y});
    }

    void ApplySwapInterval(bool vsync) {
        if (SDL_GL_SetSwapInterval(!unpaced_ && vsync ? 1 : 0) != 0 && !unpaced_ && vsync)
            Log::Info("Vertical sync is not available: ", SDL_GetError());
    }

    // Window::Backend
    void SetFullScreen(bool on) override {
        ApplyFullScreen(on);
    }
    void SetSize(WindowSize size) override {
        if (IsFull()) {
            windowedW_ = size.width;
            windowedH_ = size.height;
            ReportWindow();
            return;
        }
        SDL_SetWindowSize(window_, size.width, size.height);
        // A larger window keeps its corner on the display when it can.
        SDL_Rect bounds;
        int x = 0, y = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &bounds) == 0) {
            const int nx = std::max(bounds.x, std::min(x, bounds.x + bounds.w - size.width));
            const int ny = std::max(bounds.y, std::min(y, bounds.y + bounds.h - size.height));
            if (nx != x || ny != y) SDL_SetWindowPosition(window_, nx, ny);
        }
        UpdateScreenSize();
        ReportWindow();
    }
    void SetPosition(WindowPosition p) override {
        if (IsFull()) {
            windowedX_ = p.x;
            windowedY_ = p.y;
        } else {
            SDL_SetWindowPosition(window_, p.x, p.y);
        }
        ReportWindow();
    }
    void SetVSync(bool on) override {
        ApplySwapInterval(on);
    }
    WindowSize DisplaySize() const override {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &bounds) != 0)
            return {Screen::width, Screen::height};
        return {bounds.w, bounds.h};
    }
    bool OnSomeDisplay(WindowPosition p) const override {
        // Enough of the title bar to grab: a point a little inside the corner.
        const SDL_Point corner{p.x + 32, p.y + 16};
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&corner, &bounds))
                return true;
        }
        return false;
    }

    void ScreenshotNextFrame() override {
        screenshotFrames_.push_back(Time::frameCount);
    }

    void SaveNumberedScreenshot(long frame) {
        std::string path = (std::filesystem::path(Application::persistentDataPath) /
                            ("screenshot-" + std::to_string(frame) + ".png"))
                               .string();
        if (SaveScreenshot(path))
            Log::Info("Screenshot saved to ", path);
        else
            Log::Warning("Could not save the screenshot ", path);
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlDevice> device_;
    std::vector<uint8_t> shot_;  // last captured frame, rows from the top
    int shotW_ = 0, shotH_ = 0;
    long presents_ = 0;
    long captureAt_ = -1;  // the --screenshot frame: the run's last
    long unchangedPresents_ = 0;
    bool backHoldsPicture_ = false;  // the last frame was shown in parts
    GlxParts parts_;
    std::vector<long> screenshotFrames_;  // F12's frames since the last present: the files' names
    int windowedW_ = 0, windowedH_ = 0;   // window size before full screen
    int windowedX_ = 0, windowedY_ = 0;   // and its place
    bool sdlInit_ = false;
    bool inputOpen_ = false;
    bool unpaced_ = false;  // a run with --frames: never waits for the display
    bool backendSet_ = false;
};

}  // namespace

std::unique_ptr<Presenter> CreateWindowPresenter() {
    return std::make_unique<SdlPresenter>();
}
