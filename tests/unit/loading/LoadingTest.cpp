// The loading scene on its way to the match, the scene loader's progress, and the timed
// utilities: interpolation, delayed actions across scene loads, scene names, timed removal, fog.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../ads/AdsFixture.h"
#include "DesThisObjTimer.h"
#include "FogController.h"
#include "GameSceneManager.h"
#include "Gameplay/LoadingScreen.h"
#include "Loading/LoadingScene.h"
#include "MyTools.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "render/RenderSettings.h"
#include "render/Texture2D.h"
#include "render/Textures.h"

namespace {

/// `n` preparation steps that do nothing but take their frame each.
SceneManager::Preparation Steps(int n) {
    // The result is a function that builds the list when the scene loader asks for it, not the
    // list itself. With n steps, each one is worth 0.9 / n of the load progress: two steps give
    // 0.45 after the first.
    return [n] { return std::vector<std::function<void()>>(size_t(n), [] {}); };
}

// The search resumes one character after each hit, so overlapping matches count separately: "aa"
// is found twice in "aaa".
int Count(const std::string& all, const std::string& what) {
    int n = 0;
    for (size_t at = all.find(what); at != std::string::npos; at = all.find(what, at + 1)) ++n;
    return n;
}

/// The rewards panel's manager (persistent) first, then the real loading scene in front of a
/// stand-in match scene whose preparation is chosen per test.
class LoadingTest : public AdsTest {
protected:
    void SetUp() override {
        // The base fixture goes first, as the scenes added here build on what it has set up.
        AdsTest::SetUp();
        SceneManager::AddToBuild("Loading", BuildLoading);
        SceneManager::AddToBuild("Gameplay", [] { GameObject::Create("Match"); });
    }
    // The preparation is registered before the loading scene, which starts the load of the match.
    // On return the loading scene is active, but its first frame is still to be run by the test.
    // The ASSERT ends this helper alone, not the calling test.
    void ToLoading(int preparationSteps, bool withManager = true) {
        SceneManager::SetPreparation("Gameplay", Steps(preparationSteps));
        // Without this scene no ads manager is ever created, and MyAdsManager::Instance stays
        // null.
        if (withManager) {
            LoadAdsTest();
            Seconds(4);
        }
        // A scene load is carried out at the end of a frame, hence the one frame before the check.
        SceneManager::LoadScene("Loading");
        Frames(1);
        ASSERT_EQ(SceneManager::GetActiveScene()->name(), "Loading");
    }
    static std::string Active() { return SceneManager::GetActiveScene()->name(); }
    bool SplashUp() const { return service->Showing().kind == AdShowingState::Kind::Splash; }
};

// The parameter is how the ad service ends the splash. The match has to start at the same time for
// each outcome.
class LoadingOutcomeTest : public LoadingTest,
                           public ::testing::WithParamInterface<LocalAdService::Outcome> {};

TEST_P(LoadingOutcomeTest, FullBarForASecondThenTheSplashAndTheMatchThreeSecondsLater) {
    service->SetOutcome(GetParam());
    // The capture starts before the loading scene does, so the count of progress messages covers
    // the whole load.
    LogCapture log;
    ToLoading(4);
    LoadingScreen* screen = LoadingScreen::Current;
    ASSERT_NE(screen, nullptr);
    // One preparation step a frame: the bar shows p / 0.9.
    std::vector<float> bar;
    // The limit of 20 frames makes a bar that never fills fail at the assert below instead of
    // hanging the run.
    while (!screen->fullSince() && bar.size() < 20) {
        Frames(1);
        bar.push_back(screen->sliderValue());
    }
    ASSERT_TRUE(screen->fullSince());
    for (float expected : {0.25f, 0.5f, 0.75f})
        EXPECT_NE(std::find_if(bar.begin(), bar.end(),
                               [&](float v) { return std::abs(v - expected) < 1e-4f; }),
                  bar.end())
            << expected;
    // The bar may stand still between frames but must not go back.
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_EQ(bar.back(), 1.0f);
    EXPECT_NE(log.all.find("加载进度：100%"), std::string::npos);
    EXPECT_NE(log.all.find("加载进度：50%"), std::string::npos);
    EXPECT_EQ(Count(log.all, "加载进度：100%"), 1) << "the loop waits once the bar is full";

    // 0.98 s and then 0.03 s more put one check on each side of the full second.
    Seconds(0.98f);
    EXPECT_FALSE(screen->splashShown());
    EXPECT_FALSE(SplashUp());
    EXPECT_FALSE(Logged("OnSplashShow"));
    Seconds(0.03f);
    EXPECT_TRUE(screen->splashShown()) << "a second of full bar, then the splash";
    EXPECT_TRUE(Logged("OnSplashShow"));
    EXPECT_FALSE(Logged("OnSplashLoadError"));
    EXPECT_FALSE(screen->activated());

    // The wait counts from the splash in the same way: the checks fall about 2.98 s and 3.03 s
    // after it.
    Seconds(2.97f);
    EXPECT_EQ(Active(), "Loading");
    Seconds(0.05f);
    EXPECT_EQ(Active(), "Gameplay") << "three seconds after the splash, whatever it does";
    EXPECT_NE(GameObject::Find("Match"), nullptr);
    // The screen must clear its static pointer when its scene goes, or later code would reach a
    // destroyed component.
    EXPECT_EQ(LoadingScreen::Current, nullptr);
    ASSERT_NE(MyAdsManager::Instance, nullptr) << "the manager outlives the loading scene";
}

// The empty first argument leaves out the instantiation prefix, so the test names start with the
// suite's own name.
INSTANTIATE_TEST_SUITE_P(, LoadingOutcomeTest,
                         ::testing::Values(LocalAdService::Outcome::Complete,
                                           LocalAdService::Outcome::Skip,
                                           LocalAdService::Outcome::Manual));

TEST_F(LoadingTest, AMatchAlreadyPreparedShowsAFullBarInTheFirstFrame) {
    LogCapture log;
    // With no steps, the load stands at 0.9 from the start, and 0.9 / 0.9 fills the bar at once.
    ToLoading(0);
    Frames(1);
    LoadingScreen* screen = LoadingScreen::Current;
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->sliderValue(), 1.0f);
    EXPECT_TRUE(screen->fullSince());
    // One second of full bar and three of splash make 4 s; the 0.1 s on top covers the frames in
    // between.
    Seconds(4.1f);
    EXPECT_EQ(Active(), "Gameplay");
    // The count takes in every percentage, so this also rules out a message for 0 % before the
    // full one.
    EXPECT_EQ(Count(log.all, "加载进度："), 1);
    EXPECT_NE(log.all.find("加载进度：100%"), std::string::npos);
}

TEST_F(LoadingTest, WithoutTheAdManagerTheMatchStillLoads) {
    ToLoading(2, false);
    ASSERT_EQ(MyAdsManager::Instance, nullptr);
    // The two steps take a few frames ahead of the same 4 s wait. A missing manager must neither
    // crash the splash step nor stop the countdown to the match.
    Seconds(4.2f);
    EXPECT_EQ(Active(), "Gameplay");
    EXPECT_FALSE(SplashUp());
}

// ---- GameSceneManager ---------------------------------------------------------------------------

class LoadingSceneLoaderTest : public EngineTest {};

/// Runs `onStart` in its first frame.
class StartProbe : public Component {
public:
    // It has to be set while the scene is being built, before the first frame: calling an empty
    // std::function throws.
    std::function<void()> onStart;
    void Start() override { onStart(); }
};

TEST_F(LoadingSceneLoaderTest, ReportsEachFramesProgressThenOneAndActivates) {
    struct Case {
        int steps;
        std::vector<float> progress;
        int framesToSwitch;
    };
    // Nothing to prepare: already at 0.9 when the load starts, so one value, 1, and the switch
    // at the end of the same frame.
    for (const Case& c : {Case{0, {1.0f}, 1}, Case{2, {0.0f, 0.45f, 1.0f}, 3}}) {
        SCOPED_TRACE(c.steps);
        // The build list is emptied so that scene A is again the first one added and
        // LoadSceneNow(0) finds it, and the engine starts each case afresh.
        SceneManager::ClearBuild();
        Engine::Get().Reset();
        std::vector<float> seen;
        // Asked for from a component's first run, as a scene's script would.
        SceneManager::AddToBuild("A", [&seen] {
            GameObject* go = GameObject::Create("Loader");
            go->AddComponent<GameSceneManager>();
            go->AddComponent<StartProbe>()->onStart = [&seen] {
                GameSceneManager::Instance->LoadSceneByName("B",
                                                            [&](float p) { seen.push_back(p); });
            };
        });
        SceneManager::AddToBuild("B", [] {});
        SceneManager::SetPreparation("B", Steps(c.steps));
        Engine::Get().LoadSceneNow(0);
        // All frames but the last must leave scene A active, so a switch that comes too early
        // fails as well as one that comes too late.
        Frames(c.framesToSwitch - 1);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
        Frames(1);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
        ASSERT_EQ(seen.size(), c.progress.size()) << ::testing::PrintToString(seen);
        // With two steps the callback gets 0, then 0.45, and at the raw value 0.9 it gets 1
        // instead. No 0.9 is ever passed on.
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.progress[i], 1e-5f);
    }
}

// ---- MyTools -----------------------------------------------------------------------------------

/// Runs MyTools.LerpValue from its Start, recording each value with its frame.
class LerpProbe : public Component {
public:
    // It is read in Start, which runs in the first frame, so a test may still set it after
    // LoadScene has returned.
    float duration = 0.0f;
    std::vector<std::pair<int, float>> values;
    void Start() override {
        StartCoroutine(MyTools::LerpValue(duration, [this](float v) {
            values.push_back({Time::frameCount, v});
        }));
    }
};

TEST_F(LoadingSceneLoaderTest, LerpValueOverFiveSecondsRisesAndGivesOneTwiceInTwoFrames) {
    LerpProbe* probe = nullptr;
    LoadScene("S", [&] { probe = GameObject::Create("p")->AddComponent<LerpProbe>(); });
    probe->duration = 5.0f;
    Frames(400);
    const auto& v = probe->values;
    // Five seconds at 60 frames a second are 300 values, plus the closing 1. The range allows a
    // frame either way for rounding in the summed time.
    ASSERT_GE(v.size(), 300u);
    EXPECT_LE(v.size(), 302u);
    // The last pair is left out of the strict comparison, because the final two values are both 1.
    for (size_t i = 0; i + 2 < v.size(); ++i) EXPECT_LT(v[i].second, v[i + 1].second) << i;
    EXPECT_EQ(v[v.size() - 2].second, 1.0f) << "clamped in the frame elapsed passes 5";
    EXPECT_EQ(v.back().second, 1.0f) << "and the end value";
    EXPECT_EQ(v.back().first, v[v.size() - 2].first + 1);
    // The first value is one frame's share, 1 / 300, and not 0: time is added before the value is
    // given.
    EXPECT_NEAR(v.front().second, 1.0f / 300.0f, 1e-4f);
}

TEST_F(LoadingSceneLoaderTest, LerpValueWithANegativeDurationGivesOneInItsFirstFrame) {
    LerpProbe* probe = nullptr;
    LoadScene("S", [&] { probe = GameObject::Create("p")->AddComponent<LerpProbe>(); });
    probe->duration = -1.0f;
    Frames(3);
    // A negative duration yields just the closing value, in frame 1, and not the pair of ones that
    // a normal run ends with.
    ASSERT_EQ(probe->values.size(), 1u);
    EXPECT_EQ(probe->values[0], (std::pair<int, float>{1, 1.0f}));
}

TEST_F(LoadingSceneLoaderTest, DelayedActionsOnTheUtilityOutliveTheSceneThatAskedForThem) {
    MyTools* tools = nullptr;
    LoadScene("A", [&] { tools = GameObject::Create("MyTools")->AddComponent<MyTools>(); });
    SceneManager::AddToBuild("B", [] {
        GameObject::Create("MyTools")->AddComponent<MyTools>();  // a later copy goes
    });
    Frames(1);
    int fired = 0;
    tools->DelayAction(2.0f, [&] { ++fired; });
    // A missing action must be tolerated, and must not add to the count or disturb the other
    // pending one.
    tools->DelayAction(0.5f, nullptr);  // no action: nothing happens
    Frames(60);
    SceneManager::LoadScene("B");
    Frames(1);
    // Scene B brings a MyTools of its own. The first one has to stay the instance, since the
    // pending action runs on it.
    EXPECT_EQ(MyTools::Instance(), tools);
    Frames(57);  // 1.98 s
    EXPECT_EQ(fired, 0);
    // The frames now add up to 60 + 1 + 57 + 3 = 121, just over the 120 that two seconds take.
    Frames(3);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(FindObjectsOfType<MyTools>().size(), 1u);
}

TEST_F(LoadingSceneLoaderTest, SceneNamesCompareExactlyAndTheMenuSceneIsAnnounced) {
    struct Case {
        const char* scene;
        bool announced;
    };
    for (const Case& c : {Case{"MainMenu", true}, Case{"Gameplay", false}}) {
        LoadScene(c.scene, [] {});
        EXPECT_EQ(MyTools::GetCurrentSceneName(), c.scene);
        EXPECT_TRUE(MyTools::IsCurrentScene(c.scene));
        // Case and trailing spaces count: neither "mainmenu" nor a name with a space after it may
        // match.
        EXPECT_FALSE(MyTools::IsCurrentScene("mainmenu"));
        EXPECT_FALSE(MyTools::IsCurrentScene(std::string(c.scene) + " "));
        // The capture opens after the scene has loaded, so what it holds comes from
        // CheckCurrentScene alone.
        LogCapture log;
        MyTools::CheckCurrentScene();
        EXPECT_NE(log.all.find(std::string("当前场景: ") + c.scene), std::string::npos);
        EXPECT_EQ(log.all.find("现在在主菜单场景") != std::string::npos, c.announced) << c.scene;
    }
}

// ---- DesThisObjTimer and FogController ---------------------------------------------------------

TEST_F(LoadingSceneLoaderTest, DesThisObjTimerCountsFromItsFirstRun) {
    struct Case {
        float timerDes;
        float activatedAt;  ///< s after the scene starts
    };
    for (const Case& c : {Case{4.0f, 0.0f}, Case{4.0f, 2.0f}, Case{0.5f, 0.0f}}) {
        SCOPED_TRACE(c.activatedAt);
        GameObject* go = nullptr;
        LoadScene("S", [&] {
            go = GameObject::Create("Effect");
            go->AddComponent<DesThisObjTimer>()->timerDes = c.timerDes;
            // For a delayed case the object starts inactive, so its component does not run and the
            // countdown has not begun.
            go->SetActive(c.activatedAt == 0.0f);
        });
        // The object is destroyed during the test, so it is watched through a Ref, whose get()
        // then returns null; the raw pointer would dangle.
        Ref<GameObject> ref(go);
        if (c.activatedAt > 0.0f) {
            Frames(int(c.activatedAt * 60));
            go->SetActive(true);
        }
        Frames(1);  // its first run
        // For 4 s this is 238 frames after the first, still short of 240; the three that follow
        // take it past the end. In the delayed case the 120 inactive frames must not count towards
        // them.
        Frames(int(c.timerDes * 60) - 2);
        EXPECT_TRUE(ref.get()) << "still there just before " << c.timerDes << " s";
        Frames(3);
        EXPECT_FALSE(ref.get());
    }
}

TEST_F(LoadingSceneLoaderTest, FogControllerAppliesItsFogWhenItRuns) {
    // RenderSettings is static: it is switched off here so that the change can be seen, and again
    // at the end for the tests that follow.
    RenderSettings::fog = false;
    FogController* fog = nullptr;
    LoadScene("S", [&] {
        fog = GameObject::Create("Fog")->AddComponent<FogController>();
        fog->isFogActive = true;
        fog->fogColor = Color(0.2f, 0.3f, 0.4f, 1.0f);
        fog->fogMode = FogMode::Exponential;
        fog->fogStartDistance = 12.0f;
        fog->fogEndDistance = 80.0f;
    });
    EXPECT_FALSE(RenderSettings::fog) << "nothing before its first run";
    Frames(1);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogColor.b, 0.4f);
    EXPECT_EQ(RenderSettings::fogMode, FogMode::Exponential);
    EXPECT_EQ(RenderSettings::fogStartDistance, 12.0f);
    EXPECT_EQ(RenderSettings::fogEndDistance, 80.0f);
    RenderSettings::fog = false;
}

// ---- The match's preparation ----------------------------------------------------------------

TEST(LoadingMatchPreparationTest, DecodesEveryPictureOfTheMatchFoldersBatchByBatch) {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/flowercup-prepare-XXXXXX";
    const std::filesystem::path root = mkdtemp(tmpl);
    const std::string oldRoot = Resources::Root();
    Resources::SetRoot(root.string());
    // Resources keeps what it has loaded, so entries from earlier tests are dropped before the new
    // folder is read.
    Resources::UnloadAll();
    Textures::RegisterLoader();
    // The picture is a gradient in both directions, so pixel (40, 20) also differs from its
    // mirrored or swapped counterparts, and a wrongly decoded image would not pass.
    Texture2D img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            img.SetPixel(x, y, Color(float(x) / 63, float(y) / 63, 0.5f, 1));
    // Resource paths carry no extension; ".png" is added just for writing the files.
    std::vector<std::string> paths = {"Textures/Courts/court0", "Textures/FX/lightning"};
    for (int i = 0; i < 6; ++i) paths.push_back("Textures/Characters/body" + std::to_string(i));
    for (const std::string& path : paths) {
        std::filesystem::create_directories((root / path).parent_path());
        ASSERT_TRUE(
            Texture2D::SavePNG((root / (path + ".png")).string(), 64, 64, img.rgba().data()));
    }
    // This picture is the counterexample, and must still be undecoded at the end.
    std::filesystem::create_directories(root / "Textures/Lobby");  // not the match's
    ASSERT_TRUE(
        Texture2D::SavePNG((root / "Textures/Lobby/desk.png").string(), 64, 64, img.rgba().data()));

    auto steps = MatchPreparation();
    // Six folders, the six outfits in two groups, the last collection and the sounds.
    EXPECT_EQ(steps.size(), 10u);
    // The steps are run by hand here, without a scene load, one after another as the loader would
    // do it frame by frame.
    for (auto& step : steps) step();
    for (const std::string& path : paths) {
        Texture2D* t = Resources::Load<Texture2D>(path);
        ASSERT_NE(t, nullptr) << path;
        // This is checked before any pixel is read, so it reports what the preparation left
        // behind.
        EXPECT_TRUE(t->decoded()) << path;
        EXPECT_EQ(t->GetPixel(40, 20), img.GetPixel(40, 20)) << path;
    }
    // Loading alone returns a texture that is not yet decoded, which proves that the decoded ones
    // above got that way through the steps.
    EXPECT_FALSE(Resources::Load<Texture2D>("Textures/Lobby/desk")->decoded());

    Resources::UnloadAll();
    Resources::SetRoot(oldRoot);
    std::error_code ec;
    // The overload with an error code does not throw, so a failed cleanup cannot fail the test.
    std::filesystem::remove_all(root, ec);
}

}  // namespace
