#pragma once
// Sound samples in memory. Clips come from WAV files generated at build time and are loaded with
// Resources::Load<AudioClip>("Sounds/kick_hard"), or are built in code (tests, tools).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/LiveCounts.h"

/// 16-bit PCM samples, channels interleaved. Immutable once built.
class AudioClip {
public:
    /// `data` holds samples() x channels values; a trailing partial frame is dropped.
    AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> data);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    std::string name;  ///< file name without folder and extension ("MenuWoosh1")

    float length() const {
        return frequency_ > 0 ? float(samples()) / float(frequency_) : 0.0f;
    }                                             ///< s
    int samples() const { return frames_; }       ///< frames per channel
    int frequency() const { return frequency_; }  ///< Hz
    int channels() const { return channels_; }    ///< 1 mono, 2 stereo
    const std::vector<int16_t>& data() const { return *Samples(); }
    /// The samples, shared: a voice streaming them keeps them alive past the clip.
    std::shared_ptr<const std::vector<int16_t>> sharedData() const { return Samples(); }

    /// Decodes a RIFF WAVE image (PCM 8, 16, 24 or 32 bit; 1-8 channels). Null and a message in
    /// `error` when the bytes are not such a file.
    static std::unique_ptr<AudioClip> FromWAV(const uint8_t* bytes, size_t size,
                                              const std::string& name,
                                              std::string* error = nullptr);
    /// Reads and decodes a WAV file; the clip is named after the file.
    static std::unique_ptr<AudioClip> LoadWAV(const std::string& file,
                                              std::string* error = nullptr);
    /// Reads a WAV file's format and length now and its samples when they are first asked
    /// for: without a sound device (headless) they never are, and in a window only the music
    /// that plays is held. A file that cannot be read again by then gives silence and a warning.
    static std::unique_ptr<AudioClip> OpenWAV(const std::string& file,
                                              std::string* error = nullptr);
    /// False while the samples of an opened file have not been read yet.
    bool decoded() const { return deferred_.empty(); }
    /// The clip as a 16-bit PCM WAV file image.
    std::vector<uint8_t> ToWAV() const;

private:
    static std::unique_ptr<AudioClip> ParseWAV(const uint8_t* bytes, size_t size,
                                               const std::string& name, const std::string& file,
                                               std::string* error);
    static std::unique_ptr<AudioClip> ReadWAV(const std::string& file, bool deferred,
                                              std::string* error);
    const std::shared_ptr<const std::vector<int16_t>>& Samples() const;

    int frequency_;
    int frames_ = 0;
    mutable std::string deferred_;  // the file still to read the samples from
    int channels_;
    mutable std::shared_ptr<const std::vector<int16_t>> data_;
    InstanceCounter<AudioClip> counted_;
};
