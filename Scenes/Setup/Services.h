#pragma once
// The engine services the game installs at program start, in the build list's order.
#include "app/CommandLine.h"

void InstallPhysics(const AppOptions& options);
/// Opens the saved state in the data folder (kept in memory when there is none).
void InstallPrefs(const AppOptions& options);
/// OpenGL when windowed, recording only when headless; the window presenter; texture loading.
void InstallRender(const AppOptions& options);
/// The sound device in a window, the silent recording backend headless.
void InstallAudio(const AppOptions& options);
/// Chooses the font (--font or a system CJK font), adds the GUI system and its "gui" dump.
void InstallGui(const AppOptions& options);
/// The player's volumes, window and on-screen controls: applied once the saves are open (after
/// InstallPrefs), then kept in step with the store and the window.
void InstallSettings(const AppOptions& options);
void InstallAnim(const AppOptions& options);
/// The local advertising service, its settings (content/ads.json, then ads.json in the data
/// folder) and the frame hook that runs its callbacks. After the GUI, whose modal layer it uses.
void InstallAds(const AppOptions& options);
