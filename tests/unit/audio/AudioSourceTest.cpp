// Sources on the headless backend: volumes, one-shots, replacing, pausing, ending; and the
// real SDL_mixer backend on SDL's dummy driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "audio/AudioBackend.h"
#include "audio/AudioClip.h"
#include "audio/AudioLog.h"
#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "core/Log.h"
#include "core/StateDump.h"

namespace {
// A quiet sine of `seconds` at 22.05 kHz.
std::unique_ptr<AudioClip> Tone(const std::string& name, double seconds) {
    // Rounding keeps a tiny floating-point error from costing a sample; 0.5 s gives 11025.
    std::vector<int16_t> s(size_t(std::lround(seconds * 22050)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t(3000 * std::sin(i * 0.1));
    return std::make_unique<AudioClip>(name, 22050, 1, std::move(s));
}

// Gives each test the headless backend, an empty play log, both groups at full volume and one
// source on an object named Speaker. The log and the group volumes are static and outlive a test,
// so they are reset here. The backend is installed before the scene creates the source.
class AudioSourceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioSystem::Install(AudioBackendKind::Headless);
        AudioLog::Clear();
        for (AudioGroup g : {AudioGroup::Music, AudioGroup::Effects}) AudioMixer::SetVolume(g, 1);
        LoadScene("Audio",
                  [this] { source = GameObject::Create("Speaker")->AddComponent<AudioSource>(); });
    }
    // Belongs to the Speaker object in the scene, so the tests never delete it.
    AudioSource* source = nullptr;
    // Sources are handed bare pointers, so the fixture owns the clips and keeps them until after
    // TearDown.
    std::unique_ptr<AudioClip> kick = Tone("kick", 0.5), cheer = Tone("cheer", 1.0);
};

TEST_F(AudioSourceTest, OneShotPlaysAtSourceVolumeTimesScaleAndOverlaps) {
    source->volume = 0.5f;
    source->PlayOneShot(kick.get(), 0.5f);
    source->PlayOneShot(cheer.get(), 0.5f);
    // Both sounds started in the current frame, so the record must be read before another frame
    // runs.
    ASSERT_EQ(AudioLog::lastFrame().size(), 2u);
    for (const AudioPlay& p : AudioLog::lastFrame()) {
        EXPECT_FLOAT_EQ(p.volume, 0.25f) << p.clip;
        EXPECT_TRUE(p.oneShot);
        EXPECT_EQ(p.source, "Speaker");
    }
    EXPECT_EQ(source->oneShotCount(), 2);
    EXPECT_FALSE(source->isPlaying()) << "one-shots are not the source's clip";

    source->volume = 1.0f;  // later changes leave started one-shots alone
    Frames(1);
    EXPECT_TRUE(AudioLog::lastFrame().empty()) << "the record holds one frame";
    // With the frame above this makes 31 frames at 60 per second, about 0.52 s, just past the
    // kick's end. Another 30 reach 1.02 s and end the cheer too.
    Frames(30);
    EXPECT_EQ(source->oneShotCount(), 1) << "the 0.5 s kick is over, the 1 s cheer is not";
    Frames(30);
    EXPECT_EQ(source->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, PlayStartsFromTheBeginningAndReplacesTheClip) {
    source->clip = kick.get();
    source->loop = true;
    source->Play();
    Frames(20);
    EXPECT_NEAR(source->time, 20 / 60.0f, 1e-4);
    source->clip = cheer.get();
    source->Play();
    EXPECT_NEAR(source->time, 0.0f, 1e-6);
    // The kick was looping and would not have ended by itself, so a count of one shows that Play
    // stopped it.
    EXPECT_EQ(AudioBackend::Get()->voiceCount(), 1u) << "the first clip stopped";
    ASSERT_EQ(AudioLog::lastFrame().size(), 1u);
    EXPECT_EQ(AudioLog::lastFrame()[0].clip, "cheer");
    EXPECT_FALSE(AudioLog::lastFrame()[0].oneShot);
    EXPECT_TRUE(AudioLog::lastFrame()[0].loop);
}

TEST_F(AudioSourceTest, ClipsEndAfterTheirLengthOfUnscaledTime) {
    // The cheer lasts 1 s, so frame 60 is exactly its end. The case with time scale 0 must end
    // there as well, since sound does not follow game time.
    struct Case {
        const char* what;
        bool loop;
        float timeScale;
        int frames;
        bool playing;
    };
    const Case cases[] = {
        {"one frame before the end", false, 1, 59, true},
        {"at its length", false, 1, 60, false},
        {"a paused match does not pause sound", false, 0, 60, false},
        {"a loop keeps going", true, 1, 600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Time::timeScale = c.timeScale;
        source->clip = cheer.get();
        source->loop = c.loop;
        source->Play();
        Frames(c.frames);
        EXPECT_EQ(source->isPlaying(), c.playing);
        // Holds in every case: an ended clip does not rest at its full length, and the loop has
        // wrapped after 600 frames, which is 10 s.
        EXPECT_LT(source->time, 1.0f);
        // Ends the loop as well, so each case starts from a silent source.
        source->Stop();
    }
}

TEST_F(AudioSourceTest, PauseFreezesTheClipAndItsOneShots) {
    source->clip = cheer.get();
    source->Play();
    source->PlayOneShot(kick.get());
    Frames(15);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Two seconds are longer than either sound, so anything still counting would have ended by
    // now.
    Frames(120);
    EXPECT_NEAR(source->time, 0.25f, 1e-4);
    EXPECT_EQ(source->oneShotCount(), 1);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // The kick had 0.25 s left and the cheer 0.75 s; 45 frames finish both.
    Frames(45);
    EXPECT_FALSE(source->isPlaying()) << "0.25 s before and 0.75 s after the pause";
    EXPECT_EQ(source->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, VolumeIsClampedMuteSilencesAndStopEndsEverything) {
    // NaN compares false with everything, so a plain min and max clamp could let it through; it
    // must come out as 0.
    const std::pair<float, float> volumes[] = {
        {1.5f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}, {0.3f, 0.3f}};
    for (auto [in, out] : volumes) {
        source->volume = in;
        EXPECT_FLOAT_EQ(source->volume, out) << in;
    }
    // Compound assignment goes through the same clamp: 0.3 + 0.9 = 1.2 is stored as 1.
    source->volume += 0.9f;
    EXPECT_FLOAT_EQ(source->volume, 1.0f);

    source->mute = true;
    source->PlayOneShot(kick.get(), 1.0f);
    // A muted one-shot is still started and recorded, only at volume 0.
    EXPECT_FLOAT_EQ(AudioLog::lastFrame().back().volume, 0.0f);
    source->clip = cheer.get();
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_EQ(AudioBackend::Get()->voiceCount(), 0u);
}

// The player's music and effects volumes: a group's volume reaches its playing clip at once,
// scales the sounds started after it, and leaves the other group and a muted source alone.
TEST_F(AudioSourceTest, AGroupVolumeScalesItsSoundsAtOnceAndOnlyThem) {
    // A second source on the same object, so the two differ only in their own settings. The
    // fixture's source sets no group and counts as Effects.
    AudioSource* music = source->gameObject->AddComponent<AudioSource>();
    music->group = AudioGroup::Music;
    music->volume = 0.5f;
    music->clip = cheer.get();
    music->loop = true;
    music->Play();
    source->clip = kick.get();
    source->loop = true;
    source->Play();
    EXPECT_FLOAT_EQ(music->heardVolume(), 0.5f);

    // Changed while the music plays: 0.5 from the source times 0.4 from the group gives 0.2,
    // without another Play.
    AudioMixer::SetVolume(AudioGroup::Music, 0.4f);
    EXPECT_FLOAT_EQ(music->heardVolume(), 0.2f) << "the playing clip follows at once";
    EXPECT_FLOAT_EQ(source->heardVolume(), 1.0f) << "effects are another group";
    music->PlayOneShot(kick.get(), 0.5f);
    EXPECT_FLOAT_EQ(AudioLog::lastFrame().back().volume, 0.1f) << "0.5 x 0.5 x 0.4";

    AudioMixer::SetVolume(AudioGroup::Effects, 0.0f);
    EXPECT_FLOAT_EQ(source->heardVolume(), 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "silenced, not stopped";
    music->mute = true;
    AudioMixer::SetVolume(AudioGroup::Music, 1.0f);
    EXPECT_FLOAT_EQ(music->heardVolume(), 0.0f) << "mute still wins";

    const std::pair<float, float> clamps[] = {{1.5f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}};
    for (auto [in, out] : clamps) {
        AudioMixer::SetVolume(AudioGroup::Music, in);
        EXPECT_FLOAT_EQ(AudioMixer::Volume(AudioGroup::Music), out) << in;
    }
    // The clamp loop leaves Music at 0, and the mixer is shared, so both groups are put back to
    // full volume.
    for (AudioGroup g : {AudioGroup::Music, AudioGroup::Effects}) AudioMixer::SetVolume(g, 1);
}

TEST_F(AudioSourceTest, InactiveSourcesStayQuietAndDestroyedOnesStop) {
    source->clip = cheer.get();
    source->loop = true;
    source->Play();
    source->gameObject->SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "deactivating stops the sound";
    LogCapture log;
    // Play on an inactive source starts nothing and only warns.
    source->Play();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.warnings, 1) << "one warning per source, not one per call";

    // The refused calls must leave no lasting effect: once active again, the source can play.
    source->gameObject->SetActive(true);
    source->Play();
    source->PlayOneShot(kick.get());
    Object::Destroy(source->gameObject);
    // One frame lets the destruction take effect. Both the loop and the one-shot must then be
    // gone, though the loop would never run out.
    Frames(1);
    EXPECT_EQ(AudioBackend::Get()->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, StateDumpListsStartedAndPlayingSounds) {
    source->clip = cheer.get();
    source->loop = true;
    source->volume = 0.5f;
    source->Play();
    source->PlayOneShot(kick.get(), 0.5f);
    nlohmann::json audio = StateDump::Take()["audioSources"];
    EXPECT_EQ(audio["driver"], "headless");
    // The started list holds the clip and the one-shot in the order they began, while the playing
    // list holds only the source's own clip.
    ASSERT_EQ(audio["started"].size(), 2u);
    EXPECT_EQ(audio["started"][1]["clip"], "kick");
    EXPECT_EQ(audio["started"][1]["volume"], 0.25);
    ASSERT_EQ(audio["playing"].size(), 1u);
    EXPECT_EQ(audio["playing"][0]["clip"], "cheer");
    EXPECT_EQ(audio["playing"][0]["source"], "Speaker");
}

// The device backend, forced onto a driver that does not exist: it must fall back to SDL's
// dummy driver and still play.
TEST_F(AudioSourceTest, DeviceBackendFallsBackToTheDummyDriverAndPlays) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // The text is copied because setenv may invalidate what getenv returned. The old pointer then
    // only tells whether the variable was set at all, which decides between restoring and
    // unsetting it.
    std::string saved = old ? old : "";
    // Must be set before Install, because SDL reads the variable when it opens audio.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        LogCapture log;
        AudioSystem::Install(AudioBackendKind::Device);
        EXPECT_EQ(AudioSystem::driver(), "dummy");
        EXPECT_GE(log.warnings, 1) << "the missing device is reported";
    }
    source->clip = cheer.get();
    source->loop = true;
    source->Play();
    source->PlayOneShot(kick.get(), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    Frames(3);
    EXPECT_TRUE(source->isPlaying());
    // These calls run the device code for a volume change, a pause and a resume on a live channel;
    // only the state after Stop is checked.
    source->volume = 0.2f;
    source->Pause();
    source->UnPause();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // The device is closed and the headless backend put back before the variable is restored, so
    // later tests do not inherit either.
    AudioSystem::Shutdown();
    AudioSystem::Install(AudioBackendKind::Headless);
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

// The device streams every clip as its channel plays it: music starts, pauses, turns down and
// stops at once, the same clip plays on two sources, and a one-shot ends on the device soon
// after its length of real time (not by the game clock, which stands still here).
TEST_F(AudioSourceTest, DeviceStreamsClipsAndEndsOneShotsWhenTheyRunOut) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem::Install(AudioBackendKind::Device);
    ASSERT_EQ(AudioSystem::driver(), "dummy");
    // Longer than the whole test, including the wait of up to 5 s below, so the music cannot run
    // out in the middle.
    auto music = Tone("music", 20.0);
    auto blip = Tone("blip", 0.2);
    AudioSource* second = GameObject::Create("Radio")->AddComponent<AudioSource>();
    source->clip = music.get();
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Set while paused, and the second source then plays the same clip, so neither may disturb the
    // paused channel.
    source->volume = 0.3f;
    second->clip = music.get();
    second->Play();
    EXPECT_TRUE(second->isPlaying()) << "one clip on two channels";
    second->Stop();
    EXPECT_FALSE(second->isPlaying());
    source->UnPause();
    Frames(5);
    EXPECT_TRUE(source->isPlaying()) << "a looping voice does not end";

    second->PlayOneShot(blip.get(), 1.0f);
    EXPECT_EQ(second->oneShotCount(), 1);
    // The limit turns a one-shot that never ends into a failed check instead of a hang; the blip
    // itself needs only 0.2 s.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (second->oneShotCount() > 0 && std::chrono::steady_clock::now() < until) {
        AudioBackend::Get()->Advance(0.0);  // no game time: only the device can end it
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(second->oneShotCount(), 0) << "the device ends a one-shot that ran out";
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Both sources must have stopped by now, since a channel streams from the clip's own samples.
    music.reset();  // a clip can go while nothing plays it
    AudioSystem::Shutdown();
    AudioSystem::Install(AudioBackendKind::Headless);
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}
}  // namespace
