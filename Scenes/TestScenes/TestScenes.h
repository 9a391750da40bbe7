#pragma once
// Scenes that exist for tests and benchmarks: each exercises one engine service on its own.

/// Immediate-mode and retained GUI pieces side by side, for screenshots.
void BuildGuiTest();
/// The controls page alone; closing it leaves a button that opens it again.
void BuildControlsTest();
/// The sound and graphics settings panel alone.
void BuildSettingsTest();
/// Meshes, materials, fog, particles and shadows at quality `quality` (1 or 2).
void BuildRenderTest(int quality);
/// A field of triangles reaching past the screen: one large mesh (`whole`) or small strips.
void BuildRenderRuns(bool whole);
/// A match-sized load of draw calls at quality `quality`, for the frame-rate benchmarks.
void BuildRenderBench(int quality);
/// The store screen alone with its catalogue; a store without a balance starts with
/// kStoreTestCoins coins.
void BuildStoreTest();
inline constexpr int kStoreTestCoins = 3000;
/// The rewards panel's six buttons with the reward-ad manager (videos, splash, flags).
void BuildAdsTest();
/// The school lobby and the classroom without the front-end menus.
void BuildLobbyTest();
/// The cup's five screens with a stand-in main menu and match options, opening on the cup's
/// entry.
void BuildCupTest();
