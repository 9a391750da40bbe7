#pragma once
// Templates shared by several scenes.
class GameObject;

/// The persistent audio manager with the game's music and effect clips. Every scene that plays
/// sound builds one; the first survives and later copies remove themselves.
GameObject* CreateAudioManager();

/// The persistent reward-ad manager (AdBridge with MyAdsManager). The scene that has the rewards
/// panel builds one; the first survives scene loads and later copies remove themselves.
GameObject* CreateAdsManager();
