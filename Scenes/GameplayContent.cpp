/*
 * Turns optional JSON match content into a playable scene: pitch, goals, ball templates, crowd and
 * particle effects. The two Load functions fill a config with built-in values and then lay the
 * JSON over it key by key, so an absent or mistyped key leaves the default in place. The Build and
 * Register functions take that finished config and create game objects through small shared
 * helpers for meshes, walls, materials and particles. Ball objects look up the kick and goal
 * bursts by name in the prefab registry, so those templates are registered ahead of the balls.
 */
#include "GameplayContent.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "Gameplay/Ball.h"
#include "Gameplay/Goal.h"
#include "Gameplay/LandPoint.h"
#include "Gameplay/PlayField.h"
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
namespace {
using nlohmann::json;

// ---- Reading ---------------------------------------------------------------------------------

json ReadContent(const std::string& file) {
    // The result is an object on each path, empty on failure, so the loaders can call contains()
    // on it without checking for errors themselves.
    std::string path = Resources::Root() + "/" + file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("Match content '", path, "' is missing; using the built-in values");
        return json::object();
    }
    // The last argument turns exceptions off: a syntax error yields a discarded value, which the
    // next test catches together with valid JSON whose root is an array or a plain value.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("Match content '", path, "' is not a JSON object; using the built-in values");
        return json::object();
    }
    return j;
}

// The type test has to come first, because get<double>() throws on a string or an object.
bool Num(const json& j) {
    return j.is_number() && std::isfinite(j.get<double>());
}

// The Read overloads share one contract: they write to out when the key exists with the right
// type, and otherwise leave it alone. The caller must therefore put the default in out beforehand.
// Testing is_object() and contains() first also matters because operator[] on a const json must
// not be given a missing key.
void Read(const json& j, const char* key, float& out) {
    if (j.is_object() && j.contains(key) && Num(j[key])) out = j[key].get<float>();
}
void Read(const json& j, const char* key, int& out) {
    // A number written with a fraction is not an integer to the parser, so 14 is accepted while
    // 14.0 leaves the default.
    if (j.is_object() && j.contains(key) && j[key].is_number_integer()) out = j[key].get<int>();
}
void Read(const json& j, const char* key, bool& out) {
    if (j.is_object() && j.contains(key) && j[key].is_boolean()) out = j[key].get<bool>();
}
void Read(const json& j, const char* key, std::string& out) {
    if (j.is_object() && j.contains(key) && j[key].is_string()) out = j[key].get<std::string>();
}
bool ToVec3(const json& j, Vector3& out) {
    // All three elements are checked before out is touched, so a bad array such as [1, 2] or [1,
    // "a", 3] cannot leave a half-written vector.
    if (!j.is_array() || j.size() != 3 || !Num(j[0]) || !Num(j[1]) || !Num(j[2])) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}
void Read(const json& j, const char* key, Vector3& out) {
    // The returned bool can be dropped, since a failed ToVec3 leaves out at its default.
    if (j.is_object() && j.contains(key)) ToVec3(j[key], out);
}
void Read(const json& j, const char* key, Vector2& out) {
    if (!j.is_object() || !j.contains(key)) return;
    const json& a = j[key];
    if (a.is_array() && a.size() == 2 && Num(a[0]) && Num(a[1]))
        out = {a[0].get<float>(), a[1].get<float>()};
}
bool ToColor(const json& a, Color& out) {
    if (!a.is_array() || (a.size() != 3 && a.size() != 4)) return false;
    for (auto& v : a)
        if (!Num(v)) return false;
    // Three numbers give an opaque colour: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    out = {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(),
           a.size() == 4 ? a[3].get<float>() : 1.0f};
    return true;
}
void Read(const json& j, const char* key, Color& out) {
    if (j.is_object() && j.contains(key)) ToColor(j[key], out);
}
void ReadColors(const json& j, const char* key, std::vector<Color>& out) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_array()) return;
    // Valid colours are gathered in a separate list, skipping bad entries, and replace the default
    // when at least one survives. An empty or wholly invalid array therefore cannot leave the
    // particles without a colour to choose from.
    std::vector<Color> colors;
    for (auto& c : j[key]) {
        Color col;
        if (ToColor(c, col)) colors.push_back(col);
    }
    if (!colors.empty()) out = colors;
}
// Overlays JSON on a definition that already holds usable values, so an entry may name just the
// fields it wants to change.
void ReadParticle(const json& j, ParticleDef& p) {
    if (!j.is_object()) return;
    Read(j, "position", p.position);
    ReadColors(j, "colors", p.colors);
    // Read after "colors", so a valid single "color" wins when both keys are present.
    if (j.contains("color")) {
        Color c;
        if (ToColor(j["color"], c)) p.colors = {c};
    }
    Read(j, "rate", p.rate);
    Read(j, "lifetime", p.lifetime);
    Read(j, "speed", p.speed);
    Read(j, "size", p.size);
    Read(j, "radius", p.radius);
    Read(j, "count", p.count);
    Read(j, "additive", p.additive);
}
}  // namespace

// Sets the built-in goals and camera points first, because the JSON pass below indexes into those
// lists and relies on their values as fallbacks.
FieldConfig LoadFieldConfig() {
    FieldConfig f;
    f.goals = {{"GoalTrigger1", {33, 2, 0}, {1, 2, 4}, "boy"},
               {"GoalTrigger2", {-33, 2, 0}, {1, 2, 4}, "girl"}};
    f.cameraPoints = {{"CameraPoint0", {-38, 18, -40}, {0, 0, 0}},
                      {"CameraPoint1", {0, 7.7f, -15}, {0, 0.2f, 0}},
                      {"CameraPoint2", {22, 5, -9}, {32, 1, 0}},
                      {"CameraPoint3", {-22, 5, -9}, {-32, 1, 0}},
                      {"CameraPoint4", {0, 4, -19}, {0, 2, 0}}};
    json j = ReadContent("field.json");
    Read(j, "fieldSize", f.fieldSize);
    if (j.contains("ground")) {
        Read(j["ground"], "size", f.groundSize);
        Read(j["ground"], "color", f.groundColor);
    }
    // Exactly two entries are required because the loop writes to f.goals[0] and f.goals[1], and
    // BuildPitch ties those positions to GoalTrigger1 and GoalTrigger2. Fields are overlaid one by
    // one, so a goal that gives just a position keeps its built-in name, extents and type.
    if (j.contains("goals") && j["goals"].is_array() && j["goals"].size() == 2) {
        for (size_t i = 0; i < 2; ++i) {
            const json& g = j["goals"][i];
            Read(g, "name", f.goals[i].name);
            Read(g, "position", f.goals[i].position);
            Read(g, "extents", f.goals[i].extents);
            Read(g, "goalType", f.goals[i].goalType);
        }
    } else if (j.contains("goals")) {
        Log::Warning("field.json: \"goals\" must list exactly two goals; using the built-in goals");
    }
    if (j.contains("goalFrame")) {
        const json& g = j["goalFrame"];
        Read(g, "mouthHalfWidth", f.mouthHalfWidth);
        Read(g, "height", f.goalHeight);
        Read(g, "depth", f.goalDepth);
        Read(g, "postRadius", f.postRadius);
        Read(g, "netThickness", f.netThickness);
        Read(g, "postColor", f.postColor);
        Read(g, "netColor", f.netColor);
    }
    if (j.contains("cameraPoints") && j["cameraPoints"].is_array() &&
        j["cameraPoints"].size() >= 5) {
        // Resizing keeps the five built-in points as defaults for the first five entries, while
        // further ones start out blank. With six entries, index 5 has an empty name and becomes
        // "CameraPoint5" unless the JSON names it.
        f.cameraPoints.resize(j["cameraPoints"].size());
        for (size_t i = 0; i < f.cameraPoints.size(); ++i) {
            const json& c = j["cameraPoints"][i];
            if (f.cameraPoints[i].name.empty())
                f.cameraPoints[i].name = "CameraPoint" + std::to_string(i);
            Read(c, "name", f.cameraPoints[i].name);
            Read(c, "position", f.cameraPoints[i].position);
            Read(c, "lookAt", f.cameraPoints[i].lookAt);
        }
    } else if (j.contains("cameraPoints")) {
        Log::Warning(
            "field.json: \"cameraPoints\" needs at least five points; using the built-in points");
    }
    return f;
}

// Follows the same scheme as LoadFieldConfig, but some lists are replaced as a whole rather than
// merged: crowd figures and celebration emitters. Power-ups are merged by name.
GameplayConfig LoadGameplayConfig() {
    GameplayConfig c;
    const std::vector<Color> party = {
        {1, 0.3f, 0.3f}, {1, 0.85f, 0.2f}, {0.3f, 0.8f, 1}, {0.5f, 1, 0.4f}};
    c.celebration = {{{-18, 0.5f, 22}, party}, {{18, 0.5f, 22}, party}};
    // These definitions are initialised by position, so reordering the fields of ParticleDef would
    // change their meaning here, possibly without a compile error.
    c.celebrateParticle = {{0, 14, 0}, party, 150, 5, 0, 0.25f, 14};
    c.kickParticle = {{0, 0, 0}, {{1, 1, 1, 0.9f}}, 0, 0.45f, 3.5f, 0.18f, 0.2f, 14};
    c.goalParticle = {{0, 0, 0}, party, 0, 1.6f, 7, 0.3f, 0.3f, 70};
    c.powerUps = {
        {"lightning",
         {{0, 0, 0}, {{0.6f, 0.85f, 1}, {1, 1, 1}}, 60, 0.35f, 2.5f, 0.35f, 0.4f, 0, true}},
        {"sand",
         {{0, 0, 0}, {{0.85f, 0.5f, 0.15f}, {0.6f, 0.35f, 0.1f}}, 30, 1.2f, 1.2f, 0.25f, 0.4f}},
        {"snow", {{0, 0, 0}, {{1, 1, 1}, {0.85f, 0.92f, 1}}, 40, 1.4f, 0.8f, 0.18f, 0.4f}},
        {"tornado", {{0, 0, 0}, {{0.75f, 0.75f, 0.8f}}, 50, 0.9f, 3, 0.4f, 0.4f}}};
    // Lays out sixteen figures. Numbers 0 to 9 stand in a row from x = -15 to -1.5, and 11 to 15
    // continue it from x = 3 to 9 in another shirt colour. Number 10 stands apart in front of
    // them, at x = 0 and z = 23 instead of 25, on the ground and taller at 1.75. Odd numbers are
    // girls.
    for (int i = 0; i < 16; ++i) {
        bool home = i > 10;
        float x =
            i < 10 ? -15.0f + 1.5f * float(i) : (i == 10 ? 0.0f : 1.5f + 1.5f * float(i - 10));
        c.figures.push_back({{x, i == 10 ? 0.0f : 0.4f, i == 10 ? 23.0f : 25.0f},
                             i == 10
                                 ? Color(0.25f, 0.45f, 0.75f)
                                 : (home ? Color(0.9f, 0.22f, 0.21f) : Color(0.98f, 0.76f, 0.1f)),
                             i % 2 == 1,
                             i == 10 ? 1.75f : 1.45f});
    }

    json j = ReadContent("gameplay.json");
    if (j.contains("ball")) {
        const json& b = j["ball"];
        Read(b, "radius", c.ball.radius);
        Read(b, "mass", c.ball.mass);
        Read(b, "drag", c.ball.drag);
        Read(b, "angularDrag", c.ball.angularDrag);
        Read(b, "bounciness", c.ball.bounciness);
        Read(b, "friction", c.ball.friction);
        Read(b, "shadowRadius", c.ball.shadowRadius);
    }
    if (j.contains("landMarker")) {
        Read(j["landMarker"], "radius", c.markerRadius);
        Read(j["landMarker"], "color", c.markerColor);
    }
    Read(j, "goalNotice", c.goalNotice);
    if (j.contains("crowd") && j["crowd"].is_object()) {
        const json& cr = j["crowd"];
        if (cr.contains("stand")) {
            const json& s = cr["stand"];
            Read(s, "frontZ", c.standFrontZ);
            Read(s, "length", c.standLength);
            Read(s, "stepDepth", c.stepDepth);
            Read(s, "stepHeight", c.stepHeight);
            Read(s, "steps", c.standSteps);
            Read(s, "color", c.standColor);
        }
        Read(cr, "skin", c.skin);
        Read(cr, "trousers", c.trousers);
        if (cr.contains("figures") && cr["figures"].is_array()) {
            // Figures from the file start from the FigureDef defaults, not from the built-in
            // crowd, and are accepted or refused as a set. Entries with a height of 0.3 or less
            // are dropped before the count: 13 entries of which two are too small leave 11, and
            // the built-in crowd stays. A dropped entry also moves the later figures down by one
            // number.
            std::vector<FigureDef> figures;
            for (const json& f : cr["figures"]) {
                FigureDef d;
                Read(f, "position", d.position);
                Read(f, "shirt", d.shirt);
                Read(f, "girl", d.girl);
                Read(f, "height", d.height);
                if (d.height > 0.3f) figures.push_back(d);
            }
            // The crowd reactions address figures 0-10 by number: fewer would leave them out.
            if (figures.size() >= 12)
                c.figures = figures;
            else
                Log::Warning(
                    "gameplay.json: the crowd needs at least 12 figures; using the built-in crowd");
        }
    }
    if (j.contains("celebration") && j["celebration"].is_array()) {
        std::vector<ParticleDef> list;
        for (const json& p : j["celebration"]) {
            // The starting point is the first built-in emitter, so an entry with just a position
            // still has colours. c.celebration must stay unchanged until the loop ends, as it is
            // the source of these copies.
            ParticleDef d = c.celebration.front();
            ReadParticle(p, d);
            list.push_back(d);
        }
        // The list replaces the built-in one even when empty, so "celebration": [] means no
        // emitters.
        c.celebration = list;
    }
    if (j.contains("celebrateParticle")) ReadParticle(j["celebrateParticle"], c.celebrateParticle);
    if (j.contains("kickParticle")) ReadParticle(j["kickParticle"], c.kickParticle);
    if (j.contains("goalParticle")) ReadParticle(j["goalParticle"], c.goalParticle);
    // The loop runs over the built-in names, so the JSON can adjust those effects but not add new
    // ones; an unknown name is ignored.
    if (j.contains("powerUps") && j["powerUps"].is_object())
        for (auto& [name, def] : c.powerUps)
            if (j["powerUps"].contains(name)) ReadParticle(j["powerUps"][name], def);
    return c;
}

// ---- Building blocks ---------------------------------------------------------------------------

namespace {
std::shared_ptr<Material> Mat(const Color& color, Texture2D* texture = nullptr,
                              const char* shader = "Lit") {
    return Material::Create(shader, color, texture);
}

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
AudioClip* OptionalClip(const std::string& path) {
    // Tests for the file before loading, as OptionalTexture does, so the caller must accept a null
    // clip.
    return Resources::FindFile(path, {".wav"}).empty() ? nullptr : Resources::Load<AudioClip>(path);
}

// Applies the settings the effects have in common. It leaves out d.rate and d.count, so the caller
// sets emission itself, and it must run before any caller overrides, or it would overwrite them.
void SetupParticles(ParticleSystem& ps, const ParticleDef& d) {
    // The configured value is the upper end of a random range: a lifetime of 1.6 gives particles
    // living between 1.12 and 1.6 seconds.
    ps.startLifetime = MinMaxFloat(0.7f * d.lifetime, d.lifetime);
    ps.startSpeed = MinMaxFloat(0.6f * d.speed, d.speed);
    ps.startSize = MinMaxFloat(0.7f * d.size, d.size);
    ps.startColorChoices = d.colors;
    ps.shapeRadius = d.radius;
    ps.blend = d.additive ? ParticleBlend::Additive : ParticleBlend::Alpha;
    // In world space, particles already emitted stay where they are when the emitter moves, so an
    // effect on a rolling ball leaves a trail.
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
    // All particles come from the single burst at time zero, so a "rate" in the definition has no
    // effect here and "count" decides the amount.
    ps->rateOverTime = 0.0f;
    ps->bursts = {{0.0f, d.count}};
    ps->shape = ParticleShape::Sphere;
    ps->gravityModifier = 0.3f;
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

// Builds the ground, the court and both goals with their colliders, then the camera points, and
// returns the PlayField that refers to them. As an example of the sizes, a half-extent of 33 gives
// a court 66 long over a hole of 65, which is the half-metre overlap at each end.
PlayField* BuildPitch(const FieldConfig& f) {
    GameObject* ground = MeshObject("Ground", Mesh::PlaneWithHole(f.groundSize, GroundHole(f)),
                                    Mat(f.groundColor), nullptr, {0, 0, 0});
    auto* groundBox = ground->AddComponent<BoxCollider>();
    // A box one unit thick and centred at -0.5 has its top face exactly at y = 0. It spans the
    // whole ground, including the hole in the mesh, and so carries the ball on the court, whose
    // own mesh gets no collider here.
    groundBox->center = {0, -0.5f, 0};
    groundBox->size = {f.groundSize.x, 1.0f, f.groundSize.y};
    groundBox->material.friction = 0.6f;

    // The court covers exactly the playing rectangle: a 2 x 2 plane scaled by the half-extents, so
    // the field object's scale is also the clamp of GameControl.BallBorderPosition.
    Texture2D* court0 = OptionalTexture("Textures/Courts/court0");
    // The court is raised by 0.01 so that it does not flicker against the grass where the two
    // overlap.
    GameObject* fieldObject = MeshObject("Field", Mesh::Plane({2, 2}), Mat(Color::white(), court0),
                                         nullptr, {0, 0.01f, 0});
    fieldObject->tag = "Field";
    fieldObject->transform->SetLocalScale({f.fieldSize.x, 1.0f, f.fieldSize.z});
    auto* field = fieldObject->AddComponent<PlayField>();
    field->FieldSize = f.fieldSize;
    field->CourtRenderer = fieldObject->GetComponent<MeshRenderer>();

    // Both goals share these two materials, so changing one later would affect posts or nets at
    // both ends.
    auto postMat = Mat(f.postColor);
    auto netMat = Mat(f.netColor, nullptr, "Transparent");
    netMat->doubleSided = true;
    const float h = f.goalHeight, w = f.mouthHalfWidth, depth = f.goalDepth, r = f.postRadius,
                t = f.netThickness;
    for (size_t i = 0; i < f.goals.size(); ++i) {
        const GoalDef& g = f.goals[i];
        // Multiplying local x offsets by s mirrors the goal, so its depth points away from the
        // pitch at either end.
        float s = g.position.x >= 0 ? 1.0f : -1.0f;  // the side of the pitch this goal is on

        GameObject* trigger = GameObject::Create(g.name);
        trigger->transform->SetPosition(g.position);
        auto* goal = trigger->AddComponent<Goal>();
        goal->goalType = g.goalType;
        goal->bound.extents = g.extents;
        auto* volume = trigger->AddComponent<BoxCollider>();
        volume->isTrigger = true;
        // Extents are half sizes while a collider takes full ones: {1, 2, 4} gives a box of 2 x 4
        // x 8, which at height y = 2 reaches from the ground up to 4.
        volume->size = 2.0f * g.extents;
        // The list order, not the goal's name or side, decides which trigger field is filled.
        if (i == 0) field->GoalTrigger1 = trigger;
        if (i == 1) field->GoalTrigger2 = trigger;

        GameObject* frame = GameObject::Create("GoalFrame" + std::to_string(i + 1));
        // The frame stands on the edge of the field, not at g.position, from which it takes just
        // the side. Moving a goal in the JSON shifts its trigger volume but leaves posts and net
        // where they are, so the two have to be kept in line.
        frame->transform->SetPosition({s * f.fieldSize.x, 0, 0});
        Transform* ft = frame->transform;
        for (float z : {-w, w}) {
            GameObject* post = MeshObject("Post", Mesh::Cylinder(r, h), postMat, ft, {0, h / 2, z});
            post->tag = "Post";
            auto* c = post->AddComponent<CapsuleCollider>();
            c->radius = r;
            // The extra radius at each end makes room for the capsule's rounded caps, so its
            // straight part matches the full height of the post. The thinner back posts have no
            // collider, as the net walls stand there.
            c->height = h + 2 * r;
            MeshObject("BackPost", Mesh::Cylinder(r * 0.6f, h), postMat, ft, {s * depth, h / 2, z});
        }
        GameObject* bar =
            MeshObject("Crossbar", Mesh::Cylinder(r, 2 * w + 2 * r), postMat, ft, {0, h, 0});
        // The cylinder is built upright, and a quarter turn about x lays it along z. Its length of
        // 2w + 2r reaches the outer sides of the two posts, whose centres are at -w and w.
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
        // Offsetting each wall by half its thickness puts its inner face flush with the visible
        // net. With depth 2 and t 0.5 the back wall is centred at 2.25 and fills 2 to 2.5, so a
        // larger t thickens it outwards without shrinking the space inside. The side facing the
        // pitch stays open.
        Wall("NetWallBack", ft, {s * (depth + t / 2), h / 2, 0}, {t, h + t, 2 * w + 2 * t});
        for (float z : {-1.0f, 1.0f})
            Wall("NetWallSide", ft, {s * depth / 2, h / 2, z * (w + t / 2)}, {depth, h, t});
        Wall("NetWallTop", ft, {s * depth / 2, h + t / 2, 0}, {depth, t, 2 * w + 2 * t});
    }

    for (const CameraPointDef& c : f.cameraPoints) {
        GameObject* point = GameObject::Create(c.name);
        // lookAt is a point in the world, not a direction, and must differ from the position for
        // the view to have a direction. The transforms are added in config order, so indices in
        // CameraPoints match the config list.
        point->transform->SetPositionAndRotation(c.position,
                                                 Quat::LookRotation(c.lookAt - c.position));
        field->CameraPoints.push_back(point->transform);
    }
    return field;
}

// ---- Ball templates -----------------------------------------------------------------------------

void RegisterBallTemplates(const GameplayConfig& config) {
    // The templates are stored as functions that may run long after this call returns. They
    // therefore capture copies of the values they need rather than a reference to config, and
    // later changes to config do not reach them.
    const ParticleDef kick = config.kickParticle, goal = config.goalParticle;
    Prefab::Register("KickParticle", [kick] { return OneShotBurst("KickParticle", kick); });
    Prefab::Register("GoalParticle", [goal] { return OneShotBurst("GoalParticle", goal); });

    const float markerRadius = config.markerRadius;
    const Color markerColor = config.markerColor;
    Prefab::Register("LandPoint", [markerRadius, markerColor] {
        auto mat = Mat(markerColor, OptionalTexture("Textures/FX/landmark"), "Unlit/Transparent");
        // The marker is created at y = -20, well below the ground, so it is out of sight until it
        // is moved.
        GameObject* go =
            MeshObject("LandPoint", Mesh::Disc(markerRadius), mat, nullptr, {0, -20, 0});
        go->AddComponent<LandPoint>();
        return go;
    });

    const BallConfig b = config.ball;
    const auto powerUps = config.powerUps;
    // Registers "Ball0" to "Ball6", which differ just in the skin texture chosen by i. A ball
    // whose texture is absent is plain white.
    for (int i = 0; i < 7; ++i) {
        Prefab::Register("Ball" + std::to_string(i), [b, powerUps, i] {
            Texture2D* skin = OptionalTexture("Textures/Balls/ball" + std::to_string(i));
            // Placing the centre one radius up makes the ball touch y = 0, the top of the ground
            // collider.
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

            // Each power-up effect becomes a child object named after its config entry. It is
            // switched off and does not play on awake, so showing one takes both activating the
            // object and starting its particle system.
            for (const auto& [name, def] : powerUps) {
                GameObject* fx = GameObject::Create(name, go->transform);
                auto* ps = fx->AddComponent<ParticleSystem>();
                SetupParticles(*ps, def);
                ps->rateOverTime = def.rate;
                ps->shape = ParticleShape::Sphere;
                ps->playOnAwake = false;
                fx->SetActive(false);
            }

            // Added after the body, collider, audio source, shadow and effects, so those already
            // exist when Ball is created.
            auto* ball = go->AddComponent<Ball>();
            ball->Shadow = shadow->transform;
            // Looked up when a ball is made, which is why the two particle templates must already
            // be registered under exactly these names.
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
/// Hangs a simple mesh on every bone of a figure: a shirt, trousers, skin and shoes.
void DressFigure(Rig& rig, const Color& shirtColor, const Color& skinColor,
                 const Color& trouserColor) {
    // The materials are made anew for each figure, so recolouring one shirt does not touch the
    // others.
    auto shirt = Mat(shirtColor), skin = Mat(skinColor), trousers = Mat(trouserColor),
         shoes = Mat({0.15f, 0.15f, 0.17f});
    const RigInfo& in = rig.info();
    // Fits a capsule along one bone: centred halfway along the segment and turned from the up axis
    // to the segment's direction. As a child of the bone it follows the animation.
    auto limb = [&](RigBone bone, float radius, const std::shared_ptr<Material>& m) {
        Transform* t = rig.Bone(bone);
        Vector3 seg = rig.Segment(bone);
        float len = Vec::Magnitude(seg);
        // A missing bone has nothing to attach to, and a zero-length segment has no direction to
        // turn towards, so both are skipped.
        if (!t || len <= 0.0f) return;
        GameObject* part =
            MeshObject("Mesh", Mesh::Capsule(radius, std::max(len, 2 * radius)), m, t, seg * 0.5f);
        part->transform->SetLocalRotation(Quat::FromToRotation(Vec::up, seg));
    };
    if (Transform* chest = rig.Bone(RigBone::Spine)) {
        // One rigid box covers the spine and chest lengths together. Lifting it by half its height
        // puts its lower edge at the spine bone. Its thickness scales with the figure: 0.2 at
        // height 1.45, about 0.24 at 1.75.
        float torso = in.spine + in.chest;
        MeshObject("Mesh", Mesh::Box({2 * in.shoulderHalf, torso, 0.2f * in.height / 1.45f}), shirt,
                   chest, {0, torso / 2, 0});
    }
    if (Transform* hips = rig.Bone(RigBone::Hips))
        MeshObject("Mesh", Mesh::Box({2 * in.hipHalf + 0.08f, 0.14f, 0.18f}), trousers, hips,
                   {0, 0, 0});
    if (Transform* head = rig.Bone(RigBone::HeadBone))
        MeshObject("Mesh", Mesh::Sphere(in.headRadius), skin, head, {0, 0, 0});
    limb(RigBone::Neck, 0.04f, skin);
    for (RigBone b : {RigBone::UpperArmL, RigBone::UpperArmR}) limb(b, 0.05f, shirt);
    for (RigBone b : {RigBone::LowerArmL, RigBone::LowerArmR}) limb(b, 0.04f, skin);
    for (RigBone b : {RigBone::UpperLegL, RigBone::UpperLegR}) limb(b, 0.065f, trousers);
    for (RigBone b : {RigBone::LowerLegL, RigBone::LowerLegR}) limb(b, 0.05f, trousers);
    for (RigBone b : {RigBone::FootL, RigBone::FootR}) limb(b, 0.045f, shoes);
}
}  // namespace

// Builds the stand and the figures separately. The figures take their height above ground from the
// config and are not placed on the steps by code, so a change to the step sizes needs matching
// figure positions.
std::vector<Animator*> BuildCrowd(const GameplayConfig& c) {
    auto standMat = Mat(c.standColor);
    GameObject* stand = GameObject::Create("Stand");
    for (int k = 0; k < c.standSteps; ++k) {
        // Each step is a solid block from the ground up, not a slab on the one before: a
        // stepHeight of 0.4 gives tops at 0.4, 0.8, 1.2 and so on, each row one stepDepth further
        // back.
        float height = float(k + 1) * c.stepHeight;
        Vector3 center{0, height / 2, c.standFrontZ + (float(k) + 0.5f) * c.stepDepth};
        Vector3 size{c.standLength, height, c.stepDepth};
        GameObject* step = MeshObject("Step", Mesh::Box(size), standMat, stand->transform, center);
        step->AddComponent<BoxCollider>()->size = size;
    }

    std::vector<Animator*> crowd;
    for (size_t i = 0; i < c.figures.size(); ++i) {
        const FigureDef& f = c.figures[i];
        GameObject* fan = GameObject::Create("Fan" + std::to_string(i));
        fan->transform->SetPositionAndRotation(f.position,
                                               Quat::Euler(0, 180, 0));  // facing the pitch
        RigDesc desc;
        desc.height = f.height;
        desc.girl = f.girl;
        // The rig comes first, so the bones are in place for DressFigure to hang meshes on and
        // when the Animator is added.
        Rig* rig = Rig::Build(fan->transform, desc);
        DressFigure(*rig, f.shirt, c.skin, c.trousers);
        // Position i in the returned list is figure i of the config, which keeps the figure
        // numbers usable by the crowd reactions.
        crowd.push_back(fan->AddComponent<Animator>());
    }
    return crowd;
}

// ---- Effects
// ----------------------------------------------------------------------------------------

std::vector<ParticleSystem*> BuildCelebration(const GameplayConfig& c) {
    // Emitters are returned in config order and stay silent until played. From each definition
    // just the position and colours are used; speed, size, lifetime and amounts are fixed below.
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
        ps->playOnAwake = false;
        ps->duration = 1.5f;
        ps->rateOverTime = 0.0f;
        // Three bursts of 40 give 120 particles per play, and all of them fall inside the 1.5
        // second duration. No destroying stop action is set, unlike in OneShotBurst, so the
        // emitter can be played again for the next celebration.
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
    // This and the lines below override what SetupParticles has just set, so they must stay after
    // it. The configured speed is replaced by a slow drift, while lifetime, size, radius, colours
    // and rate still come from the config.
    ps->startSpeed = MinMaxFloat(0.2f, 1.0f);
    ps->rateOverTime = d.rate;
    ps->shape = ParticleShape::Sphere;
    ps->gravityModifier = 0.12f;
    ps->drag = 0.5f;
    ps->rotationOverLifetime = 180.0f;
    ps->sizeOverLifetime = {1.0f, 1.0f};
    // It loops and plays on awake, so emission goes on until the holder of the returned object
    // stops or removes it.
    ps->loop = true;
    ps->playOnAwake = true;
    return go;
}

}  // namespace gameplay
