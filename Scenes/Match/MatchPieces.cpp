/*
 * Turns the match's config numbers into scene objects: the pitch with its goals, the ball and
 * effect templates, the stand with its fans, and the celebration particles. Small helpers create a
 * mesh object, an invisible wall or a particle setup, and the public builders assemble these. The
 * pitch, crowd and celebration builders create their objects at once and return pointers into what
 * they made, while the ball builder only registers factories under names. Textures and sounds are
 * looked up as optional, so a file that is not there leaves a null pointer and the object is still
 * built.
 */
#include "MatchPieces.h"

#include <array>
#include <map>

#include "Gameplay/Ball.h"
#include "Gameplay/Goal.h"
#include "Gameplay/LandPoint.h"
#include "Gameplay/PlayField.h"
#include "MyScripts/VisualStates.h"
#include "anim/Animator.h"
#include "anim/Rig.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Prefab.h"
#include "core/Resources.h"
#include "physics/Physics.h"
#include "render/BlobShadow.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/Texture2D.h"

namespace gameplay {

// ---- Building blocks ---------------------------------------------------------------------------

namespace {
std::shared_ptr<Material> Mat(const Color& color, Texture2D* texture = nullptr,
                              const char* shader = "Lit") {
    return Material::Create(shader, color, texture);
}

// With a null parent the object is a scene root, so localPosition is its world position; the
// ground, the court and the ball are made that way. No collider is added here: a part that must
// stop the ball gets one from the caller.
GameObject* MeshObject(const std::string& name, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Material> material, Transform* parent,
                       const Vector3& localPosition) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    go->transform->SetLocalPosition(localPosition);
    return go;
}

/// An invisible static box that stops the ball.
void Wall(const std::string& name, Transform* parent, const Vector3& localCenter,
          const Vector3& size) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform->SetLocalPosition(localCenter);
    go->AddComponent<BoxCollider>()->size = size;
}

/// A texture from the content folder if the build made it; null (and no warning) otherwise.
Texture2D* OptionalTexture(const std::string& path) {
    return Resources::FindFile(path, {".png"}).empty() ? nullptr : Resources::Load<Texture2D>(path);
}
// The same file check for sounds, so the ball's clip fields can end up null.
AudioClip* OptionalClip(const std::string& path) {
    return Resources::FindFile(path, {".wav"}).empty() ? nullptr : Resources::Load<AudioClip>(path);
}

// Sets the look shared by the bursts, the ball's power-up effects and the confetti. Emission rate,
// looping and shape type are left to the caller, and a caller that wants other values must set
// them after this call. Lifetime, speed and size become ranges whose top is the config number: a
// speed of 5 gives 3 to 5, a lifetime of 1 gives 0.7 to 1.
void SetupParticles(ParticleSystem& ps, const ParticleDef& d) {
    ps.startLifetime = MinMaxFloat(0.7f * d.lifetime, d.lifetime);
    ps.startSpeed = MinMaxFloat(0.6f * d.speed, d.speed);
    ps.startSize = MinMaxFloat(0.7f * d.size, d.size);
    ps.startColorChoices = d.colors;
    ps.shapeRadius = d.radius;
    ps.blend = d.additive ? ParticleBlend::Additive : ParticleBlend::Alpha;
    // In world space a particle stays where it was emitted, so the effects parented to the ball
    // leave a trail behind it instead of moving along with it.
    ps.simulationSpace = ParticleSimulationSpace::World;
    ps.sizeOverLifetime = {1.0f, 0.3f};
}

/// A burst that plays once and removes its object when its last particle dies.
GameObject* OneShotBurst(const std::string& name, const ParticleDef& d) {
    GameObject* go = GameObject::Create(name);
    auto* ps = go->AddComponent<ParticleSystem>();
    SetupParticles(*ps, d);
    ps->loop = false;
    ps->duration = d.lifetime;
    // Nothing is emitted continuously; all d.count particles come from the single burst at time
    // zero.
    ps->rateOverTime = 0.0f;
    ps->bursts = {{0.0f, d.count}};
    ps->shape = ParticleShape::Sphere;
    ps->gravityModifier = 0.3f;
    // This depends on loop being false above: a looping system never stops, so its object would
    // never be removed.
    ps->stopAction = ParticleStopAction::Destroy;
    return go;
}
}  // namespace

// ---- Pitch --------------------------------------------------------------------------------------

Vector2 GroundHole(const FieldConfig& f) {
    // The court lies on top; it overlaps the grass by half a metre so no gap shows at its edge.
    return {std::max(2.0f * f.fieldSize.x - 1.0f, 0.0f),
            std::max(2.0f * f.fieldSize.z - 1.0f, 0.0f)};
}

// Builds in world space around the origin: x runs from goal to goal, z across the pitch, and the
// ground surface is y = 0. The field sizes are half-extents, so a fieldSize.x of 20 means a court
// 40 long.
PlayField* BuildPitch(const FieldConfig& f) {
    GameObject* ground = MeshObject("Ground", Mesh::PlaneWithHole(f.groundSize, GroundHole(f)),
                                    Mat(f.groundColor), nullptr, {0, 0, 0});
    // Unlike the grass mesh, this box has no hole. The court has no collider of its own, so the
    // ball rolls on this box there too. A centre at -0.5 with height 1 puts its top exactly at y =
    // 0.
    auto* groundBox = ground->AddComponent<BoxCollider>();
    groundBox->center = {0, -0.5f, 0};
    groundBox->size = {f.groundSize.x, 1.0f, f.groundSize.y};
    groundBox->material.friction = 0.6f;

    // The court covers exactly the playing rectangle: a 2 x 2 plane scaled by the half-extents, so
    // the field object's scale is also the clamp of GameControl.BallBorderPosition.
    Texture2D* court0 = OptionalTexture("Textures/Courts/court0");
    // Raised by 0.01 so that the court and the strip of grass it overlaps do not lie in the same
    // plane and flicker.
    GameObject* fieldObject = MeshObject("Field", Mesh::Plane({2, 2}), Mat(Color::white(), court0),
                                         nullptr, {0, 0.01f, 0});
    fieldObject->tag = "Field";
    fieldObject->transform->SetLocalScale({f.fieldSize.x, 1.0f, f.fieldSize.z});
    auto* field = fieldObject->AddComponent<PlayField>();
    field->FieldSize = f.fieldSize;
    field->CourtRenderer = fieldObject->GetComponent<MeshRenderer>();

    auto postMat = Mat(f.postColor);
    auto netMat = Mat(f.netColor, nullptr, "Transparent");
    // The net panels are seen from inside the goal as well as from outside.
    netMat->doubleSided = true;
    const float h = f.goalHeight, w = f.mouthHalfWidth, depth = f.goalDepth, r = f.postRadius,
                t = f.netThickness;
    for (size_t i = 0; i < f.goals.size(); ++i) {
        const GoalDef& g = f.goals[i];
        // Multiplying local x offsets by s makes the goal's depth point away from the pitch centre
        // on both sides. A goal at x = -20.5 gives s = -1, so with a depth of 2 its back posts sit
        // at local x = -2. An x of exactly 0 counts as the positive side.
        float s = g.position.x >= 0 ? 1.0f : -1.0f;  // the side of the pitch this goal is on

        GameObject* trigger = GameObject::Create(g.name);
        trigger->transform->SetPosition(g.position);
        auto* goal = trigger->AddComponent<Goal>();
        goal->goalType = g.goalType;
        // The config gives half-sizes: the Goal's bound takes them as they are, while the box
        // collider below needs the full size, hence the factor of two.
        goal->bound.extents = g.extents;
        auto* volume = trigger->AddComponent<BoxCollider>();
        volume->isTrigger = true;
        volume->size = 2.0f * g.extents;
        // PlayField has slots for two goals, filled in config order, so swapping the entries swaps
        // the triggers. A further entry would still get its trigger and frame but no slot.
        if (i == 0) field->GoalTrigger1 = trigger;
        if (i == 1) field->GoalTrigger2 = trigger;

        GameObject* frame = GameObject::Create("GoalFrame" + std::to_string(i + 1));
        // The frame stands on the goal line taken from fieldSize, and only the sign of the goal's
        // configured x matters here. Changing that position moves the trigger alone, so the two
        // have to be kept in step in the config.
        frame->transform->SetPosition({s * f.fieldSize.x, 0, 0});
        Transform* ft = frame->transform;
        for (float z : {-w, w}) {
            GameObject* post = MeshObject("Post", Mesh::Cylinder(r, h), postMat, ft, {0, h / 2, z});
            post->tag = "Post";
            auto* c = post->AddComponent<CapsuleCollider>();
            c->radius = r;
            // One radius more than the post at each end, so the collider reaches up to the top of
            // the crossbar, whose centre is at h.
            c->height = h + 2 * r;
            MeshObject("BackPost", Mesh::Cylinder(r * 0.6f, h), postMat, ft, {s * depth, h / 2, z});
        }
        // Cylinders stand along y, so the bar is turned 90 degrees about x to lie along z. Its
        // length of 2w + 2r brings it flush with the outer faces of the posts, whose centres are
        // at -w and w.
        GameObject* bar =
            MeshObject("Crossbar", Mesh::Cylinder(r, 2 * w + 2 * r), postMat, ft, {0, h, 0});
        bar->transform->SetLocalRotation(Quat::Euler(90, 0, 0));
        bar->tag = "Post";
        auto* barCollider = bar->AddComponent<CapsuleCollider>();
        barCollider->radius = r;
        barCollider->height = 2 * w + 2 * r;

        // The net: thin see-through panels to look at, thick invisible walls so a hard shot stays
        // in.
        GameObject* back =
            MeshObject("NetBack", Mesh::Box({0.02f, h, 2 * w}), netMat, ft, {s * depth, h / 2, 0});
        (void)back;
        for (float z : {-w, w})
            MeshObject("NetSide", Mesh::Box({depth, h, 0.02f}), netMat, ft,
                       {s * depth / 2, h / 2, z});
        MeshObject("NetTop", Mesh::Box({depth, 0.02f, 2 * w}), netMat, ft, {s * depth / 2, h, 0});
        // Each wall is shifted outward by half its thickness, so its inner face lies on the
        // visible net and the extra thickness is outside the goal. With depth 2 and t 0.5 the back
        // wall is centred at 2.25 and spans 2 to 2.5. The back and top walls are also wider by t
        // on each side, which closes the corners against the side walls.
        Wall("NetWallBack", ft, {s * (depth + t / 2), h / 2, 0}, {t, h + t, 2 * w + 2 * t});
        for (float z : {-1.0f, 1.0f})
            Wall("NetWallSide", ft, {s * depth / 2, h / 2, z * (w + t / 2)}, {depth, h, t});
        Wall("NetWallTop", ft, {s * depth / 2, h + t / 2, 0}, {depth, t, 2 * w + 2 * t});
    }

    for (const CameraPointDef& c : f.cameraPoints) {
        GameObject* point = GameObject::Create(c.name);
        // The config names a point to look at rather than angles; the rotation comes from the
        // direction between the two positions.
        point->transform->SetPositionAndRotation(c.position,
                                                 Quat::LookRotation(c.lookAt - c.position));
        field->CameraPoints.push_back(point->transform);
    }
    return field;
}

// ---- Ball templates -----------------------------------------------------------------------------

void RegisterBallTemplates(const GameplayConfig& config) {
    // The factories below capture copies of the config values, because they can run after the
    // config passed in is gone.
    const ParticleDef kick = config.kickParticle, goal = config.goalParticle;
    Prefab::Register("KickParticle", [kick] { return OneShotBurst("KickParticle", kick); });
    Prefab::Register("GoalParticle", [goal] { return OneShotBurst("GoalParticle", goal); });

    const float markerRadius = config.markerRadius;
    const Color markerColor = config.markerColor;
    Prefab::Register("LandPoint", [markerRadius, markerColor] {
        auto mat = Mat(markerColor, OptionalTexture("Textures/FX/landmark"), "Unlit/Transparent");
        // Starts 20 units below the ground, out of sight until something moves it to a landing
        // spot.
        GameObject* go =
            MeshObject("LandPoint", Mesh::Disc(markerRadius), mat, nullptr, {0, -20, 0});
        go->AddComponent<LandPoint>();
        return go;
    });

    const BallConfig b = config.ball;
    const auto powerUps = config.powerUps;
    for (int i = 0; i < 7; ++i) {
        Prefab::Register("Ball" + std::to_string(i), [b, powerUps, i] {
            Texture2D* skin = OptionalTexture("Textures/Balls/ball" + std::to_string(i));
            // Created with its centre one radius above y = 0, so the ball starts resting on the
            // ground.
            GameObject* go = MeshObject("Ball", Mesh::Sphere(b.radius), Mat(Color::white(), skin),
                                        nullptr, {0, b.radius, 0});
            go->tag = "Ball";
            auto* sphere = go->AddComponent<SphereCollider>();
            sphere->radius = b.radius;
            sphere->material.bounciness = b.bounciness;
            sphere->material.friction = b.friction;
            auto* body = go->AddComponent<Rigidbody>();
            body->mass = b.mass;
            body->drag = b.drag;
            body->angularDrag = b.angularDrag;
            go->AddComponent<AudioSource>();

            GameObject* shadow = GameObject::Create("Shadow", go->transform);
            shadow->AddComponent<BlobShadow>()->radius = b.shadowRadius;

            // Each power-up effect becomes a child named by its key in the config. It is inactive
            // and does not play on awake, so nothing shows until other code switches it on.
            for (const auto& [name, def] : powerUps) {
                GameObject* fx = GameObject::Create(name, go->transform);
                auto* ps = fx->AddComponent<ParticleSystem>();
                SetupParticles(*ps, def);
                ps->rateOverTime = def.rate;
                ps->shape = ParticleShape::Sphere;
                ps->playOnAwake = false;
                if (!def.texture.empty()) ps->texture = OptionalTexture(def.texture);
                fx->SetActive(false);
            }

            auto* ball = go->AddComponent<Ball>();
            ball->Shadow = shadow->transform;
            // Both names are registered at the top of this function, ahead of the balls, so the
            // lookup finds them when this factory runs.
            ball->KickParticle = Prefab::Get("KickParticle");
            ball->GoalParticle = Prefab::Get("GoalParticle");
            ball->BounceSound1 = OptionalClip("Sounds/ball_bounce");
            ball->PostSound1 = OptionalClip("Sounds/ball_post");
            return go;
        });
    }
}

// ---- Crowd
// ----------------------------------------------------------------------------------------

namespace {
/// Limb and head meshes of the fans, shared by every fan with the same measures. A fan is a few
/// pixels tall from the match cameras, so the round parts have a quarter of a player's triangles.
class FanMeshes {
public:
    // Meshes are cached by their exact float measures: the same numbers return the same mesh,
    // while a tiny difference makes a new one. The fans' renderers share ownership, so the meshes
    // outlive this cache, which is local to BuildCrowd.
    std::shared_ptr<Mesh> Capsule(float radius, float height) {
        auto& m = capsules_[{radius, height}];
        if (!m) m = Mesh::Capsule(radius, height, 8, 2);
        return m;
    }
    std::shared_ptr<Mesh> Sphere(float radius) {
        auto& m = spheres_[radius];
        if (!m) m = Mesh::Sphere(radius, 10, 6);
        return m;
    }
    std::shared_ptr<Mesh> Box(const Vector3& size) {
        auto& m = boxes_[{size.x, size.y, size.z}];
        if (!m) m = Mesh::Box(size);
        return m;
    }

private:
    std::map<std::pair<float, float>, std::shared_ptr<Mesh>> capsules_;
    std::map<float, std::shared_ptr<Mesh>> spheres_;
    std::map<std::array<float, 3>, std::shared_ptr<Mesh>> boxes_;
};

/// Hangs a simple mesh on every bone of a figure: a shirt, trousers, skin and shoes.
void DressFigure(Rig& rig, FanMeshes& meshes, const Color& shirtColor, const Color& skinColor,
                 const Color& trouserColor) {
    auto shirt = Mat(shirtColor), skin = Mat(skinColor), trousers = Mat(trouserColor),
         shoes = Mat({0.15f, 0.15f, 0.17f});
    const RigInfo& in = rig.info();
    auto limb = [&](RigBone bone, float radius, const std::shared_ptr<Material>& m) {
        Transform* t = rig.Bone(bone);
        Vector3 seg = rig.Segment(bone);
        float len = Vec::Magnitude(seg);
        // A bone that is absent or has no length gets no mesh, since there would be no direction
        // to align the capsule with.
        if (!t || len <= 0.0f) return;
        // A capsule cannot be shorter than its two round ends, so short bones are padded: a 0.06
        // foot with radius 0.045 gets a capsule 0.09 long. It is centred on the middle of the bone
        // and then turned from upright to the bone's direction.
        GameObject* part =
            MeshObject("Mesh", meshes.Capsule(radius, std::max(len, 2 * radius)), m, t, seg * 0.5f);
        part->transform->SetLocalRotation(Quat::FromToRotation(Vec::up, seg));
    };
    if (Transform* chest = rig.Bone(RigBone::Spine)) {
        // One box covers both the spine and chest lengths but hangs on the Spine bone, so it turns
        // with that bone alone. Its thickness scales with body height: 0.2 for a figure 1.45 tall,
        // 0.16 for one of 1.16.
        float torso = in.spine + in.chest;
        MeshObject("Mesh", meshes.Box({2 * in.shoulderHalf, torso, 0.2f * in.height / 1.45f}),
                   shirt, chest, {0, torso / 2, 0});
    }
    if (Transform* hips = rig.Bone(RigBone::Hips))
        MeshObject("Mesh", meshes.Box({2 * in.hipHalf + 0.08f, 0.14f, 0.18f}), trousers, hips,
                   {0, 0, 0});
    if (Transform* head = rig.Bone(RigBone::HeadBone))
        MeshObject("Mesh", meshes.Sphere(in.headRadius), skin, head, {0, 0, 0});
    limb(RigBone::Neck, 0.04f, skin);
    for (RigBone b : {RigBone::UpperArmL, RigBone::UpperArmR}) limb(b, 0.05f, shirt);
    for (RigBone b : {RigBone::LowerArmL, RigBone::LowerArmR}) limb(b, 0.04f, skin);
    for (RigBone b : {RigBone::UpperLegL, RigBone::UpperLegR}) limb(b, 0.065f, trousers);
    for (RigBone b : {RigBone::LowerLegL, RigBone::LowerLegR}) limb(b, 0.05f, trousers);
    for (RigBone b : {RigBone::FootL, RigBone::FootR}) limb(b, 0.045f, shoes);
}
}  // namespace

// The fans stand at positions given in the config, not derived from the steps, so a change to the
// step sizes needs matching figure positions. The returned animators keep the order of c.figures.
std::vector<Animator*> BuildCrowd(const GameplayConfig& c) {
    auto standMat = Mat(c.standColor);
    GameObject* stand = GameObject::Create("Stand");
    for (int k = 0; k < c.standSteps; ++k) {
        // Every step is a solid block from the ground up, each taller than the one in front. With
        // stepHeight 0.4, stepDepth 0.8 and standFrontZ 12, step k = 2 is 1.2 high, centred at y =
        // 0.6 and z = 14.
        float height = float(k + 1) * c.stepHeight;
        Vector3 center{0, height / 2, c.standFrontZ + (float(k) + 0.5f) * c.stepDepth};
        Vector3 size{c.standLength, height, c.stepDepth};
        GameObject* step = MeshObject("Step", Mesh::Box(size), standMat, stand->transform, center);
        step->AddComponent<BoxCollider>()->size = size;
    }

    std::vector<Animator*> crowd;
    FanMeshes meshes;
    for (size_t i = 0; i < c.figures.size(); ++i) {
        const FigureDef& f = c.figures[i];
        GameObject* fan = GameObject::Create("Fan" + std::to_string(i));
        fan->transform->SetPositionAndRotation(f.position,
                                               Quat::Euler(0, 180, 0));  // facing the pitch
        RigDesc desc;
        desc.height = f.height;
        desc.girl = f.girl;
        Rig* rig = Rig::Build(fan->transform, desc);
        DressFigure(*rig, meshes, f.shirt, c.skin, c.trousers);
        auto* animator = fan->AddComponent<Animator>();
        animator->poseOnlyWhenDrawn = true;  // nothing in the match touches a fan
        crowd.push_back(animator);
    }
    return crowd;
}

// ---- Effects
// ----------------------------------------------------------------------------------------

std::vector<ParticleSystem*> BuildCelebration(const GameplayConfig& c) {
    // Only position and colours are read from each config entry; the other values are fixed here,
    // so editing a lifetime, speed or count there has no effect on these fountains.
    std::vector<ParticleSystem*> out;
    for (size_t i = 0; i < c.celebration.size(); ++i) {
        const ParticleDef& d = c.celebration[i];
        GameObject* go = GameObject::Create("Celebration" + std::to_string(i));
        go->transform->SetPositionAndRotation(d.position,
                                              Quat::Euler(-90, 0, 0));  // the cone shoots upwards
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->startLifetime = MinMaxFloat(1.5f, 2.2f);
        ps->startSpeed = MinMaxFloat(8.0f, 12.0f);
        ps->startSize = MinMaxFloat(0.2f, 0.35f);
        ps->startColorChoices = d.colors;
        ps->gravityModifier = 0.6f;
        ps->shape = ParticleShape::Cone;
        ps->shapeAngle = 20.0f;
        ps->shapeRadius = 0.3f;
        ps->loop = false;
        // The systems wait silently in the scene until a caller plays them through the returned
        // pointers.
        ps->playOnAwake = false;
        ps->duration = 1.5f;
        ps->rateOverTime = 0.0f;
        // Three bursts of 40, all inside the 1.5 second duration. Particles of the last one live
        // up to 2.2 seconds, so the whole effect can last about 3.2 seconds.
        ps->bursts = {{0.0f, 40}, {0.5f, 40}, {1.0f, 40}};
        ps->simulationSpace = ParticleSimulationSpace::World;
        out.push_back(ps);
    }
    return out;
}

GameObject* BuildCelebrateParticle(const GameplayConfig& c) {
    const ParticleDef& d = c.celebrateParticle;
    GameObject* go = GameObject::Create("CelebrateParticle");
    go->transform->SetPosition(d.position);
    auto* ps = go->AddComponent<ParticleSystem>();
    SetupParticles(*ps, d);
    // Replaces the speed range SetupParticles has just set, so the config's speed is not used
    // here. These overrides must stay after that call.
    ps->startSpeed = MinMaxFloat(0.2f, 1.0f);
    ps->rateOverTime = d.rate;
    ps->shape = ParticleShape::Sphere;
    // Weak gravity together with drag lets the confetti drift down slowly instead of dropping.
    ps->gravityModifier = 0.12f;
    ps->drag = 0.5f;
    ps->rotationOverLifetime = 180.0f;
    // Undoes the shrinking set by SetupParticles, so the pieces keep their full size until they
    // vanish.
    ps->sizeOverLifetime = {1.0f, 1.0f};
    ps->loop = true;
    // Loops and starts by itself, so creating this object is what starts the confetti; it should
    // be built only when the confetti is wanted.
    ps->playOnAwake = true;
    return go;
}

}  // namespace gameplay
