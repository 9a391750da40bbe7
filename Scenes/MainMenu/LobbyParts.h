#pragma once
// Names the lobby's two builders share: the lobby root holds the canvas with its controller and
// the classroom's preview stage, so one state machine switches both.
#include <string>

class GameObject;
class Texture2D;

namespace lobby {

constexpr const char* kRootName = "大厅";        ///< the state machine's object
constexpr const char* kStageName = "展示台";     ///< the two preview characters, a panel too
constexpr const char* kStatesFile = "lobby_states.json";

/// The lobby root, created on first use by whichever builder runs first.
GameObject* LobbyRoot();
/// Texture at `path`, or null with no warning when it was not generated.
Texture2D* OptionalTexture(const std::string& path);

}  // namespace lobby
