/*
 * Turns WAV bytes into interleaved 16-bit samples and back again. FromWAV, LoadWAV and OpenWAV all
 * end in ParseWAV, which walks the RIFF chunks once and stops at the data chunk. Given a file
 * path, ParseWAV keeps only the clip's shape and that path; the first call that needs the samples
 * then reads the file again through LoadWAV. The path and the sample pointer are mutable for this
 * reason, so a const accessor may do file work.
 */
#include "AudioClip.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/Contract.h"
#include "core/Log.h"

namespace {
// Builds the value from single bytes, lowest first, so host byte order and alignment do not
// matter: 44 AC 00 00 gives 0xAC44, which is 44100.
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

// Returns false so that a check can report and leave in one statement; a null error drops the
// message.
bool Fail(std::string* error, const char* message) {
    if (error) *error = message;
    return false;
}

struct Format {
    int tag = 0, channels = 0, frequency = 0, bits = 0;
};

// WAVE_FORMAT_EXTENSIBLE carries the real format in the first two bytes of its sub-format GUID.
bool ReadFormat(const uint8_t* p, uint32_t size, Format& f, std::string* error) {
    if (size < 16) return Fail(error, "the fmt chunk is too short");
    f.tag = U16(p);
    f.channels = U16(p + 2);
    // A rate too large for int turns negative here and is refused by the range check below.
    f.frequency = int(U32(p + 4));
    f.bits = U16(p + 14);
    if (f.tag == 0xFFFE) {
        // The GUID takes 16 bytes from offset 24, hence 40.
        if (size < 40) return Fail(error, "the extensible fmt chunk is too short");
        f.tag = U16(p + 24);
    }
    if (f.tag != 1) return Fail(error, "only uncompressed PCM is supported");
    if (f.channels < 1 || f.channels > 8) return Fail(error, "unsupported channel count");
    if (f.frequency < 1000 || f.frequency > 384000) return Fail(error, "unsupported sample rate");
    // With only these sizes, bits / 8 is 1 to 4: ParseWAV can divide by it, and the default case
    // in Sample means 32 bits.
    if (f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32)
        return Fail(error, "unsupported sample size");
    return true;
}

// Keeps the top 16 bits and drops the rest without rounding: the 24-bit bytes 56 34 12 give
// 0x1234. For 8 bits, 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
int16_t Sample(const uint8_t* p, int bits) {
    switch (bits) {
        case 8:
            return int16_t((int(p[0]) - 128) << 8);  // 8-bit WAV is unsigned
        case 16:
            return int16_t(U16(p));
        case 24:
            return int16_t(U16(p + 1));
        default:
            return int16_t(U16(p + 2));
    }
}
}  // namespace

AudioClip::AudioClip(std::string n, int frequency, int channels, std::vector<int16_t> data)
    : name(std::move(n)), frequency_(frequency), channels_(channels) {
    FC_ASSERT(frequency > 0 && channels > 0,
              "AudioClip needs a sample rate and at least one channel");
    if (channels_ < 1) channels_ = 1;
    // Seven values in stereo become six, which makes three frames. The frames must be counted
    // before the move below empties the vector.
    data.resize(data.size() - data.size() % size_t(channels_));
    frames_ = int(data.size() / size_t(channels_));
    data_ = std::make_shared<const std::vector<int16_t>>(std::move(data));
}

std::unique_ptr<AudioClip> AudioClip::FromWAV(const uint8_t* bytes, size_t size,
                                              const std::string& name, std::string* error) {
    return ParseWAV(bytes, size, name, "", error);
}

std::unique_ptr<AudioClip> AudioClip::ParseWAV(const uint8_t* bytes, size_t size,
                                               const std::string& name, const std::string& file,
                                               std::string* error) {
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        Fail(error, "not a RIFF WAVE file");
        return nullptr;
    }
    Format f;
    bool haveFormat = false;
    size_t pos = 12;
    // This condition makes the chunk header readable and keeps size - body from wrapping below
    // zero.
    while (pos + 8 <= size) {
        const uint8_t* chunk = bytes + pos;
        uint32_t chunkSize = U32(chunk + 4);
        size_t body = pos + 8;
        size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The length test comes first so that ReadFormat never reads past the buffer; when
            // ReadFormat itself fails, its message stays.
            if (chunkSize > available || !ReadFormat(bytes + body, chunkSize, f, error)) {
                if (chunkSize > available) Fail(error, "the fmt chunk is cut short");
                return nullptr;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                Fail(error, "the data chunk comes before the fmt chunk");
                return nullptr;
            }
            // A writer that did not know the length leaves the size open: take what is there.
            size_t n = std::min<size_t>(chunkSize, available);
            size_t step = size_t(f.bits / 8);
            if (!file.empty()) {  // only the shape now; the samples when first asked for
                auto clip = std::make_unique<AudioClip>(name, f.frequency, f.channels,
                                                        std::vector<int16_t>());
                // The constructor saw no samples, so the length is set here: 1000 bytes of 16-bit
                // stereo give 1000 / 2 / 2 = 250 frames. A full decode rounds down the same way,
                // which the comparison in Samples() relies on.
                clip->frames_ = int(n / step / size_t(clip->channels_));
                clip->deferred_ = file;
                return clip;
            }
            // The division drops an incomplete last sample, and the constructor then drops an
            // incomplete last frame.
            std::vector<int16_t> data(n / step);
            for (size_t i = 0; i < data.size(); ++i)
                data[i] = Sample(bytes + body + i * step, f.bits);
            return std::make_unique<AudioClip>(name, f.frequency, f.channels, std::move(data));
        }
        if (chunkSize > available) break;
        pos = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    Fail(error, haveFormat ? "no data chunk" : "no fmt chunk");
    return nullptr;
}

std::unique_ptr<AudioClip> AudioClip::LoadWAV(const std::string& file, std::string* error) {
    return ReadWAV(file, false, error);
}

std::unique_ptr<AudioClip> AudioClip::OpenWAV(const std::string& file, std::string* error) {
    return ReadWAV(file, true, error);
}

const std::shared_ptr<const std::vector<int16_t>>& AudioClip::Samples() const {
    if (deferred_.empty()) return data_;
    // The path is taken out before reading, so the file is tried once, even if that fails, and
    // decoded() is true from here on.
    std::string file = std::move(deferred_);
    deferred_.clear();
    std::string error;
    auto read = LoadWAV(file, &error);
    // Callers may already have used the length and format, so a file whose shape has changed is
    // refused.
    if (read && read->frequency_ == frequency_ && read->channels_ == channels_ &&
        read->frames_ == frames_) {
        data_ = read->data_;
    } else {
        Log::Warning("Audio: '", file, "' cannot be read again (",
                     read ? "it changed since it was opened" : error, "); the clip is silent");
        // Silence of the full size keeps data() in step with samples() and channels().
        data_ = std::make_shared<const std::vector<int16_t>>(size_t(frames_) * size_t(channels_),
                                                             int16_t(0));
    }
    return data_;
}

std::unique_ptr<AudioClip> AudioClip::ReadWAV(const std::string& file, bool deferred,
                                              std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail(error, "cannot open the file");
        return nullptr;
    }
    in.seekg(0, std::ios::end);  // one read, not a byte-wise stream copy
    // tellg gives -1 on failure; that becomes an empty buffer, which ParseWAV rejects as too
    // short.
    std::vector<uint8_t> bytes(size_t(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0, std::ios::beg);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    bytes.resize(size_t(in.gcount()));
    return ParseWAV(bytes.data(), bytes.size(), std::filesystem::path(file).stem().string(),
                    deferred ? file : std::string(), error);
}

std::vector<uint8_t> AudioClip::ToWAV() const {
    const std::vector<int16_t>& samples = data();
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the fmt chunk and 8 for the data
    // chunk's header.
    std::vector<uint8_t> out(44 + size_t(dataBytes));
    size_t at = 0;
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out[at++] = uint8_t(v >> (8 * i));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out[at++] = uint8_t(t[i]);
    };
    tag("RIFF");
    // The RIFF size leaves out its own first eight bytes, so 44 - 8 = 36 plus the samples.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(uint32_t(channels_), 2);
    put(uint32_t(frequency_), 4);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    put(uint32_t(frequency_ * channels_ * 2), 4);
    put(uint32_t(channels_ * 2), 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (int16_t s : samples) put(uint16_t(s), 2);
    return out;
}
