#pragma once
// The settings a desktop player expects on top of the sound switch and the quality choice: the
// music and effects volumes, the window (full screen, size, place), vertical sync and whether the
// on-screen controls are drawn. Each lives under a "Settings." key of its own, is read with its
// default and range (absent or out of range reads as the default; out of range is logged once),
// is stored only when it changes, and is applied at once. Every default is how the game behaved
// before these settings existed.
#include <optional>
#include <string>
#include <vector>

namespace GameSettings {
inline const std::string MusicVolume = "Settings.MusicVolume";      // 0-100 %, default 100
inline const std::string EffectsVolume = "Settings.EffectsVolume";  // 0-100 %, default 100
inline const std::string Fullscreen = "Settings.Fullscreen";        // 0 windowed (default), 1 full
inline const std::string WindowWidth = "Settings.WindowWidth";      // px, default the start size
inline const std::string WindowHeight = "Settings.WindowHeight";    // px, default the start size
inline const std::string WindowX = "Settings.WindowX";  // px, the windowed place; absent: centred
inline const std::string WindowY = "Settings.WindowY";
inline const std::string VSync = "Settings.VSync";                  // 1 on (default), 0 off
inline const std::string TouchControls = "Settings.TouchControls";  // 1 drawn (default), 0 hidden

/// Every key, in the order the dump lists them.
const std::vector<std::string>& Keys();

struct Range {
    int min = 0;
    int max = 0;
    int defaultValue = 0;
};
/// The range and default of a key. The window's default size is the size this run started with;
/// the place has no default (Get returns nullopt when it is absent).
Range RangeOf(const std::string& key);

/// The stored value within its range; absent or out of range: the default (null for the place).
std::optional<int> Get(const std::string& key);
/// Get for the keys that always have a default.
int GetInt(const std::string& key);

/// Each stores the value (clamped into range) when it differs from the stored one and applies it
/// at once: volumes to the sound groups, the window through the window service.
void SetMusicVolume(int percent);
void SetEffectsVolume(int percent);
void SetFullscreen(bool on);
void SetWindowSize(int width, int height);
void SetVSync(bool on);
void SetTouchControls(bool shown);
/// The existing quality choice ("GameSettingsQuiet"): 1 normal, 2 high, applied as the lobby's
/// settings panel does.
void SetQuality(int level);
int Quality();

/// Whether the on-screen controls draw (the match's joystick and buttons, the classroom's stick).
/// Hidden controls still take touches: only the drawing stops.
bool TouchControlsShown();

/// Reads every key and applies it: the start of a run, once the saves are open. A window size
/// given on the command line wins over the stored one for this run.
void ApplyAll();
/// Once a frame: a key changed in the store (a script, the settings screen) is applied, and a
/// window the player moved, resized or toggled (F11) is stored. The first call applies all.
void Sync();
/// Forgets what was applied (tests; a new run in one process).
void Reset();
}  // namespace GameSettings
