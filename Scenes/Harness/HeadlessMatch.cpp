#include "HeadlessMatch.h"

#include "MyAds/GlobalDatas.h"
#include "SavedState.h"
#include "Setup/Game.h"
#include "core/Application.h"
#include "core/Contract.h"
#include "core/Engine.h"
#include "core/Random.h"
#include "core/Resources.h"
#include "core/Screen.h"
#include "input/Input.h"
#include "prefs/PlayerPrefs.h"

namespace {
/// Queued key events become frame state before any other system looks at input, as in the program.
struct InputPump : EngineSystem {
    void BeginFrame() override { Input::BeginFrame(); }
};
InputPump& Pump() {
    static InputPump pump;
    return pump;
}
}  // namespace

HeadlessMatch::HeadlessMatch(const HeadlessMatchOptions& o) {
    FC_ASSERT(!o.contentDir.empty(),
              "HeadlessMatch needs the built content folder (build/content)");
    Engine& engine = Engine::Get();
    engine.Reset();
    // Added once and never removed, so it keeps its place ahead of the systems the game adds.
    engine.AddSystem(&Pump());
    Input::Reset();
    Application::isHeadless = true;
    Application::persistentDataPath.clear();  // the store stays in memory
    Resources::SetRoot(o.contentDir);
    Screen::width = 1280;
    Screen::height = 720;
    Random::InitState(o.seed);
    PlayerPrefs::DeleteAll();
    GlobalDatas::ResetForNewRun();
    PlayerPrefs::SetInt(SavedState::MatchTime, o.matchMinutes);
    if (o.difficulty != 1) PlayerPrefs::SetInt(SavedState::MatchDifficulty, o.difficulty);
    if (!o.replays) PlayerPrefs::SetInt(SavedState::ReplayEnable, 0);

    AppOptions options;
    options.headless = true;
    options.seed = o.seed;
    options.seedGiven = true;
    options.scene = o.scene;
    options.flags["autoplay"] = o.autoplay;
    RegisterGame(options);
    const int index = SceneManager::BuildIndexOf(o.scene);
    FC_ASSERT(index >= 0, "HeadlessMatch starts in a scene of the build list");
    engine.LoadSceneNow(index);
    engine.renderThisFrame = o.render;
}

HeadlessMatch::~HeadlessMatch() {
    Engine::Get().renderThisFrame = true;
    Engine::Get().Reset();
    Input::Reset();
}

void HeadlessMatch::Frame() {
    Engine::Get().RunFrame();
    ++frames_;
}
