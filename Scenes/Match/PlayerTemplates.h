#pragma once
// The footballers' authored content: the player template "PlayerPrefab1", the six character
// models "Prefabs/Players/boys/0".."girls/2", the heads of the catalogue's players, the ground
// markers, and the scene's PlayerCreator dressed from content/teams.json.
#include <memory>
#include <vector>

#include "Content/TeamCatalogue.h"

class GameObject;
class Mesh;
class PlayerCreator;

namespace players {

/// Registers "PlayerPrefab1" and the six character models (reads content/player_clips.json).
/// Safe to call again: the templates are replaced.
void RegisterPlayerTemplates();
/// Creates the scene's "PlayerCreator" object, with its catalogue built from `teams`, its marker
/// materials, body meshes and the player template (registering the templates first).
PlayerCreator* BuildPlayerCreator(const std::vector<TeamDef>& teams);
/// The same with the authored catalogue (LoadTeamCatalogue).
PlayerCreator* BuildPlayerCreator();

/// A head built from a catalogue record on its own, for scenes that show figures without a
/// PlayerCreator (the lobby). Put it on the figure's head bone.
GameObject* BuildPlayerHead(const PlayerRecordDef& player);
/// Body mesh of the template's own figure (four submeshes: kit, hands, skin, shoes).
std::shared_ptr<Mesh> TemplateBodyMesh();
/// Body mesh of a player that wears a character model: four empty submeshes.
std::shared_ptr<Mesh> ModelBodyMesh();

}  // namespace players
