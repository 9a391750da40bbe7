// Clips in memory and as WAV files: decoding what the game writes and refusing broken files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "audio/AudioClip.h"
#include "audio/AudioSystem.h"
#include "core/Log.h"
#include "core/Resources.h"

namespace {
TEST(AudioClipTest, WavDecodingAcceptsPcmVariantsAndRejectsBrokenFiles) {
    AudioClip stereo("s", 44100, 2, {1000, -1000, 2000, -2000, 3000, -3000});
    std::vector<uint8_t> good = stereo.ToWAV();
    auto back = AudioClip::FromWAV(good.data(), good.size(), "s");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->samples(), 3);
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->data(), stereo.data());
    EXPECT_NEAR(back->length(), 3 / 44100.0f, 1e-9);

    // 8-bit unsigned mono with an odd-sized extra chunk before the data (padded to even).
    std::vector<uint8_t> eight = {'R',  'I',  'F', 'F', 0,    0,    0, 0, 'W', 'A', 'V', 'E',
                                  'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,   0,
                                  0x22, 0x56, 0,   0,   0x22, 0x56, 0, 0, 1,   0,   8,   0,
                                  'L',  'I',  'S', 'T', 3,    0,    0, 0, 'a', 'b', 'c', 0,
                                  'd',  'a',  't', 'a', 2,    0,    0, 0, 128, 255};
    auto e = AudioClip::FromWAV(eight.data(), eight.size(), "e");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->frequency(), 22050);
    EXPECT_EQ(e->data(), (std::vector<int16_t>{0, 127 << 8}));

    std::vector<uint8_t> truncated(good.begin(), good.end() - 5);
    auto t = AudioClip::FromWAV(truncated.data(), truncated.size(), "t");
    ASSERT_NE(t, nullptr) << "a cut-off data chunk keeps the whole frames it has";
    EXPECT_EQ(t->samples(), 1);

    struct Bad {
        const char* why;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> compressed = good;
    compressed[20] = 3;  // IEEE float
    const Bad bad[] = {{"empty", {}},
                       {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
                       {"no chunks", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
                       {"not PCM", compressed},
                       {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 30)}};
    for (const Bad& b : bad) {
        std::string error;
        EXPECT_EQ(AudioClip::FromWAV(b.bytes.data(), b.bytes.size(), "x", &error), nullptr)
            << b.why;
        EXPECT_FALSE(error.empty()) << b.why;
    }
}

TEST(AudioClipTest, MissingClipGivesNullAndOneWarning) {
    AudioSystem::Install(AudioBackendKind::Headless);
    Resources::UnloadAll();
    LogCapture log;
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/no_such_sound"), nullptr);
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/no_such_sound"), nullptr);
    EXPECT_EQ(log.warnings, 1);
    EXPECT_EQ(log.errors, 0);
}
}  // namespace
