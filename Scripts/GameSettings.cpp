/*
 * Keeps the stored settings in step with the sound groups, the window and the touch controls.
 * ApplyAll pushes the stored values out and records them in one shared Applied struct; Sync then
 * compares the store and the window with that record to tell which side changed. The setters other
 * than SetQuality store their value and call Sync, so their changes take the same path as a key
 * changed directly in the store. If both sides of a window setting changed between two calls, the
 * store wins.
 */
#include "GameSettings.h"

#include <algorithm>
#include <limits>
#include <set>

#include "SavedState.h"
#include "ScreenEffects.h"
#include "audio/AudioMixer.h"
#include "core/Log.h"
#include "core/Window.h"
#include "gui/VirtualJoystick.h"
#include "prefs/PlayerPrefs.h"
#include "render/QualitySettings.h"

namespace GameSettings {
namespace {
/// What was last applied, on both sides of each two-way setting: the store's value and the
/// window's, so a change on either side is told from the other.
struct Applied {
    // False until ApplyAll has run. While it is false, startSize holds no measured size and Sync
    // falls back to ApplyAll.
    bool done = false;
    WindowSize startSize;
    int music = 100, effects = 100, vsync = 1, touch = 1;
    int fullStore = 0;
    bool fullWindow = false;
    WindowSize sizeStore, sizeWindow;
    std::optional<WindowPosition> placeStore, placeWindow;
};
Applied& A() {
    static Applied a;
    return a;
}

std::set<std::string>& Warned() {
    static std::set<std::string> warned;
    return warned;
}

void WarnOnce(const std::string& key, int value) {
    // insert reports true for a new key alone, so a key warns once until Reset, even if its bad
    // value changes later.
    if (Warned().insert(key).second)
        Log::Warning("Setting ", value, " of '", key, "' is out of range; using its default");
}

WindowSize StartSize() {
    // Before ApplyAll has recorded the start size, the current window size stands in for it, so
    // RangeOf can be called early.
    return A().done ? A().startSize : Window::Size();
}

/// Writes `value` unless the key already reads as it.
void Store(const std::string& key, int value) {
    if (PlayerPrefs::HasKey(key) && Get(key) == value) return;
    // An absent key stays absent when it would be given its default. The place is exempt because
    // absence has a meaning there: for a window at (0, 200), skipping x = 0 would leave half a
    // place, which StoredPlace rejects.
    if (!PlayerPrefs::HasKey(key) && RangeOf(key).defaultValue == value && key != WindowX &&
        key != WindowY)
        return;
    PlayerPrefs::SetInt(key, value);
}

/// Both halves of a size together, so a size that shares one side with the default is whole in
/// the store.
void StoreSize(WindowSize size) {
    const bool stored = PlayerPrefs::HasKey(WindowWidth) || PlayerPrefs::HasKey(WindowHeight);
    const WindowSize now{GetInt(WindowWidth), GetInt(WindowHeight)};
    // With neither key stored, the start size is not written. After a start at 1280x720, storing
    // 1280x720 writes nothing, while 1280x800 writes both keys.
    if (now == size && (stored || size == StartSize())) return;
    PlayerPrefs::SetInt(WindowWidth, size.width);
    PlayerPrefs::SetInt(WindowHeight, size.height);
}

std::optional<WindowPosition> StoredPlace() {
    std::optional<int> x = Get(WindowX), y = Get(WindowY);
    // Both coordinates have to be present and in range; one alone counts as no place.
    if (!x || !y) return std::nullopt;
    return WindowPosition{*x, *y};
}

WindowSize StoredSize() {
    return {GetInt(WindowWidth), GetInt(WindowHeight)};
}

int Clamped(const std::string& key, int value) {
    // Out-of-range input is pulled to the nearest limit, so a volume of 130 becomes 100 and -5
    // becomes 0.
    const Range r = RangeOf(key);
    return std::clamp(value, r.min, r.max);
}
}  // namespace

const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = {MusicVolume, EffectsVolume, Fullscreen,
                                                  WindowWidth, WindowHeight,  WindowX,
                                                  WindowY,     VSync,         TouchControls};
    return keys;
}

Range RangeOf(const std::string& key) {
    if (key == MusicVolume || key == EffectsVolume) return {0, 100, 100};
    if (key == Fullscreen) return {0, 1, 0};
    if (key == VSync || key == TouchControls) return {0, 1, 1};
    if (key == WindowWidth) return {Window::kMinSize.width, 7680, StartSize().width};
    if (key == WindowHeight) return {Window::kMinSize.height, 4320, StartSize().height};
    if (key == WindowX || key == WindowY) return {-32768, 32767, 0};
    // An unknown key gets a range that holds just 0.
    return {0, 0, 0};
}

std::optional<int> Get(const std::string& key) {
    const Range r = RangeOf(key);
    const bool place = key == WindowX || key == WindowY;
    if (!PlayerPrefs::HasKey(key)) return place ? std::nullopt : std::optional<int>(r.defaultValue);
    // A value of another type reads as the sentinel, with the store's own warning.
    const int sentinel = std::numeric_limits<int>::min();
    const int v = PlayerPrefs::GetInt(key, sentinel);
    if (v >= r.min && v <= r.max) return v;
    if (v != sentinel) WarnOnce(key, v);
    return place ? std::nullopt : std::optional<int>(r.defaultValue);
}

int GetInt(const std::string& key) {
    // For an absent window place this gives 0, so code that must tell absent from 0 has to use
    // Get.
    return Get(key).value_or(RangeOf(key).defaultValue);
}

void SetMusicVolume(int percent) {
    Store(MusicVolume, Clamped(MusicVolume, percent));
    Sync();
}

void SetEffectsVolume(int percent) {
    Store(EffectsVolume, Clamped(EffectsVolume, percent));
    Sync();
}

void SetFullscreen(bool on) {
    Store(Fullscreen, on ? 1 : 0);
    Sync();
}

void SetWindowSize(int width, int height) {
    StoreSize({Clamped(WindowWidth, width), Clamped(WindowHeight, height)});
    Sync();
}

void SetVSync(bool on) {
    Store(VSync, on ? 1 : 0);
    Sync();
}

void SetTouchControls(bool shown) {
    Store(TouchControls, shown ? 1 : 0);
    Sync();
}

void SetQuality(int level) {
    // Any level other than 2 counts as normal, so 0 or 3 becomes 1.
    level = level == 2 ? 2 : 1;
    QualitySettings::SetQualityLevel(level, true);
    SetScreenEffects(level == 2);  // bloom and colour adjustment come with the high level
    if (SavedState::GetInt(SavedState::GameSettingsQuiet) != level)
        PlayerPrefs::SetInt(SavedState::GameSettingsQuiet, level);
}

int Quality() {
    return SavedState::GetInt(SavedState::GameSettingsQuiet) == 2 ? 2 : 1;
}

bool TouchControlsShown() {
    // Once settings are applied, this answers from the record, not from a store change that Sync
    // has yet to pick up.
    return A().done ? A().touch == 1 : GetInt(TouchControls) == 1;
}

void ApplyAll() {
    Applied& a = A();
    a = Applied{};
    // Recorded before the size keys are read and before any stored size is applied: with done set,
    // RangeOf takes its window defaults from startSize, which must not follow later resizes.
    a.startSize = Window::Size();
    a.done = true;
    a.music = GetInt(MusicVolume);
    a.effects = GetInt(EffectsVolume);
    AudioMixer::SetVolume(AudioGroup::Music, float(a.music) / 100.0f);
    AudioMixer::SetVolume(AudioGroup::Effects, float(a.effects) / 100.0f);
    a.vsync = GetInt(VSync);
    if (Window::VSync() != (a.vsync == 1)) Window::SetVSync(a.vsync == 1);
    a.touch = GetInt(TouchControls);
    VirtualJoystick::drawn = a.touch == 1;

    // The windowed size and place first: full screen returns to them.
    a.sizeStore = StoredSize();
    // One stored half is enough, since the other reads as its default. sizeStore keeps the stored
    // size even when SizeGiven prevents its use, so the next Sync sees no store change and leaves
    // the given size alone.
    if ((PlayerPrefs::HasKey(WindowWidth) || PlayerPrefs::HasKey(WindowHeight)) &&
        !Window::SizeGiven() && a.sizeStore != Window::Size())
        Window::SetSize(a.sizeStore);
    // Read back from the window, not copied from the request. If the window took a different size,
    // Sync would otherwise mistake the difference for a resize by the player.
    a.sizeWindow = Window::Size();
    a.placeStore = StoredPlace();
    if (a.placeStore && a.placeStore != Window::Position()) Window::SetPosition(*a.placeStore);
    a.placeWindow = Window::Position();
    a.fullStore = GetInt(Fullscreen);
    if (Window::IsFullScreen() != (a.fullStore == 1)) Window::SetFullScreen(a.fullStore == 1);
    a.fullWindow = Window::IsFullScreen();
}

void Sync() {
    Applied& a = A();
    if (!a.done) return ApplyAll();
    // The volumes, vertical sync and touch controls go one way, from the store outward. Nothing
    // here writes them back.
    if (const int m = GetInt(MusicVolume); m != a.music) {
        a.music = m;
        AudioMixer::SetVolume(AudioGroup::Music, float(m) / 100.0f);
    }
    if (const int e = GetInt(EffectsVolume); e != a.effects) {
        a.effects = e;
        AudioMixer::SetVolume(AudioGroup::Effects, float(e) / 100.0f);
    }
    if (const int v = GetInt(VSync); v != a.vsync) {
        a.vsync = v;
        Window::SetVSync(v == 1);
    }
    if (const int t = GetInt(TouchControls); t != a.touch) {
        a.touch = t;
        VirtualJoystick::drawn = t == 1;
    }

    // The window: a change in the store is applied; otherwise a change of the window is stored.
    if (const WindowSize s = StoredSize(); s != a.sizeStore) {
        a.sizeStore = s;
        Window::SetSize(s);
        a.sizeWindow = Window::Size();
    } else if (Window::Size() != a.sizeWindow) {
        a.sizeWindow = Window::Size();
        StoreSize(
            {Clamped(WindowWidth, a.sizeWindow.width), Clamped(WindowHeight, a.sizeWindow.height)});
        // The stored size may be a clamped one, so each side gets its own record. A window 8000
        // wide is stored as 7680; sizeWindow stays 8000 and sizeStore becomes 7680, and the next
        // Sync finds neither side changed.
        a.sizeStore = StoredSize();
    }
    if (const std::optional<WindowPosition> p = StoredPlace(); p != a.placeStore) {
        a.placeStore = p;
        // If a coordinate was removed from the store, the window stays where it is and just the
        // record changes.
        if (p) Window::SetPosition(*p);
        a.placeWindow = Window::Position();
    } else if (Window::Position() != a.placeWindow) {
        a.placeWindow = Window::Position();
        // Without a position from the window there is nothing to store, but the record still
        // follows.
        if (a.placeWindow) {
            Store(WindowX, Clamped(WindowX, a.placeWindow->x));
            Store(WindowY, Clamped(WindowY, a.placeWindow->y));
        }
        a.placeStore = StoredPlace();
    }
    if (const int f = GetInt(Fullscreen); f != a.fullStore) {
        a.fullStore = f;
        Window::SetFullScreen(f == 1);
        // Records the state the window really has, so a switch that did not happen is not stored
        // as a toggle on the next call.
        a.fullWindow = Window::IsFullScreen();
    } else if (Window::IsFullScreen() != a.fullWindow) {
        a.fullWindow = Window::IsFullScreen();
        Store(Fullscreen, a.fullWindow ? 1 : 0);
        a.fullStore = GetInt(Fullscreen);
    }
}

void Reset() {
    // Clearing done makes the next Sync apply everything again. The stored keys and the window
    // itself are left as they are.
    A() = Applied{};
    Warned().clear();
    AudioMixer::SetVolume(AudioGroup::Music, 1.0f);
    AudioMixer::SetVolume(AudioGroup::Effects, 1.0f);
    VirtualJoystick::drawn = true;
}
}  // namespace GameSettings
