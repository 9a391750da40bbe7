#pragma once
// Names the lobby's two builders share: the lobby root holds the canvas with its controller and
// the classroom's preview stage, so one state machine switches both.
#include <string>

#include "core/Math.h"

class GameObject;
class Texture2D;

namespace lobby {

constexpr const char* kRootName = "大厅";     ///< the state machine's object
constexpr const char* kStageName = "展示台";  ///< the two preview characters, a panel too
constexpr const char* kStatesFile = "lobby_states.json";
constexpr const char* kCameraMark = "展示机位";  ///< empty object: where the camera shows the stage
/// A state event of the scene itself: back on the start panel, the walker leaves the classroom
/// (it stands at its start again with neither child shown) and the camera returns to the stage.
constexpr const char* kBackToStage = "BackToPreviewStage";

/// Where the walking character stands before (and after) a classroom visit, m.
inline const Vector3 kWalkerStart{0, 0, -2.0f};

/// The lobby root, created on first use by whichever builder runs first.
GameObject* LobbyRoot();
/// Texture at `path`, or null with no warning when it was not generated.
Texture2D* OptionalTexture(const std::string& path);

}  // namespace lobby
