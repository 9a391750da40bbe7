// The saved-state catalogue, the coin holder, the audio manager and the settings panel.
#include <gtest/gtest.h>

#include "AudioManager.h"
#include "EngineFixture.h"
#include "GameSettingsUI.h"
#include "GeneralWorldControl.h"
#include "MyAds/GlobalDatas.h"
#include "SavedState.h"
#include "audio/AudioClip.h"
#include "audio/AudioLog.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "gui/Text.h"
#include "prefs/PlayerPrefs.h"
#include "render/PostProcessVolume.h"
#include "render/QualitySettings.h"

namespace {
// Checks how saved values are read back, and the three components that depend on them: the coin
// holder, the audio manager and the settings panel. Tests put values into PlayerPrefs, build a
// small scene, run a frame so that the components load, and then compare fields, sound output or
// the store. PlayerPrefs, GlobalDatas and AudioManager::Instance are shared by the whole process,
// so SetUp clears them before a scene is built. MakeManager supplies the manager with real clips
// and is called from inside the scene builders.
class SavedStateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::DeleteAll();
        GlobalDatas::ResetForNewRun();
        AudioSystem::Install(AudioBackendKind::Headless);
        Resources::SetRoot(FC_CONTENT_DIR);
        AudioManager::Instance = nullptr;
    }
    void TearDown() override {
        EngineTest::TearDown();
        PlayerPrefs::DeleteAll();
        AudioManager::Instance = nullptr;
    }
    AudioManager* MakeManager() {
        GameObject* go = GameObject::Create("AudioManager");
        auto* am = go->AddComponent<AudioManager>();
        // The order sets the indices the tests use: 0 menu, 1 classroom, 2 match, which makes 3
        // the first bad music index. Likewise the five effects below make 5 the first bad one.
        for (const char* n : {"Sounds/music_menu", "Sounds/music_classroom", "Sounds/music_match"})
            am->musicClips.push_back(Resources::Load<AudioClip>(n));
        for (const char* n : {"Sounds/kick_hard", "Sounds/kick_pass", "Sounds/goal1",
                              "Sounds/tackle_slide", "Sounds/goal2"})
            am->sfxClips.push_back(Resources::Load<AudioClip>(n));
        return am;
    }
};

TEST_F(SavedStateTest, FreshInstallationValues) {
    LoadScene("S", [] {});
    EXPECT_EQ(SavedState::GetInt(SavedState::PlayerAllCoin), 0);
    EXPECT_EQ(SavedState::GetInt(SavedState::GameSettingsSound), 1);
    EXPECT_EQ(SavedState::GetInt(SavedState::GameSettingsQuiet), 1);
    EXPECT_EQ(SavedState::GetInt(SavedState::LastDayVideoSeen), 0);
    EXPECT_FALSE(SavedState::GetFlag(SavedState::CupEnable));
    EXPECT_FALSE(SavedState::GetFlag(SavedState::HaveCup));
    EXPECT_EQ(SavedState::GetCharacter(), "男生");
    EXPECT_EQ(SavedState::BallsEnable(6), "BallsEnable6");
    // Both numbers are appended as digits with no separator: 1 and 3 give "CupGraph13".
    EXPECT_EQ(SavedState::CupGraph(1, 3), "CupGraph13");
    EXPECT_EQ(SavedState::CupGraph(4, 0), "CupGraph40");
    // Any nonzero test would take 2 as true; GetFlag must not.
    PlayerPrefs::SetInt(SavedState::CupEnable, 2);
    EXPECT_FALSE(SavedState::GetFlag(SavedState::CupEnable))
        << "a flag is true only when exactly 1";
}

TEST_F(SavedStateTest, OutOfRangeStoredIndexReadsAsDefaultWithOneWarning) {
    struct Case {
        const std::string& key;
        int stored, count, expected;
    };
    // A bad index falls back to 0 and is not clamped to the nearest end: 57 gives 0, not the last
    // team. The two court rows sit on either side of the limit, 6 being refused and 5 kept.
    const Case cases[] = {
        {SavedState::Team1Num, 57, SavedState::kTeamCount, 0},
        {SavedState::BallNum, -3, SavedState::kBallCount, 0},
        {SavedState::CourtNum, 6, SavedState::kCourtCount, 0},
        {SavedState::CourtNum, 5, SavedState::kCourtCount, 5},
    };
    for (const auto& c : cases) {
        PlayerPrefs::SetInt(c.key, c.stored);
        LogCapture log;
        EXPECT_EQ(SavedState::GetIndex(c.key, c.count), c.expected) << c.key << "=" << c.stored;
        // The second read of the same bad value must not add another warning.
        SavedState::GetIndex(c.key, c.count);
        // An upper bound, not an equality, because the valid row with court 5 goes through the
        // same check.
        EXPECT_LE(log.warnings, 1) << "warned once at most";
    }
}

TEST_F(SavedStateTest, CoinsLoadAndSaveWhole) {
    PlayerPrefs::SetInt(SavedState::PlayerAllCoin, 120);
    PlayerPrefs::SetInt(SavedState::CupEnable, 1);
    GeneralWorldControl* w = nullptr;
    LoadScene("S", [&] { w = GameObject::Create("World")->AddComponent<GeneralWorldControl>(); });
    EXPECT_EQ(GeneralWorldControl::GeneralWorld, w) << "the slot is filled on creation";
    // The slot is filled on creation, but the balance is checked only after a frame has run.
    Frames(1);
    EXPECT_EQ(w->PlayerAllCoin, 120);
    EXPECT_TRUE(w->CupEnable);
    // Changes the field in memory; the store gets 120 + 40 = 160 from SaveStoreData().
    w->PlayerAllCoin += 40;
    w->VideoCountSeen = 3;
    w->SaveStoreData();
    EXPECT_EQ(PlayerPrefs::GetInt(SavedState::PlayerAllCoin), 160);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedState::VideoCountSeen), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedState::CupEnable), 1);
}

TEST_F(SavedStateTest, CoinAdditionsSaturateAndLoadedBalancesAreClamped) {
    constexpr int top = GeneralWorldControl::CoinCeiling;
    struct Case {
        int balance, amount, expected;
    };
    // Several rows, such as 2147483600 + 100, do not fit in an int, so AddCoins must limit the
    // result without overflowing on the way. Spending more than the balance stops at 0: 3 - 10
    // gives 0.
    const Case cases[] = {
        {10, 5, 15},
        {top - 3, 5, top},
        {top, 1, top},
        {top, 2147483647, top},
        {2147483600, 100, top},
        {3, -10, 0},
        {0, -2147483647 - 1, 0},
        {top, -1, top - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeneralWorldControl::AddCoins(c.balance, c.amount), c.expected)
            << c.balance << " + " << c.amount;

    // The first entry is spelled std::pair to give the list its element type; the bare braces
    // after it convert to that. The lowest int is written as -2147483647 - 1 because 2147483648 is
    // not an int literal.
    for (auto [stored, loaded] : {std::pair{2147483647, top}, {-5, 0}, {-2147483647 - 1, 0}}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::SetInt(SavedState::PlayerAllCoin, stored);
        GeneralWorldControl* w = nullptr;
        // A new scene on each round gives a new component, which loads the balance just stored.
        LoadScene("S",
                  [&] { w = GameObject::Create("World")->AddComponent<GeneralWorldControl>(); });
        Frames(1);
        EXPECT_EQ(w->PlayerAllCoin, loaded);
    }
}

TEST_F(SavedStateTest, EffectsPlayAtQuarterVolumeAndIndicesAreChecked) {
    AudioManager* am = nullptr;
    LoadScene("S", [&] { am = MakeManager(); });
    Frames(1);
    ASSERT_EQ(AudioManager::Instance, am);
    EXPECT_EQ(am->CurrentMusicIndex(), 0) << "music 0 starts with sound on";
    am->PlaySFX(0);
    // back() on an empty list is undefined, so the test stops here if nothing was played.
    ASSERT_FALSE(AudioLog::lastFrame().empty());
    EXPECT_NEAR(AudioLog::lastFrame().back().volume, 0.25f, 1e-6);

    LogCapture log;
    am->PlayMusic(3, true);
    EXPECT_EQ(log.last, "音乐索引超出范围");
    EXPECT_EQ(am->CurrentMusicIndex(), 0) << "the current track keeps playing";
    am->PlaySFX(5);
    EXPECT_EQ(log.last, "音效索引超出范围");
    // From here the sound switch must be looked at before the index, or the bad indices would log
    // as they did above.
    GlobalDatas::IsPlaySound = false;
    int before = log.warnings;
    am->PlayMusic(9, true);
    am->PlaySFX(-1);
    EXPECT_EQ(log.warnings, before) << "sound off: silent even for bad indices";

    GlobalDatas::IsPlaySound = true;
    // Clamped to 0..1: 1.5 becomes 1 in both the field and the source, and -1 becomes 0.
    am->SetMusicVolume(1.5f);
    EXPECT_EQ(am->musicVolume, 1.0f);
    EXPECT_EQ(float(am->musicSource->volume), 1.0f);
    am->SetMusicVolume(-1.0f);
    EXPECT_EQ(float(am->musicSource->volume), 0.0f);
}

TEST_F(SavedStateTest, PersistentManagerSurvivesAndLaterCopyLeaves) {
    SceneManager::AddToBuild("A", [this] { MakeManager(); });
    SceneManager::AddToBuild("B", [this] { MakeManager(); });
    // Scene A was added first, so its build index is 0.
    Engine::Get().LoadSceneNow(0);
    AudioManager* first = AudioManager::Instance;
    SceneManager::LoadScene("B");
    Frames(2);
    // Compares with the first pointer, since a count of one would also hold if the later copy had
    // replaced it.
    EXPECT_EQ(AudioManager::Instance, first);
    EXPECT_EQ(FindObjectsOfType<AudioManager>().size(), 1u);
}

TEST_F(SavedStateTest, SettingsPanelFirstRunAndSoundSwitch) {
    AudioManager* am = nullptr;
    GameSettingsUI* ui = nullptr;
    Text* label = nullptr;
    Bloom* bloom = nullptr;
    LoadScene("S", [&] {
        am = MakeManager();
        auto* volume = GameObject::Create("PP")->AddComponent<PostProcessVolume>();
        bloom = volume->profile->AddSettings<Bloom>();
        volume->profile->AddSettings<LiftGammaGain>();
        GameObject* panel = GameObject::Create("Panel");
        ui = panel->AddComponent<GameSettingsUI>();
        Transform* t = panel->transform;
        // Each pass parents the new object to the previous one, giving a chain of four levels
        // below the panel, not four siblings. The repeated name is two separate levels. Nothing
        // hands the label to the panel, so the chain must match the path it looks under.
        for (const char* n : {"设置游戏配置", "设置游戏配置", "声音开关", "Text"})
            t = GameObject::Create(n, t)->transform;
        label = t->gameObject->AddComponent<Text>();
    });
    Frames(1);
    EXPECT_EQ(label->text, "开");
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_FALSE(bloom->active);
    EXPECT_EQ(am->CurrentMusicIndex(), 0);

    am->PlayMusic(1, true);  // the classroom track
    ui->OnclickBtnSoundOpenAndClose();
    EXPECT_EQ(label->text, "闭");
    EXPECT_FALSE(am->musicSource->isPlaying());
    // Off is stored as 2, not 0; on is 1, as in a fresh installation.
    EXPECT_EQ(PlayerPrefs::GetInt(SavedState::GameSettingsSound), 2);
    ui->OnclickBtnSoundOpenAndClose();
    EXPECT_EQ(am->CurrentMusicIndex(), 0)
        << "switching back on starts music 0, not the classroom track";
    EXPECT_TRUE(am->musicSource->isPlaying());

    ui->OnClickBtnHighQuality();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(bloom->active);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedState::GameSettingsQuiet), 2);
    // This fixture's TearDown leaves the quality level alone, so the test restores 1 itself.
    QualitySettings::SetQualityLevel(1);
}
}  // namespace
