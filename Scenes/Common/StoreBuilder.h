#pragma once
// The store: its catalogue and its screen, for the menu scene (menu index 2) and the StoreTest.

class StoreMenu;
class Transform;

/// Creates, under `parent`, the catalogue object "StoreControl" (StoreControl.GeneralStore, with
/// the ball and court pictures) and then the screen "StoreMenu" laid out from
/// content/menus_store.json (buttons 6 and 7, which have no role, are
/// null). The screen hides itself when it first runs unless it was shown
/// before; it returns to MainMenuControl.Menus[0] when the scene has one.
StoreMenu* BuildStoreMenu(Transform* parent = nullptr);
