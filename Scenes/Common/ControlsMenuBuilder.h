#pragma once
// The controls page, built under any parent: the settings screen opens it, a tool scene shows it.
class ControlsMenu;
class Transform;

/// Creates the page's object "ControlsMenu" under `parent` (null: the scene's root), shown, or
/// hidden without its show sound.
ControlsMenu* BuildControlsMenu(Transform* parent = nullptr, bool shown = true);
