#pragma once
// Templates shared by several scenes.
class GameObject;

/// The persistent audio manager with the game's music and effect clips. Every scene that plays
/// sound builds one; the first survives and later copies remove themselves.
GameObject* CreateAudioManager();
