#include "App.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "DataFolder.h"
#include "Script.h"
#include "core/Application.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Resources.h"
#include "core/Screen.h"
#include "core/StateDump.h"
#include "core/Time.h"
#include "core/Window.h"
#include "input/Input.h"

namespace fs = std::filesystem;

namespace {
// Taken while the program's statics are set up, before main: the start of the process as far
// as our code can tell (the loader's work before it is a few milliseconds).
const std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();

std::function<std::unique_ptr<Presenter>()> g_presenterFactory;
std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> h;
    return h;
}
std::vector<std::function<void()>>& StartHooks() {
    static std::vector<std::function<void()>> h;
    return h;
}
std::atomic<int> g_signal{0};
void OnSignal(int sig) {
    g_signal = sig;
}

/// Turns queued device events into this frame's input state.
class InputSystem : public EngineSystem {
public:
    void BeginFrame() override { Input::BeginFrame(); }
};

/// Applies script events at the start of their frame and prints dumps at its end.
class Harness : public EngineSystem {
public:
    explicit Harness(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
    /// Headless, nobody sees a frame unless a dump reads its draw list or it is the run's last
    /// one, so only those frames are rendered: a simulated match then costs only its logic.
    void RenderOnlyObservedFrames(long lastFrame) {
        observedOnly_ = true;
        lastFrame_ = lastFrame;
    }
    void BeginFrame() override {
        long f = Time::frameCount;
        while (next_ < events_.size() && events_[next_].frame < f) ++next_;
        if (observedOnly_) {
            bool dump = false;
            for (size_t i = next_; i < events_.size() && events_[i].frame == f; ++i)
                dump = dump || events_[i].kind == ScriptEvent::Kind::Dump;
            Engine::Get().renderThisFrame = dump || f == lastFrame_;
        }
        for (size_t i = next_; i < events_.size() && events_[i].frame == f; ++i) {
            const ScriptEvent& e = events_[i];
            if (e.kind == ScriptEvent::Kind::Custom) {
                SetCurrentScriptLine(e.line);
                if (auto* ext = FindScriptEvent(e.custom); ext && ext->apply) ext->apply(e.data);
                SetCurrentScriptLine(0);
            } else {
                ApplyScriptInput(e);
            }
        }
    }
    void EndFrame() override {
        long f = Time::frameCount;
        for (size_t i = next_; i < events_.size() && events_[i].frame == f; ++i) {
            if (events_[i].kind == ScriptEvent::Kind::Dump) {
                nlohmann::json dump = StateDump::Take();
                std::string where;
                if (FindNonFinite(dump, "", where))
                    Log::Error("Dump of frame ", f, " holds a non-finite number at ", where);
                std::cout << dump.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                          << '\n';
                std::cout.flush();
            } else if (events_[i].kind == ScriptEvent::Kind::Quit) {
                Engine::Get().Quit(0);
            }
        }
    }

private:
    /// NaN and infinities print as null in JSON; a dump holding one is a fault worth a log line.
    static bool FindNonFinite(const nlohmann::json& j, const std::string& at, std::string& where) {
        if (j.is_number_float() && !std::isfinite(j.get<double>())) {
            where = at.empty() ? "/" : at;
            return true;
        }
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it)
                if (FindNonFinite(it.value(), at + "/" + it.key(), where)) return true;
        } else if (j.is_array()) {
            for (size_t i = 0; i < j.size(); ++i)
                if (FindNonFinite(j[i], at + "/" + std::to_string(i), where)) return true;
        }
        return false;
    }

    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    bool observedOnly_ = false;
    long lastFrame_ = -1;
};

std::string ExeDir() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : p.parent_path().string();
}

/// The built content: beside the program in a build tree (build/content), or the installed
/// share/flowercup beside the program's bin/ folder, wherever the prefix is.
std::string ContentDir() {
    if (const char* env = std::getenv("FLOWERCUP_CONTENT"); env && *env) return env;
    fs::path exe = ExeDir();
    for (const fs::path& candidate : {exe / "content", exe / ".." / "share" / "flowercup"}) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return candidate.lexically_normal().string();
    }
    return (exe / "content").string();
}
}  // namespace

void SetPresenterFactory(std::function<std::unique_ptr<Presenter>()> factory) {
    g_presenterFactory = std::move(factory);
}

void AddStartHook(std::function<void()> hook) {
    StartHooks().push_back(std::move(hook));
}

void AddShutdownHook(std::function<void()> hook) {
    Hooks().push_back(std::move(hook));
}

void RunShutdownHooks() {
    for (auto& h : Hooks()) h();
}

std::string DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/')
        return (fs::path(x) / "flowercup").string();
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / "flowercup").string();
    }
    return (fs::current_path() / "flowercup-data").string();
}

int RunApp(int argc, char** argv, const GameDefinition& game) {
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions opt;
    std::string error;
    if (!ParseCommandLine(args, game.flags, opt, error)) {
        std::fprintf(stderr, "flowercup: %s\n", error.c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(UsageText(game.flags).c_str(), stdout);
        return 0;
    }
    if (opt.version) {
        std::printf("flowercup %s\n", Application::version.c_str());
        return 0;
    }

    // Everything from outside is checked before anything is written: the options, the script,
    // the font, the data folder, the scene and the window.
    auto refuse = [](const std::string& message, int code) {
        std::fprintf(stderr, "flowercup: %s\n", message.c_str());
        return code;
    };
    std::vector<ScriptEvent> events;
    if (!opt.script.empty()) {
        std::error_code sec;
        auto st = fs::status(opt.script, sec);
        // A pipe is fine (--script <(...)); a folder would read as an empty script.
        if (fs::is_directory(st))
            return refuse("the script " + QuoteValue(opt.script) + " is a folder, not a file",
                          kExitBadInput);
        std::ifstream in(opt.script, std::ios::binary);
        if (!in) return refuse("cannot read script " + QuoteValue(opt.script), kExitBadInput);
        std::stringstream ss;
        ss << in.rdbuf();
        if (!in.good() && !in.eof())
            return refuse("cannot read script " + QuoteValue(opt.script), kExitBadInput);
        if (!ParseScript(ss.str(), events, error))
            return refuse(QuoteValue(opt.script) + ": " + error, kExitBadInput);
    }
    if (game.check && !game.check(opt, error)) return refuse(error, kExitBadInput);
    std::string dataDir = opt.dataDir.empty() ? DefaultDataDir() : opt.dataDir;
    if (!CheckDataFolder(dataDir, error)) return refuse(error, kExitBadInput);

    Application::isHeadless = opt.headless;
    Resources::SetRoot(ContentDir());
    Screen::width = opt.screenW;
    Screen::height = opt.screenH;
    Window::Reset({opt.screenW, opt.screenH}, opt.screenGiven, true);
    Random::InitState(opt.seedGiven
                          ? opt.seed
                          : (unsigned long long)std::time(nullptr) ^ (unsigned long long)getpid());
    Application::SetPlatform(opt.platform == "android" ? RuntimePlatform::Android
                                                       : RuntimePlatform::LinuxPlayer);
    Input::SetMouseAsTouch(opt.platform == "android");
    Application::SetOffline(opt.offline);
    Application::SetLaunchURLs(!opt.headless);
    if (!opt.clock.empty()) {
        DateTime t;
        DateTime::ParseIso(opt.clock, t);
        Application::SetClock(t);
    }

    Engine& engine = Engine::Get();
    Harness harness(std::move(events));
    InputSystem inputSystem;
    engine.AddSystem(&harness);  // before input: script events join this frame's input
    engine.AddSystem(&inputSystem);
    auto unwind = [&](int code) {
        engine.Reset();
        engine.RemoveSystem(&harness);
        engine.RemoveSystem(&inputSystem);
        return code;
    };

    // Log lines of the setup wait in memory until the log file is open.
    Log::HoldUntilFileOpens();
    if (game.setup) game.setup(opt);

    std::string sceneName = opt.scene.empty() ? game.defaultScene : opt.scene;
    int index = SceneManager::BuildIndexOf(sceneName);
    if (index < 0) {
        std::string names;
        for (int i = 0; i < SceneManager::sceneCountInBuildSettings(); ++i)
            names += (i ? ", " : "") + SceneManager::NameOf(i);
        Log::DropHeld();
        return unwind(refuse("no scene named " + QuoteValue(sceneName) + " (scenes: " + names + ")",
                             kExitBadInput));
    }

    // The window before the sound device and the data folder: without a display nothing else
    // is started or written.
    std::unique_ptr<Presenter> presenter;
    if (!opt.headless) {
        if (g_presenterFactory) presenter = g_presenterFactory();
        if (!presenter) {
            Log::DropHeld();
            return unwind(
                refuse("this build has no window support; run with --headless", kExitNoWindow));
        }
        if (!presenter->Open(opt, error)) {
            Log::DropHeld();
            presenter.reset();
            return unwind(
                refuse(error + " (use --headless to run without a window)", kExitNoWindow));
        }
    }

    // One copy of the game per data folder: two would each save their own balance over the
    // other's.
    DataFolderLock folderLock;
    if (auto locked = folderLock.Acquire(dataDir, error);
        locked != DataFolderLock::Result::Locked) {
        Log::DropHeld();
        const int code = refuse(
            error, locked == DataFolderLock::Result::InUse ? kExitDataFolderInUse : kExitBadInput);
        // A box waits for the player; runs with --frames are tests and measurements.
        if (presenter && opt.frames < 0) presenter->ShowError("Flower Cup", error);
        presenter.reset();
        return unwind(code);
    }
    Application::persistentDataPath = dataDir;
    Log::OpenFile((fs::path(dataDir) / "flowercup.log").string());
    for (auto& hook : StartHooks()) hook();

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    Log::Info("Flower Cup ", Application::version, " starting in scene ", sceneName,
              opt.headless ? " (headless)" : "");
    Log::Info("Content from ", Resources::Root());

    engine.LoadSceneNow(index);
    long frame = 0;
    auto running = [&] {
        return !engine.quitRequested && g_signal == 0 && (opt.frames < 0 || frame < opt.frames);
    };
    if (!presenter) {
        harness.RenderOnlyObservedFrames(opt.frames);
        while (running()) {
            engine.RunFrame();
            ++frame;
        }
        engine.renderThisFrame = true;
    } else {
        // Logic runs at 60 frames per second of real time; a slow display gets up to four logic
        // frames per presented frame, and only the last of them is rendered.
        using clock = std::chrono::steady_clock;
        const auto step =
            std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
        auto next = clock::now();
        bool firstPresented = false;
        while (running()) {
            if (!presenter->PumpEvents()) break;
            // With --frames the run is a measurement or a test: unpaced, one logic frame per
            // present.
            int due = 1;
            if (opt.frames < 0) {
                auto now = clock::now();
                if (now < next) {
                    std::this_thread::sleep_until(next);
                    now = clock::now();
                }
                due = int(std::min<long long>(4, 1 + (now - next) / step));
                if (now - next > step * 8) next = now;  // after a stall, do not try to catch up
            }
            // F11 and F12 are read as game keys, so the window's keys and a script's act alike.
            bool toggleFullscreen = false, screenshot = false;
            for (int i = 0; i < due && running(); ++i) {
                const bool last = opt.frames >= 0 && frame + 1 == opt.frames;
                engine.renderThisFrame = (i == due - 1) || last;
                // The run's last frame is drawn even if it switched scenes: --screenshot takes it.
                engine.holdSceneSwitchFrames = !last;
                engine.RunFrame();
                ++frame;
                next += step;
                toggleFullscreen = toggleFullscreen != Input::GetKeyDown(KeyCode::F11);
                screenshot = screenshot || Input::GetKeyDown(KeyCode::F12);
            }
            if (screenshot) presenter->ScreenshotNextFrame();
            if (engine.frameHeld())
                presenter->Hold();
            else
                presenter->Present();
            if (toggleFullscreen) presenter->ToggleFullscreen();
            if (!firstPresented) {
                double ms = std::chrono::duration<double, std::milli>(clock::now() - g_processStart)
                                .count();
                Log::Info("First frame presented ", std::lround(ms), " ms after start");
                firstPresented = true;
            }
        }
        engine.renderThisFrame = true;
        engine.holdSceneSwitchFrames = false;
    }
    int code = engine.quitRequested ? engine.exitCode : 0;
    if (presenter && !opt.screenshot.empty() && !presenter->SaveScreenshot(opt.screenshot)) {
        std::fprintf(stderr, "flowercup: could not write the screenshot '%s'\n",
                     opt.screenshot.c_str());
        code = 1;
    }
    if (g_signal != 0) Log::Info("Stopping on signal ", int(g_signal));
    RunShutdownHooks();
    engine.Reset();
    presenter.reset();
    engine.RemoveSystem(&harness);
    engine.RemoveSystem(&inputSystem);
    Log::CloseFile();
    folderLock.Release();
    return code;
}
