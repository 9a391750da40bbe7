// Clips in memory and as WAV files: decoding what the game writes and refusing broken files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "audio/AudioClip.h"
#include "audio/AudioSystem.h"
#include "core/Log.h"
#include "core/Resources.h"

namespace {
// Takes clips through their WAV form and back. Bytes in memory go through FromWAV, which decodes
// at once, while files go through OpenWAV, which reads the shape first and leaves the samples
// until data() is called. Between the two, a missing resource is asked for twice to see that it is
// reported once. Broken input must give null and an error text, never a half-made clip.
TEST(AudioClipTest, WavDecodingAcceptsPcmVariantsAndRejectsBrokenFiles) {
    // The six values are interleaved left and right, so they make three frames; samples() counts
    // frames, not single values.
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
    // 8-bit samples are centred on 128, so 128 becomes 0 and 255 becomes 127 * 256 = 32512.
    EXPECT_EQ(e->data(), (std::vector<int16_t>{0, 127 << 8}));

    // Three stereo 16-bit frames take 12 bytes. Cutting 5 leaves 7, which is one whole frame of 4
    // bytes and a remainder that is dropped.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 5);
    auto t = AudioClip::FromWAV(truncated.data(), truncated.size(), "t");
    ASSERT_NE(t, nullptr) << "a cut-off data chunk keeps the whole frames it has";
    EXPECT_EQ(t->samples(), 1);

    struct Bad {
        const char* why;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> compressed = good;
    // Byte 20 begins the format tag, after 12 bytes of RIFF header and 8 of chunk header; plain
    // PCM has 1 there.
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
    // The repeated request must stay silent, so code that asks again and again does not fill the
    // log.
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/no_such_sound"), nullptr);
    EXPECT_EQ(log.warnings, 1);
    EXPECT_EQ(log.errors, 0);
}

// An opened file gives its shape at once and its samples when first read; a file gone by then
// gives silence of the same length and one warning, not a crash or a shorter clip.
TEST(AudioClipTest, OpenedFilesReadTheirSamplesWhenFirstAskedFor) {
    // The process id keeps test programs running at the same time out of each other's files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("fc_audio_clip_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    AudioClip source("s", 22050, 2, {100, -100, 200, -200, 300, -300, 400, -400});
    for (const char* name : {"kept", "gone"}) {
        std::vector<uint8_t> bytes = source.ToWAV();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // OpenWAV looks at it.
        std::ofstream(dir / (std::string(name) + ".wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    auto kept = AudioClip::OpenWAV((dir / "kept.wav").string());
    auto gone = AudioClip::OpenWAV((dir / "gone.wav").string());
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(gone, nullptr);
    // This check must come before the first data() call, because that call is what decodes the
    // clip.
    EXPECT_FALSE(kept->decoded());
    EXPECT_EQ(kept->name, "kept");
    EXPECT_EQ(kept->samples(), 4);
    EXPECT_EQ(kept->channels(), 2);
    EXPECT_EQ(kept->frequency(), 22050);
    EXPECT_EQ(kept->data(), source.data());
    EXPECT_TRUE(kept->decoded());

    // The file goes after a successful open but before any read, so the clip knows its shape and
    // can no longer get its samples.
    std::filesystem::remove(dir / "gone.wav");
    LogCapture log;
    // Four frames of two channels make eight zeros.
    EXPECT_EQ(gone->data(), std::vector<int16_t>(8, 0));
    EXPECT_EQ(gone->samples(), 4);
    EXPECT_EQ(gone->data().size(), 8u) << "read once: no second warning";
    EXPECT_EQ(log.warnings, 1);

    std::string error;
    std::ofstream(dir / "bad.wav") << "not a wave";
    EXPECT_EQ(AudioClip::OpenWAV((dir / "bad.wav").string(), &error), nullptr);
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}
}  // namespace
