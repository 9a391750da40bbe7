// The build's synthesised sounds, read back through the game's own loader: the files the clip
// lists expect exist, and each is a clean, sensibly loud sound; music loops join without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "audio/AudioClip.h"
#include "audio/AudioSystem.h"
#include "core/Log.h"
#include "core/Resources.h"

namespace {
// Loads the built sound files by resource path and measures their samples. The fixture points the
// shared resource root at the content folder and restores it afterwards, dropping loaded clips
// both times so none carries over between roots. A table gives each sound its allowed length and
// says whether it loops. All sounds are held to the same peak and loudness limits, then loops are
// checked at their join and the others at their silent ends.
class GeneratedSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = Resources::Root();
        Resources::SetRoot(FC_CONTENT_DIR);
        Resources::UnloadAll();
        AudioSystem::Install(AudioBackendKind::Headless);
    }
    void TearDown() override {
        Resources::UnloadAll();
        Resources::SetRoot(saved);
    }
    std::string saved;
};

// What one sound must be: its path without extension, its length limits in seconds, both
// inclusive, and whether its end has to run into its start.
struct Expected {
    const char* path;
    float minSeconds, maxSeconds;
    bool loop;
};
const Expected kSounds[] = {
    {"Sounds/kick_hard", 0.1f, 1.0f, false},    {"Sounds/kick_pass", 0.1f, 1.0f, false},
    {"Sounds/goal1", 1.5f, 6.0f, false},        {"Sounds/goal2", 1.0f, 5.0f, false},
    {"Sounds/tackle_slide", 0.3f, 1.5f, false}, {"Sounds/MenuWoosh1", 0.2f, 1.0f, false},
    {"Sounds/music_menu", 20, 60, true},        {"Sounds/music_classroom", 20, 60, true},
    {"Sounds/music_match", 20, 60, true},
};

TEST_F(GeneratedSoundsTest, EverySoundLoadsCleanAndLoopsJoin) {
    // Adds up the file sizes on disk, for the limit on the whole set at the end.
    uintmax_t bytes = 0;
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.path);
        AudioClip* clip = Resources::Load<AudioClip>(e.path);
        ASSERT_NE(clip, nullptr);
        bytes += std::filesystem::file_size(Resources::FindFile(e.path, {".wav"}));
        EXPECT_EQ(clip->name, std::filesystem::path(e.path).filename().string());
        EXPECT_GE(clip->length(), e.minSeconds);
        EXPECT_LE(clip->length(), e.maxSeconds);
        EXPECT_TRUE(clip->frequency() == 44100 || clip->frequency() == 22050);
        if (!e.loop) {
            EXPECT_EQ(clip->channels(), 1) << "effects are mono";
        }

        const auto& d = clip->data();
        int peak = 0;
        double sum = 0;
        for (int16_t s : d) {
            // Widened to int first, because -32768 has no positive 16-bit counterpart.
            peak = std::max(peak, std::abs(int(s)));
            sum += double(s) * s;
        }
        // Loudness relative to full scale: an RMS of 3277 is a tenth of 32768 and gives -20 dB.
        double rmsDb = 20 * std::log10(std::sqrt(sum / double(d.size())) / 32768.0);
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_GT(peak, 16000) << "too quiet to hear next to the music";
        EXPECT_GT(rmsDb, -30.0);
        EXPECT_LT(rmsDb, -8.0);
        if (e.loop) {
            // The join may be no rougher than the roughest 0.1 % of steps inside the loop.
            std::vector<int> steps;
            for (size_t i = 1; i < d.size(); ++i) steps.push_back(std::abs(d[i] - d[i - 1]));
            // Puts the 99.9th percentile step in its place without sorting everything. Of 882000
            // steps, index 881118 is chosen and 881 entries lie after it.
            std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000),
                             steps.end());
            EXPECT_LE(std::abs(d.front() - d.back()), steps[steps.size() * 999 / 1000]);
        } else {
            // 200 is about 0.6 % of full scale, small enough that the jump from silence is not
            // heard as a click.
            EXPECT_LT(std::abs(int(d.front())), 200) << "starts from silence";
            EXPECT_LT(std::abs(int(d.back())), 200) << "ends in silence";
        }
    }
    EXPECT_LT(bytes, 15u * 1000 * 1000);
}

}  // namespace
