// The player's settings: each key's range and default, what the setters store and apply, the
// window kept in step with the store both ways, and the sound switch over the volumes.
#include <gtest/gtest.h>

#include <algorithm>

#include "AudioManager.h"
#include "EngineFixture.h"
#include "GameSettings.h"
#include "GameSettingsUI.h"
#include "MyAds/GlobalDatas.h"
#include "audio/AudioClip.h"
#include "audio/AudioLog.h"
#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "core/Window.h"
#include "gui/VirtualJoystick.h"
#include "prefs/PlayerPrefs.h"
#include "render/QualitySettings.h"

namespace {
using namespace GameSettings;

// Checks that a setting ends up the same in the store and in the engine, whichever side changes
// it: a setter, a direct write to PlayerPrefs, or the window itself. The fixture starts a test
// with an empty store, a headless audio backend and a 1000x600 window. Tests then call the
// setters, or write PlayerPrefs or report a window change themselves and let ApplyAll or Sync
// carry the values across. The store, the window and the quality level outlive a test, so TearDown
// puts them back for the next one.
class GameSettingsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::DeleteAll();
        GlobalDatas::ResetForNewRun();
        AudioSystem::Install(AudioBackendKind::Headless);
        AudioLog::Clear();
        Resources::SetRoot(FC_CONTENT_DIR);
        AudioManager::Instance = nullptr;
        // A start size that is not the usual one, so a default taken from it shows.
        Window::Reset({1000, 600}, false, true);
        Reset();
    }
    void TearDown() override {
        EngineTest::TearDown();
        PlayerPrefs::DeleteAll();
        AudioManager::Instance = nullptr;
        Reset();
        Window::Reset({1280, 720}, false, true);
        // SetQuality(2) in one of the tests changes the level for the whole process, so it returns
        // to 1 here.
        QualitySettings::SetQualityLevel(1);
    }
    // Matches a whole request string anywhere in the list, so it tells neither order nor count; a
    // test that needs those compares Requests() itself.
    static bool Asked(const std::string& request) {
        const auto& r = Window::Requests();
        return std::find(r.begin(), r.end(), request) != r.end();
    }
};

TEST_F(GameSettingsTest, EachKeyReadsItsDefaultWhenAbsentOrOutOfRangeAndItsValueWithin) {
    struct Case {
        const std::string& key;
        std::optional<int> absent;  // what an absent key reads as
        int min, max;
    };
    const Case cases[] = {
        {MusicVolume, 100, 0, 100},
        {EffectsVolume, 100, 0, 100},
        {Fullscreen, 0, 0, 1},
        {VSync, 1, 0, 1},
        {TouchControls, 1, 0, 1},
        {WindowWidth, 1000, 320, 7680},
        {WindowHeight, 600, 240, 4320},
        {WindowX, std::nullopt, -32768, 32767},
        {WindowY, std::nullopt, -32768, 32767},
    };
    // Compares counts, so a key added to Keys() without a row stops the test before the loop.
    ASSERT_EQ(Keys().size(), std::size(cases)) << "every key has its row here";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // With a start position of 0, rfind can match only at the very beginning; a key without
        // the prefix gives npos, not 0.
        EXPECT_EQ(c.key.rfind("Settings.", 0), 0u) << "cannot meet one of the game's own keys";
        // Both sides are optionals: WindowX and WindowY have to come back empty, not as 0, which
        // is a valid position.
        EXPECT_EQ(Get(c.key), c.absent);
        for (int v : {c.min, c.max}) {
            PlayerPrefs::SetInt(c.key, v);
            EXPECT_EQ(Get(c.key), v);
        }
        // One step outside either end, such as -1 and 101 for a volume, reads as the absent value.
        // Reading does not clamp; the setters do.
        for (int bad : {c.min - 1, c.max + 1}) {
            LogCapture log;
            PlayerPrefs::SetInt(c.key, bad);
            EXPECT_EQ(Get(c.key), c.absent) << bad;
            // The log is searched for the key's name only after the first bad value, min - 1; what
            // max + 1 logs is left open.
            if (bad == c.min - 1) {
                EXPECT_NE(log.all.find(c.key), std::string::npos);
            }
        }
        PlayerPrefs::SetString(c.key, "loud");  // an edited save
        EXPECT_EQ(Get(c.key), c.absent);
        PlayerPrefs::DeleteKey(c.key);
    }
}

TEST_F(GameSettingsTest, SettersStoreOnlyChangesClampIntoRangeAndApplyAtOnce) {
    // These three values equal the defaults of 100, 0 and 1, and the store is still empty, so the
    // setters have nothing to write.
    SetMusicVolume(100);
    SetFullscreen(false);
    SetTouchControls(true);
    EXPECT_TRUE(PlayerPrefs::ToJson().empty()) << "a default chosen again writes nothing";

    SetMusicVolume(40);
    // Clamped to 0 before it is stored, so the mixer gets 0 / 100 = 0.0, just as 40 becomes 0.4.
    SetEffectsVolume(-5);
    EXPECT_EQ(PlayerPrefs::GetInt(MusicVolume), 40);
    EXPECT_EQ(PlayerPrefs::GetInt(EffectsVolume), 0);
    EXPECT_FLOAT_EQ(AudioMixer::Volume(AudioGroup::Music), 0.4f);
    EXPECT_FLOAT_EQ(AudioMixer::Volume(AudioGroup::Effects), 0.0f);
    // 250 clamps to 100. That is the default, yet it is written this time because the store holds
    // 40.
    SetMusicVolume(250);
    EXPECT_EQ(PlayerPrefs::GetInt(MusicVolume), 100);

    // Each side is raised to its own minimum: the width from 100 to 320, the height from 100 to
    // 240.
    SetWindowSize(100, 100);
    EXPECT_EQ(GetInt(WindowWidth), 320);
    EXPECT_EQ(GetInt(WindowHeight), 240);
    EXPECT_EQ(Window::Size(), (WindowSize{320, 240}));
    SetWindowSize(9000, 9000);
    EXPECT_EQ(Window::Size(), Window::DisplaySize()) << "never larger than the display";

    SetFullscreen(true);
    SetVSync(false);
    SetTouchControls(false);
    EXPECT_TRUE(Window::IsFullScreen());
    EXPECT_FALSE(Window::VSync());
    EXPECT_TRUE(Asked("vsync off"));
    EXPECT_FALSE(TouchControlsShown());
    EXPECT_FALSE(VirtualJoystick::drawn) << "the classroom's stick as well";
    EXPECT_EQ(PlayerPrefs::GetInt(Fullscreen), 1);

    SetQuality(2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("GameSettingsQuiet"), 2) << "the quality keeps its own key";
}

TEST_F(GameSettingsTest, AStoredWindowIsAppliedAtTheStartAndASizeGivenForTheRunWins) {
    // Written straight into the store, past the setters, to stand for what an earlier run left
    // behind.
    PlayerPrefs::SetInt(Fullscreen, 1);
    PlayerPrefs::SetInt(WindowWidth, 1600);
    PlayerPrefs::SetInt(WindowHeight, 900);
    PlayerPrefs::SetInt(WindowX, 100);
    PlayerPrefs::SetInt(WindowY, 50);
    ApplyAll();
    EXPECT_TRUE(Window::IsFullScreen());
    EXPECT_EQ(Window::Size(), (WindowSize{1600, 900})) << "the size full screen returns to";
    EXPECT_EQ(Window::Position(), (WindowPosition{100, 50}));
    // Compares the whole list, so an extra request or a different order fails as well as a missing
    // one.
    EXPECT_EQ(Window::Requests(),
              (std::vector<std::string>{"size 1600x900", "position 100,50", "fullScreen on"}))
        << "the windowed size and place first";

    Window::Reset({640, 480}, true, true);  // --screen 640x480
    ApplyAll();
    // Sync after ApplyAll must neither push the stored 1600x900 onto the window nor save 640x480
    // over it.
    Sync();
    EXPECT_EQ(Window::Size(), (WindowSize{640, 480}));
    EXPECT_TRUE(Window::IsFullScreen());
    EXPECT_EQ(GetInt(WindowWidth), 1600) << "the stored size stays for the next start";
}

TEST_F(GameSettingsTest, TheWindowAndTheStoreFollowEachOther) {
    ApplyAll();
    EXPECT_TRUE(Window::Requests().empty()) << "defaults ask the window for nothing";
    EXPECT_TRUE(PlayerPrefs::ToJson().empty());

    // A window made lower but as wide as it started is kept whole: the next start needs both.
    Window::Report(false, {1000, 500}, std::nullopt);
    Sync();
    // Width 1000 is also the default, so GetInt would return it with or without an entry; only
    // HasKey shows that it was written.
    EXPECT_TRUE(PlayerPrefs::HasKey(WindowWidth));
    EXPECT_EQ(GetInt(WindowHeight), 500);

    // The player drags and resizes the window, then presses F11.
    Window::Report(false, {1024, 576}, WindowPosition{10, 20});
    Sync();
    EXPECT_EQ(GetInt(WindowWidth), 1024);
    EXPECT_EQ(GetInt(WindowHeight), 576);
    EXPECT_EQ(Get(WindowX), 10);
    EXPECT_EQ(Get(WindowY), 20);
    Window::Report(true, {1024, 576}, WindowPosition{10, 20});
    Sync();
    EXPECT_EQ(GetInt(Fullscreen), 1);
    // The list has not been cleared since the start of the test, so this covers all three Sync
    // calls above.
    EXPECT_TRUE(Window::Requests().empty()) << "what the window did is not asked back of it";

    // A script (or another screen) writes the store.
    PlayerPrefs::SetInt(MusicVolume, 70);
    // Only the width is written. The height stays at the 576 reported by the window, hence 800x576
    // below.
    PlayerPrefs::SetInt(WindowWidth, 800);
    PlayerPrefs::SetInt(Fullscreen, 0);
    Sync();
    EXPECT_FLOAT_EQ(AudioMixer::Volume(AudioGroup::Music), 0.7f);
    EXPECT_EQ(Window::Size(), (WindowSize{800, 576}));
    EXPECT_FALSE(Window::IsFullScreen());
}

TEST_F(GameSettingsTest, TheSoundSwitchStillSilencesEverythingWithTheVolumesSet) {
    AudioManager* am = nullptr;
    GameSettingsUI* panel = nullptr;
    LoadScene("S", [&] {
        GameObject* go = GameObject::Create("AudioManager");
        am = go->AddComponent<AudioManager>();
        for (const char* n : {"Sounds/music_menu", "Sounds/music_classroom", "Sounds/music_match"})
            am->musicClips.push_back(Resources::Load<AudioClip>(n));
        am->sfxClips.push_back(Resources::Load<AudioClip>("Sounds/kick_hard"));
        panel = GameObject::Create("Panel")->AddComponent<GameSettingsUI>();
    });
    SetMusicVolume(50);
    SetEffectsVolume(30);
    Frames(1);
    ASSERT_TRUE(am->musicSource->isPlaying());
    EXPECT_FLOAT_EQ(am->musicSource->heardVolume(), 0.25f) << "0.5 of the manager x 50 %";
    am->PlaySFX(0);
    EXPECT_NEAR(AudioLog::lastFrame().back().volume, 0.075f, 1e-6) << "0.25 x 30 %";

    panel->OnclickBtnSoundOpenAndClose();  // off
    // A frame has to pass so that the kick played above is no longer in lastFrame() when it is
    // checked for being empty.
    Frames(1);
    SetMusicVolume(100);
    SetEffectsVolume(100);
    am->PlaySFX(0);
    am->PlayMusic(1, true);
    EXPECT_TRUE(AudioLog::lastFrame().empty()) << "nothing starts with the sound off";
    EXPECT_FALSE(am->musicSource->isPlaying());

    // Set while the sound is off, so it is heard only after the switch: 0.5 x 20 % = 0.1.
    SetMusicVolume(20);
    panel->OnclickBtnSoundOpenAndClose();  // on again: music 0 at the volume set meanwhile
    EXPECT_TRUE(am->musicSource->isPlaying());
    EXPECT_FLOAT_EQ(am->musicSource->heardVolume(), 0.1f);
}
}  // namespace
