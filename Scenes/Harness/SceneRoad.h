#pragma once
// The road from the lobby to a match and back, taken through the game's own calls: the match
// options' start (which opens the loading screen, which prepares the match and opens it) and the
// pause menu's end of the match. The scene-load test and the memory benchmark walk it.
#include <functional>
#include <string>

class HeadlessMatch;

struct SceneRoadOptions {
    int settleFrames = 2;  ///< frames run in each scene after it arrives, before `arrived`
    int maxFrames = 1200;  ///< frames a scene may take to come before the road is called broken
    /// Called once each of "Loading", "Gameplay" and "MainMenu" has run its settle frames.
    std::function<void(const std::string& scene)> arrived;
};

/// From "MainMenu" to "Gameplay" through "Loading", and back to "MainMenu". False, with the
/// reason in `error`, when a scene does not come or a menu the road needs is missing.
bool RunLobbyMatchLobby(HeadlessMatch& run, const SceneRoadOptions& options, std::string& error);
