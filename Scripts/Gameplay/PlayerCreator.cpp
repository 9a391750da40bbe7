/*
 * Builds footballers from one template and dresses them from the team catalogue. Creation picks
 * the body mesh and character model by team number, then copies the kit, hangs a head on the head
 * bone and sets the name. Changing an existing player repeats only the dressing, head and name.
 * Both paths look up the same catalogue record; a missing one leaves a new player in the
 * template's look and an existing player untouched.
 */
#include "PlayerCreator.h"

#include "Gameplay/Player.h"
#include "SavedState.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Prefab.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"

namespace {
MeshRenderer* BodyRenderer(const Player* p) {
    return p && p->BodyMeshObject ? p->BodyMeshObject->GetComponent<MeshRenderer>() : nullptr;
}
}  // namespace

PlayerCreator::~PlayerCreator() {
    // The slot outlives the scene otherwise; a later reader must find no creator, not freed memory.
    if (GeneralCreator == this) GeneralCreator = nullptr;
}

std::string PlayerCreator::CharacterTypeOf(int teamNum) {
    if (teamNum != 0 && teamNum != 1) return "";
    // The user's own choice dresses team 0; the other kind dresses team 1.
    bool boy = SavedState::GetCharacter() == SavedState::BoyName;
    // With the girl chosen, boy is false: team 0 compares true with false and gets "girls", team 1
    // compares false with false and gets "boys".
    return (teamNum == 0) == boy ? "boys" : "girls";
}

// The pointer leads into Teams, so it must not be kept across a change to those vectors.
const PlayerProperties* PlayerCreator::Record(int teamNum, int playerNum) const {
    if (teamNum < 0 || teamNum >= int(Teams.size()) || playerNum < 0 ||
        playerNum >= int(Teams[size_t(teamNum)].Players.size()))
        return nullptr;
    return &Teams[size_t(teamNum)].Players[size_t(playerNum)];
}

Player* PlayerCreator::CreatePlayer(int teamNum, int playerNum) {
    GameObject* go = Instantiate(PlayerPrefab1);
    Player* player = go ? go->GetComponent<Player>() : nullptr;
    if (!player) {
        Log::Error("PlayerCreator: the player template is missing or has no Player");
        return nullptr;
    }
    MeshRenderer* body = BodyRenderer(player);
    if (body) body->mesh = PlayerMesh0;

    std::string type = CharacterTypeOf(teamNum);
    if (!type.empty()) {
        if (body) body->mesh = PlayerMesh1;
        player->CreateMyPlayerModel(playerNum, type);
    }

    Dress(player, teamNum, playerNum);
    const PlayerProperties* record = Record(teamNum, playerNum);
    if (record) AttachHead(player, *record);
    if (player->HeadBone)
        player->HeadInitRotation = player->HeadBone->rotation();  // for the head look
    if (record) player->PlayerName = record->PlayerName;
    return player;
}

void PlayerCreator::Dress(Player* player, int teamNum, int playerNum) {
    const PlayerProperties* record = Record(teamNum, playerNum);
    if (!record) {
        Log::Warning("PlayerCreator: no catalogue record for team ", teamNum, " player ", playerNum,
                     "; the player keeps the template's look");
        return;
    }
    MeshRenderer* body = BodyRenderer(player);
    if (!body) return;
    const TeamProperties& team = Teams[size_t(teamNum)];
    const bool keeper = playerNum == 0;
    // The position in this array is the material index on the body mesh: kit, hands, skin, shoes.
    const std::shared_ptr<Material> slots[4] = {keeper ? team.GKOutfit : team.Outfit,
                                                keeper ? team.GKHand : record->Hand, record->Skin,
                                                record->Shoe};
    for (int i = 0; i < 4; ++i)
        if (slots[i])
            if (Material* own = body->GetMaterial(i)) own->CopyPropertiesFromMaterial(*slots[i]);
}

void PlayerCreator::AttachHead(Player* player, const PlayerProperties& record) {
    if (!player->HeadBone || !record.Head) return;
    GameObject* head = Instantiate(record.Head, player->HeadBone->position(), Quat::identity);
    if (!head) return;
    head->transform->SetParent(player->HeadBone, true);
    player->Head = head;
}

void PlayerCreator::ChangePlayer(Player* player, int teamNum, int playerNum) {
    const PlayerProperties* record = Record(teamNum, playerNum);
    if (!player || !record) return;
    Dress(player, teamNum, playerNum);

    if (player->Head) Object::Destroy(player->Head);
    // Cleared at once because AttachHead returns early without a bone or head prefab, which would
    // leave a pointer to the destroyed head.
    player->Head = nullptr;
    // Built facing world forward, so the new head sits on the bone as one made at spawn time.
    Quaternion facing = player->transform->rotation();
    player->transform->SetRotation(Quat::LookRotation(Vec::forward));
    AttachHead(player, *record);
    // The new head is a child of the bone by now, so it turns back together with the body.
    player->transform->SetRotation(facing);

    player->PlayerName = record->PlayerName;
}
