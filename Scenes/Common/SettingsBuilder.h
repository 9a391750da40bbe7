#pragma once
// The settings screen, for the lobby's settings panel, the pause menu and the SettingsTest.

class SettingsMenu;
class Transform;

/// Creates the screen "SettingsMenu" under `parent`: the back button and one row per setting
/// (value, "<", ">"), in SettingsMenu's index order. It hides itself when it first runs unless
/// it was shown before; the caller sets OnClose. Its 按键设置 row opens the controls page, built
/// hidden beside it (`ControlsPage`), whose back button shows the settings screen again.
SettingsMenu* BuildSettingsMenu(Transform* parent = nullptr);
