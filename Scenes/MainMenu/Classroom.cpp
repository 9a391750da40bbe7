// The classroom behind the lobby: a room with desks and chairs, a blackboard, daylight through
// the windows and a door whose trigger reveals the start-match button; the walking character
// with its "boy" and "girl" children; the two preview characters of the start panel; the camera.
#include <cmath>
#include <string>

#include "BoneAdjuster.h"
#include "BoyItem.h"
#include "Gameplay/Player.h"
#include "GirlItem.h"
#include "Lobby.h"
#include "LobbyParts.h"
#include "Match/PlayerTemplates.h"
#include "MyPlayerMoveController.h"
#include "MyScripts/VisualStates.h"
#include "NPCStates.h"
#include "NameLookTo.h"
#include "PlayerSchoolController.h"
#include "SavedState.h"
#include "UIManager.h"
#include "anim/Animator.h"
#include "anim/AnimatorController.h"
#include "anim/Rig.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Prefab.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterController.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"
#include "render/Texture2D.h"

namespace {
using lobby::OptionalTexture;

// The room, in metres: x across (windows at -x, door at +x), z from the back wall to the
// blackboard, y up.
// The back of the room is deep enough that the trailing camera stays inside it.
constexpr float kLeft = -7.0f, kRight = 7.0f, kBack = -11.5f, kFront = 10.0f;
constexpr float kWallHeight = 3.2f, kWall = 0.2f;
constexpr float kDoorX = 5.6f, kDoorWidth = 1.5f;
using lobby::kWalkerStart;
const Vector3 kCameraStart{0, 3.2f, -4.55f};  // looks at the two preview characters
constexpr float kCameraPitch = 42.7f;         // along the trailing offset (0, 7.92, -8.58)

std::shared_ptr<Material> Mat(const Color& c, const std::string& texture = "",
                              const char* shader = "Lit") {
    auto m = Material::Create(shader, c, OptionalTexture(texture));
    if (m->mainTexture) m->color = Color::white();
    return m;
}

GameObject* Block(const std::string& name, Transform* parent, const Vector3& centre,
                  const Vector3& size, std::shared_ptr<Material> m, bool solid = false) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshRenderer>(Mesh::Box(size), std::move(m));
    go->transform->SetLocalPosition(centre);
    if (solid) go->AddComponent<BoxCollider>()->size = size;
    return go;
}

/// A static collider with no mesh, keeping the walker out of a piece of furniture.
void Solid(const std::string& name, Transform* parent, const Vector3& centre, const Vector3& size) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform->SetLocalPosition(centre);
    go->AddComponent<BoxCollider>()->size = size;
}

void Walls(Transform* room) {
    auto wall = Mat({0.95f, 0.9f, 0.8f}, "Textures/Lobby/wall");
    wall->color = Color(0.9f, 0.86f, 0.78f, 1);  // the sunlit wall must not burn out
    auto skirting = Mat({0.55f, 0.38f, 0.25f});
    const float midX = 0.5f * (kLeft + kRight), midZ = 0.5f * (kBack + kFront);
    const float width = kRight - kLeft, depth = kFront - kBack;
    Block("后墙", room, {midX, kWallHeight / 2, kBack - kWall / 2},
          {width + 2 * kWall, kWallHeight, kWall}, wall, true);
    // The blackboard wall (built with the door below) stands taller, so nothing beyond it shows
    // from the trailing camera.
    // Window wall: below and above the windows, and the piers between them.
    const float sill = 0.95f, lintel = 2.55f;
    Block("窗下墙", room, {kLeft - kWall / 2, sill / 2, midZ}, {kWall, sill, depth}, wall, true);
    Block("窗上墙", room, {kLeft - kWall / 2, (lintel + kWallHeight) / 2, midZ},
          {kWall, kWallHeight - lintel, depth}, wall);
    const float windows[] = {-7.5f, -3.0f, 1.5f, 6.0f};
    const float windowWidth = 2.6f;
    float z0 = kBack;
    auto glass = Mat({0.72f, 0.88f, 1.0f}, "Textures/Lobby/window", "Unlit");
    auto frame = Mat({0.97f, 0.97f, 0.95f});
    for (float wz : windows) {
        float a = wz - windowWidth / 2;
        Block("窗间墙", room, {kLeft - kWall / 2, (sill + lintel) / 2, 0.5f * (z0 + a)},
              {kWall, lintel - sill, a - z0}, wall);
        Block("窗户", room, {kLeft - kWall * 0.6f, (sill + lintel) / 2, wz},
              {0.04f, lintel - sill, windowWidth}, glass);
        Block("窗框", room, {kLeft - 0.02f, (sill + lintel) / 2, wz}, {0.06f, lintel - sill, 0.08f},
              frame);
        Block("窗框", room, {kLeft - 0.02f, sill, wz}, {0.14f, 0.08f, windowWidth + 0.08f}, frame);
        Block("窗框", room, {kLeft - 0.02f, lintel, wz}, {0.06f, 0.08f, windowWidth + 0.08f},
              frame);
        // Daylight falling through the window onto the floor.
        GameObject* patch = GameObject::Create("阳光", room);
        patch->AddComponent<MeshRenderer>(
            Mesh::Plane({2.6f, windowWidth * 0.9f}),
            Material::Create("Unlit/Transparent", Color(1.0f, 0.93f, 0.6f, 0.22f)));
        patch->transform->SetLocalPosition({kLeft + 1.9f, 0.012f, wz + 0.3f});
        z0 = wz + windowWidth / 2;
    }
    Block("窗间墙", room, {kLeft - kWall / 2, (sill + lintel) / 2, 0.5f * (z0 + kFront)},
          {kWall, lintel - sill, kFront - z0}, wall);
    Solid("窗墙", room, {kLeft - kWall / 2, kWallHeight / 2, midZ}, {kWall, kWallHeight, depth});

    // The side wall by the corridor is plain, and as tall as the blackboard wall: the camera
    // that comes down to the door looks along it, and would see over a lower one.
    const float sideH = 5.2f;
    Block("侧墙", room, {kRight + kWall / 2, sideH / 2, midZ}, {kWall, sideH, depth}, wall, true);
    // The door is in the blackboard wall's corner, where the trailing camera looks at it.
    const float x0 = kDoorX - kDoorWidth / 2, x1 = kDoorX + kDoorWidth / 2, doorTop = 2.2f;
    const float wallH = 5.2f, z = kFront + kWall / 2;
    Block("前墙", room, {0.5f * (kLeft - kWall + x0), wallH / 2, z},
          {x0 - kLeft + kWall, wallH, kWall}, wall, true);
    Block("前墙", room, {0.5f * (x1 + kRight + kWall), wallH / 2, z},
          {kRight + kWall - x1, wallH, kWall}, wall, true);
    Block("门上墙", room, {kDoorX, (doorTop + wallH) / 2, z}, {kDoorWidth, wallH - doorTop, kWall},
          wall);
    auto wood = Mat({0.62f, 0.4f, 0.24f}, "Textures/Lobby/door");
    // Hinged at its left edge and swung out into the corridor.
    const float leafWidth = kDoorWidth - 0.05f;
    GameObject* leaf = Block("门扇", room, {0, 0, 0}, {leafWidth, doorTop - 0.02f, 0.06f}, wood);
    leaf->transform->SetLocalRotation(Quat::Euler(0, -70, 0));
    const Vector3 hinge{x0 + 0.02f, doorTop / 2, kFront + kWall};
    leaf->transform->SetLocalPosition(hinge + leaf->transform->localRotation() *
                                                  Vector3(leafWidth / 2, 0, 0));
    Block("门把手", leaf->transform, {0.55f, -0.1f, -0.06f}, {0.14f, 0.05f, 0.05f},
          Mat({0.85f, 0.75f, 0.3f}));
    Block("门框", room, {kDoorX, doorTop + 0.04f, kFront}, {kDoorWidth + 0.16f, 0.08f, 0.26f},
          frame);
    for (float x : {x0 - 0.04f, x1 + 0.04f})
        Block("门框", room, {x, doorTop / 2, kFront}, {0.08f, doorTop, 0.26f}, frame);
    // Beyond the door: the bright corridor, so the opening reads as the way out.
    Block("走廊", room, {kDoorX, -0.01f, kFront + 1.6f}, {4.0f, 0.02f, 3.0f},
          Mat({0.92f, 0.9f, 0.84f}, "", "Unlit"));
    Block("走廊墙", room, {kDoorX, 1.6f, kFront + 3.1f}, {4.0f, 3.2f, 0.1f},
          Mat({0.98f, 0.97f, 0.92f}, "Textures/Lobby/window", "Unlit"));
    // The trigger stands just inside the doorway.
    GameObject* door = GameObject::Create("door", room);
    door->transform->SetLocalPosition({kDoorX, 1.0f, kFront - 0.5f});
    auto* trigger = door->AddComponent<BoxCollider>();
    trigger->size = {kDoorWidth, 2.0f, 1.0f};
    trigger->isTrigger = true;
    // A pale green dado along the back and blackboard walls.
    auto dado = Mat({0.72f, 0.86f, 0.69f});
    Block("墙裙", room, {midX, 0.5f, kBack + 0.015f}, {width, 1.0f, 0.03f}, dado);
    Block("墙裙", room, {midX, 0.5f, kFront - 0.015f}, {width, 1.0f, 0.03f}, dado);
    // Skirting boards.
    Block("踢脚线", room, {midX, 0.06f, kBack + 0.01f}, {width, 0.12f, 0.02f}, skirting);
    Block("踢脚线", room, {midX, 0.06f, kFront - 0.01f}, {width, 0.12f, 0.02f}, skirting);
}

void FrontOfClass(Transform* room) {
    auto board = Mat({0.13f, 0.3f, 0.22f}, "Textures/Lobby/blackboard", "Unlit");
    auto frame = Mat({0.6f, 0.42f, 0.26f});
    Block("黑板", room, {0, 1.75f, kFront - 0.04f}, {6.0f, 1.5f, 0.04f}, board);
    Block("黑板框", room, {0, 2.53f, kFront - 0.05f}, {6.2f, 0.08f, 0.06f}, frame);
    Block("黑板框", room, {0, 0.97f, kFront - 0.1f}, {6.2f, 0.06f, 0.18f}, frame);  // chalk tray
    for (float x : {-3.06f, 3.06f})
        Block("黑板框", room, {x, 1.75f, kFront - 0.05f}, {0.08f, 1.6f, 0.06f}, frame);
    Block("粉笔", room, {1.8f, 1.02f, kFront - 0.12f}, {0.1f, 0.025f, 0.025f}, Mat({1, 1, 1}));
    // The clock above the board and two posters.
    Block("时钟", room, {0, 3.1f, kFront - 0.03f}, {0.6f, 0.6f, 0.002f},
          Material::Create("Unlit/Transparent", Color::white(),
                           OptionalTexture("Textures/Lobby/clock")));
    Block("海报", room, {-5.9f, 1.9f, kFront - 0.02f}, {1.0f, 1.3f, 0.02f},
          Mat({1.0f, 0.8f, 0.4f}, "Textures/Lobby/poster0", "Unlit"));
    Block("海报", room, {-4.6f, 1.9f, kFront - 0.02f}, {1.0f, 1.3f, 0.02f},
          Mat({0.6f, 0.85f, 1.0f}, "Textures/Lobby/poster1", "Unlit"));
    // The teacher's platform and desk.
    Block("讲台", room, {0, 0.09f, kFront - 1.1f}, {7.0f, 0.18f, 1.9f}, Mat({0.7f, 0.5f, 0.32f}),
          true);
    Block("讲桌", room, {0.0f, 0.68f, kFront - 1.6f}, {1.6f, 1.0f, 0.7f},
          Mat({0.55f, 0.36f, 0.22f}), true);
}

void Desks(Transform* room) {
    auto top = Mat({0.86f, 0.68f, 0.45f}, "Textures/Lobby/desk");
    auto steel = Mat({0.3f, 0.45f, 0.55f});
    auto seat = Mat({0.8f, 0.6f, 0.38f});
    const float columns[] = {-4.3f, -1.45f, 1.45f, 4.3f};
    const float rows[] = {0.6f, 2.9f, 5.2f};
    for (float z : rows)
        for (float x : columns) {
            GameObject* desk = GameObject::Create("课桌", room);
            desk->transform->SetLocalPosition({x, 0, z});
            Transform* d = desk->transform;
            Block("桌面", d, {0, 0.74f, 0}, {1.25f, 0.05f, 0.6f}, top);
            Block("桌肚", d, {0, 0.6f, 0.05f}, {1.15f, 0.2f, 0.45f}, steel);
            for (float lx : {-0.56f, 0.56f})
                for (float lz : {-0.24f, 0.24f})
                    Block("桌腿", d, {lx, 0.36f, lz}, {0.04f, 0.72f, 0.04f}, steel);
            // Two chairs behind the desk, facing the blackboard.
            for (float cx : {-0.3f, 0.3f}) {
                Block("椅面", d, {cx, 0.44f, -0.6f}, {0.4f, 0.04f, 0.38f}, seat);
                Block("椅背", d, {cx, 0.72f, -0.8f}, {0.4f, 0.32f, 0.03f}, seat);
                for (float lx : {-0.17f, 0.17f})
                    for (float lz : {-0.76f, -0.44f})
                        Block("椅腿", d, {cx + lx, 0.22f, lz}, {0.03f, 0.44f, 0.03f}, steel);
            }
            Solid("课桌碰撞", d, {0, 0.5f, -0.25f}, {1.3f, 1.0f, 1.25f});
        }
    // Lockers and a bookshelf along the back wall.
    auto locker = Mat({0.55f, 0.75f, 0.9f});
    auto handle = Mat({0.9f, 0.9f, 0.92f});
    for (int i = 0; i < 8; ++i) {
        float x = -6.2f + 0.62f * float(i);
        Block("储物柜", room, {x, 0.9f, kBack + 0.3f}, {0.58f, 1.8f, 0.55f}, locker);
        Block("柜把手", room, {x + 0.18f, 1.0f, kBack + 0.585f}, {0.04f, 0.16f, 0.02f}, handle);
    }
    Solid("储物柜碰撞", room, {-4.03f, 0.9f, kBack + 0.3f}, {5.0f, 1.8f, 0.6f});
    auto shelf = Mat({0.6f, 0.42f, 0.26f});
    Block("书架", room, {3.8f, 0.9f, kBack + 0.25f}, {3.0f, 1.8f, 0.45f}, shelf, true);
    const Color spines[] = {{0.9f, 0.3f, 0.3f, 1},
                            {0.3f, 0.6f, 0.9f, 1},
                            {0.95f, 0.8f, 0.3f, 1},
                            {0.4f, 0.75f, 0.4f, 1},
                            {0.7f, 0.45f, 0.85f, 1}};
    for (int row = 0; row < 3; ++row)
        for (int b = 0; b < 12; ++b) {
            const int k = (b * 7 + row * 3) % 5;
            const float h = 0.28f + 0.025f * float((b * 5 + row) % 4);
            Block("书", room,
                  {2.45f + 0.22f * float(b), 0.15f + 0.58f * float(row) + h / 2, kBack + 0.5f},
                  {0.16f, h, 0.06f}, Mat(spines[k]));
        }
    // A ball someone left by the back wall.
    GameObject* ball = GameObject::Create("足球", room);
    ball->AddComponent<MeshRenderer>(Mesh::Sphere(0.22f, 18, 12),
                                     Mat({1, 1, 1}, "Textures/Balls/ball0"));
    ball->transform->SetLocalPosition({-5.9f, 0.22f, kBack + 1.1f});
}

/// Floor and lights: warm daylight from the windows' side.
void FloorAndLight(Transform* room) {
    GameObject* floor = GameObject::Create("地板", room);
    auto floorMat = Mat({0.78f, 0.6f, 0.42f}, "Textures/Lobby/floor");
    floorMat->mainTextureScale = {7, 7};
    floor->AddComponent<MeshRenderer>(Mesh::Plane({kRight - kLeft, kFront - kBack}), floorMat);
    floor->transform->SetLocalPosition({0.5f * (kLeft + kRight), 0, 0.5f * (kBack + kFront)});
    // Outside the walls: the school's paved corridors, seen over the side walls from above.
    auto paving = Mat({0.58f, 0.6f, 0.6f}, "Textures/Lobby/floor");
    paving->color = Color(0.62f, 0.64f, 0.66f, 1);
    paving->mainTextureScale = {10, 28};
    for (float side : {-1.0f, 1.0f}) {
        GameObject* out = GameObject::Create("走廊地面", room);
        out->AddComponent<MeshRenderer>(Mesh::Plane({14.0f, 40.0f}), paving);
        out->transform->SetLocalPosition(
            {side * (kRight + 7.2f), -0.03f, 0.5f * (kBack + kFront) + 4.0f});
        // The corridor's railing, with the sky beyond it.
        Block("栏杆", room, {side * (kRight + 3.2f), 0.55f, 0.5f * (kBack + kFront) + 4.0f},
              {0.15f, 1.1f, 40.0f}, Mat({0.95f, 0.95f, 0.93f}));
    }
    GameObject* sun = GameObject::Create("Directional Light", room);
    sun->transform->SetRotation(Quat::Euler(48, 60, 0));  // from the windows, down into the room
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1.0f, 0.95f, 0.85f, 1);
    light->intensity = 0.85f;
    RenderSettings::ambientLight = Color(0.68f, 0.66f, 0.64f, 1);
    RenderSettings::fog = false;
}

/// Puts a head of hair `style` on a character model's head bone.
void AddHead(GameObject* model, const std::string& style, const Color& hair) {
    Rig* rig = model->GetComponentInChildren<Rig>(true);
    Transform* bone = rig ? rig->Bone(RigBone::HeadBone) : nullptr;
    if (!bone) return;
    players::PlayerRecordDef rec;
    rec.head.style = style;
    rec.head.hair = hair;
    GameObject* head = players::BuildPlayerHead(rec);
    head->transform->SetParent(bone, false);
    head->transform->SetLocalPosition({0, 0, 0});
}

/// Shares four body materials over a model's parts (kit, hands, skin, shoes); returns the holder.
MeshRenderer* DressBody(GameObject* model, const Color& kit) {
    GameObject* body = GameObject::Create("BodyMesh", model->transform);
    auto* renderer = body->AddComponent<MeshRenderer>(players::ModelBodyMesh());
    renderer->SetSharedMaterials({Mat(kit), Mat({0.96f, 0.82f, 0.68f}), Mat({0.96f, 0.8f, 0.66f}),
                                  Mat({0.95f, 0.95f, 0.95f})});
    Player::WearBodyMaterials(model->transform, renderer);
    return renderer;
}

/// One character model dressed for the lobby: its kit parts share one material that the outfit
/// component textures.
template <class Outfit>
GameObject* Character(const std::string& prefab, const std::string& name, const char* tag,
                      Transform* parent) {
    GameObject* model = Instantiate(Prefab::Get(prefab), parent);
    model->name = name;
    model->tag = tag;
    const bool girl = std::string(tag) == "Girls";
    AddHead(model, girl ? "long" : "spiky",
            girl ? Color(0.1f, 0.07f, 0.05f, 1) : Color(0.2f, 0.13f, 0.07f, 1));
    // A hidden body renderer holds the shared slots; the outfit textures its kit.
    MeshRenderer* renderer = DressBody(model, Color::white());
    auto* outfit = model->AddComponent<Outfit>();
    outfit->characterMaterial = renderer;
    if (Rig* rig = model->GetComponentInChildren<Rig>(true)) {
        auto* bones = model->AddComponent<BoneAdjuster>();
        bones->leftShoulder = rig->Bone(RigBone::ShoulderL);
        bones->rightShoulder = rig->Bone(RigBone::ShoulderR);
        bones->shoulderWidth = 0.01f;  // the rig's shoulders sit a touch narrow for the kit
    }
    return model;
}

/// The walking character: root with controller, door trigger and the two children.
GameObject* Walker(Transform* parent) {
    GameObject* root = GameObject::Create("课堂角色", parent);
    root->transform->SetLocalPosition(kWalkerStart);
    auto* cc = root->AddComponent<CharacterController>();
    cc->radius = 0.35f;
    cc->height = 1.6f;
    cc->center = {0, 0.82f, 0};
    auto* mover = root->AddComponent<MyPlayerMoveController>();
    root->AddComponent<PlayerSchoolController>();
    GameObject* boy = Character<BoyItem>("Prefabs/Players/boys/1", "boy", "Boys", root->transform);
    GameObject* girl =
        Character<GirlItem>("Prefabs/Players/girls/1", "girl", "Girls", root->transform);
    // The classroom's own graph: "待机01" and "跑1", the run shown as a brisk walk indoors.
    for (GameObject* child : {boy, girl})
        if (auto* a = child->GetComponent<Animator>()) a->controller = ClassroomGraph();
    // Name labels over the heads; the controller hides them when it first runs.
    auto label = [&](const char* name, const Color& c) {
        GameObject* go = GameObject::Create(name, root->transform);
        go->transform->SetLocalPosition({0, 2.0f, 0});
        go->AddComponent<MeshRenderer>(Mesh::Quad({0.6f, 0.2f}), Material::Create("Unlit", c));
        go->AddComponent<NameLookTo>();
        return go;
    };
    mover->playboyName = label("男生名字", Color(0.3f, 0.6f, 1.0f, 1));
    mover->playgiryName = label("女生名字", Color(1.0f, 0.5f, 0.7f, 1));
    // Neither child shows until the classroom is entered and the choice is read.
    boy->SetActive(false);
    girl->SetActive(false);
    return root;
}

/// The two characters of the start panel, side by side in front of the camera.
void PreviewStage() {
    GameObject* stage = GameObject::Create(lobby::kStageName, lobby::LobbyRoot()->transform);
    GameObject* boy =
        Character<BoyItem>("Prefabs/Players/boys/1", "展示男孩", "Boys", stage->transform);
    boy->transform->SetLocalPosition({-1.25f, 0, -2.0f});
    boy->transform->SetLocalRotation(Quat::Euler(0, 160, 0));
    GameObject* girl =
        Character<GirlItem>("Prefabs/Players/girls/1", "展示女孩", "Girls", stage->transform);
    girl->transform->SetLocalPosition({1.25f, 0, -2.0f});
    girl->transform->SetLocalRotation(Quat::Euler(0, 200, 0));
}

/// Two classmates who stay at their desks.
void Classmates(Transform* room) {
    struct Npc {
        const char* prefab;
        Vector3 at;
        float turn;
        const char* team;
    };
    const Npc npcs[] = {{"Prefabs/Players/boys/2", {-4.6f, 0, 4.3f}, 150, "小红花队"},
                        {"Prefabs/Players/girls/2", {4.0f, 0, 2.0f}, 215, "向日葵队"}};
    for (const Npc& n : npcs) {
        GameObject* go = Instantiate(Prefab::Get(n.prefab), room);
        go->name = "同学";
        go->transform->SetLocalPosition(n.at);
        go->transform->SetLocalRotation(Quat::Euler(0, n.turn, 0));
        go->AddComponent<NPCStates>()->team = n.team;
        AddHead(go, n.turn < 180 ? "buzz" : "bun", Color(0.12f, 0.08f, 0.05f, 1));
        DressBody(go, n.turn < 180 ? Color(0.9f, 0.25f, 0.25f, 1) : Color(1.0f, 0.75f, 0.1f, 1));
        auto* c = go->AddComponent<BoxCollider>();
        c->size = {0.6f, 1.6f, 0.6f};
        c->center = {0, 0.8f, 0};
    }
}
}  // namespace

void BuildClassroom() {
    GameObject* cameraGo = GameObject::Create("Main Camera");
    cameraGo->tag = "MainCamera";
    auto* camera = cameraGo->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.68f, 0.84f, 0.98f, 1);  // sky past the corridors
    camera->fieldOfView = 50.0f;
    cameraGo->transform->SetPosition(kCameraStart);
    cameraGo->transform->SetRotation(Quat::Euler(kCameraPitch, 0, 0));
    GameObject* mark = GameObject::Create(lobby::kCameraMark);
    mark->transform->SetPosition(kCameraStart);
    mark->transform->SetRotation(Quat::Euler(kCameraPitch, 0, 0));

    GameObject* room = GameObject::Create("教室");
    FloorAndLight(room->transform);
    Walls(room->transform);
    FrontOfClass(room->transform);
    Desks(room->transform);
    Classmates(room->transform);
    Walker(room->transform);
    PreviewStage();
    if (UIManager* ui = UIManager::Instance; ui && ui->alive()) ui->playerCamera = camera;
}
