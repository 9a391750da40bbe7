/*
 * Keeps the table of playing voices and moves their clock, calling device hooks that a backend may
 * override. Start adds a voice, and Stop, StopAll or Advance removes it; calls with an id no
 * longer in the table do nothing or return zero or false. One backend serves the whole process,
 * and Get makes a headless one when none is set. Nothing here is locked.
 */
#include "AudioBackend.h"

#include <cmath>

#include "AudioClip.h"

namespace {
// Shared by all backends, so an id kept across SetCurrent does not match a voice of the new
// backend.
int g_nextVoice = 1;
bool g_installed = false;
bool g_gone = false;  // trivially destructible, so it can still be read during static teardown

// Components destroyed after the backend (objects left alive at exit) must find it gone, not
// freed: the holder marks its own end.
struct Holder {
    std::unique_ptr<AudioBackend> backend;
    ~Holder() {
        // Called while the object is still whole: from the base destructor, virtual calls would no
        // longer reach the derived hooks.
        if (backend) backend->Shutdown();
        backend.reset();
        g_gone = true;
    }
};
std::unique_ptr<AudioBackend>& Slot() {
    static Holder h;
    return h.backend;
}

class HeadlessAudioBackend : public AudioBackend {
public:
    std::string driver() const override { return "headless"; }
};
}  // namespace

std::unique_ptr<AudioBackend> MakeHeadlessAudioBackend() {
    return std::make_unique<HeadlessAudioBackend>();
}

AudioBackend* AudioBackend::Get() {
    // Must come before Slot(), whose holder is already destroyed by then.
    if (g_gone) return nullptr;
    // This fallback leaves g_installed false, so installed() reports only what SetCurrent put in
    // place.
    if (!Slot()) Slot() = MakeHeadlessAudioBackend();
    return Slot().get();
}

void AudioBackend::SetCurrent(std::unique_ptr<AudioBackend> backend) {
    // The old backend releases its device before it is replaced. Passing null is allowed: the next
    // Get makes a headless one.
    if (Slot()) Slot()->Shutdown();
    Slot() = std::move(backend);
    g_installed = Slot() != nullptr;
}

bool AudioBackend::installed() {
    return g_installed;
}

int AudioBackend::Start(const AudioClip& clip, float volume, bool loop) {
    Voice v;
    // 44100 samples at 22050 Hz last 2 s. A frequency of 0 gives length 0 instead of a division by
    // zero.
    v.length = clip.frequency() > 0 ? double(clip.samples()) / clip.frequency() : 0.0;
    v.loop = loop;
    v.volume = volume;
    if (v.length <= 0.0 && !loop) return 0;  // an empty clip is over before it starts
    // The id is handed out only after the device accepts, so a failed start leaves no voice
    // behind.
    if (!DeviceStart(clip, volume, loop, v)) return 0;
    int id = g_nextVoice++;
    voices_[id] = v;
    return id;
}

void AudioBackend::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    DeviceStop(it->second);
    voices_.erase(it);
}

void AudioBackend::StopAll() {
    for (auto& [id, v] : voices_) DeviceStop(v);
    voices_.clear();
}

void AudioBackend::SetPaused(int voice, bool paused) {
    auto it = voices_.find(voice);
    // Repeating the current state does not reach the device.
    if (it == voices_.end() || it->second.paused == paused) return;
    it->second.paused = paused;
    DevicePause(it->second, paused);
}

void AudioBackend::SetVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    DeviceVolume(it->second, volume);
}

float AudioBackend::Volume(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

bool AudioBackend::IsPaused(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.paused;
}

float AudioBackend::Time(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : float(it->second.position);
}

void AudioBackend::Advance(double seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) {
            v.position += seconds;
            // The remainder keeps the overshoot: at length 2, going from 1.9 by 0.3 gives 0.2, not
            // 0. The 1e-9 below absorbs rounding in the summed frame times.
            if (v.loop && v.length > 0.0) {
                v.position = std::fmod(v.position, v.length);
            } else if (v.position >= v.length - 1e-9) {
                v.position = v.length;
                // When the device decides the end instead, the voice waits at its full length
                // until DeviceFinished. erase() returns the next voice, so `continue` must skip
                // the increment.
                if (clockEndsVoices()) {
                    it = voices_.erase(it);
                    continue;
                }
            }
        }
        DeviceUpdate(v);
        if (DeviceFinished(v)) {
            it = voices_.erase(it);
            continue;
        }
        ++it;
    }
}
