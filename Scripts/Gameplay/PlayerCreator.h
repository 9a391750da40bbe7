// PlayerCreator: the scene's factory of footballers and its team catalogue.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Component.h"

class Material;
class Mesh;
class Player;
class Prefab;
class Texture2D;

/// One authored player record of a team.
struct PlayerProperties {
    std::shared_ptr<Material> Outfit;  ///< not worn: the team's kit is used instead
    std::shared_ptr<Material> Skin;
    std::shared_ptr<Material> Shoe;
    std::shared_ptr<Material> Hand;  ///< hands of a field player
    std::string PlayerName;
    const Prefab* Head = nullptr;  ///< the player's head, carrying a PlayerHead
};

/// One authored team record.
struct TeamProperties {
    std::string Name;
    std::vector<PlayerProperties> Players;  ///< index 0 the goalkeeper
    std::shared_ptr<Material> Outfit;       ///< kit of the field players
    std::shared_ptr<Material> GKOutfit;     ///< kit of the goalkeeper
    std::shared_ptr<Material> GKHand;       ///< goalkeeper's gloves
    Texture2D* LogoImage = nullptr;         ///< shown by the menus
    Texture2D* FlagImage = nullptr;
};

/// The scene's factory of footballers: builds a Player from the template, gives the first two
/// catalogue teams their boy or girl model, and dresses it from the catalogue.
class PlayerCreator : public Component {
public:
    PlayerCreator() { GeneralCreator = this; }
    ~PlayerCreator() override;

    std::shared_ptr<Mesh> PlayerMesh0;  ///< body mesh every new player gets first
    std::shared_ptr<Mesh> PlayerMesh1;  ///< body mesh of a player that gets a character model
    static inline PlayerCreator* GeneralCreator = nullptr;
    std::vector<TeamProperties> Teams;
    std::vector<std::shared_ptr<Material>>
        PlayerMarkMats;                     ///< 0 the team playing toward -x, 1 the other
    const Prefab* PlayerPrefab1 = nullptr;  ///< the player template

    /// Builds and dresses player `playerNum` (0 goalkeeper) of catalogue team `teamNum`.
    Player* CreatePlayer(int teamNum, int playerNum);
    /// Re-dresses an existing player as slot `playerNum` of team `teamNum`: kit, hands, skin,
    /// shoes, head and name; the body mesh and the character model stay.
    void ChangePlayer(Player* player, int teamNum, int playerNum);

    /// Character type of a catalogue team from the saved choice: "boys", "girls", or "" (none).
    static std::string CharacterTypeOf(int teamNum);

private:
    const PlayerProperties* Record(int teamNum, int playerNum) const;
    void Dress(Player* player, int teamNum, int playerNum);
    void AttachHead(Player* player, const PlayerProperties& record);
};
