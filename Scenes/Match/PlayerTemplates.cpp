// The footballers' authored content. Every figure is the standard rig of platform/anim with
// low-poly parts hung on its bones. Parts named "Kit", "Hands", "Skin" and "Shoes" wear the four
// material slots of the player's body renderer (Player::WearBodyMaterials), so dressing the body
// from the catalogue dresses the whole figure, character models included.
#include "PlayerTemplates.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <string>
#include <tuple>

#include "Gameplay/Player.h"
#include "Gameplay/PlayerCreator.h"
#include "Gameplay/PlayerHead.h"
#include "MyScripts/VisualStates.h"
#include "anim/Animation.h"
#include "anim/Animator.h"
#include "anim/Rig.h"
#include "core/GameObject.h"
#include "core/Prefab.h"
#include "core/Resources.h"
#include "physics/CapsuleCollider.h"
#include "physics/Rigidbody.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/Texture2D.h"

namespace players {
namespace {

// ---- Figure looks ------------------------------------------------------------------------------

constexpr float kBallCarryForward = 0.45f;  // m ahead of the feet: just clear of the body capsule
constexpr float kBallCarryHeight =
    0.22f;  // m: the ball's radius, so a carried ball rests on the grass
constexpr float kTemplateHeight = 1.56f;  // m, the template's own figure
constexpr float kHeadRadius = 0.105f;     // m, every catalogue head

struct FigureLook {
    float height = kTemplateHeight;
    bool girl = false;
    bool keeper = false;  ///< big gloves
    bool skirt = false;
    bool ponytail = false;
    Color hair{0.12f, 0.08f, 0.05f, 1};
    Color band{1.0f, 0.35f, 0.6f, 1};
};

// The six character models: index 0 is the goalkeeper's.
const FigureLook kBoys[3] = {
    {1.62f, false, true, false, false},
    {1.56f, false, false, false, false},
    {1.58f, false, false, false, false},
};
// Positional values in the field order of FigureLook: height, girl, keeper, skirt, ponytail, hair,
// band. A new or moved field shifts them, here and in kBoys.
const FigureLook kGirls[3] = {
    {1.58f, true, true, true, true, {0.1f, 0.07f, 0.05f, 1}, {0.95f, 0.3f, 0.55f, 1}},
    {1.52f, true, false, true, true, {0.25f, 0.15f, 0.08f, 1}, {1.0f, 0.8f, 0.2f, 1}},
    {1.54f, true, false, true, true, {0.08f, 0.06f, 0.05f, 1}, {0.4f, 0.75f, 1.0f, 1}},
};

// Of the whole look, height and girl are all that reach the skeleton; the other fields just choose
// the parts that DressFigure hangs. TemplateBodyMesh measures its torso through this same
// function, so the box fits the Spine bone of a rig built from the same look.
RigDesc DescOf(const FigureLook& look) {
    RigDesc d;
    d.height = look.height;
    d.girl = look.girl;
    d.ballCarryForward = kBallCarryForward;
    d.ballCarryHeight = kBallCarryHeight;
    return d;
}

// ---- Meshes and materials
// -------------------------------------------------------------------------

std::shared_ptr<Material> Mat(const Color& c, const char* shader = "Lit") {
    return Material::Create(shader, c);
}

/// Capsule meshes are shared between figures, by size to the millimetre.
std::shared_ptr<Mesh> Capsule(float radius, float length) {
    // A cached mesh belongs to every figure that asked for that size, so callers move or scale the
    // part and leave the mesh alone. Radii that round to the same millimetre share an entry: necks
    // of 0.0437 m (height 1.56) and 0.0442 m (height 1.58) both look up radius 44.
    static std::map<std::pair<int, int>, std::shared_ptr<Mesh>> cache;
    auto key = std::make_pair(int(std::lround(radius * 1000)), int(std::lround(length * 1000)));
    auto& m = cache[key];
    // The total length can't drop below the two round ends: a radius of 0.05 with a length of 0.07
    // is built 0.10 long, which is a ball.
    if (!m) m = Mesh::Capsule(radius, std::max(length, 2 * radius), 10, 3);
    return m;
}

// Works like Capsule, keyed by radius alone. Catalogue heads use 0.105 m, so all faces and hair
// caps share the entry 105.
std::shared_ptr<Mesh> Sphere(float radius) {
    static std::map<int, std::shared_ptr<Mesh>> cache;
    auto& m = cache[int(std::lround(radius * 1000))];
    if (!m) m = Mesh::Sphere(radius, 14, 10);
    return m;
}

std::shared_ptr<Mesh> Box(const Vector3& size) {
    static std::map<std::tuple<int, int, int>, std::shared_ptr<Mesh>> cache;
    auto& m = cache[{int(std::lround(size.x * 1000)), int(std::lround(size.y * 1000)),
                     int(std::lround(size.z * 1000))}];
    if (!m) m = Mesh::Box(size);
    return m;
}

/// An open truncated cone along y, centred on the origin: the girls' pleated skirt.
std::shared_ptr<Mesh> Skirt(float topRadius, float bottomRadius, float height) {
    static std::map<std::tuple<int, int, int>, std::shared_ptr<Mesh>> cache;
    auto& m = cache[{int(std::lround(topRadius * 1000)), int(std::lround(bottomRadius * 1000)),
                     int(std::lround(height * 1000))}];
    if (m) return m;
    m = std::make_shared<Mesh>();
    const int n = 16;
    std::vector<uint32_t> idx;
    // Runs to n inclusive: the last column repeats the first position with u = 1, so a texture
    // wraps without a seam. n has to stay even, since column n then gets the same pleat factor as
    // column 0 and the ring closes.
    for (int i = 0; i <= n; ++i) {
        float a = 2.0f * Mathf::PI * float(i) / float(n);
        // Pleats: every other edge stands a little proud.
        float k = i % 2 == 0 ? 1.0f : 0.93f;
        Vector3 dir(std::sin(a), 0, std::cos(a));
        // Column i stores its top vertex at 2i and its bottom vertex at 2i + 1. Only the hem takes
        // the pleat factor, so the waist stays round.
        m->vertices.push_back(dir * topRadius + Vector3(0, height / 2, 0));
        m->vertices.push_back(dir * (bottomRadius * k) + Vector3(0, -height / 2, 0));
        m->uv.push_back({float(i) / n, 1});
        m->uv.push_back({float(i) / n, 0});
    }
    for (int i = 0; i < n; ++i) {
        uint32_t a = uint32_t(2 * i);
        idx.insert(idx.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    m->SetIndices(idx);
    m->RecalculateNormals();
    m->RecalculateBounds();
    m->name = "Skirt";
    return m;
}

/// The torso box, standing on its object's origin (the Spine bone).
Vector3 TorsoSize(const RigInfo& r) {
    // Used for a model's own torso and for the template's body mesh, so both kinds of figure keep
    // the same proportions. The width stops a little short of the shoulders; at height 1.56 the
    // depth is 0.25 m.
    return {2.0f * r.shoulderHalf * 0.95f, r.spine + r.chest, 0.16f * r.height};
}

std::shared_ptr<Mesh> BodyMeshFor(const RigInfo& r) {
    auto m = std::make_shared<Mesh>();
    m->name = "PlayerBody";
    // One submesh per body slot, though only slot 0 gets triangles: the torso. Hands, skin and
    // shoes are separate parts that borrow the renderer's other three materials, so the slots must
    // exist even while they draw nothing.
    m->SetSubMeshCount(4);
    Vector3 torso = TorsoSize(r);
    m->Append(*Mesh::Box(torso), glm::translate(Matrix4x4(1.0f), Vector3(0, torso.y / 2, 0)), 0);
    return m;
}

/// Stand-ins until a figure is dressed: one per body slot.
const std::shared_ptr<Material>& Placeholder(int slot) {
    // Made once and shared between figures. The order is kit, hands, skin, shoes, and `slot` must
    // be 0 to 3.
    static const std::shared_ptr<Material> mats[4] = {
        Mat({0.85f, 0.85f, 0.85f}), Mat({0.95f, 0.8f, 0.66f}), Mat({0.95f, 0.8f, 0.66f}),
        Mat({0.15f, 0.15f, 0.17f})};
    return mats[slot];
}

Texture2D* OptionalTexture(const std::string& path) {
    return Resources::FindFile(path, {".png"}).empty() ? nullptr : Resources::Load<Texture2D>(path);
}

// Position and rotation are in the parent's frame, so a part hung on a bone follows its animation.
// The name decides whether the part is later dressed from a body slot, so keep it in step with the
// slot number of its placeholder.
GameObject* Part(const std::string& name, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material, Transform* parent,
                 const Vector3& localPosition, const Quaternion& localRotation = Quat::identity) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    go->transform->SetLocalPosition(localPosition);
    go->transform->SetLocalRotation(localRotation);
    return go;
}

/// A capsule along a bone's segment, from its joint to the next.
void Limb(Rig& rig, RigBone bone, const char* name, float radius, int slot) {
    // The capsule is centred halfway along the bone and is one radius longer than it, so it
    // reaches half a radius past both joints and a bent elbow or knee shows no gap. A 0.25 m bone
    // with radius 0.05 gets a 0.30 m capsule.
    Transform* t = rig.Bone(bone);
    Vector3 seg = rig.Segment(bone);
    float len = Vec::Magnitude(seg);
    if (!t || len <= 0.0f) return;
    Part(name, Capsule(radius, len + radius), Placeholder(slot), t, seg * 0.5f,
         Quat::FromToRotation(Vec::up, seg));
}

/// Hangs the parts of a footballer on `rig`. With `ownTorso` false the torso is left to the
/// player's body renderer (the template's BodyMesh).
void DressFigure(Rig& rig, const FigureLook& look, bool ownTorso) {
    const RigInfo& r = rig.info();
    const float H = r.height;
    if (ownTorso)
        if (Transform* spine = rig.Bone(RigBone::Spine))
            Part("Kit", Box(TorsoSize(r)), Placeholder(0), spine, {0, TorsoSize(r).y / 2, 0});
    if (Transform* hips = rig.Bone(RigBone::Hips)) {
        if (look.skirt)
            Part("Kit", Skirt(r.hipHalf + 0.03f * H, r.hipHalf + 0.08f * H, 0.13f * H),
                 Placeholder(0), hips, {0, -0.045f * H, 0});
        else
            Part("Kit", Box({2 * r.hipHalf + 0.09f, 0.11f * H, 0.12f * H}), Placeholder(0), hips,
                 {0, -0.03f * H, 0});
    }
    Limb(rig, RigBone::Neck, "Skin", 0.028f * H, 2);
    for (RigBone b : {RigBone::UpperArmL, RigBone::UpperArmR}) Limb(rig, b, "Kit", 0.034f * H, 0);
    for (RigBone b : {RigBone::LowerArmL, RigBone::LowerArmR}) Limb(rig, b, "Skin", 0.027f * H, 2);
    for (RigBone b : {RigBone::UpperLegL, RigBone::UpperLegR}) Limb(rig, b, "Skin", 0.042f * H, 2);
    for (RigBone b : {RigBone::LowerLegL, RigBone::LowerLegR}) Limb(rig, b, "Skin", 0.034f * H, 2);
    const float hand = (look.keeper ? 0.045f : 0.032f) * H;
    for (RigBone b : {RigBone::HandL, RigBone::HandR})
        if (Transform* t = rig.Bone(b))
            Part("Hands", Sphere(hand), Placeholder(1), t, {0, -hand * 0.6f, 0});
    for (RigBone b : {RigBone::FootL, RigBone::FootR})
        if (Transform* t = rig.Bone(b))
            Part("Shoes", Box({0.06f * H, 0.045f * H, r.footLength + 0.03f}), Placeholder(3), t,
                 {0, -0.4f * r.ankleHeight, r.footLength * 0.4f});
    if (look.ponytail)
        if (Transform* head = rig.Bone(RigBone::HeadBone)) {
            // Hung on the head bone, so the tail turns with the head look.
            auto hair = Mat(look.hair);
            // Hair and its band aren't body slots, so they take their colours from the look and
            // keep them when the kit changes.
            Part("Hair", Capsule(0.035f * H, 0.16f * H), hair, head, {0, -0.01f * H, -0.085f * H},
                 Quat::Euler(-25, 0, 0));
            Part("HairBand", Sphere(0.022f * H), Mat(look.band), head, {0, 0.03f * H, -0.07f * H});
        }
}

// ---- Templates
// ------------------------------------------------------------------------------------

void AddClips(Animation& anim, const std::vector<ClipDef>& clips) {
    for (const ClipDef& c : clips) anim.AddClip(c.name, c.length, c.wrap);
}

// The model brings its own torso because a player wearing one uses ModelBodyMesh, whose submeshes
// are empty. Without it the figure would have a gap between hips and neck.
GameObject* BuildCharacterModel(const FigureLook& look, const std::string& name) {
    GameObject* root = GameObject::Create(name);
    Rig* rig = Rig::Build(root->transform, DescOf(look));
    DressFigure(*rig, look, true);
    root->AddComponent<Animator>();  // every visual state name of the figure library
    return root;
}

// Builds the physics body, the figure, the ground marker and the shadow in turn, and hands them to
// the Player component through its public fields. The clips come from the copy held by the
// prefab's factory, so spawning a player doesn't read the clip file again.
GameObject* BuildPlayerTemplate(const ClipConfig& clips) {
    GameObject* root = GameObject::Create("Player");
    root->tag = "Player";
    auto* body = root->AddComponent<Rigidbody>();
    body->mass = 50.0f;
    body->freezeRotation = true;  // the game turns the player itself
    auto* capsule = root->AddComponent<CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.5f;
    // Half the height, so the capsule's lower end is at y = 0 and the object's origin lies at the
    // feet.
    capsule->center = {0, 0.75f, 0};
    // The game sets the speed each frame; ground friction would only fight it.
    capsule->material.friction = 0.0f;
    // Friction 0 alone could still be mixed with the ground's value; taking the minimum makes the
    // contact frictionless whatever it touches.
    capsule->material.frictionCombine = PhysicMaterialCombine::Minimum;
    auto* anim = root->AddComponent<Animation>();
    AddClips(*anim, clips.player);
    auto* player = root->AddComponent<Player>();
    player->Anim = anim;
    player->PowerBar = OptionalTexture("Textures/UI/white");

    // The template's own figure: a state player that shows every visual state name, so teams
    // without a character model animate too.
    GameObject* figure = GameObject::Create("Figure", root->transform);
    FigureLook look;
    Rig* rig = Rig::Build(figure->transform, DescOf(look));
    auto* animator = figure->AddComponent<Animator>();
    // No torso part here: the BodyMesh object on the Spine bone supplies it, through the renderer
    // whose materials the other parts wear.
    DressFigure(*rig, look, false);
    GameObject* bodyMesh = GameObject::Create("BodyMesh", rig->Bone(RigBone::Spine));
    auto* bodyRenderer = bodyMesh->AddComponent<MeshRenderer>(TemplateBodyMesh());
    bodyRenderer->SetSharedMaterials(
        {Mat(Color::white()), Mat(Color::white()), Mat(Color::white()), Mat(Color::white())});
    bodyRenderer->materials();  // own instances from the start: the parts share them
    // Needs the parts and the renderer's four materials in place, so it comes after DressFigure
    // and SetSharedMaterials.
    Player::WearBodyMaterials(figure->transform, bodyRenderer);
    player->BodyMeshObject = bodyMesh;
    player->BallBone = rig->Bone(RigBone::BallBone);
    player->HeadBone = rig->Bone(RigBone::HeadBone);
    player->playerAnimator = animator;

    // Ground marker: a ring whose arrow points at the pass target.
    GameObject* mark = GameObject::Create("PlayerMark", root->transform);
    auto markMat = Material::Create("Unlit/Transparent", Color::white(),
                                    OptionalTexture("Textures/FX/playermark"));
    // The quarter turn is kept on the ring and not on the mark, so the arrow lies along the mark's
    // own forward axis and turning PlayerMark aims it.
    GameObject* ring =
        Part("MarkRing", Mesh::Plane({1.6f, 1.6f}), markMat, mark->transform, {0, 0, 0},
             Quat::FromToRotation(Vec::right, Vec::forward));  // the arrow is drawn along +u
    player->PlayerMark = mark;
    player->PlayerMarkRenderer = ring->GetComponent<MeshRenderer>();

    Texture2D* shadowTexture = OptionalTexture("Textures/FX/shadow");
    auto shadowMat = Material::Create("Unlit/Transparent",
                                      shadowTexture ? Color(1, 1, 1, 0.7f) : Color(0, 0, 0, 0.3f),
                                      shadowTexture);
    // Turned to lie flat and lifted 0.1 m, which keeps it from flickering against the ground and
    // the marker at y = 0.
    GameObject* shadow = Part("PlayerShadow", Mesh::Quad({1.3f, 1.3f}), shadowMat, root->transform,
                              {0, 0.1f, 0}, Quat::Euler(90, 0, 0));
    player->PlayerShadow = shadow;
    return root;
}

// ---- Heads
// ----------------------------------------------------------------------------------------

GameObject* BuildHead(const HeadDef& def, const std::shared_ptr<Material>& skin,
                      const std::shared_ptr<Material>& hair, const std::vector<ClipDef>& clips) {
    // Eyes and mouth look alike on every head, so their materials are made once; skin and hair
    // come from the caller and may be shared with the body.
    static const std::shared_ptr<Material> eye = Mat({0.08f, 0.07f, 0.09f});
    static const std::shared_ptr<Material> mouth = Mat({0.75f, 0.3f, 0.3f});
    const float R = kHeadRadius;
    GameObject* head = GameObject::Create("Head");
    auto* anim = head->AddComponent<Animation>();
    AddClips(*anim, clips);
    head->AddComponent<PlayerHead>()->Anim = anim;

    Part("Face", Sphere(R), skin, head->transform, {0, 0, 0});
    // Mirrors one eye and one ear across the middle. An eye's centre lies 0.102 m from the head's
    // centre, just under the surface at 0.105, so its 0.015 m ball stands out by about 12 mm.
    for (float s : {-1.0f, 1.0f}) {
        Part("Eye", Sphere(0.015f), eye, head->transform, {s * 0.036f, 0.012f, R * 0.9f});
        Part("Ear", Sphere(0.024f), skin, head->transform, {s * R * 0.98f, 0, 0});
    }
    Part("Mouth", Box({0.036f, 0.009f, 0.01f}), mouth, head->transform, {0, -0.04f, R * 0.93f});

    // The hair cap covers the crown and the back; the face stays clear.
    auto cap = [&](float sx, float sy) {
        // The head's own sphere, flattened, raised by 4 cm and moved back. Its crown reaches y =
        // 0.04 + 0.72 * 0.105 = 0.116, a centimetre above the skin; the buzz cut's factor 0.92
        // lowers that to 0.110, about 5 mm above.
        GameObject* go = Part("Hair", Sphere(R), hair, head->transform, {0, 0.04f, -0.014f});
        go->transform->SetLocalScale({1.07f * sx, 0.72f * sy, 1.08f});
    };
    const std::string& s = def.style;
    if (s == "buzz") {
        cap(1.0f, 0.92f);
    } else if (s == "cap") {
        cap(1.0f, 1.0f);
        Part("Hair", Box({0.16f, 0.015f, 0.1f}), hair, head->transform,
             {0, 0.055f, R * 0.95f});  // the peak
    } else {
        // Plain hair, which is also the base for spiky, long and bun below. A style name not
        // listed here ends up with this cap alone.
        cap(1.0f, 1.0f);
    }
    if (s == "spiky")
        for (int i = 0; i < 4; ++i)
            Part("Hair", Capsule(0.02f, 0.07f), hair, head->transform,
                 {-0.045f + 0.03f * float(i), 0.1f, -0.01f * float(i % 2)},
                 Quat::Euler(-20, 0, -30 + 20 * float(i)));
    if (s == "long")
        Part("Hair", Box({0.19f, 0.2f, 0.06f}), hair, head->transform, {0, -0.05f, -0.075f});
    if (s == "bun") Part("Hair", Sphere(0.045f), hair, head->transform, {0, 0.09f, -0.07f});
    return head;
}

}  // namespace

// ---- Public
// --------------------------------------------------------------------------------------

std::shared_ptr<Mesh> TemplateBodyMesh() {
    static const std::shared_ptr<Mesh> m = BodyMeshFor(Rig::Measure(DescOf(FigureLook{})));
    return m;
}

std::shared_ptr<Mesh> ModelBodyMesh() {
    // Draws nothing but keeps the four submeshes, so the body renderer still has a slot for each
    // material that the model's parts wear.
    static const std::shared_ptr<Mesh> m = [] {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "PlayerBodyHidden";
        mesh->SetSubMeshCount(4);
        return mesh;
    }();
    return m;
}

void RegisterPlayerTemplates() {
    DefineVisualStates();  // the figures are told these names
    ClipConfig clips = LoadClipConfig();
    Prefab::Register("PlayerPrefab1", [clips] { return BuildPlayerTemplate(clips); });
    for (int i = 0; i < 3; ++i) {
        std::string n = std::to_string(i);
        // Copies, because the factories run after this loop and its variables are gone.
        FigureLook boy = kBoys[i], girl = kGirls[i];
        Prefab::Register("Prefabs/Players/boys/" + n,
                         [boy, n] { return BuildCharacterModel(boy, "boy" + n); });
        Prefab::Register("Prefabs/Players/girls/" + n,
                         [girl, n] { return BuildCharacterModel(girl, "girl" + n); });
    }
}

PlayerCreator* BuildPlayerCreator(const std::vector<TeamDef>& teams) {
    RegisterPlayerTemplates();
    const ClipConfig clips = LoadClipConfig();
    GameObject* go = GameObject::Create("PlayerCreator");
    auto* creator = go->AddComponent<PlayerCreator>();
    // Mesh 0 carries the torso for the template's own figure; mesh 1 is the empty one for players
    // in a character model.
    creator->PlayerMesh0 = TemplateBodyMesh();
    creator->PlayerMesh1 = ModelBodyMesh();
    creator->PlayerPrefab1 = Prefab::Get("PlayerPrefab1");
    Texture2D* markTexture = OptionalTexture("Textures/FX/playermark");
    creator->PlayerMarkMats = {
        Material::Create("Unlit/Transparent", {1.0f, 0.86f, 0.15f, 0.95f}, markTexture),
        Material::Create("Unlit/Transparent", {0.35f, 0.75f, 1.0f, 0.95f}, markTexture)};

    for (size_t t = 0; t < teams.size(); ++t) {
        const TeamDef& def = teams[t];
        TeamProperties team;
        team.Name = def.name;
        team.Outfit = Mat(def.kit);
        team.Outfit->name = def.name + " kit";
        team.GKOutfit = Mat(def.goalkeeperKit);
        team.GKOutfit->name = def.name + " keeper kit";
        team.GKHand = Mat(def.gloves);
        team.GKHand->name = def.name + " gloves";
        team.LogoImage = OptionalTexture(def.logo);
        team.FlagImage = OptionalTexture(def.flag);
        for (size_t i = 0; i < def.players.size(); ++i) {
            const PlayerRecordDef& rec = def.players[i];
            PlayerProperties p;
            p.Skin = Mat(rec.skin);
            p.Shoe = Mat(rec.shoes);
            p.Hand = Mat(rec.hands);
            p.PlayerName = rec.name;
            auto hair = Mat(rec.head.hair);
            // The factory outlives `teams`, which may be a temporary from LoadTeamCatalogue, so it
            // captures copies. The skin is the same material object as p.Skin, so face and body
            // share one colour.
            HeadDef head = rec.head;
            std::shared_ptr<Material> skin = p.Skin;
            std::vector<ClipDef> headClips = clips.head;
            // The key is built from team and player index, such as PlayerHeads/2/0, so building
            // another catalogue replaces the heads of the first at the same places.
            p.Head = Prefab::Register(
                "PlayerHeads/" + std::to_string(t) + "/" + std::to_string(i),
                [head, skin, hair, headClips] { return BuildHead(head, skin, hair, headClips); });
            team.Players.push_back(std::move(p));
        }
        creator->Teams.push_back(std::move(team));
    }
    return creator;
}

GameObject* BuildPlayerHead(const PlayerRecordDef& player) {
    return BuildHead(player.head, Mat(player.skin), Mat(player.head.hair), LoadClipConfig().head);
}

PlayerCreator* BuildPlayerCreator() {
    return BuildPlayerCreator(LoadTeamCatalogue());
}

}  // namespace players
